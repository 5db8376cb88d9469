// Fetching a table's game, against a tiny server on the loopback address made
// here: what it answers, what it refuses, and that it goes nowhere else.
#include "persistence/abruf.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace varlo {
namespace {

using Uhr = std::chrono::steady_clock;

// Answers each request by its path from a table of canned answers; a path
// not in the table is held without an answer until the client gives up.
// Bounded: it ends by itself after 30 s, or when the test ends.
class Testserver {
  public:
    explicit Testserver(std::map<std::string, std::string> antworten)
        : antworten_(std::move(antworten)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
            ::listen(fd_, 64) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            throw std::runtime_error("kein Testserver");
        port_ = ntohs(a.sin_port);
        faden_ = std::thread([this] { Laufen(); });
    }
    ~Testserver() {
        ende_ = true;
        faden_.join();
        ::close(fd_);
    }
    std::string adresse(const std::string& pfad) const {
        return "http://127.0.0.1:" + std::to_string(port_) + pfad;
    }
    int verbindungen() const { return verbindungen_; }

  private:
    void Laufen() {
        const auto schluss = Uhr::now() + std::chrono::seconds(30);
        std::vector<int> gehalten;
        while (!ende_ && Uhr::now() < schluss) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) continue;
            ++verbindungen_;
            std::string anfrage;
            char puffer[4096];
            while (anfrage.find("\r\n\r\n") == std::string::npos && anfrage.size() < 65536) {
                pollfd q{c, POLLIN, 0};
                if (::poll(&q, 1, 2000) <= 0) break;
                const ssize_t n = ::recv(c, puffer, sizeof puffer, 0);
                if (n <= 0) break;
                anfrage.append(puffer, static_cast<std::size_t>(n));
            }
            const std::size_t a = anfrage.find(' '), b = anfrage.find(' ', a + 1);
            const std::string pfad = a == std::string::npos ? "" : anfrage.substr(a + 1, b - a - 1);
            const auto i = antworten_.find(pfad);
            if (i == antworten_.end()) {
                gehalten.push_back(c);
                continue;
            }
            for (std::size_t gesendet = 0; gesendet < i->second.size();) {
                const ssize_t n = ::send(c, i->second.data() + gesendet,
                                         i->second.size() - gesendet, MSG_NOSIGNAL);
                if (n <= 0) break;
                gesendet += static_cast<std::size_t>(n);
            }
            ::close(c);
        }
        for (int c : gehalten)
            ::close(c);
    }

    std::map<std::string, std::string> antworten_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> ende_{false};
    std::atomic<int> verbindungen_{0};
    std::thread faden_;
};

std::string Antwort(const std::string& kopf, const std::string& koerper, bool laenge = true) {
    return "HTTP/1.1 " + kopf + "\r\n" +
           (laenge ? "Content-Length: " + std::to_string(koerper.size()) + "\r\n" : "") +
           "Connection: close\r\n\r\n" + koerper;
}

// A port nothing listens on.
int FreierPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}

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
    });
    const Abrufgrenzen grenzen{1000, 1000, 1500};
    const std::vector<std::string> adressen = {server.adresse("/spiel"),
                                               server.adresse("/leer"),
                                               server.adresse("/fehlt"),
                                               server.adresse("/weiter"),
                                               server.adresse("/gross"),
                                               server.adresse("/strom"),
                                               server.adresse("/genau"),
                                               server.adresse("/still"),
                                               "http://127.0.0.1:" + std::to_string(FreierPort()) +
                                                   "/spiel"};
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
    EXPECT_EQ(server.verbindungen(), 8);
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
