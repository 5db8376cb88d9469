#include "verlauf.h"

#include "model/jahresrechnung.h"
#include "model/spieltabellen.h"
#include "spielsitzung.h"

#include <QAction>

#include <algorithm>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace varlo::ui {

namespace {

// ---------------------------------------------------------------------------
// The game's tables as rows of cells, always in the order of the game's table
// list: the group x kind x year tables, then the group x year tables.

template <class S, class F3, class F2> void Tabellen(S& s, F3&& f3, F2&& f2) {
    FuerJedeTabelle([&](const auto& e) {
        using Typ = typename std::remove_cvref_t<decltype(e)>::Typ;
        if constexpr (std::is_same_v<Typ, Tabelle3>)
            f3(s.*e.glied);
        else if constexpr (std::is_same_v<Typ, Tabelle2>)
            f2(s.*e.glied);
    });
}

template <class S, class Z> void ZeilenVon(S& s, std::vector<Z>& zeilen) {
    zeilen.clear();
    Tabellen(
        s,
        [&](auto& t) {
            if (t.yOben() < 0) return;
            for (int g = 0; g <= t.gOben(); ++g)
                for (int k = 0; k <= t.kOben(); ++k)
                    zeilen.push_back(t.zeile(g, k));
        },
        [&](auto& t) {
            if (t.yOben() < 0) return;
            for (int g = 0; g <= t.gOben(); ++g)
                zeilen.push_back(t.zeile(g));
        });
}

using Lesezeilen = std::vector<std::span<const int16_t>>;
using Schreibzeilen = std::vector<std::span<int16_t>>;

// The extents of every table, in table order.
using Form = std::vector<int>;

Form FormVon(const Spiel& s) {
    Form f;
    Tabellen(
        s,
        [&](const Tabelle3& t) {
            f.insert(f.end(), {t.gOben(), t.kOben(), t.yOben()});
        },
        [&](const Tabelle2& t) {
            f.insert(f.end(), {t.gOben(), t.yOben()});
        });
    return f;
}

// Every table made anew for the form, all cells 0.
void Dimensionieren(Spiel& s, const Form& f) {
    std::size_t i = 0;
    Tabellen(
        s,
        [&](Tabelle3& t) {
            t.Dimensionieren(f[i], f[i + 1], f[i + 2]);
            i += 3;
        },
        [&](Tabelle2& t) {
            t.Dimensionieren(f[i], f[i + 1]);
            i += 2;
        });
}

void TabellenTauschen(Spiel& a, Spiel& b) {
    using std::swap;
    FuerJedeTabelle([&](const auto& e) {
        using Typ = typename std::remove_cvref_t<decltype(e)>::Typ;
        if constexpr (std::is_same_v<Typ, Tabelle3> || std::is_same_v<Typ, Tabelle2>)
            swap(a.*e.glied, b.*e.glied);
    });
}

// Everything of the game but its tables, its bars and the shown group and
// year: names, lists, counters, options, the remark. It stays the same over
// most steps, so steps share it.
std::shared_ptr<const Spiel> KopfVon(Spiel& s) {
    Spiel tabellen;
    TabellenTauschen(s, tabellen);
    auto kopf = std::make_shared<Spiel>(s);
    TabellenTauschen(s, tabellen);
    kopf->AktGruppe = 0;
    kopf->AktJahr = 0;
    kopf->Diagrammwert = {};
    kopf->MaxEndvermoegen = 0;
    return kopf;
}

// The bars move with nearly every purchase: kept apart from the head.
struct Balken {
    Liste<float> Diagrammwert;
    int32_t MaxEndvermoegen = 0;
    bool operator==(const Balken&) const = default;
};

Balken BalkenVon(const Spiel& s) {
    return {s.Diagrammwert, s.MaxEndvermoegen};
}

// The names, lists and counters of `kopf` into `s`, its tables and its shown
// group and year kept.
void KopfEinsetzen(Spiel& s, const Spiel& kopf) {
    Spiel neu = kopf;
    TabellenTauschen(neu, s);
    neu.AktGruppe = s.AktGruppe;
    neu.AktJahr = s.AktJahr;
    s = std::move(neu);
}

// ---------------------------------------------------------------------------
// Changed cells as runs within a row.

struct Lauf {
    uint32_t zeile, anfang, laenge;
};

struct Zellaenderung {
    std::vector<Lauf> laeufe;
    // Per run its new values, preceded by its old ones when `mitAlt`.
    std::vector<int16_t> werte;
    bool mitAlt = true;

