// varlo-cli: game files without windows — export to CSV or a workbook,
// convert, new game, several games ranked together.
// Every file is opened as the program's open command does.
#include "model/jahresrechnung.h"
#include "model/spiel.h"
#include "os/system.h"
#include "persistence/arbeitsmappe.h"
#include "persistence/csv.h"
#include "persistence/dateifehler.h"
#include "persistence/dateisystem.h"
#include "persistence/oeffnen.h"
#include "persistence/protokollcsv.h"
#include "persistence/spieldatei.h"
#include "persistence/spielvergleich.h"
#include "pruefen.h"
#include "turnier.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace varlo;

// Exit statuses.
constexpr int Erfolg = 0, KeineAuswertung = 1, Lesefehler = 2, Aufruffehler = 3,
              Rechen_oderSchreibfehler = 4, Unvollstaendig = 5;

constexpr std::string_view Aufruf =
    "Aufruf:\n"
    "  varlo-cli export SPIEL.GVN [--jahr N] [--bom]\n"
    "                                          alle Tabellen als CSV auf die Standardausgabe\n"
    "  varlo-cli export --xlsx SPIEL.GVN AUS.xlsx [--jahr N]\n"
    "                                          alle Tabellen als Arbeitsmappe\n"
    "  varlo-cli convert EIN.GVN AUS.GVN       öffnen und wieder speichern\n"
    "  varlo-cli protokoll SPIEL.GVN [--bom]   das Spielprotokoll als CSV auf die Standardausgabe\n"
    "  varlo-cli pruefen SPIEL.GVN             das Spielprotokoll nachrechnen und mit den "
    "Tabellen\n"
    "                                          vergleichen (0 stimmt, 5 weicht ab, 2 unlesbar)\n"
    "  varlo-cli neu AUS.GVN                   das Spiel des Programmstarts speichern\n"
    "  varlo-cli rangliste A.GVN B.GVN ... [--bom]\n"
    "                                          alle Gruppen aller Spiele als CSV, bestes zuerst\n"
    "  varlo-cli turnier TISCH TISCH ... [--bom]\n"
    "                                          alle Gruppen aller Tische als CSV, bestes zuerst;\n"
    "                                          TISCH eine Spieldatei oder http://RECHNER:PORT/...\n"
    "  varlo-cli --help | --version\n"
    "--bom stellt der CSV die Byte-Reihenfolge-Marke voran (für Tabellenkalkulationen).\n";

// Messages of the program carry CR LF or a lone CR; a terminal wants LF.
void Melden(std::string_view text) {
    // The text is rebuilt and written in one piece: "a\r\nb\rc" becomes "a\nb\nc\n". The last line
    // end is added here, so callers pass their text without one. Messages go to stderr because
    // stdout carries the CSV.
    std::string t;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            t += '\n';
            // Steps over the LF of a CR LF pair, which would otherwise be copied too and give a
            // blank line.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            t += text[i];
        }
    }
    t += '\n';
    std::fwrite(t.data(), 1, t.size(), stderr);
}

// Hands back the exit status for a wrong call, so that a caller can report and leave with a single
// return statement.
int Falsch(std::string_view warum) {
    Melden(warum);
    std::fputs(std::string(Aufruf).c_str(), stderr);
    return Aufruffehler;
}

// What a failed write says: the German file error of its code.
int Schreibfehler(const std::string& was, const std::string& tun, int code) {
    const DateifehlerEintrag* e = DateifehlerSuchen(code);
    Melden("Ich konnte " + was + " nicht " + tun + " (Fehler " + std::to_string(code) + "):\r\n" +
           (e ? std::string(e->text) : SpeicherfehlerText(code)));
    return Rechen_oderSchreibfehler;
}

// Every command's output to standard output goes through here: written,
// flushed and checked before the command's status counts. A byte lost (a
// full disk, a device error, a closed output) is a failed write, status 4.
int Ausgeben(std::string_view text, int status) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0)
        return status;
    const int fehler = errno != 0 ? errno : EIO;
    std::clearerr(stdout);
    return Schreibfehler("die Standardausgabe", "schreiben",
                         FehlercodeVon(std::error_code(fehler, std::generic_category())));
}

// CSV for a spreadsheet starts with the byte-order mark when asked (--bom);
// for scripts it stays plain.
int CsvAusgeben(const std::string& csv, bool bom, int status) {
    return Ausgeben(bom ? MitBom(csv) : csv, status);
}

// Takes "--bom" out of the arguments; true when it was there.
bool BomAbnehmen(std::vector<std::string>& a) {
    const auto n = a.size();
    std::erase(a, std::string("--bom"));
    return a.size() != n;
}

