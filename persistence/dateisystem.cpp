/*
 * Wraps the system layer's whole-file operations so that callers see only file error codes. Each
 * write goes through an order built by Auftrag, whose variants differ in where the rights come
 * from and whether the file is the program's own. Code translates the result of each operation
 * that reports an error.
 */
#include "dateisystem.h"

#include "dateifehler.h"

#include "os/datei.h"
#include "os/system.h"

#include <cerrno>

namespace varlo {

namespace {

// The file error code of what the system layer reports.
int Code(const std::error_code& e) {
    if (!e) return 0;
    // The layer's own error numbers could coincide with errno values, so the category is checked
    // before the number is read.
    if (e.category() == os::Kategorie()) {
        switch (static_cast<os::Fehler>(e.value())) {
        case os::Fehler::ZuGross:
            return Fehlercode::ZuGross;
        case os::Fehler::KeineDatei:
            return Fehlercode::Zugriffsfehler;
        case os::Fehler::OrdnerGeschuetzt:
            return Fehlercode::OrdnerGeschuetzt;
        }
        return Fehlercode::Unbekannt;
    }
    return FehlercodeVon(e);
}

os::Ersetzung Auftrag(os::Rechte rechte, bool eigene = false) {
    os::Ersetzung e;
    e.eigene = eigene;
    e.rechte = rechte;
    // The same limit as for reading, so no save can produce a file that DateiLesen would refuse
    // for its size.
    e.hoechstens = MaxDateigroesse;
    return e;
}

// "a/b" gives "a", "/x" gives "/" and a bare "x" gives ".", the current folder.
std::string Ordner(const std::string& pfad) {
    const std::size_t p = pfad.rfind('/');
    if (p == std::string::npos) return ".";
    if (p == 0) return "/";
    return pfad.substr(0, p);
}

} // namespace

int DateiLesen(const std::string& pfad, std::string& bytes) {
    return Code(os::Lesen(pfad, bytes, MaxDateigroesse, false));
}

std::string Lesehindernis(const std::string& pfad) {
    return os::Lesehindernis(pfad);
}

int EigeneDateiLesen(const std::string& pfad, std::string& bytes) {
    const int code = Code(os::Lesen(pfad, bytes, MaxDateigroesse, true));
    // ELOOP here means a link, which is no file of the program's.
    return code == FehlercodeVon(std::make_error_code(std::errc::too_many_symbolic_link_levels))
               ? Fehlercode::Zugriffsfehler
               : code;
}

int PrivatMachen(const std::string& pfad) {
    return Code(os::PrivatMachen(pfad));
}

int EigeneDateiErsetzen(const std::string& pfad, std::string_view bytes) {
    return Code(os::Ersetzen(pfad, bytes, Auftrag(os::Rechte::Privat, true)));
}

std::string TempdateiVorsilbe(std::string_view name) {
    return os::TempdateiVorsilbe(name);
}

void TempdateienEntfernen(const std::string& pfad) {
    // An empty path names no file, and a NUL would cut the path short in a system call; both are
    // passed over silently, as there is no result to report.
    if (pfad.empty() || pfad.find('\0') != std::string::npos) return;
    const std::size_t p = pfad.rfind('/');
    os::ResteEntfernen(Ordner(pfad),
                       TempdateiVorsilbe(p == std::string::npos ? pfad : pfad.substr(p + 1)));
}

bool DateiVorhanden(const std::string& pfad) {
    return os::DateiVorhanden(pfad);
}

int ErsetzenPruefen(const std::string& pfad) {
    return Code(os::ErsetzenPruefen(pfad));
}

int DateiErsetzen(const std::string& pfad, std::string_view bytes) {
    return Code(os::Ersetzen(pfad, bytes, Auftrag(os::Rechte::Behalten)));
}

int DateiErsetzenWie(const std::string& pfad, std::string_view bytes, const std::string& vorbild) {
    // `vorbild` is set only for this kind of rights, which are taken from that file instead of the
    // target.
    os::Ersetzung e = Auftrag(os::Rechte::WieDatei);
    e.vorbild = vorbild;
    return Code(os::Ersetzen(pfad, bytes, e));
}

void DateigrenzeAlsFehler() {
    os::DateigrenzeAlsFehler();
}

} // namespace varlo