    bool leer() const { return laeufe.empty(); }
};

// The runs in which `neu` differs from `alt` (rows of the same lengths); a
// null `alt` stands for rows of zeros.
Zellaenderung Vergleichen(const Lesezeilen* alt, const Lesezeilen& neu) {
    Zellaenderung z;
    z.mitAlt = alt != nullptr;
    for (std::size_t r = 0; r < neu.size(); ++r) {
        const std::span<const int16_t> n = neu[r];
        const int16_t* a = alt ? (*alt)[r].data() : nullptr;
        if (a && std::memcmp(a, n.data(), n.size_bytes()) == 0) continue;
        auto wert = [&](std::size_t i) -> int16_t { return a ? a[i] : 0; };
        for (std::size_t i = 0; i < n.size();) {
            if (n[i] == wert(i)) {
                ++i;
                continue;
            }
            std::size_t ende = i + 1;
            while (ende < n.size() && n[ende] != wert(ende))
                ++ende;
            z.laeufe.push_back({static_cast<uint32_t>(r), static_cast<uint32_t>(i),
                                static_cast<uint32_t>(ende - i)});
            if (a) z.werte.insert(z.werte.end(), a + i, a + ende);
            z.werte.insert(z.werte.end(), n.begin() + static_cast<std::ptrdiff_t>(i),
                           n.begin() + static_cast<std::ptrdiff_t>(ende));
            i = ende;
        }
    }
    z.laeufe.shrink_to_fit();
    z.werte.shrink_to_fit();
    return z;
}

// Writes the old (`alt`) or the new values of every run into the rows.
void Einspielen(const Zellaenderung& z, const Schreibzeilen& zeilen, bool alt) {
    const int16_t* w = z.werte.data();
    for (const Lauf& l : z.laeufe) {
        const int16_t* quelle = z.mitAlt && !alt ? w + l.laenge : w;
        std::copy_n(quelle, l.laenge, zeilen[l.zeile].data() + l.anfang);
        w += z.mitAlt ? 2 * l.laenge : l.laenge;
    }
}

// Whole tables, for a step that changed the game's dimensions.
struct Tabellenabbild {
    Form form;
    Zellaenderung zellen; // against tables of zeros
};

std::unique_ptr<Tabellenabbild> AbbildVon(const Spiel& s) {
    Lesezeilen zeilen;
    ZeilenVon(s, zeilen);
    return std::make_unique<Tabellenabbild>(
        Tabellenabbild{FormVon(s), Vergleichen(nullptr, zeilen)});
}

void AbbildEinsetzen(Spiel& s, const Tabellenabbild& b) {
    Dimensionieren(s, b.form);
    Schreibzeilen zeilen;
    ZeilenVon(s, zeilen);
    Einspielen(b.zellen, zeilen, false);
}

// ---------------------------------------------------------------------------
// What a step holds on the heap, in bytes: the memory the history costs.

// Each block the allocator hands out carries a word of its own and is
// rounded to 16 bytes.
std::size_t Block(std::size_t n) {
    return n == 0 ? 0 : (n + 8 + 15) / 16 * 16;
}

template <class T> std::size_t Bytes(const std::vector<T>& v) {
    return Block(v.capacity() * sizeof(T));
}

std::size_t Bytes(const std::string& t) {
    return t.capacity() > 15 ? Block(t.capacity() + 1) : 0; // short texts stay inside
}

template <class T> std::size_t Bytes(const Liste<T>& l) {
    std::size_t n = Block(static_cast<std::size_t>(l.obergrenze() + 1) * sizeof(T));
    if constexpr (std::is_same_v<T, std::string>)
        for (int i = 0; i <= l.obergrenze(); ++i)
            n += Bytes(l(i));
    return n;
}

std::size_t Bytes(const Zellaenderung& z) {
    return Bytes(z.laeufe) + Bytes(z.werte);
}

std::size_t Bytes(const Tabellenabbild& b) {
    return Block(sizeof b) + Bytes(b.form) + Bytes(b.zellen);
}

// A game: the object and its tables, lists and texts.
std::size_t Bytes(const Spiel& s) {
    std::size_t n = Block(sizeof s) + Bytes(s.Bemerkung);
    FuerJedeTabelle([&](const auto& e) {
        using Typ = typename std::remove_cvref_t<decltype(e)>::Typ;
        const Typ& t = s.*e.glied;
        if constexpr (std::is_same_v<Typ, Tabelle3>) {
            if (t.yOben() >= 0)
                n += Block(sizeof(int16_t) * static_cast<std::size_t>(t.gOben() + 1) *
                           static_cast<std::size_t>(t.kOben() + 1) *
                           static_cast<std::size_t>(t.yOben() + 1));
        } else if constexpr (std::is_same_v<Typ, Tabelle2>) {
            if (t.yOben() >= 0)
                n += Block(sizeof(int16_t) * static_cast<std::size_t>(t.gOben() + 1) *
                           static_cast<std::size_t>(t.yOben() + 1));
        } else {
            n += Bytes(t);
        }
    });
    return n;
}

} // namespace

