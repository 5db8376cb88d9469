/*
 * Publishes the current game as web pages through a server and gives out the addresses that open
 * them. Changes in the game session, the audience view and the timers go to Vormerken, which
 * gathers them briefly before Veroeffentlichen builds one numbered snapshot and hands it to the
 * server. Changed settings and renewed codes publish directly. The access codes come from a file
 * in the given folder and form part of each address. Nothing is published while an() is false, but
 * settings made then are kept for the next Starten.
 */
#include "gruppenseiten.h"

#include "model/spieluhr.h"
#include "pages/turnier.h"
#include "ui/common/anwendung.h"
#include "ui/common/spielsitzung.h"
#include "ui/platform/plattform.h"
#include "ui/views/ansicht.h"
#include "vorfuehrung.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace varlo::ui {

namespace {

// The board's event stays announced as long as on the audience window.
constexpr int Ereignisdauer = 10000;

std::string Text(const QString& t) {
    return t.toStdString();
}

} // namespace

Gruppenseiten::Gruppenseiten(Anwendung& anwendung, const QString& ordner, QObject* parent)
    : QObject(parent), a_(anwendung),
      datei_(QDir(ordner).filePath(QStringLiteral("zugangscodes"))) {
    // The folder must exist before the codes are fetched from the file in it.
    QDir().mkpath(ordner);
    std::string fehler;
    codes_ = seiten::ZugangscodesHolen(Text(datei_), fehler);
    // One entry more than there are groups, so the group number is the index and entry 0 stays
    // empty. A shield that cannot be opened leaves its entry empty too.
    angaben_.wappen.resize(MaxGruppen + 1);
    for (int g = 1; g <= MaxGruppen; ++g) {
        QFile f(Gruppenbild(g));
        if (f.open(QIODevice::ReadOnly)) angaben_.wappen[g] = f.readAll().toStdString();
    }
    // A run typed at the board publishes once, after its last unit.
    verzoegert_.setSingleShot(true);
    verzoegert_.setInterval(50);
    connect(&verzoegert_, &QTimer::timeout, this, &Gruppenseiten::Veroeffentlichen);
    uhrtakt_.setInterval(1000);
    // The tick publishes anew each second so that the clock on the page moves; UhrNachziehen
    // decides when it runs.
    connect(&uhrtakt_, &QTimer::timeout, this, &Gruppenseiten::Vormerken);
    ereignis_.setSingleShot(true);
    ereignis_.setInterval(Ereignisdauer);
    // When the time is up isActive() turns false, and this last publication takes the event off
    // the page.
    connect(&ereignis_, &QTimer::timeout, this, &Gruppenseiten::Vormerken);
    Spielsitzung& s = a_.sitzung();
    connect(&s, &Spielsitzung::geaendert, this, &Gruppenseiten::Vormerken);
    // Last game's cards would open this game's pages: asked once the new game stands.
    connect(&s, &Spielsitzung::geaendert, this, [this](const QString& schritt) {
        // The zero timer lets the signal's other receivers finish before a message box opens. an()
        // is asked again there, because the pages may have been switched off in between.
        if (schritt == NeuesSpielSchritt && an())
            QTimer::singleShot(0, this, &Gruppenseiten::CodesFuerNeuesSpiel);
    });
    connect(&s, &Spielsitzung::auswahlGeaendert, this, &Gruppenseiten::Vormerken);
    // The clock started (or came back with a restored game).
    connect(&s, &Spielsitzung::werteGeaendert, this, [this](Programmwert w) {
        if (w != Programmwert::Spielbeginn) return;
        UhrNachziehen();
        Vormerken();
    });
    connect(&s, &Spielsitzung::ereignis, this, [this] {
        // Starting a running timer begins its time again: events at 0 and 4 seconds stay announced
        // until second 14.
        ereignis_.start();
        Vormerken();
    });
}

Gruppenseiten::~Gruppenseiten() = default;

bool Gruppenseiten::Starten(const QString& adresse, int port, QString& fehler) {
    std::string f;
    if (!server_.Starten(Text(adresse), port, f)) {
        fehler = QString::fromStdString(f);
        emit zustandGeaendert();
        return false;
    }
    adresse_ = adresse;
    // Published at once, without the delay, so the server has a snapshot from the start.
    // UhrNachziehen must also come after the server's start, as it stops the clock while an() is
    // false.
    Veroeffentlichen();
    UhrNachziehen();
    emit zustandGeaendert();
    return true;
}

