/*
 * Edits the names of the groups and kinds in one dialog, with a field for each that the game has
 * at opening. Beside each field the dialog keeps the name last loaded; a field that differs from
 * it has been typed in and is left alone when the game changes. OK first checks the typed names,
 * then gathers them, closes and writes them in a single change through the session.
 * TextNichtHaltbar, which decides whether the game file can hold a text, also serves the note
 * dialog.
 */
#include "frmNamen.h"

#include "bilder.h"
#include "model/spiel.h"
#include "persistence/spieldatei.h"
#include "ui/common/anwendung.h"
#include "ui/common/fenster.h"
#include "ui/common/hilfe.h"
#include "ui/common/spielsitzung.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace varlo::ui {

namespace {

constexpr int BildSeite = 20;
// Kinds shown without scrolling; a game with more kinds scrolls.
constexpr int SichtbareArten = 11;

QString Nummernname(const QString& wort, int i) {
    return QStringLiteral("%1 %2").arg(wort).arg(i);
}

} // namespace

// Returns the reason as a German phrase for the user, or an empty string if the text can be kept.
// Characters above 0xFF are refused first: "ü" (0xFC) passes, "€" (0x20AC) does not.
QString TextNichtHaltbar(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return QStringLiteral("das Zeichen „%1“ kann die Spieldatei nicht speichern").arg(c);
    // What the game file gives back: written as a name and read again by
    // the reader's rule for an item (a quote and a comma together, say, do
    // not survive). Every text line of the file follows that rule.
    Spiel probe = NeuesStandardspiel();
    // Group 1 of a throwaway game carries the text through writing and reading; the game in play
    // is not touched.
    probe.Gruppenname(1) = text.toStdString();
    Spiel gelesen = NeuesStandardspiel();
    SpielDateiLesenText(gelesen, SpielDateiText(probe));
    // Comparing the outcome spares a second copy of the reader's rules here: whatever comes back
    // different is refused.
    if (gelesen.Gruppenname(1) != probe.Gruppenname(1))
        return QStringLiteral("Anführungszeichen mit Komma oder am Anfang kann die Spieldatei "
                              "nicht halten");
    return {};
}

