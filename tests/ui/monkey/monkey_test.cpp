// Random actions on the real main window (board, evaluation windows, parameters
// dialog), each checked against a shadow game that only the rules change.
#include "nachrechnung.h"

#include "model/diagramm.h"
#include "model/jahresrechnung.h"
#include "model/kauf.h"
#include "model/spieltabellen.h"
#include "persistence/spieldatei.h"
#include "persistence/wiederherstellungsdatei.h"
#include "tests/support/spielvergleich.h"
#include "tests/ui/support/skript_plattform.h"
#include "ui/board/frmSpiel.h"
#include "ui/board/spinbutton.h"
#include "ui/common/panel3d.h"
#include "ui/common/verlauf.h"
#include "ui/main/frmMDI.h"
#include "ui/main/wiederherstellung.h"
#include "ui/settings/frmVorgaben.h"
#include "ui/views/frmBesitz.h"
#include "ui/views/frmTabelle.h"
#include "ui/views/frmTabelleV.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <malloc.h>

#include <array>
#include <deque>
#include <limits>
#include <map>
#include <random>

using namespace varlo;
using namespace varlo::ui;

namespace {

// Drives the real main window with random clicks and keys and repeats each action on a shadow game
// that is changed through the model's own rules. Affe holds both sides: the window with its
// autosave, and soll_ with the expected messages, history, open windows and dialog fields. Schritt
// empties the message lists, performs one action and books what it should lead to; Pruefen then
// compares the two sides. The first difference is kept in fehler and ends the run.
// MonkeyTest::affe does this with a new Affe for each seed, so a failing run can be repeated from
// its seed.
struct Meldung {
    int bild;
    QString text;
    int zahl;
    QString knopf;
    bool operator==(const Meldung&) const = default;
};

// Turns a message list into one line for the failure report; an empty list reads "keine", so a
// missing message is as visible as a wrong one.
QString Beschreibung(const QList<Meldung>& m) {
    QStringList z;
    for (const Meldung& x : m)
        z << QStringLiteral("(%1, \"%2\", %3, \"%4\")")
                 .arg(x.bild)
                 .arg(x.text)
                 .arg(x.zahl)
                 .arg(x.knopf);
    return z.isEmpty() ? QStringLiteral("keine") : z.join(QStringLiteral(", "));
}

// The real main window; the messages it shows are also written down.
class Hauptfenster : public frmMDI {
  public:
    using frmMDI::frmMDI;
    // What the window showed during the current step. Schritt empties it before the action, and
    // Vergleichen compares it in order with meldungenSoll_.
    QList<Meldung> meldungen;
    void MeldungZeigen(int bild, const QString& text, int zahl, const QString& knopf) override {
        meldungen.append({bild, text, zahl, knopf});
        // Forwarded after recording, so the message really appears and can hold the keyboard,
        // which VerlaufAktion has to deal with.
        frmMDI::MeldungZeigen(bild, text, zahl, knopf);
    }
};

// The parameter pages with fields, the list each one writes and the range the
// monkey draws its everyday values from.
struct Vorgabenseite {
    int seite;
    // The fields the monkey may change. A page can have more entries in felder_ than are named
    // here, because FelderAusSpiel goes by the counts in the game.
    std::vector<int> felder;
    Liste<int16_t> Spiel::*liste; // null: capital (page 0) or capacity (page 8)
    int von, bis;
};

// Both ends are included: Bereich(1, 4) gives 1, 2, 3, 4. With von above bis the result is empty.
std::vector<int> Bereich(int von, int bis) {
    std::vector<int> v;
    for (int i = von; i <= bis; ++i)
        v.push_back(i);
    return v;
}

// Built once and kept for the whole run, so references to its entries, as FelderAendern holds
// them, stay valid. Each page number appears once, and the loops that search for a page rely on
// that.
const std::vector<Vorgabenseite>& Vorgabenseiten() {
    static const std::vector<Vorgabenseite> seiten = {
        {0, Bereich(1, 4), nullptr, -200, 3000},
        {1, Bereich(1, 11), &Spiel::Anfangsbesitz, 0, 3}, // land: see Feldwert
        {2, Bereich(1, 11), &Spiel::Preis, 0, 150},
        {3, Bereich(1, 11), &Spiel::Steuersatz, 0, 60},
        {4, Bereich(1, 11), &Spiel::Kauflimit, 0, 40},
        {6, {2, 6, 9}, &Spiel::Produktionssatz, 0, 12},
        {7, {3, 4, 5, 6, 7, 8, 10}, &Spiel::Bedarfssatz, 0, 6},
        {8, {ArtLagerhalle}, nullptr, 0, 40},
        {10, Bereich(1, 11), &Spiel::Endpreis, 0, 400},
    };
    return seiten;
}

// Heap bytes of a game's tables and lists.
std::size_t SpielBytes(const Spiel& s) {
    // Starts with the remark's buffer; the tables follow. The struct itself is not counted here,
    // Aufnahme::bytes adds it through its own size.
    std::size_t n = s.Bemerkung.capacity();
    FuerJedeTabelle([&](const auto& e) {
        using Typ = typename std::remove_cvref_t<decltype(e)>::Typ;
        // The bounds are highest indices, not counts, hence the + 1 in each dimension. A Tabelle3
        // with bounds 4, 12 and 13 has 5 * 13 * 14 = 910 cells and counts as 1820 bytes.
        const Typ& t = s.*e.glied;
        if constexpr (std::is_same_v<Typ, Tabelle3>)
            n += 2u * static_cast<std::size_t>((t.gOben() + 1) * (t.kOben() + 1) * (t.yOben() + 1));
        else if constexpr (std::is_same_v<Typ, Tabelle2>)
            n += 2u * static_cast<std::size_t>((t.gOben() + 1) * (t.yOben() + 1));
        else
            n += static_cast<std::size_t>(t.obergrenze() + 1) * sizeof(t(0));
    });
    return n;
}

struct Speicherstand {
    long rss = 0;                     // KB
    std::size_t belegt = 0, frei = 0; // KB the allocator hands out, holds free
};

Speicherstand SpeicherJetzt() {
    Speicherstand m;
    // Linux lists the resident memory in a line starting with "VmRSS:". The six characters of that
    // label are cut off and the first word of the rest is the number in KB. If the file can't be
    // opened, rss stays 0.
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& z : f.readAll().split('\n'))
            if (z.startsWith("VmRSS:")) m.rss = z.mid(6).trimmed().split(' ').value(0).toLong();
    // glibc's own count in bytes, divided down to KB like the RSS. Comparing the two shows whether
    // memory is still in use or only held free by the allocator.
    const struct mallinfo2 mi = mallinfo2();
    m.belegt = mi.uordblks / 1024;
    m.frei = mi.fordblks / 1024;
    return m;
}

// First line of the overflow message; Ueberlauf appends the text of the failed calculation after
// the line break.
const QString Ueberlauftext = QStringLiteral("So große Zahlen kann das Spiel nicht zählen !\n");

class Affe {
  public:
    // The members are ready before this body runs, so the window and its autosave already exist.
    // The window is made active because VerlaufAktion sends its shortcuts to the active window.
    explicit Affe(unsigned seed) : zufall_(seed) {
        hf_.show();
        QApplication::setActiveWindow(&hf_);
        // What the main window's start and the board's loading do.
        soll_ = NeuesStandardspiel();
        // Same order as in the program: the game must be computed before the board is loaded,
        // since BrettLaden draws its bars from the computed figures.
        Rechnen();
        BrettLaden();
        // The parameters dialog exists from the start but is not shown, so vorgabenSichtbar_ stays
        // false. Vergleichen checks the two separately.
        vorgabenDa_ = true;
        FelderAusSpiel();
        // The start state is entry 0 with an empty name. From here on verlauf_[index_] is valid at
        // any time, and Aufnehmen and Vergleichen use it without asking.
        verlauf_.push_back({soll_, {}});
    }

    // Empty as long as both sides agree. Once set it is not overwritten, see Fehler.
    QString fehler;
    // The current action in words, completed with the typed values by FelderAendern. It is used
    // for reports only, no check depends on it.
    QString aktion;

