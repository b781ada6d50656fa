find_package(PkgConfig REQUIRED)
find_package(Boost 1.81 REQUIRED)
find_package(fmt REQUIRED)
find_package(box2d REQUIRED)
find_package(benchmark REQUIRED)
find_package(GTest REQUIRED)
pkg_check_modules(Platform REQUIRED IMPORTED_TARGET
    sdl2 libpng librsvg-2.0 pangocairo fontconfig expat sqlite3 zlib libcrypto x11)
# Opened where they are first wanted (platform/core/late_library.h): their headers alone.
pkg_check_modules(LateLibraries REQUIRED SDL2_mixer libcurl)
target_include_directories(PkgConfig::Platform INTERFACE ${LateLibraries_INCLUDE_DIRS})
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
