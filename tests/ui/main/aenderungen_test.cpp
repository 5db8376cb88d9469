// Every kind of change made in the running main window with every window open
// and the autosave running: one step of the history, the autosave written,
// Geaendert, the program values reported changed, and every open window
// showing what a window made afresh for the same game shows. Changes of the board's year against
// the same windows.
#include "model/jahresrechnung.h"
#include "persistence/spieldatei.h"
#include "persistence/wiederherstellungsdatei.h"
#include "tests/ui/support/skript_plattform.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/board/frmSpiel.h"
#include "ui/board/spinbutton.h"
#include "ui/common/panel3d.h"
#include "ui/common/verlauf.h"
#include "ui/files/dateibefehle.h"
#include "ui/files/frmDatei.h"
#include "ui/main/frmMDI.h"
#include "ui/main/wiederherstellung.h"
#include "ui/room/diagrammflaeche.h"
#include "ui/room/diagrammmodul.h"
#include "ui/room/frmDiagramm.h"
#include "ui/room/frmPublikum.h"
#include "ui/room/frmSiegerliste.h"
#include "ui/settings/frmBemerkung.h"
#include "ui/settings/frmNamen.h"
#include "ui/settings/frmStaerke.h"
#include "ui/settings/frmVorgaben.h"
#include "ui/views/frmBesitz.h"
#include "ui/views/frmTabelle.h"
#include "ui/views/frmTabelleV.h"
#include "ui/views/raster.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <set>

using namespace varlo;
using namespace varlo::ui;

namespace {

constexpr int Land = ArtLand, Korn = 2, Haus = 5;

QByteArray Inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A game unlike the one played, as a file of its own and as the recovery
// file a crashed run left behind.
Spiel AnderesSpiel() {
    Spiel s = NeuesStandardspiel();
    s.AnzGruppen = 3;
    s.AnzJahre = 15;
    TabellenDimensionieren(s);
    StandardVorgaben(s);
    s.Erwerb(2, Land, 4) = 3;
    s.Erwerb(3, Land, 2) = 2;
    s.Erwerb(3, Korn, 2) = 2;
    s.Gruppenname(1) = "Johanniter";
    s.AktGruppe = 2;
    s.AktJahr = 4;
    AllesBerechnen(s);
    return s;
}

// The running program: the main window, its autosave, a folder of its own.
struct Programm {
    QTemporaryDir ordner;
    ui::test::SkriptPlattform p;
    frmMDI hf{p};
    Wiederherstellung w{hf, hf.befehle(), ordner.path()};

    Programm() {
        hf.befehle().Klangdatei.clear();
        hf.show();
        QApplication::setActiveWindow(&hf);
    }

    template <class T> T* fenster(Fenster f) { return qobject_cast<T*>(hf.OffenesFenster(f)); }
    frmSpiel& brett() { return *fenster<frmSpiel>(Fenster::Spiel); }
    QString datei(const char* name) const { return ordner.filePath(QLatin1String(name)); }
    template <class T = QAbstractButton> T* knopf(QWidget* in, const QString& name) {
        T* k = in ? in->findChild<T*>(name) : nullptr;
        if (!k) qFatal("no control %s", qPrintable(name));
        return k;
    }
    bool meldung() const { return hf.meldung() && hf.meldung()->isVisible(); }
    void klick(QWidget* in, const QString& name) { knopf(in, name)->click(); }
    void eintrag(const char* name) { hf.findChild<QAction*>(QLatin1String(name))->trigger(); }
    void kaufen(int k, int n = 1) {
        for (int i = 0; i < n; ++i)
            brett().spnKaufen_SpinUp(k);
    }

    // Every window of the program on screen, the evaluation windows as the
    // toolbar opens them.
    void allesOeffnen() {
        for (const char* k : {"cmdTabelle_1", "cmdTabelle_2", "cmdZeigen_1"})
            klick(&hf, QLatin1String(k));
        for (Fenster f : {Fenster::Siegerliste, Fenster::Diagramm, Fenster::Publikum,
                          Fenster::Vorgaben, Fenster::Namen, Fenster::Bemerkung})
            hf.FensterZeigen(f);
    }

