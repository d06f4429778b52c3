# SPDX-License-Identifier: MIT
# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads):
#   cmake --preset windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BLATTWART_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BLATTWART_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BLATTWART_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${BLATTWART_MINGW_TRIPLET}-windres)

# Libraries and headers come from the MinGW-w64 tree and the unpacked Qt kit, never from the
# build machine; programs (moc, rcc, uic, the compilers) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${BLATTWART_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
