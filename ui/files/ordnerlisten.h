// The folder list and the file list of the file dialog: a path, what lies in
// it, and the entry the user highlighted.
#pragma once

#include <QListWidget>
#include <QString>
#include <string>

namespace varlo::ui {

// The folders from the root down to the path, then the path's subfolders.
class Ordnerliste : public QListWidget {
    Q_OBJECT
  public:
    explicit Ordnerliste(QWidget* parent = nullptr);

    QString pfad() const { return pfad_; }
    // Shows the path (or, when it does not exist, its nearest existing parent);
    // the path itself becomes the highlighted entry.
    void setPfad(const QString& pfad);
    // The highlighted entry's full path; the path when nothing is highlighted.
    QString markiert() const;
    int anzahlUnterordner() const { return unterordner_; }
    void Aktualisieren() { setPfad(pfad_); }
    // Hidden subfolders (a name starting with a dot) are listed too.
    bool versteckte() const { return versteckte_; }
    void setVersteckte(bool an);

  signals:
    void eingabe();
    void losgelassen();
    void fokusVerloren();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

  private:
    QString pfad_;
    int unterordner_ = 0;
    bool versteckte_ = false;
};

// The files of one folder that match the pattern.
class Dateiliste : public QListWidget {
    Q_OBJECT
  public:
    explicit Dateiliste(QWidget* parent = nullptr);

    QString pfad() const { return pfad_; }
    void setPfad(const QString& pfad);
    QString muster() const { return muster_; }
    void setMuster(const QString& muster);
    void Aktualisieren();
    // The file name of a row as the system gives it (bytes, not always
    // UTF-8); the row's text only shows it.
    std::string name(int zeile) const;

  signals:
    // Enter on the list.
    void eingabe();
    // The current row was moved with the keyboard.
    void tastenwahl(int zeile);

  protected:
    void keyPressEvent(QKeyEvent* e) override;

  private:
    QString pfad_;
    QString muster_ = QStringLiteral("*.*");
};

// The last folder separator of a path, either kind; -1 when there is none.
int LetzterTrenner(const QString& pfad);

} // namespace varlo::ui
