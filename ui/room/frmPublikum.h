// The audience window for a projector: the board's year, the game clock and
// the standings of every group in type that scales with the window, and the
// announcement of an event across the whole window.
#pragma once

#include "model/rangliste.h"

#include <QHash>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

class QSvgRenderer;

namespace varlo::ui {

class Anwendung;
class Vorfuehrung;

inline const QString Publikumstitel = QStringLiteral("VARLO – Spielstand");

class frmPublikum : public QWidget {
    Q_OBJECT
  public:
    // How long an announced event stays on the screen.
    static constexpr int EreignisDauer = 10000;

    // The story the main window steers; without one the window keeps its own,
    // which shows the standings until told otherwise.
    frmPublikum(Anwendung& anwendung, Vorfuehrung& vorfuehrung, QWidget* parent = nullptr);
    explicit frmPublikum(Anwendung& anwendung, QWidget* parent = nullptr);
    ~frmPublikum() override;

    // Takes the standings, the year and the clock from the game, as the
    // story shows them.
    void Fuellen();
    void UhrZeigen();
    void EreignisZeigen();
    void EreignisBeenden();
    void VollbildUmschalten();
    // Above every other window, the main window too (a screen shared with
    // it), as the leader chose it. While one of the program's other windows
    // is open (a dialog, a message, the help, a print preview) or the board
    // is in front, the window stands back: `obenAuf` tells what holds now.
    void setImVordergrund(bool an);
    bool imVordergrund() const { return vordergrund_; }
    bool obenAuf() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
    // It shares the screen with `w` (no screen of its own).
    bool teiltBildschirmMit(const QWidget* w) const;

    // The room's screen: one the main window (the parent) does not hold;
    // null on a single screen or a mirrored one.
    QScreen* projektor() const;
    // Shown, without the keyboard: full screen on the room's screen when
    // there is one, else an ordinary window on the main window's screen.
    void Zeigen();
    // The board comes to the front: on a shared screen this window goes
    // behind it (and stops standing above it) until it is shown again.
    void Zuruecktreten();
    // Shown and not sent behind the board since.
    bool vorn() const { return isVisible() && !zurueck_; }
    // The screens as they are set up now ("1920x1080+0+0,1280x720+1920+0"):
    // the key the leader's choices are kept by.
    static QString Bildschirmaufbau();

    // What the window shows, for the leader's checks and the tests.
    bool ereignisAktiv() const { return ereignis_.isActive(); }
    QString jahrtext() const { return jahr_; }
    QString uhrtext() const { return uhr_; }
    // The head's texts on the left (the year) and on the right (the clock).
    QString kopflinks() const;
    QString kopfrechts() const;
    // Per row, best first: place, name, percentage, final wealth (the
    // year's wealth in the story); empty where the row hides it.
    std::vector<QStringList> zeilentexte() const;
    // Where the head and row i lie in the window (for screen readers).
    QRect kopflage() const { return kopfbereich(aufteilung()); }
    QRect zeilenlage(std::size_t i) const { return zeilenbereich(aufteilung(), i); }
    const std::vector<Rangplatz>& liste() const { return liste_; }

    // Where everything goes at a window size; the figures' pixel height.
    struct Aufteilung {
        double kopfhoehe = 0, zeilenhoehe = 0, oben = 0;
        double zahlenpixel = 0, namenpixel = 0, kopfpixel = 0;
        QRectF platz, wappen, name, balken, prozent, vermoegen; // of the first row
        bool operator==(const Aufteilung&) const = default;
    };
    Aufteilung Aufteilen(QSizeF groesse) const;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    // Stays on top only as chosen and while nothing of the program's stands in front.
    void ObenAufSetzen();
    // A window of the leader's that lies on the room's screen (or, `immer`,
    // wherever it lies) goes to the middle of the main window's.
    void AufHauptbildschirm(QWidget* w, bool immer) const;
    // Where the window goes for the screens as they are now.
    void Platzieren();
    // What a row shows: nothing yet, its name and shield, or all of it.
    enum class Sicht : unsigned char { Nichts, Name, Alles };

    // Only the head and the rows that lie in `bereich`.
    void Malen(QPainter& p, QSizeF groesse, const Aufteilung& a, const QRegion& bereich) const;
    // The layout at the window's size for what it shows now, kept until
    // either changes: measuring the type costs more than drawing a row.
    const Aufteilung& aufteilung() const;
    // What of the window a new standings or year changes: the rows that show
    // something else and the head, or all of it when the layout moved.
    void NeuMalen(std::vector<Rangplatz> liste, QStringList namen, QStringList zeilennamen,
                  std::vector<Sicht> sicht, const QString& jahr);
    QRect kopfbereich(const Aufteilung& a) const;
    QRect zeilenbereich(const Aufteilung& a, std::size_t i) const;
    void EreignisMalen(QPainter& p, QSizeF groesse) const;
    QPixmap wappen(int g, int seite, qreal dpr) const;
    void Schreiben(QPainter& p, const QRectF& r, Qt::Alignment ausrichtung,
                   const QString& text) const;

    Anwendung& a_;
    std::unique_ptr<Vorfuehrung> eigene_;
    Vorfuehrung& vorfuehrung_;
    std::vector<Rangplatz> liste_;
    std::vector<Sicht> sicht_; // by row of liste_
    // Every name the rows may show, for the layout (which stays as rows are
    // revealed): by group, index 0 unused; in the tournament its best rows'.
    QStringList namen_;
    QStringList zeilennamen_; // by row of liste_: what it shows, empty where hidden
    QString jahr_, uhr_;
    // How the window was last drawn: another mode or look redraws all of it.
    int gemalterModus_ = -1; // the tournament's ranking counts as a mode of its own
    bool gemalterKontrast_ = false;
    QTimer uhrtakt_, ereignis_;
    std::vector<QSvgRenderer*> wappen_; // by group, index 0 unused
    mutable std::array<QPixmap, 5> wappenbilder_;
    mutable QHash<QString, QPixmap> textbilder_;
    mutable Aufteilung aufteilung_;
    mutable QSize aufgeteilt_; // the size aufteilung_ is for; empty: none
    QSvgRenderer* schwerter_ = nullptr;
    bool vordergrund_ = false, zurueck_ = false;
    // Placed by the screens: full screen on the room's screen, or once on the main window's.
    bool aufProjektor_ = false, platziert_ = false;
    // The program's other windows on the screen now (dialogs, messages, help).
    QList<QPointer<QWidget>> davor_;
};

} // namespace varlo::ui
