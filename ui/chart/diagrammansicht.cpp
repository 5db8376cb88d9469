// The chart module: the wealth and tax charts drawn with Qt Charts. Loaded by
// the program when the first chart window opens.
#include "ui/room/diagrammflaeche.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace varlo::ui {

namespace {

const QColor Dunkel(0x30, 0x30, 0x30), Markierfarbe(0x40, 0x40, 0x90);

// Zeigen is the entry for new data. It brings the years, the number of series, the points and the
// y axis up to date in that order and leaves alone what already matches. The entries of linien_
// run parallel to the lines in the data, index by index.
class Diagrammansicht : public Diagrammflaeche {
  public:
    explicit Diagrammansicht(QWidget* eltern) : Diagrammflaeche(eltern) {
        chart_ = new QChart();
        chart_->setBackgroundBrush(Qt::white);
        chart_->setAnimationOptions(QChart::NoAnimation);
        chart_->legend()->setAlignment(Qt::AlignBottom);
        chart_->legend()->setShowToolTips(true);
        achseX_ = new QCategoryAxis(chart_);
        // The label stands at its x value itself; by default a category's label is centred between
        // two limits.
        achseX_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        achseX_->setGridLineVisible(true);
        achseY_ = new QValueAxis(chart_);
        achseY_->setLabelFormat(QStringLiteral("%.0f"));
        chart_->addAxis(achseX_, Qt::AlignBottom);
        chart_->addAxis(achseY_, Qt::AlignLeft);
        markierung_ = new QLineSeries(chart_);
        QPen stift(Markierfarbe, 2, Qt::DashLine);
        markierung_->setPen(stift);
        chart_->addSeries(markierung_);
        // The series has to be in the chart before an axis can be attached to it, and its legend
        // marker exists only from then on. value(0) would be null for a series without a marker,
        // so addSeries must come first.
        Anhaengen(markierung_);
        chart_->legend()->markers(markierung_).value(0)->setVisible(false);

        ansicht_ = new QChartView(chart_, this);
        ansicht_->setRenderHint(QPainter::Antialiasing);
        ansicht_->setFrameShape(QFrame::NoFrame);
        ansicht_->setFocusPolicy(Qt::NoFocus);
        auto* spalte = new QVBoxLayout(this);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->addWidget(ansicht_);
    }

    void Zeigen(const Diagrammdaten& d) override {
        if (chart_->title() != d.titel) chart_->setTitle(d.titel);
        if (achseY_->titleText() != d.einheit) achseY_->setTitleText(d.einheit);
        JahreSetzen(d);
        // Must run before the loop below, which indexes linien_ with the positions of d.linien.
        LinienAnpassen(d.linien.size());

        // Both start at 0, so the axis includes zero: points from 200 to 900 give 0 and 900.
        // Without any points both stay 0.
        double min = 0, max = 0;
        for (std::size_t i = 0; i < d.linien.size(); ++i) {
            const Diagrammlinie& l = d.linien[i];
            Linie& s = linien_[i];
            for (const QPointF& p : l.punkte) {
                min = std::min(min, p.y());
                max = std::max(max, p.y());
            }
            Ersetzen(s.linie, l.punkte);
            // An empty list takes away the outline, and below it the end mark, that an earlier
            // call may have left in this series.
            Ersetzen(s.umriss, l.umriss ? l.punkte : QList<QPointF>{});
            Ersetzen(s.ende, l.mitEnde && !l.punkte.isEmpty() ? QList<QPointF>{l.punkte.back()}
                                                              : QList<QPointF>{});
            // Names and colours change seldom; setting them lays the legend out again.
            if (s.linie->name() == l.name && s.linie->pen().color() == l.farbe &&
                s.umriss->isVisible() == l.umriss)
                continue;
            s.linie->setName(l.name);
            s.linie->setPen(QPen(l.farbe, 3));
            s.linie->setPointsVisible(true);
            s.umriss->setVisible(l.umriss);
            s.umriss->setPen(QPen(Dunkel, 5.5));
            s.ende->setColor(l.farbe);
            s.ende->setBorderColor(Dunkel);
            if (QLegendMarker* m = chart_->legend()->markers(s.linie).value(0)) {
                m->setBrush(l.farbe);
                m->setPen(QPen(Dunkel, 1));
            }
        }
        // The year mark runs from the bottom to the top of the y axis, so the range has to be
        // settled before the mark is built. With an axis from 0 to 800, a mark at 3 goes from (3,
        // 0) to (3, 800). A negative mark empties the series.
        AchseYSetzen(min, max);

        markierungX_ = d.markierung;
        Ersetzen(markierung_, d.markierung >= 0
                                  ? QList<QPointF>{QPointF(d.markierung, achseY_->min()),
                                                   QPointF(d.markierung, achseY_->max())}
                                  : QList<QPointF>{});
    }

