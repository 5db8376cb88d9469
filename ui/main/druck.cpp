#include "druck.h"

#include "drucker.h"
#include "fensterfabrik.h"
#include "ui/common/anwendung.h"
#include "ui/platform/plattform.h"

#include "persistence/pfad.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace varlo::ui {

namespace {
// A document's name as a file name: no folder separators in it.
QString Dateiname(QString name) {
    return name.replace(QLatin1Char('/'), QLatin1Char('-'));
}
} // namespace

QString Druckkopf(const QString& name, bool brett, Anwendung& anwendung) {
    QString titel = Programmtitel + QStringLiteral(" - ") + name;
    const Spiel& s = anwendung.spiel();
    if (brett && s.AktGruppe > 0 && s.AktGruppe <= s.AnzGruppen)
        titel += QStringLiteral(", ") + QString::fromStdString(s.Gruppenname(s.AktGruppe));
    if (brett) titel += QLatin1Char(' ') + QString::number(anwendung.werte().Kalenderjahr);
    const std::string& datei = anwendung.werte().Dateiname;
    titel += QStringLiteral(", ") + (datei.empty() ? QStringLiteral("Spiel ohne Namen")
                                                   : QString::fromStdString(Dateititel(datei)));
    return titel + QStringLiteral(", ") +
           anwendung.plattform().Datum().toString(QStringLiteral("dd.MM.yyyy"));
}

Druck::Druck(Anwendung& anwendung, QWidget& eltern, Fensterfabrik& fabrik)
    : anwendung_(anwendung), eltern_(eltern), fabrik_(fabrik) {
    Dialog = [this](QPrinter& p, Frage frage) {
        if (frage == Frage::Seite)
            return QPageSetupDialog(&p, &eltern_).exec() == QDialog::Accepted;
        QPrintDialog dialog(&p, &eltern_);
        if (frage == Frage::Drucker) {
            // Only chosen and set up here: the button that would print says OK.
            dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
            if (auto* knoepfe = dialog.findChild<QDialogButtonBox*>())
                if (QPushButton* ok = knoepfe->button(QDialogButtonBox::Ok))
                    ok->setText(QStringLiteral("OK"));
        }
        return dialog.exec() == QDialog::Accepted;
    };
}

bool Druck::Waehlen(QPrinter& p, Frage frage) {
    DruckeinstellungAnwenden(einstellung_, p);
    // Into a PDF file: the folder of the last one, the name after the window
    // that prints (the document's name), not the last file's.
    if (p.outputFormat() == QPrinter::PdfFormat && !p.docName().isEmpty()) {
        const QString ordner = QFileInfo(p.outputFileName()).absolutePath();
        p.setOutputFileName(QDir(ordner).filePath(Dateiname(p.docName()) + QStringLiteral(".pdf")));
    }
    if (!Dialog || !Dialog(p, frage)) return false;
    einstellung_ = DruckeinstellungVon(p);
    return true;
}

std::function<bool(QPrinter&, QWidget*)> Druck::Druckerwahl() {
    return [this](QPrinter& p, QWidget*) { return Waehlen(p, Frage::Drucken); };
}

void Druck::FensterDrucken(QWidget* w) {
    if (fabrik_.EigenerDruck(w)) return;
    if (!w) {
        anwendung_.MeldungZeigen(
            0, QStringLiteral("Erst den Spielplan oder eine Tabelle anklicken, dann drucken !"), 0,
            QStringLiteral("Aha"));
        return;
    }
    const bool brett = w == fabrik_.OffenesFenster(Fenster::Spiel);
    const QString name = brett ? QStringLiteral("Spielplan") : w->windowTitle();
    QPrinter drucker(QPrinter::HighResolution);
    drucker.setDocName(Programmtitel + QStringLiteral(" - ") + name);
    if (!Waehlen(drucker, Frage::Drucken)) return;
    const QString titel = Druckkopf(name, brett, anwendung_);
    Plattform& plattform = anwendung_.plattform();
    if (!FensterbildDrucken(drucker, w, titel))
        plattform.Nachricht(QStringLiteral("Das Fenster konnte nicht gedruckt werden."),
                            Symbol::Ausrufezeichen, Knoepfe::OK, Programmtitel);
}

void Druck::DruckerEinrichten() {
    QPrinter drucker(QPrinter::HighResolution);
    Waehlen(drucker, Frage::Drucker);
}

void Druck::SeiteEinrichten() {
    QPrinter drucker(QPrinter::HighResolution);
    Waehlen(drucker, Frage::Seite);
}

} // namespace varlo::ui
