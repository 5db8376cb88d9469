/*
 * Keeps a bounded log of the steps of a game and words what a step changed. AenderungBeschreiben
 * compares the game before and after and collects two lists, purchases and other changes;
 * Eintragstext joins them into one text. Anfuegen cleans the texts of an entry with Zeilentext and
 * stores it, dropping the oldest when the log is full. Entries are addressed by a running number
 * that stays valid while older ones drop out.
 */
#include "spielprotokoll.h"

#include <algorithm>

namespace varlo {

void Spielprotokoll::Anfuegen(Protokolleintrag e) {
    e.Text = Zeilentext(e.Text, MaxText);
    e.Begruendung = Zeilentext(e.Begruendung, MaxBegruendung);
    e.Zeit = Zeilentext(e.Zeit, 40);
    e.Spieluhr = Zeilentext(e.Spieluhr, 40);
    eintraege_.push_back(std::move(e));
    if (eintraege_.size() > Grenze) {
        eintraege_.pop_front();
        // Counts the dropped entries so that numbers can be turned into positions: after 3 drops,
        // number 5 stands at index 2.
        ++weggelassen_;
    }
}

bool Spielprotokoll::BegruendungSetzen(std::uint64_t nummer, std::string_view grund) {
    // The first test must come before the subtraction, which is unsigned and would wrap for an
    // entry already dropped.
    if (nummer < weggelassen_ || nummer - weggelassen_ >= eintraege_.size()) return false;
    eintraege_[static_cast<std::size_t>(nummer - weggelassen_)].Begruendung =
        Zeilentext(grund, MaxBegruendung);
    return true;
}

// Turns UTF-8 into one trimmed line of at most max bytes, character by character. Characters above
// 0xFF become a question mark, except the arrow.
std::string Zeilentext(std::string_view utf8, std::size_t max) {
    std::string aus;
    aus.reserve(std::min(utf8.size(), max));
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the sequence. 0 marks bytes that cannot start one:
        // continuation bytes, 0xC0, 0xC1 and those from 0xF5 up.
        std::size_t laenge = b < 0x80                ? 1
                             : b >= 0xC2 && b < 0xE0 ? 2
                             : b >= 0xE0 && b < 0xF0 ? 3
                             : b >= 0xF0 && b < 0xF5 ? 4
                                                     : 0;
        unsigned long zeichen = b;
        bool gut = laenge != 0 && i + laenge <= n;
        if (gut && laenge > 1) {
            // The mask strips the length bits from the lead byte, and each following byte adds six
            // bits. For ü, 0xC3 0xBC, that is 3 shifted by six plus 0x3C, which makes 0xFC.
            zeichen = b & (0x7Fu >> laenge);
            for (std::size_t j = 1; j < laenge && gut; ++j) {
                const auto f = static_cast<unsigned char>(utf8[i + j]);
                gut = (f & 0xC0) == 0x80;
                zeichen = (zeichen << 6) | (f & 0x3Fu);
            }
        }
        std::string_view stueck;
        if (!gut) {
            stueck = "?";
            // Skips a single byte after a broken sequence, so a valid character right behind it is
            // still read.
            laenge = 1;
        } else if (zeichen == '\r' || zeichen == '\n' || zeichen == '\t') {
            stueck = " ";
        } else if (zeichen == '"') {
            stueck = "'";
        } else if (zeichen < 0x20 || zeichen == 0x7F) {
            stueck = "";
        } else if (zeichen == 0x2192) {
            stueck = "->";
        } else if (zeichen > 0xFF) {
            stueck = "?";
        } else {
            stueck = utf8.substr(i, laenge);
        }
        i += laenge;
        // Tested before appending, so the limit never cuts a character in half. The limit counts
        // bytes, and leading blanks use it up too, as trimming comes later.
        if (aus.size() + stueck.size() > max) break;
        aus += stueck;
    }
    const std::size_t a = aus.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    aus.erase(aus.find_last_not_of(' ') + 1);
    aus.erase(0, a);
    // At least one nonblank character is left here, so front() exists. A line never begins with a
    // square bracket.
    if (aus.front() == '[') aus.front() = '(';
    return aus;
}