    // Purchases in three years, grain fields among them, so that the shown
    // year's spoilage and costs matter; the board ends on group 2 in 1503,
    // the score table on group 2's costs, the picture on group 2.
    void spielen() {
        frmSpiel& b = brett();
        const Verlauf& verlauf = hf.verlauf();
        const int vorher = verlauf.anzahl();
        b.grpGruppe_Click(2);
        kaufen(Land, 2);
        kaufen(Korn, 2);
        b.spnJahr_SpinUp();
        kaufen(Land, 2);
        kaufen(Haus);
        kaufen(Korn);
        b.grpGruppe_Click(1);
        kaufen(Land, 3);
        b.spnJahr_SpinUp();
        kaufen(Korn, 2);
        b.grpGruppe_Click(2);
        kaufen(Land);
        QVERIFY2(p.nachrichten.isEmpty() && !meldung(), "no purchase was refused");
        QCOMPARE(verlauf.anzahl(), vorher + 14);
        auto* t = fenster<frmTabelle>(Fenster::Tabelle);
        klick(t, QStringLiteral("grpGruppe_2"));
        klick(t, QStringLiteral("cmdAnzeige_3"));
        klick(fenster<QWidget>(Fenster::TabelleV), QStringLiteral("cmdAnzeige_4"));
        klick(fenster<QWidget>(Fenster::Besitz), QStringLiteral("grpGruppe_2"));
        QCOMPARE(hf.spiel().AktGruppe, int16_t(2));
        QCOMPARE(hf.spiel().AktJahr, int16_t(3));
    }
};

// ---------------------------------------------------------------------------
// What a window shows, as lines of text, and the same for a fresh window.

QStringList Zellen(const Rastermodell& m) {
    QStringList z{QStringLiteral("%1x%2").arg(m.rowCount()).arg(m.columnCount())};
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            z << QStringLiteral("[%1,%2] %3").arg(r).arg(c).arg(m.text(r, c));
    return z;
}

// `balken`: the group bars the last recompute set (a failed comparison
// leaves the later ones as they were, which a fresh board cannot know).
QStringList Brettbild(const frmSpiel& b, const Diagramm& balken) {
    QStringList z;
    for (const Panel3D* p : b.findChildren<Panel3D*>()) {
        const QString n = p->objectName();
        // The clocks show the time of day, not the game; a count being typed
        // shows only while it is typed.
        if (n.isEmpty() || n == QLatin1String("pnlTimer") || n == QLatin1String("pnlAlarm") ||
            (n == QLatin1String("pnlEingabe") && !p->isVisible()))
            continue;
        const bool gesetzt = !n.startsWith(QLatin1String("pnlGruppe_")) || balken.ok() ||
                             n.mid(10).toInt() < balken.FehlerGruppe;
        z << QStringLiteral("%1 \"%2\" %3% %4/%5 %6")
                 .arg(n, p->caption())
                 .arg(gesetzt ? p->flutProzent() : -1)
                 .arg(p->hintergrund().name(), p->textfarbe().name(), p->toolTip());
    }
    for (const QAbstractButton* k : b.findChildren<QAbstractButton*>())
        if (!k->objectName().isEmpty())
            z << QStringLiteral("%1 %2%3%4")
                     .arg(k->objectName())
                     .arg(k->isChecked() ? "gedrückt" : "-")
                     .arg(k->isEnabled() ? "" : " aus")
                     .arg(k->isVisibleTo(&b) ? "" : " weg");
    z.sort();
    return z;
}

QStringList Balkenbild(const frmBesitz& f) {
    QStringList z{QStringLiteral("Gruppe %1, Jahr %2").arg(f.gruppe()).arg(f.jahr())};
    for (int k = 1; k <= frmBesitz::Zeilen; ++k)
        z << QStringLiteral("%1: %2").arg(k).arg(f.balken(k)->text().size());
    return z;
}

QStringList Listenbild(const frmSiegerliste& f) {
    const Siegerlistenmodell& m = f.modell();
    QStringList z;
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            z << QStringLiteral("[%1,%2] %3").arg(r).arg(c).arg(m.text(r, c));
    return z;
}

QStringList Diagrammbild(const frmDiagramm& f) {
    QStringList z{QStringLiteral("Art %1").arg(int(f.art()))};
    if (!f.flaeche()) return z << QStringLiteral("keine Fläche");
    z << QStringLiteral("Markierung %1").arg(f.flaeche()->markierung());
    int i = 0;
    for (const QList<QPointF>& l : f.flaeche()->linienpunkte()) {
        QStringList punkte;
        for (const QPointF& q : l)
            punkte << QStringLiteral("%1/%2").arg(q.x()).arg(q.y());
        z << QStringLiteral("Linie %1: %2").arg(++i).arg(punkte.join(QLatin1Char(' ')));
    }
    return z;
}

QStringList Publikumbild(const frmPublikum& f) {
    QStringList z{f.jahrtext()};
    for (const QStringList& zeile : f.zeilentexte())
        z << zeile.join(QLatin1Char('|'));
    return z;
}

QStringList Vorgabenbild(const frmVorgaben& f, const Spiel& s) {
    QStringList z;
    auto feld = [&](int seite, int i) {
        if (const QLineEdit* e = f.feld(seite, i))
            z << QStringLiteral("%1/%2 \"%3\"").arg(seite).arg(i).arg(e->text());
    };
    for (int g = 1; g <= s.AnzGruppen && g <= frmVorgaben::Gruppen; ++g)
        feld(0, g);
    for (int seite = 1; seite < frmVorgaben::Seiten; ++seite)
        for (int k = 1; k <= s.AnzArten && k <= frmVorgaben::Arten; ++k)
            feld(seite, k);
    for (int i = 0; i < 2; ++i)
        z << QStringLiteral("optSchulden_%1 %2")
                 .arg(i)
                 .arg(f.findChild<QRadioButton*>(QStringLiteral("optSchulden_%1").arg(i))
                          ->isChecked());
    return z;
}

QStringList Namenbild(const frmNamen& f) {
    QStringList z;
    // A game of fewer groups leaves the fields of the others greyed.
    for (int g = 1; g <= 4; ++g)
        if (const QLineEdit* e = f.gruppenfeld(g); e && e->isEnabled()) z << e->text();
    for (int k = 1; k <= 11; ++k)
        if (const QLineEdit* e = f.artfeld(k); e && e->isEnabled()) z << e->text();
    return z;
}

// The first line where what a window shows and what it should show differ.
QString Abweichung(const QString& fenster, const QStringList& ist, const QStringList& soll) {
    for (int i = 0; i < std::max(ist.size(), soll.size()); ++i) {
        const QString a = i < ist.size() ? ist[i] : QStringLiteral("(nichts)");
        const QString b = i < soll.size() ? soll[i] : QStringLiteral("(nichts)");
        if (a != b) return QStringLiteral("%1 zeigt %2 statt %3").arg(fenster, a, b);
    }
    return {};
}

// Every open window of `pr` against a window of its kind made now on a twin
// of the program holding the same game: same group and year, same program
// values. A table keeps the table and group it shows, the picture its group.
// `vorgaben`: the parameters dialog too (after a new game it keeps its texts,
// for the leader to give them to the new game).
QString FensterVergleichen(Programm& pr, bool vorgaben = true) {
    const Spiel& s = pr.hf.spiel();
    ui::test::TestAnwendung zwilling;
    ui::test::Einrichten(zwilling.sitzung(), [&](Spiel& t) { t = s; });
    zwilling.programmwerte = pr.hf.werte();
    Spielsitzung& z = zwilling.sitzung();
    const auto zeigen = [&](int gruppe) { z.AuswahlSetzen(gruppe, s.AktJahr); };
    QStringList fehler;
    auto pruefen = [&](const QString& fenster, const QStringList& ist, const QStringList& soll) {
        const QString a = Abweichung(fenster, ist, soll);
        if (!a.isEmpty()) fehler << a;
    };

    if (auto* t = pr.fenster<frmTabelle>(Fenster::Tabelle)) {
        frmTabelle frisch(zwilling);
        zeigen(t->wertung().gruppe());
        frisch.TabelleFuellen(t->wertung().tabelle());
        pruefen(QStringLiteral("frmTabelle"), Zellen(t->wertung()), Zellen(frisch.wertung()));
    }
    if (auto* t = pr.fenster<frmTabelleV>(Fenster::TabelleV)) {
        frmTabelleV frisch(zwilling);
        frisch.ReiheFuellen(t->reihen().reihe());
        pruefen(QStringLiteral("frmTabelleV"), Zellen(t->reihen()), Zellen(frisch.reihen()));
    }
    if (auto* b = pr.fenster<frmBesitz>(Fenster::Besitz)) {
        frmBesitz frisch(zwilling);
        zeigen(b->gruppe());
        frisch.Zeichnen();
        pruefen(QStringLiteral("frmBesitz"), Balkenbild(*b), Balkenbild(frisch));
    }
    // The board loads at no group in year 1 and is then shown the game's.
    frmSpiel brett(zwilling);
    zeigen(s.AktGruppe);
    if (!(zwilling.spiel() == s)) fehler << QStringLiteral("das Spiel ist nicht nachgerechnet");
    if (auto* b = pr.fenster<frmSpiel>(Fenster::Spiel))
        pruefen(QStringLiteral("frmSpiel"), Brettbild(*b, pr.hf.sitzung().balken()),
                Brettbild(brett, pr.hf.sitzung().balken()));
    if (auto* l = pr.fenster<frmSiegerliste>(Fenster::Siegerliste)) {
        frmSiegerliste frisch(zwilling);
        frisch.Fuellen();
        pruefen(QStringLiteral("frmSiegerliste"), Listenbild(*l), Listenbild(frisch));
    }
    if (auto* d = pr.fenster<frmDiagramm>(Fenster::Diagramm)) {
        frmDiagramm frisch(zwilling);
        frisch.ArtWaehlen(d->art());
        frisch.Fuellen();
        pruefen(QStringLiteral("frmDiagramm"), Diagrammbild(*d), Diagrammbild(frisch));
    }
    if (auto* p = pr.fenster<frmPublikum>(Fenster::Publikum)) {
        frmPublikum frisch(zwilling);
        frisch.Fuellen();
        pruefen(QStringLiteral("frmPublikum"), Publikumbild(*p), Publikumbild(frisch));
    }
    // A hidden parameters dialog shows its fields at its next showing.
    if (auto* v = pr.fenster<frmVorgaben>(Fenster::Vorgaben); v && vorgaben) {
        if (!v->isVisible()) pr.hf.FensterZeigen(Fenster::Vorgaben);
        frmVorgaben frisch(zwilling);
        pruefen(QStringLiteral("frmVorgaben"), Vorgabenbild(*v, s), Vorgabenbild(frisch, s));
    }
    if (auto* n = pr.fenster<frmNamen>(Fenster::Namen)) {
        frmNamen frisch(zwilling);
        pruefen(QStringLiteral("frmNamen"), Namenbild(*n), Namenbild(frisch));
    }
    if (auto* n = pr.fenster<frmBemerkung>(Fenster::Bemerkung)) {
        frmBemerkung frisch(zwilling);
        pruefen(QStringLiteral("frmBemerkung"), {n->txtBemerkung()->toPlainText()},
                {frisch.txtBemerkung()->toPlainText()});
    }
    return fehler.join(QStringLiteral("\n"));
}

// What the autosave writes for the game in play now.
QByteArray Sicherungstext(Programm& pr) {
    const Spiel& s = pr.hf.spiel();
    const Programmwerte& w = pr.hf.werte();
    const std::string t =
        WiederherstellungText(s, {w.Dateiname, w.Spielbeginn, s.AktGruppe, s.AktJahr, s.Bemerkung},
                              pr.hf.sitzung().protokoll());
    return QByteArray(t.data(), static_cast<qsizetype>(t.size()));
}

enum class Sicherung {
    Geschrieben, // the recovery file is written anew with the changed game
    Entfernt,    // the game equals its file: nothing to recover
    Unberuehrt,  // no change of the game: nothing written
};

// Another game came in: the history starts anew with it.
constexpr int Anderes = 1000;

struct Fall {
    const char* name;
    // Steps the change takes in the history: 1 a new step, -1 and 1 for undo
    // and redo, 0 none, Anderes another game (an empty history).
    int schritt;
    Sicherung sicherung;
    int16_t geaendert;
    std::function<void(Programm&)> aendern;
    std::function<void(Programm&)> vorbereiten = {};
    // The preparation leaves the recovery file the change starts from.
    bool hinterlassen = false;
    // The parameters dialog keeps the texts it showed (a new game).
    bool vorgabenBleiben = false;
    // The program values the session reports changed.
    std::set<Programmwert> werte = {};
};

// A change of a program value alone: no step of the history, no recovery
// file, the game unsaved as it was.
Fall Wertfall(const char* name, std::function<void(Programm&)> aendern, Programmwert wert) {
    return {name, 0, Sicherung::Unberuehrt, 1, std::move(aendern), {}, false, false, {wert}};
}

// "Speichern unter" into `name` in the program's folder.
void SpeichernUnter(Programm& pr, const char* name) {
    pr.p.dialogschritte.push_back(test::Dialogschritt<frmDatei>([&pr, name](frmDatei& d) {
        d.OrdnerZeigen(pr.ordner.path());
        d.findChild<QLineEdit*>("txtDateiname")->setText(QLatin1String(name));
        d.cmdSpeichern_Click();
    }));
    pr.eintrag("mDatei_5");
}

void VorgabenAendern(Programm& pr) {
    auto* v = pr.fenster<frmVorgaben>(Fenster::Vorgaben);
    v->feld(0, 2)->setText(QStringLiteral(" 1234"));
    v->feld(2, Haus)->setText(QStringLiteral("77"));
    pr.klick(v, QStringLiteral("cmdOK"));
}

void Tippen(Programm& pr, int k, const QString& ziffern) {
    SpinButton* spin = pr.knopf<SpinButton>(&pr.brett(), QStringLiteral("spnKaufen_%1").arg(k));
    spin->setFocus();
    for (QChar c : ziffern)
        QTest::keyClick(spin, Qt::Key(Qt::Key_0 + c.digitValue()));
    QTest::keyClick(spin, Qt::Key_Return);
    pr.brett().TippenBeenden(); // as the focus leaving would
}

void NeuesSpiel(Programm& pr, int gruppen, int spielzeit) {
    pr.klick(&pr.hf, QStringLiteral("cmdDatei_0"));
    auto* st = pr.fenster<frmStaerke>(Fenster::Staerke);
    if (gruppen) st->optGruppen_Click(gruppen);
    if (spielzeit) st->optSpielzeit_Click(spielzeit);
    // So übernehmen? Yes. The unsaved game before? Not kept.
    pr.p.antworten = {Antwort::Ja, Antwort::Nein};
    pr.klick(st, QStringLiteral("cmdStaerke"));
}

const std::vector<Fall>& Faelle() {
    static const std::vector<Fall> faelle = {
        {"Kauf", 1, Sicherung::Geschrieben, 1,
         [](Programm& pr) {
             pr.klick(&pr.brett(), QStringLiteral("grpGruppe_2"));
             pr.brett().spnKaufen_SpinUp(Korn);
         }},
        {"Getippter Kauf", 1, Sicherung::Geschrieben, 1,
         [](Programm& pr) { Tippen(pr, Land, QStringLiteral("2")); }},
        {"Rückgabe", 1, Sicherung::Geschrieben, 1,
         [](Programm& pr) { pr.brett().spnKaufen_SpinDown(Land); }},
        {"Vorgaben", 1, Sicherung::Geschrieben, 1, VorgabenAendern},
        {"Gruppen und Spielzeit",
         Anderes,
         Sicherung::Geschrieben,
         1,
         [](Programm& pr) { NeuesSpiel(pr, 2, 3); },
         {},
         false,
         true},
        {"Namen", 1, Sicherung::Geschrieben, 1,
         [](Programm& pr) {
             auto* n = pr.fenster<frmNamen>(Fenster::Namen);
             n->gruppenfeld(2)->setText(QStringLiteral("Johanniter"));
             n->artfeld(Korn)->setText(QStringLiteral("Roggen"));
             pr.klick(n, QStringLiteral("cmdOK"));
         }},
        {"Bemerkung", 1, Sicherung::Geschrieben, 1,
         [](Programm& pr) {
             auto* b = pr.fenster<frmBemerkung>(Fenster::Bemerkung);
             b->txtBemerkung()->setPlainText(QStringLiteral("Runde zwei nach der Pause"));
             pr.klick(b, QStringLiteral("cmdOK"));
         }},
        {"Schulden", 1, Sicherung::Geschrieben, 1,
         [](Programm& pr) {
             pr.klick(pr.fenster<QWidget>(Fenster::Vorgaben), QStringLiteral("optSchulden_1"));
         }},
        {"Neues Spiel",
         Anderes,
         Sicherung::Geschrieben,
         1,
         [](Programm& pr) { NeuesSpiel(pr, 0, 0); },
         {},
         false,
         true},
        {"Öffnen",
         Anderes,
         Sicherung::Entfernt,
         0,
         [](Programm& pr) {
             pr.p.antworten = {Antwort::Nein}; // the game played is not saved
             pr.hf.befehle().DateiOeffnenMit(pr.datei("ANDERE.GVN"));
         },
         [](Programm& pr) {
             QCOMPARE(SpielDateiSchreiben(AnderesSpiel(), pr.datei("ANDERE.GVN").toStdString()), 0);
         },
         false,
         false,
         {Programmwert::Dateiname, Programmwert::Dateiliste}},
        {"Wiederherstellung", Anderes, Sicherung::Geschrieben, 1,
         [](Programm& pr) {
             pr.p.antworten = {Antwort::Ja};
             QVERIFY(pr.w.Anbieten());
         },
         // What a run that ended without its normal end left behind.
         [](Programm& pr) {
             const Spiel s = AnderesSpiel();
             const std::string t =
                 WiederherstellungText(s, {"", 0, s.AktGruppe, s.AktJahr, "Nach dem Absturz"});
             QFile f(pr.w.datei());
             QVERIFY(f.open(QIODevice::WriteOnly));
             f.write(t.data(), static_cast<qint64>(t.size()));
         },
         true},
        {"Rückgängig", -1, Sicherung::Geschrieben, 1,
         [](Programm& pr) { pr.eintrag("mRueckgaengig"); }},
        {"Wiederholen", 1, Sicherung::Geschrieben, 1,
         [](Programm& pr) { pr.eintrag("mWiederholen"); },
         [](Programm& pr) { pr.eintrag("mRueckgaengig"); }},
        {"Jahr", 0, Sicherung::Unberuehrt, 1, [](Programm& pr) { pr.brett().spnJahr_SpinDown(); }},
        {"Gruppe", 0, Sicherung::Unberuehrt, 1,
         [](Programm& pr) { pr.klick(&pr.brett(), QStringLiteral("grpGruppe_4")); }},
        // The program's values: each change one call of the session, reported.
        Wertfall(
            "Spieluhr im Menü",
            [](Programm& pr) {
                pr.p.zeitJetzt = 36000;
                pr.eintrag("mStartuhr");
            },
            Programmwert::Spielbeginn),
        Wertfall(
            "Spieluhr am Brett",
            [](Programm& pr) {
                pr.p.zeitJetzt = 36000;
                pr.klick(&pr.brett(), QStringLiteral("cmdStart"));
            },
            Programmwert::Spielbeginn),
        Wertfall(
            "Schmale Spalten", [](Programm& pr) { pr.eintrag("mSchmaleSpalten"); },
            Programmwert::Optionen),
        Wertfall(
            "Nullwerte", [](Programm& pr) { pr.eintrag("mNullwert"); }, Programmwert::Optionen),
        // The backup option is the save dialog's, here with the dialog cancelled.
        Wertfall(
            "Sicherungskopie",
            [](Programm& pr) {
                pr.p.dialogschritte.push_back(test::Dialogschritt<frmDatei>([](frmDatei& d) {
                    d.findChild<QCheckBox*>("chkBackUp")->click();
                    d.cmdAbbrechen_Click();
                }));
                pr.eintrag("mDatei_5");
            },
            Programmwert::Optionen),
        {"Speichern unter",
         0,
         Sicherung::Entfernt,
         0,
         [](Programm& pr) { SpeichernUnter(pr, "NEU.GVN"); },
         {},
         false,
         false,
         {Programmwert::Dateiname}},
    };
    return faelle;
}

} // namespace

class AenderungenTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void jedeAenderung_data();
    void jedeAenderung();
    void jahreswechsel();
};

// The chart module from where the build put it.
void AenderungenTest::initTestCase() {
    DiagrammmodulSetzen(QStringLiteral(VARLO_TEST_DIAGRAMMMODUL));
}

void AenderungenTest::jedeAenderung_data() {
    QTest::addColumn<int>("fall");
    for (std::size_t i = 0; i < Faelle().size(); ++i)
        QTest::newRow(Faelle()[i].name) << int(i);
}

void AenderungenTest::jedeAenderung() {
    QFETCH(int, fall);
    const Fall& f = Faelle()[static_cast<std::size_t>(fall)];
    Programm pr;
    pr.allesOeffnen();
    pr.spielen();
    QVERIFY2(FensterVergleichen(pr).isEmpty(), qPrintable(FensterVergleichen(pr)));
    pr.w.Abwarten();
    if (f.vorbereiten) f.vorbereiten(pr);
    pr.w.Abwarten();
    // What the recovery file holds after the change was written for it.
    if (!f.hinterlassen) QFile::remove(pr.w.datei());
    const Verlauf& verlauf = pr.hf.verlauf();
    const int index = verlauf.index(), anzahl = verlauf.anzahl();
    const Spiel vorher = pr.hf.spiel();
    std::set<Programmwert> gemeldet;
    QObject::connect(&pr.hf.sitzung(), &Spielsitzung::werteGeaendert, &pr.hf,
                     [&](Programmwert w) { gemeldet.insert(w); });
    QStringList vorgaben;
    if (f.vorgabenBleiben)
        vorgaben = Vorgabenbild(*pr.fenster<frmVorgaben>(Fenster::Vorgaben), vorher);

    f.aendern(pr);
    QTest::qWait(0); // what the change queued (closing dialogs)
    pr.w.Abwarten();

    QVERIFY2(pr.p.antworten.empty(), "every question asked was answered");
    const Spiel& s = pr.hf.spiel();
    if (f.schritt == 0) {
        QCOMPARE(verlauf.anzahl(), anzahl);
        QCOMPARE(verlauf.index(), index);
        QVERIFY(s.Erwerb == vorher.Erwerb);
    } else if (f.schritt == Anderes) {
        QCOMPARE(verlauf.anzahl(), 0);
        QVERIFY(!(s == vorher));
    } else {
        QCOMPARE(verlauf.index(), index + f.schritt);
        QCOMPARE(verlauf.anzahl(), f.schritt < 0 ? anzahl : index + 1);
        QVERIFY(!(s == vorher));
    }
    QCOMPARE(pr.hf.werte().Geaendert, f.geaendert);
    for (Programmwert w : gemeldet)
        qDebug() << f.name << int(w);
    QVERIFY2(gemeldet == f.werte, "the program values reported changed");
    switch (f.sicherung) {
    case Sicherung::Geschrieben:
        QVERIFY2(Inhalt(pr.w.datei()) == Sicherungstext(pr),
                 "the recovery file holds the changed game");
        break;
    case Sicherung::Entfernt:
    case Sicherung::Unberuehrt:
        QVERIFY2(!QFile::exists(pr.w.datei()), "no recovery file");
        break;
    }
    const QString abweichung = FensterVergleichen(pr, !f.vorgabenBleiben);
    QVERIFY2(abweichung.isEmpty(), qPrintable(abweichung));
    if (f.vorgabenBleiben) {
        const QString bleibt =
            Abweichung(QStringLiteral("frmVorgaben"),
                       Vorgabenbild(*pr.fenster<frmVorgaben>(Fenster::Vorgaben), vorher), vorgaben);
        QVERIFY2(bleibt.isEmpty(), qPrintable(bleibt));
    }
}

