# zt47_make_icon(ART ICO): ICO is made from the icon art ART by tools/make-icon. In a cross build
# the tool is compiled for this machine with its own C++ compiler, since the build's compiler
# makes programs that run elsewhere.
function(zt47_make_icon art ico)
    set(dir ${CMAKE_SOURCE_DIR}/tools/make-icon)
    if(CMAKE_CROSSCOMPILING)
        find_program(ZT47_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
        set(tool ${CMAKE_BINARY_DIR}/make-icon-host)
        add_custom_command(OUTPUT ${tool}
                           COMMAND ${ZT47_HOST_CXX} -std=c++20 -O1 -o ${tool}
                                   ${dir}/IconArt.cpp ${dir}/main.cpp
                           DEPENDS ${dir}/IconArt.cpp ${dir}/IconArt.h ${dir}/main.cpp
                           COMMENT "Building make-icon for this machine")
    else()
        set(tool $<TARGET_FILE:make-icon>)
    endif()
    add_custom_command(OUTPUT ${ico} COMMAND ${tool} ${art} ${ico} DEPENDS ${tool} ${art}
                       COMMENT "Drawing ${ico}")
endfunction()
