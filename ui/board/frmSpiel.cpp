#include "frmSpiel.h"

#include "model/diagramm.h"
#include "model/rangliste.h"
#include "model/spieluhr.h"
#include "spinbutton.h"
#include "ui/common/anwendung.h"
#include "ui/common/farbe.h"
#include "ui/common/geometrie.h"
#include "ui/common/hilfe.h"
#include "ui/common/panel3d.h"
#include "ui/common/schrift.h"
#include "ui/common/spielsitzung.h"
#include "ui/common/vorgezeichnet.h"
#include "ui/platform/plattform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSet>
#include <QShortcut>
#include <QSvgRenderer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace varlo::ui {

namespace {

// ---------------------------------------------------------------------------
// Geometry, in twips, relative to the parent each control is created in.

struct Platz {
    const char* name;
    int links, oben, breite, hoehe;
};

constexpr int Designbreite = 9315, Designhoehe = 5400;

constexpr Platz Plaetze[] = {
    // On the window.
    {"picSpieluebersicht", 540, 480, 4515, 4470},
    {"cmdEreignis", 5160, 480, 1755, 435},
    {"cmdStart", 7020, 480, 1755, 435},
    {"pnlFinanzen", 5160, 960, 1755, 2625},
    {"pnlZeittakt", 7020, 960, 1755, 1155},
    {"pnlErnaehrung", 7020, 2160, 1755, 1425},
    {"Panel3D1", 5160, 3630, 1755, 825},
    {"pnlGruppe_1", 7020, 3630, 450, 825},
    {"pnlGruppe_2", 7455, 3630, 450, 825},
    {"pnlGruppe_3", 7890, 3630, 450, 825},
    {"pnlGruppe_4", 8325, 3630, 450, 825},
    {"grpGruppe_1", 7020, 4500, 450, 435},
    {"grpGruppe_2", 7455, 4500, 450, 435},
    {"grpGruppe_3", 7890, 4500, 450, 435},
    {"grpGruppe_4", 8325, 4500, 450, 435},
    {"cmdAbbruch", 5160, 4500, 555, 435},
    {"cmdHilfe", 5760, 4500, 555, 435},
    {"cmdKestrum", 6360, 4500, 555, 435},
    // In the overview box: column headers and lines.
    {"lblKaufen", 0, 0, 720, 210},
    {"lblKosten", 1260, 0, 735, 210},
    {"lblBesitz", 1995, 0, 1695, 210},
    {"lblSteuern", 3735, 0, 780, 210},
    {"linUebersicht_1", 0, 210, 4515, 15},
    {"linUebersicht_2", 3690, 0, 15, 4470},
    {"linUebersicht_3", 4440, 0, 15, 4470},
    // In "Finanzen": number panels and their labels to the right.
    {"pnlAnfangsbestand", 120, 285, 735, 315},
    {"lblAnfangsbestand", 915, 285, 780, 315},
    {"pnlGesamtkosten", 120, 645, 735, 315},
    {"lblGesamtkosten", 915, 645, 780, 315},
    {"linFinanzen_1", 120, 1005, 1515, 15},
    {"pnlHaben", 120, 1065, 735, 315},
    {"lblHaben", 915, 1065, 780, 315},
    {"pnlSteuerGesamt", 120, 1410, 735, 315},
    {"lblSteuerGesamt", 915, 1410, 780, 315},
    {"pnlFKorn", 120, 1755, 735, 315},
    {"lblFKorn", 915, 1755, 780, 315},
    {"linFinanzen_2", 120, 2115, 1515, 15},
    {"pnlNaechstesGesamt", 120, 2190, 735, 315},
    {"lblNaechstesGesamt", 915, 2190, 780, 315},
    // In "Land": labels above the panels.
    {"lblLandBebaut", 120, 225, 735, 165},
    {"pnlLandBebaut", 120, 390, 735, 315},
    {"lblLandFrei", 900, 225, 735, 165},
    {"pnlLandFrei", 900, 390, 735, 315},
    // In "Zeit".
    {"pnlTimer", 120, 300, 1515, 375},
    {"pnlJahr", 120, 720, 735, 315},
    {"spnJahr", 960, 720, 675, 315},
    {"pnlAlarm", 120, 300, 1515, 375},
    // In "Ernährung": labels above the panels.
    {"lblKornZuviel", 120, 240, 465, 195},
    {"pnlKornZuviel", 120, 435, 465, 315},
    {"lblImLager", 525, 240, 705, 195}, // wider than its panel, centred over it
    {"pnlImLager", 645, 435, 465, 315},
    {"lblKornKaputt", 1170, 240, 465, 195},
    {"pnlKornKaputt", 1170, 435, 465, 315},
    {"lblKornkauf", 120, 795, 735, 195},
    {"pnlKornkauf", 120, 990, 735, 315},
    {"lblKornkosten", 900, 795, 735, 195},
    {"pnlKornkosten", 900, 990, 735, 315},
    // The hint in the purchase column while no group is chosen.
    {"lblErsteSchritte", 15, 270, 690, 4140},
};

// The seven controls of a kind row: left and width in the overview box, and
// the left of kind 11's row, which sits directly on the window.
struct Spaltenplatz {
    const char* name;
    int links, breite, links11;
};
constexpr Spaltenplatz Zeilenplaetze[] = {
    {"spnKaufen", 0, 615, 540},        {"pnlKaufen", 720, 435, 1260},
    {"pnlKosten", 1260, 615, 1800},    {"cmdBesitz", 1980, 555, 2520},
    {"pnlBesitzAlt", 2640, 435, 3180}, {"pnlBesitzNeu", 3180, 435, 3720},
    {"pnlSteuern", 3765, 615, 4320},
};
constexpr int ZeilenHoehe = 375;
constexpr int Zeile11Oben = 5520;
constexpr int ZeileOben(int k) {
    return 270 + 420 * (k - 1);
}

// ---------------------------------------------------------------------------
// Colours (&H00BBGGRR) and the colour rules of the panels.

constexpr unsigned Grau = 0x00C0C0C0, Dunkelgrau = 0x00808080, Schwarz = 0x00000000,
                   Weiss = 0x00FFFFFF, Rot = 0x000000FF, Dunkelrot = 0x00000080, Gruen = 0x0000FF00,
                   Hellgelb = 0x0080FFFF, Gelb = 0x0000FFFF, Dunkelcyan = 0x00808000,
                   Dunkelgruen = 0x00008000;

// Background and text for a value below, at and above zero.
struct Farbregel {
    unsigned negHg, negText, nullHg, nullText, posHg, posText;
};
constexpr Farbregel ArtRegel{Schwarz, Weiss, Grau, Schwarz, Schwarz, Weiss};
constexpr Farbregel BesitzAltRegel{Dunkelgrau, Weiss, Grau, Schwarz, Dunkelgrau, Weiss};
constexpr Farbregel GeldRegel{Rot, Weiss, Weiss, Schwarz, Gruen, Schwarz};
constexpr Farbregel SteuerRegel{Dunkelrot, Weiss, Weiss, Schwarz, Gruen, Schwarz};
constexpr Farbregel LandFreiRegel{Rot, Weiss, Rot, Weiss, Gruen, Schwarz};
constexpr Farbregel VerlustRegel{Weiss, Schwarz, Weiss, Schwarz, Rot, Weiss};
// The rule of each kind column, left to right.
constexpr const Farbregel* Spaltenfarben[] = {&ArtRegel, &ArtRegel, &BesitzAltRegel, &ArtRegel,
                                              &ArtRegel};

void Faerben(Panel3D* p, int wert, const Farbregel& r) {
    const bool neg = wert < 0, null = wert == 0;
    p->setHintergrund(Farbe(neg ? r.negHg : null ? r.nullHg : r.posHg));
    p->setTextfarbe(Farbe(neg ? r.negText : null ? r.nullText : r.posText));
}

void Zeigen(Panel3D* p, int wert) {
    p->setCaption(QString::number(wert));
}

// The number and the colours that go with it, both from the same figure.
void Zeigen(Panel3D* p, int wert, const Farbregel& r) {
    Zeigen(p, wert);
    Faerben(p, wert, r);
}

QFont Schrift(double punkte) {
    return Programmschrift(punkte);
}

// Drawn when the program was built for plain and double-density screens; on
// any other the SVG icon draws itself at the size asked.
QIcon BildMachen(const QString& name, qreal dpr) {
    const QString svg = QStringLiteral(":/board/") + name + ".svg";
    if (dpr != 1 && dpr != 2) return QIcon(svg);
    QIcon icon;
    for (const int dichte : {1, 2}) {
        const QPixmap bild = VorgezeichnetesBild(svg, QSize(20, 20), dichte);
        if (bild.isNull()) return QIcon(svg);
        icon.addPixmap(bild);
    }
    return icon;
}

// Made once for the program's run, like the pictures of the other windows.
QIcon Bild(const QString& name, qreal dpr) {
    return bleibendesIcon(QStringLiteral(":/board/%1@%2").arg(name).arg(dpr),
                          [&] { return BildMachen(name, dpr); });
}

QString Name(const char* name, int index) {
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

// A line of text turned upright, reading upwards, for the narrow purchase column.
class Hochschrift : public QWidget {
  public:
    Hochschrift(QWidget* eltern, const QString& text) : QWidget(eltern), text_(text) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setPen(Farbe(0x00404040));
        p.setFont(font());
        p.translate(0, height());
        p.rotate(-90);
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter | Qt::TextWordWrap, text_);
    }

