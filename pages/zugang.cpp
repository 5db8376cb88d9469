#include "zugang.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varlo::seiten {

namespace {

constexpr std::size_t Codelaenge = 22; // 16 bytes in base64url without padding
constexpr char Zeichen[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

bool Wohlgeformt(std::string_view c) {
    if (c.size() != Codelaenge) return false;
    for (char z : c)
        if (!std::strchr(Zeichen, z) || z == '\0') return false;
    return true;
}

bool Schreiben(const std::string& pfad, const std::string& text, std::string& fehler) {
    const std::string temp = pfad + ".neu";
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        ok = ::fchmod(fd, 0600) == 0;
        std::size_t geschrieben = 0;
        while (ok && geschrieben < text.size()) {
            const ssize_t n = ::write(fd, text.data() + geschrieben, text.size() - geschrieben);
            if (n < 0 && errno == EINTR) continue;
            ok = n > 0;
            if (ok) geschrieben += static_cast<std::size_t>(n);
        }
        ok = ok && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        // rename replaces a link at `pfad` itself, never the file it names.
        ok = ok && ::rename(temp.c_str(), pfad.c_str()) == 0;
        if (!ok) ::unlink(temp.c_str());
    }
    if (!ok) fehler = "Die Zugangscodes können nicht gespeichert werden: " + pfad;
    return ok;
}

std::optional<Zugangscodes> Lesen(const std::string& pfad) {
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::string text;
    // Only a small regular file of this user that nobody else may read.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) == 0 && st.st_size < 4096) {
        char puffer[4096];
        ssize_t n;
        while ((n = ::read(fd, puffer, sizeof puffer)) > 0 && text.size() < 4096)
            text.append(puffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ZugangscodesLesen(text);
}

} // namespace

std::string NeuerCode() {
    unsigned char b[16];
    std::size_t da = 0;
    while (da < sizeof b) {
        const ssize_t n = ::getrandom(b + da, sizeof b - da, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) std::abort(); // no random source: no code may be guessable
        da += static_cast<std::size_t>(n);
    }
    std::string c;
    unsigned bits = 0, anzahl = 0;
    for (unsigned char x : b) {
        bits = (bits << 8) | x;
        anzahl += 8;
        while (anzahl >= 6) {
            anzahl -= 6;
            c += Zeichen[(bits >> anzahl) & 63];
        }
    }
    if (anzahl > 0) c += Zeichen[(bits << (6 - anzahl)) & 63];
    return c;
}

bool CodeGleich(std::string_view a, std::string_view b) {
    // The length of a code is no secret; its characters are.
    if (a.size() != b.size()) return false;
    volatile unsigned char unterschied = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        unterschied = static_cast<unsigned char>(unterschied | (a[i] ^ b[i]));
    return unterschied == 0;
}

Zugangscodes NeueZugangscodes() {
    Zugangscodes z;
    for (std::string& c : z.gruppe)
        c = NeuerCode();
    z.turnier = NeuerCode();
    return z;
}

std::string ZugangscodesText(const Zugangscodes& codes) {
    std::string t;
    for (const std::string& c : codes.gruppe)
        t += c + "\n";
    if (!codes.turnier.empty()) t += codes.turnier + "\n";
    return t;
}

std::optional<Zugangscodes> ZugangscodesLesen(std::string_view text) {
    Zugangscodes z;
    std::size_t i = 0;
    std::vector<std::string*> codes;
    for (std::string& c : z.gruppe)
        codes.push_back(&c);
    codes.push_back(&z.turnier);
    for (std::string* c : codes) {
        if (c == &z.turnier && i == text.size()) break; // an older file
        const std::size_t ende = text.find('\n', i);
        if (ende == std::string_view::npos) return std::nullopt;
        const std::string_view zeile = text.substr(i, ende - i);
        if (!Wohlgeformt(zeile)) return std::nullopt;
        *c = std::string(zeile);
        i = ende + 1;
    }
    if (i != text.size()) return std::nullopt;
    for (std::size_t a = 0; a < codes.size(); ++a)
        for (std::size_t b = a + 1; b < codes.size(); ++b)
            if (!codes[a]->empty() && *codes[a] == *codes[b]) return std::nullopt;
    return z;
}

Zugangscodes ZugangscodesHolen(const std::string& pfad, std::string& fehler) {
    if (auto z = Lesen(pfad)) {
        if (z->turnier.empty()) {
            z->turnier = NeuerCode();
            Schreiben(pfad, ZugangscodesText(*z), fehler);
        }
        return *z;
    }
    return ZugangscodesErneuern(pfad, fehler);
}

Zugangscodes ZugangscodesErneuern(const std::string& pfad, std::string& fehler) {
    Zugangscodes z = NeueZugangscodes();
    Schreiben(pfad, ZugangscodesText(z), fehler);
    return z;
}

} // namespace varlo::seiten

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace varlo::seiten {

std::vector<std::string> Netzadressen() {
    std::vector<std::string> r;
    ifaddrs* liste = nullptr;
    if (::getifaddrs(&liste) != 0) return r;
    for (const ifaddrs* i = liste; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if ((ntohl(a->sin_addr.s_addr) >> 24) == 127) continue;
        char t[INET_ADDRSTRLEN];
        if (::inet_ntop(AF_INET, &a->sin_addr, t, sizeof t)) r.emplace_back(t);
    }
    ::freeifaddrs(liste);
    return r;
}

} // namespace varlo::seiten
