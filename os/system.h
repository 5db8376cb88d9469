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

// A core (the workbook's writer, the printer) lies in a module the program
// loads at first use, or is linked into a tool or a test. Its entry is
// declared VARLO_SCHWACH and defined VARLO_KERNEINSTIEG, and
// VARLO_EINGEBUNDEN(entry) is the entry when the running program has the core
// linked in, else null. POSIX: a weak symbol. Windows, whose linker keeps no
// weak reference that is only compared: the entry is exported by whatever
// links the core and looked up in the running program.
#ifdef _WIN32
#define VARLO_SCHWACH
#define VARLO_KERNEINSTIEG __declspec(dllexport)
#define VARLO_EINGEBUNDEN(name) reinterpret_cast<decltype(&name)>(::varlo::os::EigenesSymbol(#name))
// The address of `name` among the running program's exports, or null.
void* EigenesSymbol(const char* name);
#else
#define VARLO_SCHWACH __attribute__((weak))
#define VARLO_KERNEINSTIEG __attribute__((visibility("default")))
#define VARLO_EINGEBUNDEN(name) (&name)
#endif

// The IPv4 addresses of this machine but loopback, as text.
std::vector<std::string> Netzadressen();

// The program's arguments (without its name) in UTF-8: on Windows from the
// UTF-16 command line (main's argv there is in the ANSI code page).
std::vector<std::string> Programmargumente(int argc, char** argv);

// One argument of main's argv in UTF-8: as it is on POSIX, from the ANSI
// code page on Windows (for argv after a library took its own options out).
std::string ArgumentUtf8(const char* argument);

// Standard output takes bytes as they are (Windows' text mode would turn
// every LF into CR LF).
void StandardausgabeBinaer();

// The memory free for the program, in bytes (0 when the system does not tell).
long long FreierSpeicher();

// A save beyond the process's file-size limit fails with an error instead of
// ending the program (POSIX: SIGXFSZ ignored).
void DateigrenzeAlsFehler();

} // namespace varlo::os
