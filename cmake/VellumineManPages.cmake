# SPDX-License-Identifier: GPL-3.0-or-later
# Manual pages vellumine(1) and vellumine-cli(1), made at build time by
# help2man from the programs' own --help and --version, so they never fall
# behind an option, plus the hand-written sections of packaging/man/.
# Compressed as Debian installs them.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)

set(VELLUMINE_MAN_DIR ${CMAKE_BINARY_DIR}/man)
set(man_sources ${PROJECT_SOURCE_DIR}/packaging/man)

function(vellumine_man_page program summary)
    set(page ${VELLUMINE_MAN_DIR}/${program}.1)
    set(includes ${man_sources}/${program}.h2m ${man_sources}/encodings.h2m)
    set(include_options)
    foreach(file IN LISTS includes)
        list(APPEND include_options --include=${file})
    endforeach()
    add_custom_command(OUTPUT ${page}.gz
        # No display: the pages must build on a headless builder. The date
        # is the release's, so the same sources give the same page; the
        # pages are English whatever the builder's language.
        COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=LANGUAGE LC_ALL=C.UTF-8
                SOURCE_DATE_EPOCH=${VELLUMINE_RELEASE_EPOCH} ASAN_OPTIONS=detect_leaks=0
                VELLUMINE_MAN_PROGRAM=$<TARGET_FILE:${program}>
                ${HELP2MAN} --no-info --section=1 --name=${summary} ${include_options}
                --output=${page} ${PROJECT_SOURCE_DIR}/cmake/ManPageHelp.sh
        COMMAND ${GZIP} -9nf ${page}
        DEPENDS ${program} ${includes} ${PROJECT_SOURCE_DIR}/cmake/ManPageHelp.sh
        COMMENT "Manual page ${program}(1)"
        VERBATIM)
    add_custom_target(${program}_man ALL DEPENDS ${page}.gz)
    install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

if(NOT HELP2MAN OR NOT GZIP)
    message(WARNING "help2man or gzip not found: no manual pages (scripts/setup-deps.sh installs them)")
    return()
endif()
file(MAKE_DIRECTORY ${VELLUMINE_MAN_DIR})
if(TARGET vellumine)
    vellumine_man_page(vellumine "remove the text between two strings in many files at once")
endif()
if(TARGET vellumine-cli)
    vellumine_man_page(vellumine-cli "remove the text between two strings in many files, from the command line")
endif()
