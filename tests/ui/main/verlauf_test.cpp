// The undo history inside the running main window: every kind of change undone
// and redone against the whole game, Geaendert through saving, the menu
// entries and their shortcuts, and a long history.
#include "model/jahresrechnung.h"
#include "persistence/spieldatei.h"
#include "tests/ui/support/skript_plattform.h"
#include "ui/board/frmSpiel.h"
#include "ui/common/panel3d.h"
#include "ui/common/verlauf.h"
#include "ui/files/dateibefehle.h"
#include "ui/main/frmMDI.h"
#include "ui/room/frmSiegerliste.h"
#include "ui/settings/frmBemerkung.h"
#include "ui/settings/frmNamen.h"
#include "ui/settings/frmStaerke.h"
#include "ui/settings/frmVorgaben.h"
#include "ui/views/frmTabelle.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace varlo;
using namespace varlo::ui;

namespace {

// What undo must bring back: the whole game, its file and Geaendert.
struct Stand {
    Spiel spiel;
    std::string datei;
    int16_t geaendert;
};

struct Programm {
    test::SkriptPlattform p;
    frmMDI hf{p};

    Programm() { hf.befehle().Klangdatei.clear(); }

    frmSpiel& brett() { return *qobject_cast<frmSpiel*>(hf.OffenesFenster(Fenster::Spiel)); }
    QAction* eintrag(const char* name) { return hf.findChild<QAction*>(QLatin1String(name)); }
    Stand stand() { return {hf.spiel(), hf.werte().Dateiname, hf.werte().Geaendert}; }
    QString zeigt(const char* panel) {
        return brett().findChild<Panel3D*>(QLatin1String(panel))->caption();
    }
    void speichern(const QString& pfad) {
        hf.sitzung().setDateiname(pfad.toStdString());
        hf.befehle().DateiSpeichern();
    }
};

// The game equals a fresh recompute of itself, the board shows it at its
// group and year, and it is the game expected.
void Vergleichen(Programm& pr, const Stand& soll, const QString& fall) {
    const Spiel& s = pr.hf.spiel();
    QVERIFY2(s == soll.spiel, qPrintable(fall));
    QCOMPARE(pr.hf.werte().Dateiname, soll.datei);
    QCOMPARE(pr.hf.werte().Geaendert, soll.geaendert);
    Spiel frisch = s;
    QVERIFY(AllesBerechnen(frisch).ok);
    QVERIFY2(frisch == s, qPrintable(fall));
    QCOMPARE(pr.hf.werte().Kalenderjahr, 1500 + s.AktJahr);
    QCOMPARE(pr.zeigt("pnlJahr"), QString::number(1500 + s.AktJahr));
    if (s.AktGruppe > 0) {
        QCOMPARE(pr.zeigt("pnlHaben"), QString::number(s.Vermoegen(s.AktGruppe, s.AktJahr)));
        QCOMPARE(pr.zeigt("pnlKaufen_5"), QString::number(s.Erwerb(s.AktGruppe, 5, s.AktJahr)));
    }
}

} // namespace

class VerlaufTest : public QObject {
    Q_OBJECT
  private slots:
    void jederSchrittZurueckUndWieder();
    void anderesSpielBeginntNeu();
    void geaendertFolgtDemVerlauf();
    void menueUndTasten();
    void tausendSchritte();
    void offeneFensterFolgen();
    void tiefeBegrenzt();
    void speicherBegrenzt();
};

