# SPDX-License-Identifier: MIT
# The Windows cross build (toolchain file cmake/mingw-w64-x86_64.cmake, preset "windows"):
# - unpacks the prebuilt Qt for MinGW-w64 into the build folder on first use and finds Qt there,
#   with the build machine's moc, rcc and uic;
# - runs every program of the build (test discovery, ctest) under Wine, in a Wine prefix of its
#   own inside the build folder, through the wrapper "wine-run";
# - builds GoogleTest from Debian's sources (/usr/src/googletest) with the cross compiler.

set(BLATTWART_QT_KIT_NAME qt6.4.2-mingw64.tar.xz)

# The kit lies in shared/toolchains/qt6-mingw/ beside the source tree or one of its parents.
function(blattwart_find_qt_kit result)
    set(dir "${PROJECT_SOURCE_DIR}")
    while(TRUE)
        set(candidate "${dir}/shared/toolchains/qt6-mingw/${BLATTWART_QT_KIT_NAME}")
        if(EXISTS "${candidate}")
            set(${result} "${candidate}" PARENT_SCOPE)
            return()
        endif()
        get_filename_component(parent "${dir}" DIRECTORY)
        if(parent STREQUAL dir)
            break()
        endif()
        set(dir "${parent}")
    endwhile()
    set(${result} "" PARENT_SCOPE)
endfunction()

if(NOT BLATTWART_QT_KIT)
    blattwart_find_qt_kit(found)
    if(DEFINED ENV{BLATTWART_QT_KIT})
        set(found "$ENV{BLATTWART_QT_KIT}")
    endif()
    set(BLATTWART_QT_KIT "${found}" CACHE FILEPATH "The Qt kit for MinGW-w64 (${BLATTWART_QT_KIT_NAME})")
endif()
if(NOT EXISTS "${BLATTWART_QT_KIT}")
    message(FATAL_ERROR "The Qt kit for the Windows build was not found: set BLATTWART_QT_KIT to "
                        "the path of ${BLATTWART_QT_KIT_NAME}")
endif()

# Unpacked once; again only when another kit is named.
set(BLATTWART_QT_DIR "${CMAKE_BINARY_DIR}/qt6-mingw")
set(kit_stamp "${CMAKE_BINARY_DIR}/qt6-mingw.unpacked")
set(kit_stamp_text "")
if(EXISTS "${kit_stamp}")
    file(READ "${kit_stamp}" kit_stamp_text)
endif()
if(NOT kit_stamp_text STREQUAL BLATTWART_QT_KIT OR NOT EXISTS "${BLATTWART_QT_DIR}/bin/Qt6Core.dll")
    message(STATUS "Unpacking ${BLATTWART_QT_KIT}")
    file(REMOVE_RECURSE "${BLATTWART_QT_DIR}")
    file(ARCHIVE_EXTRACT INPUT "${BLATTWART_QT_KIT}" DESTINATION "${CMAKE_BINARY_DIR}")
    if(NOT EXISTS "${BLATTWART_QT_DIR}/bin/Qt6Core.dll")
        message(FATAL_ERROR "${BLATTWART_QT_KIT} holds no qt6-mingw/bin/Qt6Core.dll")
    endif()
    file(WRITE "${kit_stamp}" "${BLATTWART_QT_KIT}")
endif()

list(APPEND CMAKE_PREFIX_PATH "${BLATTWART_QT_DIR}")
list(APPEND CMAKE_FIND_ROOT_PATH "${BLATTWART_QT_DIR}")
set(QT_HOST_PATH /usr CACHE PATH "Where the build machine's Qt tools live")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE_HOST}/cmake
    CACHE PATH "The build machine's Qt CMake packages")
if(NOT CMAKE_LIBRARY_ARCHITECTURE_HOST)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "" FORCE)
endif()
# Debian's rcc compresses with zstd, which this QtCore cannot read.
set(CMAKE_AUTORCC_OPTIONS --no-zstd)

# Where the DLLs that the programs load lie: Qt's and the MinGW runtime's.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE libwinpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
set(BLATTWART_MINGW_RUNTIME_DLLS)
foreach(dll libstdcxx libwinpthread)
    if(NOT IS_ABSOLUTE "${${dll}}" OR NOT EXISTS "${${dll}}")
        message(FATAL_ERROR "The MinGW-w64 runtime (${dll}) was not found: is "
                            "g++-mingw-w64-x86-64-posix installed?")
    endif()
    list(APPEND BLATTWART_MINGW_RUNTIME_DLLS "${${dll}}")
endforeach()
get_filename_component(gcc_runtime_dir "${libstdcxx}" DIRECTORY)
get_filename_component(winpthread_dir "${libwinpthread}" DIRECTORY)
list(APPEND BLATTWART_MINGW_RUNTIME_DLLS "${gcc_runtime_dir}/libgcc_s_seh-1.dll")
set(BLATTWART_DLL_DIRS "${BLATTWART_QT_DIR}/bin" "${gcc_runtime_dir}" "${winpthread_dir}")

# Wine sees the build machine's file system as drive Z:.
set(winepath "")
foreach(dir IN LISTS BLATTWART_DLL_DIRS)
    string(REPLACE "/" "\\" dir "Z:${dir}")
    list(APPEND winepath "${dir}")
