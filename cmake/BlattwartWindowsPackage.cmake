# SPDX-License-Identifier: MIT
# The Windows packages: cmake --build --preset windows --target package makes
# blattwart-<version>-win64.zip, a folder that runs where it is unpacked: both programs, the Qt
# DLLs and plugins they load, the MinGW runtime DLLs, LIESMICH.txt, the licence and the notices
# of what it brings (licenses\); and blattwart-<version>-win64.msi, which installs the same files.

# Qt's DLLs and plugins, wherever the Qt in use keeps them.
foreach(module Core Gui Widgets)
    install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
# The window on the desktop, its style, and the offscreen platform for runs without a desktop.
foreach(plugin QWindowsIntegrationPlugin QOffscreenIntegrationPlugin QWindowsVistaStylePlugin)
    if(NOT TARGET Qt6::${plugin})
        message(FATAL_ERROR "The Qt in use has no plugin ${plugin}")
    endif()
    get_target_property(plugin_type Qt6::${plugin} QT_PLUGIN_TYPE)
    install(FILES $<TARGET_FILE:Qt6::${plugin}> DESTINATION ${plugin_type})
endforeach()
if(BLATTWART_MINGW_RUNTIME_DLLS)
    install(FILES ${BLATTWART_MINGW_RUNTIME_DLLS} DESTINATION .)
    # The compiler's runtime comes with its symbols: libstdc++ shrinks from 23 MB to 2 MB.
    foreach(dll IN LISTS BLATTWART_MINGW_RUNTIME_DLLS)
        get_filename_component(name "${dll}" NAME)
        install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded
                      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${name}\" COMMAND_ERROR_IS_FATAL ANY)")
    endforeach()
endif()
set(BLATTWART_PACKAGE_VERSION "${PROJECT_VERSION}") # one version everywhere, as the programs and the .deb give it

# The texts of the package are UTF-8 with a byte-order mark and CR LF line ends: every Notepad,
# also one that takes a file without a mark for the ANSI code page, shows their umlauts.
string(ASCII 239 187 191 utf8_bom)
function(blattwart_windows_text input output) # [CONFIGURE]: @VARIABLES@ of the caller replaced
    file(READ "${input}" text)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${input}")
    if(ARGN STREQUAL "CONFIGURE")
        string(CONFIGURE "${text}" text @ONLY)
    endif()
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE "${output}.new" "${utf8_bom}${text}")
    file(COPY_FILE "${output}.new" "${output}" ONLY_IF_DIFFERENT) # unchanged: nothing rebuilt
    file(REMOVE "${output}.new")
endfunction()

set(text_dir ${CMAKE_BINARY_DIR}/package-texts)
blattwart_windows_text(${PROJECT_SOURCE_DIR}/assets/LIESMICH.txt.in ${text_dir}/LIESMICH.txt CONFIGURE)
blattwart_windows_text(${PROJECT_SOURCE_DIR}/LICENSE ${text_dir}/LICENSE.txt)
install(FILES ${text_dir}/LIESMICH.txt ${text_dir}/LICENSE.txt DESTINATION .)

# The licences of what the package brings beside Blattwart, in licenses\: Qt's, with a notice of
# its version and where its sources are, those of the MinGW-w64 runtime DLLs, and those of
# libxlsxwriter and zlib.
set(licenses_dir ${text_dir}/licenses)
set(BLATTWART_NOTICES LGPL-3.0.txt GPL-3.0.txt GCC-exception-3.1.txt winpthreads.txt)
foreach(notice IN LISTS BLATTWART_NOTICES)
    blattwart_windows_text(${PROJECT_SOURCE_DIR}/packaging/licenses/${notice} ${licenses_dir}/${notice})
endforeach()
# libxlsxwriter's and zlib's, which blattwart-check.exe holds for -f xlsx.
foreach(notice IN LISTS BLATTWART_XLSXWRITER_NOTICES)
    string(REPLACE ":" ";" notice "${notice}")
    list(GET notice 0 notice_source)
    list(GET notice 1 notice_name)
    blattwart_windows_text(${notice_source} ${licenses_dir}/${notice_name})
    list(APPEND BLATTWART_NOTICES ${notice_name})
endforeach()
if(BLATTWART_XLSXWRITER_NOTICES)
    blattwart_windows_text(${PROJECT_SOURCE_DIR}/packaging/windows/libxlsxwriter-NOTICE.txt.in
                           ${licenses_dir}/libxlsxwriter-NOTICE.txt CONFIGURE)
    list(APPEND BLATTWART_NOTICES libxlsxwriter-NOTICE.txt)
