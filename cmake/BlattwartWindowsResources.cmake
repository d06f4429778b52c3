# SPDX-License-Identifier: MIT
# blattwart_windows_resources(TARGET DESCRIPTION): gives a Windows program its version resource
# (product Blattwart, company Morvanske, the project's version) and its application manifest
# (per-monitor DPI awareness, Windows 10 and 11, long paths), from the templates in
# packaging/windows/.
include_guard(GLOBAL)

function(blattwart_windows_resources target description)
    set(BLATTWART_COPYRIGHT_YEAR 2026) # as in LICENSE
    set(BLATTWART_RC_TARGET ${target})
    set(BLATTWART_RC_FILE_NAME ${target}.exe)
    set(BLATTWART_RC_DESCRIPTION "${description}")
    set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
    set(BLATTWART_RC_MANIFEST ${out}/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/app.manifest.in ${BLATTWART_RC_MANIFEST} @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/version.rc.in ${out}/version.rc @ONLY)
    target_sources(${target} PRIVATE ${out}/version.rc)
    # windres does not see the manifest as a dependency of the resource script.
    set_property(SOURCE ${out}/version.rc APPEND PROPERTY OBJECT_DEPENDS ${BLATTWART_RC_MANIFEST})
endfunction()
