// Whole-file reading and atomic replacing of a file, with failures as file
// error codes. POSIX underneath.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varlo {

// Game files and help files are small; anything larger is refused rather
// than loaded into memory.
inline constexpr std::size_t MaxDateigroesse = std::size_t{64} << 20;

// Reads the whole file into `bytes`. 0, or the file error code (53 missing,
// 75 access refused, 7 too large, ...).
int DateiLesen(const std::string& pfad, std::string& bytes);

// Writes `bytes` to a temporary file in the target's folder, syncs it and
// renames it over `pfad`; the folder is synced after. 0, or the code of the
// failure, and then the old file is untouched and the temporary file gone.
// An existing target keeps its permission bits; a symbolic link is followed;
// a device or pipe is written into directly.
int DateiErsetzen(const std::string& pfad, std::string_view bytes);

// True when a regular file (or a link to one) exists at the path.
bool DateiVorhanden(const std::string& pfad);

} // namespace varlo
