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

namespace varlo::ui {

namespace {

// Keys of the file, with their sections.
const QString Datei = QStringLiteral("Dateiliste/Datei%1");
const QString Toolbar = QStringLiteral("Optionen/Toolbar"),
              Hilfepaneel = QStringLiteral("Optionen/Hilfepaneel"),
              SchmaleSpalten = QStringLiteral("Optionen/SchmaleSpalten"),
              Nullwerte = QStringLiteral("Optionen/Nullwerte"),
              BackUp = QStringLiteral("Optionen/BackUp"),
              PublikumVorne = QStringLiteral("Optionen/PublikumImVordergrund"),
              PublikumKontrast = QStringLiteral("Optionen/PublikumKontrast"),
              RueckblickTakt = QStringLiteral("Optionen/RueckblickTakt");
const QString Ordner = QStringLiteral("Dateidialog/Ordner");
const QString Geometrie = QStringLiteral("Hauptfenster/Geometrie"),
              Maximiert = QStringLiteral("Hauptfenster/Maximiert");
const QString Drucker = QStringLiteral("Drucker/Name"), PdfDatei = QStringLiteral("Drucker/Datei"),
              Seite = QStringLiteral("Drucker/Seitengroesse"),
              Breite = QStringLiteral("Drucker/Breite"), Hoehe = QStringLiteral("Drucker/Hoehe"),
              Ausrichtung = QStringLiteral("Drucker/Ausrichtung"),
              Raender = QStringLiteral("Drucker/Raender"), Farbe = QStringLiteral("Drucker/Farbe");
const QString SeitenAdresse = QStringLiteral("Gruppenseiten/Adresse"),
              SeitenPort = QStringLiteral("Gruppenseiten/Port");

// Reads one value; a value that is there but cannot be what the key holds
// marks the file as damaged.
class Leser {
  public:
    explicit Leser(QSettings& ini) : ini_(ini) {}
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

