#include "spieldatei.h"

#include "dateifehler.h"
#include "dateisystem.h"
#include "latin1.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>

namespace varlo {

namespace {

// Section headers, in the order the writer emits them (the reader takes any order).
constexpr std::string_view Voreinstellungen = "[VOREINSTELLUNGEN]";
constexpr std::string_view Spielgruppen = "[SPIELGRUPPEN]";
constexpr std::string_view Besitznamen = "[BESITZNAMEN]";
constexpr std::string_view Startkapital = "[STARTKAPITAL]";
constexpr std::string_view Immobilienliste = "[IMMOBILIENLISTE]";
constexpr std::string_view Steuerliste = "[STEUERLISTE]";
constexpr std::string_view Produktionsliste = "[PRODUKTIONSLISTE]";
constexpr std::string_view Bedarfsliste = "[BEDARFSLISTE]";
constexpr std::string_view Erwerbtabelle = "[ERWERBTABELLE]";
constexpr std::string_view Besitztabelle = "[BESITZTABELLE]";
constexpr std::string_view Steuertabelle = "[STEUERTABELLE]";
constexpr std::string_view Vermoegenstabelle = "[VERMOEGENSTABELLE]";
constexpr std::string_view Bemerkung = "[BEMERKUNG]";

// The table sections always hold this many group blocks, whatever the group count.
constexpr int TabellenGruppen = MaxGruppen;

// Counts a game file may give; beyond them the program cannot work.
constexpr int MinArten = 11, MaxArten = 99, MaxDateiJahre = 99;

// ---------------------------------------------------------------- writing

class Schreiber {
  public:
    explicit Schreiber(std::string& aus) : aus_(aus) {}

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

void Tabellenblock(Schreiber& w, const Spiel& s, const Tabelle3& t) {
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

// ---------------------------------------------------------------- reading

struct Abbruch {
    int code;
    std::string erklaerung; // German text for our own codes
};

// Items of the file: blanks and tabs before an item are skipped; a quoted
// item runs to the next quote; otherwise to the next comma or line end,
// trailing blanks removed. CR LF, LF and a lone CR end a line.
class Leser {
  public:
    explicit Leser(std::string_view d) : d_(d) {}

    // Blanks and tabs at the very end are no item: a file cut there has ended.
    bool ende() const {
        std::size_t p = p_;
        while (p < d_.size() && (d_[p] == ' ' || d_[p] == '\t'))
            ++p;
        return p >= d_.size();
    }
    // Line of the item read last (counted from 1).
    int zeile() const { return itemZeile_; }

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
                                                     " steht \"" + Latin1NachUtf8(Kuerzen(t)) +
                                                     "\",\r\nwo eine Zahl stehen muss !"};
        if (r.ec == std::errc::result_out_of_range || v < INT16_MIN || v > INT16_MAX)
            throw Abbruch{Fehlercode::Ueberlauf,
                          "In Zeile " + std::to_string(itemZeile_) + " steht die Zahl " +
                              Latin1NachUtf8(Kuerzen(t)) +
                              ".\r\nErlaubt sind nur Zahlen von -32768 bis 32767 !"};
        return static_cast<int16_t>(v);
    }

  private:
    static std::string_view Kuerzen(std::string_view t) { return t.substr(0, 40); }

