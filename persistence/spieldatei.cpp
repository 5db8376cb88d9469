#include "spieldatei.h"

#include "dateifehler.h"
#include "dateisystem.h"
#include "latin1.h"
#include "pfad.h"

#include "model/spieltabellen.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace varlo {

namespace {

// The table sections always hold this many group blocks, whatever the group count.
constexpr int TabellenGruppen = MaxGruppen;

// Counts a game file may give; beyond them the program cannot work.
constexpr int MinArten = 11, MaxArten = 99, MaxDateiJahre = 99;

// ---------------------------------------------------------------- writing

class Schreiber {
  public:
    explicit Schreiber(std::string& aus, const Spielprotokoll* p = nullptr)
        : protokoll(p), aus_(aus) {}

    // The record to write; none: the file holds none.
    const Spielprotokoll* protokoll;

    void text(std::string_view utf8) {
        std::string t = Utf8NachLatin1(utf8);
        // One value a line: a line break inside a name would end the line.
        std::replace(t.begin(), t.end(), '\r', ' ');
        std::replace(t.begin(), t.end(), '\n', ' ');
        // The reader would split a name at a comma and drop blanks around it;
        // quoted, such a name reads back unchanged. (A name with a quote
        // inside cannot be quoted and stays as it is.)
        const bool quote = !t.empty() && t.find('"') == std::string::npos &&
                           (t.find(',') != std::string::npos || t.front() == ' ' ||
                            t.front() == '\t' || t.back() == ' ' || t.back() == '\t');
        if (quote) aus_ += '"';
        aus_ += t;
        if (quote) aus_ += '"';
        aus_ += "\r\n";
    }
    void zahl(int v) {
        if (v >= 0) aus_ += ' ';
        char puffer[8];
        const auto r = std::to_chars(puffer, puffer + sizeof puffer, v);
        aus_.append(puffer, r.ptr);
        aus_ += " \r\n";
    }

  private:
    std::string& aus_;
};

// Indices the tables do not hold (a two-group game still writes four group
// blocks) are written as 0 and the empty text.
template <class T> T Eintrag(const Liste<T>& l, int i) {
    return l.gueltig(i) ? l(i) : T{};
}
int Zelle(const Tabelle3& t, int g, int k, int y) {
    return t.gueltig(g, k, y) ? t(g, k, y) : 0;
}
int Zelle(const Tabelle2& t, int g, int y) {
    return t.gueltig(g, y) ? t(g, y) : 0;
}

// ---------------------------------------------------------------- reading

// The shortest section header, "[SCHULDEN]".
constexpr std::size_t KuerzesterKopf = 10;

struct Abbruch {
    int code;
    std::string erklaerung; // German text for our own codes
};

// What the sections around the record gave: the starting point with the
// count it announces, and the entries' kinds and values, put together with
// the record's entries when the reading ends.
struct Protokollteile {
    std::optional<Spiel> anfang;
    std::optional<std::size_t> angekuendigt;
    bool protokollGelesen = false, werteGelesen = false;
    std::vector<Protokolleintrag> werte;
};

// Items of the file: blanks and tabs before an item are skipped; a quoted
// item runs to the next quote; otherwise to the next comma or line end,
// trailing blanks removed. CR LF, LF and a lone CR end a line.
class Leser {
  public:
    explicit Leser(std::string_view d) : d_(d) {}

    // Where a record section goes (none: it is skipped as it is read), and
    // what was wrong with it, German; empty when it read whole.
    Spielprotokoll* protokoll = nullptr;
    std::string protokollSchaden;
    // What the sections around the record gave (kept outside, so that a
    // copy of the reader for a look ahead stays cheap).
    struct Protokollteile* teile = nullptr;

    // Blanks and tabs at the very end are no item: a file cut there has ended.
    bool ende() const {
        std::size_t p = p_;
        while (p < d_.size() && (d_[p] == ' ' || d_[p] == '\t'))
            ++p;
        return p >= d_.size();
    }
    // Line of the item read last (counted from 1).
    int zeile() const { return itemZeile_; }

    // Whether the item read last was ended by a comma or a line end, as the
    // writer ends every value; false for one the file ends inside.
    bool abgeschlossen() const { return abgeschlossen_; }

    // Whether the last kopfSuchen passed over an item that is not empty.
    bool uebersprungen() const { return uebersprungen_; }

    // Skips items up to the next one that begins with "[" (inside quotes, or
    // after blanks, too) and reads that one; none when the file ends first.
    // Skipping does not build the items: a file of millions of empty items
    // takes no longer than reading it.
    std::optional<std::string_view> kopfSuchen() {
        const char* d = d_.data();
        const std::size_t n = d_.size();
        std::size_t p = p_;
        int z = zeile_;
        uebersprungen_ = false;
        for (;;) {
            while (p < n && (d[p] == ' ' || d[p] == '\t'))
                ++p;
            if (p >= n) break;
            const std::size_t anfang = p;
            std::size_t q = p;
            if (d[q] == '"') {
                ++q;
                while (q < n && (d[q] == ' ' || d[q] == '\t'))
                    ++q;
            }
            if (q < n && d[q] == '[') {
                // Too short for any header and not the file's last item: an
                // item like any other, skipped below.
                std::size_t e = q;
                while (e < n && d[e] != ',' && d[e] != '\r' && d[e] != '\n' && d[e] != '\0')
                    ++e;
                std::size_t r = e;
                while (r > q && (d[r - 1] == ' ' || d[r - 1] == '\t'))
                    --r;
                std::size_t t = e < n ? e + 1 : e;
                while (t < n && (d[t] == ' ' || d[t] == '\t' || d[t] == '\n'))
                    ++t;
                const bool kurz = q == p && r - q < KuerzesterKopf && e < n && d[e] != '\0';
                if (!kurz || t >= n) {
                    p_ = p;
                    zeile_ = z;
                    return item();
                }
                p = e;
            }
            if (d[p] == '"') {
                for (++p; p < n && d[p] != '"'; ++p)
                    if (d[p] == '\n' || (d[p] == '\r' && (p + 1 >= n || d[p + 1] != '\n'))) ++z;
                if (p < n) ++p;
            }
            while (p < n && d[p] != ',' && d[p] != '\r' && d[p] != '\n')
                ++p;
            if (p > anfang) uebersprungen_ = true;
            if (p >= n) break;
            if (d[p] == '\r' && p + 1 < n && d[p + 1] == '\n') ++p;
            if (d[p] != ',') ++z;
            ++p;
        }
        p_ = n;
        zeile_ = z;
        return std::nullopt;
    }

