#include "ereignisfilter.h"

#include "ui/common/hilfe.h"

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QTimer>
#include <QWidget>

namespace varlo::ui {

Ereignisfilter::Ereignisfilter(QWidget& hauptfenster) : hauptfenster_(hauptfenster) {
    qApp->installEventFilter(this);
}

Ereignisfilter::~Ereignisfilter() {
    qApp->removeEventFilter(this);
}

void Ereignisfilter::NachErstemBild(std::function<void()> arbeit) {
    // Still queued while the first paint's work runs: then it runs with it.
    if (gemalt_ && nachErstemBild_.empty())
        QTimer::singleShot(0, this, std::move(arbeit));
    else
        nachErstemBild_.push_back(std::move(arbeit));
}

void Ereignisfilter::Aufgetaucht(QWidget* w) {
    if (!w->isWindow() || w == &hauptfenster_ || fokusVorher_) return;
    QWidget* fokus = QApplication::focusWidget();
    if (fokus && fokus->window() == &hauptfenster_) fokusVorher_ = fokus;
}

void Ereignisfilter::Verschwunden(QWidget* w) {
    if (!w->isWindow() || w == &hauptfenster_ || !fokusVorher_) return;
    // A window above another of the program's windows (a message above a
    // dialog) leaves the keyboard to that window.
    if (QWidget* eltern = w->parentWidget(); eltern && eltern->window() != &hauptfenster_) return;
    // Once the window system has settled who is active.
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return;
        for (QWidget* oben : QApplication::topLevelWidgets())
            if (oben != &hauptfenster_ && oben->isVisible() && oben->isActiveWindow()) return;
        QWidget* vorher = fokusVorher_;
        fokusVorher_.clear();
        if (!vorher || !vorher->isVisible() || !vorher->isEnabled()) return;
        // A command that gave the keyboard to another control keeps it there.
        QWidget* jetzt = QApplication::focusWidget();
        if (jetzt && jetzt != vorher && jetzt->window() == &hauptfenster_ &&
            !qobject_cast<QMenuBar*>(jetzt))
            return;
        hauptfenster_.activateWindow();
        vorher->setFocus(Qt::PopupFocusReason);
    });
}

bool Ereignisfilter::eventFilter(QObject* o, QEvent* e) {
    if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && o->isWidgetType()) {
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::Show)
            Aufgetaucht(w);
        else
            Verschwunden(w);
    }
    if (!gemalt_ && o == &hauptfenster_ && e->type() == QEvent::Paint) {
        gemalt_ = true;
        QTimer::singleShot(0, this, [this] {
            // Work may add work; it runs in this round.
            for (std::size_t i = 0; i < nachErstemBild_.size(); ++i) {
                const std::function<void()> arbeit = std::move(nachErstemBild_[i]);
                arbeit();
            }
            nachErstemBild_.clear();
        });
    }
    // F1 anywhere: the help entry of the control or window with the focus.
    // (Taken at the widget it goes to, not at the window system's window.)
    if (e->type() == QEvent::KeyPress && o->isWidgetType() &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier) {
        if (Hilfe) Hilfe(static_cast<QWidget*>(o));
        return true;
    }
    // A window of the program that becomes active while a message holds the
    // keys (a dialog closing behind it hands the activation on) gives the
    // activation back to the message, so that Enter and Escape reach it.
    if (e->type() == QEvent::WindowActivate && Meldung && o->isWidgetType()) {
        QWidget* m = Meldung();
        auto* w = static_cast<QWidget*>(o);
        if (m && m != w && m->isVisible() && m->isModal() && w->isWindow() && !w->isModal() &&
            !(w->windowType() == Qt::Popup))
            QTimer::singleShot(0, m, [m] {
                if (m->isVisible() && !m->isActiveWindow()) m->activateWindow();
            });
    }
    // A message shown above a modal window outlives it: when that window goes,
    // the message returns to the main window and stays on screen.
    if (e->type() == QEvent::Hide && Meldung) {
        QWidget* m = Meldung();
        if (m && o == m->parentWidget() && o != &hauptfenster_) {
            const QPoint stelle = m->pos();
            m->setParent(&hauptfenster_, m->windowFlags());
            m->move(stelle);
            m->show();
            return false;
        }
    }
    // Status tips of the whole program end in the status line; an empty one
    // (a control without a text of its own) leaves the line as it is.
    if (e->type() == QEvent::StatusTip) {
        const QString text = static_cast<QStatusTipEvent*>(e)->tip();
        if (text.isEmpty() || !Hilfezeile) return false;
        Hilfezeile(text);
        return true;
    }
    // The control under the mouse gives its help text as a status tip. Events
    // passed on to a parent are skipped, so the innermost control wins.
    QPoint stelle;
    if (e->type() == QEvent::MouseMove)
        stelle = static_cast<QMouseEvent*>(e)->position().toPoint();
    else if (e->type() == QEvent::Enter)
        stelle = static_cast<QEnterEvent*>(e)->position().toPoint();
    else
        return false;
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (w->childAt(stelle)) return false;
    if (const QString text = HilfeVon(w); !text.isEmpty()) {
        QStatusTipEvent tip(text);
        QCoreApplication::sendEvent(w, &tip);
    }
    return false;
}

} // namespace varlo::ui