    void Malen(QPainter& p, const QRectF& ziel) override {
        // The aspect ratio is kept, so a target of another shape is not filled: a view of 800 x
        // 600 painted into 1600 x 600 covers 800 of the width.
        ansicht_->render(&p, ziel, ansicht_->viewport()->rect(), Qt::KeepAspectRatio);
    }

    std::vector<QList<QPointF>> linienpunkte() const override {
        std::vector<QList<QPointF>> v;
        for (const Linie& l : linien_)
            v.push_back(l.linie->points());
        return v;
    }

    double markierung() const override { return markierungX_; }

  protected:
    void resizeEvent(QResizeEvent* e) override {
        Diagrammflaeche::resizeEvent(e);
        // The type grows with the window, for the back of the room.
        const double pixel = std::clamp(height() / 32.0, 11.0, 30.0);
        QFont f = font();
        // A height of 640 gives 20 pixels, and 25 for the title. Below 352 the size stays at 11,
        // above 960 at 30.
        f.setPixelSize(static_cast<int>(pixel));
        QFont fett = f;
        fett.setBold(true);
        chart_->legend()->setFont(fett);
        achseX_->setLabelsFont(f);
        achseY_->setLabelsFont(f);
        achseY_->setTitleFont(f);
        QFont titel = fett;
        titel.setPixelSize(static_cast<int>(pixel * 1.25));
        chart_->setTitleFont(titel);
    }

  private:
    // New points lay the series out again and repaint all it covers: a
    // purchase changes one group's line, the others stay as they are.
    static void Ersetzen(QXYSeries* s, const QList<QPointF>& punkte) {
        if (s->points() != punkte) s->replace(punkte);
    }

    // Round steps of 1, 2 or 5 times a power of ten; the axis is only touched
    // when its range changes, since that lays the whole chart out again.
    void AchseYSetzen(double min, double max) {
        // Zeigen passes min <= 0 <= max, so this catches the case where both are 0. The axis then
        // runs from 0 to 10, and log10 below never gets a zero.
        if (max <= min) max = min + 10;
        const double roh = (max - min) / 5;
        const double zehner = std::pow(10.0, std::floor(std::log10(roh)));
        double schritt = zehner;
        // For -130 to 730 the raw step is 172 and its power of ten 100. 1 x 100 is too small, 2 x
        // 100 is enough, so the step is 200. The factor 10 covers raw steps above five times the
        // power.
        for (double f : {1.0, 2.0, 5.0, 10.0})
            if (f * zehner >= roh) {
                schritt = f * zehner;
                break;
            }
        // Rounding outwards to multiples of the step keeps every point inside the range and puts
        // zero on a tick: -130 to 730 becomes -200 to 800.
        const double von = std::floor(min / schritt) * schritt,
                     bis = std::ceil(max / schritt) * schritt;
        // One more than the number of steps, as both ends carry a tick: 1000 / 200 + 1 = 6. lround
        // absorbs the rounding error of the division.
        const int striche = static_cast<int>(std::lround((bis - von) / schritt)) + 1;
        // The ticks first: a new range lays the axis out at once with the
        // count it has, a new count only at the next layout, after the paint.
        if (striche != achseY_->tickCount()) achseY_->setTickCount(striche);
        if (von != achseY_->min() || bis != achseY_->max()) achseY_->setRange(von, bis);
    }

