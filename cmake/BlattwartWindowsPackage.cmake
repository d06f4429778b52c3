# The Windows package: cmake --build --preset windows --target package makes
# blattwart-<version>-win64.zip, a folder that runs where it is unpacked: both programs, the Qt
# DLLs and plugins they load, the MinGW runtime DLLs and LIESMICH.txt.

# Qt's DLLs and plugins, wherever the Qt in use keeps them.
foreach(module Core Gui Widgets Svg)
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
set(BLATTWART_PACKAGE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
configure_file(${PROJECT_SOURCE_DIR}/assets/LIESMICH.txt.in ${CMAKE_BINARY_DIR}/LIESMICH.txt
               @ONLY NEWLINE_STYLE WIN32)
install(FILES ${CMAKE_BINARY_DIR}/LIESMICH.txt DESTINATION .)

set(CPACK_PACKAGE_NAME blattwart)
set(CPACK_PACKAGE_VENDOR Morvanske)
set(CPACK_PACKAGE_VERSION "${BLATTWART_PACKAGE_VERSION}")
set(CPACK_PACKAGE_FILE_NAME "blattwart-${BLATTWART_PACKAGE_VERSION}-win64")
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
