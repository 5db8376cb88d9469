// The record's values: for every kind of change the session knows, and for
// undo and redo of each, the new entry applied to the game before it gives
// the game after it, cell for cell; the whole record, through the game file,
// replays to the file's tables, and a table changed by hand is found.
#include "model/jahresrechnung.h"
#include "model/protokollpruefung.h"
#include "model/spieltabellen.h"
#include "persistence/oeffnen.h"
#include "persistence/spieldatei.h"
#include "ui/common/spielsitzung.h"
#include "ui/common/verlauf.h"

#include <QTest>

#include <functional>
#include <string>
#include <vector>

using namespace varlo;
using namespace varlo::ui;

namespace {

// Drives one session through a chain of changes and checks that its record alone explains each of
// them. For a step, pruefen copies the game, runs the step, applies the values of the new entries
// to the copy, calculates and compares. It then writes game and record as text, reads them back
// and has the whole record checked against the tables. The steps share the session, so each starts
// where the one before ended, and the undo and redo loops walk the same history. Opening a file
// and altering one cell by hand come last.
constexpr int Land = 1, Haus = 5, Lagerhalle = 8;

// The first cell (or value) in which the games differ; empty when none does.
std::string Unterschied(const Spiel& a, const Spiel& b) {
    std::string aus;
    // Keeps the first message and drops later ones, so the loops below can run on without a break.
    auto melden = [&](std::string was) {
        if (aus.empty()) aus = std::move(was);
    };
    for (const auto w : {&Spiel::AnzGruppen, &Spiel::AnzArten, &Spiel::AnzJahre,
                         &Spiel::Lagerkapazitaet, &Spiel::AktJahr, &Spiel::SchuldenErlaubt})
        if (a.*w != b.*w) melden("Einzelwert");
    if (a.Bemerkung != b.Bemerkung) melden("Bemerkung");
    FuerJedeTabelle([&](const auto& e) {
        using T = typename std::remove_cvref_t<decltype(e)>::Typ;
        // The entry holds a pointer to member, which picks the same table out of both games. The
        // type decides at compile time how many indexes the comparison uses.
        const T &x = a.*e.glied, &y = b.*e.glied;
        if constexpr (std::is_same_v<T, Tabelle3>) {
            // The bounds are compared first because the loops run to those of x and index y with
            // them. The return leaves the lambda for this table only; the next table is still
            // visited.
            if (x.gOben() != y.gOben() || x.kOben() != y.kOben() || x.yOben() != y.yOben())
                return melden(std::string(e.name) + " Größe");
            // Index 0 and the upper bound both count as cells. In the message the value of a comes
            // first, so with the call in pruefen it reads replayed value, then session value.
            for (int g = 0; g <= x.gOben(); ++g)
                for (int k = 0; k <= x.kOben(); ++k)
                    for (int j = 0; j <= x.yOben(); ++j)
                        if (x(g, k, j) != y(g, k, j))
                            melden(std::string(e.name) + "(" + std::to_string(g) + "," +
                                   std::to_string(k) + "," + std::to_string(j) + ") " +
                                   std::to_string(x(g, k, j)) + " statt " +
                                   std::to_string(y(g, k, j)));
        } else if constexpr (std::is_same_v<T, Tabelle2>) {
            if (x.gOben() != y.gOben() || x.yOben() != y.yOben())
                return melden(std::string(e.name) + " Größe");
            for (int g = 0; g <= x.gOben(); ++g)
                for (int j = 0; j <= x.yOben(); ++j)
                    if (x(g, j) != y(g, j))
                        melden(std::string(e.name) + "(" + std::to_string(g) + "," +
                               std::to_string(j) + ")");
        } else if constexpr (!std::is_same_v<T, Liste<float>>) {
            // The remaining types are compared whole and told by name only. A Liste<float> matches
            // no branch, so a difference in one is not reported.
            if (!(x == y)) melden(std::string(e.name));
        }
    });
    return aus;
}

struct Schritt {
    const char* name;
    std::function<void(Spielsitzung&)> tun;
    // The kind expected of the last entry the step adds; a step may add several.
    Eintragsart art;
};

// Wraps a plain change of the game into the callback Aendern takes, whose result of true lets the
// change stand.
void Vorgabe(Spielsitzung& s, const char* name, const std::function<void(Spiel&)>& f) {
    s.Aendern(QString::fromUtf8(name), [&](Spiel& sp) {
        f(sp);
        return true;
    });
}

} // namespace

class ProtokollwerteTest : public QObject {
    Q_OBJECT
  private slots:
    void jedeArtGibtDenStandDanach();
};

