set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g1")
# For everyday work and the sanitizers: compiles fast, and still plays an hour of game in seconds.
set(CMAKE_CXX_FLAGS_QUICK "-O1 -g1 -D_GLIBCXX_ASSERTIONS")

add_compile_options(-pthread -Wall -Wextra -Wno-missing-field-initializers)
add_link_options(-pthread)
# Each function and datum in a section of its own, so that the linker leaves out what nothing
# calls: the game's code mapped from its file, and so its memory, is a sixth smaller.
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)

set(SNUGGERY_SANITIZE "" CACHE STRING "Sanitizers to build with, such as address,undefined")
if(SNUGGERY_SANITIZE)
    add_compile_options(-fsanitize=${SNUGGERY_SANITIZE} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${SNUGGERY_SANITIZE})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Set so that precompiled headers are cached, and that checkouts share their results.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
