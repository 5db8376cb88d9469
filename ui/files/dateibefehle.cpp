#include "dateibefehle.h"

#include "frmDatei.h"
#include "persistence/arbeitsmappe.h"
#include "persistence/csv.h"
#include "persistence/dateifehler.h"
#include "persistence/dateioperationen.h"
#include "persistence/dateisystem.h"
#include "persistence/latin1.h"
#include "persistence/oeffnen.h"
#include "persistence/pfad.h"
#include "persistence/sicherung.h"
#include "persistence/spieldatei.h"
#include "systemdateidialog.h"
#include "ui/common/anwendung.h"
#include "ui/platform/plattform.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

#include <cctype>
#include <filesystem>

namespace varlo::ui {

namespace {

const QString Gavrin = QStringLiteral("Gavrin (*.GVN)");

void Sanduhr() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

// Override cursors form a stack, and each Sanduhr puts one more on it. This takes them all off,
// including one set elsewhere, so it suits the end of a command and not a nested step.
void NormalerZeiger() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// The length is passed along because a string_view need not end in a zero byte. The bytes are read
// as UTF-8.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A text without a title of its own appears under the program's title. The answer goes back to the
// caller, which may decide on a retry by it.
Antwort Zeigen(Plattform& p, const Textbox& n) {
    return p.Nachricht(Q(n.text), n.symbol, n.knoepfe,
                       n.titel.empty() ? Programmtitel : Q(n.titel));
}

void Zeigen(Anwendung& a, const varlo::Meldung& m) {
    a.MeldungZeigen(m.bild, Q(m.text), m.zahl, Q(m.knopf));
}

// Wildcards name no single file; the dialog's initial "*.*" would otherwise be
// saved as a file of that name.
bool NameZulaessig(const std::string& pfad) {
    const std::string titel = Dateititel(pfad);
    return !titel.empty() && titel.find_first_of("*?") == std::string::npos;
}

bool EndetAuf(const std::string& s, std::string_view endung) {
    if (s.size() < endung.size()) return false;
    for (std::size_t i = 0; i < endung.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(s[s.size() - endung.size() + i])) !=
            std::toupper(static_cast<unsigned char>(endung[i])))
            return false;
    return true;
}

const QStringList Speichertypen = {
    QStringLiteral("Gavrin-Auswertung (*.GVN)"), QStringLiteral("Alle Dateien (*.*)"),
    QStringLiteral("Gavrin (*.INI)"), QStringLiteral("Texte (*.TXT)")};

} // namespace

// The default path holds only while the variable is not set at all; a variable set to nothing
// gives an empty Klangdatei.
Dateibefehle::Dateibefehle(Anwendung& anwendung, QWidget* eltern)
    : Klangdatei(
          qEnvironmentVariable("VARLO_SPEICHERKLANG", QStringLiteral("C:\\PELM\\freiz_2.wav"))),
      a_(anwendung), eltern_(eltern) {}

// Defined here because the header only declares frmDatei, and the unique_ptr needs the complete
// type to delete it.
Dateibefehle::~Dateibefehle() = default;

frmDatei& Dateibefehle::dialog() {
    if (!dialog_) {
        dialog_ = std::make_unique<frmDatei>(a_, eltern_);
        dialog_->setVersteckteOrdner(versteckteOrdner_);
        const QString start = system_ ? system_->ordner : Startordner;
        if (!start.isEmpty() && QFileInfo(start).isDir()) {
            dialog_->setArbeitsordner(start);
            dialog_->OrdnerZeigen(start);
        }
    }
    return *dialog_;
}

Dateiauswahl& Dateibefehle::auswahl() {
    if (!systemdialog_) return dialog();
    if (!system_) {
        const QString start = ordner();
        system_ = std::make_unique<Systemdateidialog>(a_, eltern_);
        system_->ordner = start;
    }
    system_->versteckteOrdner = versteckteOrdner();
    return *system_;
}

Dateiwahl Dateibefehle::Waehlen(const Dateiwunsch& wunsch) {
    Dateiauswahl& d = auswahl();
    Dateiwahl wahl = d.Waehlen(wunsch);
    // Both dialogs go on in the folder the last one was left in.
    if (&d == system_.get() && dialog_) dialog_->OrdnerZeigen(system_->ordner);
    if (&d == dialog_.get() && system_) system_->ordner = dialog_->ordner();
    return wahl;
}

bool Dateibefehle::versteckteOrdner() const {
    return dialog_ ? dialog_->versteckteOrdner() : versteckteOrdner_;
}

