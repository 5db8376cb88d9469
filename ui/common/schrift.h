// The program's fonts: a plain sans serif for panels and labels, and the
// blackletter of the program's name.
#pragma once

#include <QFont>

namespace varlo::ui {

QFont Programmschrift(double punkte, bool fett = true);
// The blackletter family for the program's name, or a bold serif where it is missing.
QFont Frakturschrift(qreal punkte);

} // namespace varlo::ui
