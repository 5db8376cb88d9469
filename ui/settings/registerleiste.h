// A tab strip with its tabs in several rows above one page area, for dialogs
// with more pages than fit side by side. The pages themselves are the caller's.
#pragma once

#include <QAbstractButton>
#include <QList>
#include <QStringList>
#include <QWidget>

class QButtonGroup;

namespace varlo::ui {

class Reiter : public QAbstractButton {
  public:
    explicit Reiter(const QString& text, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent*) override;
};

class Registerleiste : public QWidget {
    Q_OBJECT
  public:
    // Tabs are laid out row by row, `proZeile` to a row, each `reiterhoehe` high.
    Registerleiste(const QStringList& texte, int proZeile, int reiterhoehe,
                   QWidget* parent = nullptr);

    int aktuell() const { return aktuell_; }
    // Chooses a tab as if it had been clicked (emits gewaehlt when it changes).
    void setAktuell(int i);
    int anzahl() const { return static_cast<int>(reiter_.size()); }
    Reiter* reiter(int i) const { return reiter_.value(i); }
    // Top of the page area below the tab rows.
    int seitenOben() const;

  signals:
    void gewaehlt(int i);

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    void Anordnen();

    QList<Reiter*> reiter_;
    QButtonGroup* gruppe_;
    int proZeile_, hoehe_;
    int aktuell_ = 0;
};

} // namespace varlo::ui
