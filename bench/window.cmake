# SPDX-License-Identifier: MIT
# The window's file list: filling it with a folder of 40,000 drawings, beside a plain readdir.
if(UNIX)
    add_executable(window_filelist_bench ${CMAKE_CURRENT_LIST_DIR}/window_filelist_bench.cpp)
    target_link_libraries(window_filelist_bench PRIVATE blattwart_ui blattwart_options)
    # The window opening a folder and starting, timed by bench/folder_open_bench.sh.
    add_executable(folder_open_bench ${CMAKE_CURRENT_LIST_DIR}/folder_open_bench.cpp
                   ${CMAKE_CURRENT_LIST_DIR}/samewidgets.h ${CMAKE_CURRENT_LIST_DIR}/samewidgets.cpp)
    target_link_libraries(folder_open_bench PRIVATE blattwart_ui blattwart_options)
endif()
