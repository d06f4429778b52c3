# SPDX-License-Identifier: MIT
# Run by CPack on the staged files before it packs them: Debian installs manual pages and the
# changelog compressed, with gzip -9n (no name or time stamp, so the package is the same each time).
# Each package's files are staged in a folder of its own below (window/, check/).
file(GLOB_RECURSE pages "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/man/*.[1-9]"
                        "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/share/man/*.[1-9]")
file(GLOB changelogs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/share/doc/*/changelog"
                     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/share/doc/*/changelog")
list(APPEND pages ${changelogs})
foreach(page IN LISTS pages)
    execute_process(COMMAND gzip -9nf "${page}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "gzip ${page} failed: ${status}")
    endif()
endforeach()
