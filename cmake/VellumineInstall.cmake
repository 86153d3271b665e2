# SPDX-License-Identifier: GPL-3.0-or-later
# Installing like a Linux application: the programs and their resources
# together in <prefix>/lib/vellumine (the programs find their resources beside
# their own real path), links in <prefix>/bin, a desktop entry, the icon in the
# hicolor theme and AppStream metadata. `cpack` turns the same rules into a
# Debian package.
include(GNUInstallDirs)

set(VELLUMINE_APP_DIR lib/vellumine)
set(resources ${PROJECT_SOURCE_DIR}/resources)
set(linux ${PROJECT_SOURCE_DIR}/packaging/linux)
set(debian ${PROJECT_SOURCE_DIR}/packaging/debian)

# The changelog's newest entry is this release: its version must be the
# project's, and its date dates the manual pages.
find_program(DPKG_PARSECHANGELOG dpkg-parsechangelog)
set(VELLUMINE_RELEASE_EPOCH 0)
if(DPKG_PARSECHANGELOG)
    execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${debian}/changelog -S Version
                    OUTPUT_VARIABLE changelog_version OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT changelog_version STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "packaging/debian/changelog is at ${changelog_version}, the project at ${PROJECT_VERSION}")
    endif()
    execute_process(COMMAND ${DPKG_PARSECHANGELOG} -l ${debian}/changelog -S Timestamp
                    OUTPUT_VARIABLE VELLUMINE_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()

# Beside the programs in the build folder, refreshed at every build.
add_custom_target(vellumine_resources ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${resources} -DDEST=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
            -P ${PROJECT_SOURCE_DIR}/cmake/CopyResources.cmake
    COMMENT "Copying resources beside the programs"
    VERBATIM)

foreach(program vellumine vellumine-cli)
    if(TARGET ${program})
        # Qt comes from the system; the installed programs need no run path.
        set_target_properties(${program} PROPERTIES INSTALL_RPATH "")
        install(TARGETS ${program} RUNTIME DESTINATION ${VELLUMINE_APP_DIR})
        # A relative link, so it holds under DESTDIR and inside the package.
        set(link ${CMAKE_BINARY_DIR}/install-links/${program})
        file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-links)
        file(CREATE_LINK ../${VELLUMINE_APP_DIR}/${program} ${link} SYMBOLIC)
        install(FILES ${link} DESTINATION ${CMAKE_INSTALL_BINDIR})
    endif()
endforeach()

install(DIRECTORY ${resources}/ DESTINATION ${VELLUMINE_APP_DIR} PATTERN icons EXCLUDE)

# Debian's documentation folder: the DEP-5 copyright and the changelog,
# compressed reproducibly (no name, no time stamp).
set(doc ${CMAKE_INSTALL_DATADIR}/doc/vellumine)
set(changelog_gz ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
    COMMAND gzip -9nc ${debian}/changelog > ${changelog_gz}
    DEPENDS ${debian}/changelog
    COMMENT "Compressing the changelog")
add_custom_target(vellumine_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${debian}/copyright ${changelog_gz} DESTINATION ${doc})

include(${PROJECT_SOURCE_DIR}/cmake/VellumineManPages.cmake)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/bash-completion/vellumine-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

install(FILES ${linux}/${VELLUMINE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${linux}/${VELLUMINE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Drawn as resources/icons/vellumine.svg and vellumine-<size>.png.
set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
if(EXISTS ${resources}/icons/vellumine.svg)
    install(FILES ${resources}/icons/vellumine.svg DESTINATION ${hicolor}/scalable/apps)
endif()
file(GLOB icons ${resources}/icons/vellumine-*.png)
foreach(icon IN LISTS icons)
    if(icon MATCHES "vellumine-([0-9]+)\\.png$")
        set(size ${CMAKE_MATCH_1})
        install(FILES ${icon} DESTINATION ${hicolor}/${size}x${size}/apps RENAME vellumine.png)
    endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellumine)
set(CPACK_PACKAGE_VENDOR Quillmark)
set(CPACK_PACKAGE_CONTACT "Quillmark <support@quillmark.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines under 80 columns, paragraphs apart: CPack indents them into the
# control file's extended description and turns empty lines into " .".
file(READ ${debian}/description CPACK_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quillmark.example/")
# The Qt and C++ libraries the programs link are found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian ships stripped programs (debug symbols go into separate packages).
set(CPACK_STRIP_FILES ON)
# Arial, which the start-up window asks for, resolves to Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
include(CPack)