  private:
    QString text_;
};

// Keys that a run of typed units uses at a purchase spin button.
bool Tippentaste(const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const int t = e->key();
    return (t >= Qt::Key_0 && t <= Qt::Key_9) || t == Qt::Key_Minus || t == Qt::Key_Return ||
           t == Qt::Key_Enter || t == Qt::Key_Backspace || t == Qt::Key_Escape;
}

// A lone "-" gives one unit back at once; the change is reported this long
// after it when no digits follow, so that "-" and a count stay one change.

} // namespace

// ---------------------------------------------------------------------------
// Building the window.

frmSpiel::frmSpiel(Anwendung& anwendung, QWidget* parent) : QWidget(parent), a_(anwendung) {
    setObjectName(QStringLiteral("frmSpiel"));
    setWindowTitle(QStringLiteral("VARLO  I"));
    Aufbauen();
    GeometrieAnwenden();
    timer0_.setInterval(1000);
    connect(&timer0_, &QTimer::timeout, this, &frmSpiel::Timer0_Timer);
    timer0_.start();
    // The board shows the game as it is after every change and every other
    // choice of group or year, wherever it was made.
    Spielsitzung& sitzung = a_.sitzung();
    connect(&sitzung, &Spielsitzung::ersetzt, this, [this] { tippen_ = {}; });
    connect(&sitzung, &Spielsitzung::geaendert, this, &frmSpiel::SpielplanAnzeigen);
    connect(&sitzung, &Spielsitzung::auswahlGeaendert, this, &frmSpiel::SpielplanAnzeigen);

    // Keys of the whole board: Ctrl+1 ... Ctrl+4 as the shields, Page Up and
    // Page Down as the year's arrows. A click on the board gives it the keys.
    setFocusPolicy(Qt::ClickFocus);
    for (int g = 1; g <= Gruppen; ++g) {
        auto* taste = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + g)), this);
        taste->setContext(Qt::WidgetWithChildrenShortcut);
        connect(taste, &QShortcut::activated, this, [this, g] { grpGruppe_Click(g); });
    }
    const std::pair<Qt::Key, void (frmSpiel::*)()> jahrtasten[] = {
        {Qt::Key_PageUp, &frmSpiel::spnJahr_SpinDown},
        {Qt::Key_PageDown, &frmSpiel::spnJahr_SpinUp}};
    for (const auto& [key, handler] : jahrtasten) {
        auto* taste = new QShortcut(QKeySequence(key), this);
        taste->setContext(Qt::WidgetWithChildrenShortcut);
        connect(taste, &QShortcut::activated, this, handler);
    }
    Laden();
    // Its face is looked up in the font database, which the start may still
    // be filling on another thread: last, once the rest of the board is made.
    cmdStart_->setFont(Frakturschrift(15));
    GrundwerteMerken();
}

QSize frmSpiel::sizeHint() const {
    return Skaliert(QRect(QPoint(0, 0), TwipsGroesse(Designbreite, Designhoehe))).size();
}

QRect frmSpiel::Skaliert(const QRect& r) const {
    if (groesse_ == 100) return r;
    const auto mal = [this](int v) {
        return static_cast<int>(std::lround(static_cast<double>(v) * groesse_ / 100.0));
    };
    return QRect(mal(r.x()), mal(r.y()), mal(r.width()), mal(r.height()));
}

namespace {
constexpr const char* Grundschrift = "varloGrundschrift";
constexpr const char* Grundbild = "varloGrundbild";
constexpr const char* Grundbildgroesse = "varloGrundbildgroesse";
} // namespace

void frmSpiel::GrundwerteMerken() {
    QList<QWidget*> alle = findChildren<QWidget*>();
    alle.prepend(this);
    for (QWidget* w : alle) {
        // A widget with a style sheet keeps the font it had when the sheet
        // was applied: it is set on its own, like one set explicitly.
        if (w->testAttribute(Qt::WA_SetFont) || !w->styleSheet().isEmpty())
            w->setProperty(Grundschrift, w->font());
        if (auto* b = qobject_cast<QToolButton*>(w); b && !b->icon().isNull())
            b->setProperty(Grundbildgroesse, b->iconSize());
    }
    hintergrundDesign_ = hintergrund_;
}

void frmSpiel::setGroesse(int prozent) {
    prozent = std::clamp(prozent, KleinsteGroesse, GroessteGroesse);
    if (prozent == groesse_) return;
    groesse_ = prozent;
    GeometrieAnwenden();
    AnsichtSkalieren();
    updateGeometry();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->adjustSize();
    if (pnlEingabe_ && pnlEingabe_->isVisible()) EingabeZeigen();
    update();
}

