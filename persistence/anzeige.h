// What the file functions ask the windows to show: plain message boxes of the
// platform and calls of the program's message dialog. Texts are UTF-8.
#pragma once

#include <string>

namespace varlo {

// Same enumerators, same order as the platform's message box (ui/platform).
enum class Boxsymbol { Keins, Frage, Ausrufezeichen, Stop, Information };
enum class Boxknoepfe {
    OK,
    OKAbbrechen,
    JaNein,
    JaNeinAbbrechen,
    WiederholenAbbrechen,
    AbbrechenWiederholenIgnorieren,
};
enum class Boxantwort { OK, Abbrechen, Ja, Nein, Wiederholen, Ignorieren, Abbruch };

// One plain message box. An empty title means the program's title.
struct Nachricht {
    std::string text;
    Boxsymbol symbol = Boxsymbol::Keins;
    Boxknoepfe knoepfe = Boxknoepfe::OK;
    std::string titel;

    bool operator==(const Nachricht&) const = default;
};

// One call of MeldungZeigen (picture, text, number, button caption).
struct Meldung {
    int bild = 0;
    std::string text;
    int zahl = 0;
    std::string knopf;

    bool operator==(const Meldung&) const = default;
};

} // namespace varlo
