# SPDX-License-Identifier: MIT
# Every target of the project gets the same warnings and Qt's strict string settings.
add_library(blattwart_options INTERFACE)
target_compile_options(blattwart_options INTERFACE
    $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor>
    $<$<CXX_COMPILER_ID:MSVC>:/W4 /permissive->)
target_compile_definitions(blattwart_options INTERFACE
    QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY QT_USE_QSTRINGBUILDER
    QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
    BLATTWART_VERSION="${PROJECT_VERSION}")
