/*
 * Folds system errors onto the program's file error codes and turns a code into the dialog the
 * user answers. DateifehlerSuchen finds a code's entry in a fixed table, DateifehlerNachricht
 * makes a box of it, and DateifehlerAntwort reduces the button pressed to a number. Dateifehler
 * runs these steps in order and leaves the showing to its callback. Nothing here keeps state
 * between calls.
 */
#include "dateifehler.h"

#include <array>
#include <cerrno>

namespace varlo {

int FehlercodeVon(const std::error_code& e, bool ordnerFehlt) {
    if (!e) return 0;
    // The cases below are errno values. The same number in a foreign category means something
    // else, so it becomes 1000 instead of being matched by chance.
    if (e.category() != std::generic_category() && e.category() != std::system_category())
        return Fehlercode::Unbekannt;
    switch (e.value()) {
    case ENOENT:
        // ENOENT does not tell whether the file or a folder on the way is missing; the caller's
        // flag decides between 76 and 53.
        return ordnerFehlt ? Fehlercode::PfadFehlt : Fehlercode::DateiFehlt;
    case ENOTDIR:
        return Fehlercode::PfadFehlt;
    case ENOSPC:
#ifdef EDQUOT
    // Not every platform defines this macro, hence the guard. A used-up quota counts as a full
    // disk, 61.
    case EDQUOT:
#endif
    case EFBIG:
        return Fehlercode::PlatteVoll;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
        return Fehlercode::Zugriffsfehler;
    case ENAMETOOLONG:
    case EILSEQ:
        return Fehlercode::NameUnzulaessig;
    case EINVAL:
    case ELOOP:
        return Fehlercode::DateinameFalsch;
    case EEXIST:
        return Fehlercode::DateiVorhanden;
    case EMFILE:
    case ENFILE:
        return Fehlercode::ZuVieleDateien;
    case EXDEV:
        return Fehlercode::AnderesLaufwerk;
    case EIO:
        return Fehlercode::Geraetefehler;
    case ENXIO:
    case ENODEV:
        return Fehlercode::GeraetFehlt;
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
    case EAGAIN:
        return Fehlercode::NichtBereit;
#ifdef EMEDIUMTYPE
    case EMEDIUMTYPE:
        return Fehlercode::Medienfehler;
#endif
    default:
        return Fehlercode::Unbekannt;
    }
}

namespace {

// Codes without a row, such as 53 and 75, get no box, and Dateifehler answers 3 for them.
constexpr std::array<DateifehlerEintrag, 10> Tabelle{{
    {68, "Dieses Gerät scheint nicht verfügbar zu sein !", Knoepfe::WiederholenAbbrechen},
    {71, "Der Datenträger ist nicht bereit !", Knoepfe::OK},
    {57, "Der Datenträger ist voll !", Knoepfe::OK},
    {61, "Diskette oder\r\nFestplatte voll !", Knoepfe::OK},
    {64, "Dieser Dateiname\r\nist nicht zulässig !", Knoepfe::OK},
    {52, "Dieser Dateiname\r\nist nicht zulässig !", Knoepfe::OK},
    {76, "Diesen Pfad kenne ich nicht !", Knoepfe::OK},
    {54, "Die Datei kann für diese\r\nZugriffsart nicht geöffnet werden !", Knoepfe::OK},
    {55, "Die Datei ist bereits geöffnet !", Knoepfe::OK},
    {62,
     "Diese Datei hat eine nicht-standardmäßige Dateiendemarke, oder es wurde versucht, "
     "über das Dateiende hinauszulesen.",
     Knoepfe::OK},
}};

} // namespace

const DateifehlerEintrag* DateifehlerSuchen(int code) {
    for (const DateifehlerEintrag& e : Tabelle)
        if (e.code == code) return &e;
    // A pointer that is not null points into the constant table: it stays valid for the whole run
    // and must not be freed.
    return nullptr;
}

std::optional<Textbox> DateifehlerNachricht(int code) {
    const DateifehlerEintrag* e = DateifehlerSuchen(code);
    if (!e) return std::nullopt;
    return Textbox{std::string(e->text), Symbol::Ausrufezeichen, e->knoepfe,
                   std::string(DateifehlerTitel)};
}

int DateifehlerAntwort(Antwort gedrueckt) {
    switch (gedrueckt) {
    case Antwort::Wiederholen:
        return 0;
    case Antwort::Ignorieren:
        return 1;
    case Antwort::OK:
    case Antwort::Abbrechen:
    case Antwort::Abbruch:
        return 2;
    default:
        return 3;
    }
}

std::string SpeicherfehlerText(int code) {
    std::string t = "Die Datei konnte nicht gespeichert werden !\r\n";
    // Code 70 or 7 adds one line of reason; any other code gives just the first line and the
    // number, e.g. "(Fehler Nummer 61)".
    if (code == Fehlercode::OrdnerGeschuetzt) t += "Der Ordner ist schreibgeschützt.\r\n";
    if (code == Fehlercode::ZuGross) t += "Sie wäre zu groß, um sie wieder zu öffnen.\r\n";
    return t + "(Fehler Nummer " + std::to_string(code) + ")";
}

int Dateifehler(int code, const std::function<Antwort(const Textbox&)>& fragen) {
    const std::optional<Textbox> n = DateifehlerNachricht(code);
    // Checked before `fragen` is called, so an unknown code never opens a box.
    if (!n) return 3;
    return DateifehlerAntwort(fragen(*n));
}

} // namespace varlo