// ---------------------------------------------------------------------------
// One step of the history.

class Verlaufsschritt {
  public:
    Verlaufsschritt(Verlauf& v, const QString& name) : text(name), v_(v) {}
    ~Verlaufsschritt() { v_.belegt_ -= bytes; }
    Verlaufsschritt(const Verlaufsschritt&) = delete;
    Verlaufsschritt& operator=(const Verlaufsschritt&) = delete;

    QString text;
    Zellaenderung zellen;                            // dimensions unchanged
    std::unique_ptr<Tabellenabbild> vorher, nachher; // dimensions changed
    std::shared_ptr<const Spiel> kopfVorher, kopfNachher;
    Balken balkenVorher, balkenNachher;
    std::string dateiVorher, dateiNachher;
    int16_t gruppeVorher = 0, jahrVorher = 1; // where the game stood before
    int16_t gruppe = 0, jahr = 1;             // where the step was made
    // What the step holds on the heap, counted in the history's total; a
    // head shared with the step before is counted there.
    std::size_t bytes = 0;

    std::size_t BytesZaehlen() const {
        // The step, its place in the list and its name.
        std::size_t n = Block(sizeof *this) + sizeof(void*) +
                        Block(static_cast<std::size_t>(text.capacity() + 1) * 2 + 16);
        n += Bytes(zellen);
        if (vorher) n += Bytes(*vorher);
        if (nachher) n += Bytes(*nachher);
        if (kopfNachher != kopfVorher) n += Block(16) + Bytes(*kopfNachher);
        n += Bytes(balkenVorher.Diagrammwert) + Bytes(balkenNachher.Diagrammwert);
        n += Bytes(dateiVorher) + Bytes(dateiNachher);
        return n;
    }

  private:
    Verlauf& v_;
};

Verlauf::Verlauf(Spielsitzung& sitzung, QObject* parent)
    : QObject(parent), sitzung_(sitzung), stand_(sitzung.spiel()),
      datei_(sitzung.werte().Dateiname) {
    kopf_ = KopfVon(stand_);
    if (sitzung_.werte().Geaendert == 0) gesichert_[datei_] = 0;
}

Verlauf::~Verlauf() = default;

