# SPDX-License-Identifier: MIT
# The window's icon, picture and folder icons, drawn from their SVG at build time by rsvg-convert (Debian
# package librsvg2-bin) in the sizes of the display scales 1x to 4x (name.png, name@2x.png, ...),
# on white (the folder icons on nothing), and compiled into the program as the resources
# :/blattwart/icon*.png, :/blattwart/picture*.png and :/blattwart/folder-*.png: no program needs
# Qt Svg when it runs.
# blattwart_rendered_images(TARGET) adds them to TARGET (Q_INIT_RESOURCE(images) loads them from
# a static library).
include_guard(GLOBAL)
find_program(BLATTWART_RSVG_CONVERT rsvg-convert)
if(NOT BLATTWART_RSVG_CONVERT)
    message(FATAL_ERROR "rsvg-convert is missing, which draws the icon and the picture: "
                        "install librsvg2-bin (scripts/deps run)")
endif()

function(blattwart_rendered_images target)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/images)
    set(qrc_files "")
    set(pngs "")
    # name, SVG, size at 1x, background (the directory list's folder icons keep their
    # transparent corners, which a selected row shows through)
    foreach(image "icon;blattwart.svg;33;33;white" "picture;picture.svg;400;283;white"
                  "folder-open;folder-open.svg;16;16;none" "folder-closed;folder-closed.svg;16;16;none")
        list(GET image 0 name)
        list(GET image 1 svg)
        list(GET image 2 width)
        list(GET image 3 height)
        list(GET image 4 background)
        foreach(scale 1 2 3 4)
            set(suffix "")
            if(scale GREATER 1)
                set(suffix "@${scale}x")
            endif()
            math(EXPR w "${width} * ${scale}")
            math(EXPR h "${height} * ${scale}")
            set(png ${out}/${name}${suffix}.png)
            add_custom_command(OUTPUT ${png}
                COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
                COMMAND ${BLATTWART_RSVG_CONVERT} --width=${w} --height=${h} --background-color=${background}
                        --output=${png} ${PROJECT_SOURCE_DIR}/assets/${svg}
                DEPENDS ${PROJECT_SOURCE_DIR}/assets/${svg}
                COMMENT "Drawing ${name}${suffix}.png (${w}x${h}) from ${svg}"
                VERBATIM)
            list(APPEND pngs ${png})
            string(APPEND qrc_files "        <file alias=\"${name}${suffix}.png\">images/${name}${suffix}.png</file>\n")
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/images.qrc CONTENT
"<!DOCTYPE RCC>
<RCC version=\"1.0\">
    <qresource prefix=\"/blattwart\">
@qrc_files@    </qresource>
</RCC>
" @ONLY)
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/images.qrc PROPERTIES SKIP_AUTORCC ON)
    # Not AUTORCC: this way the resource depends on the drawn files and waits for them.
    qt_add_resources(images_cpp ${CMAKE_CURRENT_BINARY_DIR}/images.qrc OPTIONS ${CMAKE_AUTORCC_OPTIONS})
    target_sources(${target} PRIVATE ${images_cpp} ${pngs})
endfunction()

# The program's icon at the sizes that the desktop asks for, drawn from assets/blattwart.svg on
# white as the window's icon is: on Windows combined by icotool (Debian package icoutils) into
# blattwart.ico for the program file, with 16, 20, 24, 32, 40, 48 and 64 pixels for Explorer,
# the taskbar and Alt+Tab at their scales, 33 as the window's own and 256 (PNG inside) for the
# Start menu and large tiles; on Linux installed at the hicolor theme's sizes.
# blattwart_program_icon(TARGET) makes TARGET wait for them; the .ico's path comes back in
# BLATTWART_PROGRAM_ICON.
function(blattwart_program_icon target)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/program-icon)
    if(WIN32)
        set(sizes 16 20 24 32 33 40 48 64 256)
    else()
        set(sizes 16 22 24 32 48 64 128 256)
    endif()
    set(pngs "")
    foreach(size IN LISTS sizes)
        set(png ${out}/blattwart-${size}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
            COMMAND ${BLATTWART_RSVG_CONVERT} --width=${size} --height=${size} --background-color=white
                    --output=${png} ${PROJECT_SOURCE_DIR}/assets/blattwart.svg
            DEPENDS ${PROJECT_SOURCE_DIR}/assets/blattwart.svg
            COMMENT "Drawing the program icon at ${size}x${size}"
            VERBATIM)
        list(APPEND pngs ${png})
        if(NOT WIN32)
            install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
                    RENAME blattwart.png)
        endif()
    endforeach()
    if(WIN32)
        find_program(BLATTWART_ICOTOOL icotool NO_CMAKE_FIND_ROOT_PATH)
        if(NOT BLATTWART_ICOTOOL)
            message(FATAL_ERROR "icotool is missing, which makes the program's icon: install icoutils "
                                "(scripts/deps windows)")
        endif()
        set(ico ${CMAKE_CURRENT_BINARY_DIR}/blattwart.ico)
        list(FILTER pngs EXCLUDE REGEX "-256\\.png$")
        add_custom_command(OUTPUT ${ico}
            COMMAND ${BLATTWART_ICOTOOL} --create --output=${ico} ${pngs} --raw=${out}/blattwart-256.png
            DEPENDS ${pngs} ${out}/blattwart-256.png
            COMMENT "Making blattwart.ico"
            VERBATIM)
        add_custom_target(${target}_icon DEPENDS ${ico})
        add_dependencies(${target} ${target}_icon)
        set(BLATTWART_PROGRAM_ICON ${ico} PARENT_SCOPE)
    else()
        add_custom_target(${target}_icon ALL DEPENDS ${pngs})
    endif()
endfunction()
