#include "einstellungen.h"

#include "druck.h"
#include "frmMDI.h"
#include "persistence/dateifehler.h"
#include "persistence/dateisystem.h"
#include "ui/files/dateibefehle.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>
#include <variant>

namespace varlo::ui {

namespace {

// The tournament's tables: an array of its own beside the key table.
const QString Turnier = QStringLiteral("Turnier"), TischName = QStringLiteral("Name"),
              TischQuelle = QStringLiteral("Quelle");
// The audience window in front or not: one key per screen set-up.
const QString PublikumVorne = QStringLiteral("PublikumImVordergrund");

// Reads one value; a value that is there but cannot be what the key holds
// marks the file as damaged.
class Leser {
  public:
    explicit Leser(QSettings& ini) : ini_(ini) {}
    // Only ever set, never cleared, so one check after the last read covers all keys. A missing or
    // unusable value leaves the target at its start value.
    bool beschaedigt = false;

    void wahr(const QString& schluessel, bool& ziel) {
        if (!ini_.contains(schluessel)) return;
        const QString t = ini_.value(schluessel).toString().trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("1"))
            ziel = true;
        else if (t == QLatin1String("false") || t == QLatin1String("0"))
            ziel = false;
        else
            beschaedigt = true;
    }
    void text(const QString& schluessel, QString& ziel) {
        if (!ini_.contains(schluessel)) return;
        const QVariant v = ini_.value(schluessel);
        if (v.typeId() == QMetaType::QStringList)
            beschaedigt = true; // a comma outside quotes: not a value we wrote
        else
            ziel = v.toString();
    }
    std::optional<double> zahl(const QString& schluessel, double von, double bis) {
        if (!ini_.contains(schluessel)) return std::nullopt;
        bool ok = false;
        const double d = ini_.value(schluessel).toString().toDouble(&ok);
        if (!ok || d < von || d > bis) {
            beschaedigt = true;
            return std::nullopt;
        }
        return d;
    }
    void ganz(const QString& schluessel, int& ziel, int von, int bis) {
        if (const auto d = zahl(schluessel, von, bis)) {
            if (*d != static_cast<int>(*d))
                beschaedigt = true;
            else
                ziel = static_cast<int>(*d);
        }
    }
    void bytes(const QString& schluessel, QByteArray& ziel) {
        if (!ini_.contains(schluessel)) return;
        const QVariant v = ini_.value(schluessel);
        if (v.typeId() == QMetaType::QByteArray)
            ziel = v.toByteArray();
        else
            beschaedigt = true;
    }
    // Four millimetres: left, top, right, bottom.
    void raender(const QString& schluessel, QMarginsF& ziel) {
        if (!ini_.contains(schluessel)) return;
        const QStringList teile = ini_.value(schluessel).toStringList();
        std::array<double, 4> r{};
        bool ok = teile.size() == 4;
        for (qsizetype i = 0; ok && i < 4; ++i) {
            r[static_cast<std::size_t>(i)] = teile[i].trimmed().toDouble(&ok);
            ok =
                ok && r[static_cast<std::size_t>(i)] >= -1 && r[static_cast<std::size_t>(i)] < 1000;
        }
        if (ok)
            ziel = QMarginsF(r[0], r[1], r[2], r[3]);
        else
            beschaedigt = true;
    }
    // Unset when the key is missing.
    void vielleicht(const QString& schluessel, std::optional<bool>& ziel) {
        if (!ini_.contains(schluessel)) return;
        bool wert = true;
        wahr(schluessel, wert);
        ziel = wert;
    }