    std::string_view d_;
    std::size_t p_ = 0;
    int zeile_ = 1;
    int itemZeile_ = 1;
};

std::string Kopfzeile(std::string_view item) {
    std::size_t a = 0, e = item.size();
    while (a < e && (item[a] == ' ' || item[a] == '\t'))
        ++a;
    while (e > a && (item[e - 1] == ' ' || item[e - 1] == '\t'))
        --e;
    std::string k(item.substr(a, e - a));
    for (char& c : k)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return k;
}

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

void TabelleLesen(Leser& l, Spiel& s, Tabelle3& t) {
    TabellenVergroessern(s, TabellenGruppen, s.AnzArten, s.AnzJahre);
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

void ListeLesen(Leser& l, Spiel& s, Liste<int16_t>& werte) {
    for (int k = 1; k <= s.AnzArten; ++k) {
        s.Besitzname(k) = l.text();
        werte(k) = l.zahl();
    }
}

void Lesen(Leser& l, Spiel& s, const Fortschritt& schritt) {
    auto fertig = [&] {
        if (schritt) schritt(1);
    };
    Groesse(s);
    while (!l.ende()) {
        const std::string kopf = Kopfzeile(l.item());
        if (kopf == Voreinstellungen) {
            l.item();
            s.AnzGruppen = Anzahl(l, 1, MaxGruppen, "Spielgruppen");
            Groesse(s);
            l.item();
            s.AnzArten = Anzahl(l, MinArten, MaxArten, "Besitzarten");
            Groesse(s);
            l.item();
            s.AnzJahre = Anzahl(l, 1, MaxDateiJahre, "Spieljahre");
            Groesse(s);
        } else if (kopf == Startkapital) {
            for (int g = 1; g <= s.AnzGruppen; ++g) {
                s.Vermoegen(g, 0) = l.zahl();
                s.Startkapital(g) = l.zahl();
            }
        } else if (kopf == Spielgruppen) {
            for (int g = 1; g <= s.AnzGruppen; ++g)
                s.Gruppenname(g) = l.text();
        } else if (kopf == Besitznamen) {
            for (int k = 1; k <= s.AnzArten; ++k)
                s.Besitzname(k) = l.text();
        } else if (kopf == Immobilienliste) {
            ListeLesen(l, s, s.Anfangsbesitz);
            fertig();
        } else if (kopf == Steuerliste) {
            ListeLesen(l, s, s.Steuersatz);
            fertig();
        } else if (kopf == Produktionsliste) {
            ListeLesen(l, s, s.Produktionssatz);
            fertig();
        } else if (kopf == Bedarfsliste) {
            ListeLesen(l, s, s.Bedarfssatz);
            fertig();
        } else if (kopf == Erwerbtabelle) {
            TabelleLesen(l, s, s.Erwerb);
            fertig();
        } else if (kopf == Besitztabelle) {
            TabelleLesen(l, s, s.Besitz);
            fertig();
        } else if (kopf == Steuertabelle) {
            TabelleLesen(l, s, s.Steuer);
            fertig();
        } else if (kopf == Vermoegenstabelle) {
            TabellenVergroessern(s, TabellenGruppen, s.AnzArten, s.AnzJahre);
            for (int g = 1; g <= TabellenGruppen; ++g) {
                s.Gruppenname(g) = l.text();
                for (int y = 1; y <= s.AnzJahre + 1; ++y)
                    s.Vermoegen(g, y) = l.zahl();
            }
            fertig();
        } else if (kopf == Bemerkung) {
            s.Bemerkung = l.text();
        }
    }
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
    auto schritt = [&] {
        if (fortschritt) fortschritt(1);
    };
    const int G = s.AnzGruppen, K = s.AnzArten, J = s.AnzJahre;
    std::string aus;
    aus.reserve(static_cast<std::size_t>(64 + 3 * (K + 2) * (J + 2) * TabellenGruppen) * 9);
    Schreiber w(aus);

    w.text(Spielmarke);
    w.text(Voreinstellungen);
    w.text("Gruppen :");
    w.zahl(G);
    w.text("Besitzarten :");
    w.zahl(K);
    w.text("Spieljahre :");
    w.zahl(J);

    w.text(Spielgruppen);
    for (int g = 1; g <= G; ++g)
        w.text(Eintrag(s.Gruppenname, g));
    w.text(Besitznamen);
    for (int k = 1; k <= K; ++k)
        w.text(Eintrag(s.Besitzname, k));
    schritt();

    w.text(Startkapital);
    for (int g = 1; g <= G; ++g) {
        w.zahl(Zelle(s.Vermoegen, g, 0));
        w.zahl(Eintrag(s.Startkapital, g));
    }

    const std::pair<std::string_view, const Liste<int16_t>*> listen[] = {
        {Immobilienliste, &s.Anfangsbesitz},
        {Steuerliste, &s.Steuersatz},
        {Produktionsliste, &s.Produktionssatz},
        {Bedarfsliste, &s.Bedarfssatz},
    };
    for (const auto& [kopf, liste] : listen) {
        w.text(kopf);
        for (int k = 1; k <= K; ++k) {
            w.text(Eintrag(s.Besitzname, k));
            w.zahl(Eintrag(*liste, k));
        }
        schritt();
    }

    const std::pair<std::string_view, const Tabelle3*> tabellen[] = {
        {Erwerbtabelle, &s.Erwerb},
        {Besitztabelle, &s.Besitz},
        {Steuertabelle, &s.Steuer},
    };
    for (const auto& [kopf, tabelle] : tabellen) {
        w.text(kopf);
        Tabellenblock(w, s, *tabelle);
        schritt();
    }

    w.text(Vermoegenstabelle);
    for (int g = 1; g <= TabellenGruppen; ++g) {
        w.text(Eintrag(s.Gruppenname, g));
        for (int y = 1; y <= J + 1; ++y)
            w.zahl(Zelle(s.Vermoegen, g, y));
    }
    schritt();
    return aus;
}

int SpielDateiSchreiben(const Spiel& s, const std::string& pfad, const Fortschritt& fortschritt) {
    return DateiErsetzen(pfad, SpielDateiText(s, fortschritt));
}

LeseErgebnis SpielDateiLesenText(Spiel& s, std::string_view bytes, const Fortschritt& fortschritt) {
    LeseErgebnis r;
    if (bytes.empty()) return r;
    Leser l(bytes);
    try {
        if (l.item() != Spielmarke) {
            r.ergebnis = 1;
            r.meldung = Meldung{0, "Keine VARLO-Auswertung !", 3, "Grrr"};
            return r;
        }
        Lesen(l, s, fortschritt);
    } catch (const Abbruch& a) {
        return Fehlschlag(a, l.zeile());
    }
    return r;
}

LeseErgebnis SpielDateiLesen(Spiel& s, const std::string& pfad, const Fortschritt& fortschritt) {
    std::string bytes;
    if (const int code = DateiLesen(pfad, bytes); code != 0) {
        std::string erklaerung;
        if (code == Fehlercode::ZuGross)
            erklaerung = "Die Datei ist viel zu groß für eine Auswertung !";
        LeseErgebnis r = Fehlschlag(Abbruch{code, erklaerung}, 0);
        r.ungelesen = true;
        return r;
    }
    return SpielDateiLesenText(s, bytes, fortschritt);
}

namespace {

// Copies a table into one of at least the given upper bounds, values kept.
void Wachsen(Tabelle3& t, int g, int k, int y) {
    if (t.gOben() >= g && t.kOben() >= k && t.yOben() >= y) return;
    Tabelle3 neu(std::max(g, t.gOben()), std::max(k, t.kOben()), std::max(y, t.yOben()));
    for (int a = 0; a <= t.gOben(); ++a)
        for (int b = 0; b <= t.kOben(); ++b) {
            const auto alt = t.zeile(a, b);
            std::copy(alt.begin(), alt.end(), neu.zeile(a, b).begin());
        }
    t = std::move(neu);
}

void Wachsen(Tabelle2& t, int g, int y) {
    if (t.gOben() >= g && t.yOben() >= y) return;
    Tabelle2 neu(std::max(g, t.gOben()), std::max(y, t.yOben()));
    for (int a = 0; a <= t.gOben(); ++a) {
        const auto alt = t.zeile(a);
        std::copy(alt.begin(), alt.end(), neu.zeile(a).begin());
    }
    t = std::move(neu);
}

template <class T> void Wachsen(Liste<T>& l, int oben) {
    if (l.obergrenze() >= oben) return;
    Liste<T> neu(oben);
    for (int i = 0; i <= l.obergrenze(); ++i)
        neu(i) = std::move(l(i));
    l = std::move(neu);
}

} // namespace

void TabellenVergroessern(Spiel& s, int g, int k, int y) {
    for (Tabelle3* t :
         {&s.Erwerb, &s.Besitz, &s.Kosten, &s.Steuer, &s.LandBebaut, &s.Produktion, &s.Bedarf})
        Wachsen(*t, g, k + 1, y + 1);
    for (Tabelle2* t :
         {&s.Vermoegen, &s.KornZuviel, &s.ImLager, &s.KornKaputt, &s.Kornkauf, &s.Kornkosten})
        Wachsen(*t, g, y + 1);
    Wachsen(s.Besitzname, k);
    for (Liste<int16_t>* l : {&s.Anfangsbesitz, &s.Landverbrauch, &s.Preis, &s.Steuersatz,
                              &s.Produktionssatz, &s.Bedarfssatz, &s.Endpreis, &s.Kauflimit})
        Wachsen(*l, k);
    Wachsen(s.Gruppenname, g);
    Wachsen(s.Startkapital, g);
    Wachsen(s.Endwert, g);
    Wachsen(s.Diagrammwert, g);
}

} // namespace varlo