    std::string_view item() {
        if (ende()) {
            itemZeile_ = zeile_;
            throw Abbruch{Fehlercode::HinterDemEnde, {}};
        }
        const std::size_t n = d_.size();
        while (p_ < n && (d_[p_] == ' ' || d_[p_] == '\t'))
            ++p_;
        itemZeile_ = zeile_;
        std::string_view wert;
        if (p_ < n && d_[p_] == '"') {
            const std::size_t anfang = ++p_;
            while (p_ < n && d_[p_] != '"') {
                if (d_[p_] == '\n' || (d_[p_] == '\r' && (p_ + 1 >= n || d_[p_ + 1] != '\n')))
                    ++zeile_;
                ++p_;
            }
            wert = d_.substr(anfang, p_ - anfang);
            if (p_ < n) ++p_;
            while (p_ < n && d_[p_] != ',' && d_[p_] != '\r' && d_[p_] != '\n')
                ++p_;
        } else {
            const std::size_t anfang = p_;
            while (p_ < n && d_[p_] != ',' && d_[p_] != '\r' && d_[p_] != '\n')
                ++p_;
            std::size_t e = p_;
            while (e > anfang && (d_[e - 1] == ' ' || d_[e - 1] == '\t'))
                --e;
            wert = d_.substr(anfang, e - anfang);
        }
        abgeschlossen_ = p_ < n;
        if (p_ < n) {
            if (d_[p_] == ',') {
                ++p_;
            } else {
                if (d_[p_] == '\r' && p_ + 1 < n && d_[p_ + 1] == '\n') ++p_;
                ++p_;
                ++zeile_;
            }
        }
        return wert;
    }

    std::string text() { return Latin1NachUtf8(item()); }

    int16_t zahl() {
        std::string_view t = item();
        // A quoted number may carry blanks inside the quotes.
        while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
            t.remove_prefix(1);
        while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
            t.remove_suffix(1);
        std::string_view z = t;
        const bool plus = !z.empty() && z.front() == '+';
        if (plus) z.remove_prefix(1);
        long long v = 0;
        const auto r = std::from_chars(z.data(), z.data() + z.size(), v);
        const bool anfang =
            !z.empty() && ((z.front() == '-' && !plus) || (z.front() >= '0' && z.front() <= '9'));
        if (!anfang || r.ec == std::errc::invalid_argument || r.ptr != z.data() + z.size())
            throw Abbruch{Fehlercode::KeineZahl, "In Zeile " + std::to_string(itemZeile_) +
                                                     " steht \"" + Sichtbar(Kuerzen(t)) +
                                                     "\",\r\nwo eine Zahl stehen muss !"};
        if (r.ec == std::errc::result_out_of_range || v < INT16_MIN || v > INT16_MAX)
            throw Abbruch{Fehlercode::Ueberlauf,
                          "In Zeile " + std::to_string(itemZeile_) + " steht die Zahl " +
                              Sichtbar(Kuerzen(t)) +
                              ".\r\nErlaubt sind nur Zahlen von -32768 bis 32767 !"};
        return static_cast<int16_t>(v);
    }

  private:
    static std::string_view Kuerzen(std::string_view t) { return t.substr(0, 40); }
    // A piece of the file for a message: control characters shown as their
    // symbols (a NUL byte as "␀"), so that no message ends or breaks
    // inside them.
    static std::string Sichtbar(std::string_view latin1) {
        std::string aus;
        for (const char c : latin1) {
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || b == 0x7f) {
                const unsigned cp = b == 0x7f ? 0x2421u : 0x2400u + b;
                aus += static_cast<char>(0xE0 | (cp >> 12));
                aus += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                aus += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                aus += Latin1NachUtf8(std::string_view(&c, 1));
            }
        }
        return aus;
    }

    std::string_view d_;
    std::size_t p_ = 0;
    int zeile_ = 1;
    int itemZeile_ = 1;
    bool abgeschlossen_ = true;
    bool uebersprungen_ = false;
};

// A count from the file, checked before any table grows for it.
int16_t Anzahl(Leser& l, int von, int bis, const char* was) {
    const int16_t v = l.zahl();
    if (v < von || v > bis)
        throw Abbruch{Fehlercode::Unmoeglich, std::string("Die Datei verlangt ") +
                                                  std::to_string(v) + " " + was +
                                                  ".\r\nMöglich sind " + std::to_string(von) +
                                                  " bis " + std::to_string(bis) + " !"};
    return v;
}

void Groesse(Spiel& s) {
    TabellenVergroessern(s, s.AnzGruppen, s.AnzArten, s.AnzJahre);
}

// ---------------------------------------------------------------- sections

struct Abschnitt;
using Schreibweise = void (*)(Schreiber&, const Spiel&, const Abschnitt&);
using Leseweise = void (*)(Leser&, Spiel&, const Abschnitt&);

// Where a section counts a progress step (FortschrittSchritt).
enum class Schritt { Keiner, BeimSchreiben, Immer };

// One section of the file: its header, how it is written and read, and the
// members of the game it holds.
struct Abschnitt {
    std::string_view kopf;
    Schreibweise schreiben = nullptr; // nullptr: the writer leaves it out
    Leseweise lesen = nullptr;
    Schritt schritt = Schritt::Keiner;
    Liste<std::string> Spiel::*namen = nullptr;
    Liste<int16_t> Spiel::*liste = nullptr;
    Tabelle3 Spiel::*tabelle3 = nullptr;
    Tabelle2 Spiel::*tabelle2 = nullptr;
    // Whether the game has anything for the section; nullptr: always written.
    bool (*vorhanden)(const Spiel&) = nullptr;
    int16_t Spiel::*wert = nullptr; // a section of one number
    bool protokoll = false;         // the game's record, written when there is one
    bool mitAnfang = false;         // written when the record has a starting point
};

const Abschnitt* AbschnittZu(std::string_view item);

void ZaehlerSchreiben(Schreiber& w, const Spiel& s, const Abschnitt&) {
    w.text("Gruppen :");
    w.zahl(s.AnzGruppen);
    w.text("Besitzarten :");
    w.zahl(s.AnzArten);
    w.text("Spieljahre :");
    w.zahl(s.AnzJahre);
}
void ZaehlerLesen(Leser& l, Spiel& s, const Abschnitt&) {
    l.item();
    s.AnzGruppen = Anzahl(l, 1, MaxGruppen, "Spielgruppen");
    Groesse(s);
    l.item();
    s.AnzArten = Anzahl(l, MinArten, MaxArten, "Besitzarten");
    Groesse(s);
    l.item();
    s.AnzJahre = Anzahl(l, 1, MaxDateiJahre, "Spieljahre");
    Groesse(s);
}

