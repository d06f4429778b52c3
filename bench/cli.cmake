# SPDX-License-Identifier: MIT
# blattwart-check against a plain loop of stat, open, read and close: `cmake --build --preset
# default --target bench_cli` (100,000 drawings in a temporary folder, removed afterwards).
add_executable(cli_plainloop ${CMAKE_CURRENT_LIST_DIR}/cli_plainloop.cpp)
target_link_libraries(cli_plainloop PRIVATE blattwart_options)

add_custom_target(bench_cli
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/cli_bench.sh $<TARGET_FILE:blattwart-check> $<TARGET_FILE:cli_plainloop>
    DEPENDS blattwart-check cli_plainloop
    USES_TERMINAL
    COMMENT "blattwart-check against a plain loop")

# blattwart-check -r down a chain of folders 1,000, 4,000 and 40,000 deep with 250-byte names:
# peak memory and time (`cmake --build --preset default --target bench_deep_walk`). POSIX only.
if(UNIX)
    add_executable(deep_tree ${CMAKE_CURRENT_LIST_DIR}/deep_tree.cpp)
    add_custom_target(bench_deep_walk
        COMMAND ${CMAKE_CURRENT_LIST_DIR}/deep_walk_bench.sh $<TARGET_FILE:deep_tree> "1000 4000 40000"
                $<TARGET_FILE:blattwart-check>
        DEPENDS blattwart-check deep_tree
        USES_TERMINAL
        COMMENT "blattwart-check -r down deep trees")
endif()

# -f xlsx against -f csv at 100,000 and 1,000,000 drawings: time, peak memory, file size
# (`cmake --build --preset default --target bench_xlsx`; about 4 GB of drawings in a temporary
# folder while it runs).
if(BLATTWART_XLSX)
    add_custom_target(bench_xlsx
        COMMAND ${CMAKE_CURRENT_LIST_DIR}/xlsx_bench.sh $<TARGET_FILE:blattwart-check> $<TARGET_FILE:cli_plainloop>
        DEPENDS blattwart-check cli_plainloop
        USES_TERMINAL
        COMMENT "blattwart-check -f xlsx against -f csv")
endif()

# blattwart-check --latest with a folder and its own 4,000 drawings given, against the run
# without --latest (`cmake --build --preset default --target bench_latest`).
add_custom_target(bench_latest
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/latest_bench.sh $<TARGET_FILE:blattwart-check> $<TARGET_FILE:cli_plainloop>
    DEPENDS blattwart-check cli_plainloop
    USES_TERMINAL
    COMMENT "blattwart-check --latest with a folder and its drawings given")
