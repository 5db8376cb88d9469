// File error codes, the system's errors mapped onto them, and the table of
// the file-error dialog (text, buttons, answer) that the windows show.
#pragma once

#include "anzeige.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace varlo {

// Codes every failure of a file operation carries.
namespace Fehlercode {
inline constexpr int DateinameFalsch = 52;
inline constexpr int DateiFehlt = 53;
inline constexpr int FalscherModus = 54;
inline constexpr int SchonGeoeffnet = 55;
inline constexpr int Geraetefehler = 57;
inline constexpr int DateiVorhanden = 58;
inline constexpr int PlatteVoll = 61;
inline constexpr int HinterDemEnde = 62;
inline constexpr int NameUnzulaessig = 64;
inline constexpr int ZuVieleDateien = 67;
inline constexpr int GeraetFehlt = 68;
inline constexpr int NichtBereit = 71;
inline constexpr int Medienfehler = 72;
inline constexpr int AnderesLaufwerk = 74;
inline constexpr int Zugriffsfehler = 75;
inline constexpr int PfadFehlt = 76;
// Our own codes, outside the list above: a game file whose content cannot be
// taken over.
inline constexpr int Ueberlauf = 6;  // a number outside -32768 ... 32767
inline constexpr int ZuGross = 7;    // a file far larger than any game file
inline constexpr int Unmoeglich = 9; // counts the program cannot work with
inline constexpr int KeineZahl = 13; // an item where a number belongs is none
// A save into a folder the user may not write, where the file could not be
// written in place either.
inline constexpr int OrdnerGeschuetzt = 70;
inline constexpr int Unbekannt = 1000; // a system error none of the above fits
} // namespace Fehlercode

// The code for a system error (errno value in `e`), e.g. ENOSPC -> 61,
// EACCES -> 75, ENOTDIR -> 76. ENOENT gives 53, or 76 when `ordnerFehlt`.
int FehlercodeVon(const std::error_code& e, bool ordnerFehlt = false);

inline constexpr std::string_view DateifehlerTitel = "***  Dateifehler  ***";

struct DateifehlerEintrag {
    int code;
    std::string_view text; // CR LF inside where the message breaks
    Knoepfe knoepfe;
};

// The entry of the file-error dialog for a code; null when it knows none.
const DateifehlerEintrag* DateifehlerSuchen(int code);
// The box the dialog shows for a code (exclamation icon, DateifehlerTitel);
// none for a code it does not know (answer 3 without showing anything).
std::optional<Textbox> DateifehlerNachricht(int code);
// The answer for the button pressed: Retry 0, Ignore 1, OK/Cancel/Abort 2, else 3.
int DateifehlerAntwort(Antwort gedrueckt);
// What a failed save says when the file-error dialog knows no text for its
// code (both programs show it): "Die Datei konnte nicht gespeichert werden !"
// with the reason where the program knows one, and the code.
std::string SpeicherfehlerText(int code);

// The whole dialog; `fragen` shows the box and returns the button pressed.
// 0 try again, 1 go on, 2 give up, 3 a code it does not know.
int Dateifehler(int code, const std::function<Antwort(const Textbox&)>& fragen);

} // namespace varlo
