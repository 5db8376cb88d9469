// The status bar pnlHilfe: help line, date, time of day, game time, free
// memory and the block-by-block progress display.
#pragma once

#include "ui/common/panel3d.h"

#include <QDate>

namespace varlo::ui {

// "hh:mm:ss" (or "hh:mm.ss" with a dot) of a time of day in seconds since midnight.
QString Uhrzeittext(double sekunden, QChar trenner = QLatin1Char(':'));
// "dd.mm.yy".
QString Datumtext(const QDate& d);
// Free memory as the status bar shows it: whole thousands of bytes and " KB".
QString Speichertext(qint64 bytes);
// The point size at which text fits into breite pixels: the largest of the
// font's own size and the sizes a quarter point apart below it, down to
// 5.25 (which it gives when nothing fits).
qreal PassendeGroesse(const QFont& schrift, const QString& text, int breite);

class Statusleiste : public Panel3D {
    Q_OBJECT
  public:
    // The progress display stops growing once its caption reaches this length.
    static constexpr int KaroGrenze = 40;

    explicit Statusleiste(QWidget* parent = nullptr);

    Panel3D* pnlKaro() const { return pnlKaro_; }
    Panel3D* pnlDatum() const { return pnlDatum_; }
    Panel3D* pnlZeit() const { return pnlZeit_; }
    Panel3D* pnlTimer() const { return pnlTimer_; }
    Panel3D* pnlRAM() const { return pnlRAM_; }

    void SpeicherZeigen(qint64 bytes);

    // The help line. A text too long for its room is shown smaller, and past
    // the smallest readable size shortened with "…": then the whole text is
    // the status bar's tooltip (and its description for a screen reader).
    void setCaption(const QString& text);
    // The font the help line is drawn with now; whether it is shortened.
    QFont zeilenschrift() const { return zeilenschrift_; }
    bool gekuerzt() const { return gekuerzt_; }

    void FortschrittStart(const QString& text);
    void FortschrittSchritt(int n);
    void FortschrittEnde();
    bool fortschrittLaeuft() const { return fortschritt_ != 0; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    Panel3D* Feld(const char* name, int links, int breite, const QString& caption,
                  const QString& hilfe);
    void Karo(int n);
    QRect zeilenfeld() const;
    void Einpassen();

    Panel3D* pnlKaro_ = nullptr;
    Panel3D* pnlDatum_ = nullptr;
    Panel3D* pnlZeit_ = nullptr;
    Panel3D* pnlTimer_ = nullptr;
    Panel3D* pnlRAM_ = nullptr;
    int fortschritt_ = 0;
    // The line before the progress display took it, and the progress text:
    // when it ends, a line still showing that text shows the one before again.
    QString vorFortschritt_, fortschrittText_;
    QFont zeilenschrift_;
    QString gezeigt_; // the line as drawn, shortened or not
    bool gekuerzt_ = false;
};

} // namespace varlo::ui