// One name a group, or one name a kind.
int Namenzahl(const Spiel& s, const Abschnitt& a) {
    return a.namen == &Spiel::Gruppenname ? s.AnzGruppen : s.AnzArten;
}
void NamenSchreiben(Schreiber& w, const Spiel& s, const Abschnitt& a) {
    for (int i = 1; i <= Namenzahl(s, a); ++i)
        w.text(Eintrag(s.*a.namen, i));
}
void NamenLesen(Leser& l, Spiel& s, const Abschnitt& a) {
    for (int i = 1; i <= Namenzahl(s, a); ++i)
        (s.*a.namen)(i) = l.text();
}

// Per group the money of year 0, then the start capital.
void StartkapitalSchreiben(Schreiber& w, const Spiel& s, const Abschnitt& a) {
    for (int g = 1; g <= s.AnzGruppen; ++g) {
        w.zahl(Zelle(s.*a.tabelle2, g, 0));
        w.zahl(Eintrag(s.*a.liste, g));
    }
}
void StartkapitalLesen(Leser& l, Spiel& s, const Abschnitt& a) {
    for (int g = 1; g <= s.AnzGruppen; ++g) {
        (s.*a.tabelle2)(g, 0) = l.zahl();
        (s.*a.liste)(g) = l.zahl();
    }
}

// Per kind its name and its value.
void ArtlisteSchreiben(Schreiber& w, const Spiel& s, const Abschnitt& a) {
    for (int k = 1; k <= s.AnzArten; ++k) {
        w.text(Eintrag(s.Besitzname, k));
        w.zahl(Eintrag(s.*a.liste, k));
    }
}
void ArtlisteLesen(Leser& l, Spiel& s, const Abschnitt& a) {
    for (int k = 1; k <= s.AnzArten; ++k) {
        s.Besitzname(k) = l.text();
        (s.*a.liste)(k) = l.zahl();
    }
}

// Per group block its name, then per kind (and the sum row, named empty) the
// name and years 1 ... J + 1.
void Tabelle3Schreiben(Schreiber& w, const Spiel& s, const Abschnitt& a) {
    const Tabelle3& t = s.*a.tabelle3;
    const int K = s.AnzArten, J = s.AnzJahre;
    for (int g = 1; g <= TabellenGruppen; ++g) {
        w.text(Eintrag(s.Gruppenname, g));
        for (int k = 1; k <= K + 1; ++k) {
            w.text(k <= K ? Eintrag(s.Besitzname, k) : std::string());
            for (int y = 1; y <= J + 1; ++y)
                w.zahl(Zelle(t, g, k, y));
        }
    }
}
void Tabelle3Lesen(Leser& l, Spiel& s, const Abschnitt& a) {
    TabellenVergroessern(s, TabellenGruppen, s.AnzArten, s.AnzJahre);
    Tabelle3& t = s.*a.tabelle3;
    const int K = s.AnzArten, J = s.AnzJahre;
    for (int g = 1; g <= TabellenGruppen; ++g) {
        s.Gruppenname(g) = l.text();
        for (int k = 1; k <= K + 1; ++k) {
            if (k <= K)
                s.Besitzname(k) = l.text();
            else
                l.item();
            for (int y = 1; y <= J + 1; ++y)
                t(g, k, y) = l.zahl();
        }
    }
}

// Per group block its name and years 1 ... J + 1.
void Tabelle2Schreiben(Schreiber& w, const Spiel& s, const Abschnitt& a) {
    for (int g = 1; g <= TabellenGruppen; ++g) {
        w.text(Eintrag(s.Gruppenname, g));
        for (int y = 1; y <= s.AnzJahre + 1; ++y)
            w.zahl(Zelle(s.*a.tabelle2, g, y));
    }
}
void Tabelle2Lesen(Leser& l, Spiel& s, const Abschnitt& a) {
    TabellenVergroessern(s, TabellenGruppen, s.AnzArten, s.AnzJahre);
    for (int g = 1; g <= TabellenGruppen; ++g) {
        s.Gruppenname(g) = l.text();
        for (int y = 1; y <= s.AnzJahre + 1; ++y)
            (s.*a.tabelle2)(g, y) = l.zahl();
    }
}

// One number line.
void WertSchreiben(Schreiber& w, const Spiel& s, const Abschnitt& a) {
    w.zahl(s.*a.wert);
}
void WertLesen(Leser& l, Spiel& s, const Abschnitt& a) {
    s.*a.wert = l.zahl();
}
// Debts allowed or not: 1 or 0, whatever else a file gives.
void SchalterSchreiben(Schreiber& w, const Spiel& s, const Abschnitt& a) {
    w.zahl(s.*a.wert != 0 ? 1 : 0);
}
void SchalterLesen(Leser& l, Spiel& s, const Abschnitt& a) {
    s.*a.wert = l.zahl() != 0 ? 1 : 0;
}

// The remark is one text item, written last and only when there is one.
bool MitBemerkung(const Spiel& s) {
    return !s.Bemerkung.empty();
}
void BemerkungSchreiben(Schreiber& w, const Spiel& s, const Abschnitt&) {
    w.text(s.Bemerkung);
}
void BemerkungLesen(Leser& l, Spiel& s, const Abschnitt&) {
    s.Bemerkung = l.text();
}

