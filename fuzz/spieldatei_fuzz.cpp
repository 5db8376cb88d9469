// Fuzz target of the game-file reader: any bytes, read into the game of the
// program start, then opened, written and read again; and checked as a
// recovery file.
#include "model/spiel.h"
#include "persistence/oeffnen.h"
#include "persistence/spieldatei.h"
#include "persistence/wiederherstellungsdatei.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Pruefen(bool bedingung) {
    if (!bedingung) std::abort();
}

// Every index the counts name lies inside the tables.
void DimensionenPruefen(const varlo::Spiel& s) {
    Pruefen(s.AnzGruppen >= 1 && s.AnzGruppen <= 4);
    Pruefen(s.AnzArten >= 11 && s.AnzArten <= 99);
    Pruefen(s.AnzJahre >= 1 && s.AnzJahre <= 99);
    Pruefen(s.Erwerb.gueltig(4, s.AnzArten + 1, s.AnzJahre + 1));
    Pruefen(s.Kornkosten.gueltig(s.AnzGruppen, s.AnzJahre + 1));
    Pruefen(s.Kauflimit.gueltig(s.AnzArten) && s.Diagrammwert.gueltig(s.AnzGruppen));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    static const varlo::Spiel start = varlo::Programmstartspiel();
    const std::string_view bytes(reinterpret_cast<const char*>(daten), groesse);

    varlo::Spiel s = start;
    const varlo::LeseErgebnis r = varlo::SpielDateiLesenText(s, bytes);
    // A recovery file passed as whole is a game file that reads to its end.
    const varlo::Wiederherstellbar w = varlo::WiederherstellungPruefen(bytes);
    Pruefen(!w.ok || r.vollstaendig());
    if (r.keineAuswertung()) {
        Pruefen(s == start);
        return 0;
    }
    DimensionenPruefen(s);
    varlo::NachDemLesen(s);

    // What the writer makes of it reads back to the same file.
    const std::string text = varlo::SpielDateiText(s);
    varlo::Spiel wieder = start;
    Pruefen(varlo::SpielDateiLesenText(wieder, text).vollstaendig());
    Pruefen(varlo::SpielDateiText(wieder) == text);
    // The recovery file of that game passes its check and keeps its values.
    const varlo::Sitzung sitzung =
        w.ok ? w.sitzung : varlo::Sitzung{"/tmp/a,b.GVN", 12.5, 2, 3, "[x]"};
    const varlo::Wiederherstellbar zurueck =
        varlo::WiederherstellungPruefen(varlo::WiederherstellungText(s, sitzung));
    Pruefen(zurueck.ok && zurueck.sitzung == sitzung);
    return 0;
}