    // Where the memory goes: the process, the allocator, and the program's
    // and the monkey's records.
    QString Speicherbericht() {
        std::size_t protokoll = 0;
        const Spielprotokoll& p = hf_.sitzung().protokoll();
        // Walks the whole record, so a report costs more the longer the run is. That is why it is
        // made only on request.
        for (std::size_t i = 0; i < p.anzahl(); ++i) {
            const Protokolleintrag& e = p.eintrag(i);
            protokoll += sizeof e;
            // libstdc++ keeps strings of up to 15 characters inside the object, which sizeof e has
            // already counted. Only longer ones own a heap block, with one more byte for the
            // closing zero.
            for (const std::string* t : {&e.Zeit, &e.Spieluhr, &e.Text, &e.Begruendung})
                if (t->capacity() > 15) protokoll += t->capacity() + 1;
            protokoll += e.Werte.capacity() * sizeof(Wertwechsel);
        }
        std::size_t schatten = 0;
        for (const Aufnahme& a : verlauf_)
            schatten += a.bytes();
        const Verlauf& v = hf_.verlauf();
        const Speicherstand m = SpeicherJetzt();
        // QString::arg replaces the lowest number still present and reads two-digit markers as a
        // whole, so %10 is not taken for %1 followed by a 0. The order of the arg calls must
        // therefore match the numbers.
        return QStringLiteral(
                   "RSS %1 KB, Heap belegt %2 KB, frei %3 KB; Verlauf %4 Schritte "
                   "%5 KB; Protokoll %6 Einträge %7 KB; Schatten %8 Schritte %9 KB; %10 Widgets")
            .arg(m.rss)
            .arg(m.belegt)
            .arg(m.frei)
            .arg(v.anzahl())
            .arg(v.belegt() / 1024)
            .arg(p.anzahl())
            .arg(protokoll / 1024)
            .arg(verlauf_.size())
            .arg(schatten / 1024)
            .arg(QApplication::allWidgets().size());
    }
    std::map<QString, int> zaehlung; // what the actions led to, for the run's summary

    // Compares only while no error is known. An action may already have reported one, such as a
    // missing control, and comparing after that would only add its consequences.
    bool Pruefen() {
        if (fehler.isEmpty()) Vergleichen();
        return fehler.isEmpty();
    }
    // The record replayed from its starting point gives the game as it
    // would be saved, table for table (varlo-cli pruefen).
    bool ProtokollPruefen() {
        // A mismatch is written into fehler as well, so the Pruefen that follows in
        // MonkeyTest::affe fails even though the result is not looked at there.
        const PruefAntwort a = hf_.sitzung().ProtokollPruefen();
        if (!a.stimmt && fehler.isEmpty()) fehler = QStringLiteral("Spielprotokoll: ") + a.text;
        return a.stimmt;
    }

    void Schritt() {
        // Expected and actual messages are emptied together, before the action, so each comparison
        // covers exactly one step. Emptying only one side would make the next comparison fail.
        meldungenSoll_.clear();
        hinweiseSoll_.clear();
        hf_.meldungen.clear();
        plattform_.nachrichten.clear();
        AktionAusfuehren();
        // schritte_ is raised only two lines further on, so this is true after the 10th, 20th,
        // 30th action. The check waits for the write to disk, which would be slow after every
        // step.
        if (schritte_ % 10 == 9) AutosavePruefen();
        // Objects given to deleteLater are destroyed by the event loop, which does not run between
        // steps. Without this call closed windows could still be found and Vergleichen would take
        // them for open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (++schritte_ % 25 == 0) QCoreApplication::processEvents(); // paints, timers
    }

  private:
    // -----------------------------------------------------------------------
    // The shadow: the rules applied to a game of our own.

    Berechnung Rechnen() {
        // The state before the calculation is kept for NachrechnungPruefen, which gets both games
        // and whether the calculation succeeded. Any text it returns becomes the run's error.
        const Spiel vorher = soll_;
        const Berechnung b = AllesBerechnen(soll_);
        const std::string f = varlo::test::NachrechnungPruefen(vorher, soll_, b.ok);
        if (!f.empty()) Fehler(QStringLiteral("Jahresabrechnung: ") + QString::fromStdString(f));
        // The bars follow every recompute, with the board open or not.
        if (b) DiagrammProzente(soll_);
        // Tests as false on overflow. Taking back the change that caused it is left to the caller,
        // which knows the old value: the year, one purchase counter or the whole game.
        return b;
    }

    // The message the main window owes after an overflow on the board. An overflow in the dialog's
    // values has a different text and number, so VorgabenAktion builds that one itself.
    void Ueberlauf(const Berechnung& b) {
        ++zaehlung[QStringLiteral("Überlauf")];
        meldungenSoll_.append(
            {5, Ueberlauftext + QString::fromStdString(b.meldung()), 1, QStringLiteral("Schade")});
    }

    // What SpielplanAnzeigen leaves: the panels show this game, the bars move.
    void BrettZeichnen() {
        // The percentages are also written into soll_, so the copy kept in brett_ at the end
        // contains them.
        const Diagramm d = DiagrammProzente(soll_);
        // Nothing to compare (every final wealth 0): empty bars, nothing told.
        const bool ohneZahlen = !d.ok() && soll_.MaxEndvermoegen == 0;
        // How many bars get a new value. If the calculation fails at group 3, groups 1 and 2 have
        // theirs and this is 2, while bars 3 and up to AnzGruppen keep what they showed before.
        // With nothing to compare it is 0.
        const int gesetzt = d.ok() ? soll_.AnzGruppen : ohneZahlen ? 0 : d.FehlerGruppe - 1;
        // The board has a fixed number of bars, while AnzGruppen belongs to the game. The smaller
        // of the two keeps the index inside balken_.
        for (int g = 1; g <= std::min(gesetzt, frmSpiel::Gruppen); ++g)
            balken_[static_cast<std::size_t>(g)] = d.Prozent[static_cast<std::size_t>(g)];
        // Bars of groups the game does not have are emptied. If every final wealth is 0 the loop
        // starts at 1 and empties them all.
        for (int g = ohneZahlen ? 1 : soll_.AnzGruppen + 1; g <= frmSpiel::Gruppen; ++g)
            balken_[static_cast<std::size_t>(g)] = 0;
        // Told when the failure begins, not again while it lasts.
        const bool misslungen = !d.ok() && !ohneZahlen;
        if (misslungen && !diagrammFehler_) hinweiseSoll_ << QStringLiteral("Diagramm !?");
        diagrammFehler_ = misslungen;
        // The board's panels are compared with this copy and not with soll_, so a change after
        // which the board is not drawn again must leave the panels as they were.
        brett_ = soll_;
    }

    // An evaluation window chooses the group: the board shows another one at
    // once; the group it shows already changes nothing.
    void GruppeGewaehlt(int g) {
        if (g == soll_.AktGruppe) return;
        soll_.AktGruppe = static_cast<int16_t>(g);
        // With the board closed only the chosen group changes. Choosing a group is neither
        // computed nor recorded as a step.
        if (brettOffen_) BrettZeichnen();
    }

    void BrettLaden() {
        brettOffen_ = true;
        // A newly opened board has told nothing yet, so a diagram failure that still lasts is
        // expected to be told once more.
        diagrammFehler_ = false;
        balken_.fill(0);
        // Year 1, no group; a year that does not fit the figures stays.
        soll_.AktGruppe = 0;
        if (const int16_t jahr = soll_.AktJahr; jahr != 1) {
            soll_.AktJahr = 1;
            // Going back to year 1 needs a new calculation, since the computed figures depend on
            // the year shown. If it overflows, the message is expected and the old year is put
            // back.
            if (const Berechnung b = Rechnen(); !b) {
                Ueberlauf(b);
                soll_.AktJahr = jahr;
            }
        }
        DiagrammProzente(soll_);
        BrettZeichnen();
    }

    void FelderAusSpiel() {
        // Rebuilt from nothing, so values typed but never accepted are gone. The key is page and
        // index: {2, 5} is field 5 of page 2.
        felder_.clear();
        for (const Vorgabenseite& p : Vorgabenseiten())
            for (int i : p.seite == 8
                             ? std::vector<int>{ArtLagerhalle}
                             : Bereich(1, p.seite == 0 ? soll_.AnzGruppen : soll_.AnzArten))
                felder_[{p.seite, i}] = p.seite == 0   ? soll_.Startkapital(i)
                                        : p.seite == 8 ? soll_.Lagerkapazitaet
                                                       : (soll_.*p.liste)(i);
    }

    void FelderInsSpiel() {
        for (const auto& [ort, wert] : felder_) {
            // Every entry is written, not just the changed ones, as OK takes over the whole
            // dialog. Untouched fields put back the value they were filled with.
            const auto [seite, i] = ort;
            if (seite == 0) {
                soll_.Startkapital(i) = wert;
                // The start money stands in two places, and the calculation goes on from the
                // wealth of year 0. Setting only Startkapital would leave the accounts on the old
                // sum.
                soll_.Vermoegen(i, 0) = wert;
            } else if (seite == 8) {
                soll_.Lagerkapazitaet = wert;
            } else {
                for (const Vorgabenseite& p : Vorgabenseiten())
                    if (p.seite == seite) (soll_.*p.liste)(i) = wert;
            }
        }
    }

