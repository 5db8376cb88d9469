/*
 * Finds the help files, maps a widget to its help entry and runs the help window. EintragZeigen is
 * the centre: a click in the list, the search field's Enter key and IndexZeigen all lead to it,
 * and it looks the entry up, refreshes the list if needed, fills the text and brings the window
 * up. ListeLesen stores each entry's number and full text in its list item, so Filtern can search
 * without touching the files. The flag fuellt_ is set while code changes the list, so that the
 * selection signal does not open entries by itself.
 */
#include "frmHilfe.h"

#include "ui/common/anwendung.h"
#include "ui/common/fenster.h"
#include "ui/common/hilfe.h"

#include "persistence/dateisystem.h"

#include <QApplication>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStringMatcher>
#include <QVBoxLayout>

namespace varlo::ui {

namespace {
// Where a list item keeps its entry's text, for the search.
constexpr int Suchtext = Qt::UserRole + 1;
} // namespace

namespace {

// The help entry of each window, by its name; windows whose help button
// carries a number name that entry through the button (see HilfeindexFuer).
struct Fenstereintrag {
    // Compared with the widget's objectName, so renaming a window there cuts it off from its
    // entry.
    const char* name;
    int index;
};
constexpr Fenstereintrag Fenstereintraege[] = {
    {"frmMDI", 300},       {"frmSpiel", 310},       {"frmInfo", 340},     {"frmHilfe", 350},
    {"frmVorgaben", 371},  {"frmStaerke", 380},     {"frmTabelle", 601},  {"frmTabelleV", 602},
    {"frmBesitz", 603},    {"frmDatei", 700},       {"frmMeldung", 1110}, {"frmNamen", 820},
    {"frmBemerkung", 830}, {"frmSiegerliste", 840}, {"frmDiagramm", 845}, {"frmPublikum", 848},
    {"frmVergleich", 855}, {"frmProtokoll", 852},   {"frmTurnier", 857},
};

// Name of the dynamic property that carries a widget's own help number.
constexpr const char* Hilfekontext = "hilfekontext";

QString Umgebung(const char* name) {
    return qEnvironmentVariable(name);
}

} // namespace

Hilfedateien HilfedateienDesProgramms() {
    Hilfedateien d;
    if (const std::optional<Hilfedateien> gefunden =
            HilfedateienFinden(QApplication::applicationDirPath().toStdString()))
        d = *gefunden;
    else
        d = {QApplication::applicationDirPath().toStdString() + "/../share/varlo/" + HilfeindexName,
             QApplication::applicationDirPath().toStdString() + "/../share/varlo/" + HilfetextName};
    // Each variable replaces only its own path, so one file can be swapped while the other stays
    // as found. A variable that is set but empty counts as not set.
    if (const QString liste = Umgebung("VARLO_HILFEINDEX"); !liste.isEmpty())
        d.indexliste = liste.toStdString();
    if (const QString text = Umgebung("VARLO_HILFETEXT"); !text.isEmpty())
        d.hilfetext = text.toStdString();
    return d;
}

int HilfeindexFuer(const QWidget* w) {
    // Walks from the widget up through its parents, and the first hit wins. A field without a
    // number inside frmTabelle gives 601, because the walk stops there before it can reach frmMDI
    // with 300. A null widget, or a walk without a hit, ends at HilfeInhalt.
    for (; w; w = w->parentWidget()) {
        bool zahl = false;
        const int eigen = w->property(Hilfekontext).toInt(&zahl);
        // A missing property leaves zahl false; zero and negative numbers are passed over as well,
        // and the window name is tried next.
        if (zahl && eigen > 0) return eigen;
        for (const Fenstereintrag& f : Fenstereintraege)
            if (w->objectName() == QLatin1String(f.name)) return f.index;
    }
    return HilfeInhalt;
}

frmHilfe::frmHilfe(Anwendung& anwendung, std::function<Hilfedateien()> dateien, QWidget* parent)
    : QWidget(parent, Qt::Window), a_(anwendung), dateien_(std::move(dateien)) {
    setObjectName(QStringLiteral("frmHilfe"));
    setWindowTitle(QStringLiteral("VARLO – Hilfe"));
    // The program may end with its last main window even while the help is still open.
    setAttribute(Qt::WA_QuitOnClose, false);
    EscapeBricht(this, [this] { close(); });

    auto* teiler = new QSplitter(this);
    auto* links = new QWidget(teiler);
    auto* spalte = new QVBoxLayout(links);
    spalte->setContentsMargins(0, 0, 0, 0);
    txtSuchen_ = new QLineEdit(links);
    txtSuchen_->setObjectName(QStringLiteral("txtSuchen"));
    txtSuchen_->setPlaceholderText(QStringLiteral("Suchen ..."));
    txtSuchen_->setClearButtonEnabled(true);
    HilfeSetzen(txtSuchen_, QStringLiteral("  nur Einträge mit diesem Wort zeigen"));
    lstHilfe_ = new QListWidget(links);
    lstHilfe_->setObjectName(QStringLiteral("lstHilfe"));
    HilfeSetzen(lstHilfe_, QStringLiteral("  Hilfeeintrag wählen"));
    spalte->addWidget(txtSuchen_);
    spalte->addWidget(lstHilfe_, 1);

    txtHilfe_ = new QPlainTextEdit(teiler);
    txtHilfe_->setObjectName(QStringLiteral("txtHilfe"));
    txtHilfe_->setReadOnly(true);
    // Wrapped lines would break the columns.
    txtHilfe_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The help texts line up their columns with blanks.
    QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fest.setPointSizeF(10);
    txtHilfe_->setFont(fest);
    // Tab moves on to the next control instead of being kept by the text field.
    txtHilfe_->setTabChangesFocus(true);
    teiler->addWidget(links);
    teiler->addWidget(txtHilfe_);
    // Extra width goes to the text; the list keeps its size when the window grows.
    teiler->setStretchFactor(1, 1);
    teiler->setSizes({300, 640});

    auto* rahmen = new QHBoxLayout(this);
    rahmen->setContentsMargins(6, 6, 6, 6);
    rahmen->addWidget(teiler);
    resize(960, 600);

    connect(lstHilfe_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        // The item is null when the list loses its current row, and fuellt_ is set while code
        // moves the row.
        if (item && !fuellt_) EintragZeigen(item->data(Qt::UserRole).toInt());
    });
    connect(txtSuchen_, &QLineEdit::textChanged, this, &frmHilfe::Filtern);
    connect(txtSuchen_, &QLineEdit::returnPressed, this, [this] {
        // A number the texts point to opens its own entry.
        const QString gesucht = txtSuchen_->text().trimmed();
        // The number is tried first, because an earlier row may also be visible merely for
        // mentioning it in its text. The comparison is by digits as typed: 310 finds entry 310,
        // 0310 does not.
        for (int i = 0; i < lstHilfe_->count(); ++i)
            if (QString::number(lstHilfe_->item(i)->data(Qt::UserRole).toInt()) == gesucht) {
                // Changing the row fires currentItemChanged, which opens the entry.
                lstHilfe_->setCurrentRow(i);
                lstHilfe_->setFocus();
                return;
            }
        // Otherwise the first row the filter left visible is taken; with none left, nothing
        // happens.
        for (int i = 0; i < lstHilfe_->count(); ++i)
            if (!lstHilfe_->item(i)->isHidden()) {
                lstHilfe_->setCurrentRow(i);
                lstHilfe_->setFocus();
                return;
            }
    });
}

