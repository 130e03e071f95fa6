#include <malloc.h>

#include <iostream>

#include "cli/Cli.h"

int main(int argc, char** argv) {
    // A run lasts milliseconds and builds its tables once: keep freed memory in the heap for the next
    // allocation rather than handing it back to the system and faulting fresh pages in again.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 4 << 20);
    std::ios::sync_with_stdio(false);
    return ostravane::CliMain(argc, argv, std::cout, std::cerr);
}
