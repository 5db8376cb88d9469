// The help window's search with a help index of 20 000 entries: the time from
// one typed letter to the filtered list, in ms per key (the goal: at most 50).
#include "tests/ui/support/test_anwendung.h"
#include "ui/main/frmHilfe.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

using namespace varlo;
using namespace varlo::ui;

namespace {

constexpr int Eintraege = 20000;

// An index list and a help text file of `n` entries, each a few lines of text.
Hilfedateien Anlegen(const QString& ordner, int n) {
    const std::string liste = (ordner + QStringLiteral("/index.txt")).toStdString(),
                      text = (ordner + QStringLiteral("/text.txt")).toStdString();
    std::string l, t;
    for (int i = 1; i <= n; ++i) {
        const std::string nr = std::to_string(1000 + i);
        l += nr + "\r\nEintrag " + nr + "\r\n" + std::to_string(t.size() + 1) + "\r\n";
        t += "Eintrag " + nr + "\r\n-\r\n-\r\n  Die Gruppe kauft Land, Korn und Kathedralen.\r\n" +
             "  Ein Hospital braucht Platz; die M\xFChle mahlt das Korn der Felder " + nr +
             ".\r\n  Steuern werden im folgenden Jahr gezahlt.\r\n$\r\n";
    }
    std::ofstream(liste, std::ios::binary) << l;
    std::ofstream(text, std::ios::binary) << t;
    return {liste, text};
}

void BM_HilfeSucheJeTaste(benchmark::State& state) {
    QTemporaryDir tmp;
    const Hilfedateien d = Anlegen(tmp.path(), Eintraege);
    test::TestAnwendung app;
    frmHilfe hilfe(app, [d] { return d; });
    hilfe.EintragZeigen(1001);
    auto* suchen = hilfe.findChild<QLineEdit*>(QStringLiteral("txtSuchen"));
    // Typed letter by letter, then cleared: a word found in every entry's
    // text, one in a few titles only, one found nowhere.
    const QString woerter[] = {QStringLiteral("mühle"), QStringLiteral("1999"),
                               QStringLiteral("xyz")};
    int wort = 0, laenge = 0;
    for (auto _ : state) {
        const QString& w = woerter[wort];
        suchen->setText(w.left(++laenge));
        if (laenge == w.size()) {
            laenge = 0;
            wort = (wort + 1) % 3;
        }
    }
}
BENCHMARK(BM_HilfeSucheJeTaste)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace
