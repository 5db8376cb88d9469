// A tiny HTTP server on the loopback address for the tests of fetching:
// canned answers by path, on a port the system chose.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace varlo::test {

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
    // No answer for `pfad` from the next request on: the connection is held
    // until the client gives up or the server ends.
    void Verstummen(const std::string& pfad) {
        std::lock_guard l(m_);
        antworten_.erase(pfad);
    }
    // Another answer for `pfad` from the next request on.
    void Antworten(const std::string& pfad, std::string antwort) {
        std::lock_guard l(m_);
        antworten_[pfad] = std::move(antwort);
    }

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
            std::string antwort;
            {
                std::lock_guard l(m_);
                const auto i = antworten_.find(pfad);
                if (i == antworten_.end()) {
                    gehalten.push_back(c);
                    continue;
                }
                antwort = i->second;
            }
            for (std::size_t gesendet = 0; gesendet < antwort.size();) {
                const ssize_t n =
                    ::send(c, antwort.data() + gesendet, antwort.size() - gesendet, MSG_NOSIGNAL);
                if (n <= 0) break;
                gesendet += static_cast<std::size_t>(n);
            }
            ::close(c);
        }
        for (int c : gehalten)
            ::close(c);
    }

    std::mutex m_;
    std::map<std::string, std::string> antworten_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> ende_{false};
    std::atomic<int> verbindungen_{0};
    std::thread faden_;
};

inline std::string Antwort(const std::string& kopf, const std::string& koerper,
                           bool laenge = true) {
    return "HTTP/1.1 " + kopf + "\r\n" +
           (laenge ? "Content-Length: " + std::to_string(koerper.size()) + "\r\n" : "") +
           "Connection: close\r\n\r\n" + koerper;
}

// A port nothing listens on.
inline int FreierPort() {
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

} // namespace varlo::test
