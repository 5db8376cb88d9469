// A stand-in for the main window: the session, the scripted platform, and a
// record of messages, help lines, progress steps, windows asked for and what
// the session reported.
#pragma once

#include "sitzungszugang.h"
#include "skript_plattform.h"
#include "ui/common/anwendung.h"
#include "ui/common/druckdienst.h"
#include "ui/common/spielsitzung.h"

#include <QList>
#include <QStringList>
#include <functional>

namespace varlo::ui::test {

struct GezeigteMeldung {
    int bild;
    QString text;
    int zahl;
    QString knopf;
};

class TestAnwendung : public Anwendung {
  public:
    TestAnwendung();

    Spielsitzung testsitzung;
    // The session's game and values, for a test to set up and look at.
    Spiel& spielstand;
    Programmwerte& programmwerte;
    SkriptPlattform skript;
    // The print service; a test puts its own dialog in.
    Druckdienst drucken{skript};

    QList<GezeigteMeldung> meldungen;
    QStringList hilfetexte;
    QStringList fortschritt; // "Start:text", "Schritt:n", "Ende"
    QList<Fenster> gezeigteFenster;
    // The board's cue to show the game anew: every change and every other
    // group or year the session reported.
    int spielplanAnzeigen = 0;
    int meldungGeschlossen = 0;
    QList<int> hilfeaufrufe; // help indexes asked for, in order
    // The program values the session reported changed, in order; how often
    // one the menus show (the recent files, the options).
    QList<Programmwert> wertemeldungen;
    int menueAktualisiert = 0;
    // Changes the session reported, in order (a run typed at the board
    // reports each part); how often the game was saved.
    QStringList schritte;
    int gesichert = 0;
    // Called by FensterZeigen, when set.
    std::function<void(Fenster)> beimFensterZeigen;
    // Called at the board's cue, when set.
    std::function<void()> beimSpielplanAnzeigen;

    // The names of the undo history's steps, oldest first.
    QStringList verlaufsschritte() const;

    Spielsitzung& sitzung() override { return testsitzung; }
    Plattform& plattform() override { return skript; }
    Druckdienst& druckdienst() override { return drucken; }
    void MeldungZeigen(int bild, const QString& text, int zahl, const QString& knopf) override;
    void MeldungSchliessen() override { ++meldungGeschlossen; }
    void HilfeFensterZeigen(int hilfeindex) override { hilfeaufrufe.append(hilfeindex); }
    void HilfeZeigen(const QString& text) override { hilfetexte.append(text); }
    void FortschrittStart(const QString& text) override;
    void FortschrittSchritt(int n) override;
    void FortschrittEnde() override { fortschritt.append(QStringLiteral("Ende")); }
    void FensterZeigen(Fenster f) override;
};

} // namespace varlo::ui::test