void frmSpiel::AnsichtSkalieren() {
    const double faktor = groesse_ / 100.0;
    QList<QWidget*> alle = findChildren<QWidget*>();
    alle.prepend(this);
    for (QWidget* w : alle) {
        if (const QVariant v = w->property(Grundschrift); v.isValid()) {
            QFont f = v.value<QFont>();
            if (f.pointSizeF() > 0)
                f.setPointSizeF(f.pointSizeF() * faktor);
            else if (f.pixelSize() > 0)
                f.setPixelSize(static_cast<int>(std::lround(f.pixelSize() * faktor)));
            w->setFont(f);
        }
        auto* b = qobject_cast<QToolButton*>(w);
        if (!b) continue;
        if (const QVariant v = b->property(Grundbildgroesse); v.isValid()) {
            const QSize grund = v.toSize();
            b->setIconSize(Skaliert(QRect(QPoint(0, 0), grund)).size());
            // The drawn pictures are for the design's size; larger, the
            // pictures draw themselves from their SVG.
            const QString name = b->property(Grundbild).toString();
            if (!name.isEmpty())
                b->setIcon(groesse_ == 100
                               ? Bild(name, devicePixelRatioF())
                               : QIcon(QStringLiteral(":/board/") + name + QStringLiteral(".svg")));
        }
    }
    if (groesse_ == 100) {
        hintergrund_ = hintergrundDesign_;
    } else {
        const qreal dpr = devicePixelRatioF();
        QPixmap bild(sizeHint() * dpr);
        bild.setDevicePixelRatio(dpr);
        bild.fill(Farbe(Grau));
        QPainter p(&bild);
        QSvgRenderer(QStringLiteral(":/board/pergament.svg"))
            .render(&p, QRectF(QPointF(0, 0), QSizeF(sizeHint())));
        p.end();
        hintergrund_ = bild;
    }
}

const Spiel& frmSpiel::spiel() {
    return a_.spiel();
}

namespace {

Panel3D* Kasten(QWidget* eltern, const char* name, const QString& titel, unsigned hg,
                unsigned text) {
    auto* p = new Panel3D(eltern, titel);
    p->setObjectName(QString::fromLatin1(name));
    p->setHintergrund(Farbe(hg));
    p->setTextfarbe(Farbe(text));
    p->setAusrichtung(Qt::AlignHCenter | Qt::AlignTop);
    p->setRand(Panel3D::Rand::Erhaben, Panel3D::Rand::Vertieft, 2);
    p->setFont(Schrift(8));
    return p;
}

Panel3D* Zahlfeld(QWidget* eltern, const QString& name, const QString& hilfe,
                  unsigned hg = Hellgelb, unsigned text = Schwarz) {
    auto* p = new Panel3D(eltern, QStringLiteral("0"));
    p->setObjectName(name);
    p->setHintergrund(Farbe(hg));
    p->setTextfarbe(Farbe(text));
    p->setRand(Panel3D::Rand::Vertieft, Panel3D::Rand::Flach, 1);
    p->setFont(Schrift(8));
    HilfeSetzen(p, hilfe);
    return p;
}

QLabel* Beschriftung(QWidget* eltern, const char* name, const QString& text,
                     unsigned farbe = Schwarz,
                     Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(Schrift(8));
    l->setAlignment(ausrichtung);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Farbe(farbe));
    l->setPalette(pal);
    return l;
}

QWidget* Linie(QWidget* eltern, const QString& name) {
    auto* w = new QWidget(eltern);
    w->setObjectName(name);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::black);
    w->setPalette(pal);
    return w;
}

QToolButton* Bildknopf(QWidget* eltern, const QString& name, const QString& bild,
                       const QString& hilfe) {
    auto* b = new QToolButton(eltern);
    b->setObjectName(name);
    b->setIcon(Bild(bild, eltern->devicePixelRatioF()));
    b->setProperty(Grundbild, bild);
    b->setIconSize(QSize(20, 20));
    b->setFocusPolicy(Qt::TabFocus);
    HilfeSetzen(b, hilfe);
    return b;
}

} // namespace