// A publication still waiting needs no cancelling: Veroeffentlichen returns early once an() is
// false.
void Gruppenseiten::Beenden() {
    server_.Beenden();
    uhrtakt_.stop();
    emit zustandGeaendert();
}

void Gruppenseiten::setPlatzZeigen(bool ja) {
    angaben_.platzZeigen = ja;
    Veroeffentlichen();
}

void Gruppenseiten::setOeffentlich(bool ja) {
    oeffentlich_ = ja;
    UhrNachziehen();
    Veroeffentlichen();
}

void Gruppenseiten::CodesFuerNeuesSpiel() {
    if (!an()) return;
    const Antwort a = a_.plattform().Nachricht(
        QStringLiteral("Ein neues Spiel beginnt, und die Gruppenseiten haben noch die "
                       "Zugangscodes des letzten Spiels.\n\nDie Zugangscodes behalten? Dann "
                       "gelten die Karten weiter: dieselben Gruppen, dieselben Karten.\n\n"
                       "„Nein“ macht neue Codes: jede alte Karte gilt dann nicht mehr."),
        Symbol::Frage, Knoepfe::JaNein, Programmtitel);
    // Any answer other than Nein keeps the codes, so the printed cards stay valid.
    if (a == Antwort::Nein) CodesErneuern();
}

void Gruppenseiten::CodesErneuern() {
    std::string fehler;
    // The pages still open with the old codes are told that these were
    // renewed (a few renewals back; older ones read as unknown).
    erneuert_.insert(erneuert_.end(), codes_.gruppe.begin(), codes_.gruppe.end());
    // The tournament's host hears it too: the table's old address ends.
    if (!codes_.turnier.empty()) erneuert_.push_back(codes_.turnier);
    // With MaxGruppen + 1 page codes and one tournament code per renewal, this holds eight
    // renewals. New codes are appended, so erasing from the front drops the oldest.
    constexpr std::size_t Gemerkt = 8 * (MaxGruppen + 2);
    if (erneuert_.size() > Gemerkt)
        erneuert_.erase(erneuert_.begin(), erneuert_.end() - static_cast<std::ptrdiff_t>(Gemerkt));
    // The old codes must be remembered above before this line replaces them. An error is reported,
    // but the returned codes are published in either case.
    codes_ = seiten::ZugangscodesErneuern(Text(datei_), fehler);
    if (!fehler.empty()) a_.plattform().Hinweis(QString::fromStdString(fehler), Programmtitel);
    Veroeffentlichen();
    emit zustandGeaendert();
}

// The wildcard address is good for listening but not for a phone to open, so the first network
// address takes its place. It is looked up on each call and can change with the network.
QString Gruppenseiten::host() const {
    QString host = adresse_;
    if (host == AlleAdressen) {
        const auto netz = seiten::Netzadressen();
        host = netz.empty() ? NurDieserRechner : QString::fromStdString(netz.front());
    }
    // "http://::1:8080/" is no address: "http://[::1]:8080/" is.
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('[')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return host;
}

// Page 0 is the public one, and its address is returned even while that page is not switched on.
QString Gruppenseiten::seitenadresse(int g) const {
    if (!an() || g < 0 || g > MaxGruppen) return {};
    return QString::fromStdString(seiten::Seitenadresse(Text(host()), port(), codes_.gruppe[g]));
}

QString Gruppenseiten::turnieradresse() const {
    if (!an() || codes_.turnier.empty()) return {};
    return QStringLiteral("http://%1:%2").arg(host()).arg(port()) +
           QString::fromStdString(seiten::TurnierPfad(codes_.turnier));
}