  private:
    QSettings& ini_;
};

// Every line of an INI file is empty, a [section], a comment or key=value;
// control characters have no place in it. (Qt's own reader lets much pass and
// keeps what it read of a file for the whole run, so it is no judge of this.)
bool IniFormGueltig(const QByteArray& text) {
    for (const QByteArray& roh : text.split('\n')) {
        // Trimming also removes the carriage return of a CRLF line end, which the control
        // character test would otherwise reject.
        const QByteArray zeile = roh.trimmed();
        // Without the unsigned cast, the bytes of an umlaut in UTF-8 could be negative and would
        // pass for control characters.
        for (const char c : zeile)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
        if (zeile.isEmpty() || zeile.startsWith(';') || zeile.startsWith('#')) continue;
        // An opening bracket demands a closing one, other lines an equals sign: "[Optionen" and a
        // bare "Toolbar" both fail.
        if (zeile.startsWith('[') ? !zeile.endsWith(']') : !zeile.contains('=')) return false;
    }
    return true;
}

QString Zahltext(double d) {
    return QString::number(d, 'g', 10);
}

// Where a key's value lives in Einstellungen; its type is the key's type.
template <class T> using Ort = T& (*)(Einstellungen&);

// One key of the file: its name with its section, where its value shows in
// the program (the place in Einstellungen, whose start value is the default
// a missing key leaves), the range of a number, and whether it is written.
struct Schluessel {
    QString name;
    std::variant<Ort<bool>, Ort<std::optional<bool>>, Ort<int>, Ort<double>, Ort<QString>,
                 Ort<QByteArray>, Ort<QMarginsF>>
        ort;
    double von = 0, bis = 0;
    // Written only while this holds; null: always.
    bool (*geschrieben)(const Einstellungen&) = nullptr;
};

bool DruckerGesetzt(const Einstellungen& e) {
    return e.druck.gesetzt;
}
bool EigeneGroesse(const Einstellungen& e) {
    return e.druck.gesetzt && e.druck.eigeneGroesse.isValid();
}

// The key that says a printer was set up.
const QString Druckername = QStringLiteral("Drucker/Name");

// Every key of the file, read and written from here alone. A new key is one
// line here (and its place in Einstellungen).
const Schluessel Schluesseltabelle[] = {
    {QStringLiteral("Dateiliste/Datei1"),
     +[](Einstellungen& e) -> QString& { return e.Dateiliste[0]; }},
    {QStringLiteral("Dateiliste/Datei2"),
     +[](Einstellungen& e) -> QString& { return e.Dateiliste[1]; }},
    {QStringLiteral("Dateiliste/Datei3"),
     +[](Einstellungen& e) -> QString& { return e.Dateiliste[2]; }},
    {QStringLiteral("Dateiliste/Datei4"),
     +[](Einstellungen& e) -> QString& { return e.Dateiliste[3]; }},
    {QStringLiteral("Optionen/Toolbar"),
     +[](Einstellungen& e) -> bool& { return e.optionen.Toolbar; }},
    {QStringLiteral("Optionen/Hilfepaneel"),
     +[](Einstellungen& e) -> bool& { return e.optionen.Hilfepaneel; }},
    {QStringLiteral("Optionen/SchmaleSpalten"),
     +[](Einstellungen& e) -> bool& { return e.optionen.SchmaleSpalten; }},
    {QStringLiteral("Optionen/Nullwerte"),
     +[](Einstellungen& e) -> bool& { return e.optionen.Nullwerte; }},
    {QStringLiteral("Optionen/BackUp"),
     +[](Einstellungen& e) -> bool& { return e.optionen.BackUp; }},
    {QStringLiteral("Dateidialog/DesSystems"),
     +[](Einstellungen& e) -> bool& { return e.optionen.Systemdateidialog; }},
    {QStringLiteral("Dateidialog/VersteckteOrdner"),
     +[](Einstellungen& e) -> bool& { return e.optionen.VersteckteOrdner; }},
    {QStringLiteral("Optionen/PublikumKontrast"),
     +[](Einstellungen& e) -> bool& { return e.optionen.PublikumKontrast; }},
    {QStringLiteral("Optionen/RueckblickTakt"),
     +[](Einstellungen& e) -> int& { return e.optionen.RueckblickTakt; }, 1, 60},
    {QStringLiteral("Optionen/Brettgroesse"),
     +[](Einstellungen& e) -> int& { return e.optionen.Brettgroesse; }, 100, 200},
    {QStringLiteral("Dateidialog/Ordner"), +[](Einstellungen& e) -> QString& { return e.Ordner; }},
    {QStringLiteral("Hauptfenster/Geometrie"),
     +[](Einstellungen& e) -> QByteArray& { return e.Geometrie; }},
    {QStringLiteral("Hauptfenster/Maximiert"),
     +[](Einstellungen& e) -> bool& { return e.Maximiert; }},
    {Druckername, +[](Einstellungen& e) -> QString& { return e.druck.drucker; }, 0, 0,
     DruckerGesetzt},
    {QStringLiteral("Drucker/Datei"), +[](Einstellungen& e) -> QString& { return e.druck.datei; },
     0, 0, DruckerGesetzt},
    {QStringLiteral("Drucker/Seitengroesse"),
     +[](Einstellungen& e) -> int& { return e.druck.seitengroesse; }, -1, 500, DruckerGesetzt},
    {QStringLiteral("Drucker/Breite"),
     +[](Einstellungen& e) -> double& { return e.druck.eigeneGroesse.rwidth(); }, 1, 10000,
     EigeneGroesse},
    {QStringLiteral("Drucker/Hoehe"),
     +[](Einstellungen& e) -> double& { return e.druck.eigeneGroesse.rheight(); }, 1, 10000,
     EigeneGroesse},
    {QStringLiteral("Drucker/Ausrichtung"),
     +[](Einstellungen& e) -> int& { return e.druck.ausrichtung; }, 0, 1, DruckerGesetzt},
    {QStringLiteral("Drucker/Raender"),
     +[](Einstellungen& e) -> QMarginsF& { return e.druck.raender; }, 0, 0, DruckerGesetzt},
    {QStringLiteral("Drucker/Farbe"), +[](Einstellungen& e) -> bool& { return e.druck.farbe; }, 0,
     0, DruckerGesetzt},
    {QStringLiteral("Gruppenseiten/Adresse"),
     +[](Einstellungen& e) -> QString& { return e.SeitenAdresse; }},
    {QStringLiteral("Gruppenseiten/Port"), +[](Einstellungen& e) -> int& { return e.SeitenPort; },
     1, 65535},
    {QStringLiteral("Gruppenseiten/An"), +[](Einstellungen& e) -> bool& { return e.SeitenAn; }},
};

template <class... F> struct Je : F... { using F::operator()...; };
template <class... F> Je(F...) -> Je<F...>;

// Every key's value from the file into `e`.
void WerteLesen(QSettings& ini, Leser& l, Einstellungen& e) {
    for (const Schluessel& k : Schluesseltabelle)
        std::visit(Je{[&](Ort<bool> o) { l.wahr(k.name, o(e)); },
                      [&](Ort<std::optional<bool>> o) { l.vielleicht(k.name, o(e)); },
                      [&](Ort<int> o) {
                          l.ganz(k.name, o(e), static_cast<int>(k.von), static_cast<int>(k.bis));
                      },
                      [&](Ort<double> o) {
                          if (const auto d = l.zahl(k.name, k.von, k.bis)) o(e) = *d;
                      },
                      [&](Ort<QString> o) { l.text(k.name, o(e)); },
                      [&](Ort<QByteArray> o) { l.bytes(k.name, o(e)); },
                      [&](Ort<QMarginsF> o) { l.raender(k.name, o(e)); }},
                   k.ort);
    e.druck.gesetzt = ini.contains(Druckername);
    // A custom size is both or nothing.
    if (!e.druck.eigeneGroesse.isValid()) e.druck.eigeneGroesse = QSizeF();
}

// Every key's value of `e` into the file.
void WerteSchreiben(QSettings& ini, Einstellungen e) {
    for (const Schluessel& k : Schluesseltabelle) {
        if (k.geschrieben && !k.geschrieben(e)) continue;
        std::visit(Je{[&](Ort<bool> o) { ini.setValue(k.name, o(e)); },
                      [&](Ort<std::optional<bool>> o) {
                          if (o(e)) ini.setValue(k.name, *o(e));
                      },
                      [&](Ort<int> o) { ini.setValue(k.name, o(e)); },
                      [&](Ort<double> o) { ini.setValue(k.name, Zahltext(o(e))); },
                      [&](Ort<QString> o) { ini.setValue(k.name, o(e)); },
                      [&](Ort<QByteArray> o) { ini.setValue(k.name, o(e)); },
                      [&](Ort<QMarginsF> o) {
                          const QMarginsF& r = o(e);
                          ini.setValue(k.name,
                                       QStringList{Zahltext(r.left()), Zahltext(r.top()),
                                                   Zahltext(r.right()), Zahltext(r.bottom())});
                      }},
                   k.ort);
    }
}

// What QWidget::saveGeometry wrote (its third version): the window's place
// with and without the frame, the place it returns to from maximised, and
// its state.
struct Lage {
    QRect rahmen, normal, fenster;
    qint32 schirm = 0;
    quint8 maximiert = 0, vollbild = 0;
    qint32 schirmbreite = 0;
};

std::optional<Lage> LageLesen(const QByteArray& geometrie) {
    QDataStream s(geometrie);
    // Has to be the stream version saveGeometry writes with, or the fields would be decoded
    // differently.
    s.setVersion(QDataStream::Qt_4_0);
    quint32 kennung = 0;
    quint16 haupt = 0, neben = 0;
    s >> kennung >> haupt >> neben;
    if (kennung != 0x1D9D0CB || haupt != 3) return std::nullopt;
    Lage l;
    // The order is that of the saved bytes, not of the struct: the place without the frame comes
    // last.
    s >> l.rahmen >> l.normal >> l.schirm >> l.maximiert >> l.vollbild >> l.schirmbreite >>
        l.fenster;
    // One test after all reads is enough, because a stream that ran short keeps its error status.
    if (s.status() != QDataStream::Ok) return std::nullopt;
    return l;
}

// Puts the window back where saveGeometry found it. Qt's restoreGeometry
// keeps room for a title bar above any window that reaches the top of the
// screen, frame or no frame: without a window manager, which draws no
// frame and maximises nothing, the window came back a title bar lower at
// every start, its bottom off the screen. A place that lies on the screen
// it was saved on is taken as it was; anything else (another screen, a
// file from elsewhere) goes through Qt's checks.
void LageHerstellen(QWidget& w, const QByteArray& geometrie) {
    const std::optional<Lage> l = LageLesen(geometrie);
    const QList<QScreen*> schirme = QGuiApplication::screens();
    // The saved screen number may no longer exist; value() then gives null, which leads to Qt's
    // own restore.
    const QScreen* schirm = l ? schirme.value(l->schirm, nullptr) : nullptr;
    // The direct way needs the same screen width as when saving, no full screen, and a normal
    // place wholly inside the available area. The frame is checked only for a window that was not
    // maximised, since a maximised one returns to its normal place. A window saved on a screen
    // 1920 wide and opened on one 2560 wide goes through restoreGeometry.
    if (!schirm || schirm->geometry().width() != l->schirmbreite || l->vollbild ||
        !l->normal.isValid() || !schirm->availableGeometry().contains(l->normal) ||
        (!l->maximiert &&
         (!l->fenster.isValid() || !schirm->availableGeometry().contains(l->rahmen)))) {
        w.restoreGeometry(geometrie);
        return;
    }
    if (l->maximiert) {
        // Placed first, so that it is maximised on its own screen.
        w.setWindowState(w.windowState() & ~Qt::WindowMaximized);
        w.setGeometry(l->normal);
        w.setWindowState(w.windowState() | Qt::WindowMaximized);
    } else {
        // The states are cleared first so that the rectangle applies to a normal window. It is the
        // place without the frame, which is what setGeometry expects.
        w.setWindowState(w.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        w.setGeometry(l->fenster);
    }
}

// The settings file is one of the program's own files: read and written by
// the file layer, which never follows a link at its path (a link there is
// replaced), writes it whole or not at all and makes it the user's alone
// (0600). Qt's settings class follows links and keeps what it read of a path
// for the whole run (a damaged file's error stayed with the next write), so
// it only ever reads and writes a private copy in a fresh folder of its own.
class Arbeitskopie {
  public:
    bool gueltig() const { return ordner_.isValid(); }
    QString pfad() const { return ordner_.filePath(QStringLiteral("varlo.ini")); }

  private:
    QTemporaryDir ordner_; // mode 0700, removed at the end
};

std::string Dateipfad(const QString& pfad) {
    return QFile::encodeName(pfad).toStdString();
}

// The reason a write of the settings failed, in the user's words.
QString Schreibgrund(int code) {
    switch (code) {
    case Fehlercode::PlatteVoll:
        return QStringLiteral("kein Platz");
    case Fehlercode::Zugriffsfehler:
    case Fehlercode::OrdnerGeschuetzt:
        return QStringLiteral("kein Schreibrecht");
    case Fehlercode::PfadFehlt:
        return QStringLiteral("Ordner fehlt");
    default:
        return QStringLiteral("Fehler Nummer %1").arg(code);
    }
}

} // namespace

// The folder depends on the organisation and application names, so these must be set before the
// call.
QString Einstellungsdatei() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/varlo.ini");
}

