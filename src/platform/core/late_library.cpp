#include "platform/core/late_library.h"

#include <dlfcn.h>
#include <fmt/core.h>

#include <stdexcept>

namespace snug {
namespace {

std::string LoaderError() {
    const char* error = dlerror();
    return error ? error : "the loader gives no reason";
}

}  // namespace

// Never closed: what it set up (its threads, handlers and the pointers into it) lasts the run.
LateLibrary::LateLibrary(const std::string& file)
    : _file(file), _handle(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!_handle) {
        throw std::runtime_error(fmt::format("{} cannot be opened: {}", file, LoaderError()));
    }
}

void* LateLibrary::Address(const char* name) const {
    dlerror();
    void* address = dlsym(_handle, name);
    if (!address) {
        throw std::runtime_error(
            fmt::format("{} has no function {}: {}", _file, name, LoaderError()));
    }
    return address;
}

}  // namespace snug