void frmSpiel::Aufbauen() {
    setFont(Schrift(8));
    const QString pergament = QStringLiteral(":/board/pergament.svg");
    hintergrund_ = VorgezeichnetesBild(pergament, sizeHint(), 1, Farbe(Grau));
    if (hintergrund_.isNull()) {
        hintergrund_ = QPixmap(sizeHint());
        hintergrund_.fill(Farbe(Grau));
        QPainter p(&hintergrund_);
        QSvgRenderer(pergament).render(&p);
    }

    // The overview box with the ten kind rows; kind 11's row lies on the window.
    auto* uebersicht = Kasten(this, "picSpieluebersicht", {}, Grau, Schwarz);
    uebersicht->setRand(Panel3D::Rand::Flach);
    Beschriftung(uebersicht, "lblKaufen", QStringLiteral("Kaufen"));
    Beschriftung(uebersicht, "lblKosten", QStringLiteral("Kosten"));
    Beschriftung(uebersicht, "lblBesitz", QStringLiteral("Besitz vorher  jetzt"));
    Beschriftung(uebersicht, "lblSteuern", QStringLiteral("Steuern"));
    for (int i = 1; i <= 3; ++i)
        Linie(uebersicht, Name("linUebersicht", i));
    for (int k = 1; k <= Zeilen; ++k)
        ZeileAufbauen(k, k < Zeilen ? static_cast<QWidget*>(uebersicht) : this);
    // First steps: the empty purchase column says how purchases begin.
    hinweis_ = new Hochschrift(
        uebersicht,
        QStringLiteral("Zuerst eine Gruppe wählen:\nWappen unten rechts oder Strg+1 … 4"));
    hinweis_->setObjectName(QStringLiteral("lblErsteSchritte"));
    hinweis_->setFont(Schrift(7.5));

    auto* finanzen = Kasten(this, "pnlFinanzen", QStringLiteral("Finanzen"), Grau, Schwarz);
    pnlAnfangsbestand_ = Zahlfeld(finanzen, QStringLiteral("pnlAnfangsbestand"),
                                  QStringLiteral("  Finanzen zu Beginn des laufenden Jahres"));
    pnlGesamtkosten_ = Zahlfeld(finanzen, QStringLiteral("pnlGesamtkosten"),
                                QStringLiteral("  Ausgaben im laufenden Jahr"));
    pnlHaben_ = Zahlfeld(finanzen, QStringLiteral("pnlHaben"),
                         QStringLiteral("  zur Verfügung stehendes Geld im laufenden Jahr"));
    pnlSteuerGesamt_ = Zahlfeld(finanzen, QStringLiteral("pnlSteuerGesamt"),
                                QStringLiteral("  Steuereinnahmen beim Jahreswechsel"));
    pnlFKorn_ = Zahlfeld(finanzen, QStringLiteral("pnlFKorn"),
                         QStringLiteral("  Kosten für KornNotkauf beim Jahreswechsel"));
    pnlNaechstesGesamt_ =
        Zahlfeld(finanzen, QStringLiteral("pnlNaechstesGesamt"),
                 QStringLiteral("  im nächsten Jahr zur Verfügung stehendes Geld"));
    Beschriftung(finanzen, "lblAnfangsbestand", QStringLiteral("d. Jahr"));
    Beschriftung(finanzen, "lblGesamtkosten", QStringLiteral("Ausgaben"));
    Beschriftung(finanzen, "lblHaben", QStringLiteral("Haben"));
    Beschriftung(finanzen, "lblSteuerGesamt", QStringLiteral("Steuern"));
    Beschriftung(finanzen, "lblFKorn", QStringLiteral("Kornkauf"));
    Beschriftung(finanzen, "lblNaechstesGesamt", QStringLiteral("n. Jahr"));
    Linie(finanzen, QStringLiteral("linFinanzen_1"));
    Linie(finanzen, QStringLiteral("linFinanzen_2"));

    auto* land = Kasten(this, "Panel3D1", QStringLiteral("Land"), Dunkelcyan, Weiss);
    pnlLandBebaut_ = Zahlfeld(land, QStringLiteral("pnlLandBebaut"),
                              QStringLiteral("  zum gegenwärtigen Zeitpunkt bebautes Land"));
    pnlLandFrei_ =
        Zahlfeld(land, QStringLiteral("pnlLandFrei"),
                 QStringLiteral("  zum gegenwärtigen Zeitpunkt eigenes unbebautes Land"));
    const auto mitte = Qt::AlignHCenter | Qt::AlignVCenter;
    for (QLabel* l : {Beschriftung(land, "lblLandBebaut", QStringLiteral("bebaut"), Weiss, mitte),
                      Beschriftung(land, "lblLandFrei", QStringLiteral("frei"), Weiss, mitte)})
        l->setFont(Schrift(7));

    auto* zeit = Kasten(this, "pnlZeittakt", QStringLiteral("Zeit"), Grau, Schwarz);
    pnlTimer_ = Zahlfeld(zeit, QStringLiteral("pnlTimer"),
                         QStringLiteral("  seit Spielbeginn vergangene Zeit"), Schwarz, Gelb);
    pnlTimer_->setFont(Schrift(12));
    pnlJahr_ = Zahlfeld(zeit, QStringLiteral("pnlJahr"), QStringLiteral("  aktuelles Jahr"),
                        Schwarz, Gelb);
    pnlJahr_->setCaption(QStringLiteral("1500"));
    pnlJahr_->setFont(Schrift(12));
    spnJahr_ = new SpinButton(zeit);
    spnJahr_->setObjectName(QStringLiteral("spnJahr"));
    connect(spnJahr_, &SpinButton::SpinUp, this, &frmSpiel::spnJahr_SpinUp);
    connect(spnJahr_, &SpinButton::SpinDown, this, &frmSpiel::spnJahr_SpinDown);
    pnlAlarm_ = Zahlfeld(zeit, QStringLiteral("pnlAlarm"), {}, Schwarz, Rot);
    pnlAlarm_->setCaption(QStringLiteral("Alarm"));
    pnlAlarm_->hide();

    auto* ernaehrung =
        Kasten(this, "pnlErnaehrung", QStringLiteral("Ernährung"), Dunkelgruen, Weiss);
    pnlKornZuviel_ =
        Zahlfeld(ernaehrung, QStringLiteral("pnlKornZuviel"),
                 QStringLiteral("  überschüssiges Korn (kann gelagert werden oder verkommt)"));
    pnlImLager_ = Zahlfeld(ernaehrung, QStringLiteral("pnlImLager"),
                           QStringLiteral("  In Lagerhallen befindliches Korn"));
    pnlKornKaputt_ = Zahlfeld(ernaehrung, QStringLiteral("pnlKornKaputt"),
                              QStringLiteral("  überschüssiges nicht gelagertes Korn geht kaputt"));
    pnlKornkauf_ =
        Zahlfeld(ernaehrung, QStringLiteral("pnlKornkauf"),
                 QStringLiteral("  zur Ernährung fehlendes Korn wird automatisch gekauft"));
    pnlKornkosten_ = Zahlfeld(ernaehrung, QStringLiteral("pnlKornkosten"),
                              QStringLiteral("  Kosten für automatisch gekauftes Korn"));
    Beschriftung(ernaehrung, "lblKornZuviel", QStringLiteral("+"), Weiss, mitte);
    Beschriftung(ernaehrung, "lblImLager", QStringLiteral("gelagert"), Weiss, mitte);
    Beschriftung(ernaehrung, "lblKornKaputt", QStringLiteral("x"), Rot, mitte)
        ->setFont(Schrift(10));
    Beschriftung(ernaehrung, "lblKornkauf", QStringLiteral("Kornkauf"), Weiss, mitte);
    Beschriftung(ernaehrung, "lblKornkosten", QStringLiteral("Kosten"), Weiss, mitte);

    // Group bars and the shield buttons, of which one stays pressed.
    gruppenknoepfe_ = new QButtonGroup(this);
    for (int g = 1; g <= Gruppen; ++g) {
        auto* bar = new Panel3D(this);
        bar->setObjectName(Name("pnlGruppe", g));
        bar->setRand(Panel3D::Rand::Vertieft, Panel3D::Rand::Flach, 2);
        bar->setFlut(Panel3D::Flut::VonUnten);
        HilfeSetzen(bar, QStringLiteral("  Finanzsituation im Verhältnis zu den anderen Gruppen"));
        pnlGruppe_[g] = bar;

        auto* knopf = Bildknopf(this, Name("grpGruppe", g), QStringLiteral("schild_%1").arg(g),
                                QStringLiteral("  Spielstände für die Spielgruppen anzeigen"));
        knopf->setCheckable(true);
        // The chosen group must be plain to see from the back of the room.
        knopf->setStyleSheet(QStringLiteral(
            "QToolButton:checked { background-color: #808080; border: 2px inset #404040; }"));
        gruppenknoepfe_->addButton(knopf, g);
        grpGruppe_[g] = knopf;
    }
    connect(gruppenknoepfe_, &QButtonGroup::idClicked, this, &frmSpiel::grpGruppe_Click);

    auto* ereignis = Bildknopf(this, QStringLiteral("cmdEreignis"), QStringLiteral("schwerter"),
                               QStringLiteral("  unvorhergesehenes Ereignis auslösen"));
    connect(ereignis, &QToolButton::clicked, this, &frmSpiel::cmdEreignis_Click);
    auto* start = cmdStart_ = new QToolButton(this);
    start->setObjectName(QStringLiteral("cmdStart"));
    start->setText(QStringLiteral("Varlo"));
    start->setFocusPolicy(Qt::TabFocus);
    HilfeSetzen(start, QStringLiteral("  Spielbeginn (Uhren starten)"));
    connect(start, &QToolButton::clicked, this, &frmSpiel::cmdStart_Click);
    auto* abbruch = Bildknopf(this, QStringLiteral("cmdAbbruch"), QStringLiteral("turm_weg"),
                              QStringLiteral("  Spielplan ausblenden"));
    connect(abbruch, &QToolButton::clicked, this, &frmSpiel::cmdAbbruch_Click);
    auto* hilfe = Bildknopf(this, QStringLiteral("cmdHilfe"), QStringLiteral("frage"),
                            QStringLiteral("  Hilfe aufrufen"));
    hilfe->setProperty("hilfekontext", 310);
    connect(hilfe, &QToolButton::clicked, this, [this] { a_.HilfeFensterZeigen(310); });
    auto* kestrum = Bildknopf(this, QStringLiteral("cmdKestrum"),
                              QStringLiteral("schild_gelbschwarz"), QStringLiteral("  Copyright"));
    connect(kestrum, &QToolButton::clicked, this, &frmSpiel::cmdKestrum_Click);

    // What a screen reader says for the controls that show a picture or a name.
    setAccessibleName(QStringLiteral("Spielplan"));
    spnJahr_->setAccessibleName(QStringLiteral("Jahr vor / Jahr zurück"));
    spnJahr_->setAccessibleDescription(
        QStringLiteral("Pfeil hoch: Jahr vor, Pfeil runter: Jahr zurück"));
    const std::pair<QWidget*, const char*> knopfnamen[] = {{ereignis, "Ereignis auslösen"},
                                                           {start, "Spielbeginn, Uhren starten"},
                                                           {abbruch, "Spielplan ausblenden"},
                                                           {hilfe, "Hilfe"},
                                                           {kestrum, "Copyright"}};
    for (const auto& [w, name] : knopfnamen)
        w->setAccessibleName(QString::fromUtf8(name));
}

