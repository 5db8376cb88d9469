// Path helpers of the file commands. Both '/' and '\' count as folder
// separators, so names from files of either platform work.
#pragma once

#include <string>
#include <string_view>

namespace varlo {

// The part after the last separator; the whole path when it has none
// (empty for a path that ends in a separator).
std::string Dateititel(std::string_view pfad);
// From the last dot to the end, dot included; empty without a dot. The dot
// may lie in a folder name: the whole path is searched.
std::string Dateiendung(std::string_view pfad);
// The backup path: the path without the extension of its file name, then ".BAK".
std::string Sicherungspfad(std::string_view pfad);

} // namespace varlo