void ProtokollwerteTest::jedeArtGibtDenStandDanach() {
    // The order matters: the return gives back a house bought just before, and the purchase after
    // the new game relies on its size.
    const std::vector<Schritt> schritte = {
        {"land",
         [](Spielsitzung& s) {
             s.AuswahlSetzen(2, 3);
             s.Kaufen(Land, 3, false);
         },
         Eintragsart::Kauf},
        {"purchase", [](Spielsitzung& s) { s.Kaufen(Haus, 2, false); }, Eintragsart::Kauf},
        {"run carried on", [](Spielsitzung& s) { s.Kaufen(Haus, 1, true); }, Eintragsart::Kauf},
        {"return", [](Spielsitzung& s) { s.Kaufen(Haus, -1, false); }, Eintragsart::Rueckgabe},
        {"warehouse in a later year",
         [](Spielsitzung& s) {
             // Three purchases in one step: their entries are replayed one after the other, and
             // only the last has its kind checked.
             s.AuswahlSetzen(1, 5);
             s.Kaufen(Land, 4, false);
             s.Kaufen(Lagerhalle, 1, false);
             s.Kaufen(Haus, 3, false);
         },
         Eintragsart::Kauf},
        {"correction",
         [](Spielsitzung& s) {
             // Goes back to year 2 after group 1 bought in year 5. The entry must still be a plain
             // Kauf, and the replay has to carry the change on into the later years.
             s.AuswahlSetzen(1, 2);
             s.Kaufen(Land, 2, false);
         },
         Eintragsart::Kauf},
        {"price",
         [](Spielsitzung& s) { Vorgabe(s, "Vorgaben", [](Spiel& sp) { sp.Preis(Haus) = 7; }); },
         Eintragsart::Aenderung},
        {"every parameter list",
         [](Spielsitzung& s) {
             Vorgabe(s, "Standardwerte", [](Spiel& sp) {
                 // Raises the values by i % 3, so entries 1, 2 and 3 change by 1, 2 and 0.
                 // Neighbours thus change differently and some stay as they were, which shows up a
                 // value recorded at the wrong place. Lists marked berechnet are left alone.
                 for (const auto& e : Zahlenlisten)
                     if (!e.berechnet)
                         for (int i = 1; i <= (sp.*e.glied).obergrenze(); ++i)
                             (sp.*e.glied)(i) = static_cast<int16_t>((sp.*e.glied)(i) + (i % 3));
                 sp.Lagerkapazitaet = 31;
                 sp.Vermoegen(3, 0) = 250;
             });
         },
         Eintragsart::Aenderung},
        {"debts on",
         [](Spielsitzung& s) {
             Vorgabe(s, "Schulden zulassen", [](Spiel& sp) { sp.SchuldenErlaubt = 1; });
         },
         Eintragsart::Aenderung},
        {"names",
         [](Spielsitzung& s) {
             Vorgabe(s, "Namen", [](Spiel& sp) {
                 // Commas, percent signs, quotes and umlauts must come through both the entry's
                 // values and the game file unchanged.
                 sp.Gruppenname(2) = "@Ritter, 100%";
                 sp.Besitzname(Haus) = "Hütte \"alt\"";
             });
         },
         Eintragsart::Aenderung},
        {"remark",
         [](Spielsitzung& s) {
             // Text that looks like an escape: if the percent sign were written as it is and
             // decoded on reading, %41 would come back as A.
             Vorgabe(s, "Bemerkungen", [](Spiel& sp) { sp.Bemerkung = "a,b =%41"; });
         },
         Eintragsart::Aenderung},
        {"another year shown", [](Spielsitzung& s) { s.AuswahlSetzen(1, 3); }, Eintragsart::Jahr},
        {"reason", [](Spielsitzung& s) { s.KorrekturBegruenden(QStringLiteral("Zettel")); },
         Eintragsart::Begruendung},
        {"clock", [](Spielsitzung& s) { s.UhrGestartet(); }, Eintragsart::UhrGestartet},
        {"saved", [](Spielsitzung& s) { s.Gesichert(); }, Eintragsart::Gespeichert},
        {"new game",
         [](Spielsitzung& s) {
             Vorgabe(s, "Neues Spiel", [](Spiel& sp) {
                 // The counts are set before the tables are sized, the single values after.
                 // Unterschied compares bounds as well, so the replayed copy has to take on the
                 // new size too.
                 sp.AnzGruppen = 3;
                 sp.AnzJahre = 7;
                 TabellenDimensionieren(sp);
                 BleibendeVorgaben(sp);
                 sp.Kauflimit(Land) = 50;
                 sp.Preis(Land) = 3;
                 sp.Vermoegen(3, 0) = 100;
             });
         },
         Eintragsart::NeuesSpiel},
        {"purchase in the new game",
         [](Spielsitzung& s) {
             // The last group and last year of the new game, 3 groups and 7 years, to reach the
             // edge of the resized tables.
             s.AuswahlSetzen(3, 7);
             s.Kaufen(Land, 4, false);
         },
         Eintragsart::Kauf},
        {"debts off",
         [](Spielsitzung& s) {
             Vorgabe(s, "Schulden zulassen", [](Spiel& sp) { sp.SchuldenErlaubt = 0; });
         },
         Eintragsart::Aenderung},
        {"restored",
         [](Spielsitzung& s) {
             Spiel neu = Programmstartspiel();
             neu.Erwerb(1, Haus, 2) = 1;
             // The purchase was written straight into the table, so the results must be calculated
             // before the game is handed over.
             AllesBerechnen(neu);
             s.Ersetzen(neu, QStringLiteral("Wiederhergestellt"), false);
         },
         Eintragsart::Wiederhergestellt},
    };
    Spielsitzung s;
    auto pruefen = [&](const char* name, const std::function<void()>& tun,
                       std::optional<Eintragsart> art) {
        // A copy, since the step changes the session's game.
        const Spiel vorher = s.spiel();
        // Dropped entries are counted too, so the total grows even when the record lets old ones
        // go. With 10 kept and 2 dropped, n is 12; if a step adds one and drops one, the loop
        // below starts at 12 - 3 = 9, the index of the new entry.
        const std::size_t n = s.protokoll().anzahl() + s.protokoll().weggelassen();
        tun();
        const Spielprotokoll& p = s.protokoll();
        QVERIFY2(p.anzahl() + p.weggelassen() > n, name);
        if (art) QVERIFY2(p.eintrag(p.anzahl() - 1).Art == *art, name);
        // The step's entries (another year shown may come before it).
        Spiel nachgespielt = vorher;
        for (std::size_t i = n - p.weggelassen(); i < p.anzahl(); ++i) {
            // Each entry is applied and calculated before the next.
            QVERIFY2(WerteAnwenden(nachgespielt, p.eintrag(i).Werte), name);
            QVERIFY2(AllesBerechnen(nachgespielt).ok, name);
        }
        // The replay need not restore the selected group, so it is taken from the session. AktJahr
        // is compared and must come from the entries.
        nachgespielt.AktGruppe = s.spiel().AktGruppe;
        const std::string u = Unterschied(nachgespielt, s.spiel());
        QVERIFY2(u.empty(), (std::string(name) + ": " + u).c_str());
        // The whole record so far replays, through the file, to the game.
        Spiel gelesen = Programmstartspiel();
        Spielprotokoll protokoll;
        QVERIFY2(
            SpielDateiLesenText(gelesen, protokoll, SpielDateiText(s.spiel(), p)).vollstaendig(),
            name);
        const Protokollpruefung r = ProtokollPruefen(protokoll, gelesen);
        QVERIFY2(r.stimmt(), (std::string(name) + ": " + PruefungText(r, protokoll)).c_str());
    };
    for (const Schritt& schritt : schritte)
        pruefen(
            schritt.name, [&] { schritt.tun(s); }, schritt.art);
    // Undo of every step, then redo of every step.
    while (s.verlauf().rueckgaengigMoeglich())
        pruefen(
            "undo", [&] { s.Rueckgaengig(); }, Eintragsart::Rueckgaengig);
    while (s.verlauf().wiederholenMoeglich())
        pruefen(
            "redo", [&] { s.Wiederholen(); }, Eintragsart::Wiederholen);
    // An opened file: its record, then the opening.
    Spiel datei = Programmstartspiel();
    Spielprotokoll protokoll;
    QVERIFY(SpielDateiLesenText(datei, protokoll, SpielDateiText(s.spiel(), s.protokoll()))
                .vollstaendig());
    NachDemLesen(datei);
    // The file was written from this session, so its record already holds the entries counted in
    // n; only the opening is new and gets applied.
    pruefen(
        "opened", [&] { s.Ersetzen(datei, protokoll, QStringLiteral("Öffnen"), true); },
        Eintragsart::Geoeffnet);

    // A table value changed by hand: the check names an entry and the cell.
    Spiel gelesen = Programmstartspiel();
    Spielprotokoll p;
    QVERIFY(
        SpielDateiLesenText(gelesen, p, SpielDateiText(s.spiel(), s.protokoll())).vollstaendig());
    // Only the table is altered, not the record, so the replay must differ from it in exactly this
    // one cell.
    gelesen.Besitz(1, Haus, 4) = static_cast<int16_t>(gelesen.Besitz(1, Haus, 4) + 1);
    const Protokollpruefung r = ProtokollPruefen(p, gelesen);
    QVERIFY(r.ausgang == Protokollpruefung::Ausgang::Abweichung);
    QCOMPARE(r.anzahlZellen, std::size_t{1});
    QVERIFY(r.zellen[0].ort == (Spielort{"Besitz", 1, Haus, 4}));
    QVERIFY(r.eintrag.has_value());
    // The message tells the year index 4 as 1504, while group and kind keep their numbers.
    QVERIFY(QString::fromStdString(PruefungText(r, p))
                .contains(QStringLiteral("Besitz (Gruppe 1, Art 5, 1504)")));
}

QTEST_GUILESS_MAIN(ProtokollwerteTest)
#include "protokollwerte_test.moc"
