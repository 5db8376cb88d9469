#include "dateifehler.h"

#include <array>
#include <cerrno>

namespace varlo {

int FehlercodeVon(const std::error_code& e, bool ordnerFehlt) {
    if (!e) return 0;
    if (e.category() != std::generic_category() && e.category() != std::system_category())
        return Fehlercode::Unbekannt;
    switch (e.value()) {
    case ENOENT:
        return ordnerFehlt ? Fehlercode::PfadFehlt : Fehlercode::DateiFehlt;
    case ENOTDIR:
        return Fehlercode::PfadFehlt;
    case ENOSPC:
    case EDQUOT:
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
    case ENOMEDIUM:
    case EAGAIN:
        return Fehlercode::NichtBereit;
    case EMEDIUMTYPE:
        return Fehlercode::Medienfehler;
    default:
        return Fehlercode::Unbekannt;
    }
}

namespace {

constexpr std::array<DateifehlerEintrag, 10> Tabelle{{
    {68, "Dieses Gerät scheint nicht verfügbar zu sein !", Boxknoepfe::WiederholenAbbrechen},
    {71, "Der Datenträger ist nicht bereit !", Boxknoepfe::OK},
    {57, "Der Datenträger ist voll !", Boxknoepfe::OK},
    {61, "Diskette oder\r\nFestplatte voll !", Boxknoepfe::OK},
    {64, "Dieser Dateiname\r\nist nicht zulässig !", Boxknoepfe::OK},
    {52, "Dieser Dateiname\r\nist nicht zulässig !", Boxknoepfe::OK},
    {76, "Diesen Pfad kenne ich nicht !", Boxknoepfe::OK},
    {54, "Die Datei kann für diese\r\nZugriffsart nicht geöffnet werden !", Boxknoepfe::OK},
    {55, "Die Datei ist bereits geöffnet !", Boxknoepfe::OK},
    {62,
     "Diese Datei hat eine nicht-standardmäßige Dateiendemarke, oder es wurde versucht, "
     "über das Dateiende hinauszulesen.",
     Boxknoepfe::OK},
}};

} // namespace

const DateifehlerEintrag* DateifehlerSuchen(int code) {
    for (const DateifehlerEintrag& e : Tabelle)
        if (e.code == code) return &e;
    return nullptr;
}

std::optional<Nachricht> DateifehlerNachricht(int code) {
    const DateifehlerEintrag* e = DateifehlerSuchen(code);
    if (!e) return std::nullopt;
    return Nachricht{std::string(e->text), Boxsymbol::Ausrufezeichen, e->knoepfe,
                     std::string(DateifehlerTitel)};
}

int DateifehlerAntwort(Boxantwort gedrueckt) {
    switch (gedrueckt) {
    case Boxantwort::Wiederholen:
        return 0;
    case Boxantwort::Ignorieren:
        return 1;
    case Boxantwort::OK:
    case Boxantwort::Abbrechen:
    case Boxantwort::Abbruch:
        return 2;
    default:
        return 3;
    }
}

int Dateifehler(int code, const std::function<Boxantwort(const Nachricht&)>& fragen) {
    const std::optional<Nachricht> n = DateifehlerNachricht(code);
    if (!n) return 3;
    return DateifehlerAntwort(fragen(*n));
}

} // namespace varlo
