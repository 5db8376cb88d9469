// The one event filter of the whole program, on behalf of the main window: the
// work queued for after its first paint, F1 anywhere, the message that
// outlives the modal window it was shown above, and the help line of the
// control under the mouse.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace varlo::ui {

class Ereignisfilter : public QObject {
  public:
    // Watches the whole application for `hauptfenster`.
    explicit Ereignisfilter(QWidget& hauptfenster);
    ~Ereignisfilter() override;

    // F1 without a modifier, wherever the keyboard is: the widget the key was
    // pressed in (the focus, or a window without one).
    std::function<void(QWidget*)> Hilfe;
    // The message dialog on screen, or null.
    std::function<QWidget*()> Meldung;
    // A status tip that is not empty: the help text of the control under the
    // mouse, or what a Qt widget or action asks to show.
    std::function<void(const QString&)> Hilfezeile;

    // Work for right after the main window's first paint (queued at once when
    // that has been), in the order given.
    void NachErstemBild(std::function<void()> arbeit);

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    // A menu or a window of its own (a dialog) came or went: the keyboard
    // goes back to the main window's control that had it, unless the command
    // took it elsewhere.
    void Aufgetaucht(QWidget* w);
    void Verschwunden(QWidget* w);

    QWidget& hauptfenster_;
    QPointer<QWidget> fokusVorher_; // in the main window, before a menu or dialog came
    bool gemalt_ = false;           // the first paint has been
    std::vector<std::function<void()>> nachErstemBild_;
};

} // namespace varlo::ui