// The record: its count, the count of older entries dropped (a text, since
// it may pass the 16 bits of a number line), then per entry the clock time,
// the game clock, the group, the year, the text and the reason. Its texts
// never begin with "[" (Zeilentext), so that a reader that does not know the
// section skips it item by item.
bool Immer(const Spiel&) {
    return true;
}
void ProtokollSchreiben(Schreiber& w, const Spiel&, const Abschnitt&) {
    const Spielprotokoll& p = *w.protokoll;
    w.text("Einträge :");
    w.zahl(static_cast<int>(p.anzahl()));
    w.text("Ältere nicht mehr hier :");
    w.text(std::to_string(p.weggelassen()));
    for (std::size_t i = 0; i < p.anzahl(); ++i) {
        const Protokolleintrag& e = p.eintrag(i);
        w.text(e.Zeit);
        w.text(e.Spieluhr);
        w.zahl(e.Gruppe);
        w.zahl(e.Jahr);
        w.text(e.Text);
        w.text(e.Begruendung);
    }
}
// A damaged record costs the record, never the game: the entries up to the
// damage are kept, the reading goes on at the next section, and the damage
// is told, also when the file ends inside the record.
void ProtokollLesen(Leser& l, Spiel&, const Abschnitt&) {
    Spielprotokoll gelesen;
    auto schaden = [&](std::string was) {
        throw Abbruch{0, "Abschnitt [PROTOKOLL] ab Zeile " + std::to_string(l.zeile()) + ": " +
                             std::move(was) + " – das Protokoll endet dort"};
    };
    // An item that is a header means the section ended early.
    auto text = [&] {
        Leser probe = l;
        if (!probe.ende() && AbschnittZu(probe.item())) schaden("zu wenige Einträge");
        return l.text();
    };
    auto zahl = [&](int bis) {
        const int v = l.zahl();
        if (v < 0 || v > bis) schaden("eine Zahl außerhalb der Grenzen");
        return static_cast<int16_t>(v);
    };
    l.teile->protokollGelesen = true;
    try {
        text();
        const int n = zahl(static_cast<int>(Spielprotokoll::Grenze));
        text();
        const std::string weg = text();
        std::uint64_t w = 0;
        const auto r = std::from_chars(weg.data(), weg.data() + weg.size(), w);
        if (weg.empty() || r.ec != std::errc() || r.ptr != weg.data() + weg.size())
            schaden("keine Anzahl älterer Einträge");
        gelesen.setWeggelassen(w);
        for (int i = 0; i < n; ++i) {
            Protokolleintrag e;
            e.Zeit = text();
            e.Spieluhr = text();
            e.Gruppe = zahl(MaxGruppen);
            e.Jahr = zahl(MaxDateiJahre);
            e.Text = text();
            e.Begruendung = text();
            gelesen.Anfuegen(std::move(e));
        }
    } catch (const Abbruch& a) {
        const char* grund = a.code == Fehlercode::HinterDemEnde ? ": die Datei endet darin"
                            : a.code == Fehlercode::KeineZahl ? ": keine Zahl, wo eine stehen muss"
                            : a.code == Fehlercode::Ueberlauf ? ": eine Zahl außerhalb der Grenzen"
                                                              : ": unlesbar";
        std::string was = a.code == 0
                              ? a.erklaerung
                              : "Abschnitt [PROTOKOLL] ab Zeile " + std::to_string(l.zeile()) +
                                    grund + " – das Protokoll endet dort";
        l.protokollSchaden = std::move(was);
    }
    if (l.protokoll) *l.protokoll = std::move(gelesen);
}

// A value of the record's data as one item: "=" and the text with "%",
// quotes, commas, line ends, tabs and blanks at the ends written as "%XX",
// so that it reads back exactly and never looks like a header.
std::string Datentext(std::string_view t) {
    std::string aus = "=";
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        const bool rand = c == ' ' && (i == 0 || i + 1 == t.size());
        if (c == '%' || c == '"' || c == ',' || c == '\r' || c == '\n' || c == '\t' || rand) {
            static constexpr char Hex[] = "0123456789ABCDEF";
            const auto b = static_cast<unsigned char>(c);
            aus += '%';
            aus += Hex[b >> 4];
            aus += Hex[b & 15];
        } else {
            aus += c;
        }
    }
    return aus;
}
std::optional<std::string> DatentextLesen(std::string_view t) {
    if (t.empty() || t.front() != '=') return std::nullopt;
    std::string aus;
    for (std::size_t i = 1; i < t.size(); ++i) {
        if (t[i] != '%') {
            aus += t[i];
            continue;
        }
        if (i + 2 >= t.size()) return std::nullopt;
        unsigned v = 0;
        const auto r = std::from_chars(t.data() + i + 1, t.data() + i + 3, v, 16);
        if (r.ec != std::errc() || r.ptr != t.data() + i + 3) return std::nullopt;
        aus += static_cast<char>(v);
        i += 2;
    }
    return aus;
}

constexpr std::string_view Einzelwerte[] = {"AnzGruppen",      "AnzArten", "AnzJahre",
                                            "Lagerkapazitaet", "AktJahr",  "SchuldenErlaubt"};
template <class S> auto& Einzelwert(S& s, std::string_view name) {
    if (name == "AnzGruppen") return s.AnzGruppen;
    if (name == "AnzArten") return s.AnzArten;
    if (name == "AnzJahre") return s.AnzJahre;
    if (name == "Lagerkapazitaet") return s.Lagerkapazitaet;
    if (name == "AktJahr") return s.AktJahr;
    return s.SchuldenErlaubt;
}

// The record's starting point: the count of entries it announces, then the
// game before the first entry, a table at a time (its name, its upper
// bounds, then its values when the starting point keeps them).
bool MitAnfang(const Schreiber& w) {
    return w.protokoll && w.protokoll->anfang();
}
void AnfangSchreiben(Schreiber& w, const Spiel&, const Abschnitt&) {
    const Spielprotokoll& p = *w.protokoll;
    const Spiel& s = *p.anfang();
    w.text("Einträge :");
    w.zahl(static_cast<int>(p.anzahl()));
    for (const std::string_view n : Einzelwerte) {
        w.text(n);
        w.zahl(Einzelwert(s, n));
    }
    w.text("Bemerkung");
    w.text(Datentext(s.Bemerkung));
    FuerJedeTabelle([&](const auto& e) {
        using T = typename std::remove_cvref_t<decltype(e)>::Typ;
        const T& t = s.*e.glied;
        w.text(e.name);
        if constexpr (std::is_same_v<T, Tabelle3>) {
            w.zahl(t.gOben());
            w.zahl(t.kOben());
            w.zahl(t.yOben());
            if (ImAnfang(e))
                for (int g = 0; g <= t.gOben(); ++g)
                    for (int k = 0; k <= t.kOben(); ++k)
                        for (const int16_t v : t.zeile(g, k))
                            w.zahl(v);
        } else if constexpr (std::is_same_v<T, Tabelle2>) {
            w.zahl(t.gOben());
            w.zahl(t.yOben());
            if (ImAnfang(e))
                for (int g = 0; g <= t.gOben(); ++g)
                    for (const int16_t v : t.zeile(g))
                        w.zahl(v);
        } else {
            w.zahl(t.obergrenze());
            if (ImAnfang(e))
                for (int i = 0; i <= t.obergrenze(); ++i) {
                    if constexpr (std::is_same_v<T, Liste<std::string>>)
                        w.text(Datentext(t(i)));
                    else if constexpr (std::is_same_v<T, Liste<int16_t>>)
                        w.zahl(t(i));
                }
        }
    });
}
// Largest upper bounds a starting point may give (the file's counts, with
// the sum row and the end column).
constexpr int AnfangG = 8, AnfangK = MaxArten + 2, AnfangY = MaxDateiJahre + 2;

