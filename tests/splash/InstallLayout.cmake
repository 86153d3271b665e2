# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix, checks that the programs sit in bin/
# and their data in share/vellumine/, and starts the installed programs: the
# window must find its data there.
#   -DBUILD=<build folder> -DPREFIX=<empty scratch folder> -DPROGRAMS=<programs built>
#   -DLSAN_SUPPRESSIONS=<file> for a sanitizer build
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "install failed: ${result}")
endif()

set(data "${PREFIX}/share/vellumine")
foreach(file
        "${data}/Splash/vellumine.png" "${data}/HAND-M.CUR" "${data}/x/o.cjs"
        "${PREFIX}/share/applications/example.quillmark.Vellumine.desktop"
        "${PREFIX}/share/metainfo/example.quillmark.Vellumine.metainfo.xml"
        "${PREFIX}/share/bash-completion/completions/vellumine-cli")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
if(EXISTS "${data}/icons")
    message(FATAL_ERROR "the icons belong in the icon theme, not in the data folder")
endif()
if(EXISTS "${PREFIX}/lib")
    message(FATAL_ERROR "nothing belongs in lib/: programs go to bin/, data to share/")
endif()

# Runs an installed program with a fresh settings folder.
function(run_installed program)
    set(config "${PREFIX}/config")
    file(MAKE_DIRECTORY "${config}")
    execute_process(
        COMMAND "${CMAKE_COMMAND}" -E env "XDG_CONFIG_HOME=${config}" QT_QPA_PLATFORM=offscreen
                VELLUMINE_STARTUP_CHECK=1 "LSAN_OPTIONS=suppressions=${LSAN_SUPPRESSIONS}"
                "${PREFIX}/bin/${program}" ${ARGN}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 60)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${program} ${ARGN}: ${result}\n${output}${errors}")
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

# The desktop program finds skin, hand pointer and start-up picture in its data
# folder; it greets a first start and shows its window.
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
    file(REAL_PATH "${data}" real_data)
    foreach(line "data folder: ${real_data}" "skin: applied" "hand pointer: loaded"
                 "start-up picture: shown" "window: shown")
        string(FIND "${output}" "${line}\n" at)
        if(at EQUAL -1)
            message(FATAL_ERROR "the installed vellumine did not report \"${line}\":\n${output}")
        endif()
    endforeach()
endif()
file(REMOVE_RECURSE "${PREFIX}")
