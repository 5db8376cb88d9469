// The note dialog: one free text kept with the game (Bemerkung).
#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace varlo::ui {

class Anwendung;

class frmBemerkung : public QWidget {
    Q_OBJECT
  public:
    explicit frmBemerkung(Anwendung& anwendung, QWidget* parent = nullptr);

    // Handlers, named after control and event.
    void cmdOK_Click();
    void cmdAbbruch_Click();

    QPlainTextEdit* txtBemerkung() const { return txtBemerkung_; }

  private:
    // An untouched field follows the game (a file opened, an undo); OK writes
    // only a note the user changed.
    void Fuellen();

    Anwendung& a_;
    QString vorher_;
    QPlainTextEdit* txtBemerkung_ = nullptr;
    QPushButton *cmdOK_ = nullptr, *cmdAbbruch_ = nullptr;
};

} // namespace varlo::ui
