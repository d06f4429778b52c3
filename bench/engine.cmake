# SPDX-License-Identifier: MIT
# The drawing check against the bare system calls it is built on, and the folder listing.
add_executable(engine_bench ${CMAKE_CURRENT_LIST_DIR}/engine_bench.cpp)
target_link_libraries(engine_bench PRIVATE blattwart_engine benchmark::benchmark blattwart_options)

# The natural order's sort alone, from 1,000 to 1,000,000 names.
add_executable(naturalsort_bench ${CMAKE_CURRENT_LIST_DIR}/naturalsort_bench.cpp)
target_link_libraries(naturalsort_bench PRIVATE blattwart_engine blattwart_options)