void AnfangLesen(Leser& l, Spiel&, const Abschnitt&) {
    auto schaden = [&](const std::string& was) {
        l.protokollSchaden = "Abschnitt [PROTOKOLLANFANG] ab Zeile " + std::to_string(l.zeile()) +
                             ": " + was + " – das Spielprotokoll lässt sich nicht nachrechnen";
        l.teile->anfang.reset();
    };
    try {
        l.item();
        const int n = l.zahl();
        if (n < 0 || static_cast<std::size_t>(n) > Spielprotokoll::Grenze) {
            schaden("eine Zahl außerhalb der Grenzen");
            return;
        }
        l.teile->angekuendigt = static_cast<std::size_t>(n);
        Spiel s;
        for (const std::string_view name : Einzelwerte) {
            if (l.text() != name) return schaden("erwartet \"" + std::string(name) + "\"");
            Einzelwert(s, name) = l.zahl();
        }
        if (l.text() != "Bemerkung") return schaden("erwartet \"Bemerkung\"");
        const std::optional<std::string> b = DatentextLesen(l.text());
        if (!b) return schaden("ein unlesbarer Text");
        s.Bemerkung = *b;
        bool gut = true;
        auto grenze = [&](int oben, int max) {
            const int v = l.zahl();
            if (v < 0 || v > std::min(oben, max)) gut = false;
            return gut ? v : 0;
        };
        FuerJedeTabelle([&](const auto& e) {
            if (!gut) return;
            using T = typename std::remove_cvref_t<decltype(e)>::Typ;
            T& t = s.*e.glied;
            if (l.text() != e.name) {
                gut = false;
                return;
            }
            if constexpr (std::is_same_v<T, Tabelle3>) {
                const int g = grenze(AnfangG, AnfangG), k = grenze(AnfangK, AnfangK),
                          y = grenze(AnfangY, AnfangY);
                if (!gut) return;
                t.Dimensionieren(g, k, y);
                if (ImAnfang(e))
                    for (int a = 0; a <= g; ++a)
                        for (int b2 = 0; b2 <= k; ++b2)
                            for (int16_t& v : t.zeile(a, b2))
                                v = l.zahl();
            } else if constexpr (std::is_same_v<T, Tabelle2>) {
                const int g = grenze(AnfangG, AnfangG), y = grenze(AnfangY, AnfangY);
                if (!gut) return;
                t.Dimensionieren(g, y);
                if (ImAnfang(e))
                    for (int a = 0; a <= g; ++a)
                        for (int16_t& v : t.zeile(a))
                            v = l.zahl();
            } else {
                const int oben = grenze(AnfangK, AnfangK);
                if (!gut) return;
                t.Dimensionieren(oben);
                if (ImAnfang(e))
                    for (int i = 0; i <= oben; ++i) {
                        if constexpr (std::is_same_v<T, Liste<std::string>>) {
                            const std::optional<std::string> n2 = DatentextLesen(l.text());
                            if (!n2) {
                                gut = false;
                                return;
                            }
                            t(i) = *n2;
                        } else if constexpr (std::is_same_v<T, Liste<int16_t>>) {
                            t(i) = l.zahl();
                        }
                    }
            }
        });
        if (!gut) return schaden("eine Tabelle, die nicht dazu passt");
        l.teile->anfang = std::move(s);
    } catch (const Abbruch& a) {
        if (a.code == Fehlercode::HinterDemEnde) throw;
        schaden(a.code == Fehlercode::KeineZahl ? "keine Zahl, wo eine stehen muss"
                                                : "eine Zahl außerhalb der Grenzen");
    }
}

// Per entry of the record its kind, whether it is a correction, and its
// values: per value its sort and member ("W:Erwerb"), three indices, then
// old and new value (a size: nothing more).
void WerteSchreiben(Schreiber& w, const Spiel&, const Abschnitt&) {
    const Spielprotokoll& p = *w.protokoll;
    w.text("Einträge :");
    w.zahl(static_cast<int>(p.anzahl()));
    for (std::size_t i = 0; i < p.anzahl(); ++i) {
        const Protokolleintrag& e = p.eintrag(i);
        w.text(Artname(e.Art));
        w.zahl(e.Korrektur ? 1 : 0);
        w.text(std::to_string(e.Werte.size()));
        for (const Wertwechsel& v : e.Werte) {
            const char* sorte = v.art == Wertwechsel::Art::Wert   ? "W:"
                                : v.art == Wertwechsel::Art::Text ? "T:"
                                                                  : "G:";
            w.text(sorte + std::string(v.feld));
            w.zahl(v.i);
            w.zahl(v.j);
            w.zahl(v.l);
            if (v.art == Wertwechsel::Art::Wert) {
                w.zahl(v.alt);
                w.zahl(v.neu);
            } else if (v.art == Wertwechsel::Art::Text) {
                w.text(Datentext(v.altText));
                w.text(Datentext(v.neuText));
            }
        }
    }
}
void WerteLesen(Leser& l, Spiel&, const Abschnitt&) {
    l.teile->werteGelesen = true;
    std::vector<Protokolleintrag> gelesen;
    auto schaden = [&](const std::string& was) {
        l.protokollSchaden = "Abschnitt [PROTOKOLLWERTE] ab Zeile " + std::to_string(l.zeile()) +
                             ": " + was + " – das Spielprotokoll lässt sich nicht nachrechnen";
        l.teile->werte.clear();
        l.teile->anfang.reset();
    };
    try {
        l.item();
        const int n = l.zahl();
        if (n < 0 || static_cast<std::size_t>(n) > Spielprotokoll::Grenze)
            return schaden("eine Zahl außerhalb der Grenzen");
        for (int i = 0; i < n; ++i) {
            Protokolleintrag e;
            const std::optional<Eintragsart> art = ArtZuName(l.text());
            if (!art) return schaden("eine unbekannte Art von Eintrag");
            e.Art = *art;
            e.Korrektur = l.zahl() != 0;
            const std::string anzahl = l.text();
            std::size_t m = 0;
            const auto r = std::from_chars(anzahl.data(), anzahl.data() + anzahl.size(), m);
            if (anzahl.empty() || r.ec != std::errc() || r.ptr != anzahl.data() + anzahl.size())
                return schaden("keine Anzahl von Werten");
            for (std::size_t j = 0; j < m; ++j) {
                Wertwechsel v;
                const std::string kopf = l.text();
                if (kopf.size() < 3 || kopf[1] != ':') return schaden("ein unbekannter Wert");
                v.art = kopf[0] == 'W'   ? Wertwechsel::Art::Wert
                        : kopf[0] == 'T' ? Wertwechsel::Art::Text
                                         : Wertwechsel::Art::Groesse;
                v.feld = FeldSuchen(std::string_view(kopf).substr(2));
                if (v.feld.empty() || (kopf[0] != 'W' && kopf[0] != 'T' && kopf[0] != 'G'))
                    return schaden("ein unbekannter Wert \"" + kopf + "\"");
                v.i = l.zahl();
                v.j = l.zahl();
                v.l = l.zahl();
                if (v.art == Wertwechsel::Art::Wert) {
                    v.alt = l.zahl();
                    v.neu = l.zahl();
                } else if (v.art == Wertwechsel::Art::Text) {
                    const std::optional<std::string> a = DatentextLesen(l.text());
                    const std::optional<std::string> b = DatentextLesen(l.text());
                    if (!a || !b) return schaden("ein unlesbarer Text");
                    v.altText = *a;
                    v.neuText = *b;
                }
                e.Werte.push_back(std::move(v));
            }
            gelesen.push_back(std::move(e));
        }
    } catch (const Abbruch& a) {
        if (a.code == Fehlercode::HinterDemEnde) throw;
        return schaden(a.code == Fehlercode::KeineZahl ? "keine Zahl, wo eine stehen muss"
                                                       : "eine Zahl außerhalb der Grenzen");
    }
    l.teile->werte = std::move(gelesen);
}