void frmHilfe::ListeLesen() {
    std::string liste, texte;
    const Hilfedateien d = dateien_();
    // After a failed read the content is dropped, so a partly read file cannot supply entries.
    if (DateiLesen(d.indexliste, liste) != 0) liste.clear();
    if (DateiLesen(d.hilfetext, texte) != 0) texte.clear();
    const std::vector<Hilfeeintrag> eintraege = HilfeEintraege(liste);
    // The search goes over every entry's text at each typed letter: read
    // them all once, here, in one walk over the files.
    const std::vector<std::optional<std::string>> hilfetexte =
        HilfetexteLesen(liste, texte, eintraege);
    // Clearing and filling can change the current row; without the flag that would open an entry
    // in the middle of the rebuild.
    fuellt_ = true;
    lstHilfe_->clear();
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        const Hilfeeintrag& e = eintraege[i];
        auto* item = new QListWidgetItem(QString::fromStdString(e.titel), lstHilfe_);
        item->setData(Qt::UserRole, e.index);
        // The texts are matched to the entries by position. An entry without a readable text can
        // still be found by its title or number.
        item->setData(Suchtext, hilfetexte[i] ? QString::fromStdString(*hilfetexte[i]) : QString());
        item->setToolTip(QString::number(e.index));
    }
    fuellt_ = false;
    // New items start out visible, so the word still in the search field has to be applied again.
    Filtern(txtSuchen_->text());
}

