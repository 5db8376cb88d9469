// The program: the main window is the whole of it.
#include "frmMDI.h"
#include "frmMeldung.h"
#include "ui/platform/qt_platform.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace {
// For the start-up measurement: end the program once the main window has been painted.
class ErstesBild : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint && !fertig_) {
            fertig_ = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

  private:
    bool fertig_ = false;
};
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varlo"));
    QApplication::setApplicationDisplayName(QStringLiteral("VARLO"));
    QApplication::setDesktopFileName(QStringLiteral("varlo"));
    QApplication::setWindowIcon(
        QIcon(varlo::ui::BildAusSvg(QStringLiteral(":/main/varlo.svg"), QSize(32, 32), 1)));

    varlo::ui::QtPlattform plattform;
    varlo::ui::frmMDI hauptfenster(plattform);
    plattform.setEltern(&hauptfenster);
    ErstesBild messung;
    if (qEnvironmentVariableIsSet("VARLO_NACH_ERSTEM_BILD_ENDEN"))
        hauptfenster.installEventFilter(&messung);
    // Without a window manager there is nobody to maximise the window; start it
    // at the size of the screen then.
    if (QScreen* schirm = hauptfenster.screen())
        hauptfenster.setGeometry(schirm->availableGeometry());
    hauptfenster.showMaximized();
    return app.exec();
}