// The sections in the order the writer emits them; the reader takes any order
// and skips headers it does not know.
constexpr Abschnitt Abschnitte[] = {
    {"[VOREINSTELLUNGEN]", ZaehlerSchreiben, ZaehlerLesen},
    {"[SPIELGRUPPEN]", NamenSchreiben, NamenLesen, Schritt::Keiner, &Spiel::Gruppenname},
    {"[BESITZNAMEN]", NamenSchreiben, NamenLesen, Schritt::BeimSchreiben, &Spiel::Besitzname},
    {"[STARTKAPITAL]", StartkapitalSchreiben, StartkapitalLesen, Schritt::Keiner, nullptr,
     &Spiel::Startkapital, nullptr, &Spiel::Vermoegen},
    {"[IMMOBILIENLISTE]", ArtlisteSchreiben, ArtlisteLesen, Schritt::Immer, nullptr,
     &Spiel::Anfangsbesitz},
    {"[STEUERLISTE]", ArtlisteSchreiben, ArtlisteLesen, Schritt::Immer, nullptr,
     &Spiel::Steuersatz},
    {"[PRODUKTIONSLISTE]", ArtlisteSchreiben, ArtlisteLesen, Schritt::Immer, nullptr,
     &Spiel::Produktionssatz},
    {"[BEDARFSLISTE]", ArtlisteSchreiben, ArtlisteLesen, Schritt::Immer, nullptr,
     &Spiel::Bedarfssatz},
    {"[ERWERBTABELLE]", Tabelle3Schreiben, Tabelle3Lesen, Schritt::Immer, nullptr, nullptr,
     &Spiel::Erwerb},
    {"[BESITZTABELLE]", Tabelle3Schreiben, Tabelle3Lesen, Schritt::Immer, nullptr, nullptr,
     &Spiel::Besitz},
    {"[STEUERTABELLE]", Tabelle3Schreiben, Tabelle3Lesen, Schritt::Immer, nullptr, nullptr,
     &Spiel::Steuer},
    {"[VERMOEGENSTABELLE]", Tabelle2Schreiben, Tabelle2Lesen, Schritt::Immer, nullptr, nullptr,
     nullptr, &Spiel::Vermoegen},
    // The rest of the parameters. Files without these sections read as before
    // and leave the values as they were; readers that do not know them skip
    // them item by item, since no item in them looks like a header.
    {"[LANDVERBRAUCHLISTE]", ArtlisteSchreiben, ArtlisteLesen, Schritt::Keiner, nullptr,
     &Spiel::Landverbrauch},
    {"[PREISLISTE]", ArtlisteSchreiben, ArtlisteLesen, Schritt::Keiner, nullptr, &Spiel::Preis},
    {"[KAUFLIMITLISTE]", ArtlisteSchreiben, ArtlisteLesen, Schritt::Keiner, nullptr,
     &Spiel::Kauflimit},
    {"[ENDPREISLISTE]", ArtlisteSchreiben, ArtlisteLesen, Schritt::Keiner, nullptr,
     &Spiel::Endpreis},
    {.kopf = "[LAGERKAPAZITAET]",
     .schreiben = WertSchreiben,
     .lesen = WertLesen,
     .wert = &Spiel::Lagerkapazitaet},
    {.kopf = "[SCHULDEN]",
     .schreiben = SchalterSchreiben,
     .lesen = SchalterLesen,
     .wert = &Spiel::SchuldenErlaubt},
    // The record's starting point comes before the record, and announces
    // it: a file cut between them is cut, not a game without a record.
    {.kopf = "[PROTOKOLLANFANG]",
     .schreiben = AnfangSchreiben,
     .lesen = AnfangLesen,
     .vorhanden = Immer,
     .protokoll = true,
     .mitAnfang = true},
    {.kopf = "[PROTOKOLL]",
     .schreiben = ProtokollSchreiben,
     .lesen = ProtokollLesen,
     .vorhanden = Immer,
     .protokoll = true},
    {.kopf = "[PROTOKOLLWERTE]",
     .schreiben = WerteSchreiben,
     .lesen = WerteLesen,
     .vorhanden = Immer,
     .protokoll = true,
     .mitAnfang = true},
    {.kopf = "[BEMERKUNG]",
     .schreiben = BemerkungSchreiben,
     .lesen = BemerkungLesen,
     .vorhanden = MitBemerkung},
};

// The sections hold exactly the members the list of tables marks `inDatei`.
constexpr bool Genannt(const Abschnitt& a, Liste<std::string> Spiel::*g) {
    return a.namen == g;
}
constexpr bool Genannt(const Abschnitt& a, Liste<int16_t> Spiel::*g) {
    return a.liste == g;
}
constexpr bool Genannt(const Abschnitt& a, Tabelle3 Spiel::*g) {
    return a.tabelle3 == g;
}
constexpr bool Genannt(const Abschnitt& a, Tabelle2 Spiel::*g) {
    return a.tabelle2 == g;
}
constexpr bool Genannt(const Abschnitt&, Liste<float> Spiel::*) {
    return false;
}
constexpr bool AbschnitteStimmen() {
    bool ok = true;
    FuerJedeTabelle([&](const auto& e) {
        bool genannt = false;
        for (const Abschnitt& a : Abschnitte)
            genannt = genannt || (a.schreiben && Genannt(a, e.glied));
        ok = ok && genannt == e.inDatei;
    });
    return ok;
}
static_assert(AbschnitteStimmen(), "the file's sections and the tables marked inDatei differ");

constexpr bool KoepfeLangGenug() {
    for (const Abschnitt& a : Abschnitte)
        if (a.kopf.size() < KuerzesterKopf) return false;
    return true;
}
static_assert(KoepfeLangGenug(), "a header is shorter than the reader looks for");

