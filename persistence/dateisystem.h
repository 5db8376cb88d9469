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
// 75 access refused or not a regular file, 7 too large, ...). Only a regular
// file is read: a pipe or a device is refused without waiting on it.
int DateiLesen(const std::string& pfad, std::string& bytes);

// Why a read of the path was refused with code 75, for the message that
// names it: "ist ein Ordner", "ist keine gewöhnliche Datei" (a pipe, a
// device, a socket) or "darf nicht gelesen werden"; empty when none of
// these holds (any more).
std::string Lesehindernis(const std::string& pfad);

// Replaces the file at `pfad` by `bytes`. 0, or the code of the failure.
//
// - More than MaxDateigroesse bytes are refused before anything is written
//   (7): what is saved can always be read again.
// - Symbolic links are followed to the file they name, which is created when
//   it does not exist yet; a link loop writes nothing (52).
// - Only a regular file is replaced; a folder, pipe or device is refused (75),
//   and so is a file the user may not write (75), even where the folder
//   would allow replacing it.
// - The bytes go to an unnamed file in the target's folder (a short hidden
//   name where the file system has no unnamed files), which is synced and
//   renamed over the target only when complete; the folder is synced after.
//   On failure the old file is untouched and nothing is left behind. A
//   temporary file of this program left by a save that was killed is removed
//   by the next save of the same file.
// - The new file keeps the old one's permission bits, and its owner and group
//   where the saver may set them; a new file gets the usual rights.
// - Replacing gives the name a new file: other hard links to the old file
//   keep the old content.
// - In a folder the user may not write, a file the user may write is written
//   in place and synced (not atomic then: a crash on the way leaves a mix of
//   both). Its new size is reserved before the first byte is written, so a
//   full disk (61) leaves the old file untouched. When writing in place is
//   impossible too the code is Fehlercode::OrdnerGeschuetzt.
int DateiErsetzen(const std::string& pfad, std::string_view bytes);

// What DateiErsetzen checks before it writes anything: the name, the links,
// the kind of file and the user's permission to write it. 0, or the code
// DateiErsetzen would give. (A save that is bound to fail must not first
// replace the older backup copy.)
int ErsetzenPruefen(const std::string& pfad);

// The same, with the permission bits, owner and group taken from the file at
// `vorbild` (a backup copy is as private as the file it copies).
int DateiErsetzenWie(const std::string& pfad, std::string_view bytes, const std::string& vorbild);

// The temporary files of a save of the file named `name` (without folder)
// are named this + 6 letters or digits: short enough for any name the file
// system allows, and tied to the one file.
std::string TempdateiVorsilbe(std::string_view name);

// The program's own files (the recovery file, the discarded game): no link
// at `pfad` is ever followed. Reading refuses a link (75); replacing replaces
// the link itself, as it does any file there, and the new file is the user's
// alone (0600) whatever the creation mask, since it holds a whole game.
// Everything else as DateiLesen and DateiErsetzen.
int EigeneDateiLesen(const std::string& pfad, std::string& bytes);
int EigeneDateiErsetzen(const std::string& pfad, std::string_view bytes);
// Gives a file of the program's own (a lock) the rights 0600; a link there is
// left as it is. 0, or the code of the failure.
int PrivatMachen(const std::string& pfad);

// Removes what killed saves of the file at `pfad` left in its folder (the
// next save of the file does the same): regular files of the user named
// TempdateiVorsilbe of its name and 6 letters or digits.
void TempdateienEntfernen(const std::string& pfad);

// True when a regular file (or a link to one) exists at the path.
bool DateiVorhanden(const std::string& pfad);

// A save beyond the process's file-size limit fails with an error (disk
// full) instead of ending the program: called once at the start of each
// program.
void DateigrenzeAlsFehler();

} // namespace varlo
