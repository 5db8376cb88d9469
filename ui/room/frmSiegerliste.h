// The winners' list: one row per group, best final wealth first, with place,
// shield, name, money, end value, final wealth and share of the best.
#pragma once

#include "model/rangliste.h"
#include "ui/views/ranglistenmodell.h"

#include <QStringList>
#include <QWidget>
#include <vector>

class QPrinter;
class QTableView;
class QToolButton;

namespace varlo::ui {

class Anwendung;
class Panel3D;

class Siegerlistenmodell : public Ranglistenmodell {
    Q_OBJECT
  public:
    enum Spalte { Platz, Wappen, Name, Geld, Endwert, Endvermoegen, Anteil, AnzSpalten };

    explicit Siegerlistenmodell(QObject* parent = nullptr);

    void Fuellen(const Spiel& s);
    const std::vector<Rangplatz>& liste() const { return liste_; }
    static QString Kopf(int spalte);

  private:
    std::vector<Rangplatz> liste_;
};

class frmSiegerliste : public QWidget {
    Q_OBJECT
  public:
    explicit frmSiegerliste(Anwendung& anwendung, QWidget* parent = nullptr);

    void Fuellen();
    const Siegerlistenmodell& modell() const { return modell_; }
    QTableView* tabelle() const { return grd_; }

    void cmdDrucken_Click();
    void cmdKopieren_Click();
    void cmdEnde_Click();
    // Prints the list; false when the printer could not be used.
    bool Drucken(QPrinter& drucker);
    // The list as tab-separated lines with its header (what Ctrl+C copies).
    QString kopiertext() const;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

  private:
    void SchriftAnpassen();
    void SpaltenAnpassen();
    int spaltenbreite(int c, const QFontMetrics& zahlen, const QFontMetrics& kopf) const;
    int textbreite(const QFont& zahlen, const QFont& kopf, bool mitName) const;

    Anwendung& a_;
    Siegerlistenmodell modell_;
    QTableView* grd_ = nullptr;
    Panel3D* pnlToolbar_ = nullptr;
    bool platziert_ = false;
};

} // namespace varlo::ui
