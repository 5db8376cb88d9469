// Pictures drawn from their SVG when the program was built, for the sizes
// shown at start (see resources/bilder_bauen.cpp).
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

namespace varlo::ui {

// The icon kept under `schluessel` for the program's run, made by `machen`
// the first time. An icon keeps what it drew in Qt's pixmap cache under a key
// of its own: icons made anew for every window that opens leave theirs
// behind, unused, and a long session that opens and closes windows grows;
// one icon per picture draws each size once.
QIcon bleibendesIcon(const QString& schluessel, const std::function<QIcon()>& machen);
// The same for an SVG file of the resources.
QIcon bleibendesIcon(const QString& svgpfad);

// The picture of svgpfad (a resource such as ":/main/neu.svg") drawn at
// pixel size, over grund when it is valid; a null image when the build did
// not draw it at that size, and the caller draws the SVG itself.
QImage Vorgezeichnet(const QString& svgpfad, const QSize& pixel, const QColor& grund = {});

// The same as a pixmap of groesse device-independent pixels at the pixel
// ratio dpr; a null pixmap when the build did not draw it at that size.
QPixmap VorgezeichnetesBild(const QString& svgpfad, const QSize& groesse, qreal dpr,
                            const QColor& grund = {});

} // namespace varlo::ui