endif()
# Qt's own list of the third-party code inside it, file by file: the copyright file of Debian's
# qtbase, made from the same sources as the kit's Qt.
set(qt_copyright_files)
foreach(module qtbase:libqt6core6)
    string(REPLACE ":" ";" module "${module}")
    list(GET module 0 qt_module)
    list(GET module 1 debian_package)
    if(EXISTS /usr/share/doc/${debian_package}/copyright)
        blattwart_windows_text(/usr/share/doc/${debian_package}/copyright
                               ${licenses_dir}/Qt-${qt_module}-copyright.txt)
        list(APPEND qt_copyright_files Qt-${qt_module}-copyright.txt)
    endif()
endforeach()
if(qt_copyright_files)
    set(BLATTWART_QT_THIRD_PARTY "listed, file by file, in\nQt-qtbase-copyright.txt")
    list(APPEND BLATTWART_NOTICES ${qt_copyright_files})
elseif(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "The copyright file of Debian's Qt (/usr/share/doc/libqt6core6/copyright) "
                        "is missing: install libqt6core6")
else()
    set(BLATTWART_QT_THIRD_PARTY "listed in\nhttps://doc.qt.io/qt-${Qt6_VERSION_MAJOR}/licenses-used-in-qt.html")
endif()
set(BLATTWART_QT_VERSION ${Qt6_VERSION})
set(BLATTWART_QT_SERIES ${Qt6_VERSION_MAJOR}.${Qt6_VERSION_MINOR})
set(BLATTWART_QT_FILES "")
foreach(module Core Gui Widgets)
    string(APPEND BLATTWART_QT_FILES "- $<TARGET_FILE_NAME:Qt6::${module}>\n")
endforeach()
foreach(plugin QWindowsIntegrationPlugin QOffscreenIntegrationPlugin QWindowsVistaStylePlugin)
    get_target_property(plugin_type Qt6::${plugin} QT_PLUGIN_TYPE)
    string(APPEND BLATTWART_QT_FILES "- ${plugin_type}\\$<TARGET_FILE_NAME:Qt6::${plugin}>\n")
endforeach()
set(BLATTWART_QT_SOURCE_NOTE "")
if(BLATTWART_QT_KIT)
    # The kit (see its build.sh) is built from Debian's source package of qtbase.
    set(BLATTWART_QT_SOURCE_NOTE
        "  which is also qt6-base_${Qt6_VERSION}+dfsg.orig.tar.xz of Debian's source package qt6-base\n"
        "  (https://deb.debian.org/debian/pool/main/q/qt6-base/, all its versions at\n"
        "  https://snapshot.debian.org/package/qt6-base/), Qt's tarball less a few files Debian leaves out\n")
    string(JOIN "" BLATTWART_QT_SOURCE_NOTE ${BLATTWART_QT_SOURCE_NOTE})
endif()
file(READ ${PROJECT_SOURCE_DIR}/packaging/windows/Qt-NOTICE.txt.in qt_notice)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/packaging/windows/Qt-NOTICE.txt.in)
string(CONFIGURE "${qt_notice}" qt_notice @ONLY)
file(GENERATE OUTPUT ${licenses_dir}/Qt-NOTICE.txt CONTENT "${utf8_bom}${qt_notice}" NEWLINE_STYLE CRLF)
list(APPEND BLATTWART_NOTICES Qt-NOTICE.txt)
list(TRANSFORM BLATTWART_NOTICES PREPEND ${licenses_dir}/ OUTPUT_VARIABLE notice_files)
install(FILES ${notice_files} DESTINATION licenses)

set(CPACK_PACKAGE_NAME blattwart)
set(CPACK_PACKAGE_VENDOR Morvanske)
set(CPACK_PACKAGE_VERSION "${BLATTWART_PACKAGE_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "blattwart-${BLATTWART_PACKAGE_VERSION}-win64")
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
# The MSI, for IT departments that install on many machines: made by wixl from the zip's staged
# folder (cmake/BlattwartMsi.cmake), so the target package makes both.
find_program(BLATTWART_WIXL wixl)
if(BLATTWART_WIXL)
    set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/BlattwartMsi.cmake)
    set(CPACK_BLATTWART_MAKE_MSI ${PROJECT_SOURCE_DIR}/packaging/windows/make-msi.sh)
    set(CPACK_BLATTWART_MSI_VERSION ${PROJECT_VERSION}) # Windows Installer wants all three parts
    set(CPACK_BLATTWART_ICON ${PROJECT_BINARY_DIR}/ui/blattwart.ico) # drawn by the build (ui/)
elseif(CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "wixl is missing, which makes the MSI package: scripts/deps windows installs it")
else()
    message(STATUS "No wixl: the package is the zip alone")
endif()
include(CPack)