  private:
    QSettings& ini_;
};

// Every line of an INI file is empty, a [section], a comment or key=value;
// control characters have no place in it. (Qt's own reader lets much pass and
// keeps what it read of a file for the whole run, so it is no judge of this.)
bool IniFormGueltig(const QByteArray& text) {
    for (const QByteArray& roh : text.split('\n')) {
        const QByteArray zeile = roh.trimmed();
        for (const char c : zeile)
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return false;
        if (zeile.isEmpty() || zeile.startsWith(';') || zeile.startsWith('#')) continue;
        if (zeile.startsWith('[') ? !zeile.endsWith(']') : !zeile.contains('=')) return false;
    }
    return true;
}

QString Zahltext(double d) {
    return QString::number(d, 'g', 10);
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
    s.setVersion(QDataStream::Qt_4_0);
    quint32 kennung = 0;
    quint16 haupt = 0, neben = 0;
    s >> kennung >> haupt >> neben;
    if (kennung != 0x1D9D0CB || haupt != 3) return std::nullopt;
    Lage l;
    s >> l.rahmen >> l.normal >> l.schirm >> l.maximiert >> l.vollbild >> l.schirmbreite >>
        l.fenster;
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
    const QScreen* schirm = l ? schirme.value(l->schirm, nullptr) : nullptr;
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
    for (int i = 0; i < 4; ++i)
        l.text(Datei.arg(i + 1), e.Dateiliste[static_cast<std::size_t>(i)]);
    l.wahr(Toolbar, e.optionen.Toolbar);
    l.wahr(Hilfepaneel, e.optionen.Hilfepaneel);
    l.wahr(SchmaleSpalten, e.optionen.SchmaleSpalten);
    l.wahr(Nullwerte, e.optionen.Nullwerte);
    l.wahr(BackUp, e.optionen.BackUp);
    if (ini.contains(PublikumVorne)) {
        bool vorne = true;
        l.wahr(PublikumVorne, vorne);
        e.optionen.PublikumVorne = vorne;
    }
    l.wahr(PublikumKontrast, e.optionen.PublikumKontrast);
    l.ganz(RueckblickTakt, e.optionen.RueckblickTakt, 1, 60);
    l.text(Ordner, e.Ordner);
    l.bytes(Geometrie, e.Geometrie);
    l.wahr(Maximiert, e.Maximiert);

    Druckeinstellung& d = e.druck;
    d.gesetzt = ini.contains(Drucker);
    l.text(Drucker, d.drucker);
    l.text(PdfDatei, d.datei);
    l.ganz(Seite, d.seitengroesse, -1, 500);
    const auto b = l.zahl(Breite, 1, 10000), h = l.zahl(Hoehe, 1, 10000);
    if (b && h) d.eigeneGroesse = QSizeF(*b, *h);
    l.ganz(Ausrichtung, d.ausrichtung, 0, 1);
    if (ini.contains(Raender)) {
        const QStringList teile = ini.value(Raender).toStringList();
        std::array<double, 4> r{};
        bool ok = teile.size() == 4;
        for (qsizetype i = 0; ok && i < 4; ++i) {
            r[static_cast<std::size_t>(i)] = teile[i].trimmed().toDouble(&ok);
            ok =
                ok && r[static_cast<std::size_t>(i)] >= -1 && r[static_cast<std::size_t>(i)] < 1000;
        }
        if (ok)
            d.raender = QMarginsF(r[0], r[1], r[2], r[3]);
        else
            l.beschaedigt = true;
    }
    l.wahr(Farbe, d.farbe);
    l.text(SeitenAdresse, e.SeitenAdresse);
    l.ganz(SeitenPort, e.SeitenPort, 1, 65535);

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
        for (int i = 0; i < 4; ++i)
            ini.setValue(Datei.arg(i + 1), e.Dateiliste[static_cast<std::size_t>(i)]);
        ini.setValue(Toolbar, e.optionen.Toolbar);
        ini.setValue(Hilfepaneel, e.optionen.Hilfepaneel);
        ini.setValue(SchmaleSpalten, e.optionen.SchmaleSpalten);
        ini.setValue(Nullwerte, e.optionen.Nullwerte);
        ini.setValue(BackUp, e.optionen.BackUp);
        if (e.optionen.PublikumVorne) ini.setValue(PublikumVorne, *e.optionen.PublikumVorne);
        ini.setValue(PublikumKontrast, e.optionen.PublikumKontrast);
        ini.setValue(RueckblickTakt, e.optionen.RueckblickTakt);
        ini.setValue(Ordner, e.Ordner);
        ini.setValue(Geometrie, e.Geometrie);
        ini.setValue(Maximiert, e.Maximiert);
        const Druckeinstellung& d = e.druck;
        if (d.gesetzt) {
            ini.setValue(Drucker, d.drucker);
            ini.setValue(PdfDatei, d.datei);
            ini.setValue(Seite, d.seitengroesse);
            if (d.eigeneGroesse.isValid()) {
                ini.setValue(Breite, Zahltext(d.eigeneGroesse.width()));
                ini.setValue(Hoehe, Zahltext(d.eigeneGroesse.height()));
            }
            ini.setValue(Ausrichtung, d.ausrichtung);
            ini.setValue(Raender,
                         QStringList{Zahltext(d.raender.left()), Zahltext(d.raender.top()),
                                     Zahltext(d.raender.right()), Zahltext(d.raender.bottom())});
            ini.setValue(Farbe, d.farbe);
        }
        ini.setValue(SeitenAdresse, e.SeitenAdresse);
        ini.setValue(SeitenPort, e.SeitenPort);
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
    hauptfenster.EinstellungenBenutzen(pfad);
    if (hauptfenster.startMaximiert())
        hauptfenster.showMaximized();
    else
        hauptfenster.show();
}

void Einstellungsverwaltung::Benutzen(const QString& pfad) {
    datei_ = pfad;
    if (pfad.isEmpty()) return;
    QString meldung;
    const Einstellungen e = EinstellungenLesen(pfad, &meldung);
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
    return e;
}

void Einstellungsverwaltung::setSeitenOrt(const QString& adresse, int port) {
    seitenAdresse_ = adresse;
    seitenPort_ = port;
}

void Einstellungsverwaltung::Anwenden(const Einstellungen& e) {
    for (std::size_t i = 0; i < 4; ++i)
        hf_.werte().Dateiliste[i] = e.Dateiliste[i].toStdString();
    hf_.OptionenSetzen(e.optionen);
    hf_.befehle().Startordner = e.Ordner;
    hf_.druck().setEinstellung(e.druck);
    if (!e.Geometrie.isEmpty()) LageHerstellen(hf_, e.Geometrie);
    maximiert_ = e.Maximiert;
    seitenAdresse_ = e.SeitenAdresse;
    seitenPort_ = e.SeitenPort;
    if (hf_.isVisible() && maximiert_ && !hf_.isMaximized()) hf_.showMaximized();
}

void Einstellungsverwaltung::Laden() {
    if (datei_.isEmpty()) return;
    QString meldung;
    Anwenden(EinstellungenLesen(datei_, &meldung));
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
    if (datei_.isEmpty()) return;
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
    QString meldung;
    if (!EinstellungenSchreiben(datei_, e, &meldung))
        hf_.plattform().Hinweis(meldung.trimmed(), Programmtitel);
}

} // namespace varlo::ui
