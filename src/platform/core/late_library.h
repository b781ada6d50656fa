#pragma once

#include <string>

namespace snug {

// A library that the program opens where it is first wanted, rather than naming it to the loader:
// then neither it nor what it needs is mapped, bound and initialised before the first frame. For
// one that no first frame needs and that a run may never need at all, as the HTTP client's chain
// (some thirteen libraries) and the sound mixer's (some two dozen). Any thread may open one; it
// stays open for the run.
class LateLibrary {
public:
    // The file as the loader would find it: "libcurl.so.4". Throws std::runtime_error, naming the
    // file, where it cannot be opened.
    explicit LateLibrary(const std::string& file);

    // Points `call` at the library's function of that name, with the type that its header
    // declares. Throws std::runtime_error, naming the library and the function, where it has none.
    template <class Function>
    void Find(Function*& call, const char* name) const {
        call = reinterpret_cast<Function*>(Address(name));
    }

private:
    void* Address(const char* name) const;

    std::string _file;
    void* _handle;
};

}  // namespace snug
