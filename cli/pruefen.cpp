#include "pruefen.h"

#include "model/protokollpruefung.h"
#include "persistence/oeffnen.h"
#include "persistence/spieldatei.h"

#include <cstdio>
#include <string_view>

namespace varlo {

namespace {

void Zeile(std::FILE* f, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fputc('\n', f);
}

// The program's messages carry CR LF or a lone CR; a terminal wants LF.
std::string Lf(std::string_view t) {
    std::string aus;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (t[i] != '\r') {
            aus += t[i];
        } else {
            aus += '\n';
            if (i + 1 < t.size() && t[i + 1] == '\n') ++i;
        }
    }
    return aus;
}

} // namespace

int PruefenBefehl(const std::string& pfad, std::string& aus) {
    constexpr int Stimmt = 0, KeineAuswertung = 1, Unlesbar = 2, Abweichung = 5;
    Spiel s = Programmstartspiel();
    Spielprotokoll p;
    const LeseErgebnis r = SpielDateiLesen(s, p, pfad);
    if (r.keineAuswertung()) {
        Zeile(stderr, pfad + ": " + (r.meldung ? r.meldung->text : "Keine VARLO-Auswertung !"));
        return KeineAuswertung;
    }
    // The check needs the file whole: a file cut short or a damaged record
    // is unreadable here, whatever part of it was read.
    if (!r.vollstaendig() || !r.luecken.empty()) {
        for (const auto* t :
             {r.fehlerNummer ? &*r.fehlerNummer : nullptr, r.nachricht ? &*r.nachricht : nullptr})
            if (t) Zeile(stderr, Lf(t->text));
        if (r.meldung) Zeile(stderr, Lf(r.meldung->text));
        Zeile(stderr, pfad + ": nicht prüfbar, die Datei ist nicht vollständig lesbar.");
        return Unlesbar;
    }
    const Protokollpruefung ergebnis = ProtokollPruefen(p, s);
    const std::string text = PruefungText(ergebnis, p);
    switch (ergebnis.ausgang) {
    case Protokollpruefung::Ausgang::Stimmt:
        aus = text + '\n';
        return Stimmt;
    case Protokollpruefung::Ausgang::Abweichung:
        aus = text + '\n';
        return Abweichung;
    case Protokollpruefung::Ausgang::NichtPruefbar:
        break;
    }
    Zeile(stderr, pfad + ": " + text);
    return Unlesbar;
}

} // namespace varlo
