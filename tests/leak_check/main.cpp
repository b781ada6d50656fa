// Ends while a thread that holds storage of a library loaded at run time still runs, so that the
// leak check at exit reads that thread's storage. A guess in the checker took such a block, which
// starts just after an allocator header, for one of the C library's own, read a range from the
// header and crashed after every test had passed (docs/architecture.md, the tests' own rules).
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <latch>
#include <thread>

namespace {

std::latch held(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: leak-check-held LIBRARY\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto* hold = reinterpret_cast<char* (*)()>(dlsym(library, "Hold"));
    std::thread([hold] {
        hold();
        held.count_down();
        for (;;) {
            pause();
        }
    }).detach();
    held.wait();
    return 0;
}