// Each kind of change, made in the middle of a game whose last state was
// saved: undo brings back exactly the game before it (with its file and
// Geaendert), redo exactly the game after it.
void VerlaufTest::jederSchrittZurueckUndWieder() {
    QTemporaryDir tmp;
    const QString ordner = QDir(tmp.path()).canonicalPath();
    struct Fall {
        const char* name;
        QString schritt; // the step as the undo entry names it
        std::function<void(Programm&)> aendern;
    };
    const Fall faelle[] = {
        {"Kauf", QStringLiteral("1 Haus, Schwertbrüder 1503"),
         [](Programm& pr) { pr.brett().spnKaufen_SpinUp(5); }},
        {"Rückgabe", QStringLiteral("1 Land zurück, Schwertbrüder 1503"),
         [](Programm& pr) { pr.brett().spnKaufen_SpinDown(1); }},
        {"Vorgaben", QStringLiteral("Vorgaben"),
         [](Programm& pr) {
             auto* v = qobject_cast<frmVorgaben*>(pr.hf.OffenesFenster(Fenster::Vorgaben));
             v->feld(0, 2)->setText(QStringLiteral(" 1234"));
             v->feld(2, 5)->setText(QStringLiteral("77"));
             v->cmdOK_Click();
         }},
        {"Namen", QStringLiteral("Namen"),
         [](Programm& pr) {
             pr.hf.FensterZeigen(Fenster::Namen);
             auto* n = qobject_cast<frmNamen*>(pr.hf.OffenesFenster(Fenster::Namen));
             n->gruppenfeld(2)->setText(QStringLiteral("Johanniter"));
             n->artfeld(5)->setText(QStringLiteral("Hütte"));
             n->cmdOK_Click();
         }},
        {"Bemerkungen", QStringLiteral("Bemerkungen"),
         [](Programm& pr) {
             pr.hf.FensterZeigen(Fenster::Bemerkung);
             auto* n = qobject_cast<frmBemerkung*>(pr.hf.OffenesFenster(Fenster::Bemerkung));
             n->txtBemerkung()->setPlainText(QStringLiteral("Runde zwei nach der Pause"));
             n->cmdOK_Click();
         }},
    };
    for (const Fall& f : faelle) {
        const QString fall = QString::fromUtf8(f.name);
        Programm pr;
        frmSpiel& b = pr.brett();
        b.grpGruppe_Click(2);
        b.spnJahr_SpinUp();
        b.spnJahr_SpinUp();
        b.spnKaufen_SpinUp(1);
        b.spnKaufen_SpinUp(1);
        b.spnKaufen_SpinUp(5);
        pr.speichern(ordner + QStringLiteral("/LAUF.GVN"));
        QCOMPARE(pr.hf.werte().Geaendert, int16_t(0));
        const Stand vorher = pr.stand();
        const int schritte = pr.hf.verlauf().anzahl();

        f.aendern(pr);
        QVERIFY2(pr.p.antworten.empty(), qPrintable(fall));
        QCOMPARE(pr.hf.verlauf().anzahl(), schritte + 1);
        QCOMPARE(pr.eintrag("mRueckgaengig")->text(), QStringLiteral("&Rückgängig: ") + f.schritt);
        const Stand nachher = pr.stand();
        QVERIFY2(!(nachher.spiel == vorher.spiel), qPrintable(fall));

        pr.hf.verlauf().Rueckgaengig();
        Vergleichen(pr, vorher, fall + QStringLiteral(", rückgängig"));
        QCOMPARE(pr.eintrag("mWiederholen")->text(), QStringLiteral("&Wiederholen: ") + f.schritt);
        pr.hf.verlauf().Wiederholen();
        Vergleichen(pr, nachher, fall + QStringLiteral(", wiederholt"));
        pr.hf.verlauf().Rueckgaengig();
        Vergleichen(pr, vorher, fall + QStringLiteral(", nochmal rückgängig"));
    }
}

