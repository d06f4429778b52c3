# SPDX-License-Identifier: MIT
# The window's sweep and blattwart-check on a slow file server (a FUSE file system that answers
# every request after 1 ms): `cmake --build --preset default --target slowshare_bench`.
if(UNIX)
    add_executable(slowshare_sweep ${CMAKE_CURRENT_LIST_DIR}/slowshare_sweep.cpp)
    target_link_libraries(slowshare_sweep PRIVATE blattwart_ui blattwart_options)

    set(BLATTWART_SLOWFS_DIR "${PROJECT_SOURCE_DIR}/../shared/tools/slowfs" CACHE PATH
        "Where the slow file server's sources and build script are")
    add_custom_target(slowshare_bench
        COMMAND ${CMAKE_COMMAND} -E env SLOWFS_DIR=${BLATTWART_SLOWFS_DIR}
            ${CMAKE_CURRENT_LIST_DIR}/slowshare_bench.sh $<TARGET_FILE:blattwart-check>
            $<TARGET_FILE:slowshare_sweep> $<TARGET_FILE:cli_plainloop>
        DEPENDS blattwart-check slowshare_sweep cli_plainloop
        USES_TERMINAL
        COMMENT "The sweep and blattwart-check on a slow file server")
endif()