bool frmHilfe::EintragZeigen(int hilfeindex) {
    const Hilfedateien d = dateien_();
    const HilfeErgebnis e = HilfeSuchen(std::to_string(hilfeindex), d.indexliste, d.hilfetext);
    // Returns before anything in the window changes, so the entry shown earlier and its number
    // remain.
    if (e.meldung) {
        a_.MeldungZeigen(e.meldung->bild, QString::fromStdString(e.meldung->text), e.meldung->zahl,
                         QString::fromStdString(e.meldung->knopf));
        return false;
    }
    // The files are read again when the window comes up from hidden, but not for each click while
    // it is open.
    if (lstHilfe_->count() == 0 || !isVisible()) ListeLesen();
    gezeigt_ = hilfeindex;
    // An entry found in the list but unreadable in the text file (a damaged
    // file) says so in the window instead of showing nothing.
    const QString text =
        e.text ? QString::fromStdString(*e.text).replace(QLatin1String("\r\n"), QLatin1String("\n"))
               : QStringLiteral("Dieser Hilfeeintrag lässt sich nicht lesen: die Hilfetextdatei "
                                "ist beschädigt.");
    txtHilfe_->setPlainText(text);
    // Moving the row without the flag would call this method again from the selection signal.
    fuellt_ = true;
    for (int i = 0; i < lstHilfe_->count(); ++i)
        if (lstHilfe_->item(i)->data(Qt::UserRole).toInt() == hilfeindex) {
            // The entry shown may be one the filter had hidden; it is brought back although the
            // search word stays. If several rows carry the number, the last becomes current.
            lstHilfe_->item(i)->setHidden(false);
            lstHilfe_->setCurrentRow(i);
        }
    fuellt_ = false;
    Zeigen();
    return true;
}

bool frmHilfe::IndexZeigen() {
    // gezeigt_ is 0 until an entry was shown, so the first call opens HilfeInhalt and later ones
    // return to the last entry.
    if (!EintragZeigen(gezeigt_ > 0 ? gezeigt_ : HilfeInhalt)) return false;
    txtSuchen_->setFocus();
    // With the old word selected, typing replaces it.
    txtSuchen_->selectAll();
    return true;
}

void frmHilfe::Filtern(const QString& wort) {
    const QString gesucht = wort.trimmed();
    const QStringMatcher suche(gesucht, Qt::CaseInsensitive);
    // The list is laid out once, after all rows changed, not after each.
    lstHilfe_->setUpdatesEnabled(false);
    for (int i = 0; i < lstHilfe_->count(); ++i) {
        QListWidgetItem* item = lstHilfe_->item(i);
        // A row passes if the word is in its title or text, or is exactly its number. Typing 31
        // does not match entry 310 by number, though its text may still contain 31. Blanks alone
        // show every row.
        const bool passt = gesucht.isEmpty() || suche.indexIn(item->text()) >= 0 ||
                           QString::number(item->data(Qt::UserRole).toInt()) == gesucht ||
                           suche.indexIn(item->data(Suchtext).toString()) >= 0;
        // Hidden although it passes, or visible although it does not: only these rows need a
        // change.
        if (item->isHidden() == passt) item->setHidden(!passt);
    }
    lstHilfe_->setUpdatesEnabled(true);
}

QString frmHilfe::text() const {
    return txtHilfe_->toPlainText();
}

// A window that waits for its answer (the file dialog) blocks every other
// window: help asked for from there must come up above it and take input.
void frmHilfe::Zeigen() {
    const Qt::WindowModality soll =
        QApplication::activeModalWidget() && QApplication::activeModalWidget() != this
            ? Qt::ApplicationModal
            : Qt::NonModal;
    // Qt ignores a new modality while the window is visible, so it is hidden first and shown again
    // below. With the modality unchanged this is skipped and the window does not flicker.
    if (windowModality() != soll) {
        hide();
        setWindowModality(soll);
    }
    if (!platziert_ && parentWidget()) {
        // The first time over the middle of the main window; then where the user put it.
        platziert_ = true;
        const QRect mitte = parentWidget()->window()->geometry();
        // A main window of 1600 by 900 at the origin has its centre at 799, 449; a help window of
        // 960 by 600 then goes to 319, 149.
        move(mitte.center() - QPoint(width() / 2, height() / 2));
    }
    // show() alone would leave a minimized window minimized.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

} // namespace varlo::ui
