// What both systems' file operations share.
#pragma once

#include <string>
#include <string_view>

namespace varlo::os {

// `eintrag` is `vorsilbe` followed by 6 letters or digits.
bool Tempname(std::string_view eintrag, std::string_view vorsilbe);
// 6 random letters or digits for a temporary file's name.
std::string Zufall6();

} // namespace varlo::os
