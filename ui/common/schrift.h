// The program's plain sans serif for panels and labels (the blackletter of
// the program name is Frakturschrift in ui/main/frmInfo.h).
#pragma once

#include <QFont>

namespace varlo::ui {

QFont Programmschrift(double punkte, bool fett = true);

} // namespace varlo::ui
