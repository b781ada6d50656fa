// A library loaded at run time with storage of its own for each thread, small enough that the
// allocator hands each thread's block out right after the header at the start of a fresh page.
thread_local char held[48];

extern "C" char* Hold() {
    held[0] = 1;
    return held;
}