void frmSpiel::ZeileAufbauen(int k, QWidget* eltern) {
    Zeile& z = zeilen_[k];
    z.spnKaufen = new SpinButton(eltern);
    z.spnKaufen->setObjectName(Name("spnKaufen", k));
    connect(z.spnKaufen, &SpinButton::SpinUp, this, [this, k] { spnKaufen_SpinUp(k); });
    connect(z.spnKaufen, &SpinButton::SpinDown, this, [this, k] { spnKaufen_SpinDown(k); });
    z.spnKaufen->setProperty("art", k);
    z.spnKaufen->installEventFilter(this);
    z.pnlKaufen = Zahlfeld(eltern, Name("pnlKaufen", k),
                           QStringLiteral("  im laufenden Jahr gekaufter Besitz"), Grau);
    z.pnlKosten =
        Zahlfeld(eltern, Name("pnlKosten", k),
                 QStringLiteral("  Ausgaben für im laufenden Jahr getätigte Einkäufe"), Grau);
    z.cmdBesitz = Bildknopf(eltern, Name("cmdBesitz", k), QStringLiteral("art_%1").arg(k),
                            QStringLiteral("  Besitzschaubild anzeigen"));
    z.cmdBesitz->setFocusPolicy(Qt::NoFocus);
    connect(z.cmdBesitz, &QToolButton::clicked, this, [this, k] { cmdBesitz_Click(k); });
    z.pnlBesitzAlt = Zahlfeld(eltern, Name("pnlBesitzAlt", k),
                              QStringLiteral("  Besitz zu Beginn des laufenden Jahres"), Grau);
    z.pnlBesitzNeu = Zahlfeld(eltern, Name("pnlBesitzNeu", k),
                              QStringLiteral("  Besitz zum gegenwärtigen Zeitpunkt"), Grau);
    z.pnlSteuern =
        Zahlfeld(eltern, Name("pnlSteuern", k),
                 QStringLiteral("  jährliche Steuereinnahmen aus dem jeweiligen Besitz "), Grau);
}

void frmSpiel::GeometrieAnwenden() {
    // The controls by name from one walk through them, not a search of all of
    // them for each place; a name given twice is found as a search finds it.
    QHash<QString, QWidget*> nachName;
    QSet<QString> doppelt;
    for (QWidget* w : findChildren<QWidget*>()) {
        if (nachName.contains(w->objectName()))
            doppelt.insert(w->objectName());
        else
            nachName.insert(w->objectName(), w);
    }
    const auto gesucht = [&](const QString& name) {
        return doppelt.contains(name) ? findChild<QWidget*>(name) : nachName.value(name);
    };
    for (const Platz& p : Plaetze)
        if (auto* w = gesucht(QString::fromLatin1(p.name)))
            w->setGeometry(Skaliert(TwipsRechteck(p.links, p.oben, p.breite, p.hoehe)));
    for (int k = 1; k <= Zeilen; ++k)
        for (const Spaltenplatz& s : Zeilenplaetze)
            if (auto* w = gesucht(Name(s.name, k)))
                w->setGeometry(Skaliert(
                    k < Zeilen ? TwipsRechteck(s.links, ZeileOben(k), s.breite, ZeilenHoehe)
                               : TwipsRechteck(s.links11, Zeile11Oben, s.breite, ZeilenHoehe)));
}

void frmSpiel::paintEvent(QPaintEvent* e) {
    // Rectangle by rectangle: what is left to paint between the opaque children
    // is ragged, and clipped to it the painter fills span by span (through a
    // pool of threads at this size); clipped to one rectangle it copies rows.
    // Scaled, as into a printer, it is drawn in one piece as before.
    QPainter p(this);
    if (p.deviceTransform().type() > QTransform::TxTranslate) {
        p.fillRect(rect(), Farbe(Grau));
        p.drawPixmap(0, 0, hintergrund_);
        return;
    }
    const QRect bild(QPoint(0, 0), hintergrund_.deviceIndependentSize().toSize());
    for (const QRect& r : e->region()) {
        p.setClipRect(r);
        if (!bild.contains(r)) p.fillRect(r, Farbe(Grau));
        if (bild.intersects(r)) p.drawPixmap(0, 0, hintergrund_);
    }
}

void frmSpiel::hideEvent(QHideEvent* e) {
    TippenBeenden();
    QWidget::hideEvent(e);
}

void frmSpiel::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The board opens at the top left of the main window's client area.
    if (platziert_) return;
    platziert_ = true;
    // An opened board takes the keys (Tab, Ctrl+1 ... Ctrl+4, Page Up/Down).
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !isAncestorOf(QApplication::focusWidget()))
            setFocus(Qt::OtherFocusReason);
    });
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->move(0, 0);
        sub->adjustSize();
    }
}

// ---------------------------------------------------------------------------
// Loading, group and year.

void frmSpiel::Laden() {
    TippenBeenden();
    KaufknoepfeZeigen(false);
    SpaltenFaerben();
    // Year 1, no group chosen; a year changed recomputes.
    a_.sitzung().AuswahlSetzen(0, 1);
    SpielplanAnzeigen();
}

int frmSpiel::artenAufDemPlan() const {
    return std::min<int>(Zeilen, a_.spiel().AnzArten);
}

void frmSpiel::KaufknoepfeZeigen(bool sichtbar) {
    const int K = artenAufDemPlan();
    for (int k = 1; k <= Zeilen; ++k)
        zeilen_[k].spnKaufen->setVisible(sichtbar && k <= K);
}

void frmSpiel::grpGruppe_Click(int g) {
    if (g < 1 || g > spiel().AnzGruppen) return;
    TippenBeenden();
    // The same group again is drawn anew too.
    if (g == spiel().AktGruppe)
        SpielplanAnzeigen();
    else
        a_.sitzung().AuswahlSetzen(g, spiel().AktJahr);
    grpGruppe_[g]->setChecked(true);
}

void frmSpiel::spnJahr_SpinDown() {
    JahrWechseln(spiel().AktJahr > 1 ? -1 : 0);
}

void frmSpiel::spnJahr_SpinUp() {
    JahrWechseln(spiel().AktJahr < spiel().AnzJahre ? 1 : 0);
}

