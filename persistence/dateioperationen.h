// The file dialog's file and folder operations, without any window: copy and
// delete a file, create and remove a folder, and the rule for names the user
// types. Paths are the bytes the system gives (a name need not be UTF-8), and
// failures are file error codes.
#pragma once

#include <string>
#include <string_view>

namespace varlo {

// A name typed for a file or folder in the shown folder: not empty, no folder
// separator, no control character, and not hidden (a leading dot, which also
// rules out "." and ".."): the lists and the search never show hidden names,
// so such a file could not be found again.
bool NameImOrdner(std::string_view name);

// True when anything (file, folder, link, even a dangling one) has the path.
bool EintragVorhanden(const std::string& pfad);

// Copies the regular file `von` to `nach` as a save does (whole or not at
// all, `nach` as private as `von`). 0, or the code of the failure.
int DateiKopieren(const std::string& von, const std::string& nach);

// Deletes the file (or link) at the path; a folder is never removed here.
int DateiLoeschen(const std::string& pfad);

// Creates the folder; 58 when anything of that name exists.
int OrdnerAnlegen(const std::string& pfad);

// Removes the folder when it is empty; a root folder never.
int OrdnerLoeschen(const std::string& pfad);

} // namespace varlo