// A game that can be worked with, even if not everything went well: status then holds what went
// wrong and becomes the exit status once the command has done its work. It is separate from the
// status parameter of Oeffnen, which is set only where no game is returned.
struct Geoeffnet {
    Spiel spiel;
    Spielprotokoll protokoll;
    int status = Erfolg;
};

// Reads the file into the program-start game, as the open command does:
// on a failure the part read so far stays, and the game is recomputed.
std::optional<Geoeffnet> Oeffnen(const std::string& pfad, int jahr, int& status) {
    // With an error code given, exists does not throw; a path that cannot be examined counts as
    // not there.
    std::error_code e;
    if (!std::filesystem::exists(pfad, e)) {
        Melden("Die Datei " + pfad + " gibt es nicht !");
        status = Aufruffehler;
        return std::nullopt;
    }
    Geoeffnet g{Programmstartspiel(), {}, Erfolg};
    // The narrowing cannot lose anything: export admits 1 to 99 and the other commands pass 1.
    g.spiel.AktJahr = static_cast<int16_t>(jahr);
    const LeseErgebnis r = SpielDateiLesen(g.spiel, g.protokoll, pfad);
    if (r.keineAuswertung()) {
        Melden(r.meldung ? r.meldung->text : "Keine VARLO-Auswertung !");
        status = KeineAuswertung;
        return std::nullopt;
    }
    if (!r.vollstaendig()) {
        // An absent part becomes a null pointer and is skipped. The pointers lead into r, which
        // outlives the loop.
        for (const auto* n :
             {r.fehlerNummer ? &*r.fehlerNummer : nullptr, r.nachricht ? &*r.nachricht : nullptr})
            if (n) Melden(n->text);
        if (r.meldung) Melden(r.meldung->text);
        Melden(pfad + ": gelesen bis Zeile " + std::to_string(r.zeile) + ".");
        // No return here: the part that was read still goes through the year check and the
        // recomputation below.
        g.status = Lesefehler;
    } else if (!r.luecken.empty()) {
        for (const std::string& l : r.luecken)
            Melden(pfad + ": " + l);
        g.status = Unvollstaendig;
    }
    // Can only be checked now, as the number of years may come from the file. With 20 years in the
    // game, --jahr 25 passes the check for 1 to 99 but ends here with status 3, before anything is
    // computed for that year.
    if (jahr > g.spiel.AnzJahre) {
        status = Falsch("Das Spieljahr " + std::to_string(jahr) + " gibt es in " + pfad +
                        " nicht (1 bis " + std::to_string(g.spiel.AnzJahre) + ") !");
        return std::nullopt;
    }
    if (const Berechnung b = NachDemLesen(g.spiel); !b) {
        Melden(b.meldung());
        // A reading problem found earlier keeps its status; the failed computation is then only
        // reported. Either way the game is returned.
        if (g.status == Erfolg) g.status = Rechen_oderSchreibfehler;
    }
    return g;
}

int Speichern(const Spiel& s, const Spielprotokoll& p, const std::string& pfad, int status,
              int (*schreiben)(const Spiel&, const std::string&) = nullptr) {
    const int code = schreiben ? schreiben(s, pfad) : SpielDateiSchreiben(s, p, pfad);
    // The file layer writes atomically: a failed save leaves nothing half written.
    if (code == 0) return status;
    return Schreibfehler(pfad, "speichern", code);
}

