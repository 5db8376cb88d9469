/*
 * Turns game files into one ranking by final wealth. Each file takes the same path: a fresh
 * program-start game, the reader filling it, then one gate that either hands over the recomputed
 * game or composes a one-line error. Groups from the readable files are pooled first and only then
 * given places, since a share is relative to the best of all files. One bad file does not stop the
 * others; it ends up in the list of unreadable ones.
 */
#include "spielvergleich.h"

#include "beschriftung.h"
#include "oeffnen.h"
#include "spieldatei.h"

#include <filesystem>

namespace varlo {

namespace {

// The program's texts break lines with CR LF or a lone CR; a list shows one
// line per file.
void Anhaengen(std::string& fehler, std::string_view text) {
    // A run of breaks becomes one space and leading breaks vanish, so "A\r\n\r\nB" gives "A B". A
    // text of nothing but breaks adds neither itself nor a dash.
    std::string t;
    for (char c : text)
        if (c == '\r' || c == '\n') {
            if (!t.empty() && t.back() != ' ') t += ' ';
        } else {
            t += c;
        }
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    if (t.empty()) return;
    if (!fehler.empty()) fehler += " – ";
    fehler += t;
}

// What the reading left: the game, or the error.
std::optional<Spiel> Auswerten(Spiel s, const LeseErgebnis& r, std::string& fehler) {
    // Must come before the next test, because vollstaendig() is false for this result too and
    // would lead to the messages for a broken-off reading.
    if (r.keineAuswertung()) {
        fehler = "Keine VARLO-Auswertung !";
        return std::nullopt;
    }
    if (!r.vollstaendig()) {
        for (const auto* n :
             {r.fehlerNummer ? &*r.fehlerNummer : nullptr, r.nachricht ? &*r.nachricht : nullptr})
            if (n) Anhaengen(fehler, n->text);
        if (r.meldung) Anhaengen(fehler, r.meldung->text);
        // A line number means something only when reading began; an unread file has none.
        if (!r.ungelesen) Anhaengen(fehler, "gelesen bis Zeile " + std::to_string(r.zeile));
        if (fehler.empty())
            fehler = "Die Datei lässt sich nicht lesen (Fehler " + std::to_string(r.code) + ").";
        return std::nullopt;
    }
    // Stricter than the reader, which counts a file with gaps as read to its end: incomplete data
    // is not ranked.
    if (!r.luecken.empty()) {
        for (const std::string& l : r.luecken)
            Anhaengen(fehler, l);
        return std::nullopt;
    }
    // The recompute works on this function's own copy of the game, and only a game that passed it
    // is returned.
    if (const Berechnung b = NachDemLesen(s); !b) {
        Anhaengen(fehler, b.meldung());
        return std::nullopt;
    }
    return s;
}

} // namespace

// Expects `fehler` empty, as later messages are appended to it. `leer` is only ever set to true,
// so the caller starts it at false.
std::optional<Spiel> VergleichsspielLesen(const std::string& pfad, std::string& fehler,
                                          bool* leer) {
    std::error_code e;
    if (!std::filesystem::exists(pfad, e)) {
        fehler = "Die Datei gibt es nicht !";
        return std::nullopt;
    }
    // An empty file reads as the program-start game: ranked, it would be four
    // groups nobody played.
    if (std::filesystem::is_regular_file(pfad, e) && std::filesystem::file_size(pfad, e) == 0 &&
        !e) {
        fehler = "Die Datei ist leer !";
        if (leer) *leer = true;
        return std::nullopt;
    }
    Spiel s = Programmstartspiel();
    const LeseErgebnis r = SpielDateiLesen(s, pfad);
    return Auswerten(std::move(s), r, fehler);
}

std::optional<Spiel> VergleichsspielLesenText(std::string_view bytes, std::string& fehler) {
    Spiel s = Programmstartspiel();
    const LeseErgebnis r = SpielDateiLesenText(s, bytes);
    return Auswerten(std::move(s), r, fehler);
}

Spielvergleich SpieleVergleichen(const std::vector<std::string>& dateien) {
    Spielvergleich v;
    for (const std::string& pfad : dateien) {
        std::string fehler;
        bool leer = false;
        const std::optional<Spiel> s = VergleichsspielLesen(pfad, fehler, &leer);
        if (!s) {
            v.Unlesbar.push_back({pfad, fehler, leer});
            continue;
        }
        // Place 0 and the empty share are placeholders until PlaetzeVergeben has seen the groups
        // of every file.
        for (int g = 1; g <= s->AnzGruppen; ++g)
            v.Rangliste.push_back(
                {pfad, g, Gruppentext(*s, g), s->Vermoegen(g, s->endjahr()), 0, std::nullopt});
    }
    PlaetzeVergeben(v.Rangliste);
    return v;
}

// Writes the ranked groups only; unreadable files do not appear. A row without a share still ends
// in its semicolon, which keeps five columns.
std::string VergleichCsv(const Spielvergleich& v) {
    std::string aus(VergleichKopf);
    for (const Vergleichsplatz& p : v.Rangliste) {
        aus += CsvFeld(p.Datei) + ';' + CsvFeld(p.Gruppenname) + ';' +
               std::to_string(p.Endvermoegen) + ';' + std::to_string(p.Platz) + ';' +
               (p.Anteil ? std::to_string(*p.Anteil) : std::string()) + '\n';
    }
    return aus;
}

} // namespace varlo
