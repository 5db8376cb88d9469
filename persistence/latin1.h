// The program's text files are Latin-1; inside, every text is UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace varlo {

// Every byte is one Latin-1 character, so this never fails.
std::string Latin1NachUtf8(std::string_view latin1);
// Characters outside Latin-1 and malformed UTF-8 bytes become '?'.
std::string Utf8NachLatin1(std::string_view utf8);

} // namespace varlo
