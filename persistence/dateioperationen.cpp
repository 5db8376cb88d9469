/*
 * Copies and deletes files and makes and removes folders, returning 0 or a file error code. Paths
 * are tested with NameFalsch before they go to a system call here, and errno is translated by
 * Systemfehler. Copying is left to the reading and replacing functions of dateisystem.h.
 */
#include "dateioperationen.h"

#include "dateifehler.h"
#include "dateisystem.h"

#include <cerrno>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace varlo {

namespace {

// ENOENT is reported as a missing path: the result is 76 here, never 53.
int Systemfehler(int e) {
    return FehlercodeVon(std::error_code(e, std::generic_category()), e == ENOENT);
}

// A path with a NUL inside would be cut short by c_str(), and the call would act on a different
// entry.
bool NameFalsch(const std::string& pfad) {
    return pfad.empty() || pfad.find('\0') != std::string::npos;
}

} // namespace

bool NameImOrdner(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

bool EintragVorhanden(const std::string& pfad) {
    struct stat st {};
    return !NameFalsch(pfad) && ::lstat(pfad.c_str(), &st) == 0;
}

int DateiKopieren(const std::string& von, const std::string& nach) {
    std::string bytes;
    // The source is read in full first, so a failed read returns before the target is touched.
    if (const int code = DateiLesen(von, bytes)) return code;
    return DateiErsetzenWie(nach, bytes, von);
}

int DateiLoeschen(const std::string& pfad) {
    if (NameFalsch(pfad)) return Fehlercode::DateinameFalsch;
    struct stat st {};
    // lstat looks at the link itself: a link to a folder passes the folder test, and unlink
    // removes the link, not the folder.
    if (::lstat(pfad.c_str(), &st) != 0) return Systemfehler(errno);
    if (S_ISDIR(st.st_mode)) return Fehlercode::Zugriffsfehler;
    return ::unlink(pfad.c_str()) == 0 ? 0 : Systemfehler(errno);
}

int OrdnerAnlegen(const std::string& pfad) {
    if (NameFalsch(pfad)) return Fehlercode::DateinameFalsch;
    if (EintragVorhanden(pfad)) return Fehlercode::DateiVorhanden;
    // The process's umask takes its bits away from 0777.
    return ::mkdir(pfad.c_str(), 0777) == 0 ? 0 : Systemfehler(errno);
}

int OrdnerLoeschen(const std::string& pfad) {
    if (NameFalsch(pfad)) return Fehlercode::DateinameFalsch;
    std::string p = pfad;
    // "/a/b//" becomes "/a/b", and "///" shrinks to "/", which the next test refuses. One
    // character is kept so that the root does not turn into an empty path.
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    if (p == "/") return Fehlercode::Zugriffsfehler;
    return ::rmdir(p.c_str()) == 0 ? 0 : Systemfehler(errno);
}

} // namespace varlo