// An overflow leaves the year where it was; at either end the board is redrawn.
void frmSpiel::JahrWechseln(int schritt) {
    TippenBeenden();
    if (schritt == 0 || !a_.sitzung().AuswahlSetzen(spiel().AktGruppe, spiel().AktJahr + schritt))
        SpielplanAnzeigen();
}

void frmSpiel::JahrZeigen() {
    Zeigen(pnlJahr_, a_.werte().Kalenderjahr);
}

// ---------------------------------------------------------------------------
// Purchases: check, Erwerb, recompute; the board follows the change.

void frmSpiel::spnKaufen_SpinUp(int k) {
    TippenBeenden();
    if (spiel().AktGruppe == 0) return;
    if (const Kauflauf lauf = a_.sitzung().Kaufen(k, 1, false); lauf.abgelehnt)
        AblehnungZeigen(*lauf.abgelehnt);
}

void frmSpiel::spnKaufen_SpinDown(int k) {
    TippenBeenden();
    if (spiel().AktGruppe == 0) return;
    const Kauflauf lauf = a_.sitzung().Kaufen(k, -1, false);
    if (lauf.abgelehnt)
        AblehnungZeigen(*lauf.abgelehnt);
    else if (lauf.erledigt == 0)
        SpielplanAnzeigen(); // a counter at 0: nothing changed, drawn anew all the same
}

void frmSpiel::AblehnungZeigen(const Kaufentscheid& e) {
    switch (e.folge) {
    case Kaufentscheid::Folge::Annehmen:
    case Kaufentscheid::Folge::Nichts:
        break;
    case Kaufentscheid::Folge::Melden:
        a_.MeldungZeigen(e.bild, QString::fromStdString(e.text), e.zahl,
                         QString::fromStdString(e.knopf));
        break;
    case Kaufentscheid::Folge::Hinweis:
        a_.plattform().Hinweis(QString::fromStdString(e.text), Programmtitel);
        break;
    }
}

// ---------------------------------------------------------------------------
// Showing the figures.

void frmSpiel::SpielplanAnzeigen() {
    const Spiel& s = spiel();
    // Shield and purchase buttons follow the group shown, wherever it was chosen.
    KaufknoepfeZeigen(s.AktGruppe != 0);
    hinweis_->setVisible(s.AktGruppe == 0);
    gruppenknoepfe_->setExclusive(false);
    for (int g = 1; g <= Gruppen; ++g)
        grpGruppe_[g]->setChecked(g == s.AktGruppe);
    gruppenknoepfe_->setExclusive(true);
    for (int g = 1; g <= Gruppen; ++g)
        grpGruppe_[g]->setEnabled(g <= s.AnzGruppen);
    JahrZeigen();

    const int g = s.AktGruppe, y = s.AktJahr, S = s.summenzeile(), K = artenAufDemPlan();
    for (int k = 1; k <= Zeilen; ++k) {
        const bool da = k <= K;
        Zeile& z = zeilen_[k];
        for (QWidget* w :
             {static_cast<QWidget*>(z.pnlKaufen), static_cast<QWidget*>(z.pnlKosten),
              static_cast<QWidget*>(z.cmdBesitz), static_cast<QWidget*>(z.pnlBesitzAlt),
              static_cast<QWidget*>(z.pnlBesitzNeu), static_cast<QWidget*>(z.pnlSteuern)})
            w->setVisible(da);
    }
    for (int k = 1; k <= K; ++k)
        SpaltenwertZeigen(Spalte::Kaufen, k, s.Erwerb(g, k, y));
    for (int k = 1; k <= K; ++k)
        SpaltenwertZeigen(Spalte::Kosten, k, s.Kosten(g, k, y));
    Zeigen(pnlGesamtkosten_, s.Kosten(g, S, y));
    for (int k = 1; k <= K; ++k)
        SpaltenwertZeigen(Spalte::BesitzAlt, k, s.Besitz(g, k, y - 1));
    for (int k = 1; k <= K; ++k)
        SpaltenwertZeigen(Spalte::BesitzNeu, k, s.Besitz(g, k, y));
    for (int k = 1; k <= K; ++k)
        SpaltenwertZeigen(Spalte::Steuern, k, s.Steuer(g, k, y));
    Zeigen(pnlSteuerGesamt_, s.Steuer(g, S, y), SteuerRegel);

    // Sums in int: the board shows the true figure even where 16 bits end.
    Zeigen(pnlAnfangsbestand_, s.Vermoegen(g, y - 1) + s.Steuer(g, S, y - 1), GeldRegel);
    Zeigen(pnlNaechstesGesamt_, s.Vermoegen(g, y + 1), GeldRegel);
    Zeigen(pnlHaben_, s.Vermoegen(g, y), GeldRegel);

    Zeigen(pnlLandBebaut_, s.LandBebaut(g, S, y));
    Faerben(pnlLandBebaut_, 0, {Hellgelb, Schwarz, Hellgelb, Schwarz, Hellgelb, Schwarz});
    Zeigen(pnlLandFrei_, FreiesLand(s, g, y), LandFreiRegel);

    Zeigen(pnlKornZuviel_, s.KornZuviel(g, y));
    Zeigen(pnlImLager_, s.ImLager(g, y));
    Zeigen(pnlKornKaputt_, s.KornKaputt(g, y), VerlustRegel);
    Zeigen(pnlKornkauf_, s.Kornkauf(g, y));
    const int kornkosten = s.Kornkauf(g, y) * s.Preis(ArtKornfeld);
    Zeigen(pnlKornkosten_, kornkosten);
    Faerben(pnlKornkosten_, kornkosten, VerlustRegel);
    Zeigen(pnlFKorn_, s.Kornkosten(g, y));
    Faerben(pnlFKorn_, kornkosten, VerlustRegel);

    DiagrammZeigen();
}

void frmSpiel::SpaltenwertZeigen(Spalte spalte, int k, int wert) {
    const auto i = static_cast<std::size_t>(spalte);
    spaltenwerte_[static_cast<std::size_t>(k)][i] = wert;
    Zeigen(zeilen_[k].*Spaltenpanel[i], wert, *Spaltenfarben[i]);
}

void frmSpiel::SpalteFaerben(Spalte spalte) {
    const auto i = static_cast<std::size_t>(spalte);
    for (int k = 1; k <= Zeilen; ++k)
        Faerben(zeilen_[k].*Spaltenpanel[i], spaltenwerte_[static_cast<std::size_t>(k)][i],
                *Spaltenfarben[i]);
}

void frmSpiel::SpaltenFaerben() {
    for (Spalte s :
         {Spalte::Kaufen, Spalte::Kosten, Spalte::BesitzAlt, Spalte::BesitzNeu, Spalte::Steuern})
        SpalteFaerben(s);
}