    // -----------------------------------------------------------------------
    // Finding the controls.

    frmSpiel* brett() { return qobject_cast<frmSpiel*>(hf_.OffenesFenster(Fenster::Spiel)); }
    frmTabelle* tabelle() {
        return qobject_cast<frmTabelle*>(hf_.OffenesFenster(Fenster::Tabelle));
    }
    frmTabelleV* reihen() {
        return qobject_cast<frmTabelleV*>(hf_.OffenesFenster(Fenster::TabelleV));
    }
    frmBesitz* besitz() { return qobject_cast<frmBesitz*>(hf_.OffenesFenster(Fenster::Besitz)); }
    frmVorgaben* vorgaben() {
        return qobject_cast<frmVorgaben*>(hf_.OffenesFenster(Fenster::Vorgaben));
    }

    // A missing control, or a missing window, becomes an error of the run instead of a crash. The
    // result is then null, so callers test it before use.
    template <class T> T* kind(QWidget* w, const QString& name) {
        T* c = w ? w->findChild<T*>(name) : nullptr;
        if (!c) Fehler(QStringLiteral("kein Element %1").arg(name));
        return c;
    }
    void Klick(QWidget* w, const QString& name) {
        if (auto* b = kind<QAbstractButton>(w, name)) QTest::mouseClick(b, Qt::LeftButton);
    }
    void Toolbar(const char* name) {
        // click() acts without a mouse position and does nothing on a disabled button.
        if (auto* b = kind<QAbstractButton>(&hf_, QString::fromLatin1(name))) b->click();
    }

    // Board panels, looked up once per board.
    Panel3D* panel(const QString& name) {
        // panelBrett_ is a QPointer and turns null when its board is destroyed. A new board is
        // recognised even if it lies at the old address, and the pointers to the old panels are
        // dropped before anyone uses them.
        if (panelBrett_ != brett()) {
            panelBrett_ = brett();
            panels_.clear();
        }
        auto it = panels_.find(name);
        // A failed search is stored too, as null. The error is reported once by kind, and later
        // checks skip that panel.
        if (it == panels_.end()) it = panels_.emplace(name, kind<Panel3D>(brett(), name)).first;
        return it->second;
    }