Einstellungen EinstellungenLesen(const QString& pfad, QString* meldung) {
    const Einstellungen start;
    auto melden = [&](const QString& text) {
        if (meldung) *meldung = text;
        return start;
    };
    const QString beschaedigt =
        QStringLiteral("  Einstellungen: %1 ist beschädigt – es gelten die Startwerte")
            .arg(QDir::toNativeSeparators(pfad));
    const QString unlesbar =
        QStringLiteral("  Einstellungen: %1 ist nicht lesbar – es gelten die Startwerte")
            .arg(QDir::toNativeSeparators(pfad));
    std::string bytes;
    const int code = EigeneDateiLesen(Dateipfad(pfad), bytes);
    if (code == Fehlercode::DateiFehlt || code == Fehlercode::PfadFehlt) return start;
    if (code == Fehlercode::Zugriffsfehler && QFileInfo(pfad).isSymLink())
        return melden(QStringLiteral("  Einstellungen: %1 ist eine Verknüpfung – es gelten die "
                                     "Startwerte")
                          .arg(QDir::toNativeSeparators(pfad)));
    if (code != 0) return melden(unlesbar);
    // Settings are a few lines; anything large is no file of ours.
    if (bytes.size() > 1 << 20 || !IniFormGueltig(QByteArray::fromStdString(bytes)))
        return melden(beschaedigt);
    Arbeitskopie kopie;
    {
        QFile f(kopie.pfad());
        if (!kopie.gueltig() || !f.open(QIODevice::WriteOnly) ||
            f.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size()) ||
            !f.flush())
            return melden(unlesbar);
    }

    QSettings ini(kopie.pfad(), QSettings::IniFormat);
    Einstellungen e;
    Leser l(ini);
    WerteLesen(ini, l, e);
    // At most as many tables as the window takes, each with a name and a
    // source of sane length.
    const int tische = ini.beginReadArray(Turnier);
    for (int i = 0; i < std::min(tische, 64); ++i) {
        ini.setArrayIndex(i);
        Turniertisch t{ini.value(TischName).toString(), ini.value(TischQuelle).toString()};
        if (t.name.size() > 200 || t.quelle.size() > 2000)
            l.beschaedigt = true;
        else
            e.Turnier.push_back(t);
    }
    ini.endArray();
    ini.beginGroup(PublikumVorne);
    const QStringList aufbauten = ini.childKeys();
    ini.endGroup();
    for (const QString& aufbau : aufbauten) {
        bool vorne = false;
        l.wahr(PublikumVorne + QLatin1Char('/') + aufbau, vorne);
        e.optionen.PublikumVorne[aufbau] = vorne;
    }

    if (ini.status() != QSettings::NoError || l.beschaedigt) return melden(beschaedigt);
    return e;
}

