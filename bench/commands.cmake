# SPDX-License-Identifier: MIT
# The folder sweep on the real window against the engine alone.
add_executable(commands_sweep_bench ${CMAKE_CURRENT_SOURCE_DIR}/commands_sweep_bench.cpp)
target_link_libraries(commands_sweep_bench PRIVATE blattwart_ui blattwart_options)
