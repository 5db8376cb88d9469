// The arrangements of the "&Fenster" menu: the shown child windows of the
// client area side by side, one below the other or overlapping, and the
// minimised ones in a row along the bottom edge.
#pragma once

class QMdiArea;

namespace varlo::ui {

// Side by side, or one below the other when `untereinander`.
void FensterNebeneinander(QMdiArea& mdi, bool untereinander);
void FensterUeberlappend(QMdiArea& mdi);
void SymboleAnordnen(QMdiArea& mdi);

} // namespace varlo::ui
