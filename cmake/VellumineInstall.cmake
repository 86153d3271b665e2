# SPDX-License-Identifier: GPL-3.0-or-later
# Installing like a Linux application: the programs in <prefix>/bin, the data
# the window reads (start-up picture, skin, hand pointer, samples) in
# <prefix>/share/vellumine, where the programs find it from their own folder,
# a desktop entry, the icon in the hicolor theme, AppStream metadata, manual
# pages and bash completion. debian/ splits the same rules into the packages
# vellumine-cli and vellumine.
include(GNUInstallDirs)

set(resources ${PROJECT_SOURCE_DIR}/resources)
set(linux ${PROJECT_SOURCE_DIR}/packaging/linux)
set(changelog ${PROJECT_SOURCE_DIR}/debian/changelog)

# The changelog's newest entry is this release: its version must be the
# project's, and its date dates the manual pages.
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
set(VELLUMINE_RELEASE_EPOCH 0)
if(DPKG_PARSECHANGELOG)
    execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${changelog} -S Version
                    OUTPUT_VARIABLE changelog_version OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT changelog_version STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "debian/changelog is at ${changelog_version}, the project at ${PROJECT_VERSION}")
    endif()
    execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${changelog} -S Timestamp
                    OUTPUT_VARIABLE VELLUMINE_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

# Beside the programs in the build folder, refreshed at every build: a build
# tree has no share/vellumine, so the programs look there.
add_custom_target(vellumine_resources ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${resources} -DDEST=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
            -P ${PROJECT_SOURCE_DIR}/cmake/CopyResources.cmake
    COMMENT "Copying resources beside the programs"
    VERBATIM)

foreach(program vellumine vellumine-cli)
    if(TARGET ${program})
        # Qt comes from the system; the installed programs need no run path.
        set_target_properties(${program} PROPERTIES INSTALL_RPATH "")
        install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

include(${PROJECT_SOURCE_DIR}/cmake/VellumineManPages.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/VellumineTranslations.cmake)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/bash-completion/vellumine-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

if(NOT TARGET vellumine)
    return()
endif()
install(DIRECTORY ${resources}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/vellumine PATTERN icons EXCLUDE)
install(FILES ${linux}/${VELLUMINE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${linux}/${VELLUMINE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Drawn as resources/icons/vellumine.svg and vellumine-<size>.png.
set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${resources}/icons/vellumine.svg DESTINATION ${hicolor}/scalable/apps)
file(GLOB icons ${resources}/icons/vellumine-*.png)
foreach(icon IN LISTS icons)
    if(icon MATCHES "vellumine-([0-9]+)\\.png$")
        set(size ${CMAKE_MATCH_1})
        install(FILES ${icon} DESTINATION ${hicolor}/${size}x${size}/apps RENAME vellumine.png)
    endif()
endforeach()