QString Verlauf::schritt(int i) const {
    return i >= 0 && i < anzahl() ? schritte_[static_cast<std::size_t>(i)]->text : QString();
}

std::pair<int, int> Verlauf::auswahlVor(int i) const {
    const Verlaufsschritt& s = *schritte_.at(static_cast<std::size_t>(i));
    return {s.gruppeVorher, s.jahrVorher};
}

void Verlauf::ZukunftVerwerfen() {
    const int index = index_;
    std::erase_if(gesichert_, [index](const auto& e) { return e.second > index; });
    schritte_.resize(static_cast<std::size_t>(index_));
}

void Verlauf::Kuerzen() {
    int weg = 0;
    while (anzahl() > Tiefe || (belegt_ > grenze_ && anzahl() > Mindesttiefe)) {
        schritte_.pop_front();
        ++weg;
    }
    if (weg == 0) return;
    // Every index moves down; a file whose state went with the steps has none.
    index_ -= weg;
    for (auto& [datei, i] : gesichert_)
        i -= weg;
    std::erase_if(gesichert_, [](const auto& e) { return e.second < 0; });
}

void Verlauf::Aufnehmen(const QString& schritt, bool fortsetzen) {
    // A step carried on: the one on top is taken back here (stand_ returns to
    // the game before it); the whole run replaces it below.
    const bool zurueckgenommen = fortsetzen && rueckgaengigMoeglich() && !wiederholenMoeglich();
    if (zurueckgenommen) Einsetzen(*schritte_[static_cast<std::size_t>(--index_)], true);
    const Spiel& s = sitzung_.spiel();
    auto neu = std::make_unique<Verlaufsschritt>(*this, schritt);
    Verlaufsschritt& n = *neu;
    n.gruppeVorher = stand_.AktGruppe;
    n.jahrVorher = stand_.AktJahr;
    n.gruppe = s.AktGruppe;
    n.jahr = s.AktJahr;
    n.dateiVorher = datei_;
    n.dateiNachher = sitzung_.werte().Dateiname;
    n.balkenVorher = BalkenVon(stand_);
    n.balkenNachher = BalkenVon(s);
    if (FormVon(s) == FormVon(stand_)) {
        Lesezeilen alt, jetzt;
        ZeilenVon(std::as_const(stand_), alt);
        ZeilenVon(s, jetzt);
        n.zellen = Vergleichen(&alt, jetzt);
    } else {
        n.vorher = AbbildVon(stand_);
        n.nachher = AbbildVon(s);
    }
    stand_ = s;
    std::shared_ptr<const Spiel> kopf = KopfVon(stand_);
    n.kopfVorher = kopf_;
    n.kopfNachher = *kopf == *kopf_ ? kopf_ : std::move(kopf);
    kopf_ = n.kopfNachher;
    datei_ = n.dateiNachher;
    n.bytes = n.BytesZaehlen();
    belegt_ += n.bytes;
    // A report that changed nothing is no step.
    if (!n.vorher && n.zellen.leer() && n.kopfNachher == n.kopfVorher &&
        n.balkenNachher == n.balkenVorher && n.dateiNachher == n.dateiVorher) {
        // A run that came back to where it began leaves no step behind: the
        // step taken back above goes with those that could be redone, and
        // nothing is added.
        if (fortsetzen && wiederholenMoeglich()) {
            ZukunftVerwerfen();
            AktionenBeschriften();
        }
        return;
    }

    // The states after the current one go with the steps that could be redone.
    ZukunftVerwerfen();
    schritte_.push_back(std::move(neu));
    ++index_;
    Kuerzen();
    AktionenBeschriften();
}

void Verlauf::Gesichert() {
    datei_ = sitzung_.werte().Dateiname;
    gesichert_[datei_] = index_;
}

void Verlauf::Neubeginn(bool gesichert) {
    schritte_.clear();
    index_ = 0;
    stand_ = sitzung_.spiel();
    kopf_ = KopfVon(stand_);
    datei_ = sitzung_.werte().Dateiname;
    gesichert_.clear();
    if (gesichert) gesichert_[datei_] = 0;
    AktionenBeschriften();
}

