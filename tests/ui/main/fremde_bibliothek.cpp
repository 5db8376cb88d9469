// Stands for a library someone left in a folder the program is started from:
// loaded, it says so and ends the process.
#include <cstdio>
#include <unistd.h>

__attribute__((constructor)) static void Geladen() {
    std::fputs("fremde Bibliothek geladen\n", stdout);
    std::fflush(stdout);
    _exit(42);
}
