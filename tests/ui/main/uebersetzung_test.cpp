// Qt's own texts in German, whatever the system language.
#include "ui/main/uebersetzung.h"

#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

using namespace varlo::ui;

// Loads the German translation into the running application, then reads the captions Qt itself
// puts on buttons, shortcuts, print dialogs and a text field's context menu. Loading comes first
// because widgets fetch their texts while being built.
class UebersetzungTest : public QObject {
    Q_OBJECT
  private slots:
    void deutsch();
};

void UebersetzungTest::deutsch() {
    // Environment and default locale both say English, so German captions below cannot come from
    // the system language.
    qputenv("LANGUAGE", "en");
    QLocale::setDefault(QLocale(QLocale::English));
    QVERIFY(DeutschLaden(*qApp));

    QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(knoepfe.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    // PortableText always parses "Ctrl"; only NativeText output is translated.
    QCOMPARE(QKeySequence(QStringLiteral("Ctrl+S"), QKeySequence::PortableText)
                 .toString(QKeySequence::NativeText),
             QStringLiteral("Strg+S"));

    QPrinter drucker;
    QPrintDialog druck(&drucker);
    auto* box = druck.findChild<QDialogButtonBox*>();
    QVERIFY(box);
    // The print dialog relabels its OK button, so this checks a text of the dialog itself.
    QCOMPARE(box->button(QDialogButtonBox::Ok)->text(), QStringLiteral("&Drucken"));
    QCOMPARE(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    QPageSetupDialog seite(&drucker);
    QVERIFY(!seite.findChildren<QLabel*>().isEmpty());
    QStringList texte;
    for (QLabel* l : seite.findChildren<QLabel*>())
        texte << l->text();
    QVERIFY2(texte.join('|').contains(QStringLiteral("Seitengröße:")), qPrintable(texte.join('|')));

    QLineEdit feld;
    // The caller owns the returned menu.
    std::unique_ptr<QMenu> menue(feld.createStandardContextMenu());
    QStringList eintraege;
    for (QAction* a : menue->actions())
        eintraege << a->text();
    // A substring match, since Qt may append a tab and the shortcut to the entry.
    QVERIFY2(eintraege.join('|').contains(QStringLiteral("&Rückgängig")),
             qPrintable(eintraege.join('|')));
}

QTEST_MAIN(UebersetzungTest)
#include "uebersetzung_test.moc"
