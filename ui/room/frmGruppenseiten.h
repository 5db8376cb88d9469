// The leader's window for the group pages: on and off, where they listen,
// what they show, the QR codes, new codes and the cards.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace varlo::ui {

class Anwendung;
class Gruppenseiten;

class frmGruppenseiten : public QWidget {
    Q_OBJECT
  public:
    frmGruppenseiten(Anwendung& anwendung, Gruppenseiten& seiten, QWidget* parent = nullptr);

    // The address and port the leader chose, for the settings.
    QString adresse() const;
    int port() const;
    void setAdresse(const QString& adresse, int port);

  signals:
    void einstellungGeaendert();

  private:
    void chkAn_Click();
    void cmdZeigen_Click();
    void cmdNeueCodes_Click();
    void Fuellen();

    Anwendung& a_;
    Gruppenseiten& seiten_;
    QCheckBox *chkAn_, *chkPlatz_, *chkOeffentlich_;
    QComboBox* cboAdresse_;
    QSpinBox* spnPort_;
    QLabel *lblZustand_, *lblHinweis_;
    QPushButton *cmdZeigen_, *cmdNeueCodes_, *cmdKarten_, *cmdBlaetter_;
    QPushButton* cmdTurnierkarte_;
    QGridLayout* codes_;
    bool gezeigt_ = false;
};

} // namespace varlo::ui
