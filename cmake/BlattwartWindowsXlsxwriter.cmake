# SPDX-License-Identifier: MIT
# libxlsxwriter in the Windows cross build: the static library that scripts/windows-xlsxwriter
# builds from Debian's source package with the MinGW-w64 compilers, linked with Debian's zlib for
# MinGW-w64 (libz-mingw-w64-dev), both into blattwart-check.exe: the package brings no DLL more.
# Defines the target blattwart_xlsxwriter when both are there, and BLATTWART_XLSXWRITER_NOTICES,
# the licence files the Windows packages ship for them.

set(BLATTWART_XLSXWRITER_DIR "${PROJECT_SOURCE_DIR}/build/windows-xlsxwriter/xlsxwriter-mingw"
    CACHE PATH "libxlsxwriter built for MinGW-w64 (scripts/windows-xlsxwriter)")
set(xlsxwriter_library "${BLATTWART_XLSXWRITER_DIR}/lib/libxlsxwriter.a")
# zlib from the MinGW-w64 tree, its static library rather than the import library of zlib1.dll.
find_library(BLATTWART_MINGW_ZLIB NAMES libz.a DOC "zlib for MinGW-w64 (libz-mingw-w64-dev)")

if(NOT EXISTS "${xlsxwriter_library}" OR NOT EXISTS "${BLATTWART_XLSXWRITER_DIR}/include/xlsxwriter.h")
    message(STATUS "No libxlsxwriter for MinGW-w64 in ${BLATTWART_XLSXWRITER_DIR}: "
                   "scripts/windows-xlsxwriter builds it")
    return()
endif()
if(NOT BLATTWART_MINGW_ZLIB)
    message(FATAL_ERROR "zlib for MinGW-w64 (libz.a) is missing, which libxlsxwriter needs: "
                        "scripts/deps windows installs libz-mingw-w64-dev")
endif()

add_library(blattwart_xlsxwriter STATIC IMPORTED)
set_target_properties(blattwart_xlsxwriter PROPERTIES
    IMPORTED_LOCATION "${xlsxwriter_library}"
    INTERFACE_INCLUDE_DIRECTORIES "${BLATTWART_XLSXWRITER_DIR}/include"
    INTERFACE_LINK_LIBRARIES "${BLATTWART_MINGW_ZLIB}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${xlsxwriter_library}")

# The licences: libxlsxwriter's own, with those of what it brings (minizip, MD5, tmpfileplus,
# FreeBSD's queue.h and tree.h), and zlib's, from Debian's package of it.
set(BLATTWART_XLSXWRITER_NOTICES "${BLATTWART_XLSXWRITER_DIR}/License.txt:libxlsxwriter-License.txt")
set(zlib_copyright /usr/share/doc/libz-mingw-w64-dev/copyright)
if(NOT EXISTS "${zlib_copyright}")
    message(FATAL_ERROR "The copyright file of Debian's zlib for MinGW-w64 (${zlib_copyright}) is missing: "
                        "scripts/deps windows installs libz-mingw-w64-dev")
endif()
list(APPEND BLATTWART_XLSXWRITER_NOTICES "${zlib_copyright}:zlib-copyright.txt")
# The versions that the notice of both names (packaging/windows/libxlsxwriter-NOTICE.txt.in).
file(STRINGS "${BLATTWART_XLSXWRITER_DIR}/source-version" BLATTWART_XLSXWRITER_SOURCE_VERSION LIMIT_COUNT 1)
string(REGEX REPLACE "-[^-]*$" "" BLATTWART_XLSXWRITER_VERSION "${BLATTWART_XLSXWRITER_SOURCE_VERSION}")
execute_process(COMMAND dpkg-query -W -f=\${version} libz-mingw-w64-dev
                OUTPUT_VARIABLE BLATTWART_ZLIB_VERSION OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE queried)
if(NOT queried EQUAL 0 OR NOT BLATTWART_XLSXWRITER_VERSION OR NOT BLATTWART_ZLIB_VERSION)
    message(FATAL_ERROR "The versions of libxlsxwriter (${BLATTWART_XLSXWRITER_DIR}/source-version) and of "
                        "libz-mingw-w64-dev could not be read")
endif()
string(REGEX REPLACE "[+~].*$" "" BLATTWART_ZLIB_VERSION "${BLATTWART_ZLIB_VERSION}")
