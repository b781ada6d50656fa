find_package(PkgConfig REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(fmt REQUIRED)
find_package(box2d REQUIRED)
find_package(benchmark REQUIRED)
find_package(GTest REQUIRED)
pkg_check_modules(Platform REQUIRED IMPORTED_TARGET
    sdl2 libpng librsvg-2.0 pangocairo fontconfig expat
    sqlite3 libcurl zlib libcrypto x11)
# The sound mixer is loaded by the speaker once it opens a device, and never linked: only its header.
pkg_check_modules(Mixer REQUIRED SDL2_mixer)
set_property(TARGET PkgConfig::Platform APPEND PROPERTY
    INTERFACE_INCLUDE_DIRECTORIES ${Mixer_INCLUDE_DIRS})
pkg_check_modules(Server REQUIRED IMPORTED_TARGET cpp-httplib sqlite3)

# One precompiled header of what nearly every file includes.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/common.cpp CONTENT "")
add_library(snuggery_common OBJECT ${PROJECT_BINARY_DIR}/common.cpp)
target_include_directories(snuggery_common PUBLIC src)
target_link_libraries(snuggery_common PUBLIC fmt::fmt)
target_precompile_headers(snuggery_common PRIVATE
    <algorithm> <array> <atomic> <charconv> <chrono> <cmath> <coroutine> <deque> <filesystem>
    <functional> <map> <memory> <mutex> <optional> <set> <span> <string> <thread> <unordered_map>
    <variant> <vector> <boost/describe.hpp> <boost/mp11.hpp> <fmt/core.h> <glm/common.hpp>
    <glm/geometric.hpp> <glm/trigonometric.hpp> <glm/vec2.hpp> <glm/vec3.hpp>)
# The header serves only files that agree with it on feature macros, and some packages set their own.
get_target_property(flags PkgConfig::Platform INTERFACE_COMPILE_OPTIONS)
list(FILTER flags EXCLUDE REGEX "_SOURCE|_REENTRANT")
set_target_properties(PkgConfig::Platform PROPERTIES INTERFACE_COMPILE_OPTIONS "${flags}")