void frmSpiel::DiagrammZeigen() {
    const Spiel& s = spiel();
    const Diagramm& d = a_.sitzung().balken();
    for (int g = 1; g <= Gruppen; ++g)
        pnlGruppe_[g]->setFlutfarbe(Farbe(DiagrammFarbe[g]));
    // A full bar of a group the game does not have would read as a leader.
    for (int g = s.AnzGruppen + 1; g <= Gruppen; ++g)
        pnlGruppe_[g]->setFlutProzent(0);
    // A game without figures yet (every final wealth 0, as after a new game)
    // has nothing to compare: empty bars, and nothing to tell.
    const bool ohneZahlen = !d.ok() && s.MaxEndvermoegen == 0;
    const int gesetzt = d.ok() ? s.AnzGruppen : ohneZahlen ? 0 : d.FehlerGruppe - 1;
    for (int g = 1; g <= std::min(gesetzt, Gruppen); ++g)
        pnlGruppe_[g]->setFlutProzent(d.Prozent[static_cast<std::size_t>(g)]);
    if (ohneZahlen)
        for (int g = 1; g <= Gruppen; ++g)
            pnlGruppe_[g]->setFlutProzent(0);
    BalkenBeschriften();
    // Told once when the comparison fails, not again at every group or year
    // shown while it lasts.
    const bool fehler = !d.ok() && !ohneZahlen;
    if (fehler && !diagrammFehlerGezeigt_)
        a_.plattform().Hinweis(QStringLiteral("Diagramm !?"), Programmtitel);
    diagrammFehlerGezeigt_ = fehler;
}

// Name, percentage and final wealth of each group under the mouse; a bar the
// comparison cannot fill shows no percentage.
void frmSpiel::BalkenBeschriften() {
    const Spiel& s = spiel();
    std::array<QString, Gruppen + 1> texte{};
    for (const Rangplatz& r : Rangliste(s)) {
        if (r.Gruppe > Gruppen) continue;
        QString t = QString::fromStdString(s.Gruppenname(r.Gruppe)) + QStringLiteral(": ");
        if (r.Prozent) t += QStringLiteral("%1 %, ").arg(*r.Prozent);
        texte[static_cast<std::size_t>(r.Gruppe)] =
            t + QStringLiteral("Endvermögen %1 Taler").arg(r.Endvermoegen);
    }
    // Only what changed: a purchase changes the bars' texts, seldom a name.
    const auto tipp = [](QWidget* w, const QString& text) {
        const QString t = Tipptext(text);
        if (w->toolTip() != t) w->setToolTip(t);
    };
    for (int g = 1; g <= Gruppen; ++g) {
        tipp(pnlGruppe_[g], texte[static_cast<std::size_t>(g)]);
        // The shields name their group, the kind pictures their kind.
        tipp(grpGruppe_[g],
             g <= s.AnzGruppen ? QString::fromStdString(s.Gruppenname(g)) : QString());
    }
    for (int k = 1; k <= Zeilen; ++k)
        if (zeilen_[k].cmdBesitz)
            tipp(zeilen_[k].cmdBesitz,
                 k <= s.AnzArten ? QString::fromStdString(s.Besitzname(k)) : QString());
    ZugangsnamenSetzen();
}

// What a screen reader names each figure of the board by: the meaning beside
// it, the kind for a row's figures, the group for its bar.
void frmSpiel::ZugangsnamenSetzen() {
    const Spiel& s = spiel();
    // A purchase button tells what a unit costs.
    for (int k = 1; k <= Zeilen; ++k) {
        SpinButton* spn = zeilen_[k].spnKaufen;
        const QString kosten = k <= s.AnzArten && s.Preis.gueltig(k)
                                   ? QStringLiteral("Preis %1 je Stück").arg(s.Preis(k))
                                   : QString();
        if (spn && spn->accessibleDescription() != kosten) spn->setAccessibleDescription(kosten);
    }
    // They change with the names and the number of kinds or groups only.
    if (zugangsnamen_ && zugangsnamen_->first == s.Gruppenname &&
        zugangsnamen_->second == s.Besitzname)
        return;
    zugangsnamen_.emplace(s.Gruppenname, s.Besitzname);
    const auto nennen = [](QWidget* w, const QString& name) {
        if (w && w->accessibleName() != name) w->setAccessibleName(name);
    };
    const std::pair<Panel3D*, const char*> feste[] = {
        {pnlAnfangsbestand_, "Geld zu Beginn des Jahres"},
        {pnlGesamtkosten_, "Ausgaben"},
        {pnlHaben_, "Haben"},
        {pnlSteuerGesamt_, "Steuern"},
        {pnlFKorn_, "Kornkauf beim Jahreswechsel"},
        {pnlNaechstesGesamt_, "Geld im nächsten Jahr"},
        {pnlLandBebaut_, "Land bebaut"},
        {pnlLandFrei_, "Land frei"},
        {pnlTimer_, "Spielzeit"},
        {pnlJahr_, "Jahr"},
        {pnlKornZuviel_, "Korn übrig"},
        {pnlImLager_, "Korn gelagert"},
        {pnlKornKaputt_, "Korn verdorben"},
        {pnlKornkauf_, "Korn gekauft"},
        {pnlKornkosten_, "Kosten des Korns"},
    };
    for (const auto& [p, name] : feste)
        nennen(p, QString::fromUtf8(name));
    for (int k = 1; k <= Zeilen; ++k) {
        const QString art =
            k <= s.AnzArten ? QString::fromStdString(s.Besitzname(k)) : QString::number(k);
        const Zeile& z = zeilen_[k];
        nennen(z.pnlKaufen, QStringLiteral("Gekauft ") + art);
        nennen(z.pnlKosten, QStringLiteral("Kosten ") + art);
        nennen(z.pnlBesitzAlt, QStringLiteral("Besitz vorher ") + art);
        nennen(z.pnlBesitzNeu, QStringLiteral("Besitz jetzt ") + art);
        nennen(z.pnlSteuern, QStringLiteral("Steuern ") + art);
        nennen(z.spnKaufen, art + QStringLiteral(" kaufen"));
        nennen(z.cmdBesitz, art + QStringLiteral(": Besitzschaubild anzeigen"));
    }
    for (int g = 1; g <= Gruppen; ++g) {
        const QString gruppe = g <= s.AnzGruppen ? QString::fromStdString(s.Gruppenname(g))
                                                 : QStringLiteral("Gruppe %1").arg(g);
        nennen(pnlGruppe_[g], QStringLiteral("Balken ") + gruppe);
        // Checked is the shield's state: the screen reader says "gewählt" with it.
        nennen(grpGruppe_[g], gruppe + QStringLiteral(" wählen"));
    }
}

// ---------------------------------------------------------------------------
// The other buttons and the board clock.

void frmSpiel::cmdBesitz_Click(int) {
    a_.FensterZeigen(Fenster::Besitz);
}

void frmSpiel::cmdAbbruch_Click() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void frmSpiel::cmdKestrum_Click() {
    a_.plattform().Hinweis(QStringLiteral("VARLO  –  Spielleitung für das Wirtschaftsspiel\r\n\r\n"
                                          "Programm, Bilder und Regeln: die VARLO-Spielwerkstatt"),
                           Programmtitel);
}

void frmSpiel::cmdEreignis_Click() {
    a_.MeldungZeigen(1, QStringLiteral("Hier folgt ein Ereignis !"), 1,
                     QStringLiteral("Da bin ich ja mal gespannt ..."));
    a_.sitzung().EreignisMelden();
}

void frmSpiel::cmdStart_Click() {
    // A clock that runs stops (with its time) and starts anew.
    if (a_.werte().Spielbeginn > 0) a_.sitzung().UhrGestoppt();
    a_.sitzung().setSpielbeginn(a_.plattform().tageszeit());
    a_.sitzung().UhrGestartet();
}

