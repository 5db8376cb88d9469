// The seam to the chart module: what the wealth chart shows, and the widget
// that draws it. The widget lives in a module of its own (the chart library
// is loaded only when the first chart is opened); this header is all the
// program and the module share.
#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

class QPainter;

namespace varlo::ui {

struct Diagrammlinie {
    QString name;
    QColor farbe;
    bool umriss = false;   // a dark outline, so that a light colour shows on white
    QList<QPointF> punkte; // x: game year, y: the value
    bool mitEnde = false;  // the last point is the end valuation, drawn as a mark
};

struct Diagrammdaten {
    QString titel;
    QString einheit;                               // of the value axis
    std::vector<std::pair<double, QString>> jahre; // labels of the year axis
    double xVon = 0, xBis = 1;
    std::vector<Diagrammlinie> linien;
    double markierung = -1; // the year shown on the board; < 0: none
};

class Diagrammflaeche : public QWidget {
  public:
    using QWidget::QWidget;

    virtual void Zeigen(const Diagrammdaten& d) = 0;
    // Draws the chart as it is shown into a rectangle (printer, PDF, picture).
    virtual void Malen(QPainter& p, const QRectF& ziel) = 0;
    // The points of the group lines, in the order of Diagrammdaten::linien.
    virtual std::vector<QList<QPointF>> linienpunkte() const = 0;
    // The x of the mark of the board's year, or < 0.
    virtual double markierung() const = 0;
};

// The module's one entry point.
using DiagrammflaecheErzeuger = Diagrammflaeche* (*)(QWidget* eltern);
inline constexpr const char* DiagrammEinstieg = "VarloDiagrammflaeche";

} // namespace varlo::ui
