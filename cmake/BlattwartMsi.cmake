# SPDX-License-Identifier: MIT
# Run by CPack after it has made the zip (CPACK_POST_BUILD_SCRIPTS): the MSI from the same staged
# folder, so that both packages hold the same files, beside the zip.
set(msi "${CPACK_PACKAGE_DIRECTORY}/blattwart-${CPACK_PACKAGE_VERSION}-win64.msi")
execute_process(COMMAND sh "${CPACK_BLATTWART_MAKE_MSI}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}"
                        "${CPACK_BLATTWART_MSI_VERSION}" "${CPACK_BLATTWART_ICON}" "${msi}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Making ${msi} failed: ${status}")
endif()
message(STATUS "- package: ${msi} generated.")
