// The parameters dialog against the stand-in application.
#include "model/jahresrechnung.h"
#include "tests/ui/support/test_anwendung.h"
#include "ui/board/frmSpiel.h"
#include "ui/settings/bilder.h"
#include "ui/settings/frmStaerke.h"
#include "ui/settings/frmVorgaben.h"
#include "ui/settings/registerleiste.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace varlo;
using namespace varlo::ui;
using namespace varlo::ui::test;

namespace {

struct Dialog {
    TestAnwendung app;
    QPointer<frmVorgaben> f;

    Dialog() { Erzeugen(); }
    // The body runs before the members are destroyed, so the dialog goes while app still exists.
    // If the dialog has already deleted itself, the QPointer is null and the delete does nothing.
    ~Dialog() { delete f; }
    // Replaces the dialog by one that reads the game as it is now. Control pointers fetched
    // earlier dangle after this call and must be looked up again.
    void Erzeugen() {
        delete f;
        f = new frmVorgaben(app);
    }
    Spiel& s() { return app.spielstand; }
    // Searches the whole tree of child widgets. A missing name or a wrong type ends the program
    // through qFatal, so callers use the result without a null check. The default type is enough
    // for visibility and geometry checks.
    template <class T = QWidget> T* kind(const QString& name) {
        auto* w = f->findChild<T*>(name);
        if (!w) qFatal("no control %s", qPrintable(name));
        return w;
    }
    QLineEdit* feld(const QString& name) { return kind<QLineEdit>(name); }
    void setzen(const QString& name, const QString& text) { feld(name)->setText(text); }
    // Lets a deferred delete of the dialog happen.
    static void Aufraeumen() {
        // deleteLater() only posts an event, and no event loop runs between the steps of a test.
        // Without this call the QPointer would still be set after the dialog has asked for its
        // deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The index is the page number. The ampersand marks the shortcut letter and is part of the
// compared text, as is the trailing blank of the last entry. Pages 5 and 9 carry a single blank.
constexpr const char* Reitertexte[12] = {"&Anfangskapital", "Anfangs&besitz",
                                         "&Kaufpreise",     "&Steuern",
                                         "Ma&ximalbesitz",  " ",
                                         "&Produktion",     "Be&darf",
                                         "&Lagerkapazität", " ",
                                         "&Endabrechnung",  "&Optionen "};
// Same index as Reitertexte. The blanks around the titles are compared too; the first title has
// none.
constexpr const char* Rahmen[12] = {"Anfangskapital",
                                    " Anfangsbesitz an Land, Gebäuden und Korn ",
                                    " Kaufpreise für Land, Gebäude und Korn ",
                                    " Steuern auf Gebäude ",
                                    " Maximalbesitz an Land und Gebäuden ",
                                    "5 Leer",
                                    " Produktion (Korn) ",
                                    " Bedarf an Ernährungsproduktion (Korn) ",
                                    " Lagerkapazität ",
                                    "9 Leer",
                                    " Preise für die Endabrechnung ",
                                    " Optionen "};

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for the slot with the same name, which then runs once for each row.
class frmVorgabenTest : public QObject {
    Q_OBJECT
  private slots:
    void aufbauUndSeiten();
    void felderAusDemSpiel();
    void zahlenregel_data();
    void zahlenregel();
    void alleSeitenUndVersteckteFelderGespeichert();
    void zweiGruppen();
    void schuldenBleibenNachAbbruch();
    void zuGrosseZahl_data();
    void zuGrosseZahl();
    void ueberlaufStelltWiederHer();
    void auswahlBeimFokus();
    void nachDateiOeffnenNeuGefuellt();
    void neuesSpielMitVorgabenSpielen();
    void fuellenOhneZuUebernehmen_data();
    void fuellenOhneZuUebernehmen();
    void neuesSpielZeigtErsteSeite();
    void tippsFolgenDenNamen();
};

void frmVorgabenTest::aufbauUndSeiten() {
    Dialog d;
    QCOMPARE(d.f->windowTitle(), QStringLiteral("Vorgaben"));
    QVERIFY(d.f->isHidden()); // created hidden, the main window shows it
    QCOMPARE(d.f->size(), QSize(466, 257));
    auto* tab = d.kind<Registerleiste>("tabWertung");
    QCOMPARE(tab->anzahl(), 12);
    QCOMPARE(tab->aktuell(), 0);
    for (int i = 0; i < 12; ++i) {
        QCOMPARE(tab->reiter(i)->text(), QString::fromUtf8(Reitertexte[i]));
        QCOMPARE(d.kind<QGroupBox>(QStringLiteral("fraWertung_%1").arg(i))->title(),
                 QString::fromUtf8(Rahmen[i]));
    }
    for (int k = 1; k <= 11; ++k)
        QVERIFY(d.kind<SvgBild>(QStringLiteral("picArt_%1").arg(k))->bildGeladen());
    for (int g = 1; g <= 4; ++g)
        QVERIFY(d.kind<SvgBild>(QStringLiteral("picGruppe_%1").arg(g))->bildGeladen());

    // The dialog is never shown in this test, so isVisible() would be false for every child.
    // isHidden() tells which widgets were hidden explicitly and so works here.
    for (int seite = 0; seite < 12; ++seite) {
        tab->setAktuell(seite);
        for (int i = 0; i < 12; ++i) {
            auto* rahmen = d.kind<QGroupBox>(QStringLiteral("fraWertung_%1").arg(i));
            QCOMPARE(!rahmen->isHidden(), i == seite);
            // Every page's frame takes the same rectangle, so switching pages is only a matter of
            // hiding and showing.
            if (i == seite) QCOMPARE(rahmen->geometry(), QRect(16, 80, 414, 129));
        }
        // The group pictures belong to the capital page alone. The kind pictures stand on pages 1
        // to 10, the empty pages 5 and 9 included.
        for (int g = 1; g <= 4; ++g)
            QCOMPARE(!d.kind(QStringLiteral("picGruppe_%1").arg(g))->isHidden(), seite == 0);
        for (int k = 1; k <= 11; ++k)
            QCOMPARE(!d.kind(QStringLiteral("picArt_%1").arg(k))->isHidden(),
                     seite != 0 && seite != 11);
    }
    // The empty pages have no fields; the options page has the debts options.
    for (int seite : {5, 9, 11})
        QVERIFY(d.kind<QGroupBox>(QStringLiteral("fraWertung_%1").arg(seite))
                    ->findChildren<QLineEdit*>()
                    .isEmpty());
    QCOMPARE(d.kind<QGroupBox>("fraSchulden")->title(), QStringLiteral("Schulden"));
    QCOMPARE(d.kind<QRadioButton>("optSchulden_0")->text(),
             QStringLiteral("Schulden nicht zulassen"));
    QCOMPARE(d.kind<QRadioButton>("optSchulden_1")->text(), QStringLiteral("Schulden zulassen"));

    // Visible fields of the production and need pages; every field lies
    // to the right of its kind's picture.
    for (int k = 1; k <= 11; ++k) {
        // Fields for the other kinds exist but stay hidden. They must remain findable, because OK
        // stores their texts as well.
        QCOMPARE(!d.feld(QStringLiteral("txtKProduktion_%1").arg(k))->isHidden(),
                 k == 2 || k == 6 || k == 9);
        QCOMPARE(!d.feld(QStringLiteral("txtKBedarf_%1").arg(k))->isHidden(),
                 k >= 3 && k <= 10 && k != 9);
        tab->setAktuell(2);
        QLineEdit* feld = d.feld(QStringLiteral("txtKosten_%1").arg(k));
        const QRect bild = d.kind(QStringLiteral("picArt_%1").arg(k))->geometry();
        // The field's own position is relative to its parent, so it is mapped into dialog
        // coordinates first. The picture's geometry is used as it is, which fits only as long as
        // the pictures sit directly on the dialog.
        const QRect ort(feld->mapTo(d.f.data(), QPoint(0, 0)), feld->size());
        QVERIFY(ort.left() > bild.right());
        // Two pixels of play allow for rounding and for differing heights of field and picture.
        QVERIFY(qAbs(ort.center().y() - bild.center().y()) <= 2);
    }
    QCOMPARE(d.kind<QGroupBox>("fraWertung_8")->findChildren<QLineEdit*>().size(), 1);
    for (const char* k : {"cmdOK", "cmdAbbruch", "cmdHilfe"})
        QVERIFY(!d.kind<QPushButton>(QString::fromLatin1(k))->icon().isNull());
}

void frmVorgabenTest::felderAusDemSpiel() {
    Dialog d;
    // Written straight into the game, past the session, so the dialog is created again to pick the
    // value up.
    d.s().Startkapital(3) = -5;
    d.Erzeugen();
    // A capital that is not negative is shown with a blank in front, a negative one with its sign
    // in that place. The other fields have no such blank.
    QCOMPARE(d.feld("txtKapital_1")->text(), QStringLiteral(" 100"));
    QCOMPARE(d.feld("txtKapital_3")->text(), QStringLiteral("-5"));
    QCOMPARE(d.feld("txtABesitz_1")->text(), QStringLiteral("6"));
    QCOMPARE(d.feld("txtKosten_3")->text(), QStringLiteral("70"));
    QCOMPARE(d.feld("txtSteuer_4")->text(), QStringLiteral("50"));
    QCOMPARE(d.feld("txtMBesitz_9")->text(), QStringLiteral("1000"));
    QCOMPARE(d.feld("txtKProduktion_6")->text(), QStringLiteral("4"));
    QCOMPARE(d.feld("txtKBedarf_5")->text(), QStringLiteral("1"));
    QCOMPARE(d.feld("txtLKapazitaet_8")->text(), QStringLiteral("20"));
    QCOMPARE(d.feld("txtEndAb_4")->text(), QStringLiteral("320"));
    QVERIFY(d.kind<QRadioButton>("optSchulden_0")->isChecked());
    QCOMPARE(d.feld("txtKosten_3")->toolTip(), QStringLiteral("Kathedrale"));
}

// The rule the rows pin down: leading blanks are skipped, the number ends at the first character
// that cannot belong to it, and a text without a number counts as 0. The decimal sign is the
// point, so a comma ends the number.
void frmVorgabenTest::zahlenregel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("preis");
    QTest::newRow("nur Buchstaben") << "Kathedrale" << 0;
    QTest::newRow("Komma beendet die Zahl") << "12,5" << 12;
    QTest::newRow("leer") << "" << 0;
    // 7.5 becomes 8. This row alone fits both rounding halves up and rounding them to the even
    // number.
    QTest::newRow("Punkt, gerundet") << "  7.5" << 8;
    QTest::newRow("Zahl mit Wort") << "45 Taler" << 45;
    QTest::newRow("negativ") << "-3" << -3;
}

void frmVorgabenTest::zahlenregel() {
    QFETCH(QString, text);
    QFETCH(int, preis);
    Dialog d;
    d.f->show();
    d.setzen("txtKosten_3", text);
    d.f->cmdOK_Click();
    QCOMPARE(d.s().Preis(3), preis);
    QVERIFY(d.f->isHidden());
    // Only the game receives the parsed number: after "12,5" the price is 12 while the field still
    // reads "12,5".
    QCOMPARE(d.feld("txtKosten_3")->text(), text); // the fields keep the entered texts
    QCOMPARE(d.app.programmwerte.Geaendert, 1);
    QCOMPARE(d.app.spielplanAnzeigen, 1);
    QVERIFY(d.app.meldungen.isEmpty());
}

void frmVorgabenTest::alleSeitenUndVersteckteFelderGespeichert() {
    Dialog d;
    // Ties the prefix of the field names to the game list they are stored in. The number k in the
    // field name is also the index into that list.
    struct Liste16 {
        const char* feld;
        Liste<int16_t> Spiel::*liste;
        int basis;
    };
    const Liste16 listen[] = {
        // Small figures, distinct per list, so that the recompute stays in range.
        {"txtABesitz", &Spiel::Anfangsbesitz, 0},
        {"txtKosten", &Spiel::Preis, 20},
        {"txtSteuer", &Spiel::Steuersatz, 1},
        {"txtMBesitz", &Spiel::Kauflimit, 100},
        {"txtKProduktion", &Spiel::Produktionssatz, 3},
        {"txtKBedarf", &Spiel::Bedarfssatz, 2},
        {"txtEndAb", &Spiel::Endpreis, 60},
    };
    // The bases differ, so for one k no two lists receive the same number. For k = 3 the figures
    // are 3, 23, 4, 103, 6, 5 and 63, and a field stored in the wrong list would show.
    for (const Liste16& l : listen)
        for (int k = 1; k <= 11; ++k)
            d.setzen(QStringLiteral("%1_%2").arg(QLatin1String(l.feld)).arg(k),
                     QString::number(l.basis + k));
    for (int g = 1; g <= 4; ++g)
        d.setzen(QStringLiteral("txtKapital_%1").arg(g), QString::number(1000 * g));
    d.setzen("txtLKapazitaet_8", "33");
    d.f->show();
    d.f->cmdOK_Click();

    // If a message did appear, its text is printed with the failure. value(0) also copes with an
    // empty list, where an index would not.
    QVERIFY2(d.app.meldungen.isEmpty(), qPrintable(d.app.meldungen.value(0).text));
    for (const Liste16& l : listen)
        for (int k = 1; k <= 11; ++k) {
            // The parentheses around the member access are needed, since a call binds tighter than
            // the .* operator.
            QCOMPARE((d.s().*l.liste)(k), l.basis + k); // hidden fields included
        }
    for (int g = 1; g <= 4; ++g) {
        QCOMPARE(d.s().Startkapital(g), 1000 * g);
        // The fortune in year 0 has to follow the initial capital, although no field sets it
        // directly.
        QCOMPARE(d.s().Vermoegen(g, 0), 1000 * g);
        QCOMPARE(d.s().Besitz(g, 5, 0), 5); // recomputed from the new initial holdings
    }
    QCOMPARE(d.s().Lagerkapazitaet, 33);
    QCOMPARE(d.s().Besitzname(1), std::string("Land")); // names are not edited here
}

void frmVorgabenTest::zweiGruppen() {
    Dialog d;
    d.s().AnzGruppen = 2;
    // The order matters: the group count sets the size of the tables, and the standard values can
    // only be filled into tables that already have that size. The upper bound of 2 checked at the
    // end comes from here.
    TabellenDimensionieren(d.s());
    StandardVorgaben(d.s());
    QVERIFY(AllesBerechnen(d.s()));
    d.Erzeugen();
    QCOMPARE(d.feld("txtKapital_2")->text(), QStringLiteral(" 100"));
    // The fields of groups 3 and 4 still exist in a game of two groups, but they are empty and OK
    // must not read them.
    QCOMPARE(d.feld("txtKapital_3")->text(), QString());
    QCOMPARE(d.feld("txtKapital_4")->text(), QString());
    d.setzen("txtKapital_1", "150");
    d.setzen("txtKapital_3", "99999"); // would be refused if it were read
    d.setzen("txtKapital_4", "77");
    d.f->show();
    d.f->cmdOK_Click();
    QVERIFY(d.app.meldungen.isEmpty());
    QVERIFY(d.f->isHidden());
    QCOMPARE(d.s().Startkapital(1), 150);
    QCOMPARE(d.s().Startkapital.obergrenze(), 2);
}

// The debts option takes effect on the click, unlike the text fields, which wait for OK. Cancel
// therefore drops the typed price but leaves the option changed.
void frmVorgabenTest::schuldenBleibenNachAbbruch() {
    Dialog d;
    d.f->show();
    QTest::mouseClick(d.kind<QRadioButton>("optSchulden_1"), Qt::LeftButton);
    QCOMPARE(d.s().SchuldenErlaubt, 1); // at once, without OK
    d.setzen("txtKosten_3", "5");
    QTest::mouseClick(d.kind<QPushButton>("cmdAbbruch"), Qt::LeftButton);
    Dialog::Aufraeumen();
    QVERIFY(d.f.isNull()); // discarded
    QCOMPARE(d.s().SchuldenErlaubt, 1);
    QCOMPARE(d.s().Preis(3), 70); // nothing stored
    // The option is part of the game and its file.
    QCOMPARE(d.app.programmwerte.Geaendert, 1);
    // The click is recorded as a step of its own, and the cancelled price leaves none.
    QCOMPARE(d.app.schritte, QStringList{QStringLiteral("Schulden zulassen")});

    d.Erzeugen(); // the next showing creates it anew from the game
    QVERIFY(d.kind<QRadioButton>("optSchulden_1")->isChecked());
    QCOMPARE(d.feld("txtKosten_3")->text(), QStringLiteral("70"));
    d.kind<QRadioButton>("optSchulden_0")->click();
    QCOMPARE(d.s().SchuldenErlaubt, 0);
    d.kind<QRadioButton>("optSchulden_0")->click(); // no change, no step
    // One step for allowing the debts and one for forbidding them again; the repeated click adds
    // none.
    QCOMPARE(d.app.schritte.size(), 2);
}

// The limits are those of a signed 16-bit number, -32768 to 32767. The message names the field by
// its kind or group, and seite is the page the dialog must turn to.
void frmVorgabenTest::zuGrosseZahl_data() {
    QTest::addColumn<QString>("feld");
    QTest::addColumn<int>("seite");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("Kaufpreis") << "txtKosten_3" << 2 << "40000"
                               << "Kaufpreis Kathedrale: Zahl zu groß, höchstens 32767";
    QTest::newRow("Kapital zu klein")
        << "txtKapital_2" << 0 << "-32769"
        << "Anfangskapital Schwertbrüder: Zahl zu klein, mindestens -32768";
    // Lies within half a unit of the limit: rounded as in zahlenregel it would be 32768, so
    // cutting off the fraction before the check would let it pass.
    QTest::newRow("Lagerkapazität") << "txtLKapazitaet_8" << 8 << "32767.5"
                                    << "Lagerkapazität: Zahl zu groß, höchstens 32767";
    // 400 nines are more than a double can hold, which ends at about 1.8e308. The result must
    // still be the ordinary message.
    QTest::newRow("Endpreis, lange Zahl") << "txtEndAb_11" << 10 << QString(400, QLatin1Char('9'))
                                          << "Endpreis Brot: Zahl zu groß, höchstens 32767";
}

void frmVorgabenTest::zuGrosseZahl() {
    QFETCH(QString, feld);
    QFETCH(int, seite);
    QFETCH(QString, text);
    QFETCH(QString, meldung);
    Dialog d;
    // A copy, not a reference, so that the later comparison covers the whole game.
    const Spiel vorher = d.s();
    d.f->show();
    d.setzen("txtKosten_1", "1"); // a valid change elsewhere is not stored either
    d.setzen(feld, text);
    d.f->cmdOK_Click();

    QVERIFY(d.s() == vorher);
    QVERIFY(d.f->isVisible());
    QCOMPARE(d.app.meldungen.size(), 1);
    QCOMPARE(d.app.meldungen[0].text, meldung);
    QCOMPARE(d.kind<Registerleiste>("tabWertung")->aktuell(), seite);
    QVERIFY(!d.kind(QStringLiteral("fraWertung_%1").arg(seite))->isHidden());
    // focusWidget() names the child that would have the focus even when the window is not active,
    // so the check does not depend on the window system.
    QCOMPARE(d.f->focusWidget(), d.feld(feld));
    QCOMPARE(d.app.programmwerte.Geaendert, 0);
    QCOMPARE(d.app.spielplanAnzeigen, 0);
}

void frmVorgabenTest::ueberlaufStelltWiederHer() {
    Dialog d;
    const Spiel vorher = d.s();
    d.f->show();
    // Both figures are below 32767 and pass the check of the single fields. Only the calculation
    // with them, 30000 * 30000 = 900000000, fails, and the game must then equal the copy taken
    // before.
    d.setzen("txtABesitz_5", "30000");
    d.setzen("txtSteuer_5", "30000"); // 30000 houses x 30000 Taler tax
    d.f->cmdOK_Click();
    QVERIFY(d.s() == vorher);
    QVERIFY(d.f->isVisible());
    QCOMPARE(d.app.meldungen.size(), 1);
    QVERIFY(d.app.meldungen[0].text.startsWith(QStringLiteral("Zahlenüberlauf")));
    QVERIFY(
        d.app.meldungen[0].text.endsWith(QStringLiteral("Die bisherigen Vorgaben gelten weiter.")));
    QCOMPARE(d.app.programmwerte.Geaendert, 0);
    QCOMPARE(d.app.spielplanAnzeigen, 0);

    // The dialog stayed open with its texts, so only the two figures at fault have to be entered
    // again.
    d.setzen("txtABesitz_5", "5"); // corrected, OK goes through
    d.setzen("txtSteuer_5", "16");
    d.f->cmdOK_Click();
    QVERIFY(d.f->isHidden());
    QCOMPARE(d.s().Anfangsbesitz(5), 5);
    QCOMPARE(d.s().Steuersatz(5), 16);
}

void frmVorgabenTest::auswahlBeimFokus() {
    Dialog d;
    // Sends the focus event directly, so the dialog need not be shown or active. Deselecting first
    // rules out a leftover selection, and processEvents() lets a selection that was put off until
    // after the event take place.
    auto fokus = [](QLineEdit* feld) {
        feld->deselect();
        QFocusEvent ein(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(feld, &ein);
        QCoreApplication::processEvents();
        return feld->selectedText();
    };
    d.setzen("txtKapital_2", " 250");
    QCOMPARE(fokus(d.feld("txtKapital_2")), QStringLiteral(" 250"));
    QCOMPARE(fokus(d.feld("txtEndAb_10")), QStringLiteral("35"));
    // The field holds 20 in the standard game, so the empty result means that nothing is selected,
    // not that there is no text.
    QCOMPARE(fokus(d.feld("txtLKapazitaet_8")), QString()); // the capacity field does not
}

void frmVorgabenTest::nachDateiOeffnenNeuGefuellt() {
    Dialog d;
    // As a file would: other parameters in the game than in the fields.
    auto oeffnen = [&](int16_t kapital, int16_t preis) {
        // Works on a copy and swaps it in as a whole through the session, so the dialog learns of
        // the change as it would with a real file.
        Spiel datei = d.s();
        datei.Startkapital(1) = kapital;
        datei.Vermoegen(1, 0) = kapital;
        datei.Preis(3) = preis;
        datei.Produktionssatz(2) = 7;
        datei.Lagerkapazitaet = 40;
        // Inside a lambda a failing QVERIFY returns from the lambda only. The test is marked as
        // failed, but the calling slot goes on.
        QVERIFY(AllesBerechnen(datei));
        d.app.sitzung().Ersetzen(datei, QStringLiteral("Öffnen"), true);
    };
    oeffnen(250, 90);
    // A hidden dialog is not refilled when the game is replaced; that waits for the next showing.
    QCOMPARE(d.feld("txtKosten_3")->text(), QStringLiteral("70")); // until it is shown
    d.f->show();
    QCOMPARE(d.feld("txtKapital_1")->text(), QStringLiteral(" 250"));
    QCOMPARE(d.feld("txtKosten_3")->text(), QStringLiteral("90"));
    QCOMPARE(d.feld("txtKProduktion_2")->text(), QStringLiteral("7"));
    QCOMPARE(d.feld("txtLKapazitaet_8")->text(), QStringLiteral("40"));
    // Confirming to change one price keeps the rest of the opened game.
    d.setzen("txtKosten_4", "120");
    // OK writes all fields, not just the changed one. Without the refill on showing, the old price
    // of 70 and capital of 100 would overwrite the opened game.
    d.f->cmdOK_Click();
    QCOMPARE(d.s().Startkapital(1), 250);
    QCOMPARE(d.s().Preis(3), 90);
    QCOMPARE(d.s().Preis(4), 120);
    QCOMPARE(d.s().Lagerkapazitaet, 40);

    // Later showings without a file opened keep the texts.
    d.setzen("txtKosten_3", "91");
    // The game still holds 90 here. The typed 91 survives because no game was opened since the
    // last filling.
    d.f->show();
    QCOMPARE(d.feld("txtKosten_3")->text(), QStringLiteral("91"));
    // A file opened while the dialog is on screen fills it at once.
    oeffnen(300, 95);
    QCOMPARE(d.feld("txtKapital_1")->text(), QStringLiteral(" 300"));
    QCOMPARE(d.feld("txtKosten_3")->text(), QStringLiteral("95"));
}

// A leader starts a 2-group, 15-year game, gives it the parameters still in
// the dialog and buys on the board.
void frmVorgabenTest::neuesSpielMitVorgabenSpielen() {
    Dialog d;
    d.setzen("txtKapital_1", "200");
    auto* neu = new frmStaerke(d.app);
    neu->optGruppen_Click(2);
    neu->optSpielzeit_Click(3);
    // Queued before the click, because the question is asked and answered within
    // cmdStaerke_Click().
    d.app.skript.antworten.push_back(Antwort::Ja);
    neu->cmdStaerke_Click();
    Dialog::Aufraeumen();
    QCOMPARE(d.s().AnzGruppen, 2);
    QCOMPARE(d.s().AnzJahre, 15);
    // The new game starts with its prices at 0; the figures come from the dialog in the next part.
    QCOMPARE(d.s().Preis(3), 0);

    d.f->show(); // after a new game the dialog keeps its last texts
    QCOMPARE(d.feld("txtKapital_1")->text(), QStringLiteral("200"));
    // A new game does not refill the fields, unlike an opened file. The 70 left over from the
    // standard game is what OK then stores.
    QCOMPARE(d.feld("txtKosten_3")->text(), QStringLiteral("70"));
    d.f->cmdOK_Click();
    QVERIFY(d.app.meldungen.isEmpty());
    QCOMPARE(d.s().Preis(3), 70);
    QCOMPARE(d.s().Vermoegen(1, 0), 200);
    QCOMPARE(d.s().Vermoegen(2, 0), 100);
    QCOMPARE(d.s().Besitz(2, 1, 0), 6);
    QCOMPARE(d.app.programmwerte.Geaendert, 1);

    frmSpiel plan(d.app);
    plan.grpGruppe_Click(1);
    // Taken before the first purchase, so the sum at the end needs no knowledge of the income of
    // year 1.
    const int geld = d.s().Vermoegen(1, 1);
    // The new game keeps the land use: the cathedral needs four more land.
    plan.spnKaufen_SpinUp(3);
    QCOMPARE(d.app.meldungen.size(), 1);
    QCOMPARE(d.app.meldungen[0].text, QStringLiteral("Dafür reicht das Land nicht !"));
    // Emptied so that the later isEmpty() check covers only the purchases that follow.
    d.app.meldungen.clear();
    for (int i = 0; i < 4; ++i)
        plan.spnKaufen_SpinUp(ArtLand);
    plan.spnKaufen_SpinUp(3);
    QVERIFY(d.app.meldungen.isEmpty());
    QCOMPARE(d.s().Erwerb(1, 3, 1), 1);
    // The 6 initial land and the 4 bought make 10, and with the cathedral all of it is in use.
    QCOMPARE(d.s().LandBebaut(1, d.s().summenzeile(), 1), 10);
    // Four land at 30 and one cathedral at 70 cost 190; the refused first attempt must not have
    // cost anything.
    QCOMPARE(d.s().Vermoegen(1, 1), geld - 4 * 30 - 70);
}

// "Standardwerte" and "Aus Spiel übernehmen …" fill every page's fields and
// nothing else: the game changes with OK, as one step.
void frmVorgabenTest::fuellenOhneZuUebernehmen_data() {
    QTest::addColumn<QString>("knopf");
    QTest::addColumn<bool>("gewaehlt");
    QTest::addColumn<QString>("kapital");
    QTest::addColumn<QString>("preis");
    QTest::addColumn<QString>("lager");
    // clang-format off
    QTest::newRow("Standardwerte")      << "cmdStandardwerte" << true  << " 100" << "70" << "20";
    QTest::newRow("aus einem Spiel")    << "cmdAusSpiel"      << true  << " 555" << "12" << "77";
    // With no game chosen the fields keep the zeros they had. OK still stores them and counts as
    // one step.
    QTest::newRow("kein Spiel gewählt") << "cmdAusSpiel"      << false << " 0"   << "0"  << "0";
    // clang-format on
}

void frmVorgabenTest::fuellenOhneZuUebernehmen() {
    QFETCH(QString, knopf);
    QFETCH(bool, gewaehlt);
    QFETCH(QString, kapital);
    QFETCH(QString, preis);
    QFETCH(QString, lager);
    // A new game of three groups: every figure 0.
    Dialog d;
    // Sets up the game without leaving a step behind, which the isEmpty() check on the steps
    // before OK relies on.
    Einrichten(d.app.sitzung(), [](Spiel& s) {
        s.AnzGruppen = 3;
        TabellenDimensionieren(s);
    });
    d.Erzeugen();
    // As the new game fills them.
    for (const char* name : {"txtKapital_1", "txtKapital_3"})
        QCOMPARE(d.feld(name)->text(), QStringLiteral(" 0"));
    for (const char* name : {"txtKosten_3", "txtLKapazitaet_8"})
        d.setzen(name, "0");
    Spiel gespeichert = NeuesStandardspiel();
    gespeichert.Startkapital(1) = 555;
    gespeichert.Startkapital(3) = 555;
    gespeichert.Preis(3) = 12;
    gespeichert.Lagerkapazitaet = 77;
    int gefragt = 0;
    // Takes the place of the dialog's own way of choosing a game, so no file is needed. An empty
    // optional stands for a choice that was called off, and the counter shows that the standard
    // values are filled in without asking.
    d.f->SpielWaehlen = [&]() -> std::optional<Spiel> {
        ++gefragt;
        if (!gewaehlt) return std::nullopt;
        return gespeichert;
    };
    const Spiel vorher = d.s();
    d.f->show();
    QTest::mouseClick(d.kind<QPushButton>(knopf), Qt::LeftButton);
    QCOMPARE(gefragt, knopf == "cmdAusSpiel" ? 1 : 0);
    QCOMPARE(d.feld("txtKapital_1")->text(), kapital);
    QCOMPARE(d.feld("txtKapital_3")->text(), kapital);
    QCOMPARE(d.feld("txtKosten_3")->text(), preis);
    QCOMPARE(d.feld("txtLKapazitaet_8")->text(), lager);
    QVERIFY(d.s() == vorher);
    QVERIFY(d.app.schritte.isEmpty());
    d.f->cmdOK_Click();
    QCOMPARE(d.app.verlaufsschritte(), QStringList{QStringLiteral("Vorgaben")});
    QCOMPARE(QString::number(d.s().Preis(3)), preis);
    // The field text has a blank in front of the number, QString::number() gives none, hence
    // trimmed(). Group 3 is the last one of this game.
    QCOMPARE(QString::number(d.s().Vermoegen(3, 0)), kapital.trimmed());
}

// After a new game the dialog opens on its first page with the line that OK
// starts the game; the line goes with the dialog.
void frmVorgabenTest::neuesSpielZeigtErsteSeite() {
    Dialog d;
    // Starts away from page 0, otherwise the jump to the first page could not be told from no jump
    // at all.
    d.f->SeiteZeigen(3);
    d.f->show();
    auto* zeile = d.kind<QLabel>("lblNeuesSpiel");
    QVERIFY(!zeile->isVisible());
    d.f->hide();
    d.f->FuerNeuesSpielZeigen();
    QVERIFY(d.f->isVisible());
    QCOMPARE(d.kind<Registerleiste>("tabWertung")->aktuell(), 0);
    QVERIFY(zeile->isVisible());
    QCOMPARE(zeile->text(), QStringLiteral("OK beginnt das Spiel mit diesen Werten."));
    // The line must end within the width of the page frame, or its text would be cut off.
    QVERIFY(zeile->geometry().right() < d.kind<QGroupBox>("fraWertung_0")->width());
    d.f->cmdOK_Click();
    QVERIFY(!d.f->isVisible());
    // An ordinary showing after OK must not bring the line back.
    d.f->show();
    QVERIFY(!zeile->isVisible());
}

// The capital fields carry the groups' names, the kind fields the kinds';
// both follow a change of the names.
void frmVorgabenTest::tippsFolgenDenNamen() {
    Dialog d;
    QCOMPARE(d.feld("txtKapital_2")->toolTip(), QString::fromStdString(d.s().Gruppenname(2)));
    QCOMPARE(d.feld("txtKosten_2")->toolTip(), QString::fromStdString(d.s().Besitzname(2)));
    // The dialog is hidden and not created again here. Unlike the field texts, which wait for the
    // next showing, the tips have to follow at once.
    d.app.sitzung().Aendern(QStringLiteral("Namen"), [](Spiel& s) {
        s.Gruppenname(2) = "Neue Gilde";
        s.Besitzname(2) = "Acker";
        return true;
    });
    QCOMPARE(d.feld("txtKapital_2")->toolTip(), QStringLiteral("Neue Gilde"));
    QCOMPARE(d.feld("txtKosten_2")->toolTip(), QStringLiteral("Acker"));
}

// Supplies main() with the application object that widgets need. The .moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(frmVorgabenTest)
#include "frmVorgaben_test.moc"
