// Fuzz target of the file-reading layer: the bytes go to a real file and are
// read through SpielDateiLesen, as the open command does. The same game is
// written again with CR LF, LF and a lone CR at every line end; as long as no
// quoted item carries a line end, all three must read exactly alike, and all
// must match the in-memory reader.
#include "model/spiel.h"
#include "persistence/oeffnen.h"
#include "persistence/spieldatei.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <unistd.h>

namespace {

void Pruefen(bool bedingung) {
    if (!bedingung) std::abort();
}

// One private file for the whole run, rewritten for every input; the file
// and its folder go when the run ends.
struct Arbeitsdatei {
    std::string ordner, pfad;
    Arbeitsdatei() {
        // Named after the process, so that each run's folder can be told.
        std::string vorlage = "/tmp/varlo-fuzz-" + std::to_string(::getpid()) + "-XXXXXX";
        Pruefen(::mkdtemp(vorlage.data()) != nullptr);
        ordner = vorlage;
        pfad = ordner + "/spiel.GVN";
    }
    ~Arbeitsdatei() {
        ::unlink(pfad.c_str());
        ::rmdir(ordner.c_str());
    }
};

const std::string& Datei() {
    static const Arbeitsdatei datei;
    return datei.pfad;
}

void Schreiben(std::string_view bytes) {
    const int fd = ::open(Datei().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    Pruefen(fd >= 0);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        Pruefen(n > 0);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    Pruefen(::close(fd) == 0);
}

// Every line end (CR LF, LF, lone CR) written as `ende`.
std::string Zeilenenden(std::string_view d, std::string_view ende) {
    std::string aus;
    aus.reserve(d.size() + d.size() / 8);
    for (std::size_t i = 0; i < d.size(); ++i) {
        if (d[i] == '\r') {
            if (i + 1 < d.size() && d[i + 1] == '\n') ++i;
            aus += ende;
        } else if (d[i] == '\n') {
            aus += ende;
        } else {
            aus += d[i];
        }
    }
    return aus;
}

struct Gelesen {
    varlo::Spiel spiel;
    varlo::LeseErgebnis r;
};

Gelesen AusDatei(const varlo::Spiel& start, std::string_view bytes) {
    Schreiben(bytes);
    Gelesen g{start, {}};
    g.r = varlo::SpielDateiLesen(g.spiel, Datei());
    return g;
}

bool Gleich(const Gelesen& a, const Gelesen& b) {
    return a.spiel == b.spiel && a.r.ergebnis == b.r.ergebnis && a.r.code == b.r.code &&
           a.r.zeile == b.r.zeile && a.r.ungelesen == b.r.ungelesen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
    static const varlo::Spiel start = varlo::Programmstartspiel();
    const std::string_view bytes(reinterpret_cast<const char*>(daten), groesse);

    const Gelesen roh = AusDatei(start, bytes);
    Pruefen(!roh.r.ungelesen);
    varlo::Spiel imSpeicher = start;
    const varlo::LeseErgebnis r = varlo::SpielDateiLesenText(imSpeicher, bytes);
    Pruefen(imSpeicher == roh.spiel && r.code == roh.r.code && r.ergebnis == roh.r.ergebnis);
    if (roh.r.keineAuswertung()) Pruefen(roh.spiel == start);

    if (bytes.find('"') == std::string_view::npos) {
        const Gelesen crlf = AusDatei(start, Zeilenenden(bytes, "\r\n"));
        Pruefen(Gleich(crlf, AusDatei(start, Zeilenenden(bytes, "\n"))));
        Pruefen(Gleich(crlf, AusDatei(start, Zeilenenden(bytes, "\r"))));
    }
    return 0;
}
