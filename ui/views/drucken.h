// Printing a grid of the evaluation windows, to a printer or a PDF file.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QPrinter;

namespace varlo::ui {

class Rastermodell;

// A caption, header lines, then the table without its separator lines and
// with the pictures of row 0; further pages repeat row 0. The table shrinks
// to the page width. False when the printer could not be used.
bool RasterDrucken(QPrinter& drucker, const Rastermodell& modell, const QString& titel,
                   const QStringList& kopfzeilen, const std::function<QString(int)>& bildVon);

} // namespace varlo::ui
