// The audience window for a projector: the board's year, the game clock and
// the standings of every group in type that scales with the window, and the
// announcement of an event across the whole window.
#pragma once

#include "model/rangliste.h"

#include <QHash>
#include <QPixmap>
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
    // Above every other window, the main window too (a screen shared with it).
    void setImVordergrund(bool an);
    bool imVordergrund() const { return windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
    // It shares the screen with `w` (no screen of its own).
    bool teiltBildschirmMit(const QWidget* w) const;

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
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    // What a row shows: nothing yet, its name and shield, or all of it.
    enum class Sicht : unsigned char { Nichts, Name, Alles };

    // Only the head and the rows that lie in `bereich`.
    void Malen(QPainter& p, QSizeF groesse, const Aufteilung& a, const QRegion& bereich) const;
    // The layout at the window's size for what it shows now, kept until
    // either changes: measuring the type costs more than drawing a row.
    const Aufteilung& aufteilung() const;
    // What of the window a new standings or year changes: the rows that show
    // something else and the head, or all of it when the layout moved.
    void NeuMalen(std::vector<Rangplatz> liste, QStringList namen, std::vector<Sicht> sicht,
                  const QString& jahr);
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
    QStringList namen_;        // by group, index 0 unused
    QString jahr_, uhr_;
    // How the window was last drawn: another mode or look redraws all of it.
    int gemalterModus_ = -1;
    bool gemalterKontrast_ = false;
    QTimer uhrtakt_, ereignis_;
    std::vector<QSvgRenderer*> wappen_; // by group, index 0 unused
    mutable std::array<QPixmap, 5> wappenbilder_;
    mutable QHash<QString, QPixmap> textbilder_;
    mutable Aufteilung aufteilung_;
    mutable QSize aufgeteilt_; // the size aufteilung_ is for; empty: none
    QSvgRenderer* schwerter_ = nullptr;
};

} // namespace varlo::ui
