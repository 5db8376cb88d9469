/*
 * Checks a path, hands the work to the system layer and turns its error into a file error code,
 * with 0 for success. Copying is built from the whole-file read and replace instead, so it shares
 * their size limit.
 */
#include "dateioperationen.h"

#include "dateifehler.h"
#include "dateisystem.h"

#include "os/datei.h"

#include <cerrno>
#include <system_error>

namespace varlo {

namespace {

int Systemfehler(const std::error_code& e) {
    // A missing entry is reported as 76 here, not 53, because the flag is set for ENOENT.
    return FehlercodeVon(e, e == std::errc::no_such_file_or_directory);
}

bool NameFalsch(const std::string& pfad) {
    return pfad.empty() || pfad.find('\0') != std::string::npos;
}

} // namespace

bool NameImOrdner(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    // Without the cast, UTF-8 bytes from 0x80 on would be negative where char is signed and count
    // as control characters.
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

bool EintragVorhanden(const std::string& pfad) {
    return os::EintragVorhanden(pfad);
}

int DateiKopieren(const std::string& von, const std::string& nach) {
    std::string bytes;
    // The source is in memory completely before the target is touched, so a failed read leaves the
    // target alone.
    if (const int code = DateiLesen(von, bytes)) return code;
    return DateiErsetzenWie(nach, bytes, von);
}

int DateiLoeschen(const std::string& pfad) {
    if (NameFalsch(pfad)) return Fehlercode::DateinameFalsch;
    const std::error_code e = os::Loeschen(pfad);
    if (e == std::errc::is_a_directory) return Fehlercode::Zugriffsfehler;
    return e ? Systemfehler(e) : 0;
}

int OrdnerAnlegen(const std::string& pfad) {
    if (NameFalsch(pfad)) return Fehlercode::DateinameFalsch;
    if (EintragVorhanden(pfad)) return Fehlercode::DateiVorhanden;
    const std::error_code e = os::OrdnerAnlegen(pfad);
    return e ? Systemfehler(e) : 0;
}

int OrdnerLoeschen(const std::string& pfad) {
    if (NameFalsch(pfad)) return Fehlercode::DateinameFalsch;
    std::string p = pfad;
    // "/a/b//" becomes "/a/b", and "///" shrinks to "/", which the next check then refuses.
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    if (p == "/") return Fehlercode::Zugriffsfehler;
    const std::error_code e = os::OrdnerEntfernen(p);
    return e ? Systemfehler(e) : 0;
}

} // namespace varlo
