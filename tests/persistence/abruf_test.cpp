// Fetching a table's game, against a tiny server on the loopback address made
// here: what it answers, what it refuses, and that it goes nowhere else.
#include "persistence/abruf.h"
#include "tests/support/testserver.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace varlo {
namespace {

using test::Antwort;
using test::FreierPort;
using test::Testserver;

TEST(Abruf, AntwortenUndGrenzen) {
    const std::string spiel = "Gavrin\r\n[KOPF]\r\n", gross(1001, 'x');
    const std::string weiter = "302 Found\r\nLocation: /spiel";
    Testserver server({
        {"/spiel", Antwort("200 OK", spiel)},
        {"/leer", Antwort("200 OK", "")},
        {"/fehlt", Antwort("404 Not Found", "nein")},
        {"/weiter", Antwort(weiter, "")},
        {"/gross", Antwort("200 OK", gross)},
        {"/strom", Antwort("200 OK", gross, false)},
        {"/genau", Antwort("200 OK", std::string(1000, 'y'), false)},
        {"/erneuert", Antwort("410 Gone", "alt")},
    });
    const Abrufgrenzen grenzen{1000, 1000, 1500};
    const std::vector<std::string> adressen = {
        server.adresse("/spiel"),    server.adresse("/leer"),
        server.adresse("/fehlt"),    server.adresse("/weiter"),
        server.adresse("/gross"),    server.adresse("/strom"),
        server.adresse("/genau"),    server.adresse("/still"),
        server.adresse("/erneuert"), "http://127.0.0.1:" + std::to_string(FreierPort()) + "/spiel"};
    struct Soll {
        const char* bytes;
        const char* fehler; // a part of the message, or null
    };
    const Soll soll[] = {
        {"Gavrin\r\n[KOPF]\r\n", nullptr},
        {"", nullptr},
        {"", "antwortet mit 404"},
        {"", "dem folge ich nicht"},
        {"", "viel zu groß"},
        {"", "viel zu groß"},
        {nullptr, nullptr},
        {"", "antwortet nicht"},
        {"", "neue Zugangscodes"},
        {"", "nicht erreichbar"},
    };
    const std::vector<Abruf> r = Abrufen(adressen, grenzen);
    ASSERT_EQ(r.size(), adressen.size());
    for (std::size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(adressen[i]);
        if (soll[i].bytes) {
            EXPECT_EQ(r[i].bytes, soll[i].bytes);
        } else {
            EXPECT_EQ(r[i].bytes, std::string(1000, 'y'));
        }
        if (soll[i].fehler) {
            EXPECT_NE(r[i].fehler.find(soll[i].fehler), std::string::npos) << r[i].fehler;
            EXPECT_EQ(r[i].fehler.find_first_of("\r\n"), std::string::npos);
        } else {
            EXPECT_TRUE(r[i].ok()) << r[i].fehler;
        }
    }
    // The redirect was not followed: one connection per address that reached the server.
    EXPECT_EQ(server.verbindungen(), 9);
    EXPECT_TRUE(Abrufen({}).empty());
}

// Only http to the address as entered: other protocols and addresses with a
// user are refused before any connection, and a proxy of the environment is
// not asked.
TEST(Abruf, NurHttpZumTischSelbst) {
    Testserver tisch({{"/spiel", Antwort("200 OK", "Gavrin\r\n")}});
    Testserver proxy({});
    const std::string port = tisch.adresse("").substr(std::string("http://127.0.0.1:").size());
    for (const char* v : {"http_proxy", "HTTP_PROXY", "ALL_PROXY", "all_proxy"})
        ::setenv(v, proxy.adresse("").c_str(), 1);
    const std::vector<std::string> falsch = {"https://127.0.0.1:" + port + "/spiel",
                                             "ftp://127.0.0.1:" + port + "/spiel",
                                             "file:///etc/passwd",
                                             "http://ich:geheim@127.0.0.1:" + port + "/spiel",
                                             "gopher://127.0.0.1:" + port + "/",
                                             "http//127.0.0.1",
                                             "dict://127.0.0.1:" + port + "/"};
    std::vector<std::string> adressen = falsch;
    adressen.push_back(tisch.adresse("/spiel"));
    const std::vector<Abruf> r = Abrufen(adressen);
    for (const char* v : {"http_proxy", "HTTP_PROXY", "ALL_PROXY", "all_proxy"})
        ::unsetenv(v);
    for (std::size_t i = 0; i < falsch.size(); ++i) {
        EXPECT_FALSE(r[i].ok()) << falsch[i];
        EXPECT_NE(r[i].fehler.find("keine http-Adresse"), std::string::npos) << r[i].fehler;
    }
    EXPECT_EQ(r.back().bytes, "Gavrin\r\n") << r.back().fehler;
    EXPECT_EQ(tisch.verbindungen(), 1);
    EXPECT_EQ(proxy.verbindungen(), 0);
}

TEST(Abruf, AdresseOderDatei) {
    for (const char* a : {"http://127.0.0.1:8080/x", "HTTP://h/", "ftp://h", "a+b.c-d://x"})
        EXPECT_TRUE(IstAdresse(a)) << a;
    for (const char* d : {"SPIEL.GVN", "/tmp/a://b", "://x", "C:\\spiele\\a.gvn", "1http://x", ""})
        EXPECT_FALSE(IstAdresse(d)) << d;
}

} // namespace
} // namespace varlo
