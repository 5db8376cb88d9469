// A phone as the server's tests see it: a connection on the loopback
// network from an address of its own (127.x.y.z), answers read whole, a
// stream of events read one event at a time. Every wait is bounded.
#pragma once

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace varlo::seiten::test {

// A loopback address of its own for phone n: 127.1.0.1, 127.1.0.2, ...
inline std::string Telefonadresse(int n, int netz = 1) {
    return "127." + std::to_string(netz) + "." + std::to_string(n / 250) + "." +
           std::to_string(n % 250 + 1);
}

// A connection to `port` from `quelle`; -1 when it cannot be had.
inline int Verbinden(int port, const std::string& quelle = "127.0.0.1") {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in von{};
    von.sin_family = AF_INET;
    ::inet_pton(AF_INET, quelle.c_str(), &von.sin_addr);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&von), sizeof von) != 0 ||
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

inline bool Schicken(int fd, const std::string& text) {
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

// More bytes into `r`; false when the server closed or `ms` passed.
inline bool Nachlesen(int fd, std::string& r, int ms) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    char puffer[8192];
    const ssize_t n = ::recv(fd, puffer, sizeof puffer, 0);
    if (n <= 0) return false;
    r.append(puffer, static_cast<std::size_t>(n));
    return true;
}

// One whole answer from the front of `vorrat` (read on as needed): up to
// the end of its body (none after HEAD and 204). Empty when the server
// closed or `ms` passed before it was whole.
inline std::string Antwort(int fd, std::string& vorrat, bool kopf = false, int ms = 3000) {
    for (;;) {
        const std::size_t ende = vorrat.find("\r\n\r\n");
        if (ende != std::string::npos) {
            const std::size_t l = vorrat.find("Content-Length: ");
            std::size_t rumpf = 0;
            if (!kopf && l != std::string::npos && l < ende)
                rumpf = std::strtoul(vorrat.c_str() + l + 16, nullptr, 10);
            if (vorrat.size() >= ende + 4 + rumpf) {
                std::string a = vorrat.substr(0, ende + 4 + rumpf);
                vorrat.erase(0, a.size());
                return a;
            }
        }
        if (!Nachlesen(fd, vorrat, ms)) return {};
    }
}

inline int Status(const std::string& antwort) {
    return antwort.size() > 12 ? std::atoi(antwort.c_str() + 9) : 0;
}

// A page's stream of events: its heads, then its chunks taken apart.
class Strom {
  public:
    Strom(int port, const std::string& pfad, const std::string& quelle = "127.0.0.1")
        : fd_(Verbinden(port, quelle)) {
        if (fd_ >= 0)
            Schicken(fd_,
                     "GET " + pfad + " HTTP/1.1\r\nHost: x\r\nAccept: text/event-stream\r\n\r\n");
    }
    ~Strom() {
        if (fd_ >= 0) ::close(fd_);
    }
    Strom(const Strom&) = delete;
    Strom& operator=(const Strom&) = delete;

    // The status of the answer (0: none within `ms`).
    int Oeffnen(int ms = 3000) {
        while (roh_.find("\r\n\r\n") == std::string::npos)
            if (fd_ < 0 || !Nachlesen(fd_, roh_, ms)) return 0;
        const std::size_t ende = roh_.find("\r\n\r\n");
        kopf_ = roh_.substr(0, ende + 4);
        roh_.erase(0, ende + 4);
        return Status(kopf_);
    }
    const std::string& kopf() const { return kopf_; }

    // The data of the next event, ":" for a sign of life; empty when the
    // stream ended or `ms` passed.
    std::string Naechstes(int ms = 3000) {
        const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const std::size_t e = text_.find("\n\n");
            if (e != std::string::npos) {
                const std::string ereignis = text_.substr(0, e);
                text_.erase(0, e + 2);
                const std::size_t d = ereignis.find("data: ");
                return d == std::string::npos ? ":" : ereignis.substr(d + 6);
            }
            const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
                bis - std::chrono::steady_clock::now());
            if (Entpacken()) continue;
            if (zuende_ || rest.count() <= 0 ||
                !Nachlesen(fd_, roh_, static_cast<int>(rest.count())))
                return {};
        }
    }
    // The data of the next event, signs of life skipped.
    std::string Ereignis(int ms = 3000) {
        const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(
                bis - std::chrono::steady_clock::now());
            const std::string e = Naechstes(static_cast<int>(std::max<long long>(rest.count(), 0)));
            if (e != ":") return e;
        }
    }

  private:
    // One whole chunk from the raw bytes into the text; false for none yet.
    bool Entpacken() {
        const std::size_t zeile = roh_.find("\r\n");
        if (zeile == std::string::npos) return false;
        const std::size_t n = std::strtoul(roh_.c_str(), nullptr, 16);
        if (roh_.size() < zeile + 2 + n + 2) return false;
        text_ += roh_.substr(zeile + 2, n);
        roh_.erase(0, zeile + 2 + n + 2);
        zuende_ = n == 0; // the last chunk: the stream ended
        return n > 0;
    }

    int fd_ = -1;
    std::string roh_, kopf_, text_;
    bool zuende_ = false;
};

} // namespace varlo::seiten::test
