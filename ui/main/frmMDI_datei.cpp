// The main window's game-file commands and the question before the program ends.
#include "frmMDI.h"

#include "ui/files/dateibefehle.h"

namespace varlo::ui {

Dateibefehle& frmMDI::Befehle() {
    if (!dateibefehle_)
        dateibefehle_ = std::make_unique<Dateibefehle>(*this, this);
    return *dateibefehle_;
}

void frmMDI::DateiOeffnen() { Befehle().DateiOeffnen(); }
void frmMDI::SpeichernUnter() { Befehle().SpeichernUnter(); }
void frmMDI::DateiSpeichern() { Befehle().DateiSpeichern(); }

bool frmMDI::BeendenErlaubt() { return Befehle().BeendenErlaubt(); }

} // namespace varlo::ui
