// A stand-in for the main window: one game, the scripted platform, and a
// record of messages, help lines, progress steps and windows asked for.
#pragma once

#include "skript_plattform.h"
#include "ui/common/anwendung.h"
#include "ui/common/spielsignale.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <map>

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

    Spiel spielstand;
    Programmwerte programmwerte;
    SkriptPlattform skript;

    QList<GezeigteMeldung> meldungen;
    QStringList hilfetexte;
    QStringList fortschritt; // "Start:text", "Schritt:n", "Ende"
    QList<Fenster> gezeigteFenster;
    int spielplanAnzeigen = 0;
    int meldungGeschlossen = 0;
    QList<int> hilfeaufrufe; // help indexes asked for, in order
    int menueAktualisiert = 0;
    QString titel;
    // Steps reported through SpielGeaendert, in order; SpielGesichert calls.
    QStringList schritte;
    int gesichert = 0;
    Spielsignale spielsignale;
    // Windows a test registers so that OffenesFenster finds them.
    std::map<Fenster, QWidget*> offeneFenster;
    // Called by FensterZeigen, when set.
    std::function<void(Fenster)> beimFensterZeigen;
    // Called by SpielplanAnzeigen, when set.
    std::function<void()> beimSpielplanAnzeigen;
    QMenu* dateiMenue = nullptr;
    QMdiArea* mdiBereich = nullptr;

    Spiel& spiel() override { return spielstand; }
    Programmwerte& werte() override { return programmwerte; }
    Plattform& plattform() override { return skript; }
    void MeldungZeigen(int bild, const QString& text, int zahl, const QString& knopf) override;
    void MeldungSchliessen() override { ++meldungGeschlossen; }
    void HilfeFensterZeigen(int hilfeindex) override { hilfeaufrufe.append(hilfeindex); }
    void HilfeZeigen(const QString& text) override { hilfetexte.append(text); }
    void FortschrittStart(const QString& text) override;
    void FortschrittSchritt(int n) override;
    void FortschrittEnde() override { fortschritt.append(QStringLiteral("Ende")); }
    QMdiArea* mdi() override { return mdiBereich; }
    void FensterZeigen(Fenster f) override;
    QWidget* OffenesFenster(Fenster f) override;
    void SpielplanAnzeigen() override;
    QMenu* DateiMenue() override { return dateiMenue; }
    void MenueAktualisieren() override { ++menueAktualisiert; }
    void TitelSetzen(const QString& t) override { titel = t; }
    void SpielGeaendert(const QString& schritt) override;
    void SpielGesichert() override;
    Spielsignale& signale() override { return spielsignale; }
};

} // namespace varlo::ui::test