// Another game (opened, new, restored) starts an empty history: undo never
// swaps it for the game before, and the first step taken back returns to it.
void VerlaufTest::anderesSpielBeginntNeu() {
    QTemporaryDir tmp;
    const QString ordner = QDir(tmp.path()).canonicalPath();
    // A game of other dimensions and figures to open and to restore.
    const QString andere = ordner + QStringLiteral("/ANDERE.GVN");
    {
        Spiel s = NeuesStandardspiel();
        s.AnzGruppen = 3;
        s.AnzJahre = 15;
        TabellenDimensionieren(s);
        StandardVorgaben(s);
        s.Erwerb(2, 1, 4) = 3;
        s.Gruppenname(1) = "Johanniter";
        QVERIFY(AllesBerechnen(s).ok);
        QCOMPARE(SpielDateiSchreiben(s, andere.toStdString()), 0);
    }

    const struct Fall {
        const char* name;
        std::function<void(Programm&)> ersetzen;
        int16_t geaendert; // of the game that came in
    } faelle[] = {
        {"Öffnen",
         [&](Programm& pr) {
             pr.p.antworten = {Antwort::Nein}; // the game before is not kept
             pr.hf.befehle().DateiOeffnenMit(andere);
         },
         0},
        {"Neues Spiel",
         [](Programm& pr) {
             pr.hf.FensterZeigen(Fenster::Staerke);
             auto* st = qobject_cast<frmStaerke*>(pr.hf.OffenesFenster(Fenster::Staerke));
             st->optGruppen_Click(2);
             st->optSpielzeit_Click(1);
             pr.p.antworten = {Antwort::Ja, Antwort::Nein}; // take it; the old game unsaved
             st->cmdStaerke_Click();
         },
         1},
        {"Wiederherstellung",
         [&](Programm& pr) {
             QVERIFY(pr.hf.befehle().SpielUebernehmen(andere.toStdString(), {},
                                                      QStringLiteral("Wiederhergestellt")));
         },
         1},
    };
    for (const Fall& f : faelle) {
        const QString fall = QString::fromUtf8(f.name);
        Programm pr;
        frmSpiel& b = pr.brett();
        b.grpGruppe_Click(2);
        b.spnKaufen_SpinUp(1);
        b.spnKaufen_SpinUp(5);
        QVERIFY(pr.hf.verlauf().rueckgaengigMoeglich());
        const Spiel alt = pr.hf.spiel();
        f.ersetzen(pr);
        QVERIFY2(pr.p.antworten.empty(), qPrintable(fall));
        QVERIFY2(!(pr.hf.spiel() == alt), qPrintable(fall));
        const Stand neu = pr.stand();
        QCOMPARE(neu.geaendert, f.geaendert);
        QCOMPARE(pr.hf.verlauf().anzahl(), 0);
        QVERIFY(!pr.eintrag("mRueckgaengig")->isEnabled());
        QCOMPARE(pr.eintrag("mRueckgaengig")->text(), QStringLiteral("&Rückgängig"));
        pr.eintrag("mRueckgaengig")->trigger();
        Vergleichen(pr, neu, fall + QStringLiteral(", Strg+Z gleich danach"));
        // A purchase in the game that came in, taken back: that game again.
        pr.brett().grpGruppe_Click(1);
        const Stand vorKauf = pr.stand();
        pr.brett().spnKaufen_SpinUp(1);
        pr.hf.verlauf().Rueckgaengig();
        Vergleichen(pr, vorKauf, fall + QStringLiteral(", Kauf zurück"));
        QVERIFY2(!pr.hf.verlauf().rueckgaengigMoeglich(), qPrintable(fall));
    }
}

// Geaendert is 0 exactly at the state last saved, whichever way the history
// gets there; a new step after an undo drops the steps that could be redone.
void VerlaufTest::geaendertFolgtDemVerlauf() {
    QTemporaryDir tmp;
    Programm pr;
    Verlauf& v = pr.hf.verlauf();
    auto geaendert = [&] { return int(pr.hf.werte().Geaendert); };
    frmSpiel& b = pr.brett();
    b.grpGruppe_Click(1);
    QCOMPARE(geaendert(), 0);
    b.spnKaufen_SpinUp(1);
    QCOMPARE(geaendert(), 1);
    v.Rueckgaengig();
    QCOMPARE(geaendert(), 0); // the game as the program started: nothing to lose
    v.Wiederholen();
    pr.speichern(QDir(tmp.path()).filePath(QStringLiteral("A.GVN")));
    QCOMPARE(geaendert(), 0);
    QCOMPARE(v.Geaendert(), int16_t(0));
    b.spnKaufen_SpinUp(1);
    QCOMPARE(geaendert(), 1);
    v.Rueckgaengig();
    QCOMPARE(geaendert(), 0);
    v.Rueckgaengig(); // past the save
    QCOMPARE(geaendert(), 1);
    v.Wiederholen();
    QCOMPARE(geaendert(), 0);
    v.Wiederholen();
    QCOMPARE(geaendert(), 1);
    v.Rueckgaengig();
    b.spnKaufen_SpinUp(5); // another branch from the saved state
    QCOMPARE(geaendert(), 1);
    QVERIFY(!v.wiederholenMoeglich());
    v.Rueckgaengig();
    QCOMPARE(geaendert(), 0);

    // Saving under another name: the first file still holds its own state,
    // and undoing a purchase keeps the file the game was saved to.
    b.spnKaufen_SpinUp(5);
    const std::string b_gvn = QDir(tmp.path()).filePath(QStringLiteral("B.GVN")).toStdString();
    pr.speichern(QString::fromStdString(b_gvn));
    v.Rueckgaengig();
    QCOMPARE(pr.hf.werte().Dateiname, b_gvn);
    QCOMPARE(geaendert(), 1);
    v.Wiederholen();
    QCOMPARE(geaendert(), 0);
}

