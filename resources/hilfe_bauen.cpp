// Builds the program's two help files from the help source (UTF-8, one entry
// per "@index title" line): the index list and the help text file, Latin-1
// with CR LF. Every entry is looked up again in the result; the build stops
// on any text the lookup would not give back exactly.
#include "persistence/hilfe.h"
#include "persistence/latin1.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Eintrag {
    std::string index, titel;
    std::vector<std::string> zeilen;
    int zeile = 0; // in the source, for messages
};

bool Fehler(const std::string& quelle, int zeile, const std::string& was) {
    std::cerr << quelle << ':' << zeile << ": " << was << '\n';
    return false;
}

bool Lesen(const std::string& quelle, std::vector<Eintrag>& eintraege) {
    std::ifstream ein(quelle, std::ios::binary);
    if (!ein) return Fehler(quelle, 0, "kann die Datei nicht lesen");
    std::string zeile;
    int nr = 0;
    std::map<std::string, int> gesehen;
    while (std::getline(ein, zeile)) {
        ++nr;
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        if (!zeile.empty() && zeile[0] == '#') continue;
        if (varlo::Latin1NachUtf8(varlo::Utf8NachLatin1(zeile)) != zeile)
            return Fehler(quelle, nr, "Zeichen außerhalb von Latin-1");
        if (!zeile.empty() && zeile[0] == '@') {
            Eintrag e;
            const std::size_t blank = zeile.find(' ');
            e.index = zeile.substr(1, blank == std::string::npos ? blank : blank - 1);
            e.titel = blank == std::string::npos ? "" : zeile.substr(blank + 1);
            e.zeile = nr;
            if (e.index.empty() || e.index.find_first_not_of("0123456789") != std::string::npos ||
                e.index[0] == '0')
                return Fehler(quelle, nr, "Hilfeindex ist keine Zahl");
            // The lookup compares every line of the list: a title must not
            // read as a number.
            if (e.titel.empty() || varlo::Zeilenwert(e.titel) != 0)
                return Fehler(quelle, nr, "Titel fehlt oder beginnt mit einer Zahl");
            if (gesehen.count(e.index))
                return Fehler(quelle, nr,
                              "Hilfeindex doppelt (auch Zeile " + std::to_string(gesehen[e.index]) +
                                  ")");
            gesehen[e.index] = nr;
            eintraege.push_back(std::move(e));
            continue;
        }
        if (eintraege.empty()) {
            if (!zeile.empty()) return Fehler(quelle, nr, "Text vor dem ersten Eintrag");
            continue;
        }
        if (zeile == "$") return Fehler(quelle, nr, "eine Zeile nur mit \"$\" beendet den Text");
        eintraege.back().zeilen.push_back(zeile);
    }
    for (Eintrag& e : eintraege) {
        while (!e.zeilen.empty() && e.zeilen.back().empty())
            e.zeilen.pop_back();
        while (!e.zeilen.empty() && e.zeilen.front().empty())
            e.zeilen.erase(e.zeilen.begin());
    }
    if (eintraege.empty()) return Fehler(quelle, nr, "kein Eintrag");
    return true;
}

std::string Latin1Zeile(const std::string& utf8) {
    return varlo::Utf8NachLatin1(utf8) + "\r\n";
}

// The index list and the help text file for the entries; the first head line
// of entry i is `polster[i]` characters longer than the others.
void Schreiben(const std::vector<Eintrag>& eintraege, const std::vector<std::size_t>& polster,
               std::string& liste, std::string& text) {
    liste.clear();
    text.clear();
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
        const Eintrag& e = eintraege[i];
        const std::size_t position = text.size() + 1;
        text += Latin1Zeile(std::string(40 + polster[i], '='));
        text += Latin1Zeile(e.index + "  " + e.titel);
        text += Latin1Zeile(std::string(40, '='));
        for (const std::string& z : e.zeilen)
            text += Latin1Zeile(z);
        text += "$\r\n";
        liste += Latin1Zeile(e.index);
        liste += Latin1Zeile(e.titel);
        liste += Latin1Zeile(std::to_string(position));
    }
}

std::string Erwartet(const Eintrag& e) {
    std::string t;
    for (const std::string& z : e.zeilen)
        t += z + "\r\n";
    return t;
}

bool Speichern(const std::string& pfad, const std::string& inhalt) {
    std::ofstream aus(pfad, std::ios::binary | std::ios::trunc);
    aus << inhalt;
    aus.close();
    if (!aus) return Fehler(pfad, 0, "kann die Datei nicht schreiben");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "Aufruf: hilfe_bauen QUELLE INDEXLISTE HILFETEXT\n";
        return 2;
    }
    std::vector<Eintrag> eintraege;
    if (!Lesen(argv[1], eintraege)) return 1;

    // A position line of the list that equals a later index would be found
    // before that index's own line: move the text of the entry with that
    // position one character further down and try again.
    std::vector<std::size_t> polster(eintraege.size(), 0);
    std::string liste, text;
    for (int runde = 0;; ++runde) {
        Schreiben(eintraege, polster, liste, text);
        std::size_t falsch = eintraege.size();
        for (std::size_t i = 0; i < eintraege.size() && falsch == eintraege.size(); ++i)
            if (varlo::HilfeSuchenText(eintraege[i].index, liste, text).text !=
                Erwartet(eintraege[i]))
                falsch = i;
        if (falsch == eintraege.size()) break;
        const int32_t gesucht = std::stoi(eintraege[falsch].index);
        std::size_t j = 0;
        while (j < eintraege.size() &&
               varlo::HilfeSuchenText(eintraege[j].index, liste, text).position != gesucht)
            ++j;
        if (runde > 1000 || j == 0 || j == eintraege.size())
            return Fehler(argv[1], eintraege[falsch].zeile, "Eintrag nicht wiederzufinden") ? 0 : 1;
        ++polster[j - 1];
    }
    return Speichern(argv[2], liste) && Speichern(argv[3], text) ? 0 : 1;
}
