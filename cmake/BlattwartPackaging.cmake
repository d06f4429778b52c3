# The Debian package: `cpack -G DEB` in the build folder, or the target package-deb, makes
# blattwart_<version>_amd64.deb with both programs, the man page, the .desktop file, the icon and
# the AppStream metainfo. Its dependencies come from dpkg-shlibdeps.

set(BLATTWART_METAINFO ${PROJECT_SOURCE_DIR}/assets/io.github.morvanske.Blattwart.metainfo.xml)

# The metainfo's newest release must be this version, or software centres show a stale one.
file(READ ${BLATTWART_METAINFO} metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" newest_release "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${BLATTWART_METAINFO}: the newest release is '${CMAKE_MATCH_1}', "
                        "the project's version ${PROJECT_VERSION}")
endif()

install(FILES ${BLATTWART_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blattwart)
set(CPACK_PACKAGE_VENDOR Morvanske)
set(CPACK_PACKAGE_CONTACT "Morvanske <morvanske@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "A CAD drawing file names the model it shows. Blattwart reads that name"
    "and tells whether it is the drawing's own base name, for one drawing at a"
    "click or for a whole folder at once. The command blattwart-check does the"
    "same check for scripts and nightly jobs.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # blattwart_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/morvanske/blattwart)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The X11 platform plugin comes with libqt6gui6; a Wayland session without Qt's Wayland plugin
# shows the window through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CompressManPages.cmake)
include(CPack)

add_custom_target(package-deb
    COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DEPENDS blattwart blattwart-check
    COMMENT "Making the Debian package"
    VERBATIM USES_TERMINAL)
