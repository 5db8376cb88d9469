// The help window: the list of help entries beside the text of the chosen
// one, with a search field over the list. One window for the whole program.
#pragma once

#include "persistence/hilfe.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace varlo::ui {

class Anwendung;

// The help files of the running program: VARLO_HILFEINDEX and VARLO_HILFETEXT
// when set, else share/varlo beside the program (installed or in the build
// tree). Paths that do not exist are kept, so that the lookup reports them.
Hilfedateien HilfedateienDesProgramms();

// The help index for F1 in a widget: the number the widget or the nearest
// parent carries (a help button), else the entry of its window.
int HilfeindexFuer(const QWidget* w);

inline constexpr int HilfeInhalt = 100;

class frmHilfe : public QWidget {
    Q_OBJECT
  public:
    // `dateien` gives the help files each time the window reads them.
    frmHilfe(Anwendung& anwendung, std::function<Hilfedateien()> dateien,
             QWidget* parent = nullptr);

    // Reads the list and shows the entry with this help index. When the
    // lookup reports a message (missing file or entry) it shows that message
    // and returns false; the window is then not shown.
    bool EintragZeigen(int hilfeindex);
    // Shows the window with the search field ready for typing.
    bool IndexZeigen();

    int gezeigterIndex() const { return gezeigt_; }
    QString text() const;

  private:
    void ListeLesen();
    void Filtern(const QString& wort);
    void Zeigen();

    Anwendung& a_;
    std::function<Hilfedateien()> dateien_;
    QLineEdit* txtSuchen_ = nullptr;
    QListWidget* lstHilfe_ = nullptr;
    QPlainTextEdit* txtHilfe_ = nullptr;
    int gezeigt_ = 0;
    bool fuellt_ = false;
    bool platziert_ = false;
};

} // namespace varlo::ui
