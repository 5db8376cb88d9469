/*
 * Draws a strip of tab buttons in several rows with a raised page frame below, and keeps the index
 * of the chosen tab. Clicks and keyboard shortcuts both end in setAktuell, which presses the tab
 * and emits gewaehlt when the index is new; the exclusive button group releases the tab pressed
 * before. The two paint methods share one row of pixels where the lowest tabs meet the page, which
 * lets a chosen tab there run into it.
 */
#include "registerleiste.h"

#include <QButtonGroup>
#include <QPainter>
#include <QShortcut>

namespace varlo::ui {

namespace {
const QColor Flaeche(0xC0, 0xC0, 0xC0);
const QColor Licht(0xFF, 0xFF, 0xFF);
const QColor Schatten(0x80, 0x80, 0x80);
const QColor Dunkel(0x20, 0x20, 0x20);
} // namespace

Reiter::Reiter(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text); // also makes the access key of "&" a shortcut
    setCheckable(true);
    // A click on a tab leaves the keyboard focus in the field being edited.
    setFocusPolicy(Qt::NoFocus);
}

void Reiter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The chosen tab stands a little higher and opens into the page below it.
    const int oben = isChecked() ? 0 : 3;
    const QRect r(1, oben, width() - 2, height() - oben);
    p.fillRect(r, isChecked() ? Flaeche.lighter(112) : Flaeche);
    p.setPen(Licht);
    p.drawLine(r.left(), r.bottom(), r.left(), r.top() + 2);
    p.drawLine(r.left() + 2, r.top(), r.right() - 2, r.top());
    p.drawPoint(r.left() + 1, r.top() + 1);
    p.setPen(Dunkel);
    p.drawLine(r.right(), r.top() + 2, r.right(), r.bottom());
    p.drawPoint(r.right() - 1, r.top() + 1);
    p.setPen(Schatten);
    p.drawLine(r.right() - 1, r.top() + 2, r.right() - 1, r.bottom());
    // The other tabs close their lower edge with a light line; the chosen one leaves it out.
    if (!isChecked()) {
        p.setPen(Licht);
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
    }
    QFont f = font();
    f.setBold(isChecked());
    p.setFont(f);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(r.adjusted(3, 0, -3, 0), Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

Registerleiste::Registerleiste(const QStringList& texte, int proZeile, int reiterhoehe,
                               QWidget* parent)
    : QWidget(parent), gruppe_(new QButtonGroup(this)), proZeile_(proZeile < 1 ? 1 : proZeile),
      hoehe_(reiterhoehe) {
    for (int i = 0; i < texte.size(); ++i) {
        auto* r = new Reiter(texte[i], this);
        r->setObjectName(QStringLiteral("Reiter_%1").arg(i));
        // The button's id is the tab's index, so idClicked connects straight to setAktuell.
        gruppe_->addButton(r, i);
        reiter_.append(r);
    }
    // No gewaehlt comes for this first choice, as aktuell_ is 0 already.
    if (!reiter_.isEmpty()) reiter_.front()->setChecked(true);
    connect(gruppe_, &QButtonGroup::idClicked, this, &Registerleiste::setAktuell);

    // Keyboard: the next and the previous page, as in other tabbed dialogs.
    auto blaettern = [this](int schritt) {
        // Adding anzahl() keeps the sum from going negative: one back from tab 0 of 12 is (0 - 1 +
        // 12) % 12 = 11. An empty strip would divide by zero.
        if (!reiter_.isEmpty()) setAktuell((aktuell_ + schritt + anzahl()) % anzahl());
    };
    for (auto taste :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(taste, this), &QShortcut::activated, this, [=] { blaettern(1); });
    for (auto taste : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                       QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(taste, this), &QShortcut::activated, this, [=] { blaettern(-1); });
}

void Registerleiste::setAktuell(int i) {
    if (i < 0 || i >= anzahl()) return;
    reiter_[i]->setChecked(true);
    if (i == aktuell_) return;
    // Stored before the signal, so that a slot calling aktuell() gets the new page.
    aktuell_ = i;
    emit gewaehlt(i);
}

int Registerleiste::seitenOben() const {
    // Rounds up, so a row that is only partly filled counts: 12 tabs at 5 to a row give (12 + 4) /
    // 5 = 3.
    const int zeilen = (anzahl() + proZeile_ - 1) / proZeile_;
    return zeilen * hoehe_;
}

void Registerleiste::resizeEvent(QResizeEvent*) {
    Anordnen();
}

void Registerleiste::Anordnen() {
    const int breite = width() / proZeile_;
    for (int i = 0; i < anzahl(); ++i) {
        const int zeile = i / proZeile_, spalte = i % proZeile_;
        // The last tab of a row takes up the pixels the division left over.
        const int b = spalte == proZeile_ - 1 ? width() - spalte * breite : breite;
        reiter_[i]->setGeometry(spalte * breite, zeile * hoehe_, b, hoehe_);
    }
}

void Registerleiste::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Begins on the last pixel row of the tabs. They are child widgets and paint over it, so the
    // chosen tab's fill hides the page's top line.
    const QRect seite(0, seitenOben() - 1, width(), height() - seitenOben() + 1);
    p.fillRect(seite, Flaeche);
    p.setPen(Licht);
    p.drawLine(seite.topLeft(), seite.bottomLeft());
    p.drawLine(seite.topLeft(), seite.topRight());
    p.setPen(Dunkel);
    p.drawLine(seite.bottomLeft(), seite.bottomRight());
    p.drawLine(seite.topRight(), seite.bottomRight());
    p.setPen(Schatten);
    p.drawLine(seite.left() + 1, seite.bottom() - 1, seite.right() - 1, seite.bottom() - 1);
    p.drawLine(seite.right() - 1, seite.top() + 1, seite.right() - 1, seite.bottom() - 1);
}

} // namespace varlo::ui