void Dateibefehle::setVersteckteOrdner(bool an) {
    versteckteOrdner_ = an;
    if (dialog_) dialog_->setVersteckteOrdner(an);
}

QString Dateibefehle::ordner() const {
    if (systemdialog_ && system_) return system_->ordner;
    return dialog_ ? dialog_->ordner() : Startordner;
}

// The result 0 lets the caller go on and 1 stops it. Only "Nein", "Abbrechen" or a save that
// really cleared Geaendert ends the loop. For example "Ja" followed by a cancelled save-as leaves
// Geaendert at 1, and the question comes again. After "Nein" Geaendert stays 1; it is the caller's
// next step that drops the changes.
int Dateibefehle::AenderungenSichern() {
    for (;;) {
        const Antwort a = a_.plattform().Nachricht(
            QStringLiteral("Soll die aktuelle Auswertung\r\ngespeichert werden ?"), Symbol::Stop,
            Knoepfe::JaNeinAbbrechen, QStringLiteral("Auswertung speichern !"));
        if (a == Antwort::Ja) {
            DateiSpeichern();
            // A save that failed or was called off keeps the changes: ask again
            // rather than let the next step throw them away.
            if (a_.werte().Geaendert != 1) return 0;
        } else if (a == Antwort::Nein) {
            a_.MeldungZeigen(0, QStringLiteral("Datei wird nicht gespeichert !"), 0,
                             QStringLiteral("Das will ich auch meinen"));
            return 0;
        } else if (a == Antwort::Abbrechen) {
            return 1;
        }
    }
}

bool Dateibefehle::BeendenErlaubt() {
    return a_.werte().Geaendert != 1 || AenderungenSichern() == 0;
}

void Dateibefehle::DateiOeffnen() {
    if (a_.werte().Geaendert == 1 && AenderungenSichern() == 1) return;
    const Dateiwahl wahl =
        Waehlen({QStringLiteral("Öffnen"),
                 false,
                 false,
                 {Gavrin, QStringLiteral("Gavrin (*.INI)"), QStringLiteral("Texte (*.TXT)"),
                  QStringLiteral("Alle Dateien (*.*)")},
                 Gavrin,
                 {}});
    if (!wahl || wahl->empty()) {
        // The game on the board keeps its file: a later save goes where it did.
        a_.MeldungZeigen(0, QStringLiteral("Keine Datei ausgewählt !"), 4,
                         QStringLiteral("Nicht doch"));
        return;
    }
    SpielLesen(*wahl);
}

std::optional<Spiel> Dateibefehle::SpielWaehlen() {
    const Dateiwahl gewaehlt =
        Waehlen({QStringLiteral("Vorgaben aus Spiel"), false, false, {Gavrin}, Gavrin, {}});
    if (!gewaehlt || gewaehlt->empty()) return std::nullopt;
    Spiel s = NeuesStandardspiel();
    Sanduhr();
    const LeseErgebnis e = SpielDateiLesen(s, *gewaehlt);
    NormalerZeiger();
    if (e.keineAuswertung() || e.ungelesen) {
        if (e.fehlerNummer) Zeigen(a_.plattform(), *e.fehlerNummer);
        if (e.nachricht) Zeigen(a_.plattform(), *e.nachricht);
        a_.MeldungZeigen(0, QStringLiteral("Ich kriege die Datei nicht auf !"), 10,
                         QStringLiteral("Nochmal !"));
        return std::nullopt;
    }
    return s;
}

std::string Dateibefehle::DateiWaehlen(const QString& titel, bool speichern, const QString& typ) {
    const Dateiwahl gewaehlt = Waehlen({titel, speichern, false, {typ}, typ, {}});
    return gewaehlt && NameZulaessig(*gewaehlt) ? *gewaehlt : std::string();
}

// An index outside 0 to 3 or an empty entry does nothing.
void Dateibefehle::ZuletztGeoeffnet(int i) {
    const Programmwerte& w = a_.werte();
    if (i < 0 || i > 3 || w.Dateiliste[i].empty()) return;
    OeffnenOhneDialog(w.Dateiliste[i]);
}

void Dateibefehle::DateiOeffnenMit(const QString& pfad) {
    // Absolute, because the file dialog works in folders of its own.
    OeffnenOhneDialog(QFileInfo(pfad).absoluteFilePath().toStdString());
}

