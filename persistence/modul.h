// Parts of the program that bring large libraries along (the group pages'
// server, the workbooks) are modules of their own, loaded when first used, so
// that the program's start does not load and set up those libraries.
#pragma once

#include <string>
#include <vector>

namespace varlo {

// Where the module `name` may lie, in the order looked at: beside the running
// program (the build tree), then in its library folder (installed).
std::vector<std::string> Modulorte(const std::string& name);

// The address of `einstieg` in the module `name` (say "libvarlo_x.so"),
// looked for beside the running program (the build tree) and in its library
// folder (installed); the module stays loaded. Null, with the German reason
// in `grund`, when it is missing or cannot be loaded.
void* ModulEinstieg(const std::string& name, const char* einstieg, std::string& grund);

} // namespace varlo
