// The main window's game-file commands and the question before the program ends.
#include "frmMDI.h"

namespace varlo::ui {

void frmMDI::DateiOeffnen() {}
void frmMDI::SpeichernUnter() {}
void frmMDI::DateiSpeichern() {}

bool frmMDI::BeendenErlaubt() { return true; }

} // namespace varlo::ui