frmNamen::frmNamen(Anwendung& anwendung, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      a_(anwendung) {
    setObjectName(QStringLiteral("frmNamen"));
    setWindowTitle(QStringLiteral("Namen"));
    setAttribute(Qt::WA_DeleteOnClose);
    HilfeSetzen(this, QStringLiteral("  "));

    const Spiel& s = a_.spiel();
    auto* spalten = new QHBoxLayout;
    auto feldMachen = [this](const QString& name, const QString& hilfe) {
        auto* feld = new QLineEdit(this);
        feld->setObjectName(name);
        feld->setMaxLength(MaxLaenge);
        feld->setMinimumWidth(fontMetrics().horizontalAdvance(QString(22, QLatin1Char('n'))));
        HilfeSetzen(feld, hilfe);
        return feld;
    };
    // Puts one picture and one field into a row of the grid, which hands both to the widget owning
    // the layout. The number appears in the picture's place if there is none.
    auto zeileMachen = [](QGridLayout* raster, int zeile, const QString& bild, int nummer,
                          QLineEdit* feld) {
        auto* b = new SvgBild(bild, QString::number(nummer));
        b->setFixedSize(BildSeite, BildSeite);
        raster->addWidget(b, zeile, 0);
        raster->addWidget(feld, zeile, 1);
    };

    auto* fraGruppen = new QGroupBox(QStringLiteral(" Spielgruppen "), this);
    fraGruppen->setObjectName(QStringLiteral("fraGruppen"));
    auto* gruppen = new QGridLayout(fraGruppen);
    // Entry 0 is a null pointer, so the fields are indexed by the group's own number from 1 on.
    txtGruppenname_.assign(1, nullptr);
    for (int g = 1; g <= s.AnzGruppen; ++g) {
        QLineEdit* feld = feldMachen(QStringLiteral("txtGruppenname_%1").arg(g),
                                     QStringLiteral("  Name der Gruppe %1").arg(g));
        // The grid counts rows from 0, the groups from 1. A group beyond MaxGruppen would show the
        // last shield.
        zeileMachen(gruppen, g - 1, SchildBildPfad(std::min(g, MaxGruppen)), g, feld);
        txtGruppenname_.push_back(feld);
    }
    // The empty row below the last group takes the spare height; otherwise the fields would spread
    // out beside the longer list of kinds.
    gruppen->setRowStretch(s.AnzGruppen, 1);
    auto* links = new QVBoxLayout;
    links->addWidget(fraGruppen);

    auto* fraArten = new QGroupBox(QStringLiteral(" Besitzarten "), this);
    fraArten->setObjectName(QStringLiteral("fraArten"));
    auto* artInhalt = new QWidget;
    auto* arten = new QGridLayout(artInhalt);
    arten->setContentsMargins(0, 0, 0, 0);
    txtBesitzname_.assign(1, nullptr);
    for (int k = 1; k <= s.AnzArten; ++k) {
        QLineEdit* feld = feldMachen(QStringLiteral("txtBesitzname_%1").arg(k),
                                     QStringLiteral("  Name der Besitzart %1").arg(k));
        // Kinds beyond the eleventh get an empty path, and SvgBild then shows their number on
        // grey.
        zeileMachen(arten, k - 1, k <= SichtbareArten ? ArtBildPfad(k) : QString(), k, feld);
        txtBesitzname_.push_back(feld);
    }
    auto* artRahmen = new QVBoxLayout(fraArten);
    if (s.AnzArten > SichtbareArten) {
        auto* rollen = new QScrollArea(fraArten);
        rollen->setObjectName(QStringLiteral("rolArten"));
        rollen->setWidget(artInhalt);
        rollen->setWidgetResizable(true);
        rollen->setFrameShape(QFrame::NoFrame);
        // The size is settled first, because the visible height is taken from it as a share: 22
        // kinds in a content 572 high leave 572 * 11 / 22 = 286 for the scroll area.
        artInhalt->adjustSize();
        rollen->setMinimumSize(artInhalt->sizeHint().width() + 20,
                               artInhalt->sizeHint().height() * SichtbareArten / s.AnzArten);
        artRahmen->addWidget(rollen);
    } else {
        artRahmen->addWidget(artInhalt);
    }

    spalten->addLayout(links);
    spalten->addWidget(fraArten);

    cmdOK_ =
        new QPushButton(SvgIcon(QStringLiteral(":/settings/ok.svg")), QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    // The Enter key in a name field thereby works like a click on OK.
    cmdOK_->setDefault(true);
    HilfeSetzen(cmdOK_, QStringLiteral("  Namen übernehmen"));
    cmdAbbruch_ = new QPushButton(SvgIcon(QStringLiteral(":/settings/abbruch.svg")),
                                  QStringLiteral("Abbruch"), this);
    cmdAbbruch_->setObjectName(QStringLiteral("cmdAbbruch"));
    HilfeSetzen(cmdAbbruch_, QStringLiteral("  Namen verwerfen"));
    for (QPushButton* b : {cmdOK_, cmdAbbruch_})
        b->setIconSize(QSize(BildSeite, BildSeite));
    connect(cmdOK_, &QPushButton::clicked, this, &frmNamen::cmdOK_Click);
    connect(cmdAbbruch_, &QPushButton::clicked, this, &frmNamen::cmdAbbruch_Click);
    EscapeBricht(this, [this] { cmdAbbruch_Click(); });
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdOK_);
    knoepfe->addWidget(cmdAbbruch_);
    knoepfe->addStretch(1);

    auto* ganz = new QVBoxLayout(this);
    ganz->addLayout(spalten);
    ganz->addLayout(knoepfe);
    // Runs after all fields exist and before the size is fixed.
    Fuellen();
    setFixedSize(sizeHint());
    // Over the middle of the main window, also where no window manager places it.
    if (parent) move(parent->window()->geometry().center() - rect().center());
    connect(&a_.sitzung(), &Spielsitzung::geaendert, this, &frmNamen::Fuellen);
    connect(&a_.sitzung(), &Spielsitzung::gesichert, this, &frmNamen::Fuellen);
}

// Null for a number without a field. The loops over the fields count up from 1 and stop at this
// null, so they need no separate count.
QLineEdit* frmNamen::gruppenfeld(int g) const {
    return g >= 1 && g < static_cast<int>(txtGruppenname_.size())
               ? txtGruppenname_[static_cast<std::size_t>(g)]
               : nullptr;
}

QLineEdit* frmNamen::artfeld(int k) const {
    return k >= 1 && k < static_cast<int>(txtBesitzname_.size())
               ? txtBesitzname_[static_cast<std::size_t>(k)]
               : nullptr;
}

void frmNamen::Feldfuellen(QLineEdit* feld, QString& vorher, const Liste<std::string>& namen, int i,
                           int anzahl) {
    // A group or kind the game no longer has cannot be named.
    const bool da = i <= anzahl && namen.gueltig(i);
    // `anzahl` is the game's present count, which may be lower than at opening. The field then
    // stays visible but is disabled, and cmdOK_Click passes over it.
    feld->setEnabled(da);
    const QString name = da ? QString::fromStdString(namen(i)) : QString();
    // Follows the game just as long as the field still shows the name last loaded. With "Rot"
    // loaded and "Rote" typed, a change in the game leaves "Rote" standing, while `vorher` takes
    // the new name for the comparison on OK.
    if (feld->text() == vorher) feld->setText(name);
    vorher = name;
}

void frmNamen::Fuellen() {
    const Spiel& s = a_.spiel();
    // The number of fields is fixed at opening, so this enlarges the lists on the first call and
    // leaves them as they are afterwards. The new empty entries match the empty fields, which
    // therefore get their names at once. Groups added to the game later get no field.
    gruppeVorher_.resize(txtGruppenname_.size());
    artVorher_.resize(txtBesitzname_.size());
    for (int g = 1; gruppenfeld(g); ++g)
        Feldfuellen(gruppenfeld(g), gruppeVorher_[static_cast<std::size_t>(g)], s.Gruppenname, g,
                    s.AnzGruppen);
    for (int k = 1; artfeld(k); ++k)
        Feldfuellen(artfeld(k), artVorher_[static_cast<std::size_t>(k)], s.Besitzname, k,
                    s.AnzArten);
}

void frmNamen::cmdOK_Click() {
    struct Feld {
        QLineEdit* feld;
        QString beschreibung;
        // Refers into gruppeVorher_ or artVorher_, whose size no longer changes once the dialog is
        // built.
        const QString& vorher;
    };
    std::vector<Feld> felder;
    for (int g = 1; gruppenfeld(g); ++g)
        felder.push_back({gruppenfeld(g), Nummernname(QStringLiteral("Gruppe"), g),
                          gruppeVorher_[static_cast<std::size_t>(g)]});
    for (int k = 1; artfeld(k); ++k)
        felder.push_back({artfeld(k), Nummernname(QStringLiteral("Besitzart"), k),
                          artVorher_[static_cast<std::size_t>(k)]});
    // All fields are checked before any name is taken over, so a refused name leaves the game as
    // it was. The first one refused is selected for typing again, and the dialog stays open.
    for (const Feld& f : felder) {
        // Names the user did not touch are not checked, so one already in the game cannot block
        // the others.
        if (!f.feld->isEnabled() || f.feld->text() == f.vorher) continue;
        const QString grund = TextNichtHaltbar(f.feld->text());
        if (grund.isEmpty()) continue;
        f.feld->setFocus(Qt::OtherFocusReason);
        f.feld->selectAll();
        a_.MeldungZeigen(5, f.beschreibung + QStringLiteral(": ") + grund, 0,
                         QStringLiteral("Nochmal !"));
        return;
    }
    // Only what the user typed goes into the game, over whatever it holds now.
    struct Name {
        bool gruppe;
        int i;
        std::string text;
    };
    std::vector<Name> namen;
    // Copies the text out of the field, because the change below works on `namen` alone and needs
    // no widget.
    auto aufnehmen = [&](QLineEdit* feld, const QString& vorher, bool gruppe, int i) {
        if (feld->isEnabled() && feld->text() != vorher)
            namen.push_back({gruppe, i, feld->text().toStdString()});
    };
    for (int g = 1; gruppenfeld(g); ++g)
        aufnehmen(gruppenfeld(g), gruppeVorher_[static_cast<std::size_t>(g)], true, g);
    for (int k = 1; artfeld(k); ++k)
        aufnehmen(artfeld(k), artVorher_[static_cast<std::size_t>(k)], false, k);
    // Closes before the game changes. Deletion waits for the event loop, so the members can still
    // be used in the next statement.
    close();
    a_.sitzung().Aendern(QStringLiteral("Namen"), [&namen](Spiel& s) {
        bool anders = false;
        for (const Name& n : namen) {
            Liste<std::string>& liste = n.gruppe ? s.Gruppenname : s.Besitzname;
            // Leaves out a number the list does not have and a name that is already there. If none
            // remains, `anders` stays false and the session learns that nothing has changed.
            if (!liste.gueltig(n.i) || liste(n.i) == n.text) continue;
            liste(n.i) = n.text;
            anders = true;
        }
        return anders;
    });
}

void frmNamen::cmdAbbruch_Click() {
    close();
}

} // namespace varlo::ui
