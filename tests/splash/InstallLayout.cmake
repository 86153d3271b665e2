# Installs the build into a fresh prefix and checks that the programs and their
# resources sit together, reachable through the links in bin/.
#   -DBUILD=<build folder> -DPREFIX=<empty scratch folder> -DPROGRAMS=<programs built>
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed: ${result}")
endif()

set(app "${PREFIX}/lib/vellumine")
foreach(file
        "${app}/Splash/vellumine.png" "${app}/HAND-M.CUR" "${app}/x/o.cjs"
        "${PREFIX}/share/applications/example.quillmark.Vellumine.desktop"
        "${PREFIX}/share/metainfo/example.quillmark.Vellumine.metainfo.xml")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
if(EXISTS "${app}/icons")
    message(FATAL_ERROR "the icons belong in the icon theme, not beside the program")
endif()

foreach(program IN LISTS PROGRAMS)
    set(link "${PREFIX}/bin/${program}")
    if(NOT IS_SYMLINK "${link}")
        message(FATAL_ERROR "no link: ${link}")
    endif()
    file(REAL_PATH "${link}" target)
    file(REAL_PATH "${app}/${program}" expected)
    if(NOT target STREQUAL expected)
        message(FATAL_ERROR "${link} leads to ${target}, not ${expected}")
    endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
