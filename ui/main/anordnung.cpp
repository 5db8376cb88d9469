#include "anordnung.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace varlo::ui {

namespace {

// The windows that take part in arranging: shown and not minimised.
QList<QMdiSubWindow*> Anzuordnen(QMdiArea& mdi) {
    QList<QMdiSubWindow*> liste;
    for (QMdiSubWindow* s : mdi.subWindowList(QMdiArea::CreationOrder))
        if (s->isVisible() && !s->isMinimized()) liste.append(s);
    return liste;
}

// The smallest size at which a window is still whole: its own minimum, or
// what its content needs (a fixed window, the width a table snaps back to);
// content that names no minimum (the board) keeps its design size.
QSize Mindestgroesse(const QMdiSubWindow* s) {
    QSize m = s->minimumSize().expandedTo(s->minimumSizeHint());
    const QWidget* inhalt = s->widget();
    if (inhalt && !inhalt->minimumSizeHint().isValid() && inhalt->minimumSize().isNull() &&
        inhalt->sizeHint().isValid())
        m = m.expandedTo(s->sizeHint());
    return m;
}

// A window whose content has a fixed size gains nothing from a larger frame.
QSize Hoechstgroesse(const QMdiSubWindow* s) {
    const QWidget* inhalt = s->widget();
    if (inhalt && inhalt->minimumSize() == inhalt->maximumSize())
        return s->sizeHint().boundedTo(s->maximumSize());
    return s->maximumSize();
}

// The geometry r, shrunk to what the window can use.
QRect Begrenzt(const QMdiSubWindow* s, const QRect& r) {
    return QRect(r.topLeft(), r.size().boundedTo(Hoechstgroesse(s)));
}

} // namespace

// As the platform tiles: every window gets its share of the area, but never
// less than the largest minimum size; where that does not fit, the cells
// reach beyond the area and it scrolls, so that no window covers another.
void FensterNebeneinander(QMdiArea& mdi, bool untereinander) {
    const QList<QMdiSubWindow*> liste = Anzuordnen(mdi);
    if (liste.isEmpty()) return;
    const QRect flaeche = mdi.viewport()->rect();
    const int n = static_cast<int>(liste.size());
    const int laenge = untereinander ? flaeche.height() : flaeche.width();
    int mindest = 0;
    for (QMdiSubWindow* s : liste) {
        const QSize m = Mindestgroesse(s);
        mindest = std::max(mindest, untereinander ? m.height() : m.width());
    }
    const bool passt = laenge / n >= mindest;
    // Cells beyond the area bring a scroll bar, which takes from the other side.
    QRect innen = flaeche;
    if (!passt) {
        QScrollBar* balken = untereinander ? mdi.verticalScrollBar() : mdi.horizontalScrollBar();
        const int dicke = balken->isVisible() ? 0
                                              : mdi.style()->pixelMetric(QStyle::PM_ScrollBarExtent,
                                                                         nullptr, balken);
        if (untereinander)
            innen.setWidth(flaeche.width() - dicke);
        else
            innen.setHeight(flaeche.height() - dicke);
    }
    for (int k = 0; k < n; ++k) {
        QMdiSubWindow* s = liste[k];
        if (s->isMaximized()) s->showNormal();
        const int von = passt ? laenge * k / n : mindest * k;
        const int bis = passt ? laenge * (k + 1) / n : mindest * (k + 1);
        const QSize m = Mindestgroesse(s);
        QRect r;
        if (untereinander)
            r = QRect(0, von, std::max(innen.width(), m.width()), bis - von);
        else
            r = QRect(von, 0, bis - von, std::max(innen.height(), m.height()));
        s->setGeometry(Begrenzt(s, r));
    }
}

// Each window one title bar lower and further right than the one before, at
// its own size (never below its minimum); back to the top when the area ends.
void FensterUeberlappend(QMdiArea& mdi) {
    const QList<QMdiSubWindow*> liste = Anzuordnen(mdi);
    if (liste.isEmpty()) return;
    const QRect flaeche = mdi.viewport()->rect();
    QMdiSubWindow* erstes = liste.front();
    const int schritt =
        std::max(8, erstes->widget() ? erstes->widget()->y() : erstes->contentsMargins().top());
    int x = 0, y = 0, spalte = 0;
    for (QMdiSubWindow* s : liste) {
        if (s->isMaximized()) s->showNormal();
        if (y > 0 && y + 2 * schritt > flaeche.height()) {
            y = 0;
            x = ++spalte * schritt * 2;
        }
        s->setGeometry(Begrenzt(s, QRect(QPoint(x, y), s->size().expandedTo(Mindestgroesse(s)))));
        s->raise();
        x += schritt;
        y += schritt;
    }
}

void SymboleAnordnen(QMdiArea& mdi) {
    int links = 0;
    const int unten = mdi.viewport()->height();
    for (QMdiSubWindow* s : mdi.subWindowList(QMdiArea::CreationOrder)) {
        if (!s->isMinimized()) continue;
        s->move(links, unten - s->height());
        links += s->width();
    }
}

} // namespace varlo::ui