endforeach()
list(JOIN winepath ";" BLATTWART_WINEPATH)

find_program(BLATTWART_WINE wine)
if(NOT BLATTWART_WINE)
    message(WARNING "wine is not installed: the Windows programs build but do not run here")
    set(BLATTWART_WINE wine)
endif()
find_program(BLATTWART_WINESERVER wineserver)
if(NOT BLATTWART_WINESERVER)
    set(BLATTWART_WINESERVER wineserver)
endif()
set(BLATTWART_WINEPREFIX "${CMAKE_BINARY_DIR}/wineprefix")
set(BLATTWART_WINEPREFIX_READY "${BLATTWART_WINEPREFIX}/.blattwart-ready-4")
# Wine's Tahoma (Debian's fonts-wine), which the prefix gets in C:\windows\Fonts.
set(BLATTWART_WINE_SYSTEM_FONTS)
foreach(font tahoma.ttf tahomabd.ttf)
    if(EXISTS /usr/share/wine/fonts/${font})
        list(APPEND BLATTWART_WINE_SYSTEM_FONTS /usr/share/wine/fonts/${font})
    else()
        message(WARNING "${font} of Wine was not found: is fonts-wine installed?")
    endif()
endforeach()
list(JOIN BLATTWART_WINE_SYSTEM_FONTS " " BLATTWART_WINE_SYSTEM_FONTS)

# On Windows the offscreen platform takes its fonts from one folder (QT_QPA_FONTDIR), not from
# the system; without any it draws every character as a box. The build gathers the fonts that
# the tests set (those of the Debian packages that scripts/deps installs) in such a folder.
set(BLATTWART_WINE_FONT_DIR "${CMAKE_BINARY_DIR}/fonts")
file(MAKE_DIRECTORY "${BLATTWART_WINE_FONT_DIR}")
file(GLOB test_fonts /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf
                     /usr/share/fonts/truetype/noto/NotoSans-*.ttf
                     /usr/share/fonts/opentype/cantarell/Cantarell-*.otf)
foreach(font IN LISTS test_fonts)
    get_filename_component(name "${font}" NAME)
    if(NOT EXISTS "${BLATTWART_WINE_FONT_DIR}/${name}")
        file(CREATE_LINK "${font}" "${BLATTWART_WINE_FONT_DIR}/${name}" SYMBOLIC)
    endif()
endforeach()
string(REPLACE "/" "\\" BLATTWART_WINE_FONT_DIR_WINDOWS "Z:${BLATTWART_WINE_FONT_DIR}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/wine-run.in" "${CMAKE_BINARY_DIR}/wine-run"
               @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
               GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_BINARY_DIR}/wine-run")
# The prefix is made by the build: made by the first test instead, it would keep that test
# (and ctest's listing of the tests in each program) waiting for half a minute.
add_custom_command(OUTPUT "${BLATTWART_WINEPREFIX_READY}"
    COMMAND "${CMAKE_BINARY_DIR}/wine-run" --prepare
    DEPENDS "${CMAKE_CURRENT_LIST_DIR}/wine-run.in"
    COMMENT "Making the Wine prefix that the programs run in")
add_custom_target(wineprefix ALL DEPENDS "${BLATTWART_WINEPREFIX_READY}")
# The prefixes of the display scales that the window tests run at (tests/window), made from it:
# all of them at the common scales, the fonts test alone at the others (175 %, 250 %, 300 %).
set(BLATTWART_WINE_DISPLAY_DPIS 96 120 144 192)
set(BLATTWART_WINE_FONTS_DPIS 168 240 288)
foreach(dpi IN LISTS BLATTWART_WINE_DISPLAY_DPIS BLATTWART_WINE_FONTS_DPIS)
    add_custom_command(OUTPUT "${BLATTWART_WINEPREFIX}-dpi${dpi}/.blattwart-dpi"
        COMMAND ${CMAKE_COMMAND} -E env BLATTWART_WINE_DPI=${dpi} "${CMAKE_BINARY_DIR}/wine-run" --prepare
        DEPENDS "${BLATTWART_WINEPREFIX_READY}"
        COMMENT "Making the Wine prefix at ${dpi} dpi")
    add_custom_target(wineprefix-dpi${dpi} ALL DEPENDS "${BLATTWART_WINEPREFIX}-dpi${dpi}/.blattwart-dpi")
endforeach()

if(BLATTWART_BUILD_TESTS AND NOT TARGET GTest::gtest)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
    set(BLATTWART_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
    if(NOT EXISTS "${BLATTWART_GOOGLETEST_SOURCE}/CMakeLists.txt")
        message(FATAL_ERROR "GoogleTest's sources are not in ${BLATTWART_GOOGLETEST_SOURCE}: "
                            "install the Debian package googletest")
    endif()
    block(SCOPE_FOR VARIABLES) # GoogleTest knows no Qt
        set(CMAKE_AUTOMOC OFF)
        set(CMAKE_AUTORCC OFF)
        add_subdirectory("${BLATTWART_GOOGLETEST_SOURCE}" "${CMAKE_BINARY_DIR}/googletest"
                         EXCLUDE_FROM_ALL SYSTEM)
    endblock()
endif()
