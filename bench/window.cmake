# The window's file list: filling it with a folder of 40,000 drawings, beside a plain readdir.
if(UNIX)
    add_executable(window_filelist_bench ${CMAKE_CURRENT_LIST_DIR}/window_filelist_bench.cpp)
    target_link_libraries(window_filelist_bench PRIVATE blattwart_ui blattwart_options)
endif()