bool EinstellungenSchreiben(const QString& pfad, const Einstellungen& e, QString* meldung) {
    const QFileInfo info(pfad);
    auto fehler = [&](const QString& grund) {
        if (meldung)
            *meldung = QStringLiteral("  Einstellungen nicht gespeichert: %1 – %2")
                           .arg(grund, QDir::toNativeSeparators(pfad));
        return false;
    };
    // A folder, a named pipe or a device there stays as it is (a link is
    // replaced, whatever it points to).
    if (!info.isSymLink() && info.exists() && !info.isFile())
        return fehler(QStringLiteral("keine gewöhnliche Datei"));
    Arbeitskopie kopie;
    if (!kopie.gueltig()) return fehler(Schreibgrund(Fehlercode::PlatteVoll));
    {
        QSettings ini(kopie.pfad(), QSettings::IniFormat);
        WerteSchreiben(ini, e);
        if (!e.Turnier.empty()) {
            ini.beginWriteArray(Turnier, static_cast<int>(e.Turnier.size()));
            for (int i = 0; i < static_cast<int>(e.Turnier.size()); ++i) {
                ini.setArrayIndex(i);
                ini.setValue(TischName, e.Turnier[static_cast<std::size_t>(i)].name);
                ini.setValue(TischQuelle, e.Turnier[static_cast<std::size_t>(i)].quelle);
            }
            ini.endArray();
        }
        for (const auto& [aufbau, vorne] : e.optionen.PublikumVorne)
            ini.setValue(PublikumVorne + QLatin1Char('/') + aufbau, vorne);
        ini.sync();
        if (ini.status() != QSettings::NoError) return fehler(Schreibgrund(Fehlercode::PlatteVoll));
    }
    QFile f(kopie.pfad());
    if (!f.open(QIODevice::ReadOnly)) return fehler(Schreibgrund(Fehlercode::PlatteVoll));
    const QByteArray text = f.readAll();
    QDir().mkpath(info.absolutePath());
    const int code = EigeneDateiErsetzen(
        Dateipfad(pfad), std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    return code == 0 || fehler(Schreibgrund(code));
}

void HauptfensterZeigen(frmMDI& hauptfenster, const QString& pfad) {
    // Without a window manager there is nobody to maximise the window; start it
    // at the size of the screen then. The settings may put it elsewhere.
    if (QScreen* schirm = hauptfenster.screen())
        hauptfenster.setGeometry(schirm->availableGeometry());
    // Comes after the default size, so that a saved place wins, and before showing, so that the
    // window first appears there. The question whether to start maximised has its answer only
    // after this call.
    hauptfenster.EinstellungenBenutzen(pfad);
    if (hauptfenster.startMaximiert())
        hauptfenster.showMaximized();
    else
        hauptfenster.show();
}

Einstellungsverwaltung::Einstellungsverwaltung(frmMDI& hauptfenster) : hf_(hauptfenster) {
    vorgemerkt_.setSingleShot(true);
    vorgemerkt_.setInterval(200);
    QObject::connect(&vorgemerkt_, &QTimer::timeout, &hf_, [this] { Festhalten(); });
}

void Einstellungsverwaltung::Vormerken() {
    if (!datei_.isEmpty() && !vorgemerkt_.isActive()) vorgemerkt_.start();
}

void Einstellungsverwaltung::Festhalten() {
    vorgemerkt_.stop();
    if (datei_.isEmpty()) return;
    const Einstellungen e = ZuSchreiben();
    if (geschrieben_ && *geschrieben_ == e) return;
    QString meldung;
    if (EinstellungenSchreiben(datei_, e, &meldung))
        geschrieben_ = e;
    else
        hf_.HilfeZeigen(meldung);
}

void Einstellungsverwaltung::setSeitenAn(bool an) {
    seitenAn_ = an;
    Vormerken();
}

void Einstellungsverwaltung::Benutzen(const QString& pfad) {
    // Stored even when empty, which switches off the later loading and saving.
    datei_ = pfad;
    if (pfad.isEmpty()) return;
    QString meldung;
    const Einstellungen e = EinstellungenLesen(pfad, &meldung);
    // Applied even after a fault; the start values are in use then, and the message says why.
    Anwenden(e);
    if (!meldung.isEmpty()) hf_.HilfeZeigen(meldung);
}

Einstellungen Einstellungsverwaltung::Sammeln() {
    Einstellungen e;
    for (std::size_t i = 0; i < 4; ++i)
        e.Dateiliste[i] = QString::fromStdString(hf_.werte().Dateiliste[i]);
    e.optionen = hf_.optionenJetzt();
    e.Ordner = hf_.befehle().ordner();
    e.Geometrie = hf_.saveGeometry();
    e.Maximiert = hf_.isMaximized();
    e.druck = hf_.druck().einstellung();
    e.SeitenAdresse = seitenAdresse_;
    e.SeitenPort = seitenPort_;
    e.Turnier = turnier_;
    e.SeitenAn = seitenAn_;
    return e;
}

void Einstellungsverwaltung::setSeitenOrt(const QString& adresse, int port) {
    seitenAdresse_ = adresse;
    seitenPort_ = port;
    Vormerken();
}

void Einstellungsverwaltung::Anwenden(const Einstellungen& e) {
    std::array<std::string, 4> liste;
    for (std::size_t i = 0; i < 4; ++i)
        liste[i] = e.Dateiliste[i].toStdString();
    hf_.sitzung().setDateiliste(liste);
    hf_.OptionenSetzen(e.optionen);
    hf_.befehle().Startordner = e.Ordner;
    hf_.druck().setEinstellung(e.druck);
    if (!e.Geometrie.isEmpty()) LageHerstellen(hf_, e.Geometrie);
    maximiert_ = e.Maximiert;
    seitenAdresse_ = e.SeitenAdresse;
    seitenPort_ = e.SeitenPort;
    turnier_ = e.Turnier;
    seitenAn_ = e.SeitenAn;
    if (hf_.isVisible() && maximiert_ && !hf_.isMaximized()) hf_.showMaximized();
}

void Einstellungsverwaltung::Laden() {
    if (datei_.isEmpty()) return;
    QString meldung;
    Anwenden(EinstellungenLesen(datei_, &meldung));
    // Still empty means that no fault was reported, so success is announced; otherwise the
    // reader's message stands.
    if (meldung.isEmpty()) meldung = QStringLiteral("  Einstellungen geladen");
    hf_.HilfeZeigen(meldung);
}

void Einstellungsverwaltung::Speichern() {
    if (datei_.isEmpty()) return;
    QString meldung;
    if (EinstellungenSchreiben(datei_, Sammeln(), &meldung))
        meldung = QStringLiteral("  Einstellungen gespeichert");
    hf_.HilfeZeigen(meldung);
}

void Einstellungsverwaltung::AmEnde() {
    vorgemerkt_.stop();
    if (datei_.isEmpty()) return;
    QString meldung;
    if (!EinstellungenSchreiben(datei_, ZuSchreiben(), &meldung))
        hf_.plattform().Hinweis(meldung.trimmed(), Programmtitel);
}

Einstellungen Einstellungsverwaltung::ZuSchreiben() {
    Einstellungen e = Sammeln();
    // Another program on the same file may have ended before this one.
    const Einstellungen dort = EinstellungenLesen(datei_);
    std::size_t n = 0;
    while (n < e.Dateiliste.size() && !e.Dateiliste[n].isEmpty())
        ++n;
    for (const QString& datei : dort.Dateiliste)
        if (n < e.Dateiliste.size() && !datei.isEmpty() &&
            std::find(e.Dateiliste.begin(), e.Dateiliste.end(), datei) == e.Dateiliste.end())
            e.Dateiliste[n++] = datei;
    return e;
}

} // namespace varlo::ui
