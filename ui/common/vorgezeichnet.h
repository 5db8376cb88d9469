// Pictures drawn from their SVG when the program was built, for the sizes
// shown at start (see resources/bilder_bauen.cpp).
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace varlo::ui {

// The picture of svgpfad (a resource such as ":/main/neu.svg") drawn at
// pixel size, over grund when it is valid; a null image when the build did
// not draw it at that size, and the caller draws the SVG itself.
QImage Vorgezeichnet(const QString& svgpfad, const QSize& pixel, const QColor& grund = {});

// The same as a pixmap of groesse device-independent pixels at the pixel
// ratio dpr; a null pixmap when the build did not draw it at that size.
QPixmap VorgezeichnetesBild(const QString& svgpfad, const QSize& groesse, qreal dpr,
                            const QColor& grund = {});

} // namespace varlo::ui
