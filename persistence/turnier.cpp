/*
 * Scores the games of several tables and ranks their groups together. Files and fetched answers
 * both go through the readers of the game comparison and end in one common result, which holds
 * either groups or an error. The scores keep the order of the table list, because the ranking and
 * its CSV refer to a table by its index there.
 */
#include "turnier.h"

#include "beschriftung.h"
#include "spielvergleich.h"

namespace varlo {

namespace {

// An empty error is replaced by a standard text, since gelesen() judges by the error alone and
// would otherwise report a failed table as read.
Tischwertung Werten(const std::optional<Spiel>& s, std::string fehler) {
    Tischwertung w;
    if (!s) {
        w.Fehler = fehler.empty() ? std::string("Keine VARLO-Auswertung !") : std::move(fehler);
        return w;
    }
    for (int g = 1; g <= s->AnzGruppen; ++g)
        w.Gruppen.push_back({Gruppentext(*s, g), s->Vermoegen(g, s->endjahr())});
    return w;
}

} // namespace

Tischwertung TischdateiWerten(const std::string& pfad) {
    std::string fehler;
    const std::optional<Spiel> s = VergleichsspielLesen(pfad, fehler);
    return Werten(s, std::move(fehler));
}

Tischwertung TischspielWerten(std::string_view bytes) {
    // The reader takes an empty file for one that changes nothing; an empty
    // answer of a table is no game of it.
    if (bytes.empty()) return Werten(std::nullopt, "Keine VARLO-Auswertung !");
    std::string fehler;
    const std::optional<Spiel> s = VergleichsspielLesenText(bytes, fehler);
    return Werten(s, std::move(fehler));
}

Tischwertung TischFehlt(std::string fehler) {
    Tischwertung w = Werten(std::nullopt, std::move(fehler));
    w.erreicht = false;
    return w;
}

std::vector<Tischwertung> TischeWerten(const std::vector<std::string>& tische,
                                       const Abrufgrenzen& g) {
    // Sized up front so that files and answers can be stored at their table's own index.
    std::vector<Tischwertung> w(tische.size());
    std::vector<std::string> adressen;
    // List position of each address: for a file followed by two addresses it holds 1 and 2, so
    // answer 0 goes to w[1]. This relies on the answers coming in the order of `adressen`.
    std::vector<std::size_t> wo;
    for (std::size_t i = 0; i < tische.size(); ++i) {
        if (IstAdresse(tische[i])) {
            adressen.push_back(tische[i]);
            wo.push_back(i);
        } else {
            w[i] = TischdateiWerten(tische[i]);
        }
    }
    const std::vector<Abruf> antworten = Abrufen(adressen, g);
    for (std::size_t j = 0; j < antworten.size(); ++j)
        w[wo[j]] = antworten[j].ok() ? TischspielWerten(antworten[j].bytes)
                                     : TischFehlt(antworten[j].fehler);
    return w;
}

std::vector<Turnierplatz> TurnierRangliste(const std::vector<Tischwertung>& tische) {
    std::vector<Turnierplatz> r;
    // An unreadable table adds no entries but still uses up its index, so the later tables keep
    // theirs. Group numbers start at 1, hence index plus one.
    for (std::size_t t = 0; t < tische.size(); ++t)
        for (std::size_t g = 0; g < tische[t].Gruppen.size(); ++g)
            r.push_back({t, static_cast<int>(g) + 1, tische[t].Gruppen[g].Name,
                         tische[t].Gruppen[g].Endvermoegen, 0, std::nullopt});
    PlaetzeVergeben(r);
    return r;
}

// Rows keep the order of the ranking. A table index beyond the names gives an empty first field
// instead of reading past the list; the share is not written.
std::string TurnierCsv(const std::vector<Turnierplatz>& rangliste,
                       const std::vector<std::string>& tischnamen) {
    std::string aus(TurnierKopf);
    for (const Turnierplatz& p : rangliste)
        aus += CsvFeld(p.Tisch < tischnamen.size() ? tischnamen[p.Tisch] : std::string()) + ';' +
               std::to_string(p.Gruppe) + ';' + CsvFeld(p.Gruppenname) + ';' +
               std::to_string(p.Endvermoegen) + ';' + std::to_string(p.Platz) + '\n';
    return aus;
}

} // namespace varlo
