# SPDX-License-Identifier: MIT
# The Debian packages: `cpack -G DEB` in the build folder, or the target package-deb, makes
# blattwart_<version>_amd64.deb, the window with its man page, the .desktop file, the icon and the
# AppStream metainfo, and blattwart-check_<version>_amd64.deb, the checker with its man page and
# shell completions, which needs Qt Core alone: a server installs it without a desktop. Their
# dependencies come from dpkg-shlibdeps.

set(BLATTWART_METAINFO ${PROJECT_SOURCE_DIR}/assets/io.github.morvanske.Blattwart.metainfo.xml)

# The metainfo's newest release must be this version, or software centres show a stale one.
file(READ ${BLATTWART_METAINFO} metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" newest_release "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "${BLATTWART_METAINFO}: the newest release is '${CMAKE_MATCH_1}', "
                        "the project's version ${PROJECT_VERSION}")
endif()

install(FILES ${BLATTWART_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(BLATTWART_MAINTAINER "Morvanske <morvanske@users.noreply.github.com>")

# What Debian wants in /usr/share/doc/blattwart: the licence in the machine-readable copyright
# format, and the changelog, made here from the metainfo's releases (the project's one list of
# changes): each release an entry, each <li> or <p> of its description an item.
function(blattwart_wrap text indent result) # lines of at most 79 characters, each after indent
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
    string(STRIP "${text}" text)
    string(REPLACE " " ";" words "${text}")
    set(lines "")
    set(line "")
    foreach(word IN LISTS words)
        string(LENGTH "${indent}${line} ${word}" width)
        if(line STREQUAL "")
            set(line "${word}")
        elseif(width GREATER 79)
            string(APPEND lines "${indent}${line}\n")
            set(line "${word}")
        else()
            string(APPEND line " ${word}")
        endif()
    endforeach()
    string(APPEND lines "${indent}${line}\n")
    set(${result} "${lines}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" "&#59;" releases "${metainfo}") # a ; would split the list of releases
string(REGEX MATCHALL "<release [^>]*(/>|>([^<]|<[^/]|</[^r])*</release>)" releases "${releases}")
set(changelog "")
foreach(release IN LISTS releases)
    string(REGEX MATCH "version=\"([^\"]+)\"" _ "${release}")
    set(version "${CMAKE_MATCH_1}")
    string(REGEX MATCH "date=\"([0-9-]+)\"" _ "${release}")
    set(date "${CMAKE_MATCH_1}")
    execute_process(COMMAND date -u -R -d "${date} 12:00" OUTPUT_VARIABLE stamp
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND changelog "blattwart (${version}) stable; urgency=medium\n\n")
    string(REGEX MATCHALL "<(li|p)>[^<]*</(li|p)>" items "${release}")
    if(NOT items)
        set(items "<p>Release ${version}.</p>")
    endif()
    foreach(item IN LISTS items)
        string(REGEX REPLACE "</?(li|p)>" "" item "${item}")
        string(REPLACE "&lt;" "<" item "${item}")
        string(REPLACE "&gt;" ">" item "${item}")
        string(REPLACE "&quot;" "\"" item "${item}")
        string(REPLACE "&apos;" "'" item "${item}")
        string(REPLACE "&amp;" "&" item "${item}")
        blattwart_wrap("${item}" "    " wrapped)
        string(REGEX REPLACE "^    " "  * " wrapped "${wrapped}")
        string(APPEND changelog "${wrapped}")
    endforeach()
    string(APPEND changelog "\n -- ${BLATTWART_MAINTAINER}  ${stamp}\n\n")
endforeach()
string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}")
string(REPLACE "&#59;" ";" changelog "${changelog}")
file(WRITE ${PROJECT_BINARY_DIR}/debian-doc/changelog.new "${changelog}")
file(COPY_FILE ${PROJECT_BINARY_DIR}/debian-doc/changelog.new ${PROJECT_BINARY_DIR}/debian-doc/changelog
     ONLY_IF_DIFFERENT)
# gzip -9n at packing time (CompressManPages.cmake), as the man pages.
foreach(package blattwart blattwart-check)
    if(package STREQUAL blattwart)
        set(component window)
    else()
        set(component check)
    endif()
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright ${PROJECT_BINARY_DIR}/debian-doc/changelog
            DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME blattwart)
set(CPACK_PACKAGE_VENDOR Morvanske)
set(CPACK_PACKAGE_CONTACT "${BLATTWART_MAINTAINER}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL window check)
set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME blattwart)
set(CPACK_DEBIAN_CHECK_PACKAGE_NAME blattwart-check)
# Each description's first line is its package's summary. CPack puts the one summary of the
# project in front of every description unless it is CPack's own default; so it is that here.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
string(JOIN "\n" CPACK_DEBIAN_WINDOW_DESCRIPTION
    "${PROJECT_DESCRIPTION}"
    "A CAD drawing file names the model it shows. Blattwart reads that name"
    "and tells whether it is the drawing's own base name, for one drawing at a"
    "click or for a whole folder at once. The package blattwart-check has the"
    "same check for scripts and nightly jobs.")
string(JOIN "\n" CPACK_DEBIAN_CHECK_DESCRIPTION
    "Checks from scripts that CAD drawings refer to models of their name"
    "A CAD drawing file names the model it shows. blattwart-check reads that"
    "name for every drawing of the folders or files given and tells whether it"
    "is the drawing's own base name, in text, jsonl, csv or an xlsx workbook,"
    "with an exit status for scripts, nightly jobs and release gates. It needs"
    "Qt Core only, no desktop. The window is in the package blattwart.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # <package>_<version>_<architecture>.deb
set(CPACK_DEBIAN_WINDOW_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_CHECK_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/morvanske/blattwart)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's German texts (qtbase_de.qm), which the window loads beside its own German ones.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
# The X11 platform plugin comes with libqt6gui6; a Wayland session without Qt's Wayland plugin
# shows the window through XWayland. Who installs the window gets the checker too, unless they
# leave the recommended packages out.
set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS "qt6-wayland, blattwart-check (= ${PROJECT_VERSION})")
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/CompressManPages.cmake)
include(CPack)

add_custom_target(package-deb
    COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DEPENDS blattwart blattwart-check
    COMMENT "Making the Debian packages"
    VERBATIM USES_TERMINAL)
