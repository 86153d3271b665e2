# Installing like a Linux application: the programs and their resources
# together in <prefix>/lib/vellumine (the programs find their resources beside
# their own real path), links in <prefix>/bin, a desktop entry, the icon in the
# hicolor theme and AppStream metadata. `cpack` turns the same rules into a
# Debian package.
include(GNUInstallDirs)

set(VELLUMINE_APP_DIR lib/vellumine)
set(resources ${PROJECT_SOURCE_DIR}/resources)
set(linux ${PROJECT_SOURCE_DIR}/packaging/linux)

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
set(CPACK_PACKAGE_DESCRIPTION
    "Vellumine removes, in every file of a list, each stretch of text from a start string to the next end string, optionally with the strings themselves, a line break or a replacement in its place, and writes the results into a folder of your choice. A command-line front end, vellumine-cli, runs the same engine.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.quillmark.example/")
# The Qt and C++ libraries the programs link are found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Arial, which the start-up window asks for, resolves to Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")
include(CPack)