int16_t Verlauf::Geaendert() const {
    const auto it = gesichert_.find(sitzung_.werte().Dateiname);
    return it != gesichert_.end() && it->second == index_ ? 0 : 1;
}

void Verlauf::Rueckgaengig() {
    if (!rueckgaengigMoeglich()) return;
    const Verlaufsschritt& s = *schritte_[static_cast<std::size_t>(--index_)];
    Einsetzen(s, true);
    AktionenBeschriften();
    Anwenden(QStringLiteral("Rückgängig: ") + s.text);
}

void Verlauf::Wiederholen() {
    if (!wiederholenMoeglich()) return;
    const Verlaufsschritt& s = *schritte_[static_cast<std::size_t>(index_++)];
    Einsetzen(s, false);
    AktionenBeschriften();
    Anwenden(QStringLiteral("Wiederholen: ") + s.text);
}

void Verlauf::Einsetzen(const Verlaufsschritt& s, bool vor) {
    if (s.vorher) {
        AbbildEinsetzen(stand_, vor ? *s.vorher : *s.nachher);
    } else {
        Schreibzeilen zeilen;
        ZeilenVon(stand_, zeilen);
        Einspielen(s.zellen, zeilen, vor);
    }
    kopf_ = vor ? s.kopfVorher : s.kopfNachher;
    KopfEinsetzen(stand_, *kopf_);
    const Balken& balken = vor ? s.balkenVorher : s.balkenNachher;
    stand_.Diagrammwert = balken.Diagrammwert;
    stand_.MaxEndvermoegen = balken.MaxEndvermoegen;
    stand_.AktGruppe = vor ? s.gruppeVorher : s.gruppe;
    stand_.AktJahr = vor ? s.jahrVorher : s.jahr;
    // Only a step that brought another file (an opened game) changes the name:
    // a purchase undone after saving keeps the file it was saved to.
    if (s.dateiVorher != s.dateiNachher) datei_ = vor ? s.dateiVorher : s.dateiNachher;
    // The board goes to the step's group and year; where the step changed the
    // game's dimensions, undo goes back to where the old game stood.
    const bool zurueck = vor && s.vorher;
    zielGruppe_ = zurueck ? s.gruppeVorher : s.gruppe;
    zielJahr_ = zurueck ? s.jahrVorher : s.jahr;
}

void Verlauf::Anwenden(const QString& schritt) {
    sitzung_.Einsetzen(stand_, zielGruppe_, zielJahr_, datei_, schritt);
}

void Verlauf::Anschliessen(QAction* rueckgaengig, QAction* wiederholen) {
    rueckgaengig_ = rueckgaengig;
    wiederholen_ = wiederholen;
    rueckgaengig->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    wiederholen->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Text fields take these keys for their own undo before any shortcut.
    for (QAction* a : {rueckgaengig, wiederholen})
        a->setShortcutContext(Qt::ApplicationShortcut);
    connect(rueckgaengig, &QAction::triggered, this, &Verlauf::Rueckgaengig);
    connect(wiederholen, &QAction::triggered, this, &Verlauf::Wiederholen);
    AktionenBeschriften();
}

void Verlauf::AktionenBeschriften() {
    auto beschriften = [](QAction* a, const QString& titel, QString text, bool an) {
        if (!a) return;
        text.replace(QLatin1Char('&'), QLatin1String("&&"));
        a->setText(text.isEmpty() ? titel : titel + QStringLiteral(": ") + text);
        a->setEnabled(an);
    };
    beschriften(rueckgaengig_, QStringLiteral("&Rückgängig"), schritt(index_ - 1),
                rueckgaengigMoeglich());
    beschriften(wiederholen_, QStringLiteral("&Wiederholen"), schritt(index_),
                wiederholenMoeglich());
}

} // namespace varlo::ui
