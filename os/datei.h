// What the file operations of the program ask of the operating system, once
// for POSIX and once for Windows. Nothing above this layer knows which one it
// runs on.
//
// Paths are UTF-8; on Windows every name goes to the system as UTF-16, with
// the long-path form, so umlauts and names beyond 260 characters work.
// Failures are std::error_code values of the generic category (errno values;
// Windows' own errors are mapped onto them) or of Kategorie() below.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace varlo::os {

// Failures that no errno value names.
enum class Fehler {
    ZuGross = 1,          // larger than the limit given
    KeineDatei = 2,       // a folder, pipe or device where a regular file belongs
    OrdnerGeschuetzt = 3, // the folder takes no new name and the file cannot be written in place
};
const std::error_category& Kategorie();
std::error_code FehlerCode(Fehler f);

// Reads the whole regular file into `bytes`; more than `hoechstens` bytes is
// Fehler::ZuGross. A pipe or device is refused without waiting on it. With
// `ohneLink` a link (symbolic link, reparse point) at the path is refused
// with ELOOP.
std::error_code Lesen(const std::string& pfad, std::string& bytes, std::size_t hoechstens,
                      bool ohneLink);

// The rights a replaced file gets.
enum class Rechte {
    Behalten, // those of the file replaced (a new file: the usual ones)
    Privat,   // the user's alone (0600, an ACL on Windows)
    WieDatei, // those of the file `vorbild`
};

struct Ersetzung {
    // The program's own file: no link at the path is followed; a link there
    // is replaced itself.
    bool eigene = false;
    Rechte rechte = Rechte::Behalten;
    std::string vorbild;      // for Rechte::WieDatei
    std::size_t hoechstens{}; // more bytes are refused before anything is written
};

// Replaces the file at `pfad` by `bytes` atomically: a temporary file in the
// same folder, written, flushed to the disk and closed, then renamed over the
// target with write-through; the folder is synced where the system can. Only
// a regular file the user may write is replaced. In a folder that takes no
// new name, a file the user may write is written in place with its new size
// reserved first.
std::error_code Ersetzen(const std::string& pfad, std::string_view bytes, const Ersetzung& e);

// The temporary files of a save of the file named `name` (without folder)
// are named this + 6 letters or digits: short enough for any name the file
// system allows, and tied to the one file (of the file behind the links).
std::string TempdateiVorsilbe(std::string_view name);

// What Ersetzen checks before it writes (name, links, kind of file, the
// user's right to write it).
std::error_code ErsetzenPruefen(const std::string& pfad);

// Gives the program's own file at `pfad` the user's rights alone; a link
// there is left as it is.
std::error_code PrivatMachen(const std::string& pfad);

// True when the regular file at `pfad` (not a link) belongs to the user and
// nobody else may read it.
bool NurFuerBenutzer(const std::string& pfad);

// Removes the user's regular files in `ordner` named `vorsilbe` + 6 letters
// or digits (what killed saves left).
void ResteEntfernen(const std::string& ordner, const std::string& vorsilbe);

// A regular file (or a link to one) at the path.
bool DateiVorhanden(const std::string& pfad);
// Anything at the path, a dangling link included.
bool EintragVorhanden(const std::string& pfad);
// Why a file cannot be read as a game, named for a message ("ist ein
// Ordner", "ist keine gewöhnliche Datei", "darf nicht gelesen werden"), or
// empty when nothing of that kind stands in the way (or it does not exist).
std::string Lesehindernis(const std::string& pfad);

// Removes a file (a folder there: EISDIR), creates and removes a folder.
std::error_code Loeschen(const std::string& pfad);
std::error_code OrdnerAnlegen(const std::string& pfad);
std::error_code OrdnerEntfernen(const std::string& pfad);

// A new empty file of the user's alone in the system's temporary folder,
// closed; its path in `pfad`.
std::error_code TempdateiAnlegen(std::string_view vorsilbe, std::string& pfad);

// The entries of a folder but hidden ones (a name that starts with "."), in the system's order:
// name, kind, and whether the entry is a link (its kind is then that of what it names; a dangling
// link is left out).
enum class Art { Datei, Ordner, Anderes };
std::error_code
OrdnerDurchgehen(const std::string& ordner,
                 const std::function<void(std::string_view name, Art art, bool verweis)>& eintrag);

} // namespace varlo::os

namespace std {
template <> struct is_error_code_enum<varlo::os::Fehler> : true_type {};
} // namespace std

namespace varlo::os {
inline std::error_code make_error_code(Fehler f) {
    return FehlerCode(f);
}
} // namespace varlo::os
