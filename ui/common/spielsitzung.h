// The running game: the one game, the program's values and the undo history,
// and the one road every change of the game takes.
//
// Windows get the game read-only. A change is one call: Aendern applies it,
// recomputes, keeps it or rolls it back on overflow (with the German message),
// keeps the shown group and year inside the game, records one step in the
// history, sets Geaendert and raises `geaendert`. A game that replaces the
// one before (new, opened, restored) is one call too, and so are undo and
// redo and a change of the shown group or year. Open windows, the autosave
// and the room's windows follow the signals; none of them pushes into another.
#pragma once

#include "model/diagramm.h"
#include "model/jahresrechnung.h"
#include "model/kauf.h"
#include "model/programmwerte.h"
#include "model/spiel.h"
#include "model/spielprotokoll.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace varlo::ui {

class Spielsitzung;
class Verlauf;

namespace test {
class Sitzungszugang;
}

// The program values a window or the group pages show, as the session
// reports their changes.
enum class Programmwert {
    Dateiname,   // the game's file, which the caption and the print header name
    Dateiliste,  // the recent files of the file menu
    Spielbeginn, // the start of the game clock
    Optionen,    // the backup copy, narrow columns, the score tables' zeros
};

// The check of the record (varlo-cli pruefen) as the program shows it.
struct PruefAntwort {
    bool stimmt = false;
    QString text; // German: "SPIEL.GVN: stimmt", or the entry and the cells
};

struct Aenderungsweise {
    // The change carries on the one before (a run typed at the board): the
    // history keeps both as one step, with this one's name.
    bool fortsetzen = false;
    // Tells an overflow of the recompute; empty: the standard message.
    std::function<void(const Berechnung&)> ueberlauf;
};

class Spielsitzung : public QObject {
    Q_OBJECT
  public:
    // The game of the program's start, recomputed, equal to no file.
    explicit Spielsitzung(QObject* parent = nullptr);
    ~Spielsitzung() override;

    const Spiel& spiel() const { return spiel_; }
    // The group bars of the game as it is now (Diagrammwert and
    // MaxEndvermoegen follow every recompute).
    const Diagramm& balken() const { return balken_; }
    // The program's values, read-only. Geaendert and Kalenderjahr follow the
    // game and its history; every other value changes through one of the
    // calls below, which raise `werteGeaendert` when the value changed.
    const Programmwerte& werte() const { return werte_; }
    // The game's file; empty: none.
    void setDateiname(const std::string& datei);
    // The recent files, newest first.
    void setDateiliste(const std::array<std::string, 4>& liste);
    // The start of the game clock, seconds since midnight; 0: not started.
    void setSpielbeginn(double beginn);
    // The options kept with the values.
    void setSicherungAn(bool an);
    void setSchmaleSpalten(bool an);
    void setNullwerte(bool an);
    // The file dialog was cancelled: told to the command that showed it,
    // shown by no window.
    Verlauf& verlauf() { return *verlauf_; }
    const Verlauf& verlauf() const { return *verlauf_; }

    // A change of the game data. `aenderung` writes the game and names the
    // change, or returns nothing to call it off (the game is then put back,
    // nothing is reported). On overflow of the recompute the game is put back
    // and the overflow is told (see Aenderungsweise). True when the change was kept.
    using Aenderung = std::function<std::optional<QString>(Spiel&)>;
    bool Aendern(const Aenderung& aenderung, const Aenderungsweise& weise = {});
    // The same for a change named beforehand; `aenderung` returns false to call it off.
    bool Aendern(const QString& schritt, const std::function<bool(Spiel&)>& aenderung,
                 const Aenderungsweise& weise = {});

    // A run of |anzahl| purchases (anzahl > 0) or returns of kind `art` for the
    // shown group and year, unit by unit as the purchase rules say: one change
    // of the game named after the run ("3 Land, Deutscher Orden 1501"), each
    // unit checked once and the game recomputed once per unit. `fortsetzen`:
    // the run carries on the one of the call before (a "-" typed, then a
    // count): the history keeps both as one step, and the units given back
    // end the run without a further check. An overflow is told here; the
    // refusal that ended the run is in the answer, for the caller to show.
    Kauflauf Kaufen(int art, int anzahl, bool fortsetzen);

    // The whole game replaced by `neu` (a new, opened or restored game),
    // already recomputed as its way in needs. `wieDatei`: it equals the file
    // named in Dateiname (opened), else it is unsaved. The history starts
    // afresh with it: undo never brings the game before back.
    void Ersetzen(Spiel neu, const QString& schritt, bool wieDatei);
    // The same with the record that comes with it (the file's): the record
    // starts from it, and a game unlike its file records the step.
    void Ersetzen(Spiel neu, Spielprotokoll protokoll, const QString& schritt, bool wieDatei);

    // The game's record: every step appended as it happens, undo and redo included.
    const Spielprotokoll& protokoll() const { return protokoll_; }
    // Counts the changes of the record other than appending (another record
    // came with a game, a reason was written): a view of the record that saw
    // the same count need only take the entries appended since.
    std::uint64_t protokollfassung() const { return protokollfassung_; }
    // The leader's reason for the entry numbered `nummer` (one line): a
    // change of the record, so one step, Geaendert set. False when the entry
    // is no longer in the record.
    bool BegruendungSetzen(std::uint64_t nummer, const QString& grund);

