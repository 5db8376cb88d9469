/*
 * Edits the note of the game in a dialog that stays open while the game may change around it.
 * Fuellen loads the note at the start and after each session signal, and `vorher_` remembers what
 * the game held then, which tells typed text from text merely loaded. OK puts the text on one
 * line, checks that the game file can hold it and writes it through the session; cancelling just
 * closes.
 */
#include "frmBemerkung.h"

#include "bilder.h"
#include "frmNamen.h"
#include "ui/common/anwendung.h"
#include "ui/common/fenster.h"
#include "ui/common/hilfe.h"
#include "ui/common/spielsitzung.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace varlo::ui {

frmBemerkung::frmBemerkung(Anwendung& anwendung, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      a_(anwendung) {
    setObjectName(QStringLiteral("frmBemerkung"));
    setWindowTitle(QStringLiteral("Bemerkungen"));
    // The dialog deletes itself after closing, so nobody may keep a pointer to it beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    HilfeSetzen(this, QStringLiteral("  "));

    txtBemerkung_ = new QPlainTextEdit(this);
    txtBemerkung_->setObjectName(QStringLiteral("txtBemerkung"));
    // Field and `vorher_` are both empty at this point, so the field counts as untouched and takes
    // the note.
    Fuellen();
    txtBemerkung_->setTabChangesFocus(true);
    HilfeSetzen(txtBemerkung_,
                QStringLiteral("  Bemerkungen zum Spiel, werden mit ihm gespeichert"));
    const QFontMetrics fm = txtBemerkung_->fontMetrics();
    txtBemerkung_->setMinimumSize(fm.horizontalAdvance(QString(50, QLatin1Char('n'))),
                                  fm.lineSpacing() * 8);

    cmdOK_ =
        new QPushButton(SvgIcon(QStringLiteral(":/settings/ok.svg")), QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    HilfeSetzen(cmdOK_, QStringLiteral("  Bemerkungen übernehmen"));
    cmdAbbruch_ = new QPushButton(SvgIcon(QStringLiteral(":/settings/abbruch.svg")),
                                  QStringLiteral("Abbruch"), this);
    cmdAbbruch_->setObjectName(QStringLiteral("cmdAbbruch"));
    HilfeSetzen(cmdAbbruch_, QStringLiteral("  Bemerkungen verwerfen"));
    for (QPushButton* b : {cmdOK_, cmdAbbruch_})
        b->setIconSize(QSize(20, 20));
    connect(cmdOK_, &QPushButton::clicked, this, &frmBemerkung::cmdOK_Click);
    connect(cmdAbbruch_, &QPushButton::clicked, this, &frmBemerkung::cmdAbbruch_Click);
    EscapeBricht(this, [this] { cmdAbbruch_Click(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdOK_);
    knoepfe->addWidget(cmdAbbruch_);
    knoepfe->addStretch(1);
    auto* ganz = new QVBoxLayout(this);
    ganz->addWidget(txtBemerkung_, 1);
    ganz->addLayout(knoepfe);
    resize(sizeHint());
    // Over the middle of the main window, also where no window manager places it.
    if (parent) move(parent->window()->geometry().center() - rect().center());
    txtBemerkung_->setFocus(Qt::OtherFocusReason);
    connect(&a_.sitzung(), &Spielsitzung::geaendert, this, &frmBemerkung::Fuellen);
    connect(&a_.sitzung(), &Spielsitzung::gesichert, this, &frmBemerkung::Fuellen);
}

void frmBemerkung::Fuellen() {
    const QString note = QString::fromStdString(a_.spiel().Bemerkung);
    // Equal texts mean that the user has typed nothing. If the game's note goes from "A" to "B", a
    // field showing "A" follows, while one showing "A neu" stays.
    if (txtBemerkung_->toPlainText() == vorher_) txtBemerkung_->setPlainText(note);
    // Updated in both cases, so that OK compares with the note the game holds now and not with the
    // one at opening.
    vorher_ = note;
}

void frmBemerkung::cmdOK_Click() {
    QString text = txtBemerkung_->toPlainText();
    // Without a change nothing is written, and the session gets no empty step.
    if (text == vorher_) {
        close();
        return;
    }
    // The game file keeps the note as one item on one line.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    // Pairs of CR and LF were replaced above, so they become one space and not two. Every other
    // break becomes a space of its own.
    for (const QChar umbruch : {QChar(u'\n'), QChar(u'\r'), QChar(QChar::ParagraphSeparator),
                                QChar(QChar::LineSeparator)})
        text.replace(umbruch, QLatin1Char(' '));
    // Has to follow the replacement: the Unicode separators lie above 0xFF and would otherwise be
    // refused as characters the file cannot store. On refusal the dialog stays open with the text
    // as typed.
    if (const QString grund = TextNichtHaltbar(text); !grund.isEmpty()) {
        txtBemerkung_->setFocus(Qt::OtherFocusReason);
        a_.MeldungZeigen(5, QStringLiteral("Bemerkungen: ") + grund, 0,
                         QStringLiteral("Nochmal !"));
        return;
    }
    std::string neu = text.toStdString();
    // The text is copied first and the dialog closes before the game changes. Deletion on close
    // waits for the event loop, so `a_` can still be used below.
    close();
    a_.sitzung().Aendern(QStringLiteral("Bemerkungen"), [&neu](Spiel& s) {
        // The return value tells the session whether the game has changed; an equal note counts as
        // no change.
        if (neu == s.Bemerkung) return false;
        s.Bemerkung = std::move(neu);
        return true;
    });
}

void frmBemerkung::cmdAbbruch_Click() {
    close();
}

} // namespace varlo::ui