// Year after year, forward and back over years with purchases of land and
// grain: no window shows a figure the game does not hold, and the tables keep
// the cells chosen and how far they are scrolled.
void AenderungenTest::jahreswechsel() {
    Programm pr;
    pr.allesOeffnen();
    pr.spielen();
    auto* t = pr.fenster<frmTabelle>(Fenster::Tabelle);
    auto* v = pr.fenster<frmTabelleV>(Fenster::TabelleV);
    std::vector<std::pair<Raster*, Raster::Stand>> raster;
    for (Raster* r : {t->raster(), v->raster()}) {
        r->resize(r->width(), 80); // a few rows: scrolling has somewhere to go
        r->setCurrentIndex(r->model()->index(4, 3));
        r->selectionModel()->select(r->model()->index(5, 2), QItemSelectionModel::Select);
        r->verticalScrollBar()->setValue(r->verticalScrollBar()->maximum());
        raster.emplace_back(r, r->StandMerken());
        QVERIFY(raster.back().second.senkrecht > 0);
    }
    frmSpiel& b = pr.brett();
    const int schritte = pr.hf.verlauf().anzahl();
    const int wege[] = {-1, -1, 1, 1, 1, 1, -1, -1, -1, -1, 1, 1};
    int jahr = pr.hf.spiel().AktJahr;
    for (int weg : wege) {
        jahr += weg;
        if (weg > 0)
            b.spnJahr_SpinUp();
        else
            b.spnJahr_SpinDown();
        const QString wo = QStringLiteral("im Jahr %1").arg(1500 + jahr);
        QCOMPARE(pr.hf.spiel().AktJahr, int16_t(jahr));
        const QString abweichung = FensterVergleichen(pr);
        QVERIFY2(abweichung.isEmpty(), qPrintable(wo + QStringLiteral(": ") + abweichung));
        for (const auto& [r, stand] : raster) {
            const Raster::Stand jetzt = r->StandMerken();
            QVERIFY2(
                jetzt.auswahl == stand.auswahl && jetzt.zeile == stand.zeile &&
                    jetzt.spalte == stand.spalte && jetzt.senkrecht == stand.senkrecht &&
                    jetzt.waagrecht == stand.waagrecht,
                qPrintable(r->objectName() + QStringLiteral(" verlor Auswahl oder Lage ") + wo));
        }
    }
    QCOMPARE(pr.hf.verlauf().anzahl(), schritte);
    QCOMPARE(pr.hf.werte().Geaendert, int16_t(1));
}

QTEST_MAIN(AenderungenTest)
#include "aenderungen_test.moc"