bool Gruppenseiten::nurDieserRechner() const {
    if (!an()) return false;
    const QString h = host();
    // host() has already put IPv6 addresses in brackets, so "::1" arrives here as "[::1]".
    return h.startsWith(QLatin1String("127.")) || h == QLatin1String("[::1]") ||
           h.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

QStringList Gruppenseiten::seitenadressen() const {
    QStringList l;
    for (int g = 1; g <= a_.spiel().AnzGruppen; ++g)
        l << seitenadresse(g);
    if (oeffentlich_) l << seitenadresse(0);
    if (const QString t = turnieradresse(); !t.isEmpty()) l << t;
    return l;
}

// A copy of the stored settings, completed with what holds at this moment: the clock, a running
// event and the audience view. Before the game has begun the clock shows time zero.
seiten::Angaben Gruppenseiten::angaben() const {
    seiten::Angaben a = angaben_;
    const double beginn = a_.werte().Spielbeginn;
    a.uhr = Zeittext(beginn > 0 ? Spielzeit(a_.plattform().tageszeit(), beginn) : 0);
    a.ereignis = ereignis_.isActive();
    if (vorfuehrung_) a.saal = vorfuehrung_->saalangaben();
    return a;
}

seiten::Seite Gruppenseiten::seite(int g) const {
    return g == 0 ? seiten::OeffentlicheSeite(a_.spiel(), angaben())
                  : seiten::Gruppenseite(a_.spiel(), g, angaben());
}

// May be called at any time. A running clock is left alone, since starting it again would delay
// its next tick.
void Gruppenseiten::UhrNachziehen() {
    if (!an() || !oeffentlich_ || a_.werte().Spielbeginn <= 0)
        uhrtakt_.stop();
    else if (!uhrtakt_.isActive())
        uhrtakt_.start();
}

void Gruppenseiten::setVorfuehrung(const Vorfuehrung* vorfuehrung) {
    // Without this the former view would go on triggering publications. Passing the same view
    // twice still leaves one connection.
    if (vorfuehrung_) disconnect(vorfuehrung_, nullptr, this, nullptr);
    vorfuehrung_ = vorfuehrung;
    if (vorfuehrung) connect(vorfuehrung, &Vorfuehrung::geaendert, this, &Gruppenseiten::Vormerken);
    Vormerken();
}

void Gruppenseiten::Vormerken() {
    // A waiting timer is not restarted, so a steady run of changes cannot put off publication: it
    // comes about 50 ms after the first of them.
    if (an() && !verzoegert_.isActive()) verzoegert_.start();
}

void Gruppenseiten::Veroeffentlichen() {
    // This snapshot covers whatever was waiting, so a pending publication is dropped.
    verzoegert_.stop();
    if (!an()) return;
    // The table's game as the tournament's host gets it, made here once per
    // change, never per request: the reasons of the record stay here.
    server_.Veroeffentlichen(seiten::SchnappschussMachen(
        a_.spiel(), angaben(), codes_, oeffentlich_, ++version_, erneuert_,
        seiten::Turnierspiel(a_.spiel(), a_.sitzung().protokoll())));
}

// True means the program may go on, also when the option is absent; false follows a message on
// stderr.
bool GruppenseitenAusBefehlszeile(const QStringList& argumente, Gruppenseiten& seiten) {
    const qsizetype i = argumente.indexOf(QStringLiteral("--gruppenseiten"));
    if (i < 0) return true;
    const QString wert = argumente.value(i + 1);
    // The last colon separates the port, so "[::1]:8080" gives "[::1]" and 8080. Without a colon
    // the index is -1 and mid(0) takes the whole value as the port. ":8080" is refused for its
    // empty address, and a missing value fails as a number.
    const qsizetype doppelpunkt = wert.lastIndexOf(QLatin1Char(':'));
    const QString adresse = doppelpunkt < 0 ? Gruppenseiten::AlleAdressen : wert.left(doppelpunkt);
    bool ok = false;
    const int port = wert.mid(doppelpunkt + 1).toInt(&ok);
    if (!ok || port < 1 || port > 65535 || adresse.isEmpty()) {
        std::fprintf(stderr, "varlo: --gruppenseiten [ADRESSE:]PORT, etwa --gruppenseiten 8080\n");
        return false;
    }
    QString fehler;
    if (!seiten.Starten(adresse, port, fehler)) {
        std::fprintf(stderr, "varlo: %s\n", fehler.toLocal8Bit().constData());
        return false;
    }
    for (const QString& a : seiten.seitenadressen())
        std::printf("%s\n", a.toLocal8Bit().constData());
    // Output to a pipe is buffered; flushing lets a reading program see the addresses while this
    // one runs on.
    std::fflush(stdout);
    return true;
}

} // namespace varlo::ui