    // The three series that draw one line of the data. The chart owns them once they are added;
    // these pointers only refer to them.
    struct Linie {
        QLineSeries* umriss;
        QLineSeries* linie;
        QScatterSeries* ende;
    };

    void Anhaengen(QAbstractSeries* s) {
        s->attachAxis(achseX_);
        s->attachAxis(achseY_);
    }

    // Outlines under every line, the lines, their end marks, then the year mark.
    void LinienAnpassen(std::size_t anzahl) {
        if (linien_.size() == anzahl) return;
        for (const Linie& l : linien_)
            for (QAbstractSeries* s :
                 {static_cast<QAbstractSeries*>(l.umriss), static_cast<QAbstractSeries*>(l.linie),
                  static_cast<QAbstractSeries*>(l.ende)}) {
                // removeSeries hands ownership back to the caller, hence the delete.
                chart_->removeSeries(s);
                delete s;
            }
        linien_.clear();
        // The mark is only taken out, not deleted, and goes back in as the last series at the end.
        chart_->removeSeries(markierung_);
        for (std::size_t i = 0; i < anzahl; ++i)
            linien_.push_back(
                {new QLineSeries(chart_), new QLineSeries(chart_), new QScatterSeries(chart_)});
        auto zufuegen = [this](QAbstractSeries* s, bool inLegende) {
            chart_->addSeries(s);
            Anhaengen(s);
            if (!inLegende) chart_->legend()->markers(s).value(0)->setVisible(false);
        };
        // All outlines go in before the first line; added pair by pair, a later outline would
        // cover an earlier line where they cross.
        for (const Linie& l : linien_)
            zufuegen(l.umriss, false);
        for (const Linie& l : linien_)
            zufuegen(l.linie, true);
        for (const Linie& l : linien_) {
            l.ende->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
            l.ende->setMarkerSize(14);
            zufuegen(l.ende, false);
        }
        zufuegen(markierung_, false);
    }

    void JahreSetzen(const Diagrammdaten& d) {
        if (d.jahre == jahre_) {
            achseX_->setRange(d.xVon, d.xBis);
            return;
        }
        jahre_ = d.jahre;
        // categoriesLabels returns its list by value, so removing categories does not disturb this
        // loop.
        for (const QString& l : achseX_->categoriesLabels())
            achseX_->remove(l);
        // append ignores a label that is already there or a value not above the previous one, so
        // the years must come in ascending order with distinct texts.
        for (const auto& [x, text] : d.jahre)
            achseX_->append(text, x);
        achseX_->setStartValue(d.xVon);
        achseX_->setRange(d.xVon, d.xBis);
    }

    QChart* chart_ = nullptr;
    QChartView* ansicht_ = nullptr;
    QCategoryAxis* achseX_ = nullptr;
    QValueAxis* achseY_ = nullptr;
    QLineSeries* markierung_ = nullptr;
    std::vector<Linie> linien_;
    std::vector<std::pair<double, QString>> jahre_;
    // Negative means no mark; Zeigen draws one from 0 upwards.
    double markierungX_ = -1;
};

} // namespace

} // namespace varlo::ui

// C linkage keeps the name unmangled, so it can be looked up in the loaded module. The class sits
// in an unnamed namespace and is reached from outside through this function.
extern "C" Q_DECL_EXPORT varlo::ui::Diagrammflaeche* VarloDiagrammflaeche(QWidget* eltern) {
    return new varlo::ui::Diagrammansicht(eltern);
}