    // Both ends can come up. Every random choice is drawn from zufall_, so an additional draw or a
    // changed order anywhere gives an existing seed a different run.
    int Zahl(int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall_); }
    // Ja(40) is true for 1 to 40 out of 100. Ja(0) would never be true, Ja(100) always.
    bool Ja(int prozent) { return Zahl(1, 100) <= prozent; }

    // -----------------------------------------------------------------------
    // The actions.

    void Drueck(SpinButton* spin, bool hoch) {
        // 80 % of the presses are mouse clicks, a quarter of the height from the top for up and
        // from the bottom for down. The remaining 20 % are shared equally by the arrow keys and
        // plus or minus.
        if (Ja(80))
            QTest::mouseClick(
                spin, Qt::LeftButton, {},
                QPoint(spin->width() / 2, hoch ? spin->height() / 4 : spin->height() * 3 / 4));
        else if (Ja(50))
            QTest::keyClick(spin, hoch ? Qt::Key_Up : Qt::Key_Down);
        else {
            QTest::keyClick(spin, hoch ? Qt::Key_Plus : Qt::Key_Minus);
            // A lone "-" at a purchase spin button reports its change a moment
            // later, as digits may follow; the leader's next key would end it.
            if (!hoch && brett()) brett()->TippenBeenden();
        }
    }

    void GruppeWaehlen() {
        const int g = Zahl(1, frmSpiel::Gruppen);
        aktion = QStringLiteral("Spielplan: Gruppe %1").arg(g);
        Klick(brett(), QStringLiteral("grpGruppe_%1").arg(g));
        // Set and drawn even if the group was chosen already, because the board's own shields
        // redraw it in any case. GruppeGewaehlt, for the other windows, returns early there.
        soll_.AktGruppe = static_cast<int16_t>(g);
        BrettZeichnen();
    }

    void JahrWechseln(bool hoch) {
        aktion =
            hoch ? QStringLiteral("Spielplan: Jahr vor") : QStringLiteral("Spielplan: Jahr zurück");
        if (auto* spin = kind<SpinButton>(brett(), QStringLiteral("spnJahr"))) Drueck(spin, hoch);
        // Kept for the overflow case below. At the first or last year the number stays the same,
        // but the game is still computed and the board drawn.
        const int16_t vorher = soll_.AktJahr;
        if (hoch && soll_.AktJahr < soll_.AnzJahre) ++soll_.AktJahr;
        if (!hoch && soll_.AktJahr > 1) --soll_.AktJahr;
        if (soll_.SchuldenErlaubt) ++zaehlung[QStringLiteral("Jahre mit Schulden erlaubt")];
        if (const Berechnung b = Rechnen(); !b) {
            // The year goes back before the message is booked, and the board is not drawn: brett_
            // keeps the year it showed, which is the same one.
            soll_.AktJahr = vorher;
            Ueberlauf(b);
            return;
        }
        BrettZeichnen();
    }

    void Kaufen(int k, bool hoch) {
        aktion = QStringLiteral("Spielplan: Art %1 %2").arg(k).arg(hoch ? "hoch" : "runter");
        if (auto* spin = kind<SpinButton>(brett(), QStringLiteral("spnKaufen_%1").arg(k)))
            Drueck(spin, hoch);
        // Another window may have chosen another group: the board shows it first.
        if (brett_.AktGruppe != soll_.AktGruppe || brett_.AktJahr != soll_.AktJahr) BrettZeichnen();
        // The verdict comes from the model's rules applied to the shadow game, so refusal texts,
        // pictures and buttons are compared word for word with what the window shows.
        const Kaufentscheid e = hoch ? KaufPruefen(soll_, k) : RueckgabePruefen(soll_, k);
        switch (e.folge) {
        case Kaufentscheid::Folge::Melden:
            // Refused returns count as well. At 40 in a row AktionAusfuehren resets the
            // parameters, so a game without land or money doesn't spend the rest of the run on
            // refusals.
            ++ablehnungenInFolge_;
            ++zaehlung[QString::fromStdString(e.text)];
            meldungenSoll_.append(
                {e.bild, QString::fromStdString(e.text), e.zahl, QString::fromStdString(e.knopf)});
            return;
        // This text appears in a message box of the platform, not as a message of the main window,
        // so it belongs to the other list.
        case Kaufentscheid::Folge::Hinweis:
            ++zaehlung[QStringLiteral("Korn nicht kaufbar")];
            hinweiseSoll_ << QString::fromStdString(e.text);
            return;
        case Kaufentscheid::Folge::Nichts:
            return;
        case Kaufentscheid::Folge::Annehmen:
            break;
        }
        // The purchase goes to the group and year the game shows now.
        const int g = soll_.AktGruppe, y = soll_.AktJahr;
        // Kept to undo an overflow. A purchase turns 2 into 3 and a return turns 2 into 1; a
        // return at 0 leaves 0, yet is computed and drawn like the others.
        const int vorher = soll_.Erwerb(g, k, y);
        // A run is far too short to bring a counter near 32767.
        const int schritt = hoch ? 1 : vorher > 0 ? -1 : 0;
        soll_.Erwerb(g, k, y) = static_cast<int16_t>(vorher + schritt);
        if (const Berechnung b = Rechnen(); !b) {
            soll_.Erwerb(g, k, y) = static_cast<int16_t>(vorher);
            Ueberlauf(b);
            return;
        }
        ++zaehlung[hoch ? QStringLiteral("gekauft") : QStringLiteral("zurückgegeben")];
        // Only an accepted purchase ends the series; an accepted return leaves the count as it is.
        if (hoch) ablehnungenInFolge_ = 0;
        BrettZeichnen();
        // The name must match the program's letter for letter, since Vergleichen looks for it in
        // the menu entries. It consists of the number 1, the kind, " zurück" for a return, the
        // group and the year, where year 2 reads 1502.
        if (schritt != 0)
            Aufnehmen(QStringLiteral("%1 %2%3, %4 %5")
                          .arg(1)
                          .arg(QString::fromStdString(soll_.Besitzname(k)),
                               hoch ? QString() : QStringLiteral(" zurück"),
                               QString::fromStdString(soll_.Gruppenname(g)))
                          .arg(1500 + y));
    }

    // -----------------------------------------------------------------------
    // The shadow history: the game as it was recorded after each step.

    // A step, kept small: a long run must measure the program, not the
    // monkey's own records. The tables AllesBerechnen writes are left out
    // (but Kosten, which keeps the prices of the purchase, and Vermoegen,
    // whose year 0 is the start money) and computed again when the step is
    // looked at, unless that would not give the very same game back (then
    // the whole game is kept).
    class Aufnahme {
      public:
        // Needed by verlauf_.resize in Aufnehmen: the standard library asks for a default
        // constructor even where the deque only gets shorter.
        Aufnahme() = default;
        Aufnahme(const Spiel& s, QString t) : text(std::move(t)), eingaben_(s) {
            for (const auto& e : Tabellen3)
                if (e.berechnet && Weglassen(e.glied)) eingaben_.*e.glied = Tabelle3();
            for (const auto& e : Tabellen2)
                if (e.berechnet && Weglassen(e.glied)) eingaben_.*e.glied = Tabelle2();
            // The bounds are read from s, because the tables left out of eingaben_ are already
            // empty here. They are noted for all tables but used only for those left out.
            for (std::size_t i = 0; i < std::size(Tabellen3); ++i)
                masse3_[i] = {(s.*Tabellen3[i].glied).gOben(), (s.*Tabellen3[i].glied).kOben(),
                              (s.*Tabellen3[i].glied).yOben()};
            for (std::size_t i = 0; i < std::size(Tabellen2); ++i)
                masse2_[i] = {(s.*Tabellen2[i].glied).gOben(), (s.*Tabellen2[i].glied).yOben()};
            // The step is rebuilt once at the time of recording and compared with the original. A
            // game that can't be reproduced from its inputs is stored in full, so spiel() returns
            // the recorded game in both cases.
            if (!(Nachgerechnet() == s)) {
                eingaben_ = s;
                ganz_ = true;
            }
        }
        // The game with the group and year of the step.
        Spiel spiel() const { return ganz_ ? eingaben_ : Nachgerechnet(); }
        bool ganz() const { return ganz_; }
        // sizeof covers the fixed part including eingaben_ itself, SpielBytes adds the heap of the
        // tables that were kept.
        std::size_t bytes() const { return sizeof *this + SpielBytes(eingaben_); }
        // The name of the change that led to this state, shown after "Rückgängig" or "Wiederholen"
        // in the menu.
        QString text;

      private:
        static bool Weglassen(Tabelle3 Spiel::*t) { return t != &Spiel::Kosten; }
        static bool Weglassen(Tabelle2 Spiel::*t) { return t != &Spiel::Vermoegen; }
        Spiel Nachgerechnet() const {
            Spiel s = eingaben_;
            // The left-out tables get their recorded size back before the calculation fills them.
            // Its result is not looked at: if it fails, the comparison in the constructor notices
            // and the whole game is kept.
            for (std::size_t i = 0; i < std::size(Tabellen3); ++i)
                if (Tabellen3[i].berechnet && Weglassen(Tabellen3[i].glied))
                    (s.*Tabellen3[i].glied)
                        .Dimensionieren(masse3_[i][0], masse3_[i][1], masse3_[i][2]);
            for (std::size_t i = 0; i < std::size(Tabellen2); ++i)
                if (Tabellen2[i].berechnet && Weglassen(Tabellen2[i].glied))
                    (s.*Tabellen2[i].glied).Dimensionieren(masse2_[i][0], masse2_[i][1]);
            AllesBerechnen(s);
            return s;
        }
        Spiel eingaben_;
        bool ganz_ = false;
        std::array<std::array<int, 3>, std::size(Tabellen3)> masse3_{};
        std::array<std::array<int, 2>, std::size(Tabellen2)> masse2_{};
    };

    // Without copying two games on every step when group and year agree.
    static bool Gleich(const Spiel& a, const Spiel& b) {
        if (a.AktGruppe == b.AktGruppe && a.AktJahr == b.AktJahr) return a == b;
        // Group and year say only what is being looked at, so they are made equal before
        // comparing. A year change alone is therefore not a change, unless other figures differ
        // with it.
        Spiel c = a;
        c.AktGruppe = b.AktGruppe;
        c.AktJahr = b.AktJahr;
        return c == b;
    }

    // A change that changed nothing makes no step.
    void Aufnehmen(const QString& text) {
        if (Gleich(soll_, verlauf_[index_].spiel())) return;
        // A new change drops the steps that were undone. With five entries and index_ 2, entries 0
        // to 2 stay and the new one becomes entry 3.
        verlauf_.resize(index_ + 1);
        verlauf_.push_back({soll_, text});
        if (verlauf_.back().ganz()) ++zaehlung[QStringLiteral("ganz aufgenommen")];
        ++index_;
        // The limit is one more than Tiefe because entry 0 is a state and not a step. Removing it
        // moves all others down by one, so index_ goes down too; weg_ remembers that the true
        // start is gone.
        if (verlauf_.size() > Verlauf::Tiefe + 1u) { // the oldest step goes
            verlauf_.pop_front();
            --index_;
            ++weg_;
        }
    }

    // The recorded game at the step's group and year, recomputed; where that
    // overflows, the recorded game as it was.
    void Einsetzen(const Spiel& aufgenommen, int16_t gruppe, int16_t jahr) {
        soll_ = aufgenommen;
        soll_.AktGruppe = gruppe;
        soll_.AktJahr = jahr;
        // AllesBerechnen is called directly and not through Rechnen, and no message is booked: an
        // overflow here falls back to the recorded game, with its own group and year, without a
        // word.
        if (!AllesBerechnen(soll_)) {
            ++zaehlung[QStringLiteral("Rücknahme mit Überlauf")];
            soll_ = aufgenommen;
        }
        DiagrammProzente(soll_); // the bars follow, with the board open or not
        if (brettOffen_) BrettZeichnen();
    }

    // Through the menu entry, its shortcut sent to the active window, or the
    // history itself.
    void VerlaufAktion(bool zurueck) {
        QAction* eintrag = hf_.findChild<QAction*>(zurueck ? QStringLiteral("mRueckgaengig")
                                                           : QStringLiteral("mWiederholen"));
        QWidget* fenster = QApplication::activeWindow();
        const int w = Zahl(1, 100);
        aktion = zurueck ? QStringLiteral("Rückgängig") : QStringLiteral("Wiederholen");
        // 40 % of the calls use the menu entry, 40 % the keys and 20 % the history itself. Without
        // an active window there is nothing to type into, so the menu is used.
        if (w <= 40 || !fenster) {
            aktion += QStringLiteral(" (Menü)");
            eintrag->trigger();
        } else if (w <= 80) {
            aktion += QStringLiteral(" (Tasten)");
            // A message holds the keys: the leader answers it first, then
            // types into the window that has the keyboard again.
            if (hf_.meldung()) hf_.MeldungSchliessen();
            // The closed message must really be gone before the keys are sent. The active window
            // is then asked for again, since the earlier pointer may refer to the message just
            // destroyed.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            fenster = QApplication::activeWindow();
            if (!fenster) fenster = &hf_;
            // Redo has two shortcuts, Ctrl+Y and Ctrl+Shift+Z, each used about half the time. Undo
            // is sent as Ctrl+Z only.
            const bool shift = !zurueck && Ja(50);
            QTest::keyClick(fenster, zurueck || shift ? Qt::Key_Z : Qt::Key_Y,
                            shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        } else if (zurueck) {
            hf_.verlauf().Rueckgaengig();
        } else {
            hf_.verlauf().Wiederholen();
        }
        if (zurueck && index_ > 0) {
            // Read before index_ moves. Undo brings back the game of the entry before but shows
            // the group and year of the undone step, so the leader sees the place that changed.
            const Spiel schritt = verlauf_[index_].spiel();
            --index_;
            ++zaehlung[QStringLiteral("rückgängig")];
            Einsetzen(verlauf_[index_].spiel(), schritt.AktGruppe, schritt.AktJahr);
        } else if (!zurueck && index_ + 1 < verlauf_.size()) {
            ++index_;
            ++zaehlung[QStringLiteral("wiederholt")];
            const Spiel schritt = verlauf_[index_].spiel();
            // Redo shows the entry's own group and year, which is where the repeated change was
            // made.
            Einsetzen(schritt, schritt.AktGruppe, schritt.AktJahr);
        } else {
            // At either end of the history nothing may happen. The shadow stays as it is, and the
            // comparison shows whether the program did too.
            return;
        }
        // The parameters dialog shows the values the step brought back.
        if (vorgabenDa_) FelderAusSpiel();
    }

    // A kind the board shows as bought this year, else any kind.
    int GekaufteArt() {
        std::vector<int> arten;
        // Looks at brett_, the board as drawn. Choosing from kinds bought this year makes accepted
        // returns frequent; without one, any kind is tried and may be refused.
        for (int k = 1; k <= frmSpiel::Zeilen; ++k)
            if (brett_.Erwerb(brett_.AktGruppe, k, brett_.AktJahr) > 0) arten.push_back(k);
        return arten.empty() ? Zahl(1, frmSpiel::Zeilen)
                             : arten[static_cast<std::size_t>(Zahl(0, int(arten.size()) - 1))];
    }

    void BrettAktion() {
        if (!brettOffen_) {
            aktion = QStringLiteral("Spielplan öffnen");
            Toolbar("cmdSpiel_0");
            BrettLaden();
            return;
        }
        // With a group shown: 12 % choose a group, 10 % change the year, 48 % buy, 25 % return, 2
        // % each press the event and diagram buttons, 1 % closes the board. Without a group the
        // first 95 % all choose one.
        const int w = Zahl(1, 100);
        const bool kaufknoepfe = brett_.AktGruppe != 0; // hidden until a group is shown
        if (w <= 12 || (!kaufknoepfe && w <= 95))
            GruppeWaehlen();
        else if (w <= 22)
            JahrWechseln(Ja(55));
        else if (w <= 70) // land first: without it little else can be built
            Kaufen(Ja(40) ? ArtLand : Zahl(1, frmSpiel::Zeilen), true);
        else if (w <= 95)
            Kaufen(Ja(60) ? GekaufteArt() : Zahl(1, frmSpiel::Zeilen), false);
        else if (w <= 97) {
            aktion = QStringLiteral("Spielplan: Ereignis");
            Klick(brett(), QStringLiteral("cmdEreignis"));
            // The button only shows this message; the game and the history stay untouched.
            meldungenSoll_.append({1, QStringLiteral("Hier folgt ein Ereignis !"), 1,
                                   QStringLiteral("Da bin ich ja mal gespannt ...")});
        } else if (w <= 99) {
            aktion = QStringLiteral("Spielplan: Besitzschaubild");
            Klick(brett(), QStringLiteral("cmdBesitz_%1").arg(Zahl(1, frmSpiel::Zeilen)));
            BesitzGeoeffnet();
        } else {
            aktion = QStringLiteral("Spielplan schließen");
            Klick(brett(), QStringLiteral("cmdAbbruch"));
            // brett_ and balken_ keep their last contents, but are not compared until BrettLaden
            // has set them again.
            brettOffen_ = false;
        }
    }

    // Opening a score or series window sets the group to 1.
    void TabelleAktion() {
        if (!tabelleOffen_) {
            aktion = QStringLiteral("Tabelle öffnen");
            Toolbar("cmdTabelle_1");
            tabelleOffen_ = true;
            // The group must be set first, as TabellePruefen expects the window to show
            // soll_.AktGruppe.
            GruppeGewaehlt(1);
            TabellePruefen(1);
            return;
        }
        // 45 % choose one of the eight displays, 35 % a group, 8 % reload, 12 % close. Display 8
        // opens the series window, so the score table has nothing new to check then.
        const int w = Zahl(1, 100);
        if (w <= 45) {
            const int i = Zahl(1, 8);
            aktion = QStringLiteral("Tabelle: Anzeige %1").arg(i);
            Klick(tabelle(), QStringLiteral("cmdAnzeige_%1").arg(i));
            if (i == 8)
                ReihenGeoeffnet();
            else
                TabellePruefen(i);
        } else if (w <= 80) {
            const int g = Zahl(1, frmSpiel::Gruppen);
            aktion = QStringLiteral("Tabelle: Gruppe %1").arg(g);
            Klick(tabelle(), QStringLiteral("grpGruppe_%1").arg(g));
            GruppeGewaehlt(g);
        } else if (w <= 88) {
            aktion = QStringLiteral("Tabelle neu laden");
            Klick(tabelle(), QStringLiteral("cmdTabelle"));
            GruppeGewaehlt(1);
            TabellePruefen(1);
        } else {
            aktion = QStringLiteral("Tabelle schließen");
            Klick(tabelle(), QStringLiteral("cmdEnde"));
            tabelleOffen_ = false;
        }
    }

    void ReihenGeoeffnet() {
        // A series window that is already open keeps its series, and the group is not set to 1
        // again.
        if (reihenOffen_) return;
        reihenOffen_ = true;
        GruppeGewaehlt(1);
        ReihePruefen(1);
    }

    void ReihenAktion() {
        if (!reihenOffen_) {
            aktion = QStringLiteral("Reihen öffnen");
            Toolbar("cmdTabelle_2");
            ReihenGeoeffnet();
            return;
        }
        const int w = Zahl(1, 100);
        if (w <= 60) {
            const int i = Zahl(1, Reihenmodell::AnzReihen);
            aktion = QStringLiteral("Reihen: Anzeige %1").arg(i);
            Klick(reihen(), QStringLiteral("cmdAnzeige_%1").arg(i));
            ReihePruefen(i);
        } else if (w <= 75) {
            aktion = QStringLiteral("Reihen neu laden");
            Klick(reihen(), QStringLiteral("cmdTabelle"));
            GruppeGewaehlt(1);
            ReihePruefen(1);
        } else {
            aktion = QStringLiteral("Reihen schließen");
            Klick(reihen(), QStringLiteral("cmdEnde"));
            reihenOffen_ = false;
        }
    }

    void BesitzGeoeffnet() {
        if (besitzOffen_) return; // brought to the front, not redrawn
        besitzOffen_ = true;
        BalkenPruefen();
    }

    void BesitzAktion() {
        if (!besitzOffen_) {
            aktion = QStringLiteral("Besitzschaubild öffnen");
            Toolbar("cmdZeigen_1");
            BesitzGeoeffnet();
            return;
        }
        if (Ja(75)) {
            const int g = Zahl(1, frmSpiel::Gruppen);
            aktion = QStringLiteral("Besitzschaubild: Gruppe %1").arg(g);
            Klick(besitz(), QStringLiteral("grpGruppe_%1").arg(g));
            GruppeGewaehlt(g);
            // After GruppeGewaehlt, because the expected lengths are read for the group now set in
            // soll_.
            BalkenPruefen();
        } else {
            aktion = QStringLiteral("Besitzschaubild schließen");
            Klick(besitz(), QStringLiteral("cmdAbbrechen"));
            besitzOffen_ = false;
        }
    }

    void VorgabenZeigen() {
        Toolbar("cmdVorgaben_2");
        // Only a newly made dialog takes its values from the game. One that was merely hidden, or
        // left open after an overflow, still has its old field contents, and felder_ must keep
        // them too.
        if (!vorgabenDa_) {
            vorgabenDa_ = true;
            FelderAusSpiel();
        }
        vorgabenSichtbar_ = true;
    }

    // An everyday value of the field's list, now and then any 16-bit value.
    int16_t Feldwert(const Vorgabenseite& p, int index) {
        // 4 % of the values come from the whole 16-bit range, to provoke overflows. The others
        // stay in the page's range, so that most games remain playable.
        if (Ja(4))
            return static_cast<int16_t>(
                Zahl(std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
        if (p.seite == 1 && index == ArtLand) // enough land to build on
            return static_cast<int16_t>(Zahl(0, 40));
        return static_cast<int16_t>(Zahl(p.von, p.bis));
    }

    void FelderAendern() {
        const int n = Zahl(1, 4);
        for (int i = 0; i < n; ++i) {
            const auto& seiten = Vorgabenseiten();
            const Vorgabenseite& p =
                seiten[static_cast<std::size_t>(Zahl(0, int(seiten.size()) - 1))];
            const int index = p.felder[static_cast<std::size_t>(Zahl(0, int(p.felder.size()) - 1))];
            const int16_t wert = Feldwert(p, index);
            // The field is looked up for each value. A missing one is an error here, since
            // p.felder lists only fields the dialog must have.
            QLineEdit* feld = vorgaben() ? vorgaben()->feld(p.seite, index) : nullptr;
            if (!feld) {
                Fehler(QStringLiteral("kein Feld %1/%2").arg(p.seite).arg(index));
            } else if (Ja(50)) { // typed over the selected text
                feld->selectAll();
                QTest::keyClicks(feld, QString::number(wert));
            } else {
                feld->setText(QString::number(wert));
            }
            // Noted in felder_ only; the shadow game changes when OK is pressed. The same field
            // may be drawn twice in one call, and then the later value counts, as in the dialog.
            felder_[{p.seite, index}] = wert;
            aktion += QStringLiteral(" [%1/%2]=%3").arg(p.seite).arg(index).arg(wert);
        }
    }

    // Every field back to the built-in value, as a leader stuck in a game
    // without land or money would type them.
    void StandardEintippen() {
        const Spiel standard = NeuesStandardspiel();
        // Goes through all entries of felder_, changing them in place. A missing field is skipped
        // without an error, because the map also has indices for which the dialog need not offer a
        // field.
        for (auto& [ort, wert] : felder_) {
            const auto [seite, i] = ort;
            for (const Vorgabenseite& p : Vorgabenseiten())
                if (p.seite == seite)
                    wert = seite == 0   ? standard.Startkapital(i)
                           : seite == 8 ? standard.Lagerkapazitaet
                                        : (standard.*p.liste)(i);
            if (QLineEdit* feld = vorgaben() ? vorgaben()->feld(seite, i) : nullptr)
                feld->setText(QString::number(wert));
        }
    }

    void VorgabenAktion(bool standard = false) {
        // The call with standard goes straight to the OK branch without drawing a number.
        // Otherwise 30 % switch the debt option, 60 % press OK and 10 % cancel.
        const int w = standard ? 50 : Zahl(1, 100);
        if (w <= 30) {
            const int i = Zahl(0, 1);
            aktion = QStringLiteral("Vorgaben: Schulden %1").arg(i);
            VorgabenZeigen();
            Klick(vorgaben(), QStringLiteral("optSchulden_%1").arg(i));
            // The option is part of the game: a change like any other, a step.
            if (soll_.SchuldenErlaubt != i) {
                // The whole game is kept, so an overflow under the new setting puts everything
                // back at once. The dialog stays open in both cases.
                const Spiel vorher = soll_;
                soll_.SchuldenErlaubt = static_cast<int16_t>(i);
                if (const Berechnung b = Rechnen(); !b) {
                    Ueberlauf(b);
                    soll_ = vorher;
                } else {
                    if (brettOffen_) BrettZeichnen();
                    Aufnehmen(i ? QStringLiteral("Schulden zulassen")
                                : QStringLiteral("Schulden nicht zulassen"));
                }
            }
        } else if (w <= 90) {
            aktion = QStringLiteral("Vorgaben: OK");
            VorgabenZeigen();
            if (standard) {
                aktion += QStringLiteral(" mit den Standardwerten");
                StandardEintippen();
            } else {
                FelderAendern();
            }
            Klick(vorgaben(), QStringLiteral("cmdOK"));
            // The program has already handled OK at this point; the shadow follows. The copy is
            // taken before the fields are written, as they change many lists at a time.
            const Spiel vorher = soll_;
            FelderInsSpiel();
            if (const Berechnung b = Rechnen(); !b) {
                ++zaehlung[QStringLiteral("Vorgaben mit Überlauf")];
                soll_ = vorher;
                meldungenSoll_.append(
                    {5,
                     QString::fromStdString(b.meldung()) +
                         QStringLiteral(" Die bisherigen Vorgaben gelten weiter."),
                     0, QStringLiteral("Schade")});
                // The dialog stays open with the refused values, so felder_ and vorgabenSichtbar_
                // remain as they are and the next OK offers the same values again.
                return;
            }
            ++zaehlung[QStringLiteral("Vorgaben übernommen")];
            // After OK the dialog is hidden but still there, so vorgabenDa_ stays true.
            vorgabenSichtbar_ = false;
            if (brettOffen_) BrettZeichnen();
            Aufnehmen(QStringLiteral("Vorgaben"));
        } else {
            aktion = QStringLiteral("Vorgaben: Abbruch");
            VorgabenZeigen();
            if (Ja(50)) FelderAendern();
            Klick(vorgaben(), QStringLiteral("cmdAbbruch"));
            // Cancelling removes the dialog together with what was typed. The next VorgabenZeigen
            // finds vorgabenDa_ false and fills felder_ from the game again.
            vorgabenDa_ = vorgabenSichtbar_ = false;
        }
    }

    void AktionAusfuehren() {
        // Shares without a special case: board 68 %, score table 8 %, series 5 %, possessions 6 %,
        // parameters 5 %, history 8 %. While undone steps exist, the history gets a further 30 %
        // in advance, more often for redo than undo.
        const int w = Zahl(1, 100);
        if (ablehnungenInFolge_ >= 40) {
            ablehnungenInFolge_ = 0;
            VorgabenAktion(true);
        } else if (index_ + 1 < verlauf_.size() && Ja(30)) // undone steps: often back again
            VerlaufAktion(Ja(40));
        else if (w <= 68)
            BrettAktion();
        else if (w <= 76)
            TabelleAktion();
        else if (w <= 81)
            ReihenAktion();
        else if (w <= 87)
            BesitzAktion();
        else if (w <= 92)
            VorgabenAktion();
        else
            VerlaufAktion(Ja(80));
    }

    // -----------------------------------------------------------------------
    // The checks.

    void Fehler(const QString& text) {
        // The first error wins, as later ones are often only its consequences. The order of the
        // checks thus decides which one is reported.
        if (fehler.isEmpty()) fehler = text;
    }

    void TabellePruefen(int t) {
        frmTabelle* f = tabelle();
        if (!f) return Fehler(QStringLiteral("Tabelle nicht offen"));
        const Wertungsmodell& m = f->wertung();
        if (m.tabelle() != t || m.gruppe() != soll_.AktGruppe)
            return Fehler(QStringLiteral("Tabelle %1 der Gruppe %2 statt %3 der Gruppe %4")
                              .arg(m.tabelle())
                              .arg(m.gruppe())
                              .arg(t)
                              .arg(soll_.AktGruppe));
        // The expected figures come from the shadow game's table, while the texts come from the
        // window's model.
        const Tabelle3& tab = Wertungsmodell::TabelleVon(soll_, t);
        const int K = soll_.AnzArten, J = soll_.AnzJahre;
        for (int art = 1; art <= K + 1; ++art)
            for (int y = 0; y <= J + 1; ++y) {
                if (t == Wertungsmodell::Besitz && art == K + 1 && y == J + 1) continue;
                const int v = tab(soll_.AktGruppe, art, y);
                // Cells with zero or a negative number are expected to be empty.
                const QString soll = v > 0 ? QString::number(v) : QString();
                // Year y stands in row y + 2, but the last column of figures, J + 1, goes to row J
                // + 4. With 12 years, years 0 to 12 are in rows 2 to 14 and the value after them
                // in row 16.
                const QString ist = m.text(y <= J ? y + 2 : J + 4, art + 1).trimmed();
                if (ist != soll)
                    return Fehler(QStringLiteral("Tabelle %1, Art %2, Jahr %3: \"%4\" statt \"%5\"")
                                      .arg(t)
                                      .arg(art)
                                      .arg(y)
                                      .arg(ist, soll));
            }
    }

    void ReihePruefen(int r) {
        frmTabelleV* f = reihen();
        if (!f) return Fehler(QStringLiteral("Reihen nicht offen"));
        const Reihenmodell& m = f->reihen();
        if (m.reihe() != r)
            return Fehler(QStringLiteral("Reihe %1 statt %2").arg(m.reihe()).arg(r));
        const Tabelle2& tab = Reihenmodell::ReiheVon(soll_, r);
        for (int g = 1; g <= soll_.AnzGruppen; ++g)
            for (int y = 0; y <= soll_.AnzJahre; ++y) {
                // Unlike the score table, every number is written out here, zero and negative ones
                // included.
                const QString ist = m.text(y + 2, g + 1).trimmed();
                if (ist != QString::number(tab(g, y)))
                    return Fehler(QStringLiteral("Reihe %1, Gruppe %2, Jahr %3: \"%4\" statt %5")
                                      .arg(r)
                                      .arg(g)
                                      .arg(y)
                                      .arg(ist)
                                      .arg(tab(g, y)));
            }
    }

    void BalkenPruefen() {
        frmBesitz* f = besitz();
        if (!f) return Fehler(QStringLiteral("Besitzschaubild nicht offen"));
        for (int k = 1; k <= std::min<int>(frmBesitz::Zeilen, soll_.AnzArten); ++k) {
            // A bar is a text with one character per piece, so its length is the number owned. A
            // negative number is drawn as an empty bar.
            const int n = std::max<int>(0, soll_.Besitz(soll_.AktGruppe, k, soll_.AktJahr));
            if (f->balken(k)->text().size() != n)
                return Fehler(QStringLiteral("Besitzschaubild Art %1: %2 Zeichen statt %3")
                                  .arg(k)
                                  .arg(f->balken(k)->text().size())
                                  .arg(n));
        }
    }

    void ZahlPruefen(const QString& name, int soll) {
        // If the panel is missing, kind has already reported it and there is nothing to compare.
        Panel3D* p = panel(name);
        if (p && p->caption() != QString::number(soll))
            Fehler(QStringLiteral("%1 zeigt \"%2\" statt %3").arg(name, p->caption()).arg(soll));
    }

    void BrettPruefen() {
        frmSpiel* f = brett();
        if (!f) return Fehler(QStringLiteral("Spielplan nicht offen"));
        const Spiel& b = brett_;
        // The year is at least 1, so y - 1 reaches the start year 0 at the lowest, and y + 1 may
        // go one past the last year. Before a group is chosen g is 0 and the panels are compared
        // with row 0 of the tables.
        const int g = b.AktGruppe, y = b.AktJahr, S = b.summenzeile();
        const int K = std::min<int>(frmSpiel::Zeilen, b.AnzArten);
        auto art = [](const char* n, int k) {
            return QString::fromLatin1(n) + QLatin1Char('_') + QString::number(k);
        };
        for (int k = 1; k <= K; ++k) {
            ZahlPruefen(art("pnlKaufen", k), b.Erwerb(g, k, y));
            ZahlPruefen(art("pnlKosten", k), b.Kosten(g, k, y));
            ZahlPruefen(art("pnlBesitzAlt", k), b.Besitz(g, k, y - 1));
            ZahlPruefen(art("pnlBesitzNeu", k), b.Besitz(g, k, y));
            ZahlPruefen(art("pnlSteuern", k), b.Steuer(g, k, y));
            // Purchases are possible once a group is shown.
            auto* spin = kind<SpinButton>(f, art("spnKaufen", k));
            // isVisibleTo asks whether the button would show if the board did, so the result does
            // not depend on the board itself being visible.
            if (spin && spin->isVisibleTo(f) != (g != 0))
                Fehler(QStringLiteral("spnKaufen_%1 %2sichtbar").arg(k).arg(g != 0 ? "un" : ""));
        }
        for (int i = 1; i <= frmSpiel::Gruppen; ++i) {
            auto* schild = kind<QAbstractButton>(f, QStringLiteral("grpGruppe_%1").arg(i));
            if (schild && schild->isChecked() != (i == g))
                Fehler(
                    QStringLiteral("grpGruppe_%1 %2gedrückt").arg(i).arg(i == g ? "nicht " : ""));
        }
        ZahlPruefen(QStringLiteral("pnlGesamtkosten"), b.Kosten(g, S, y));
        ZahlPruefen(QStringLiteral("pnlSteuerGesamt"), b.Steuer(g, S, y));
        ZahlPruefen(QStringLiteral("pnlAnfangsbestand"),
                    b.Vermoegen(g, y - 1) + b.Steuer(g, S, y - 1));
        ZahlPruefen(QStringLiteral("pnlNaechstesGesamt"), b.Vermoegen(g, y + 1));
        ZahlPruefen(QStringLiteral("pnlHaben"), b.Vermoegen(g, y));
        ZahlPruefen(QStringLiteral("pnlLandBebaut"), b.LandBebaut(g, S, y));
        ZahlPruefen(QStringLiteral("pnlLandFrei"), b.Besitz(g, ArtLand, y) - b.LandBebaut(g, S, y));
        ZahlPruefen(QStringLiteral("pnlKornZuviel"), b.KornZuviel(g, y));
        ZahlPruefen(QStringLiteral("pnlImLager"), b.ImLager(g, y));
        ZahlPruefen(QStringLiteral("pnlKornKaputt"), b.KornKaputt(g, y));
        ZahlPruefen(QStringLiteral("pnlKornkauf"), b.Kornkauf(g, y));
        ZahlPruefen(QStringLiteral("pnlKornkosten"), b.Kornkauf(g, y) * b.Preis(ArtKornfeld));
        ZahlPruefen(QStringLiteral("pnlFKorn"), b.Kornkosten(g, y));
        ZahlPruefen(QStringLiteral("pnlJahr"), 1500 + soll_.AktJahr);
        for (int i = 1; i <= frmSpiel::Gruppen; ++i) {
            Panel3D* p = panel(QStringLiteral("pnlGruppe_%1").arg(i));
            // Compared with balken_ and not with the current percentages, because after a failed
            // diagram some bars keep an older value.
            if (p && p->flutProzent() != balken_[static_cast<std::size_t>(i)])
                Fehler(QStringLiteral("pnlGruppe_%1 zeigt %2 % statt %3 %")
                           .arg(i)
                           .arg(p->flutProzent())
                           .arg(balken_[static_cast<std::size_t>(i)]));
        }
        if (hf_.werte().Kalenderjahr != 1500 + soll_.AktJahr)
            Fehler(QStringLiteral("Kalenderjahr %1").arg(hf_.werte().Kalenderjahr));
    }

    // The autosave written now holds the shadow game's inputs (the derived
    // tables follow the shown year, which may have changed since); once a step
    // was made there is one.
    void AutosavePruefen() {
        // Waits until the pending write is finished; otherwise the file could still hold the game
        // before the last action.
        sicherung_.Abwarten();
        QFile f(sicherung_.datei());
        if (!f.exists()) {
            if (verlauf_.size() > 1 || weg_ > 0) Fehler(QStringLiteral("kein Autosave"));
            return;
        }
        ++zaehlung[QStringLiteral("Autosave geprüft")];
        if (!f.open(QIODevice::ReadOnly)) return Fehler(QStringLiteral("Autosave unlesbar"));
        const std::string bytes = f.readAll().toStdString();
        if (const Wiederherstellbar w = WiederherstellungPruefen(bytes); !w.ok)
            return Fehler(QStringLiteral("Autosave unlesbar: ") + QString::fromStdString(w.grund));
        Spiel g = NeuesStandardspiel();
        // Read into a fresh start game, not into a copy of the shadow, so that a value missing
        // from the file can't be hidden by the expected one.
        SpielDateiLesenText(g, bytes);
        // Every input the game file holds, found through the list of tables.
        const Spiel& s = soll_;
        std::string u;
        // Stops comparing at the first table that differs and keeps its description. Computed
        // tables are passed over, which is why the start money in year 0 of Vermoegen is checked
        // separately below.
        FuerJedeTabelle([&](const auto& e) {
            if (u.empty() && e.inDatei && !e.berechnet)
                u = varlo::test::vergleich::Unterschied(e.name, g.*e.glied, s.*e.glied);
        });
        const bool gleich = u.empty() && g.AnzGruppen == s.AnzGruppen && g.AnzArten == s.AnzArten &&
                            g.AnzJahre == s.AnzJahre && g.Lagerkapazitaet == s.Lagerkapazitaet &&
                            g.SchuldenErlaubt == s.SchuldenErlaubt &&
                            g.Vermoegen.zeile(1)[0] == s.Vermoegen.zeile(1)[0] &&
                            g.Vermoegen.zeile(4)[0] == s.Vermoegen.zeile(4)[0];
        // If only a count, an option or the start money differs, u is empty and the report names
        // no table.
        if (!gleich)
            Fehler(QStringLiteral("Autosave hält ein anderes Spiel ") + QString::fromStdString(u));
    }

    void Vergleichen() {
        // The whole game comes first: it is the most telling difference, and Fehler keeps only the
        // first.
        if (!(hf_.spiel() == soll_))
            Fehler(QStringLiteral("Spielstand: ") +
                   QString::fromStdString(varlo::test::Unterschied(hf_.spiel(), soll_)));
        if (hf_.meldungen != meldungenSoll_)
            Fehler(QStringLiteral("Meldungen %1 statt %2")
                       .arg(Beschreibung(hf_.meldungen), Beschreibung(meldungenSoll_)));
        QStringList hinweise;
        for (const auto& n : plattform_.nachrichten)
            hinweise << n.text;
        if (hinweise != hinweiseSoll_)
            Fehler(QStringLiteral("Hinweise [%1] statt [%2]")
                       .arg(hinweise.join(QStringLiteral(" | ")),
                            hinweiseSoll_.join(QStringLiteral(" | "))));
        // Nothing is saved here: only the start of the game has no changes.
        const int16_t geaendert = index_ == 0 && weg_ == 0 ? 0 : 1;
        if (hf_.werte().Geaendert != geaendert)
            Fehler(QStringLiteral("Geaendert ist %1").arg(hf_.werte().Geaendert));
        const struct {
            const char* name;
            QString titel;
            bool an;
            QString text;
        } eintraege[] = {
            {"mRueckgaengig", QStringLiteral("&Rückgängig"), index_ > 0, verlauf_[index_].text},
            {"mWiederholen", QStringLiteral("&Wiederholen"), index_ + 1 < verlauf_.size(),
             index_ + 1 < verlauf_.size() ? verlauf_[index_ + 1].text : QString()},
        };
        // The undo entry names the current step, the redo entry the one after it, for example
        // "&Rückgängig: Vorgaben". Without a step the entry shows its bare title and is disabled.
        for (const auto& e : eintraege) {
            const QAction* a = hf_.findChild<QAction*>(QLatin1String(e.name));
            const QString soll = e.an ? e.titel + QStringLiteral(": ") + e.text : e.titel;
            if (a->text() != soll || a->isEnabled() != e.an)
                Fehler(
                    QStringLiteral("%1 \"%2\"%3 statt \"%4\"")
                        .arg(QLatin1String(e.name), a->text(), a->isEnabled() ? "" : " aus", soll));
        }
        const struct {
            const char* name;
            bool ist, soll;
        } fenster[] = {
            {"Spielplan", brett() != nullptr, brettOffen_},
            {"Tabelle", tabelle() != nullptr, tabelleOffen_},
            {"Reihen", reihen() != nullptr, reihenOffen_},
            {"Besitzschaubild", besitz() != nullptr, besitzOffen_},
            {"Vorgaben", vorgaben() != nullptr, vorgabenDa_},
            {"Vorgaben sichtbar", vorgaben() && vorgaben()->isVisible(), vorgabenSichtbar_}};
        for (const auto& x : fenster)
            if (x.ist != x.soll)
                Fehler(QStringLiteral("%1: %2")
                           .arg(QLatin1String(x.name))
                           .arg(x.ist ? "offen" : "zu"));
        // A missing board was reported by the loop above, so its panels are only looked at if it
        // is there.
        if (brettOffen_ && brett()) BrettPruefen();
    }

    // The order of these members matters. The window needs the platform, and the autosave needs
    // the window and the folder; they are built in this order and destroyed in reverse, so the
    // autosave goes first.
    ui::test::SkriptPlattform plattform_;
    Hauptfenster hf_{plattform_};
    QTemporaryDir ordner_;
    Wiederherstellung sicherung_{hf_, hf_.befehle(), ordner_.path()};
    std::mt19937 zufall_;
    int schritte_ = 0;
    int ablehnungenInFolge_ = 0; // refused purchases since the last accepted one

    // The game as it should be after each action. It is compared with the program's game as a
    // whole, and never copied from it.
    Spiel soll_;
    // [0]: the start, or the oldest state kept. At most Verlauf::Tiefe + 1
    // steps, each without the computed tables; a deque lets the oldest go
    // without moving the others.
    std::deque<Aufnahme> verlauf_;
    // The entry that matches the current game. It is always below verlauf_.size(); the entries
    // after it are undone steps waiting for redo.
    std::size_t index_ = 0;
    int weg_ = 0; // steps dropped past the depth
    QList<Meldung> meldungenSoll_;
    QStringList hinweiseSoll_;
    bool brettOffen_ = false;
    bool diagrammFehler_ = false; // the board told "Diagramm !?" for the failure that lasts
    Spiel brett_;                 // the game as the board drew it last
    // Indexed by group number from 1, entry 0 is unused. Kept apart from soll_ because a failed
    // diagram leaves some bars at their earlier values.
    std::array<int, frmSpiel::Gruppen + 1> balken_{};
    bool tabelleOffen_ = false, reihenOffen_ = false, besitzOffen_ = false;
    // Two facts, because after OK the dialog still exists but is hidden. Cancelling clears both.
    bool vorgabenDa_ = false, vorgabenSichtbar_ = false;
    std::map<std::pair<int, int>, int16_t> felder_; // what the dialog's fields hold

    QPointer<frmSpiel> panelBrett_;
    std::map<QString, Panel3D*> panels_;
};

// The offscreen platform complains at every raised window and message dialog.
QtMessageHandler vorherigeAusgabe = nullptr;
void Ausgabe(QtMsgType typ, const QMessageLogContext& ort, const QString& text) {
    if (typ == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support")))
        return;
    // Everything else goes to the handler that was active before. The pointer is set by
    // initTestCase, which installs this function.
    vorherigeAusgabe(typ, ort, text);
}

int Umgebungszahl(const char* name, int vorgabe) {
    // An unset variable, text that is not a number, 0 and negative numbers all give vorgabe.
    // Setting 0 therefore means the default, not "off", unless the default itself is 0.
    bool ok = false;
    const int n = qEnvironmentVariable(name).toInt(&ok);
    return ok && n > 0 ? n : vorgabe;
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test runs this once before the first row. qInstallMessageHandler returns the handler it
    // replaces, which Ausgabe needs for passing messages on.
    void initTestCase() { vorherigeAusgabe = qInstallMessageHandler(Ausgabe); }
    void affe_data();
    void affe();
};

// VARLO_MONKEY_SEEDS (comma separated) and VARLO_MONKEY_AKTIONEN (per seed)
// choose the run; the default is the short one of the test suite.
void MonkeyTest::affe_data() {
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("aktionen");
    const int aktionen = Umgebungszahl("VARLO_MONKEY_AKTIONEN", 1000);
    QString seeds = qEnvironmentVariable("VARLO_MONKEY_SEEDS");
    if (seeds.trimmed().isEmpty()) seeds = QStringLiteral("1,2");
    // "3, 7,,9" gives three rows: empty parts are skipped and blanks are trimmed. A part that is
    // not a number becomes seed 0, as toUInt returns 0 for it.
    for (const QString& s : seeds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const unsigned seed = s.trimmed().toUInt();
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << aktionen;
    }
}

void MonkeyTest::affe() {
    QFETCH(unsigned, seed);
    QFETCH(int, aktionen);
    // Each row gets its own window, folder and shadow game, so nothing carries over from one seed
    // to the next.
    Affe affe(seed);
    // VARLO_MONKEY_SPEICHER=N: where the memory goes, every N actions.
    const int bericht = Umgebungszahl("VARLO_MONKEY_SPEICHER", 0);
    QElapsedTimer uhr;
    uhr.start();
    std::deque<QString> zuletzt;
    // Checked before any action, so an error in the start is not blamed on the first step.
    if (!affe.Pruefen())
        QFAIL(qPrintable(QStringLiteral("Seed %1, nach dem Start: %2").arg(seed).arg(affe.fehler)));
    // VARLO_MONKEY_PROTOKOLL=N: the record checked every N actions (and at the end).
    const int protokoll = Umgebungszahl("VARLO_MONKEY_PROTOKOLL", 250);
    for (int i = 1; i <= aktionen; ++i) {
        affe.Schritt();
        // With 1000 actions and the default of 250 the record is checked after 250, 500, 750 and
        // 1000. It comes before Pruefen, which then reports a mismatch in the same round.
        if ((protokoll > 0 && i % protokoll == 0) || i == aktionen) affe.ProtokollPruefen();
        if (bericht > 0 && i % bericht == 0)
            qInfo("Aktion %d, %lld s: %s", i, uhr.elapsed() / 1000,
                  qPrintable(affe.Speicherbericht()));
        zuletzt.push_back(affe.aktion);
        // The last twelve actions are kept, the failing one included, to show in the report what
        // led to it.
        if (zuletzt.size() > 12) zuletzt.pop_front();
        // QFAIL leaves the function, so the run ends at the first difference and the summary below
        // is printed only after a run without one.
        if (!affe.Pruefen()) {
            QStringList verlauf(zuletzt.begin(), zuletzt.end());
            QFAIL(
                qPrintable(QStringLiteral("Seed %1, Aktion %2 (%3): %4\nletzte Aktionen: %5")
                               .arg(seed)
                               .arg(i)
                               .arg(affe.aktion, affe.fehler, verlauf.join(QStringLiteral("; ")))));
        }
    }
    QStringList z;
    // The map is sorted by its texts, so summaries of different runs list their counts in the same
    // order and can be compared.
    for (const auto& [was, n] : affe.zaehlung)
        z << QStringLiteral("%1 %2").arg(n).arg(was);
    qInfo("Seed %u, %d Aktionen: %s", seed, aktionen, qPrintable(z.join(QStringLiteral(", "))));
}

QTEST_MAIN(MonkeyTest)
#include "monkey_test.moc"