int Ausfuehren(std::vector<std::string> a) {
    if (a.empty()) return Falsch("Es fehlt ein Befehl.");
    if (a[0] == "--help" || a[0] == "-h") return Ausgeben(Aufruf, Erfolg);
    if (a[0] == "--version") return Ausgeben("varlo-cli " VARLO_VERSION "\n", Erfolg);
    const bool bom = BomAbnehmen(a);
    if (bom && a[0] != "export" && a[0] != "protokoll" && a[0] != "rangliste" && a[0] != "turnier")
        return Falsch("--bom gilt nur für CSV (export, protokoll, rangliste, turnier).");
    if (a[0] == "export") {
        std::vector<std::string> dateien;
        int jahr = 1;
        bool mappe = false;
        for (std::size_t i = 1; i < a.size(); ++i) {
            if (a[i] == "--xlsx") {
                mappe = true;
            } else if (a[i] == "--jahr") {
                if (++i >= a.size()) return Falsch("Nach --jahr fehlt das Spieljahr.");
                const std::string& t = a[i];
                const auto r = std::from_chars(t.data(), t.data() + t.size(), jahr);
                if (r.ec != std::errc() || r.ptr != t.data() + t.size() || jahr < 1 || jahr > 99)
                    return Falsch("Das Spieljahr muss eine ganze Zahl von 1 bis 99 sein, nicht \"" +
                                  t + "\".");
            } else {
                dateien.push_back(a[i]);
            }
        }
        if (mappe && bom) return Falsch("--bom gilt nur für CSV, nicht für --xlsx.");
        if (mappe && dateien.size() != 2)
            return Falsch("export --xlsx braucht eine Spieldatei und die Arbeitsmappe.");
        if (!mappe && dateien.size() != 1) return Falsch("export braucht genau eine Spieldatei.");
        int status = Erfolg;
        const std::optional<Geoeffnet> g = Oeffnen(dateien[0], jahr, status);
        if (!g) return status;
        if (mappe) return Speichern(g->spiel, {}, dateien[1], g->status, ArbeitsmappeSchreiben);
        return CsvAusgeben(CsvText(g->spiel), bom, g->status);
    }
    if (a[0] == "convert") {
        if (a.size() != 3)
            return Falsch("convert braucht eine Spieldatei zum Lesen und eine zum Schreiben.");
        int status = Erfolg;
        const std::optional<Geoeffnet> g = Oeffnen(a[1], 1, status);
        if (!g) return status;
        // A file that could not be read to its end, or lost figures on the
        // way, is not passed on as if it were whole.
        if (g->status == Lesefehler || g->status == Unvollstaendig) {
            Melden(a[2] + " wurde nicht geschrieben.");
            return g->status;
        }
        return Speichern(g->spiel, g->protokoll, a[2], g->status);
    }
    if (a[0] == "neu") {
        if (a.size() != 2) return Falsch("neu braucht genau eine Spieldatei zum Schreiben.");
        return Speichern(Programmstartspiel(), {}, a[1], Erfolg);
    }
    if (a[0] == "protokoll") {
        if (a.size() != 2) return Falsch("protokoll braucht genau eine Spieldatei.");
        int status = Erfolg;
        const std::optional<Geoeffnet> g = Oeffnen(a[1], 1, status);
        if (!g) return status;
        // The record printed whole: a game the recompute cannot hold is a
        // warning here, not a failure.
        int ausgang = g->status;
        if (ausgang == Rechen_oderSchreibfehler) {
            Melden(
                "Warnung: das Spiel lässt sich nicht nachrechnen; das Protokoll ist vollständig.");
            ausgang = Erfolg;
        }
        return CsvAusgeben(ProtokollCsvText(g->protokoll, g->spiel), bom, ausgang);
    }
    if (a[0] == "pruefen") {
        if (a.size() != 2) return Falsch("pruefen braucht genau eine Spieldatei.");
        std::string aus;
        const int status = PruefenBefehl(a[1], aus);
        return Ausgeben(aus, status);
    }
    if (a[0] == "rangliste") {
        if (a.size() < 2) return Falsch("rangliste braucht mindestens eine Spieldatei.");
        const Spielvergleich v = SpieleVergleichen({a.begin() + 1, a.end()});
        // An empty file is named and left out like an unreadable one; alone,
        // it makes the ranking incomplete (5) rather than failed (2).
        int status = Erfolg;
        for (const UnlesbareDatei& u : v.Unlesbar) {
            Melden(u.Datei + ": " + u.Fehler);
            status = u.Leer && status != Lesefehler ? Unvollstaendig : Lesefehler;
        }
        return CsvAusgeben(VergleichCsv(v), bom, status);
    }
    if (a[0] == "turnier") {
        if (a.size() < 2) return Falsch("turnier braucht mindestens einen Tisch.");
        std::string aus;
        const int status = TurnierBefehl({a.begin() + 1, a.end()}, aus);
        return CsvAusgeben(aus, bom, status);
    }
    return Falsch("Unbekannter Befehl \"" + a[0] + "\".");
}

} // namespace

int main(int argc, char** argv) {
    DateigrenzeAlsFehler();
    // CSV on standard output with the bytes of every system (LF), and file
    // names in UTF-8 on every system.
    os::StandardausgabeBinaer();
    int status = Rechen_oderSchreibfehler;
    try {
        status = Ausfuehren(os::Programmargumente(argc, argv));
    } catch (const std::exception& e) {
        Melden(std::string("Interner Fehler: ") + e.what());
    }
    // Closing standard output is its last write; a failure there counts too.
    errno = 0;
    if (std::fclose(stdout) != 0 && status != Rechen_oderSchreibfehler)
        status = Schreibfehler(
            "die Standardausgabe", "schreiben",
            FehlercodeVon(std::error_code(errno != 0 ? errno : EIO, std::generic_category())));
    return status;
}