void VerlaufTest::menueUndTasten() {
    Programm pr;
    QMenu* eingabe = pr.hf.findChild<QMenu*>(QStringLiteral("mEingabeMenue"));
    const QList<QAction*> eintraege = eingabe->actions();
    QAction* zurueck = pr.eintrag("mRueckgaengig");
    QAction* wieder = pr.eintrag("mWiederholen");
    QCOMPARE(eintraege.at(0), zurueck);
    QCOMPARE(eintraege.at(1), wieder);
    QVERIFY(eintraege.at(2)->isSeparator());
    QCOMPARE(eintraege.at(3)->objectName(), QStringLiteral("mVorgaben_1"));
    QCOMPARE(zurueck->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    QCOMPARE(wieder->shortcuts(),
             (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                  QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    QVERIFY(!zurueck->isEnabled());
    QVERIFY(!wieder->isEnabled());

    pr.hf.show();
    QApplication::setActiveWindow(&pr.hf);
    QVERIFY(QTest::qWaitForWindowActive(&pr.hf));
    frmSpiel& b = pr.brett();
    b.grpGruppe_Click(2);
    b.spnJahr_SpinUp();
    b.spnJahr_SpinUp();
    b.spnKaufen_SpinUp(1);
    b.spnKaufen_SpinUp(5);
    QVERIFY(zurueck->isEnabled());
    QCOMPARE(zurueck->text(), QStringLiteral("&Rückgängig: 1 Haus, Schwertbrüder 1503"));
    QCOMPARE(wieder->text(), QStringLiteral("&Wiederholen"));
    // Undo moves the board back to the step's group and year.
    b.grpGruppe_Click(4);
    b.spnJahr_SpinDown();
    const int16_t haus = pr.hf.spiel().Erwerb(2, 5, 3);
    QCOMPARE(haus, int16_t(1));

    // The shortcuts act from the board...
    b.setFocus();
    QTest::keyClick(&b, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pr.hf.spiel().Erwerb(2, 5, 3), int16_t(0));
    QCOMPARE(pr.hf.spiel().AktGruppe, int16_t(2));
    QCOMPARE(pr.hf.spiel().AktJahr, int16_t(3));
    QCOMPARE(zurueck->text(), QStringLiteral("&Rückgängig: 1 Land, Schwertbrüder 1503"));
    QCOMPARE(wieder->text(), QStringLiteral("&Wiederholen: 1 Haus, Schwertbrüder 1503"));
    QTest::keyClick(&b, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(pr.hf.spiel().Erwerb(2, 5, 3), int16_t(1));
    QTest::keyClick(&b, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&b, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pr.hf.spiel().Erwerb(2, 5, 3), int16_t(1));

    // ... from the main window and from another window of the program ...
    QTest::keyClick(&pr.hf, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pr.hf.spiel().Erwerb(2, 5, 3), int16_t(0));
    pr.hf.FensterZeigen(Fenster::Vorgaben);
    auto* v = qobject_cast<frmVorgaben*>(pr.hf.OffenesFenster(Fenster::Vorgaben));
    QTest::keyClick(v, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(pr.hf.spiel().Erwerb(2, 5, 3), int16_t(1));

    // ... but inside a text field they undo the typing, not the game.
    QTest::keyClick(v, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pr.hf.spiel().Erwerb(2, 5, 3), int16_t(0));
    QLineEdit* feld = v->feld(2, 5);
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, QStringLiteral("42"));
    QTest::keyClick(feld, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(feld->text() != QStringLiteral("42"));
    QTest::keyClick(feld, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(feld, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pr.hf.spiel().Erwerb(2, 5, 3), int16_t(0));
    QCOMPARE(pr.hf.spiel().Erwerb(2, 1, 3), int16_t(1));
    QVERIFY(zurueck->isEnabled());
    QVERIFY(wieder->isEnabled());

    // A '&' in a name is shown, not taken for an access key.
    pr.hf.sitzung().Aendern(QStringLiteral("Namen"), [](Spiel& s) {
        s.Gruppenname(2) = "Schwert & Kreuz";
        return true;
    });
    b.spnKaufen_SpinDown(ArtLand);
    QCOMPARE(zurueck->text(), QStringLiteral("&Rückgängig: 1 Land zurück, Schwert && Kreuz 1503"));
}

// A long evening: 1 200 purchases and returns over every group and year, all
// undone back to the start and redone to the end.
void VerlaufTest::tausendSchritte() {
    Programm pr;
    frmSpiel& b = pr.brett();
    const Stand anfang = pr.stand();
    int erwartet = 0;
    auto kauf = [&](int k, bool hoch) {
        if (hoch)
            b.spnKaufen_SpinUp(k);
        else
            b.spnKaufen_SpinDown(k);
        ++erwartet;
    };
    for (int runde = 0; runde < 10000 && erwartet < 1200; ++runde) {
        b.grpGruppe_Click(1 + runde % 4);
        if (runde % 3 == 0) b.spnJahr_SpinUp();
        if (runde % 11 == 0) b.spnJahr_SpinDown();
        // Land, a house on it, the house back and mostly the land back too.
        kauf(ArtLand, true);
        kauf(5, true);
        kauf(5, false);
        if (runde % 10 != 9) kauf(ArtLand, false);
    }
    const Stand ende = pr.stand();
    QCOMPARE(pr.hf.verlauf().anzahl(), erwartet); // nothing was refused
    while (pr.hf.verlauf().rueckgaengigMoeglich())
        pr.hf.verlauf().Rueckgaengig();
    // The start's board had no group chosen; the first step was made with one.
    Stand soll = anfang;
    soll.spiel.AktGruppe = pr.hf.spiel().AktGruppe;
    soll.spiel.AktJahr = pr.hf.spiel().AktJahr;
    QVERIFY(AllesBerechnen(soll.spiel).ok);
    Vergleichen(pr, soll, QStringLiteral("alles rückgängig"));
    while (pr.hf.verlauf().wiederholenMoeglich())
        pr.hf.verlauf().Wiederholen();
    Vergleichen(pr, {ende.spiel, ende.datei, 1}, QStringLiteral("alles wiederholt"));
}

// Undo and redo report their change like any other: an open window that
// follows the game shows the figures of the game come back.
void VerlaufTest::offeneFensterFolgen() {
    Programm pr;
    pr.hf.show();
    pr.hf.FensterZeigen(Fenster::Siegerliste);
    auto* liste = qobject_cast<frmSiegerliste*>(pr.hf.OffenesFenster(Fenster::Siegerliste));
    QVERIFY(liste);
    auto endvermoegen = [&](int g) {
        for (const Rangplatz& r : liste->modell().liste())
            if (r.Gruppe == g) return r.Endvermoegen;
        return -1;
    };
    const Spiel& s = pr.hf.spiel();
    const int vorher = endvermoegen(3);
    pr.brett().grpGruppe_Click(3);
    pr.brett().spnKaufen_SpinUp(ArtLand);
    QCOMPARE(endvermoegen(3), int(s.Vermoegen(3, s.endjahr())));
    QVERIFY(endvermoegen(3) != vorher);
    pr.hf.verlauf().Rueckgaengig();
    QCOMPARE(endvermoegen(3), vorher);
    pr.hf.verlauf().Wiederholen();
    QCOMPARE(endvermoegen(3), int(s.Vermoegen(3, s.endjahr())));
    QVERIFY(endvermoegen(3) != vorher);

    // The score table (purchases of group 1) after a purchase, undo and redo.
    pr.hf.FensterZeigen(Fenster::Tabelle);
    auto* tabelle = qobject_cast<frmTabelle*>(pr.hf.OffenesFenster(Fenster::Tabelle));
    QVERIFY(tabelle);
    const Wertungsmodell& m = tabelle->wertung();
    QCOMPARE(m.tabelle(), int(Wertungsmodell::Erwerb));
    QCOMPARE(m.gruppe(), 1);
    auto land = [&] { return m.text(1 + 2, ArtLand + 1).trimmed(); }; // year 1501
    pr.brett().grpGruppe_Click(1);
    QCOMPARE(land(), QString());
    pr.brett().spnKaufen_SpinUp(ArtLand);
    QCOMPARE(land(), QStringLiteral("1"));
    pr.hf.verlauf().Rueckgaengig();
    QCOMPARE(land(), QString());
    pr.hf.verlauf().Wiederholen();
    QCOMPARE(land(), QStringLiteral("1"));

    // The parameters dialog, open or hidden, shows the values the undo brought
    // back: its next OK must not put the undone values over the game again.
    pr.hf.FensterZeigen(Fenster::Vorgaben);
    auto* v = qobject_cast<frmVorgaben*>(pr.hf.OffenesFenster(Fenster::Vorgaben));
    QVERIFY(v);
    const QString preis = v->feld(2, 5)->text();
    v->feld(2, 5)->setText(QStringLiteral("77"));
    v->cmdOK_Click();
    QCOMPARE(int(s.Preis(5)), 77);
    QVERIFY(!v->isVisible());
    pr.hf.verlauf().Rueckgaengig();
    pr.hf.FensterZeigen(Fenster::Vorgaben);
    QCOMPARE(v->feld(2, 5)->text(), preis);
    pr.hf.verlauf().Wiederholen();
    QCOMPARE(v->feld(2, 5)->text().trimmed(), QStringLiteral("77"));
    v->cmdOK_Click();
    QCOMPARE(int(s.Preis(5)), 77);
}

// Past its depth the history drops its oldest steps; the state saved in
// between is still found, and the oldest state kept is the bottom.
void VerlaufTest::tiefeBegrenzt() {
    QTemporaryDir tmp;
    Programm pr;
    const Spiel& s = pr.hf.spiel();
    QVERIFY(pr.hf.sitzung().AuswahlSetzen(1, s.AktJahr));
    std::vector<Spiel> staende{s};
    auto schritt = [&](int n) {
        QVERIFY(pr.hf.sitzung().Aendern(QStringLiteral("Schritt %1").arg(n), [n](Spiel& t) {
            t.Erwerb(1 + n % 4, 2, 1 + n % 10) = static_cast<int16_t>(n % 7 + 1);
            return true;
        }));
        staende.push_back(s);
    };
    const int tiefe = Verlauf::Tiefe, mehr = 3;
    for (int n = 1; n <= tiefe - 1000; ++n)
        schritt(n);
    pr.speichern(QDir(tmp.path()).filePath(QStringLiteral("T.GVN")));
    for (int n = tiefe - 999; n <= tiefe + mehr; ++n)
        schritt(n);
    const Verlauf& v = pr.hf.verlauf();
    QCOMPARE(v.anzahl(), tiefe);
    QCOMPARE(pr.eintrag("mRueckgaengig")->text(),
             QStringLiteral("&Rückgängig: Schritt %1").arg(tiefe + mehr));
    for (int i = 0; i < 1000 + mehr; ++i)
        pr.hf.verlauf().Rueckgaengig();
    QCOMPARE(pr.hf.werte().Geaendert, int16_t(0));
    QVERIFY(s == staende[tiefe - 1000]);
    while (v.rueckgaengigMoeglich())
        pr.hf.verlauf().Rueckgaengig();
    QCOMPARE(pr.hf.werte().Geaendert, int16_t(1)); // the start of the game is gone
    Spiel unten = staende[mehr];
    QVERIFY(s.Erwerb == unten.Erwerb);
    unten.AktJahr = s.AktJahr;
    unten.AktGruppe = s.AktGruppe;
    QVERIFY(AllesBerechnen(unten).ok);
    QVERIFY(s.Besitz == unten.Besitz && s.Vermoegen == unten.Vermoegen);
}

// Past its bound in bytes the history drops its oldest steps too, but keeps
// at least the last Mindesttiefe; what it keeps undoes and redoes exactly.
void VerlaufTest::speicherBegrenzt() {
    // Games of other dimensions, for steps that keep whole tables.
    auto spielMit = [](int gruppen, int jahre, int n) {
        Spiel t = NeuesStandardspiel();
        t.AnzGruppen = static_cast<int16_t>(gruppen);
        t.AnzJahre = static_cast<int16_t>(jahre);
        TabellenDimensionieren(t);
        StandardVorgaben(t);
        t.Erwerb(1, 1, 1) = static_cast<int16_t>(n % 5 + 1);
        AllesBerechnen(t);
        return t;
    };
    const struct Fall {
        const char* name;
        bool neueSpiele;            // each step a game of other dimensions, else a purchase
        int grenzeNach;             // the bound becomes what the history holds after so many steps
        std::size_t grenze;         // else this bound from the start (0: the built-in one)
        int mindestens, hoechstens; // steps kept
    } faelle[] = {
        {"Käufe, Grenze vorgegeben", false, 0, 0, 300, 300},
        {"Käufe, Grenze nach der Hälfte", false, 150, 0, Verlauf::Mindesttiefe + 1, 299},
        {"Käufe, winzige Grenze", false, 0, 1, Verlauf::Mindesttiefe, Verlauf::Mindesttiefe},
        {"andere Größen, Grenze nach der Hälfte", true, 150, 0, Verlauf::Mindesttiefe + 1, 299},
        {"andere Größen, winzige Grenze", true, 0, 1, Verlauf::Mindesttiefe, Verlauf::Mindesttiefe},
    };
    const int n = 300;
    for (const Fall& f : faelle) {
        const QString fall = QString::fromUtf8(f.name);
        QTemporaryDir tmp;
        Programm pr;
        Verlauf& v = pr.hf.verlauf();
        const Spiel& s = pr.hf.spiel();
        QVERIFY(pr.hf.sitzung().AuswahlSetzen(1, 1));
        if (f.grenze) v.setGrenze(f.grenze);
        std::vector<Spiel> staende{s};
        for (int i = 1; i <= n; ++i) {
            if (f.neueSpiele)
                QVERIFY(pr.hf.sitzung().Aendern(QStringLiteral("Andere Größe"), [&, i](Spiel& t) {
                    t = spielMit(i % 2 ? 3 : 4, i % 2 ? 15 : 20, i);
                    return true;
                }));
            else
                QVERIFY(pr.hf.sitzung().Aendern(QStringLiteral("Schritt %1").arg(i), [i](Spiel& t) {
                    t.Erwerb(1 + i % 4, 2 + i % 3, 1) = static_cast<int16_t>(i % 7 + 1);
                    return true;
                }));
            staende.push_back(s);
            if (i == f.grenzeNach) v.setGrenze(v.belegt());
            if (i == n - 20) pr.speichern(QDir(tmp.path()).filePath(QStringLiteral("T.GVN")));
            QVERIFY2(v.belegt() <= v.grenze() || v.anzahl() <= Verlauf::Mindesttiefe,
                     qPrintable(fall));
        }
        const int kept = v.anzahl();
        QVERIFY2(kept >= f.mindestens && kept <= f.hoechstens,
                 qPrintable(fall + QStringLiteral(": %1 Schritte").arg(kept)));
        QCOMPARE(v.index(), kept);
        // Back to the save, then to the oldest state kept, and forward again.
        for (int i = 0; i < 20; ++i)
            v.Rueckgaengig();
        QCOMPARE(pr.hf.werte().Geaendert, int16_t(0));
        while (v.rueckgaengigMoeglich())
            v.Rueckgaengig();
        QVERIFY2(s == staende[static_cast<std::size_t>(n - kept)], qPrintable(fall));
        QCOMPARE(pr.hf.werte().Geaendert, int16_t(1));
        while (v.wiederholenMoeglich())
            v.Wiederholen();
        QVERIFY2(s == staende.back(), qPrintable(fall));
    }
}

QTEST_MAIN(VerlaufTest)
#include "verlauf_test.moc"