void frmSpiel::Timer0_Timer() {
    const double beginn = a_.werte().Spielbeginn;
    if (beginn > 0) verstrichen_ = Spielzeit(a_.plattform().tageszeit(), beginn);
    pnlTimer_->setCaption(QString::fromStdString(Zeittext(verstrichen_.value_or(0))));
}

// ---------------------------------------------------------------------------
// The keyboard: typed runs of units, Tab, the purchase preview.

void frmSpiel::ZifferTippen(int k, int ziffer) {
    if (tippen_.k != k) TippenBeenden();
    tippen_.k = k;
    if (tippen_.ziffern.size() < 4) tippen_.ziffern += QChar(u'0' + ziffer); // up to 9999
    EingabeZeigen();
}

void frmSpiel::MinusTippen(int k) {
    TippenBeenden();
    if (spiel().AktGruppe == 0) return;
    // Like the lower arrow, at once; digits that follow make it a count of
    // units to give back, also when this first one was refused.
    tippen_.k = k;
    tippen_.minus = true;
    const Kauflauf lauf = a_.sitzung().Kaufen(k, -1, false);
    if (lauf.abgelehnt) {
        AblehnungZeigen(*lauf.abgelehnt);
        return;
    }
    tippen_.erledigt = lauf.erledigt;
    if (tippen_.erledigt == 0) SpielplanAnzeigen();
    EingabeZeigen();
}

void frmSpiel::EingabeUebernehmen(int k) {
    if (tippen_.k != k || tippen_.ziffern.isEmpty() || spiel().AktGruppe == 0) {
        TippenBeenden();
        return;
    }
    const int ziel = tippen_.ziffern.toInt() * (tippen_.minus ? -1 : 1);
    tippen_.ziffern.clear();
    // The units the "-" gave back at once count towards the number typed.
    const int rest = ziel == 0 ? 0 : ziel - tippen_.erledigt;
    Kauflauf lauf;
    if (rest != 0) lauf = a_.sitzung().Kaufen(k, rest, tippen_.minus);
    if (lauf.erledigt == 0) SpielplanAnzeigen();
    TippenBeenden();
    if (lauf.abgelehnt) AblehnungZeigen(*lauf.abgelehnt);
}

void frmSpiel::EingabeVerwerfen() {
    tippen_.ziffern.clear();
    TippenBeenden();
}

void frmSpiel::TippenBeenden() {
    const bool gezeigt = tippen_.k != 0;
    tippen_ = {};
    if (pnlEingabe_) pnlEingabe_->hide();
    if (gezeigt) a_.HilfeZeigen(QStringLiteral("  "));
}

void frmSpiel::EingabeZeigen() {
    const QString zahl = (tippen_.minus ? QStringLiteral("-") : QString()) + tippen_.ziffern;
    a_.HilfeZeigen(QStringLiteral("  %1 %2  – Eingabetaste übernimmt, Esc verwirft")
                       .arg(zahl, QString::fromStdString(spiel().Besitzname(tippen_.k))));
    // Where the leader looks: over the counter of the kind it applies to.
    if (tippen_.k < 1 || tippen_.k > Zeilen || !zeilen_[tippen_.k].pnlKaufen) return;
    Panel3D* zaehler = zeilen_[tippen_.k].pnlKaufen;
    if (!pnlEingabe_) {
        pnlEingabe_ = new Panel3D(zaehler->parentWidget());
        pnlEingabe_->setObjectName(QStringLiteral("pnlEingabe"));
        pnlEingabe_->setHintergrund(Farbe(Gelb));
        pnlEingabe_->setTextfarbe(Farbe(Schwarz));
    }
    pnlEingabe_->setParent(zaehler->parentWidget());
    pnlEingabe_->setFont(zaehler->font());
    pnlEingabe_->setGeometry(zaehler->geometry());
    pnlEingabe_->setCaption(zahl);
    pnlEingabe_->setToolTip(QStringLiteral("Eingabetaste übernimmt, Esc verwirft"));
    pnlEingabe_->show();
    pnlEingabe_->raise();
}

bool frmSpiel::eventFilter(QObject* o, QEvent* e) {
    const int k = o->property("art").toInt();
    if (k < 1 || k > Zeilen || o != zeilen_[k].spnKaufen) return QWidget::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::ShortcutOverride: {
        // The typing keys belong to the spin button; any other key that
        // triggers a command ends the run before the command runs.
        auto* taste = static_cast<QKeyEvent*>(e);
        if (Tippentaste(taste))
            e->accept();
        else
            TippenBeenden();
        return false;
    }
    case QEvent::KeyPress: {
        auto* taste = static_cast<QKeyEvent*>(e);
        if (!Tippentaste(taste)) {
            if (!tippen_.ziffern.isEmpty()) EingabeVerwerfen();
            return false; // the arrows, "+" and Tab as always
        }
        const int t = taste->key();
        if (t >= Qt::Key_0 && t <= Qt::Key_9)
            ZifferTippen(k, t - Qt::Key_0);
        else if (t == Qt::Key_Minus)
            MinusTippen(k);
        else if (t == Qt::Key_Return || t == Qt::Key_Enter)
            EingabeUebernehmen(k);
        else if (t == Qt::Key_Backspace && tippen_.k == k && !tippen_.ziffern.isEmpty()) {
            tippen_.ziffern.chop(1);
            EingabeZeigen();
        } else
            EingabeVerwerfen();
        return true;
    }
    case QEvent::FocusOut:
        TippenBeenden();
        return false;
    case QEvent::ToolTip: {
        const QString text = Vorschau(k);
        if (!text.isEmpty())
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), text,
                               static_cast<QWidget*>(o));
        return true;
    }
    default:
        return QWidget::eventFilter(o, e);
    }
}

QString frmSpiel::Vorschau(int k) {
    const Spiel& s = spiel();
    if (s.AktGruppe == 0 || k > s.AnzArten) return {};
    return QString::fromStdString(VorschauText(s, k, KaufVorschau(s, k)));
}

// Kind order, then the year, then the shields of the game's groups. A row
// outside the board's visible part (kind 11 at the normal size) is left out.
QList<QWidget*> frmSpiel::tabfolge() const {
    QList<QWidget*> folge;
    const auto sichtbar = [this](QWidget* w) {
        return !w->isHidden() && w->isEnabled() &&
               rect().contains(QRect(w->mapTo(this, QPoint(0, 0)), w->size()));
    };
    for (int k = 1; k <= Zeilen; ++k)
        if (sichtbar(zeilen_[k].spnKaufen)) folge.append(zeilen_[k].spnKaufen);
    folge.append(spnJahr_);
    for (int g = 1; g <= Gruppen; ++g)
        if (sichtbar(grpGruppe_[g])) folge.append(grpGruppe_[g]);
    return folge;
}

bool frmSpiel::focusNextPrevChild(bool next) {
    const QList<QWidget*> folge = tabfolge();
    const auto n = folge.size();
    auto i = folge.indexOf(QApplication::focusWidget());
    i = i < 0 ? (next ? 0 : n - 1) : (i + (next ? 1 : n - 1)) % n;
    folge[i]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace varlo::ui
