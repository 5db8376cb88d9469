/*
 * Builds the program's own file dialog and turns what the user types, clicks or searches into one
 * result, wahl_. A caller goes through Waehlen, or through Einrichten and then ModalZeigen; the
 * handlers end the dialog with Nehmen or cmdAbbrechen_Click, which set wahl_ and hide the window,
 * and ModalZeigen hands it back. A clicked file is kept twice, as the bytes of its path and as
 * display text, so that names which are not valid UTF-8 still reach the disk unchanged. The folder
 * list leads, and OrdnerZeigen brings the file list, the label and the drive box into line with
 * it. The same window has a search mode, whose run is driven by suchstand_ and sucheLaeuft_ while
 * input is still being processed.
 */
#include "frmDatei.h"

#include "ordnerlisten.h"
#include "persistence/dateifehler.h"
#include "persistence/dateioperationen.h"
#include "persistence/dateisuche.h"
#include "persistence/pfad.h"
#include "ui/common/anwendung.h"
#include "ui/common/geometrie.h"
#include "ui/common/hilfe.h"
#include "ui/common/vorgezeichnet.h"
#include "ui/platform/plattform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <new>

namespace varlo::ui {

// Takes what stands between the first "(" and the first ")" of a file type entry. For "Textdateien
// (*.txt)" the brackets are at 12 and 18, so mid(13, 5) gives "*.txt". Without brackets, or with
// ")" before "(", the result is empty, which callers take as "leave the filter as it is".
QString MusterVon(const QString& eintrag) {
    const auto auf = eintrag.indexOf(QLatin1Char('('));
    const auto zu = eintrag.indexOf(QLatin1Char(')'));
    return auf >= 0 && zu > auf ? eintrag.mid(auf + 1, zu - auf - 1) : QString();
}

// Makes an absolute path of a typed text; nothing here checks that it exists. "~" and "~/x" start
// in the home folder, while "~name" stays an ordinary relative name. An absolute text ignores
// `ordner`; a relative one counts from it, so "../b" typed in /home/x becomes /home/b once
// cleanPath has removed the dots.
QString TextAlsPfad(const QString& text, const QString& ordner) {
    QString pfad = text;
    if (pfad == QLatin1String("~") || pfad.startsWith(QLatin1String("~/")))
        pfad = QDir::homePath() + pfad.mid(1);
    return QDir::cleanPath(QDir(ordner).absoluteFilePath(pfad));
}

namespace {

// ---------------------------------------------------------------------------
// Geometry in twips. The window sizes count the title bar and borders as the
// design did; Qt sizes the inside, so the frame is taken off.

constexpr int Breite = 7285, MinHoehe = 4425;
// Taken off the outer size, these leave an inside of 7165 by 3960 twips at minimum height.
// Anordnen adds RandHoehe back, because its resize figures count from the outer height.
constexpr int RandBreite = 120, RandHoehe = 465;
// The row of "Versteckte Ordner zeigen" below the folder list, which it
// takes from the list's height.
constexpr int VersteckteZeile = 270;

// One row of the layout table. `name` must equal the object name given in Aufbauen, since Anordnen
// looks the control up by it; a renamed control would silently lose its place.
struct Platz {
    const char* name;
    int links, oben, breite, hoehe;
};

// Controls whose place does not depend on the window's height, relative to
// their parent; -1 marks a figure the resize rule sets.
constexpr Platz Plaetze[] = {
    {"fraDateiname", 60, 60, 2775, 690},   {"txtDateiname", 90, 270, 2595, 315},
    {"fraDateiliste", 60, 780, 2775, -1},  {"filList", 90, 270, 2595, -1},
    {"fraDateimuster", 60, -1, 2775, 675}, {"cmbAppend", 90, 270, 2595, 315},
    {"fraVerzeichnis", 60, 60, 2655, -1},  {"lblDir", 120, 300, 2415, 285},
    {"dirList", 90, 675, 2475, -1},        {"chkVersteckt", 90, -1, 2475, 255},
    {"fraLaufwerk", 60, -1, 2655, 675},    {"drvList", 90, 270, 2475, 315},
    {"fraButtons", 60, 60, 1395, 1320},    {"cmdLaden", 90, 270, 1215, 345},
    {"cmdSpeichern", 90, 660, 1215, 345},  {"chkBackUp", 135, 1035, 255, 255},
    {"lblBackUp", 405, 1035, 930, 255},    {"fraOrdner", 60, 1395, 1395, 720},
    {"cmdOrdner_0", 90, 270, 585, 375},    {"cmdOrdner_1", 720, 270, 585, 375},
    {"fraDatei", 60, 2130, 1395, 1155},    {"cmdDatei_0", 90, 270, 580, 375},
    {"cmdDatei_1", 720, 270, 580, 375},    {"cmdDatei_2", 90, 690, 580, 375},
    {"cmdDatei_3", 720, 690, 580, 375},    {"fraAbbrechen", 60, 3300, 1395, 630},
    {"cmdAbbrechen", 90, 165, 585, 375},   {"cmdHilfe", 720, 165, 585, 375},
    {"fraGefunden", 60, 60, 3615, -1},     {"lblCount", 1620, 30, 900, 225},
    {"lstFoundFiles", 90, 270, 3435, -1},  {"fraSuchmuster", 60, -1, 3615, 1125},
    {"txtSearchSpec", 90, 270, 3435, 315}, {"cmdSuche", 90, 660, 1695, 375},
    {"cmdAbbruch", 1830, 660, 1695, 375},
};

// Left edges of the four column panels: normal mode, search mode.
constexpr int PanelBreite[] = {2895, 2775, 1575, 3795};
// Entries follow the panel order in Anordnen: files, folders, buttons, search. The inside is 7165
// twips wide, so 7500 puts a panel beyond the right edge. That is how the search panel stays out
// of sight before the search mode is first entered.
constexpr int LinksNormal[] = {0, 2880, 5640, 7500};
constexpr int LinksSuche[] = {0, 3735, 7500, 0};

// Pairs an object name with its help text. Aufbauen resolves the names with findChild, so a name
// without a control is skipped without notice.
const QString Hilfetexte[][2] = {
    {QStringLiteral("chkBackUp"),
     QStringLiteral("  Speichern mit Back Up (sichert vor dem Speichern)")},
    {QStringLiteral("lblBackUp"),
     QStringLiteral("  Speichern mit Back Up (sichert vor dem Speichern)")},
    {QStringLiteral("cmdLaden"), QStringLiteral("  Datei laden ...")},
    {QStringLiteral("cmdSpeichern"), QStringLiteral("  Datei speichern ...")},
    {QStringLiteral("fraButtons"), QStringLiteral("  Laden ... / Speichern ...")},
    {QStringLiteral("cmdDatei_0"),
     QStringLiteral("  Dateioperation  -->  Datei (Auswertung, etc.) kopieren")},
    {QStringLiteral("cmdDatei_1"),
     QStringLiteral("  Dateioperation  -->  Datei (Auswertung, etc.) löschen")},
    {QStringLiteral("cmdDatei_2"),
     QStringLiteral("  Dateioperation  -->  Datei (Auswertung, etc.) suchen")},
    {QStringLiteral("cmdDatei_3"),
     QStringLiteral("  Dateioperation  -->  Datei (Auswertung, etc.) mit Notepad editieren")},
    {QStringLiteral("fraDatei"), QStringLiteral("  Dateioperationen")},
    {QStringLiteral("cmdOrdner_0"), QStringLiteral("  Neuen Ordner (Verzeichnis) anlegen")},
    {QStringLiteral("cmdOrdner_1"), QStringLiteral("  Ordner (Verzeichnis) löschen")},
    {QStringLiteral("fraOrdner"), QStringLiteral("  Ordneraktionen")},
    {QStringLiteral("cmdAbbrechen"), QStringLiteral("  Dateiauswahlbox ausblenden")},
    {QStringLiteral("cmdHilfe"), QStringLiteral("  Hilfe zur Dateiauswahlbox aufrufen")},
    {QStringLiteral("cmdSuche"), QStringLiteral("  Datei (Auswertung etc.) suchen")},
    {QStringLiteral("cmdAbbruch"), QStringLiteral("  Suche nach verlorenen Dateien abbrechen")},
};

// Captions that follow the state of the search: the search button shows Such when ready and
// Zurueck while results are displayed, the other one shows Cancel during a run and Abbruch
// otherwise.
const QString Such = QStringLiteral("&Suche");
const QString Zurueck = QStringLiteral("&Reset");
const QString Abbruch = QStringLiteral("&Abbruch");
const QString Cancel = QStringLiteral("Cancel");

// Pending input is handed to the event loop at least this often while a search
// runs; in between, folders are walked without a look at the queue.
constexpr qint64 VerarbeitungsabstandMs = 10;

// Paths go to the system as the bytes it gave; texts only show them. The
// core's paths are UTF-8 on every system (QFile::encodeName, the same on
// Linux, would be Windows' ANSI code page there).
std::string B(const QString& s) {
    return s.toStdString();
}

// For display only. Bytes that are not valid UTF-8 become replacement characters, so B(T(x)) need
// not give x back; a path that is to be opened, copied or deleted must not take this route. The
// length is passed along because a string_view need not end in a null character.
QString T(std::string_view bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The box of a typed name that would leave the shown folder or hide the file.
const QString NichtZulaessig = QStringLiteral("Dieser Dateiname\r\nist nicht zulässig !");

// The parent owns the new frame, so callers keep a pointer without deleting it. The object name is
// what Anordnen and the help texts find it by.
QGroupBox* Rahmen(QWidget* eltern, const char* name, const QString& titel) {
    auto* r = new QGroupBox(titel, eltern);
    r->setObjectName(QLatin1String(name));
    return r;
}

// `name` serves both as object name, for layout and help text, and as accessible name, since the
// button shows an icon and no text.
QToolButton* Bildknopf(QWidget* eltern, const QString& name, const QString& bild, int groesse) {
    auto* k = new QToolButton(eltern);
    k->setObjectName(name);
    k->setIcon(bleibendesIcon(QStringLiteral(":/files/") + bild + QStringLiteral(".svg")));
    k->setIconSize(QSize(groesse, groesse));
    k->setToolButtonStyle(Qt::ToolButtonIconOnly);
    k->setAccessibleName(name);
    return k;
}

} // namespace

frmDatei::frmDatei(Anwendung& anwendung, QWidget* parent) : QDialog(parent), a_(anwendung) {
    setObjectName(QStringLiteral("frmDatei"));
    setWindowTitle(QStringLiteral("Datei ..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QFont schrift = font();
    schrift.setPointSizeF(8);
    setFont(schrift);
    // The controls have to exist before any size takes effect, because a resize event runs
    // Anordnen, which uses the panel pointers unchecked.
    Aufbauen();
    setFixedWidth(Twips(Breite - RandBreite));
    setMinimumHeight(Twips(MinHoehe - RandHoehe));
    resize(Twips(Breite - RandBreite), Twips(MinHoehe - RandHoehe));
    // Centres the window by its full design size, frame included, in the part of the screen that
    // panels and task bars leave free.
    if (const QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        move(r.left() + r.width() / 2 - Twips(Breite) / 2,
             r.top() + r.height() / 2 - Twips(MinHoehe) / 2);
    }
    setArbeitsordner(QDir::currentPath());
    // The drive box is filled before the folder is shown: OrdnerZeigen selects the folder's drive
    // in that box and would find no entry in an empty one.
    LaufwerkeFuellen();
    OrdnerZeigen(arbeitsordner_);
    // Gives the controls their first places, ahead of the resize event that comes with showing the
    // window.
    Anordnen();
}

frmDatei::~frmDatei() = default;

// Creates the four panels with their controls, then attaches help texts and signals. Qt's parent
// links own everything made here. Object names are part of the contract: the layout table and the
// help table refer to controls by them.
void frmDatei::Aufbauen() {
    picDatei_ = new QWidget(this);
    picDatei_->setObjectName(QStringLiteral("picDatei"));
    picList_ = new QWidget(this);
    picList_->setObjectName(QStringLiteral("picList"));
    picButtons_ = new QWidget(this);
    picButtons_->setObjectName(QStringLiteral("picButtons"));
    picSuchen_ = new QWidget(this);
    picSuchen_->setObjectName(QStringLiteral("picSuchen"));

    // File column.
    auto* fraDateiname = Rahmen(picDatei_, "fraDateiname", QStringLiteral("Dateiname"));
    txtDateiname_ = new QLineEdit(QStringLiteral("*.*"), fraDateiname);
    txtDateiname_->setObjectName(QStringLiteral("txtDateiname"));
    // The filter catches Enter before QDialog can treat it as a press of a default button; see
    // eventFilter.
    txtDateiname_->installEventFilter(this);
    fraDateiliste_ = Rahmen(picDatei_, "fraDateiliste", QStringLiteral("Dateiliste"));
    filList_ = new Dateiliste(fraDateiliste_);
    filList_->setObjectName(QStringLiteral("filList"));
    filList_->setUniformItemSizes(true);
    fraDateimuster_ = Rahmen(picDatei_, "fraDateimuster", QStringLiteral("Dateimuster"));
    cmbAppend_ = new QComboBox(fraDateimuster_);
    cmbAppend_->setObjectName(QStringLiteral("cmbAppend"));
    cmbAppend_->setEditable(true);
    // Text typed into the box is not added to its entries, so the list stays as Einrichten filled
    // it.
    cmbAppend_->setInsertPolicy(QComboBox::NoInsert);

    // Folder and drive column.
    fraVerzeichnis_ = Rahmen(picList_, "fraVerzeichnis", QStringLiteral("Verzeichnis"));
    lblDir_ = new QLabel(QStringLiteral("Verzeichnis"), fraVerzeichnis_);
    lblDir_->setObjectName(QStringLiteral("lblDir"));
    lblDir_->setTextFormat(Qt::PlainText);
    dirList_ = new Ordnerliste(fraVerzeichnis_);
    dirList_->setObjectName(QStringLiteral("dirList"));
    chkVersteckt_ = new QCheckBox(QStringLiteral("&Versteckte Ordner zeigen"), fraVerzeichnis_);
    chkVersteckt_->setObjectName(QStringLiteral("chkVersteckt"));
    fraLaufwerk_ = Rahmen(picList_, "fraLaufwerk", QStringLiteral("Laufwerk"));
    drvList_ = new QComboBox(fraLaufwerk_);
    drvList_->setObjectName(QStringLiteral("drvList"));

    // Button column.
    auto* fraButtons = Rahmen(picButtons_, "fraButtons", QStringLiteral("Aktion"));
    cmdLaden_ = Bildknopf(fraButtons, QStringLiteral("cmdLaden"), QStringLiteral("laden"), 16);
    cmdSpeichern_ =
        Bildknopf(fraButtons, QStringLiteral("cmdSpeichern"), QStringLiteral("speichern"), 20);
    chkBackUp_ = new QCheckBox(fraButtons);
    chkBackUp_->setObjectName(QStringLiteral("chkBackUp"));
    lblBackUp_ = new QLabel(QStringLiteral("mit BackUp"), fraButtons);
    lblBackUp_->setObjectName(QStringLiteral("lblBackUp"));
    lblBackUp_->setBuddy(chkBackUp_);
    auto* fraOrdner = Rahmen(picButtons_, "fraOrdner", QStringLiteral("Ordner ..."));
    const QString ordnerbilder[] = {QStringLiteral("ordner_neu"), QStringLiteral("ordner_weg")};
    for (int i = 0; i < 2; ++i)
        cmdOrdner_[i] =
            Bildknopf(fraOrdner, QStringLiteral("cmdOrdner_%1").arg(i), ordnerbilder[i], 20);
    auto* fraDatei = Rahmen(picButtons_, "fraDatei", QStringLiteral("Datei ..."));
    const QString dateibilder[] = {QStringLiteral("kopieren"), QStringLiteral("loeschen"),
                                   QStringLiteral("suchen"), QStringLiteral("editieren")};
    for (int i = 0; i < 4; ++i)
        cmdDatei_[i] =
            Bildknopf(fraDatei, QStringLiteral("cmdDatei_%1").arg(i), dateibilder[i], 20);
    auto* fraAbbrechen = Rahmen(picButtons_, "fraAbbrechen", QString());
    cmdAbbrechen_ =
        Bildknopf(fraAbbrechen, QStringLiteral("cmdAbbrechen"), QStringLiteral("abbrechen"), 20);
    cmdHilfe_ = Bildknopf(fraAbbrechen, QStringLiteral("cmdHilfe"), QStringLiteral("hilfe"), 20);

    // Search panel.
    fraGefunden_ = Rahmen(picSuchen_, "fraGefunden", QStringLiteral("gefundene Dateien :  "));
    lstFoundFiles_ = new QListWidget(fraGefunden_);
    lstFoundFiles_->setObjectName(QStringLiteral("lstFoundFiles"));
    // The view measures one entry and assumes the rest are alike, which keeps long result lists
    // quick. Entries must therefore share one height; the font change on double click keeps to
    // this because it applies to the whole list.
    lstFoundFiles_->setUniformItemSizes(true);
    // Cutting in the middle keeps both the start of a path and the file name at its end readable.
    lstFoundFiles_->setTextElideMode(Qt::ElideMiddle);
    lblCount_ = new QLabel(QStringLiteral("0 "), fraGefunden_);
    lblCount_->setObjectName(QStringLiteral("lblCount"));
    fraSuchmuster_ = Rahmen(picSuchen_, "fraSuchmuster", QStringLiteral("Suchmuster"));
    txtSearchSpec_ = new QLineEdit(QStringLiteral("*.*"), fraSuchmuster_);
    txtSearchSpec_->setObjectName(QStringLiteral("txtSearchSpec"));
    txtSearchSpec_->installEventFilter(this);
    cmdSuche_ = new QPushButton(Such, fraSuchmuster_);
    cmdSuche_->setObjectName(QStringLiteral("cmdSuche"));
    cmdAbbruch_ = new QPushButton(Abbruch, fraSuchmuster_);
    cmdAbbruch_->setObjectName(QStringLiteral("cmdAbbruch"));
    for (QPushButton* k : {cmdSuche_, cmdAbbruch_}) {
        // Push buttons in a QDialog react to Enter by default. With this off, Enter in the search
        // field does not press either of them.
        k->setAutoDefault(false);
        k->setStyleSheet(QStringLiteral("color: #800000;"));
    }

    for (const auto& h : Hilfetexte)
        if (auto* w = findChild<QWidget*>(h[0])) HilfeSetzen(w, h[1]);

    connect(filList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { filList_Click(filList_->row(i)); });
    connect(filList_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* i) { filList_DblClick(filList_->row(i)); });
    connect(filList_, &Dateiliste::tastenwahl, this, &frmDatei::filList_Click);
    connect(filList_, &Dateiliste::eingabe, this, &frmDatei::txtDateiname_Eingabe);
    // `clicked` reports user action only, not setChecked. setVersteckteOrdner and Einrichten can
    // therefore set their check boxes without running the handlers, and showing the backup setting
    // does not write it back to the session.
    connect(chkVersteckt_, &QCheckBox::clicked, this, &frmDatei::chkVersteckt_Click);
    connect(cmdLaden_, &QToolButton::clicked, this, &frmDatei::cmdLaden_Click);
    connect(cmdSpeichern_, &QToolButton::clicked, this, &frmDatei::cmdSpeichern_Click);
    connect(cmdAbbrechen_, &QToolButton::clicked, this, &frmDatei::cmdAbbrechen_Click);
    cmdHilfe_->setProperty("hilfekontext", 700);
    connect(cmdHilfe_, &QToolButton::clicked, this, &frmDatei::cmdHilfe_Click);
    connect(chkBackUp_, &QCheckBox::clicked, this, &frmDatei::chkBackUp_Click);
    // `activated` likewise fires for a user's choice and not when Einrichten clears and refills
    // the box.
    connect(cmbAppend_, &QComboBox::activated, this, &frmDatei::cmbAppend_Click);
    connect(dirList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* i) { dirList_Click(dirList_->row(i)); });
    connect(dirList_, &Ordnerliste::eingabe, this, &frmDatei::dirList_Eingabe);
    connect(dirList_, &Ordnerliste::losgelassen, this, &frmDatei::dirList_MouseUp);
    connect(dirList_, &Ordnerliste::fokusVerloren, this, &frmDatei::dirList_LostFocus);
    connect(drvList_, &QComboBox::activated, this, &frmDatei::drvList_Change);
    for (int i = 0; i < 4; ++i)
        connect(cmdDatei_[i], &QToolButton::clicked, this, [this, i] { cmdDatei_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(cmdOrdner_[i], &QToolButton::clicked, this, [this, i] { cmdOrdner_Click(i); });
    connect(txtSearchSpec_, &QLineEdit::textChanged, this, &frmDatei::txtSearchSpec_Change);
    connect(cmdSuche_, &QPushButton::clicked, this, &frmDatei::cmdSuche_Click);
    connect(cmdAbbruch_, &QPushButton::clicked, this, &frmDatei::cmdAbbruch_Click);
    connect(lstFoundFiles_, &QListWidget::itemDoubleClicked, this, [this] {
        QFont f = lstFoundFiles_->font();
        f.setBold(!f.bold());
        lstFoundFiles_->setFont(f);
    });
}

// The resize rule: the width stays, the height has a minimum, the lists grow.
void frmDatei::Anordnen() {
    // The outer height, never below the minimum, from which the growing parts are computed. At
    // 4425 the file list frame gets 2445 and ends at 780 + 2445 = 3225; the pattern frame starts
    // at 4425 - 1170 = 3255 and ends at 3930, inside the 3960 available. Changing one figure means
    // checking its neighbours the same way.
    const int h = std::max(MinHoehe, PixelInTwips(height()) + RandHoehe);
    const int innen = PixelInTwips(height());
    for (const Platz& p : Plaetze) {
        auto* w = findChild<QWidget*>(QLatin1String(p.name));
        if (!w) continue;
        int oben = p.oben, hoehe = p.hoehe;
        const QString n = QLatin1String(p.name);
        if (n == QLatin1String("fraDateiliste"))
            hoehe = h - 1980;
        else if (n == QLatin1String("filList"))
            hoehe = h - 1980 - 390;
        else if (n == QLatin1String("fraDateimuster") || n == QLatin1String("fraLaufwerk"))
            oben = h - 1170;
        else if (n == QLatin1String("fraVerzeichnis"))
            hoehe = h - 1260;
        else if (n == QLatin1String("dirList"))
            hoehe = h - 1260 - 780 - VersteckteZeile;
        else if (n == QLatin1String("chkVersteckt"))
            oben = h - 1260 - 105 - VersteckteZeile + 15;
        else if (n == QLatin1String("fraSuchmuster"))
            oben = h - 1620;
        else if (n == QLatin1String("fraGefunden"))
            hoehe = h - 1710;
        else if (n == QLatin1String("lstFoundFiles"))
            hoehe = h - 2115;
        // Rows with -1 must have been replaced by one of the branches above; a new table row with
        // -1 needs a branch of its own.
        w->setGeometry(TwipsRechteck(p.links, oben, p.breite, hoehe));
    }
    // The order must match PanelBreite, LinksNormal and LinksSuche, which are indexed with the
    // same i.
    QWidget* panels[] = {picDatei_, picList_, picButtons_, picSuchen_};
    for (int i = 0; i < 4; ++i) {
        const int links = suchmodus_ ? LinksSuche[i] : LinksNormal[i];
        panels[i]->setGeometry(TwipsRechteck(links, 0, PanelBreite[i], innen));
    }
    // The counter sits in the frame's title line, after the title's text.
    const int titelEnde =
        fraGefunden_->fontMetrics().horizontalAdvance(fraGefunden_->title()) + Twips(240);
    // The counter keeps its place from the table unless the title, whose width depends on the
    // font, would run into it. Since the table place is set anew on each pass, the shift does not
    // add up over several resizes.
    if (lblCount_->x() < titelEnde) lblCount_->move(titelEnde, lblCount_->y());
    lblCount_->raise();
}

void frmDatei::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Anordnen();
}

void frmDatei::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Above the program's message dialog, which may still be open: while this
    // dialog waits, nothing else can be clicked.
    raise();
    activateWindow();
    // A choice starts in "Dateiname", its proposal selected: typing replaces it.
    if (namensfeldVorn_) {
        txtDateiname_->setFocus(Qt::OtherFocusReason);
        txtDateiname_->selectAll();
    }
}

// The base class version is not called: the outcome travels in wahl_, not in QDialog's result
// code. Clearing sucheLaeuft_ makes a running search stop at its next call of `weiter`, so it does
// not go on behind a hidden window.
void frmDatei::reject() {
    // Escape and the window's close box leave the dialog like its cancel button.
    sucheLaeuft_ = false;
    cmdAbbrechen_Click();
}

void frmDatei::cmdHilfe_Click() {
    a_.HilfeFensterZeigen(700);
}

bool frmDatei::eventFilter(QObject* o, QEvent* e) {
    if (o == txtDateiname_ && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            txtDateiname_Eingabe();
            // Returning true consumes the key. Passed on, it would reach the dialog as well and
            // could act a second time.
            return true;
        }
    }
    if (o == txtDateiname_ && e->type() == QEvent::MouseButtonDblClick) {
        QFont f = txtDateiname_->font();
        f.setItalic(!f.italic());
        txtDateiname_->setFont(f);
    } else if (o == txtSearchSpec_ && e->type() == QEvent::FocusIn) {
        // Delayed until the event loop runs again: the mouse press that brings the focus also
        // places the cursor and would undo a selection made right now.
        QTimer::singleShot(0, txtSearchSpec_, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(o, e);
}

// Prepares the dialog for one use. Which of load and save is enabled also decides what Enter and a
// double click do, see txtDateiname_Eingabe.
void frmDatei::Einrichten(const QString& titel, bool laden, bool speichern, bool sicherung,
                          const QStringList& dateitypen, const QString& typtext) {
    setWindowTitle(titel);
    cmdLaden_->setEnabled(laden);
    cmdSpeichern_->setEnabled(speichern);
    chkBackUp_->setEnabled(sicherung);
    lblBackUp_->setEnabled(sicherung);
    chkBackUp_->setChecked(a_.werte().SicherungAn != 0);
    cmbAppend_->clear();
    cmbAppend_->addItems(dateitypen);
    // Comes after addItems, because filling an empty box selects its first entry and with it sets
    // the text. An empty pattern below leaves the file list's earlier filter in force.
    cmbAppend_->setEditText(typtext);
    // The list shows what the type box says.
    const QString muster = MusterVon(typtext);
    if (!muster.isEmpty()) filList_->setMuster(muster);
}

// Shows the dialog and returns the user's choice. Three outcomes must be kept apart: no value
// after a cancel, an empty path when the user confirmed without naming a file, and otherwise the
// path.
Dateiwahl frmDatei::ModalZeigen() {
    // Must come first: the dialog object is reused, and a window closed without a choice would
    // otherwise return the previous one. The two lists are refreshed for the same reason, since
    // files may have changed in the meantime.
    wahl_.reset();
    dirList_->Aktualisieren();
    filList_->Aktualisieren();
    a_.plattform().DialogZeigen(*this);
    namensfeldVorn_ = false;
    return wahl_;
}

Dateiwahl frmDatei::Waehlen(const Dateiwunsch& wunsch) {
    Einrichten(wunsch.titel, !wunsch.speichern, wunsch.speichern, wunsch.sicherung,
               wunsch.dateitypen, wunsch.typtext);
    // setText also clears the field's modified flag. FeldAlsOrdnerOderMuster relies on that to
    // tell an untouched proposal from typed text.
    txtDateiname_->setText(wunsch.vorschlag.isEmpty() ? QStringLiteral("*.*") : wunsch.vorschlag);
    // Valid for this one showing: showEvent reads it and ModalZeigen clears it. A call of
    // ModalZeigen without Waehlen leaves the focus where it is.
    namensfeldVorn_ = true;
    return ModalZeigen();
}

bool frmDatei::versteckteOrdner() const {
    return dirList_->versteckte();
}

void frmDatei::setVersteckteOrdner(bool an) {
    // Setting the box does not run chkVersteckt_Click, so the list has to be told separately.
    chkVersteckt_->setChecked(an);
    dirList_->setVersteckte(an);
}

void frmDatei::chkVersteckt_Click() {
    dirList_->setVersteckte(chkVersteckt_->isChecked());
}

QString frmDatei::ordner() const {
    return dirList_->pfad();
}

// Stores the folder that "delete folder" acts on and that a search reset returns to. It is kept
// apart from the folder shown: OrdnerZeigen does not touch it, while a click in the folder list
// does. It is stored absolute and cleaned, so later changes of the current folder do not affect
// it.
void frmDatei::setArbeitsordner(const QString& ordner) {
    arbeitsordner_ = QDir::cleanPath(QFileInfo(ordner).absoluteFilePath());
}

// The other views take their folder from dirList_ after the change, not from the argument, so they
// agree with whatever the list settled on.
void frmDatei::OrdnerZeigen(const QString& ordner) {
    dirList_->setPfad(ordner);
    filList_->setPfad(dirList_->pfad());
    lblDir_->setText(dirList_->pfad());
    LaufwerkZeigen(dirList_->pfad());
}

// ---------------------------------------------------------------------------
// Choosing a file.

void frmDatei::filList_Click(int index) {
    // Records a chosen file in all its forms: bytes for file access, text for display and
    // comparison. These fields belong together and are set together here; feldDatei,
    // cmdLaden_Click and Dateiloeschen depend on their matching.
    const QListWidgetItem* item = filList_->item(index);
    if (!item) return;
    dateiOrdner_ = filList_->pfad();
    if (!dateiOrdner_.endsWith(QLatin1Char('/'))) dateiOrdner_ += QLatin1Char('/');
    gewaehlterName_ = filList_->name(index);
    gewaehlterText_ = item->text();
    // Built from the name's own bytes instead of the item's text, which may contain replacement
    // characters.
    gewaehlt_ = B(dateiOrdner_) + gewaehlterName_;
    gewaehlteDatei_ = dateiOrdner_ + item->text();
    txtDateiname_->setText(item->text());
    if (filList_->currentRow() != index) filList_->setCurrentRow(index);
}

// The file the name field stands for. The stored bytes are used only while the text is still the
// clicked one and its folder is still shown. If x.txt was clicked in /a and the list now shows /b,
// the stored path no longer matches and the result is x.txt in /b.
std::string frmDatei::feldDatei() const {
    const QString text = txtDateiname_->text();
    const std::string ordner = B(filList_->pfad());
    if (!gewaehlt_.empty() && text == gewaehlterText_ &&
        gewaehlt_ == PfadIn(ordner, gewaehlterName_))
        return gewaehlt_;
    return PfadIn(ordner, B(text));
}

void frmDatei::filList_DblClick(int index) {
    filList_Click(index);
    txtDateiname_Eingabe();
}

// Shared by Enter in the name field, Enter in the file list and a double click. Load takes
// precedence if both buttons are enabled; with both disabled nothing happens.
void frmDatei::txtDateiname_Eingabe() {
    if (cmdLaden_->isEnabled())
        cmdLaden_Click();
    else if (cmdSpeichern_->isEnabled())
        cmdSpeichern_Click();
}

// Accepts a choice and closes the dialog. An empty path still counts as a choice, unlike the reset
// in cmdAbbrechen_Click.
void frmDatei::Nehmen(std::string pfad) {
    wahl_ = std::move(pfad);
    hide();
}

// Lets a typed pattern or folder steer the lists instead of ending the dialog. True means the
// input has been used up and the caller must return with the dialog still open; false means the
// field is to be read as a file name.
bool frmDatei::FeldAlsOrdnerOderMuster() {
    const QString text = txtDateiname_->text();
    // A proposal or a clicked name left as it is names a file, if any.
    if (text.isEmpty() || !txtDateiname_->isModified()) return false;
    // Wildcards are tested before the text is read as a path, so a pattern is not looked up on the
    // disk.
    if (text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'))) {
        filList_->setMuster(text);
        // With the flag cleared, a second Enter does not set the same filter again: when loading,
        // it goes on to take the list's current entry.
        txtDateiname_->setModified(false);
        txtDateiname_->selectAll();
        return true;
    }
    const QString pfad = TextAlsPfad(text, filList_->pfad());
    if (!QFileInfo(pfad).isDir()) return false;
    OrdnerZeigen(pfad);
    // Puts the current filter in place of the folder's name, so that the next Enter does not look
    // for that folder inside itself.
    txtDateiname_->setText(filList_->muster());
    txtDateiname_->selectAll();
    return true;
}

void frmDatei::cmdLaden_Click() {
    if (FeldAlsOrdnerOderMuster()) return;
    const QString text = txtDateiname_->text();
    // Nothing typed: the current entry of the list, however it was chosen
    // (empty when there is none). The path keeps its letter case (the file
    // systems here tell cases apart) and its bytes.
    if (text.isEmpty() || text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'))) {
        if (filList_->currentRow() < 0) {
            // Confirmed with neither a name nor a current entry: an empty path, not a cancel.
            Nehmen({});
            return;
        }
        // Fills the fields of the clicked file from the current row. The comparison that follows
        // then succeeds, so the last line of this method deals with typed names.
        filList_Click(filList_->currentRow());
    }
    if (!gewaehlt_.empty() && txtDateiname_->text() == gewaehlterText_) {
        Nehmen(feldDatei());
        return;
    }
    // Unlike saving, loading accepts a path that leads out of the shown folder, for example
    // "../b.txt" or an absolute one.
    Nehmen(B(TextAlsPfad(text, filList_->pfad())));
}

// Accepts a plain name for the shown folder. Unlike loading, an empty field does not fall back on
// the list's current entry but gives an empty path.
void frmDatei::cmdSpeichern_Click() {
    if (FeldAlsOrdnerOderMuster()) return;
    const QString name = txtDateiname_->text();
    // A name with a folder in it would save outside the shown folder, a
    // hidden one could never be found again, and a pattern names no file:
    // the dialog stays for another.
    if (!name.isEmpty() && (!NameImOrdner(B(name)) || name.contains(QLatin1Char('*')) ||
                            name.contains(QLatin1Char('?')))) {
        a_.plattform().Nachricht(
            NichtZulaessig, Symbol::Ausrufezeichen, Knoepfe::OK,
            QString::fromUtf8(DateifehlerTitel.data(),
                              static_cast<qsizetype>(DateifehlerTitel.size())));
        txtDateiname_->setFocus(Qt::OtherFocusReason);
        txtDateiname_->selectAll();
        // wahl_ stays unset and the window open, so the user can correct the selected name.
        return;
    }
    Nehmen(name.isEmpty() ? std::string() : PfadIn(B(dirList_->pfad()), B(name)));
}

void frmDatei::cmdAbbrechen_Click() {
    wahl_.reset();
    hide();
}

void frmDatei::chkBackUp_Click() {
    a_.sitzung().setSicherungAn(chkBackUp_->isChecked());
}

void frmDatei::cmbAppend_Click(int index) {
    const QString muster = MusterVon(cmbAppend_->itemText(index));
    if (!muster.isEmpty()) filList_->setMuster(muster);
}

// ---------------------------------------------------------------------------
// Folders and drives.

void frmDatei::dirList_Click(int index) {
    if (QListWidgetItem* item = dirList_->item(index)) {
        dirList_->setCurrentItem(item);
        setArbeitsordner(dirList_->markiert());
    }
}

void frmDatei::dirList_Eingabe() {
    OrdnerZeigen(dirList_->markiert());
}

void frmDatei::dirList_MouseUp() {
    OrdnerZeigen(dirList_->markiert());
}

void frmDatei::dirList_LostFocus() {
    if (dirList_->markiert() != dirList_->pfad()) dirList_->setPfad(dirList_->markiert());
}

// Lists the mounted volumes. The entry's text may carry a label, as in "/mnt/usb  [STICK]", while
// its data holds the bare root "/mnt/usb"; LaufwerkZeigen and drvList_Change work with the data.
void frmDatei::LaufwerkeFuellen() {
    const QSignalBlocker sperre(drvList_);
    drvList_->clear();
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid()) continue;
        QString text = v.rootPath();
        const QString name = v.displayName();
        // Qt returns the root path as display name when a volume has none, so the label is left
        // out instead of repeating the path.
        if (!name.isEmpty() && name != v.rootPath())
            text += QStringLiteral("  [") + name + QLatin1Char(']');
        drvList_->addItem(text, v.rootPath());
    }
    LaufwerkZeigen(dirList_->pfad());
}

// Selects the volume that contains `ordner`. If its root is not in the box, the selection stays as
// it was.
void frmDatei::LaufwerkZeigen(const QString& ordner) {
    if (ordner.isEmpty()) return;
    const QSignalBlocker sperre(drvList_);
    const int i = drvList_->findData(QStorageInfo(ordner).rootPath());
    if (i >= 0) drvList_->setCurrentIndex(i);
}

void frmDatei::drvList_Change(int index) {
    const QString wurzel = drvList_->itemData(index).toString();
    const QFileInfo info(wurzel);
    // A folder can be listed only with read permission and entered only with execute permission,
    // so both are required before the drive is changed.
    if (wurzel.isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable()) {
        a_.plattform().Hinweis(QStringLiteral("Diskette ?!"), Programmtitel);
        // The box already shows the refused drive at this point; this sets it back to that of the
        // folder still displayed.
        LaufwerkZeigen(dirList_->pfad());
        return;
    }
    dirList_->setPfad(wurzel);
}

// ---------------------------------------------------------------------------
// File and folder operations.

void frmDatei::cmdDatei_Click(int i) {
    switch (i) {
    case 0:
        Dateikopieren();
        break;
    case 1:
        Dateiloeschen();
        break;
    case 2:
        SuchmodusSetzen(true);
        break;
    case 3:
        Dateieditieren();
        break;
    default:
        break;
    }
}

void frmDatei::cmdOrdner_Click(int i) {
    if (i == 0)
        OrdnerAnlegen();
    else if (i == 1)
        OrdnerLoeschen();
}

// Asks until the name is acceptable; an empty result means the user cancelled or entered nothing,
// and callers stop there. At most 8 characters are allowed: "Auswertg" passes, "Auswertung" with
// 10 brings the same question again, without a message.
QString frmDatei::NameErfragen(const QString& titel, const QString& aufforderung) {
    // A plain name only: a separator, "." or ".." would reach another folder.
    for (;;) {
        const std::optional<QString> antwort = a_.plattform().Eingabe(titel, aufforderung, {});
        if (!antwort || antwort->isEmpty()) return {};
        if (antwort->size() <= 8 && NameImOrdner(B(*antwort))) return *antwort;
    }
}

void frmDatei::Dateikopieren() {
    Plattform& p = a_.plattform();
    const std::string ordner = B(filList_->pfad());
    const QString name = txtDateiname_->text();
    const std::string quelle = feldDatei();
    // The copy keeps the ending of its source: it is appended to the new name as it stands, so the
    // limit of 8 characters applies to the part the user types.
    const std::string endung = Dateiendung(Dateititel(quelle));
    p.Hinweis(name, Programmtitel);
    p.Hinweis(T(endung), Programmtitel);
    p.Hinweis(T(quelle), Programmtitel);
    const QString neu =
        NameErfragen(QStringLiteral("Datei kopieren !"),
                     QStringLiteral("Wie soll die neue Datei\r\n( Auswertung, etc. )\r\nheißen ?"));
    if (neu.isEmpty()) return;
    const std::string ziel = PfadIn(ordner, B(neu) + endung);
    p.Hinweis(neu, Programmtitel);
    p.Hinweis(T(ziel), Programmtitel);
    if (EintragVorhanden(ziel)) {
        // The second button, "no", is preselected, so a hasty Enter does not overwrite the
        // existing file.
        const Antwort a = p.Nachricht(
            QStringLiteral("Die Datei\r\n") + T(ziel) +
                QStringLiteral(
                    "\r\nist bereits vorhanden !\r\n\r\nSoll ich diese Datei überschreiben ?"),
            Symbol::Stop, Knoepfe::JaNein, QStringLiteral("Datei kopieren !"), Vorauswahl::Zweiter);
        if (a != Antwort::Ja) {
            a_.MeldungZeigen(0, QStringLiteral("Keine Datei kopiert !"), 0, QStringLiteral("Aha"));
            return;
        }
    }
    // Only a file of the shown folder is copied; a typed name with a folder
    // in it copies nothing.
    const bool imOrdner =
        NameImOrdner(Dateititel(quelle)) && quelle == PfadIn(ordner, Dateititel(quelle));
    // The order matters: for a source outside the folder the condition is decided at once and
    // DateiKopieren is not called. Both cases end in the same message.
    if (!imOrdner || DateiKopieren(quelle, ziel) != 0)
        a_.MeldungZeigen(0,
                         QStringLiteral("Ich konnte die Datei  '") + name +
                             QStringLiteral("'  nicht kopieren !"),
                         0, QStringLiteral("Schade"));
    filList_->Aktualisieren();
}

void frmDatei::Dateiloeschen() {
    Plattform& p = a_.plattform();
    const QString name = txtDateiname_->text();
    p.Hinweis(name, Programmtitel);
    // A field with a pattern in it names no single file, so the command ends without a question.
    if (name.contains(QLatin1Char('*'))) return;
    // Both questions name the very file that goes: the clicked one, with its folder.
    const QString ziel = gewaehlteDatei_;
    if (ziel.isEmpty()) {
        p.Nachricht(QStringLiteral("Keine Datei selektiert!"), Symbol::Keins, Knoepfe::OK,
                    QStringLiteral("Hinweis"));
        return;
    }
    const QString titel = QStringLiteral("Datei löschen");
    if (p.Nachricht(QStringLiteral("Ich lösche die Datei \n\n") + ziel, Symbol::Stop,
                    Knoepfe::JaNein, titel, Vorauswahl::Zweiter) != Antwort::Ja) {
        a_.MeldungZeigen(0, QStringLiteral("Keine Datei gelöscht !"), 0, QStringLiteral("Aha"));
        return;
    }
    if (p.Nachricht(QStringLiteral("Soll ich die Datei \n") + ziel +
                        QStringLiteral("\n wirklich löschen ?"),
                    Symbol::Stop, Knoepfe::JaNein, titel, Vorauswahl::Zweiter) != Antwort::Ja)
        return;
    // Uses the stored bytes, while the questions showed the display text of the same entry.
    // filList_Click sets both in one go, so they name the same file.
    DateiLoeschen(gewaehlt_);
    filList_->Aktualisieren();
}

void frmDatei::Dateieditieren() {
    if (txtDateiname_->text().isEmpty()) {
        a_.plattform().Nachricht(QStringLiteral("Keine Datei selektiert!"), Symbol::Keins,
                                 Knoepfe::OK, QStringLiteral("Hinweis"));
        return;
    }
    QStringList argumente;
    // With no file clicked so far, the editor is started without an argument instead of being
    // refused.
    if (!gewaehlteDatei_.isEmpty()) argumente << gewaehlteDatei_;
    if (!a_.plattform().ProgrammStarten(Werkzeug::Editor, argumente))
        a_.MeldungZeigen(0, QStringLiteral("Ich kann den Texteditor nicht starten !"), 0,
                         QStringLiteral("Schade"));
}

// Repeats the question only when the name is already taken; any other failure ends the command
// with a message.
void frmDatei::OrdnerAnlegen() {
    for (;;) {
        const QString name =
            NameErfragen(QStringLiteral("Ordner anlegen !"),
                         QStringLiteral("Wie soll der neue Ordner\r\n( Verzeichnis )\r\nheißen ?"));
        if (name.isEmpty()) return;
        const QString ordner = dirList_->pfad();
        setArbeitsordner(ordner);
        // The qualification is required: inside the class the plain name means this member
        // function, which takes no arguments and hides the free function.
        const int code = varlo::OrdnerAnlegen(PfadIn(B(ordner), B(name)));
        if (code == Fehlercode::DateiVorhanden) {
            a_.MeldungZeigen(
                0,
                QStringLiteral("Ordner  '") + name +
                    QStringLiteral("'  ist schon vorhanden, bitte neuen Namen wählen !"),
                0, QStringLiteral("wird gemacht ..."));
            continue;
        }
        if (code != 0) {
            a_.MeldungZeigen(0,
                             QStringLiteral("Ich konnte den Ordner  '") + name +
                                 QStringLiteral("'  nicht anlegen !"),
                             0, QStringLiteral("Schade"));
            return;
        }
        dirList_->Aktualisieren();
        a_.MeldungZeigen(0,
                         QStringLiteral("Neuer Ordner  '") + name +
                             QStringLiteral("'  angelegt in ") + ordner,
                         0, QStringLiteral("Sehr gut"));
        return;
    }
}

// Deletes arbeitsordner_, the folder last set by a click, which need not be the one the lists
// show. Both questions have to be answered with yes, and "no" is preselected in each.
void frmDatei::OrdnerLoeschen() {
    Plattform& p = a_.plattform();
    const QString name = arbeitsordner_;
    p.Hinweis(QStringLiteral("Ordner : ") + name, Programmtitel);
    const QString titel = QStringLiteral("Ordner löschen");
    if (p.Nachricht(QStringLiteral("Ich lösche den Ordner \n\n") + name, Symbol::Stop,
                    Knoepfe::JaNein, titel, Vorauswahl::Zweiter) != Antwort::Ja) {
        a_.MeldungZeigen(0, QStringLiteral("Keinen Ordner gelöscht !"), 0, QStringLiteral("Danke"));
        return;
    }
    if (p.Nachricht(QStringLiteral("Soll ich den Ordner \n") + name +
                        QStringLiteral("\n wirklich löschen ?"),
                    Symbol::Stop, Knoepfe::JaNein, titel, Vorauswahl::Zweiter) != Antwort::Ja) {
        a_.MeldungZeigen(0, QStringLiteral("Keinen Ordner gelöscht !"), 0,
                         QStringLiteral("In Ordnung"));
        return;
    }
    // Only an empty folder goes; its contents are never removed with it.
    if (varlo::OrdnerLoeschen(B(name)) != 0) {
        a_.MeldungZeigen(0,
                         QStringLiteral("Den Ordner\n' ") + name +
                             QStringLiteral(" '\nkonnte ich nicht löschen (nicht leer ?) !"),
                         0, QStringLiteral("Schade"));
        return;
    }
    LaufwerkeFuellen();
    a_.MeldungZeigen(
        0, QStringLiteral("Ich habe den Ordner\n' ") + name + QStringLiteral(" '\ngelöscht !"), 0,
        QStringLiteral("Na also"));
    // The deleted folder must not remain the working folder, so its parent takes over: after
    // /a/b/c it is /a/b.
    setArbeitsordner(QFileInfo(name).absolutePath());
    dirList_->Aktualisieren();
    // The file list may have been showing the deleted folder. It then follows the folder list, and
    // the label is updated with it.
    if (!QFileInfo(filList_->pfad()).isDir()) {
        filList_->setPfad(dirList_->pfad());
        lblDir_->setText(dirList_->pfad());
    }
}

// ---------------------------------------------------------------------------
// Search mode.

void frmDatei::SuchmodusSetzen(bool an) {
    // Set before Anordnen, which picks the panels' left edges by it. The folder panel serves both
    // modes and is shown again on leaving, because a search hides it.
    suchmodus_ = an;
    picDatei_->setVisible(!an);
    picButtons_->setVisible(!an);
    picSuchen_->setVisible(an);
    if (!an) picList_->show();
    Anordnen();
}

// The pattern filters the file list while it is being typed, before any search is started.
void frmDatei::txtSearchSpec_Change() {
    filList_->setMuster(txtSearchSpec_->text());
}

// During a run the click only lowers the flag; the search ends when `weiter` next returns it, and
// the window stays in search mode. Otherwise the button leaves the search mode.
void frmDatei::cmdAbbruch_Click() {
    if (suchstand_ == Suchstand::Laeuft) {
        sucheLaeuft_ = false;
        return;
    }
    SuchmodusSetzen(false);
}

// Goes from displayed results back to the ready state: empties the list, restores the captions and
// returns to arbeitsordner_, whatever folder the search ran in.
void frmDatei::SucheZuruecksetzen() {
    lstFoundFiles_->clear();
    lblCount_->setText(QStringLiteral("0 "));
    sucheLaeuft_ = false;
    suchstand_ = Suchstand::Bereit;
    cmdSuche_->setText(Such);
    cmdAbbruch_->setText(Abbruch);
    dirList_->setPfad(arbeitsordner_);
    LaufwerkZeigen(dirList_->pfad());
}

// One button for two steps, depending on suchstand_: from Bereit it runs a search and ends in
// Ergebnis, from Ergebnis it resets to Bereit. Suchen returns only when the run is over, so the
// lines after it already deal with the finished result.
void frmDatei::cmdSuche_Click() {
    // A click that arrives while the search hands over pending input must not
    // start a second search inside the first.
    if (suchstand_ == Suchstand::Laeuft) return;
    picList_->hide();
    if (suchstand_ == Suchstand::Ergebnis) {
        picList_->show();
        SucheZuruecksetzen();
        txtSearchSpec_->setFocus();
        return;
    }
    if (dirList_->pfad() != dirList_->markiert()) {
        dirList_->setPfad(dirList_->markiert());
        return;
    }
    cmdAbbruch_->setText(Cancel);
    filList_->setMuster(txtSearchSpec_->text());
    Suchen();
    filList_->setPfad(dirList_->pfad());
    // Until this line the state is still Laeuft, so clicks handled while Suchen shows its closing
    // messages cannot start another search either.
    suchstand_ = Suchstand::Ergebnis;
    cmdSuche_->setText(Zurueck);
    cmdSuche_->setFocus();
    cmdAbbruch_->setText(Abbruch);
}

// Runs the search in the calling thread and keeps the window responsive from within the `weiter`
// callback. Results are collected in offeneErgebnisse_ and moved to the list in batches.
void frmDatei::Suchen() {
    suchstand_ = Suchstand::Laeuft;
    sucheLaeuft_ = true;
    // A negative value makes the first call of `weiter` process input at once instead of waiting
    // for the interval.
    letzteVerarbeitung_ = -1;
    QElapsedTimer uhr;
    uhr.start();
    Suchlauf lauf;
    lauf.weiter = [&] {
        // If a function is set in EingabenVerarbeiten, it replaces the event loop and is called
        // every time, without regard to the interval.
        if (EingabenVerarbeiten) {
            ErgebnisseUebernehmen();
            EingabenVerarbeiten();
        } else if (letzteVerarbeitung_ < 0 ||
                   uhr.elapsed() - letzteVerarbeitung_ >= VerarbeitungsabstandMs) {
            ErgebnisseUebernehmen();
            // This is where a click on the cancel button or the closing of the window gets through
            // and clears sucheLaeuft_. The flag is therefore read after it, in the return
            // statement.
            QCoreApplication::processEvents();
            // Taken after the events were handled, so their own duration does not count. If
            // handling ends at 30 ms, the next turn comes at 40 ms or later, which leaves the
            // search time to proceed even when painting is slow.
            letzteVerarbeitung_ = uhr.elapsed();
        }
        return sucheLaeuft_;
    };
    lauf.gefunden = [this](std::vector<std::string>& dateien) {
        for (const std::string& d : dateien)
            offeneErgebnisse_.append(T(d));
    };
    Suchende ende = Suchende::Fertig;
    try {
        ende = OrdnerDurchsuchen(B(dirList_->pfad()),
                                 Dateimuster(txtSearchSpec_->text().toStdString()), lauf);
    } catch (const std::bad_alloc&) {
        // Drops the batch not yet shown, which frees memory before the message; entries already in
        // the list stay.
        offeneErgebnisse_.clear();
        a_.plattform().Hinweis(
            QStringLiteral("You've filled the listbox. Search being abandoned..."), Programmtitel);
    }
    // Fetches what was found after the last call of `weiter`; without it the end of the result
    // list would be missing. It comes before the messages, so the list is up to date while they
    // are read.
    ErgebnisseUebernehmen();
    if (ende == Suchende::Fehler)
        a_.plattform().Hinweis(QStringLiteral("Die Suche ist abgebrochen:\r\n") + T(lauf.fehler),
                               Programmtitel);
    // The list alone would look complete.
    if (lauf.ungelesen > 0)
        a_.plattform().Hinweis(T(UngeleseneOrdnerText(lauf.ungelesen)), Programmtitel);
    sucheLaeuft_ = false;
}

// Moves what the search found since the last look into the result list in one
// go, so the list is laid out and painted once per batch, not once per entry.
void frmDatei::ErgebnisseUebernehmen() {
    // `weiter` calls this whether or not anything was found, so an empty batch leaves the list and
    // the counter alone.
    if (offeneErgebnisse_.isEmpty()) return;
    lstFoundFiles_->addItems(offeneErgebnisse_);
    offeneErgebnisse_.clear();
    // The count is read from the list itself, so it covers all batches so far and not just the
    // latest one.
    lblCount_->setText(QString::number(lstFoundFiles_->count()) + QLatin1Char(' '));
}

} // namespace varlo::ui
