// What the score-table and yearly-series windows share: the panel with the
// grid, the toolbar along the bottom edge, the resize rule, printing, the
// pop-up of the main window's file menu.
#pragma once

#include <QMenu>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QPrinter;
class QToolButton;

namespace varlo::ui {

class Anwendung;
class Panel3D;
class Raster;
class Rastermodell;

class Auswertung : public QWidget {
    Q_OBJECT
  public:
    // The pop-up of a right click: the main window's file menu, when set.
    QPointer<QMenu> Kontextmenue;

    Raster* raster() const { return grd_; }
    // The lines a print carries below its caption.
    QStringList kopfzeilen() const { return druckkopf(); }
    // The width the resize rule snaps back to, and room for the toolbar and
    // a few rows: what arranging the windows must leave them.
    QSize minimumSizeHint() const override;

    void cmdDruckeForm_Click();
    void cmdTabelle_Click();
    void cmdEnde_Click();
    // Prints the table shown now; false when the printer could not be used.
    bool Drucken(QPrinter& drucker);

  protected:
    struct Aufbau {
        const char* panel;
        const char* raster;
        int breite, hoehe;  // size at opening
        int mindestbreite;  // the resize rule's snap
        bool rechteKnoepfe; // reload, close, help follow the right edge
        int druckLinks, tabelleLinks, endeLinks, hilfeLinks, knopfbreite;
        QString hilfeEnde, hilfeHilfe;
    };

    Auswertung(Anwendung& anwendung, const Aufbau& aufbau, QWidget* parent);

    // The opening sequence; runs at the first showing and on reload.
    virtual void Oeffnen() = 0;
    // After every change of the game: the table shown now, with the current
    // figures, silently (no progress, selection and scrolling kept).
    virtual void Nachfuehren() = 0;
    // Builds the grid anew for the game's dimensions, keeping what the user
    // chose and scrolled to where the new grid still has it.
    void NeuEinrichten(const std::function<void()>& einrichten);
    // Header lines of a print below the caption.
    virtual QStringList druckkopf() const = 0;
    // Picture printed over column c of row 0, or empty.
    virtual QString druckbildVon(int spalte) const = 0;
    virtual const Rastermodell& modell() const = 0;

    // A print header: the given line, the calendar years Kalenderjahr(0) ... Kalenderjahr(jahre)
    // and the date.
    QStringList Kopfzeilen(const QString& erste, int jahre) const;
    // The pictures over row 0, named name_1 ... name_n: picture j stands over
    // column j + 1, oben twips below the grid's top edge.
    void KopfbilderAnlegen(const char* name, int anzahl, const std::function<QString(int)>& bild,
                           int oben);
    // Places them over their columns; only the first `sichtbar` are shown.
    void KopfbilderPlatzieren(int sichtbar);

    // Opening step both windows share: top left of the main window, opening size.
    void Platzieren();

    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

    Anwendung& a_;
    Aufbau aufbau_;
    Panel3D* pnlTabelle_ = nullptr;
    Raster* grd_ = nullptr;
    Panel3D* pnlToolbar_ = nullptr;
    QWidget* picToolbar_ = nullptr;
    QToolButton *cmdDruckeForm_ = nullptr, *cmdTabelle_ = nullptr, *cmdEnde_ = nullptr,
                *cmdHilfe_ = nullptr;

  private:
    std::vector<QLabel*> kopfbilder_;
    int kopfbildOben_ = 0;
    bool geoeffnet_ = false;
};

} // namespace varlo::ui