void Dateibefehle::AufrufdateiOeffnen(const std::string& pfad) {
    if (pfad.empty()) return;
    // The name as UTF-8 both ways: a narrow path is read in Windows' ANSI
    // code page, which has no umlaut of a UTF-8 name (and throws).
    std::error_code e;
    const std::filesystem::path absolut =
        std::filesystem::absolute(std::u8string(pfad.begin(), pfad.end()), e);
    const std::u8string normal = absolut.lexically_normal().u8string();
    OeffnenOhneDialog(e ? pfad : std::string(normal.begin(), normal.end()));
}

void Dateibefehle::OeffnenOhneDialog(const std::string& pfad) {
    if (a_.werte().Geaendert == 1 && AenderungenSichern() == 1) return;
    SpielLesen(pfad);
}

bool Dateibefehle::SpielUebernehmen(const std::string& quelle, const std::string& dateiname,
                                    const QString& schritt,
                                    const std::function<void(Spiel&)>& vorbereiten) {
    return SpielLesen(dateiname, quelle, schritt, vorbereiten);
}

bool Dateibefehle::SpielLesen(const std::string& datei, const std::string& quelle,
                              const QString& schritt,
                              const std::function<void(Spiel&)>& vorbereiten) {
    const Programmwerte& w = a_.werte();
    // Read into a copy: the game in play stays whole until the read one replaces it.
    Spiel s = a_.spiel();
    if (vorbereiten) vorbereiten(s);
    Spielprotokoll protokoll;
    LeseErgebnis e;
    for (;;) {
        Sanduhr();
        a_.FortschrittStart(QStringLiteral("Ich lade ..."));
        e = SpielDateiLesen(s, protokoll, quelle.empty() ? datei : quelle,
                            [this](int n) { a_.FortschrittSchritt(n); });
        a_.FortschrittEnde();
        if (e.keineAuswertung()) {
            // Nothing was read, so a later save must not go over that file.
            NormalerZeiger();
            if (e.meldung) Zeigen(a_, *e.meldung);
            return false;
        }
        if (e.fehlerNummer || e.nachricht) NormalerZeiger();
        if (e.fehlerNummer) Zeigen(a_.plattform(), *e.fehlerNummer);
        Antwort antwort = Antwort::OK;
        if (e.nachricht) antwort = Zeigen(a_.plattform(), *e.nachricht);
        if (e.wiederholbar && antwort == Antwort::OK) continue;
        break;
    }
    if (e.oeffnenNeu) {
        // A name the file system does not know: choose again. This command ends
        // here, so the bad name never enters the recent list.
        a_.MeldungSchliessen();
        if (quelle.empty()) DateiOeffnen();
        return false;
    }
    if (e.ungelesen) {
        // Nothing was read: the game on the board keeps its file and its
        // unsaved changes, and the name that failed stays out of the recent list.
        NormalerZeiger();
        if (!e.nachricht)
            a_.MeldungZeigen(0, QStringLiteral("Ich kriege die Datei nicht auf !"), 10,
                             QStringLiteral("Nochmal !"));
        return false;
    }
    NormalerZeiger();
    // The reader's own message (a file cut short) stays on screen.
    if (e.meldung)
        Zeigen(a_, *e.meldung);
    else
        a_.MeldungSchliessen();
    a_.sitzung().setDateiname(datei);
    // A game never saved has no file for the recent list.
    if (!w.Dateiname.empty()) DateilisteAufnehmen();

    const Berechnung b = NachDemLesen(s);
    if (!b.ok)
        a_.MeldungZeigen(
            5, QStringLiteral("So große Zahlen kann das Spiel nicht zählen !\n") + Q(b.meldung()),
            1, QStringLiteral("Schade"));
    // Read from another file than its own, the game does not equal its file.
    a_.sitzung().Ersetzen(std::move(s), std::move(protokoll),
                          quelle.empty() ? QStringLiteral("Öffnen") : schritt, quelle.empty());
    return true;
}

void Dateibefehle::DateilisteAufnehmen() {
    const Programmwerte& w = a_.werte();
    for (const std::string& e : w.Dateiliste)
        if (e == w.Dateiname) {
            a_.MeldungZeigen(1, QStringLiteral("Eintrag in Dateiliste vorhanden !"), 1,
                             QStringLiteral("Ja denn !"));
            return;
        }
    std::array<std::string, 4> liste = w.Dateiliste;
    for (int i = 3; i > 0; --i)
        liste[i] = liste[i - 1];
    liste[0] = w.Dateiname;
    a_.sitzung().setDateiliste(liste);
}

void Dateibefehle::DateiSpeichern() {
    const std::string datei = a_.werte().Dateiname;
    if (datei.empty())
        SpeichernUnter();
    else
        SpielSpeichern(datei);
}

