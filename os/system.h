// The rest of what differs between the systems: random bytes, modules, the
// program's folder, the network's addresses.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace varlo::os {

// Fills `ziel` with `n` bytes from the system's random source (getrandom,
// BCryptGenRandom). False when the system gives none.
bool ZufallsBytes(void* ziel, std::size_t n);

// The folder of the running program ("" when the system does not tell).
std::string Programmordner();

// The file name ending of a module on this system (".so", ".dll").
const char* Modulendung();

// Loads the module at `pfad` (dlopen, LoadLibraryW) and returns the address
// of `einstieg` in it; the module stays loaded. Null, with the system's
// reason in `grund`, when it cannot be loaded or has no such entry.
void* ModulEinstieg(const std::string& pfad, const char* einstieg, std::string& grund);

// The IPv4 addresses of this machine but loopback, as text.
std::vector<std::string> Netzadressen();

// A save beyond the process's file-size limit fails with an error instead of
// ending the program (POSIX: SIGXFSZ ignored).
void DateigrenzeAlsFehler();

} // namespace varlo::os