namespace {

// Gives the trimmed name, or the fallback word with the index, as in "Gruppe 3", when the name is
// blank or the list too short.
std::string Name(const Liste<std::string>& namen, int i, const char* sonst) {
    std::string n = namen.gueltig(i) ? namen(i) : std::string();
    const std::size_t a = n.find_first_not_of(' ');
    if (a == std::string::npos) return std::string(sonst) + " " + std::to_string(i);
    n.erase(n.find_last_not_of(' ') + 1);
    return n.substr(a);
}

std::string Wechsel(int alt, int neu) {
    return std::to_string(alt) + " -> " + std::to_string(neu);
}

// The parameters of a kind, with the word the parameters dialog gives them.
struct Kindvorgabe {
    // A pointer to member, so one loop can read the same list from both games.
    Liste<int16_t> Spiel::*liste;
    const char* wort;
};
constexpr Kindvorgabe Kindvorgaben[] = {
    {&Spiel::Anfangsbesitz, "Anfangsbesitz"}, {&Spiel::Preis, "Kaufpreis"},
    {&Spiel::Steuersatz, "Steuer"},           {&Spiel::Kauflimit, "Maximalbesitz"},
    {&Spiel::Produktionssatz, "Produktion"},  {&Spiel::Bedarfssatz, "Bedarf"},
    {&Spiel::Endpreis, "Endpreis"},           {&Spiel::Landverbrauch, "Landverbrauch"},
};

// The latest year of groups 1 ... G that holds a purchase; 0: none.
int16_t LetztesKaufjahr(const Spiel& s) {
    const Tabelle3& t = s.Erwerb;
    // Years run downwards in the outermost loop, so the first purchase found is the latest. The
    // bounds also respect the table's real size, and the sum row stays out.
    for (int y = std::min<int>(s.AnzJahre, t.yOben()); y >= 1; --y)
        for (int g = 1; g <= std::min<int>(s.AnzGruppen, t.gOben()); ++g)
            for (int k = 1; k <= std::min<int>(s.AnzArten, t.kOben()); ++k)
                if (t(g, k, y) != 0) return static_cast<int16_t>(y);
    return 0;
}

} // namespace

