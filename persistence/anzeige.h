// What the file functions ask the windows to show: plain message boxes of the
// platform and calls of the program's message dialog. Texts are UTF-8.
#pragma once

#include <string>

namespace varlo {

// The symbol, buttons and answer of a message box; the platform's boxes
// (ui/platform) use these too.
enum class Symbol { Keins, Frage, Ausrufezeichen, Stop, Information };
enum class Knoepfe {
    OK,
    OKAbbrechen,
    JaNein,
    JaNeinAbbrechen,
    WiederholenAbbrechen,
    AbbrechenWiederholenIgnorieren,
};
enum class Antwort { OK, Abbrechen, Ja, Nein, Wiederholen, Ignorieren, Abbruch };

// One plain message box. An empty title means the program's title.
struct Textbox {
    std::string text;
    Symbol symbol = Symbol::Keins;
    Knoepfe knoepfe = Knoepfe::OK;
    std::string titel;

    bool operator==(const Textbox&) const = default;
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