// The section an item names as its header, in any letter case and with
// blanks around it; none for any other item.
const Abschnitt* AbschnittZu(std::string_view item) {
    std::size_t a = 0, e = item.size();
    while (a < e && (item[a] == ' ' || item[a] == '\t'))
        ++a;
    while (e > a && (item[e - 1] == ' ' || item[e - 1] == '\t'))
        --e;
    const std::string_view k = item.substr(a, e - a);
    for (const Abschnitt& abschnitt : Abschnitte) {
        const std::string_view h = abschnitt.kopf;
        if (h.size() != k.size()) continue;
        bool gleich = true;
        for (std::size_t i = 0; gleich && i < h.size(); ++i) {
            char c = k[i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            gleich = c == h[i];
        }
        if (gleich) return &abschnitt;
    }
    return nullptr;
}

// After a read, whatever the file cannot hold is 0, so that no figure of the
// game before (or of the built-in game) stays where neither the file nor the
// recompute puts one: every table the file does not hold, and in those it
// holds every cell outside the file's groups, kinds and years.
void NichtGelesenesLeeren(Spiel& s) {
    const int G = s.AnzGruppen, K = s.AnzArten, J = s.AnzJahre;
    for (const auto& e : Tabellen3) {
        Tabelle3& t = s.*e.glied;
        for (int g = 0; g <= t.gOben(); ++g)
            for (int k = 0; k <= t.kOben(); ++k)
                for (int y = 0; y <= t.yOben(); ++y) {
                    const bool gelesen = e.inDatei && g >= 1 && g <= TabellenGruppen && k >= 1 &&
                                         k <= K + 1 && y >= 1 && y <= J + 1;
                    if (!gelesen) t(g, k, y) = 0;
                }
    }
    for (const auto& e : Tabellen2) {
        Tabelle2& t = s.*e.glied;
        for (int g = 0; g <= t.gOben(); ++g)
            for (int y = 0; y <= t.yOben(); ++y) {
                // Year 0 is the start money of the groups that play.
                const bool gelesen =
                    e.inDatei && g >= 1 &&
                    ((g <= TabellenGruppen && y >= 1 && y <= J + 1) || (y == 0 && g <= G));
                if (!gelesen) t(g, y) = 0;
            }
    }
}

constexpr std::size_t AnzAbschnitte = std::size(Abschnitte);

// Where the parameters added later begin: files without them are whole, but
// a file with one of them has them all. Every section before is in every
// game file the program ever wrote.
constexpr std::size_t ErsterZusatz = [] {
    for (std::size_t i = 0; i < AnzAbschnitte; ++i)
        if (Abschnitte[i].kopf == "[LANDVERBRAUCHLISTE]") return i;
    return AnzAbschnitte;
}();

// What a read found about the file's completeness.
struct Befund {
    std::array<bool, AnzAbschnitte> gelesen{};
    // Sections that ended with items left over, in file order, once each.
    std::vector<const Abschnitt*> uebrig;
};

// Says which sections a file read to its end lacks or has too much in: the
// reading rules keep what they find, but the leader must know that figures
// were lost or shifted.
std::vector<std::string> Luecken(const Befund& b, const std::string& protokollSchaden) {
    std::vector<std::string> aus;
    if (!protokollSchaden.empty()) aus.push_back(protokollSchaden);
    bool zusatz = false;
    for (std::size_t i = ErsterZusatz; i < AnzAbschnitte; ++i)
        zusatz = zusatz || (b.gelesen[i] && Abschnitte[i].schreiben && !Abschnitte[i].vorhanden);
    for (std::size_t i = 0; i < AnzAbschnitte; ++i) {
        const Abschnitt& a = Abschnitte[i];
        const bool pflicht = a.schreiben && !a.vorhanden && (i < ErsterZusatz || zusatz);
        if (pflicht && !b.gelesen[i])
            aus.push_back("Abschnitt " + std::string(a.kopf) +
                          " fehlt – die Datei ist unvollständig");
    }
    for (const Abschnitt* a : b.uebrig)
        aus.push_back("Abschnitt " + std::string(a->kopf) +
                      " hat Einträge zu viel – Werte darin sind verschoben");
    return aus;
}

// Counts in `abschnitte` the sections it began to read.
void Lesen(Leser& l, Spiel& s, const Fortschritt& schritt, int& abschnitte, Befund& befund) {
    Groesse(s);
    const Abschnitt* zuletzt = nullptr; // the known section read last
    for (;;) {
        const std::optional<std::string_view> item = l.kopfSuchen();
        // Items between a section's end and the next header (or the file's
        // end) are items the section did not take.
        if (zuletzt && l.uebersprungen() && !(zuletzt->protokoll && !l.protokollSchaden.empty()) &&
            std::find(befund.uebrig.begin(), befund.uebrig.end(), zuletzt) == befund.uebrig.end())
            befund.uebrig.push_back(zuletzt);
        if (!item) break;
        const Abschnitt* a = AbschnittZu(*item);
        zuletzt = a;
        if (!a) {
            // Unknown items are skipped; but a header cut off by the end of
            // the file, or one with a NUL byte inside, means that what
            // follows it is lost.
            if (l.ende() || item->find('\0') != std::string_view::npos)
                throw Abbruch{Fehlercode::HinterDemEnde, {}};
            continue;
        }
        ++abschnitte;
        befund.gelesen[static_cast<std::size_t>(a - Abschnitte)] = true;
        a->lesen(l, s, *a);
        if (a->schritt == Schritt::Immer && schritt) schritt(1);
        // The writer ends every value with a line end: a file that ends
        // inside the last value of a section was cut there.
        if (l.ende() && !l.abgeschlossen()) throw Abbruch{Fehlercode::HinterDemEnde, {}};
    }
    // A starting point announces the record and its values: a file that
    // ends before them was cut.
    if (l.teile->angekuendigt && (!l.teile->protokollGelesen || !l.teile->werteGelesen))
        throw Abbruch{Fehlercode::HinterDemEnde, {}};
}

// The record's entries get their kinds and values, and the record its
// starting point, when the sections around it agree with it.
void ProtokollZusammensetzen(Leser& l) {
    if (!l.protokoll || !l.teile->anfang) return;
    Spielprotokoll& p = *l.protokoll;
    if (l.teile->werte.size() != p.anzahl() ||
        (l.teile->angekuendigt && *l.teile->angekuendigt != p.anzahl())) {
        if (l.protokollSchaden.empty())
            l.protokollSchaden = "Abschnitt [PROTOKOLLWERTE] passt nicht zu [PROTOKOLL] – das "
                                 "Spielprotokoll lässt sich nicht nachrechnen";
        return;
    }
    for (std::size_t i = 0; i < p.anzahl(); ++i)
        p.WerteSetzen(i, l.teile->werte[i].Art, l.teile->werte[i].Korrektur,
                      std::move(l.teile->werte[i].Werte));
    p.setAnfang(std::move(l.teile->anfang));
}

LeseErgebnis Fehlschlag(const Abbruch& a, int zeile) {
    LeseErgebnis r;
    r.code = a.code;
    r.zeile = zeile;
    r.fehlerNummer = Textbox{"Fehler Nummer " + std::to_string(a.code) + " occurred at line 0",
                             Symbol::Keins,
                             Knoepfe::OK,
                             {}};
    const std::string titel(LadefehlerTitel);
    switch (a.code) {
    case Fehlercode::DateinameFalsch:
    case Fehlercode::DateiFehlt:
        r.nachricht =
            Textbox{"Mit dem Dateinamen stimmt etwas nicht !", Symbol::Frage, Knoepfe::OK, titel};
        r.oeffnenNeu = true;
        break;
    case Fehlercode::Geraetefehler:
    case Fehlercode::GeraetFehlt:
    case Fehlercode::NichtBereit:
    case Fehlercode::Medienfehler:
        r.nachricht = Textbox{"Laufwerk nicht bereit.\rVersuche es noch einmal !",
                              Symbol::Ausrufezeichen, Knoepfe::OKAbbrechen, titel};
        r.wiederholbar = true;
        break;
    case Fehlercode::HinterDemEnde:
        r.meldung = Meldung{0, "Dateilänge nicht korrekt oder so !", 1, "Aha"};
        break;
    default:
        if (!a.erklaerung.empty())
            r.nachricht = Textbox{a.erklaerung, Symbol::Ausrufezeichen, Knoepfe::OK, titel};
        break;
    }
    return r;
}

} // namespace