// The game's name is taken only once every question was answered yes: a
// cancel, a "Nein" or a name refused leaves the name, the caption and every
// file as they were.
void Dateibefehle::SpeichernUnter() {
    a_.plattform().KlangSpielen(Klangdatei);
    const std::string datei = a_.werte().Dateiname;
    // A game of a file proposes its name; a game never saved proposes none.
    const QString vorschlag =
        datei.empty() ? QString() : QFile::decodeName(QByteArray::fromStdString(Dateititel(datei)));
    for (;;) {
        const Dateiwahl wahl = Waehlen(
            {QStringLiteral("Speichern unter ..."), true, true, Speichertypen, Gavrin, vorschlag});
        if (!wahl) return;
        if (wahl->empty()) {
            a_.MeldungZeigen(0, QStringLiteral("Speichern unter abgebrochen"), 234,
                             QStringLiteral("Machst du später"));
            return;
        }
        std::string ziel = *wahl;
        if (!EndetAuf(ziel, ".GVN")) ziel += ".GVN";
        if (!NameZulaessig(ziel)) {
            // A pattern or no name at all: the file-error dialog, and "try
            // again" shows the dialog again.
            if (SpeicherfehlerMelden(Fehlercode::NameUnzulaessig) == 0) continue;
            return;
        }
        if (EintragVorhanden(ziel)) {
            for (;;) {
                // "Nein" is the default: Enter never overwrites a game.
                const Antwort a = a_.plattform().Nachricht(
                    QStringLiteral("Die Auswertung\r\n") +
                        QFile::decodeName(QByteArray::fromStdString(ziel)) +
                        QStringLiteral("\r\nist bereits vorhanden !\r\n\n\rSoll ich diese Datei "
                                       "überschreiben ?"),
                    Symbol::Stop, Knoepfe::JaNein, QStringLiteral("Speichern unter ..."),
                    Vorauswahl::Zweiter);
                if (a == Antwort::Nein) {
                    a_.MeldungZeigen(0, QStringLiteral("Speichern unter... abgebrochen"), 0,
                                     QStringLiteral("Wird später erledigt"));
                    return;
                }
                if (a == Antwort::Ja) break;
            }
        }
        // Every question answered yes: the game belongs to that file now,
        // and the caption names it, also when the writing fails (a later
        // save tries there again, never in the file the game came from).
        a_.sitzung().setDateiname(ziel);
        SpielSpeichern(ziel);
        return;
    }
}

bool Dateibefehle::SpielSpeichern(const std::string& ziel) {
    if (ziel.empty()) {
        a_.MeldungZeigen(0, QStringLiteral("Speichern unter abgebrochen"), 234,
                         QStringLiteral("Machst du später"));
        return false;
    }
    for (;;) {
        int code = NameZulaessig(ziel) ? 0 : Fehlercode::NameUnzulaessig;
        // A file that cannot be replaced keeps its older backup copy too.
        if (code == 0) code = ErsetzenPruefen(ziel);
        if (code == 0) {
            Sanduhr();
            const SicherungErgebnis sicherung = Sicherungskopie(ziel, a_.werte().SicherungAn != 0);
            if (sicherung.meldung) Zeigen(a_, *sicherung.meldung);
            code = sicherung.code;
        }
        if (code == 0)
            code = SpielDateiSchreiben(a_.spiel(), a_.sitzung().protokoll(), ziel,
                                       [this](int n) { a_.FortschrittSchritt(n); });
        if (code == 0) {
            a_.MeldungZeigen(0, QStringLiteral("Datei gespeichert unter ") + Q(Dateititel(ziel)),
                             998, QStringLiteral("Schön"));
            a_.sitzung().Gesichert();
            NormalerZeiger();
            return true;
        }
        NormalerZeiger();
        if (SpeicherfehlerMelden(code) != 0) return false;
    }
}

// The file dialog for an operation on files or folders: it neither loads nor
// saves, so the game's file name stays what it was.
void Dateibefehle::Dateioperation(int i) {
    frmDatei& d = dialog();
    const QString alle = QStringLiteral("Alle Dateien (*.*)");
    d.Einrichten(QStringLiteral("Dateioperationen"), false, false, false,
                 {alle, QStringLiteral("Gavrin (*.GVN)"), QStringLiteral("Texte (*.TXT)")}, alle);
    if (i == 2) {
        d.cmdDatei_Click(2);
    } else {
        if (d.suchmodus() && !d.sucheLaeuft()) d.cmdAbbruch_Click();
        const QString knopf = i <= 3 ? QStringLiteral("cmdDatei_%1").arg(i)
                                     : QStringLiteral("cmdOrdner_%1").arg(i - 5);
        if (auto* k = d.findChild<QWidget*>(knopf)) {
            k->setFocusPolicy(Qt::TabFocus);
            k->setFocus(Qt::OtherFocusReason);
        }
    }
    d.ModalZeigen();
}

