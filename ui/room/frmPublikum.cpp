/*
 * Paints the ranking or an event's announcement for the people in the room, and keeps that window
 * on the right screen and in the right order among the others. Changes of the session or of
 * vorfuehrung_ reach Fuellen, which turns the permitted view into rows; NeuMalen stores them and
 * marks the parts that differ, and paintEvent draws those with the measures of aufteilung(). The
 * lists liste_, zeilennamen_ and sicht_ share one index per row and must be replaced together. An
 * event filter on the application tracks the leader's windows, and ObenAufSetzen decides from that
 * whether this one may stay on top. Screen readers get the same rows through zeilentexte, with the
 * same things hidden.
 */
#include "frmPublikum.h"

#include "model/spieluhr.h"
#include "pages/saalbild.h"
#include "stand.h"
#include "ui/common/anwendung.h"
#include "ui/common/schrift.h"
#include "ui/common/spielsitzung.h"
#include "ui/platform/plattform.h"
#include "ui/views/ansicht.h"
#include "vorfuehrung.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSvgRenderer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace varlo::ui {

namespace {

// Hell and Kontrast fill these by position, so a new or moved colour must be changed in both
// tables as well.
struct Farben {
    QColor Grund, Streifen, Schrift, Kopfgrund, Kopfschrift, Umriss, Bahn, Ereignisgrund,
        Ereignisschrift;
};

// Light ground, dark type: readable on a projector in a lit room.
const Farben Hell{{0xFF, 0xFD, 0xF5}, {0xF1, 0xEC, 0xDE}, {0x10, 0x10, 0x10},
                  {0x1E, 0x2D, 0x3D}, Qt::white,          {0x30, 0x30, 0x30},
                  {0xE2, 0xDE, 0xD2}, {0xFF, 0xF3, 0xC4}, {0x8B, 0x00, 0x00}};
// For a weak projector: white and yellow on black, the bars outlined in white.
const Farben Kontrast{Qt::black,          {0x26, 0x26, 0x26}, Qt::white,
                      Qt::black,          {0xFF, 0xE0, 0x00}, Qt::white,
                      {0x5A, 0x5A, 0x5A}, Qt::black,          {0xFF, 0xE0, 0x00}};

const QString Ereignistext = QStringLiteral("Hier folgt ein Ereignis !");
// Endtext is also a marker: Fuellen puts it in the place of the year, and kopflinks compares with
// it to leave out the word "Jahr".
const QString Rueckblicktext = QStringLiteral("Rückblick"),
              Siegerehrungtext = QStringLiteral("Siegerehrung"), Endtext = QStringLiteral("Ende"),
              Turnierstandtext = QStringLiteral("Turnierstand");

// Cuts to whole pixels, so 45.36 gives 45, and never goes below 1, because Qt refuses a pixel size
// of zero. The 10 passed on is replaced at once.
QFont Pixelschrift(double pixel, bool fett = true) {
    QFont f = Programmschrift(10, fett);
    f.setPixelSize(std::max(1, static_cast<int>(pixel)));
    return f;
}

double Textbreite(const QFont& f, const QString& t) {
    return QFontMetricsF(f).horizontalAdvance(t);
}

// A screen reader reads the painted window as a list: the head, then one
// item per row with the group as its name and the figures as its value.
class Publikumszeile : public QAccessibleInterface {
  public:
    // Item 0 is the head; item i stands for row i - 1 of the list.
    Publikumszeile(frmPublikum* w, int i) : w_(w), i_(i) {}
    // An item can outlive its row: when the list shrinks from five rows to three, items 4 and 5
    // turn invalid, and they are valid again once the list grows.
    bool isValid() const override {
        return w_ && (i_ == 0 || static_cast<std::size_t>(i_) <= w_->zeilentexte().size());
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return w_ ? w_->windowHandle() : nullptr; }
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(w_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (i_ == 0)
            return t == QAccessible::Name    ? w_->kopflinks()
                   : t == QAccessible::Value ? w_->kopfrechts()
                                             : QString();
        // The four texts are place, name, percentage and final wealth, in the order zeilentexte
        // gives them.
        const QStringList z = w_->zeilentexte()[static_cast<std::size_t>(i_ - 1)];
        // An empty name marks a covered row, which is still announced so that the count of places
        // is right. A row with its name alone has no place, and trimmed removes the blank that the
        // join leaves in front.
        if (t == QAccessible::Name)
            return z[1].isEmpty() ? QStringLiteral("verdeckt")
                                  : QStringList{z[0], z[1]}.join(QLatin1Char(' ')).trimmed();
        // The wealth is read before the percentage; without a wealth text the row gives no figures
        // at all.
        if (t == QAccessible::Value)
            return z[3].isEmpty() ? QString() : z[3] + QStringLiteral(", ") + z[2];
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    // Accessibility works in screen coordinates, so the window's own rectangle is moved by
    // mapToGlobal.
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = i_ == 0 ? w_->kopflage() : w_->zeilenlage(static_cast<std::size_t>(i_ - 1));
        return QRect(w_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        return i_ == 0 ? QAccessible::StaticText : QAccessible::ListItem;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        if (!isValid()) s.invisible = true;
        return s;
    }

  private:
    // Turns null when the window is destroyed, which isValid and window() check, since a screen
    // reader may still hold the item.
    QPointer<frmPublikum> w_;
    int i_;
};

// The items are made when first asked for and then kept by their ids, so a screen reader meets the
// same object for the same row each time.
class Publikumszugang : public QAccessibleWidget {
  public:
    explicit Publikumszugang(frmPublikum* w)
        : QAccessibleWidget(w, QAccessible::List, Publikumstitel) {}
    // The registered items belong to Qt's accessibility cache, so they have to be taken out and
    // deleted through it.
    ~Publikumszugang() override {
        for (QAccessible::Id id : kinder_)
            QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override {
        return 1 +
               static_cast<int>(static_cast<const frmPublikum*>(widget())->zeilentexte().size());
    }
    // Fills the list up to i, so that position and item number agree: asking for item 3 first
    // makes 0, 1, 2 and 3. Items are kept when the rows become fewer; childCount then hides them.
    QAccessibleInterface* child(int i) const override {
        if (i < 0 || i >= childCount()) return nullptr;
        while (static_cast<int>(kinder_.size()) <= i)
            kinder_.push_back(QAccessible::registerAccessibleInterface(new Publikumszeile(
                static_cast<frmPublikum*>(widget()), static_cast<int>(kinder_.size()))));
        return QAccessible::accessibleInterface(kinder_[static_cast<std::size_t>(i)]);
    }
    // Looks among the items made so far; any other interface gives -1.
    int indexOfChild(const QAccessibleInterface* kind) const override {
        for (std::size_t i = 0; i < kinder_.size(); ++i)
            if (QAccessible::accessibleInterface(kinder_[i]) == kind) return static_cast<int>(i);
        return -1;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return Publikumstitel;
        return QAccessibleWidget::text(t);
    }

  private:
    mutable std::vector<QAccessible::Id> kinder_;
};

// Qt calls a factory with the name of the class, which includes the namespace and must follow a
// renaming of either. Null leaves the object to the other factories.
QAccessibleInterface* Publikumszugaenge(const QString& klasse, QObject* o) {
    if (klasse == QLatin1String("varlo::ui::frmPublikum") && o && o->isWidgetType())
        return new Publikumszugang(static_cast<frmPublikum*>(o));
    return nullptr;
}

} // namespace

// For a window with a presentation of its own: the other constructor binds the reference, then
// eigene_ takes ownership. A Vorfuehrung handed in by the caller is not owned and must outlive the
// window.
frmPublikum::frmPublikum(Anwendung& anwendung, QWidget* parent)
    : frmPublikum(anwendung, *new Vorfuehrung(anwendung.sitzung()), parent) {
    eigene_.reset(&vorfuehrung_);
}

frmPublikum::frmPublikum(Anwendung& anwendung, Vorfuehrung& vorfuehrung, QWidget* parent)
    : QWidget(parent, Qt::Window), a_(anwendung), vorfuehrung_(vorfuehrung) {
    setObjectName(QStringLiteral("frmPublikum"));
    setWindowTitle(Publikumstitel);
    setWindowIcon(QIcon(QStringLiteral(":/main/varlo.svg")));
    // The board keeps the keyboard: showing and refreshing never activate this window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the ground before painting, so Malen and EreignisMalen each have to
    // cover the whole area they are asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(320, 180);
    // The static runs the installation once per process, however many of these windows are made.
    static const bool zugang = [] {
        QAccessible::installFactory(Publikumszugaenge);
        return true;
    }();
    (void)zugang;

    // Entry 0 stays null so that a group's number is its index; wappen() refuses 0 for that
    // reason.
    for (int g = 0; g <= 4; ++g)
        wappen_.push_back(g == 0 ? nullptr : new QSvgRenderer(Gruppenbild(g), this));
    schwerter_ = new QSvgRenderer(QStringLiteral(":/board/schwerter.svg"), this);

    // Full screen on the room's screen when there is one; else a window the
    // leader drags to the projector.
    resize(960, 540);
    Platzieren();
    // On the application the filter sees the events of all widgets, which is how it learns of
    // windows opened elsewhere in the program.
    qApp->installEventFilter(this);
    // A hidden window is left alone when screens come or go; Zeigen places it before it appears.
    connect(qApp, &QGuiApplication::screenAdded, this, [this] {
        if (isVisible()) Platzieren();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] {
        if (isVisible()) Platzieren();
    });

    uhrtakt_.setInterval(1000);
    connect(&uhrtakt_, &QTimer::timeout, this, &frmPublikum::UhrZeigen);
    uhrtakt_.start();
    // Starting and stopping this timer is all that switches the announcement on and off; the rows
    // go on being updated underneath.
    ereignis_.setSingleShot(true);
    ereignis_.setInterval(EreignisDauer);
    connect(&ereignis_, &QTimer::timeout, this, &frmPublikum::EreignisBeenden);

    connect(&a_.sitzung(), &Spielsitzung::geaendert, this, &frmPublikum::Fuellen);
    connect(&a_.sitzung(), &Spielsitzung::auswahlGeaendert, this, &frmPublikum::Fuellen);
    connect(&a_.sitzung(), &Spielsitzung::ereignis, this, &frmPublikum::EreignisZeigen);
    connect(&vorfuehrung_, &Vorfuehrung::geaendert, this, &frmPublikum::Fuellen);
    Fuellen();
    UhrZeigen();
}

// Taken off before the members are destroyed, so events sent during the teardown do not run
// through the filter.
frmPublikum::~frmPublikum() {
    qApp->removeEventFilter(this);
}

// Builds the complete set of rows each time; finding out what really changed is left to NeuMalen.
void frmPublikum::Fuellen() {
    const Spiel& s = a_.spiel();
    QStringList namen;
    if (vorfuehrung_.turnier()) {
        // Keeps index 0 free, as in a game, where the names are looked up by group number. In a
        // tournament the rows bring their own names, and this list serves for measuring.
        namen << QString();
        const auto& stand = vorfuehrung_.turnierstand();
        for (std::size_t i = 0; i < std::min(stand.size(), seiten::MaxTurnierzeilen); ++i)
            namen << QString::fromStdString(stand[i].name);
    } else {
        // The names of all groups go in, covered ones too. The name column is measured from them,
        // so uncovering a row does not make it jump.
        for (int g = 0; g <= s.AnzGruppen; ++g)
            namen << Gruppenname(s, g);
    }
    // What the room may see, as the public page shows it too.
    const seiten::Saalbild bild = seiten::SaalbildMachen(s, vorfuehrung_.saalangaben());
    std::vector<Rangplatz> liste;
    std::vector<Sicht> sicht;
    QStringList zeilennamen;
    for (const seiten::Saalzeile& z : bild.zeilen) {
        // A covered row carries no name from here on, so neither the painting nor a screen reader
        // can give it away.
        zeilennamen << (z.sicht == seiten::Saalsicht::Nichts ? QString()
                        : bild.turnier                       ? QString::fromStdString(z.name)
                                                             : namen.value(z.gruppe));
        Rangplatz r;
        r.Gruppe = z.gruppe;
        r.Platz = z.platz;
        r.Prozent = z.prozent;
        r.Endvermoegen = z.vermoegen;
        liste.push_back(r);
        sicht.push_back(z.sicht == seiten::Saalsicht::Nichts ? Sicht::Nichts
                        : z.sicht == seiten::Saalsicht::Name ? Sicht::Name
                                                             : Sicht::Alles);
    }
    const QString jahrtext = bild.ende ? Endtext : QString::number(bild.kalenderjahr);
    NeuMalen(std::move(liste), std::move(namen), std::move(zeilennamen), std::move(sicht),
             jahrtext);
}

// The ceremony goes before the tournament, and the tournament before the year.
QString frmPublikum::kopflinks() const {
    if (vorfuehrung_.modus() == Vorfuehrung::Modus::Siegerehrung) return Siegerehrungtext;
    if (vorfuehrung_.turnier()) return Turnierstandtext;
    return jahr_ == Endtext ? jahr_ : QStringLiteral("Jahr ") + jahr_;
}

// In a review the clock gives way to the word, except while the tournament is shown. UhrZeigen
// compares this with uhr_ to learn whether the clock is on view.
QString frmPublikum::kopfrechts() const {
    return vorfuehrung_.modus() == Vorfuehrung::Modus::Rueckblick && !vorfuehrung_.turnier()
               ? Rueckblicktext
               : uhr_;
}

// A purchase changes a row or two of a window as large as the screen.
void frmPublikum::NeuMalen(std::vector<Rangplatz> liste, QStringList namen, QStringList zeilennamen,
                           std::vector<Sicht> sicht, const QString& jahr) {
    // Layout and head have to be taken before the new rows are stored, as both are worked out from
    // the members. A hidden window or an announcement needs neither, since the whole window is
    // repainted then.
    const bool sichtbar = isVisible() && !ereignisAktiv();
    // A copy, not a reference: the cache behind aufteilung() is overwritten further down.
    const Aufteilung vorher = sichtbar ? aufteilung() : Aufteilung{};
    const QString kopfVorher = kopflinks() + QLatin1Char('|') + kopfrechts();
    const std::vector<Rangplatz> alt = std::exchange(liste_, std::move(liste));
    namen_ = std::move(namen);
    const QStringList altZeilen = std::exchange(zeilennamen_, std::move(zeilennamen));
    const std::vector<Sicht> altSicht = std::exchange(sicht_, std::move(sicht));
    jahr_ = jahr;
    // Puts mode and tournament into one number for a single comparison: a mode numbered 2 counts
    // as 102 during a tournament.
    const int modus = static_cast<int>(vorfuehrung_.modus()) + (vorfuehrung_.turnier() ? 100 : 0);
    const bool anderesBild =
        std::exchange(gemalterModus_, modus) != modus ||
        std::exchange(gemalterKontrast_, vorfuehrung_.kontrast()) != vorfuehrung_.kontrast();
    // The measures depend on names and figures as well as on the size, so an empty size makes
    // aufteilung() work them out again.
    aufgeteilt_ = QSize();
    if (QAccessible::isActive()) {
        QAccessibleEvent e(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&e);
    }
    // A different number of rows or different measures move everything, so marking single rows
    // would leave remains of the old picture. Past this point both lists have the same length,
    // which the loop below relies on.
    if (!sichtbar || anderesBild || alt.size() != liste_.size() || !(aufteilung() == vorher)) {
        update();
        return;
    }
    const Aufteilung& a = aufteilung();
    if (kopflinks() + QLatin1Char('|') + kopfrechts() != kopfVorher) update(kopfbereich(a));
    for (std::size_t i = 0; i < liste_.size(); ++i) {
        const Rangplatz &r = liste_[i], &w = alt[i];
        const qsizetype z = static_cast<qsizetype>(i);
        // A change of sight alone also counts: the figures may be the same while the row is
        // uncovered.
        if (r.Gruppe != w.Gruppe || r.Platz != w.Platz || r.Prozent != w.Prozent ||
            r.Endvermoegen != w.Endvermoegen || sicht_[i] != altSicht[i] ||
            zeilennamen_.value(z) != altZeilen.value(z))
            update(zeilenbereich(a, i));
    }
}

// Measuring text is slow, so the result is kept until the window's size changes or NeuMalen
// empties aufgeteilt_.
const frmPublikum::Aufteilung& frmPublikum::aufteilung() const {
    if (aufgeteilt_ != size() || aufgeteilt_.isEmpty()) {
        aufteilung_ = Aufteilen(size());
        aufgeteilt_ = size();
    }
    return aufteilung_;
}

// With a pixel to spare: what is drawn there stays inside.
QRect frmPublikum::kopfbereich(const Aufteilung& a) const {
    // toAlignedRect rounds outwards: at a height of 540 the head is 81 pixels high and its area
    // 82.
    return QRectF(0, 0, width(), a.kopfhoehe).toAlignedRect().adjusted(0, 0, 0, 1);
}

// The areas of neighbouring rows overlap by their spare pixels, so Malen may also redraw the row
// next to a changed one.
QRect frmPublikum::zeilenbereich(const Aufteilung& a, std::size_t i) const {
    const double oben = a.oben + a.zeilenhoehe * static_cast<double>(i);
    return QRectF(0, oben, width(), a.zeilenhoehe).toAlignedRect().adjusted(0, -1, 0, 1);
}

void frmPublikum::UhrZeigen() {
    const double beginn = a_.werte().Spielbeginn;
    // Without a start time the clock stands at zero.
    const double zeit = beginn > 0 ? Spielzeit(a_.plattform().tageszeit(), beginn) : 0;
    const QString text = QString::fromStdString(Zeittext(zeit));
    if (text == uhr_) return;
    // Stored even while the head shows the review's word, so the right time is there when the
    // clock returns.
    uhr_ = text;
    // The clock lies in the head: each second repaints only that.
    if (kopfrechts() != uhr_ && !ereignisAktiv()) return;
    if (ereignisAktiv() || !isVisible())
        update();
    else
        update(kopfbereich(aufteilung()));
}

// A second event during an announcement starts the timer anew, so the text stays for the full time
// from then on.
void frmPublikum::EreignisZeigen() {
    ereignis_.start();
    update();
}

// Reached when the time is up and also by a key or a click, hence the stop.
void frmPublikum::EreignisBeenden() {
    ereignis_.stop();
    update();
}

void frmPublikum::VollbildUmschalten() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void frmPublikum::setImVordergrund(bool an) {
    vordergrund_ = an;
    ObenAufSetzen();
}

// The window is on top when that is wanted, it has not stepped back and none of the leader's
// windows is open. Windows destroyed without a hide event leave null pointers in davor_, which
// would block this for good, so they go first.
void frmPublikum::ObenAufSetzen() {
    davor_.removeAll(nullptr);
    const bool soll = vordergrund_ && !zurueck_ && davor_.isEmpty();
    if (soll == obenAuf()) return;
    Qt::WindowFlags f = windowFlags();
    f.setFlag(Qt::WindowStaysOnTopHint, soll);
    // A made window is told directly: setting the widget's flag would take
    // it off the screen and put it back, a flicker on the projector.
    if (QWindow* w = windowHandle()) {
        // Changes the widget's own record without touching the window on screen; the next line
        // tells the window itself. Both are needed, or windowFlags() and the screen would
        // disagree.
        overrideWindowFlags(f);
        w->setFlags(f);
    } else {
        // Nothing is on screen yet, so the ordinary way cannot flicker.
        setWindowFlags(f);
    }
}

// Null counts as sharing the screen: without a main window Zuruecktreten lowers this one.
bool frmPublikum::teiltBildschirmMit(const QWidget* w) const {
    return !w || w->screen() == screen();
}

// Takes the first screen beside the main window's that does not overlap it. With the main window
// on 1920x1080 at 0,0, a screen at 1920,0 qualifies and a mirrored one at 0,0 does not. Null means
// there is none for the room.
QScreen* frmPublikum::projektor() const {
    const QWidget* haupt = parentWidget();
    const QScreen* hier = haupt ? haupt->screen() : QGuiApplication::primaryScreen();
    if (!hier) return nullptr;
    // A screen that mirrors the main window's lies on top of it.
    for (QScreen* s : QGuiApplication::screens())
        if (s != hier && !s->geometry().intersects(hier->geometry())) return s;
    return nullptr;
}

// Describes the arrangement of the screens as text. Sorting makes it independent of the order Qt
// lists them in: "1280x720+1920+0,1920x1080+0+0" either way.
QString frmPublikum::Bildschirmaufbau() {
    QStringList teile;
    for (const QScreen* s : QGuiApplication::screens()) {
        const QRect r = s->geometry();
        teile << QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    }
    teile.sort();
    return teile.join(QLatin1Char(','));
}

// Harmless to repeat: a window already on the room's screen is left as it is, even if the leader
// has taken it out of full screen.
void frmPublikum::Platzieren() {
    if (QScreen* ziel = projektor()) {
        if (!aufProjektor_ || screen() != ziel) {
            // Full screen is left before the move and entered again after it, so that it takes the
            // size of the new screen.
            if (isFullScreen()) setWindowState(windowState() & ~Qt::WindowFullScreen);
            setScreen(ziel);
            setGeometry(ziel->geometry());
            setWindowState(windowState() | Qt::WindowFullScreen);
            aufProjektor_ = true;
        }
        return;
    }
    const QWidget* haupt = parentWidget();
    QScreen* hier = haupt ? haupt->screen() : QGuiApplication::primaryScreen();
    if (!hier) return;
    // A window placed once keeps the position and size the leader gave it as long as it is on the
    // main window's screen.
    if (!aufProjektor_ && platziert_ && screen() == hier) return;
    // Off the room's screen, or the first time: a window in the corner of
    // the main window's screen, where the menus and the toolbar stay free.
    if (aufProjektor_ && isFullScreen()) setWindowState(windowState() & ~Qt::WindowFullScreen);
    aufProjektor_ = false;
    platziert_ = true;
    setScreen(hier);
    resize(960, 540);
    const QRect frei = hier->availableGeometry();
    // With 1920x1040 free from 0,0 the window goes to 919,439. On a screen too small for it, max
    // keeps the top left corner visible.
    move(std::max(frei.left(), frei.right() - width() - 40),
         std::max(frei.top(), frei.bottom() - height() - 60));
}

// Place and flags are settled before show, so the window does not appear in one spot and then jump
// to another.
void frmPublikum::Zeigen() {
    zurueck_ = false;
    Platzieren();
    ObenAufSetzen();
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
}

// The window stays open but gives up its place on top until Zeigen is called. It is lowered just
// where it would cover the main window; on a screen of its own it stays in front.
void frmPublikum::Zuruecktreten() {
    if (!isVisible()) return;
    zurueck_ = true;
    ObenAufSetzen();
    if (teiltBildschirmMit(parentWidget())) lower();
}

// The windows that stand in front of the room's view: what the program opens
// for the leader. Menus, tooltips and the like come and go on their own.
bool frmPublikum::eventFilter(QObject* o, QEvent* e) {
    const QEvent::Type t = e->type();
    // Runs for each event in the program, so the cheap test of the type comes first.
    if ((t == QEvent::Show || t == QEvent::Hide) && o->isWidgetType() && o != this) {
        auto* w = static_cast<QWidget*>(o);
        const Qt::WindowType art = w->windowType();
        if (w->isWindow() && w != parentWidget() &&
            (art == Qt::Window || art == Qt::Dialog || art == Qt::Sheet || art == Qt::Tool)) {
            // Taken out first in both cases: a window shown twice is then listed once, and a
            // hidden one is gone.
            davor_.removeAll(w);
            if (t == QEvent::Show) {
                davor_.append(w);
                // With a screen of its own for the room, the leader's windows
                // come on the main window's screen: one made for this window
                // at once (a dialog would centre itself on it), any other once
                // it has found its place.
                if (w->parentWidget() && w->parentWidget()->window() == this)
                    AufHauptbildschirm(w, true);
                // Waits until the event loop comes round, when the window has its final position.
                // By then it may be closed or deleted, which the QPointer and isVisible catch; the
                // timer itself ends with this window.
                QTimer::singleShot(0, this, [this, w = QPointer<QWidget>(w)] {
                    if (w && w->isVisible()) AufHauptbildschirm(w, false);
                });
            }
            ObenAufSetzen();
        }
    }
    // The filter just watches: the event goes on to its receiver.
    return QWidget::eventFilter(o, e);
}

// Moves w to the middle of the main window's free area, but does so just when the room has its own
// screen. Unless immer is set, a window that does not touch that screen stays where the leader put
// it.
void frmPublikum::AufHauptbildschirm(QWidget* w, bool immer) const {
    const QWidget* haupt = parentWidget();
    QScreen* ziel = projektor();
    if (!haupt || !ziel || (!immer && !w->frameGeometry().intersects(ziel->geometry()))) return;
    const QRect frei = haupt->screen()->availableGeometry();
    w->setScreen(haupt->screen());
    w->move(frei.center() - QPoint(w->width() / 2, w->height() / 2));
}

void frmPublikum::showEvent(QShowEvent* e) {
    // Not tied to the main window: the board can come in front of it.
    if (QWindow* w = windowHandle()) w->setTransientParent(nullptr);
    QWidget::showEvent(e);
    // Brings rows and clock up to date before the first painting.
    Fuellen();
    UhrZeigen();
}

// F11 works during an announcement too; any other key ends it. So Escape first closes the
// announcement and, pressed again, leaves full screen. Keys not used here go on to QWidget
// unaccepted.
void frmPublikum::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F11) {
        VollbildUmschalten();
    } else if (ereignisAktiv()) {
        EreignisBeenden();
    } else if (e->key() == Qt::Key_Escape && isFullScreen()) {
        showNormal();
    } else {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void frmPublikum::mousePressEvent(QMouseEvent* e) {
    // The click that ends an announcement is used up by it.
    if (ereignisAktiv()) {
        EreignisBeenden();
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

// Each row gives four texts: place, name, percentage, final wealth. What the room may not see is
// left empty rather than left out, so the positions hold for Publikumszeile.
std::vector<QStringList> frmPublikum::zeilentexte() const {
    std::vector<QStringList> z;
    for (std::size_t i = 0; i < liste_.size(); ++i) {
        const Rangplatz& r = liste_[i];
        const bool name = sicht_[i] != Sicht::Nichts, alles = sicht_[i] == Sicht::Alles;
        z.push_back({alles ? PlatzText(r.Platz) : QString(),
                     name ? zeilennamen_.value(static_cast<qsizetype>(i)) : QString(),
                     alles ? ProzentText(r.Prozent) : QString(),
                     alles ? TalerText(r.Endvermoegen) : QString()});
    }
    return z;
}

// Every measure follows the window's height; the figures are never smaller
// than a twentieth of it, and shrink to that only where the width is short.
frmPublikum::Aufteilung frmPublikum::Aufteilen(QSizeF groesse) const {
    // At a height of 540 with four rows: the head takes 81, leaving 437.4 for the rows. A quarter
    // of that is 109.35, cut to the limit of 108, and the unused 5.4 is halved above and below, so
    // the rows start at 94.5.
    const double W = groesse.width(), H = groesse.height();
    Aufteilung a;
    a.kopfhoehe = H * 0.15;
    a.kopfpixel = a.kopfhoehe * 0.62;
    // An empty list counts as one row, which avoids a division by zero.
    const int n = std::max<int>(1, static_cast<int>(liste_.size()));
    const double raum = H - a.kopfhoehe - H * 0.04;
    a.zeilenhoehe = std::min(raum / n, H * 0.2);
    a.oben = a.kopfhoehe + H * 0.02 + (raum - a.zeilenhoehe * n) / 2;

    const double rand = W * 0.03, luecke = W * 0.015, mindest = H / 20.0;
    // The zero amount gives the column a width even when there are no rows.
    QStringList vermoegen{TalerText(0)};
    for (const Rangplatz& r : liste_)
        vermoegen << TalerText(r.Endvermoegen);
    // Rows 108 high start with figures of 45.36 pixels; in a window 540 high they may shrink to
    // 27.
    double pixel = std::max(mindest, a.zeilenhoehe * 0.42);
    double namenbreite = 0, balkenbreite = 0, platzbreite = 0, prozentbreite = 0,
           vermoegenbreite = 0;
    const double wappenbreite = std::min(a.zeilenhoehe * 0.8, W * 0.07);
    // Each pass measures the columns and makes the figures 8 per cent smaller, until the bar has
    // 12 per cent of the width and the names fit at three quarters of the figures' size, or the
    // minimum is reached. From 45.36 down to 27 that takes seven steps.
    for (int versuch = 0; versuch < 20; ++versuch) {
        const QFont f = Pixelschrift(pixel);
        // "4." in a game; a tournament's places run further.
        platzbreite = Textbreite(f, QStringLiteral("4."));
        for (const Rangplatz& r : liste_)
            platzbreite = std::max(platzbreite, Textbreite(f, PlatzText(r.Platz)));
        prozentbreite = Textbreite(f, QStringLiteral("100 %"));
        vermoegenbreite = 0;
        for (const QString& t : vermoegen)
            vermoegenbreite = std::max(vermoegenbreite, Textbreite(f, t));
        // Names and bars share what the fixed columns leave; in a very narrow window this can be
        // negative.
        const double rest = W - 2 * rand - platzbreite - wappenbreite - prozentbreite -
                            vermoegenbreite - 7 * luecke;
        namenbreite = rest * 0.58;
        balkenbreite = rest * 0.42;
        double name = 0;
        for (const QString& t : namen_)
            name = std::max(name, Textbreite(Pixelschrift(pixel * 0.75), t));
        if ((balkenbreite >= W * 0.12 && name <= namenbreite) || pixel <= mindest) break;
        pixel = std::max(mindest, pixel * 0.92);
    }
    a.zahlenpixel = pixel;

    // Names take the figures' size where they fit, else shrink until the
    // longest fits whole (cut only below a size nobody reads from afar).
    a.namenpixel = pixel;
    const double kleinste = std::max(6.0, mindest * 0.5);
    // One size serves all names, so each name that is too long can only lower it further.
    for (const QString& name : namen_) {
        const double b = Textbreite(Pixelschrift(a.namenpixel), name);
        if (b <= namenbreite || b <= 0) continue;
        // Width grows roughly with the size, which gives a good first guess. Fonts come in whole
        // pixels, though, so small steps follow until the name really fits.
        double np = std::max(kleinste, a.namenpixel * namenbreite / b);
        while (np > kleinste && Textbreite(Pixelschrift(np), name) > namenbreite)
            np = std::max(kleinste, np * 0.96);
        a.namenpixel = np;
    }

    const double y = a.oben, h = a.zeilenhoehe;
    double x = rand;
    // Cuts the next column and moves x past it, so the order of the calls is the order on screen.
    // The rectangles belong to the first row; Malen shifts them down. A negative width becomes an
    // empty field.
    auto feld = [&](double breite) {
        const QRectF r(x, y, std::max(0.0, breite), h);
        x += breite + luecke;
        return r;
    };
    a.platz = feld(platzbreite);
    a.wappen = feld(wappenbreite);
    a.name = feld(namenbreite);
    a.balken = feld(balkenbreite);
    a.prozent = feld(prozentbreite);
    // Tied to the right margin instead of x, so the amounts end there whatever the other columns
    // take.
    a.vermoegen = QRectF(W - rand - vermoegenbreite, y, vermoegenbreite, h);
    return a;
}

// Large type is drawn as outlines, which costs; each text is drawn once per
// font and colour and then copied, so a purchase redraws only what changed.
void frmPublikum::Schreiben(QPainter& p, const QRectF& r, Qt::Alignment ausrichtung,
                            const QString& text) const {
    if (text.isEmpty()) return;
    const QFont& f = p.font();
    const QColor farbe = p.pen().color();
    const qreal dpr = p.device()->devicePixelRatioF();
    // The text comes last in the chain of arg calls: placed earlier, a name containing "%1" would
    // have a later value written into it.
    const QString schluessel = QStringLiteral("%1|%2|%3|%4|%5")
                                   .arg(f.pixelSize())
                                   .arg(f.bold())
                                   .arg(farbe.rgba())
                                   .arg(dpr)
                                   .arg(text);
    auto it = textbilder_.find(schluessel);
    if (it == textbilder_.end()) {
        // The running clock brings a new text each second, so the store has to be limited; what is
        // still needed is drawn again.
        if (textbilder_.size() > 400) textbilder_.clear();
        const QFontMetricsF fm(f);
        // One spare pixel on either side, with the text starting at 1, leaves room for letters
        // that reach beyond their width.
        const QSizeF groesse(std::ceil(fm.horizontalAdvance(text)) + 2, std::ceil(fm.height()));
        QPixmap bild((groesse * dpr).toSize());
        bild.setDevicePixelRatio(dpr);
        bild.fill(Qt::transparent);
        QPainter b(&bild);
        b.setRenderHint(QPainter::TextAntialiasing);
        b.setFont(f);
        b.setPen(farbe);
        b.drawText(QPointF(1, fm.ascent()), text);
        b.end();
        it = textbilder_.insert(schluessel, bild);
    }
    const QSizeF g = it->deviceIndependentSize();
    double x = r.left();
    // The extra 1 pushes the spare pixel over the edge, so the figures themselves end at the
    // field's right side.
    if (ausrichtung & Qt::AlignRight)
        x = r.right() - g.width() + 1;
    else if (ausrichtung & Qt::AlignHCenter)
        x = r.center().x() - g.width() / 2;
    // Whole positions keep the copied letters sharp; between pixels they would be blurred.
    const double y = r.center().y() - g.height() / 2;
    p.drawPixmap(QPointF(std::round(x), std::round(y)), *it);
}

// The shields drawn once per size: the window repaints after every purchase.
QPixmap frmPublikum::wappen(int g, int seite, qreal dpr) const {
    // A number without a shield or a size of zero gives a null picture, which draws nothing.
    if (g < 1 || g >= static_cast<int>(wappen_.size()) || seite <= 0) return {};
    // One picture is kept per group, in device pixels; another size or screen scale replaces it. A
    // side of 86 at a scale of 1.5 is 129 pixels.
    auto& bild = wappenbilder_[static_cast<std::size_t>(g)];
    const QSize groesse(static_cast<int>(seite * dpr), static_cast<int>(seite * dpr));
    if (bild.size() != groesse) {
        bild = QPixmap(groesse);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        wappen_[static_cast<std::size_t>(g)]->render(&p, QRectF(QPointF(0, 0), QSizeF(groesse)));
        // Set after the drawing, which reckons in device pixels; set earlier, the painter would
        // enlarge the shield beyond its picture.
        bild.setDevicePixelRatio(dpr);
    }
    return bild;
}

void frmPublikum::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The announcement has no parts to leave out and is drawn whole.
    if (ereignisAktiv())
        EreignisMalen(p, size());
    else
        Malen(p, size(), aufteilung(), e->region());
}

// What lies outside the painter's clip costs nearly as much as what is seen:
// the rows a change did not touch are left out.
void frmPublikum::Malen(QPainter& p, QSizeF groesse, const Aufteilung& a,
                        const QRegion& bereich) const {
    const Farben& f = vorfuehrung_.kontrast() ? Kontrast : Hell;
    const double W = groesse.width();
    // The painter's clip limits this to the area being repainted, where it wipes out the old row
    // before the new one is drawn.
    p.fillRect(QRectF(QPointF(0, 0), groesse), f.Grund);

    // The head: year of the board on the left, game clock on the right.
    const QRectF kopf(0, 0, W, a.kopfhoehe);
    if (bereich.intersects(kopfbereich(a))) {
        p.fillRect(kopf, f.Kopfgrund);
        p.setPen(f.Kopfschrift);
        p.setFont(Pixelschrift(a.kopfpixel));
        const QRectF kopfInnen = kopf.adjusted(W * 0.03, 0, -W * 0.03, 0);
        Schreiben(p, kopfInnen, Qt::AlignLeft, kopflinks());
        Schreiben(p, kopfInnen, Qt::AlignRight, kopfrechts());
        // Head and ground are both black in this scheme, so a line in the head's colour separates
        // them.
        if (vorfuehrung_.kontrast())
            p.fillRect(QRectF(0, a.kopfhoehe - std::max(2.0, a.kopfhoehe * 0.03), W,
                              std::max(2.0, a.kopfhoehe * 0.03)),
                       f.Kopfschrift);
    }

    const QFont zahlen = Pixelschrift(a.zahlenpixel), namen = Pixelschrift(a.namenpixel);
    for (std::size_t i = 0; i < liste_.size(); ++i) {
        if (!bereich.intersects(zeilenbereich(a, i))) continue;
        const Rangplatz& r = liste_[i];
        // All fields are laid out for the first row: with rows 108 high, the third is drawn 216
        // lower.
        const double dy = a.zeilenhoehe * static_cast<double>(i);
        auto zeile = [dy](const QRectF& feld) { return feld.translated(0, dy); };
        // Comes before the test for covered rows, so the stripes go on evenly past them.
        if (i % 2 == 1) p.fillRect(QRectF(0, a.oben + dy, W, a.zeilenhoehe), f.Streifen);
        if (sicht_[i] == Sicht::Nichts) continue;
        const bool alles = sicht_[i] == Sicht::Alles;

        p.setPen(f.Schrift);
        p.setFont(zahlen);
        if (alles) Schreiben(p, zeile(a.platz), Qt::AlignRight, PlatzText(r.Platz));

        const QRectF w = zeile(a.wappen);
        // The shield is the largest square that fits: a field 67.2 wide in a row 108 high gives 67
        // pixels.
        const double seite = std::min(w.width(), w.height() * 0.8);
        p.drawPixmap(QPointF(w.center().x() - seite / 2, w.center().y() - seite / 2),
                     wappen(r.Gruppe, static_cast<int>(seite), p.device()->devicePixelRatioF()));

        p.setFont(namen);
        const QRectF n = zeile(a.name);
        const QString name = zeilennamen_.value(static_cast<qsizetype>(i));
        // Shortened with dots just when the name is too wide even at the smallest size; otherwise
        // elidedText returns it unchanged.
        Schreiben(p, n, Qt::AlignLeft,
                  QFontMetricsF(namen).elidedText(name, Qt::ElideRight, n.width()));
        // A row showing its name alone has no bar either, as even an empty one would look like a
        // result of zero.
        if (!alles) continue;

        // The bar as on the board: the share of the best final wealth.
        const QRectF b = zeile(a.balken);
        const QRectF bahn(b.left(), b.center().y() - b.height() * 0.22, b.width(),
                          b.height() * 0.44);
        const double rund = bahn.height() * 0.15;
        p.setPen(Qt::NoPen);
        p.setBrush(f.Bahn);
        p.drawRoundedRect(bahn, rund, rund);
        // Without a percentage, or at zero, the track stays empty; a bar of no width could still
        // leave a line in the contrast colours. At 45 per cent, a track of 400 pixels is filled
        // for 180.
        if (r.Prozent && *r.Prozent > 0) {
            const QRectF fuellung(bahn.left(), bahn.top(), bahn.width() * *r.Prozent / 100.0,
                                  bahn.height());
            p.setBrush(Gruppenfarbe(r.Gruppe));
            // On black a dark bar would end nowhere: its end gets the outline.
            if (vorfuehrung_.kontrast())
                p.setPen(QPen(f.Umriss, std::max(1.5, bahn.height() * 0.05)));
            p.drawRoundedRect(fuellung, rund, rund);
        }
        // The outline is drawn last with an empty brush, so the group's colour does not cover its
        // inner half.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(f.Umriss, std::max(1.5, bahn.height() * 0.05)));
        p.drawRoundedRect(bahn, rund, rund);

        p.setPen(f.Schrift);
        p.setFont(zahlen);
        Schreiben(p, zeile(a.prozent), Qt::AlignRight, ProzentText(r.Prozent));
        Schreiben(p, zeile(a.vermoegen), Qt::AlignRight, TalerText(r.Endvermoegen));
    }
}

// The announcement fills the window: crossed swords and the text in letters
// as large as the width allows.
void frmPublikum::EreignisMalen(QPainter& p, QSizeF groesse) const {
    const Farben& f = vorfuehrung_.kontrast() ? Kontrast : Hell;
    const double W = groesse.width(), H = groesse.height();
    p.fillRect(QRectF(QPointF(0, 0), groesse), f.Ereignisgrund);
    p.setPen(QPen(f.Ereignisschrift, std::max(4.0, H * 0.012), Qt::SolidLine, Qt::SquareCap,
                  Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // Measured from the shorter side, so the frame keeps the same distance from all four edges.
    const double rand = std::min(W, H) * 0.03;
    p.drawRect(QRectF(rand, rand, W - 2 * rand, H - 2 * rand));

    const double bild = H * 0.28;
    schwerter_->render(&p, QRectF(W / 2 - bild / 2, H * 0.12, bild, bild));

    // Starts from the height, 86.4 pixels in a window 540 high, and shrinks in proportion if the
    // text is too wide: 1080 pixels of text in 864 of room gives 69.12.
    double pixel = H * 0.16;
    const double breite = W * 0.9;
    const double b = Textbreite(Pixelschrift(pixel), Ereignistext);
    if (b > breite) pixel *= breite / b;
    p.setFont(Pixelschrift(pixel));
    p.setPen(f.Ereignisschrift);
    p.drawText(QRectF(0, H * 0.45, W, H * 0.4), Qt::AlignCenter, Ereignistext);
}

} // namespace varlo::ui
