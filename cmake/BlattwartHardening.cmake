# SPDX-License-Identifier: MIT
# The programs are built with Debian's hardening flags, as dpkg-buildflags gives them to every
# Debian package (stack protector, fortified C library calls, read-only relocations bound at
# start, position-independent executables): what lintian's hardening-no-* tags look for. Only
# where they can work: optimised builds (fortify needs the optimiser) that no sanitizer runs in.
find_program(BLATTWART_DPKG_BUILDFLAGS dpkg-buildflags)
if(BLATTWART_DPKG_BUILDFLAGS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT BLATTWART_BUILD_FUZZ)
    set(hardening "")
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                                ${BLATTWART_DPKG_BUILDFLAGS} --get ${kind}
                        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
        separate_arguments(flags UNIX_COMMAND "${flags}")
        # The hardening ones only: optimisation, debug information and paths stay the build's own.
        list(FILTER flags INCLUDE REGEX "^-(D_FORTIFY_SOURCE|fstack-|fcf-protection|fPIE|pie|Wformat|Werror=format|Wl,-z,)")
        set(hardening_${kind} ${flags})
    endforeach()
    set(optimised "$<NOT:$<CONFIG:Debug>>") # the sanitizer builds are Debug builds
    target_compile_options(blattwart_options INTERFACE
        "$<${optimised}:${hardening_CPPFLAGS};${hardening_CXXFLAGS}>")
    target_link_options(blattwart_options INTERFACE "$<${optimised}:${hardening_LDFLAGS}>")
endif()