// "Spe&zial" -> "&Speichern": the names as a text file of the program
// (Latin-1, CR LF), the figures as CSV or as a workbook for a spreadsheet.
void Dateibefehle::SpezialSpeichern(int i) {
    const bool namen = i == 1, mappe = i == 6;
    const QString typ = namen   ? QStringLiteral("Texte (*.TXT)")
                        : mappe ? QStringLiteral("Arbeitsmappe (*.xlsx)")
                                : QStringLiteral("CSV (*.csv)");
    const QString endung = namen   ? QStringLiteral(".TXT")
                           : mappe ? QStringLiteral(".xlsx")
                                   : QStringLiteral(".csv");
    static const char* const titel[] = {
        "", "Gruppennamen", "", "Endergebnisse", "Jahreswertung", "Gesamtwertung", "Arbeitsmappe"};
    if (i < 1 || i > 6 || i == 2) return;
    // The game's name with the export's own extension ("abend1.xlsx").
    QString vorschlag;
    if (const std::string datei = a_.werte().Dateiname; !datei.empty()) {
        std::string name = Dateititel(datei);
        if (EndetAuf(name, ".GVN")) name.resize(name.size() - 4);
        vorschlag = QFile::decodeName(QByteArray::fromStdString(name)) + endung;
    }
    const Dateiwahl wahl =
        Waehlen({QString::fromUtf8(titel[i]) + QStringLiteral(" speichern unter ..."),
                 true,
                 false,
                 {typ},
                 typ,
                 vorschlag});
    if (!wahl || wahl->empty()) return;
    QString pfad = QFile::decodeName(QByteArray::fromStdString(*wahl));
    const std::string titelteil = Dateititel(*wahl);
    if (titelteil.empty() || titelteil.find_first_of("*?") != std::string::npos) {
        a_.MeldungZeigen(0, QStringLiteral("Kein Dateiname angegeben !"), 0, QStringLiteral("Aha"));
        return;
    }
    if (!pfad.endsWith(endung, Qt::CaseInsensitive)) pfad += endung;
    if (QFileInfo::exists(pfad) &&
        a_.plattform().Nachricht(QStringLiteral("Die Datei\r\n") + pfad +
                                     QStringLiteral("\r\nist bereits vorhanden !\r\n\n\rSoll ich "
                                                    "diese Datei überschreiben ?"),
                                 Symbol::Stop, Knoepfe::JaNein, QString::fromUtf8(titel[i]),
                                 Vorauswahl::Zweiter) != Antwort::Ja)
        return;

    std::string text;
    if (namen) {
        for (int g = 1; g <= a_.spiel().AnzGruppen; ++g)
            text += Utf8NachLatin1(a_.spiel().Gruppenname(g)) + "\r\n";
    } else if (!mappe) {
        text = MitBom(CsvTextBeschriftet(a_.spiel(), i == 3   ? CsvAuswahl::Endergebnisse
                                                     : i == 4 ? CsvAuswahl::Jahreswertung
                                                              : CsvAuswahl::Gesamtwertung));
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int code = mappe ? ArbeitsmappeSchreiben(a_.spiel(), pfad.toStdString())
                           : DateiErsetzen(pfad.toStdString(), text);
    QApplication::restoreOverrideCursor();
    if (code == 0)
        a_.MeldungZeigen(0,
                         QStringLiteral("Datei gespeichert unter ") +
                             QString::fromStdString(Dateititel(pfad.toStdString())),
                         998, QStringLiteral("Schön"));
    else
        SpeicherfehlerMelden(code);
}

int Dateibefehle::SpeicherfehlerMelden(int code) {
    const int antwort = Dateifehler(code);
    if (antwort == 3)
        a_.plattform().Nachricht(Q(SpeicherfehlerText(code)), Symbol::Ausrufezeichen, Knoepfe::OK,
                                 Q(DateifehlerTitel));
    return antwort;
}

int Dateibefehle::Dateifehler(int code) {
    // The varlo:: is needed, as the plain name would find this member function instead. The lambda
    // lets the free function show its texts through the platform's message box and get the answer
    // back.
    return varlo::Dateifehler(code, [this](const Textbox& n) { return Zeigen(a_.plattform(), n); });
}

} // namespace varlo::ui