// v is the game before the step and n the game after it. Names in the texts come from n, apart
// from the old side of a renaming.
Aenderungsbefund AenderungBeschreiben(const Spiel& v, const Spiel& n) {
    Aenderungsbefund b;
    auto zahl = [&](const char* wort, int alt, int neu) {
        if (alt != neu) b.sonst.push_back(std::string(wort) + " " + Wechsel(alt, neu));
    };
    zahl("Gruppen", v.AnzGruppen, n.AnzGruppen);
    zahl("Besitzarten", v.AnzArten, n.AnzArten);
    zahl("Spieljahre", v.AnzJahre, n.AnzJahre);
    // Compares the groups, kinds and years both games have; what was added or removed shows just
    // in the three counter lines above.
    const int G = std::min(v.AnzGruppen, n.AnzGruppen), K = std::min(v.AnzArten, n.AnzArten),
              J = std::min(v.AnzJahre, n.AnzJahre);

    // Lists that stay as they were (a purchase) cost one comparison each.
    for (int g = 1; g <= G && v.Gruppenname != n.Gruppenname; ++g)
        if (Name(v.Gruppenname, g, "Gruppe") != Name(n.Gruppenname, g, "Gruppe"))
            b.sonst.push_back(Name(v.Gruppenname, g, "Gruppe") + " -> " +
                              Name(n.Gruppenname, g, "Gruppe"));
    // Compares the trimmed names, so a change of outer blanks alone gives no text.
    for (int k = 1; k <= K && v.Besitzname != n.Besitzname; ++k)
        if (Name(v.Besitzname, k, "Art") != Name(n.Besitzname, k, "Art"))
            b.sonst.push_back(Name(v.Besitzname, k, "Art") + " -> " + Name(n.Besitzname, k, "Art"));
    for (int g = 1; g <= G && v.Startkapital != n.Startkapital; ++g)
        if (v.Startkapital.gueltig(g) && n.Startkapital.gueltig(g))
            zahl(("Anfangskapital " + Name(n.Gruppenname, g, "Gruppe")).c_str(), v.Startkapital(g),
                 n.Startkapital(g));
    for (const Kindvorgabe& e : Kindvorgaben) {
        const Liste<int16_t>&lv = v.*e.liste, &ln = n.*e.liste;
        if (lv == ln) continue;
        for (int k = 1; k <= K; ++k)
            if (lv.gueltig(k) && ln.gueltig(k))
                zahl((std::string(e.wort) + " " + Name(n.Besitzname, k, "Art")).c_str(), lv(k),
                     ln(k));
    }
    zahl("Lagerkapazität", v.Lagerkapazitaet, n.Lagerkapazitaet);
    // Any nonzero value counts as allowed, so 1 turning into 2 is no change. Eintragstext
    // recognises these texts and the one for the remark by their wording, so both places must
    // change together.
    if ((v.SchuldenErlaubt != 0) != (n.SchuldenErlaubt != 0))
        b.sonst.push_back(n.SchuldenErlaubt ? "Schulden zugelassen" : "Schulden nicht zugelassen");
    if (v.Bemerkung != n.Bemerkung) b.sonst.push_back("Bemerkung geändert");

    // The purchases: cell by cell, a row at a time while rows are equal.
    const Tabelle3 &ev = v.Erwerb, &en = n.Erwerb;
    bool eineStelle = true;
    const int gOben = std::min({G, ev.gOben(), en.gOben()}),
              kOben = std::min({K, ev.kOben(), en.kOben()}),
              yOben = std::min({J, ev.yOben(), en.yOben()});
    for (int g = 1; g <= gOben; ++g)
        for (int k = 1; k <= kOben; ++k) {
            const auto zv = ev.zeile(g, k), zn = en.zeile(g, k);
            // Leaves out year 0 and stops at the last shared year, as the two rows may differ in
            // length.
            if (std::equal(zv.begin() + 1, zv.begin() + yOben + 1, zn.begin() + 1)) continue;
            for (int y = 1; y <= yOben; ++y) {
                const auto i = static_cast<std::size_t>(y);
                // Taken in int, so the difference of two 16-bit values always fits. 2 before and 5
                // after reads as 3 bought, 5 before and 4 after as 1 given back.
                const int d = zn[i] - zv[i];
                if (d == 0) continue;
                b.kaeufe.push_back(std::to_string(d > 0 ? d : -d) + " " +
                                   Name(n.Besitzname, k, "Art") +
                                   (d > 0 ? " gekauft" : " zurückgegeben"));
                // The first purchase sets group and year; one in another group or year clears
                // eineStelle, and both are reset to 0 below.
                if (b.kaeufe.size() == 1) {
                    b.gruppe = static_cast<int16_t>(g);
                    b.jahr = static_cast<int16_t>(y);
                } else if (b.gruppe != g || b.jahr != y) {
                    eineStelle = false;
                }
            }
        }
    // A step of other changes besides concerns the whole game.
    if (!eineStelle || !b.sonst.empty()) b.gruppe = b.jahr = 0;
    // Searched in the game before the step, so the step's own purchases do not count.
    if (!b.kaeufe.empty()) b.letztesKaufjahr = LetztesKaufjahr(v);
    return b;
}

// Other changes come before purchases, so they are the last to be cut off.
std::string Eintragstext(const std::string& schritt, const Aenderungsbefund& b) {
    // A new game or a change of many values names the first few.
    constexpr std::size_t Hoechstens = 6;
    std::vector<std::string> teile = b.sonst;
    teile.insert(teile.end(), b.kaeufe.begin(), b.kaeufe.end());
    std::string text;
    for (std::size_t i = 0; i < teile.size() && i < Hoechstens; ++i)
        text += (i ? ", " : "") + teile[i];
    // With 8 parts, six are named and the text ends in "und 2 weitere".
    if (teile.size() > Hoechstens)
        text += " und " + std::to_string(teile.size() - Hoechstens) + " weitere";
    // Pure purchases explain themselves and stand without the step's name.
    if (b.sonst.empty() && !b.kaeufe.empty()) return text;
    // The note and the debts option say all in the step's name.
    const bool nurSchalter =
        b.sonst.size() == 1 && b.kaeufe.empty() &&
        (b.sonst[0] == "Bemerkung geändert" || b.sonst[0].rfind("Schulden ", 0) == 0);
    // An empty text means no difference was found; the step's name then stands alone, without a
    // colon.
    if (text.empty() || nurSchalter) return schritt;
    return schritt + ": " + text;
}

} // namespace varlo
