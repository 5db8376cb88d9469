// The keyboard focus back where it was: a message, a question or a waiting
// dialog takes the focus while it is open, and when it closes the control
// that had the focus has it again, in its own window.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace varlo::ui {

class Fokuswaechter {
  public:
    Fokuswaechter() : vorher_(QApplication::focusWidget()) {}
    Fokuswaechter(const Fokuswaechter&) = delete;
    Fokuswaechter& operator=(const Fokuswaechter&) = delete;
    ~Fokuswaechter() { Zurueck(); }

    QWidget* vorher() const { return vorher_; }
    void setVorher(QWidget* w) { vorher_ = w; }
    // Gives the focus back now (once); nothing when that control is gone or hidden.
    void Zurueck() {
        QWidget* w = vorher_;
        vorher_.clear();
        if (!w || !w->isVisible() || !w->isEnabled()) return;
        w->window()->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
    }

  private:
    QPointer<QWidget> vorher_;
};

} // namespace varlo::ui
