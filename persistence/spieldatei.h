// The game file (*.GVN): a sectioned Latin-1 text, one value a line, CR LF.
// Writer and reader of the whole game state.
#pragma once

#include "anzeige.h"
#include "model/spiel.h"
#include "model/spielprotokoll.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varlo {

inline constexpr std::string_view Spielmarke = "Gavrin";
inline constexpr std::string_view LadefehlerTitel = "Fehler beim Laden !";

// Progress: called with 1 after each of the writer's nine and the reader's
// eight progress sections (FortschrittSchritt).
using Fortschritt = std::function<void(int schritte)>;

// The complete file as bytes (Latin-1, CR LF), from the current game state;
// with the game's record, when it has one, after the parameters and before
// the note, which stays last.
std::string SpielDateiText(const Spiel& s, const Fortschritt& fortschritt = {});
std::string SpielDateiText(const Spiel& s, const Spielprotokoll& protokoll,
                           const Fortschritt& fortschritt = {});

// Writes the file atomically: a temporary file in the same folder, flushed
// and synced, renamed over `pfad` only when everything was written. Returns
// 0, or the file error code (61 disk full, 76 missing folder, 75 access
// refused, ...); on failure the old file at `pfad` is untouched.
int SpielDateiSchreiben(const Spiel& s, const std::string& pfad,
                        const Fortschritt& fortschritt = {});
int SpielDateiSchreiben(const Spiel& s, const Spielprotokoll& protokoll, const std::string& pfad,
                        const Fortschritt& fortschritt = {});

// The outcome of reading, with what the open command shows, in this order:
// fehlerNummer, then nachricht, then meldung.
struct LeseErgebnis {
    int ergebnis = 0; // 1: no marker, not a game file, nothing changed; else 0
    int code = 0;     // 0: read to the end; else the code that ended the reading
    int zeile = 0;    // line of the file where it ended (for diagnostics)

    // "Fehler Nummer <code> occurred at line 0", plain box, on every failure.
    std::optional<Textbox> fehlerNummer;
    // Box captioned "Fehler beim Laden !": 52/53 "Mit dem Dateinamen stimmt
    // etwas nicht !"; 57/68/71/72 "Laufwerk nicht bereit. ..." with OK/Cancel;
    // our own codes a German explanation.
    std::optional<Textbox> nachricht;
    // 62: "Dateilänge nicht korrekt oder so !"; result 1: "Keine VARLO-Auswertung !".
    std::optional<Meldung> meldung;

    // 52/53: close the message dialog and start the open command again.
    bool oeffnenNeu = false;
    // 57/68/71/72: `nachricht` asks OK/Cancel; OK reads the file again.
    bool wiederholbar = false;
    // The file could not be read at all (gone, a folder, refused, ...): the
    // game state was not touched.
    bool ungelesen = false;

    // A file read to its end that lacks a section every file of its form has,
    // or has a section with items left over: what was read stays, and
    // `meldung` says which, one line each (German), as these lines do.
    std::vector<std::string> luecken;

    bool keineAuswertung() const { return ergebnis == 1; }
    bool vollstaendig() const { return ergebnis == 0 && code == 0; }
};

// Reads the file at `pfad` into `s`. Whatever was read before a failure stays
// in the game state. A file read to its end leaves 0 in every table it does
// not hold and in every cell outside its groups, kinds and years (a file of
// the marker alone changes nothing). Tables grow (never shrink) when the file's counts need
// more room; counts the program cannot work with end the reading first.
LeseErgebnis SpielDateiLesen(Spiel& s, const std::string& pfad,
                             const Fortschritt& fortschritt = {});
// The same for the bytes of a file already in memory.
LeseErgebnis SpielDateiLesenText(Spiel& s, std::string_view bytes,
                                 const Fortschritt& fortschritt = {});
// The same, with the file's record into `protokoll`: empty for a file without
// one. A damaged record keeps its entries up to the damage and is told in
// `luecken`; the game reads on.
LeseErgebnis SpielDateiLesen(Spiel& s, Spielprotokoll& protokoll, const std::string& pfad,
                             const Fortschritt& fortschritt = {});
LeseErgebnis SpielDateiLesenText(Spiel& s, Spielprotokoll& protokoll, std::string_view bytes,
                                 const Fortschritt& fortschritt = {});

} // namespace varlo
