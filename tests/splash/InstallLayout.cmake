# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix, checks that the programs and their
# resources sit together, reachable through the links in bin/, and starts the
# installed programs through those links.
#   -DBUILD=<build folder> -DPREFIX=<empty scratch folder> -DPROGRAMS=<programs built>
#   -DLSAN_SUPPRESSIONS=<file> for a sanitizer build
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
        "${PREFIX}/share/metainfo/example.quillmark.Vellumine.metainfo.xml"
        "${PREFIX}/share/doc/vellumine/copyright" "${PREFIX}/share/doc/vellumine/changelog.gz"
        "${PREFIX}/share/bash-completion/completions/vellumine-cli")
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

# Runs an installed program through its link with a fresh settings folder.
function(run_installed program)
    set(config "${PREFIX}/config")
    file(MAKE_DIRECTORY "${config}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env "XDG_CONFIG_HOME=${config}" QT_QPA_PLATFORM=offscreen
                VELLUMINE_STARTUP_CHECK=1 "LSAN_OPTIONS=suppressions=${LSAN_SUPPRESSIONS}"
                "${PREFIX}/bin/${program}" ${ARGN}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${program} ${ARGN} through its link: ${result}\n${output}${errors}")
    endif()
    set(output "${output}" PARENT_SCOPE)
endfunction()

# Each program has its manual page, made from its own --help.
foreach(program IN LISTS PROGRAMS)
    if(NOT EXISTS "${PREFIX}/share/man/man1/${program}.1.gz")
        message(FATAL_ERROR "no manual page for ${program}")
    endif()
endforeach()

if("vellumine-cli" IN_LIST PROGRAMS)
    run_installed(vellumine-cli --help)
    if(NOT output MATCHES "vellumine-cli")
        message(FATAL_ERROR "vellumine-cli --help printed no help:\n${output}")
    endif()
endif()

# The desktop program finds skin, hand pointer and start-up picture beside its
# real file, not beside the link; it greets a first start and shows its window.
if("vellumine" IN_LIST PROGRAMS)
    # --help needs no display: nothing tells Qt which platform to use here.
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                "LSAN_OPTIONS=suppressions=${LSAN_SUPPRESSIONS}" "${PREFIX}/bin/vellumine" --help
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
    if(NOT result EQUAL 0 OR NOT output MATCHES "^Usage: vellumine ")
        message(FATAL_ERROR "vellumine --help without a display: ${result}\n${output}${errors}")
    endif()
    run_installed(vellumine)
    file(REAL_PATH "${app}" real_app)
    foreach(line "program folder: ${real_app}" "skin: applied" "hand pointer: loaded"
                 "start-up picture: shown" "window: shown")
        string(FIND "${output}" "${line}\n" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the installed vellumine did not report \"${line}\":\n${output}")
        endif()
    endforeach()
endif()
file(REMOVE_RECURSE "${PREFIX}")
