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

// The calls of a late library, listed once by `LIST(X, PREFIX)` as `X(PREFIX, name)` for each,
// as the library spells them without its prefix: makes `struct NAME`, with a pointer of each
// call's type as its header declares it, and a constructor that finds them all in a library,
// throwing as `Find` does.
#define SNUG_LATE_CALL_POINTER(prefix, name) decltype(&prefix##name) name = nullptr;
#define SNUG_LATE_CALL_FIND(prefix, name) library.Find(name, #prefix #name);
#define SNUG_LATE_CALLS(NAME, LIST, PREFIX)                                                     \
    struct NAME {                                                                               \
        LIST(SNUG_LATE_CALL_POINTER, PREFIX)                                                    \
        explicit NAME(const ::snug::LateLibrary& library) { LIST(SNUG_LATE_CALL_FIND, PREFIX) } \
    }

}  // namespace snug