    // The game now equals the file named in Dateiname (it was saved there);
    // the record says so.
    void Gesichert();
    // A new game was begun (by a change): the game as it is now starts an
    // empty history, as an opened or restored one does, so undo stays in it.
    void VerlaufNeuBeginnen();

    // The game clock started or stopped: an entry of the record, no change of the game.
    void UhrGestartet();
    void UhrGestoppt();
    // The number of the record's latest correction (a purchase in a year
    // before the latest year with purchases); none since the game came.
    std::optional<std::uint64_t> letzteKorrektur() const { return letzteKorrektur_; }
    // The leader's reason for the latest correction (BegruendungSetzen);
    // false without a correction or for an empty reason.
    bool KorrekturBegruenden(const QString& grund);
    // The record replayed from its starting point and compared with the
    // tables, as varlo-cli pruefen does: with the file named in Dateiname
    // when the game equals it, else with the game as it would be saved.
    PruefAntwort ProtokollPruefen() const;

    // The board shows group `gruppe` (0: none) in year `jahr`. Another year is
    // recomputed (the shown year's spoilage and costs are its own); on
    // overflow the selection stays where it was and false is returned. No
    // step of the history, Geaendert unchanged.
    bool AuswahlSetzen(int gruppe, int jahr);

    void Rueckgaengig();
    void Wiederholen();

    // The board's event button was pressed.
    void EreignisMelden() { emit ereignis(); }

    // The standard message of a recompute that does not fit 16 bits.
    void UeberlaufMelden(const Berechnung& b);

  signals:
    // The game data changed; `schritt` names the change in a few German words
    // ("1 Haus, Schwertbrüder 1503", "Vorgaben", "Neues Spiel", "Rückgängig: ...").
    void geaendert(const QString& schritt);
    // Raised before `geaendert` when the game was replaced as a whole (new,
    // opened, restored, undone, redone): what a window keeps of the game
    // beyond its figures (texts typed, a run being typed) starts anew.
    void ersetzt();
    // The game now equals its file: it was saved, or read from a file.
    void gesichert();
    // The shown group or year changed (the game may have been recomputed).
    void auswahlGeaendert();
    // The board's event button was pressed: an event is announced.
    void ereignis();
    // A message for the program's message dialog (picture, text, number,
    // button): the overflow of a change. Whoever shows messages shows it.
    void meldung(int bild, const QString& text, int zahl, const QString& knopf);
    // A program value changed through its call.
    void werteGeaendert(Programmwert was);
    // A purchase changed a year before the latest year that holds purchases:
    // `hinweis` says so for the status line.
    void korrigiert(const QString& hinweis);
    // An entry without a change of the game was appended to the record (the
    // clock, another year shown).
    void protokolliert();

  private:
    friend class Verlauf;
    // The tests' set-up (tests/ui/support), never linked into the program.
    friend class test::Sitzungszugang;

    // Aendern; `berechnet`: the change recomputed the game itself and left
    // it as it was when it calls itself off.
    bool Fuehren(const Aenderung& aenderung, const Aenderungsweise& weise, bool berechnet);
    // Geaendert: from the history, and 1 while a reason is unsaved.
    int16_t geaendertStand() const;
    // Geaendert from the history, then `geaendert`.
    void Berichten(const QString& schritt);
    // The history puts a recorded game back (undo, redo).
    void Einsetzen(const Spiel& stand, int16_t gruppe, int16_t jahr, const std::string& datei,
                   const QString& schritt);
    // After every recompute: the bars, and the calendar year of the shown year.
    void Nachziehen();
    // Sets a value and reports it when it changed.
    template <class T> void Setzen(T& wert, const T& neu, Programmwert was);
    // Appends an entry at the clock time and the game clock of now: its
    // text, kind and values; `vorher` the game before it.
    void Protokollieren(const std::string& text, int16_t gruppe, int16_t jahr, Eintragsart art,
                        std::vector<Wertwechsel> werte, const Spiel& vorher,
                        bool korrektur = false);
    // An entry without a change of the game.
    void Ereignis(Eintragsart art, const std::string& text);
    // Ersetzen once the record has its entry.
    void Uebernehmen(Spiel neu, const QString& schritt, bool wieDatei);

    // The clock time of the record's entries, written anew once a second.
    qint64 zeitSekunde_ = -1;
    std::string zeitText_;
    double zeitTag_ = 0;
    Spiel spiel_;
    Diagramm balken_;
    Programmwerte werte_;
    std::unique_ptr<Verlauf> verlauf_;
    Spielprotokoll protokoll_;
    std::uint64_t protokollfassung_ = 0;
    // The run of purchases the last change was, for a call that carries it
    // on; any other change ends it.
    struct Lauf {
        int art = 0, gruppe = 0, jahr = 0;
        int erledigt = 0;
    } lauf_;
    // A reason was written since the game last equalled its file: the
    // history knows nothing of it, so Geaendert stays 1 until the next save.
    bool begruendet_ = false;
    std::optional<std::uint64_t> letzteKorrektur_;
    // The shown year as the record's last entry left it.
    std::optional<int16_t> protokollJahr_;
};

} // namespace varlo::ui
