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
#include <vector>

class QSvgRenderer;

namespace varlo::ui {

class Anwendung;

inline const QString Publikumstitel = QStringLiteral("VARLO – Spielstand");

class frmPublikum : public QWidget {
    Q_OBJECT
  public:
    // How long an announced event stays on the screen.
    static constexpr int EreignisDauer = 10000;

    explicit frmPublikum(Anwendung& anwendung, QWidget* parent = nullptr);
    ~frmPublikum() override;

    // Takes the standings, the year and the clock from the game.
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
    // Per row, best first: place, name, percentage, final wealth.
    std::vector<QStringList> zeilentexte() const;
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
    // Only the head and the rows that lie in `bereich`.
    void Malen(QPainter& p, QSizeF groesse, const Aufteilung& a, const QRegion& bereich) const;
    // The layout at the window's size for what it shows now, kept until
    // either changes: measuring the type costs more than drawing a row.
    const Aufteilung& aufteilung() const;
    // What of the window a new standings or year changes: the rows that show
    // something else and the head, or all of it when the layout moved.
    void NeuMalen(const std::vector<Rangplatz>& liste, const QStringList& namen,
                  const QString& jahr);
    QRect kopfbereich(const Aufteilung& a) const;
    QRect zeilenbereich(const Aufteilung& a, std::size_t i) const;
    void EreignisMalen(QPainter& p, QSizeF groesse) const;
    QPixmap Wappen(int g, int seite, qreal dpr) const;
    void Schreiben(QPainter& p, const QRectF& r, Qt::Alignment ausrichtung,
                   const QString& text) const;

    Anwendung& a_;
    std::vector<Rangplatz> liste_;
    QStringList namen_; // by group, index 0 unused
    QString jahr_, uhr_;
    QTimer uhrtakt_, ereignis_;
    std::vector<QSvgRenderer*> wappen_; // by group, index 0 unused
    mutable std::array<QPixmap, 5> wappenbilder_;
    mutable QHash<QString, QPixmap> textbilder_;
    mutable Aufteilung aufteilung_;
    mutable QSize aufgeteilt_; // the size aufteilung_ is for; empty: none
    QSvgRenderer* schwerter_ = nullptr;
};

} // namespace varlo::ui
