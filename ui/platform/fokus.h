// The keyboard focus back where it was: a message, a question or a waiting
// dialog takes the focus while it is open, and when it closes the control
// that had the focus has it again, in its own window.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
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
        FokusGeben(w);
    }
    // The same for a window that is closing: now, and once more when the
    // window system has moved the activation to the closing window's parent
    // (which need not be the window of that control).
    void ZurueckNachDemSchliessen() {
        QPointer<QWidget> w = vorher_;
        Zurueck();
        if (w) QTimer::singleShot(0, w, [w] { FokusGeben(w); });
    }

    static void FokusGeben(QWidget* w) {
        if (!w || !w->isVisible() || !w->isEnabled()) return;
        w->window()->activateWindow();
        w->setFocus(Qt::OtherFocusReason);
    }

  private:
    QPointer<QWidget> vorher_;
};

} // namespace varlo::ui
