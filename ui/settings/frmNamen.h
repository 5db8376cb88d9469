// The names dialog: the name of every group the game has and of every kind,
// written into the game on OK.
#pragma once

#include "model/spiel.h"

#include <QWidget>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;

namespace varlo::ui {

class Anwendung;

class frmNamen : public QWidget {
    Q_OBJECT
  public:
    // The game file holds a name on one line of Latin-1 text.
    static constexpr int MaxLaenge = 30;

    explicit frmNamen(Anwendung& anwendung, QWidget* parent = nullptr);

    // Handlers, named after control and event.
    void cmdOK_Click();
    void cmdAbbruch_Click();

    // Field of group g (1 ... AnzGruppen) and of kind k (1 ... AnzArten); null beyond.
    QLineEdit* gruppenfeld(int g) const;
    QLineEdit* artfeld(int k) const;

  private:
    // Fields the user has not touched take the game's names; so does every
    // field when the dialog opens. A game changed elsewhere while the dialog
    // is open (a file opened, an undo) thus shows through, and OK writes only
    // what the user typed.
    void Fuellen();
    void Feldfuellen(QLineEdit* feld, QString& vorher, const Liste<std::string>& namen, int i,
                     int anzahl);

    Anwendung& a_;
    std::vector<QLineEdit*> txtGruppenname_, txtBesitzname_; // index 0 unused
    std::vector<QString> gruppeVorher_, artVorher_;          // what the fields were given
    QPushButton *cmdOK_ = nullptr, *cmdAbbruch_ = nullptr;
};

// Why a text cannot be kept in the game file as it is: a character outside
// Latin-1, or quotes that the file's reader would take apart. Empty when it can.
QString TextNichtHaltbar(const QString& text);

} // namespace varlo::ui