std::string SpielDateiText(const Spiel& s, const Fortschritt& fortschritt) {
    return SpielDateiText(s, Spielprotokoll{}, fortschritt);
}

std::string SpielDateiText(const Spiel& s, const Spielprotokoll& protokoll,
                           const Fortschritt& fortschritt) {
    auto schritt = [&] {
        if (fortschritt) fortschritt(1);
    };
    const int K = s.AnzArten, J = s.AnzJahre;
    std::string aus;
    aus.reserve(static_cast<std::size_t>(64 + 3 * (K + 2) * (J + 2) * TabellenGruppen) * 9);
    Schreiber w(aus, &protokoll);

    w.text(Spielmarke);
    for (const Abschnitt& a : Abschnitte) {
        if (!a.schreiben || (a.vorhanden && !a.vorhanden(s))) continue;
        if (a.protokoll && protokoll.leer() && !protokoll.anfang()) continue;
        if (a.mitAnfang && !MitAnfang(w)) continue;
        w.text(a.kopf);
        a.schreiben(w, s, a);
        if (a.schritt != Schritt::Keiner) schritt();
    }
    return aus;
}

int SpielDateiSchreiben(const Spiel& s, const std::string& pfad, const Fortschritt& fortschritt) {
    return DateiErsetzen(pfad, SpielDateiText(s, fortschritt));
}

int SpielDateiSchreiben(const Spiel& s, const Spielprotokoll& protokoll, const std::string& pfad,
                        const Fortschritt& fortschritt) {
    return DateiErsetzen(pfad, SpielDateiText(s, protokoll, fortschritt));
}

namespace {

LeseErgebnis TextLesen(Spiel& s, Spielprotokoll* protokoll, std::string_view bytes,
                       const Fortschritt& fortschritt) {
    LeseErgebnis r;
    if (bytes.empty()) return r;
    Leser l(bytes);
    l.protokoll = protokoll;
    Protokollteile teile;
    l.teile = &teile;
    // A file that holds nothing but the marker changes nothing.
    int abschnitte = 0;
    Befund befund;
    try {
        if (l.item() != Spielmarke) {
            r.ergebnis = 1;
            r.meldung = Meldung{0, "Keine VARLO-Auswertung !", 3, "Grrr"};
            return r;
        }
        // A file without a record (an older one) starts an empty record.
        if (protokoll) *protokoll = Spielprotokoll{};
        Lesen(l, s, fortschritt, abschnitte, befund);
        ProtokollZusammensetzen(l);
    } catch (const Abbruch& a) {
        // What a failure left stays as it is, the earlier game's rest included.
        return Fehlschlag(a, l.zeile());
    }
    if (abschnitte > 0) {
        NichtGelesenesLeeren(s);
        r.luecken = Luecken(befund, l.protokollSchaden);
    }
    if (!r.luecken.empty()) {
        std::string text;
        for (const std::string& z : r.luecken)
            text += (text.empty() ? "" : "\n") + z;
        r.meldung = Meldung{0, text, 1, "Schade"};
    }
    return r;
}

LeseErgebnis PfadLesen(Spiel& s, Spielprotokoll* protokoll, const std::string& pfad,
                       const Fortschritt& fortschritt) {
    std::string bytes;
    if (const int code = DateiLesen(pfad, bytes); code != 0) {
        std::string erklaerung;
        if (code == Fehlercode::ZuGross)
            erklaerung = "Die Datei ist viel zu groß für eine Auswertung !";
        // Code 75 covers several causes; the message names the one at hand.
        if (code == Fehlercode::Zugriffsfehler)
            if (const std::string grund = Lesehindernis(pfad); !grund.empty()) {
                const std::string name = Dateititel(pfad);
                erklaerung = (name.empty() ? pfad : name) + " " + grund + " !";
            }
        LeseErgebnis r = Fehlschlag(Abbruch{code, erklaerung}, 0);
        r.ungelesen = true;
        return r;
    }
    return TextLesen(s, protokoll, bytes, fortschritt);
}

} // namespace

LeseErgebnis SpielDateiLesenText(Spiel& s, std::string_view bytes, const Fortschritt& fortschritt) {
    return TextLesen(s, nullptr, bytes, fortschritt);
}
LeseErgebnis SpielDateiLesenText(Spiel& s, Spielprotokoll& protokoll, std::string_view bytes,
                                 const Fortschritt& fortschritt) {
    return TextLesen(s, &protokoll, bytes, fortschritt);
}
LeseErgebnis SpielDateiLesen(Spiel& s, const std::string& pfad, const Fortschritt& fortschritt) {
    return PfadLesen(s, nullptr, pfad, fortschritt);
}
LeseErgebnis SpielDateiLesen(Spiel& s, Spielprotokoll& protokoll, const std::string& pfad,
                             const Fortschritt& fortschritt) {
    return PfadLesen(s, &protokoll, pfad, fortschritt);
}

} // namespace varlo
