# SPDX-License-Identifier: MIT
# The folder sweep on the real window against the engine alone.
add_executable(handlers_sweep_bench ${CMAKE_CURRENT_SOURCE_DIR}/handlers_sweep_bench.cpp)
target_link_libraries(handlers_sweep_bench PRIVATE blattwart_ui blattwart_options)
