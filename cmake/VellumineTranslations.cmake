# SPDX-License-Identifier: GPL-3.0-or-later
# The programs' translations: translations/<catalogue>_<language>.ts, made
# into .qm files by lrelease at build time, beside the programs (bin/
# translations/) and installed under <datadir>/<catalogue>/translations.
# `cmake --build <dir> --target vellumine_lupdate` brings every .ts file up to
# date with the texts in the code. vellumine-cli's catalogue holds the engine's
# texts too, which the window shows as well.
find_program(VELLUMINE_LUPDATE lupdate HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
find_program(VELLUMINE_LRELEASE lrelease HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
if(NOT VELLUMINE_LUPDATE OR NOT VELLUMINE_LRELEASE)
    message(WARNING "lupdate or lrelease not found: no translations (scripts/setup-deps.sh installs them)")
    return()
endif()

set(translations ${PROJECT_SOURCE_DIR}/translations)
set(VELLUMINE_QM_DIR ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/translations)
file(MAKE_DIRECTORY ${VELLUMINE_QM_DIR})
add_custom_target(vellumine_lupdate)

function(vellumine_catalogue name)
    set(source_dirs)
    foreach(dir IN LISTS ARGN)
        list(APPEND source_dirs ${PROJECT_SOURCE_DIR}/src/${dir})
    endforeach()
    file(GLOB ts_files ${translations}/${name}_*.ts)
    set(qm_files)
    foreach(ts IN LISTS ts_files)
        get_filename_component(base ${ts} NAME_WE)
        set(qm ${VELLUMINE_QM_DIR}/${base}.qm)
        add_custom_command(OUTPUT ${qm}
            COMMAND ${VELLUMINE_LRELEASE} -silent ${ts} -qm ${qm}
            DEPENDS ${ts}
            COMMENT "Translation ${base}.qm"
            VERBATIM)
        list(APPEND qm_files ${qm})
    endforeach()
    add_custom_target(${name}_translations ALL DEPENDS ${qm_files})
    install(FILES ${qm_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/${name}/translations)
    # No line numbers: they would change with every edit of the code.
    add_custom_command(TARGET vellumine_lupdate POST_BUILD
        COMMAND ${VELLUMINE_LUPDATE} -silent -locations none -no-obsolete ${source_dirs} -ts ${ts_files}
        VERBATIM)
endfunction()

if(TARGET vellumine-cli)
    vellumine_catalogue(vellumine-cli cli engine filelist)
endif()
if(TARGET vellumine)
    vellumine_catalogue(vellumine app ui splash settings)
endif()
