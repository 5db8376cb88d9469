/*
 * Answers the program's questions to the system with Linux and POSIX calls: random bytes, its own
 * folder, loadable modules, network addresses and free memory. The functions share no state and
 * can be called in any order. Where Windows needs a conversion or a mode switch, the counterpart
 * here passes its input on or does nothing.
 */
#include "system.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>

#include <arpa/inet.h>
#include <dlfcn.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/random.h>
#include <unistd.h>

namespace varlo::os {

bool ZufallsBytes(void* ziel, std::size_t n) {
    auto* p = static_cast<unsigned char*>(ziel);
    while (n > 0) {
        // getrandom may deliver fewer bytes than asked for: if 256 of 1000 arrive, p moves on and
        // the next round asks for 744. A signal (EINTR) only means trying again.
        const ssize_t r = ::getrandom(p, n, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

std::string Programmordner() {
    char pfad[PATH_MAX];
    // readlink writes no terminator, so the string is built from the length n.
    const ssize_t n = ::readlink("/proc/self/exe", pfad, sizeof pfad - 1);
    if (n <= 0) return {};
    const std::string s(pfad, static_cast<std::size_t>(n));
    return s.substr(0, s.rfind('/'));
}

const char* Modulendung() {
    return ".so";
}

void* ModulEinstieg(const std::string& pfad, const char* einstieg, std::string& grund) {
    grund.clear();
    if (void* modul = ::dlopen(pfad.c_str(), RTLD_NOW | RTLD_LOCAL))
        if (void* adresse = ::dlsym(modul, einstieg)) return adresse;
    // Explains whichever of the two calls failed. With no message, as for a symbol whose address
    // is null, the path itself becomes the reason.
    const char* warum = ::dlerror();
    grund = warum ? warum : pfad;
    return nullptr;
}

std::vector<std::string> Netzadressen() {
    std::vector<std::string> r;
    ifaddrs* liste = nullptr;
    if (::getifaddrs(&liste) != 0) return r;
    for (const ifaddrs* i = liste; i; i = i->ifa_next) {
        // An interface without an address has a null pointer here.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        // In host byte order the first octet is the top byte, so shifting by 24 leaves 127 for the
        // whole loopback range.
        if ((ntohl(a->sin_addr.s_addr) >> 24) == 127) continue;
        char t[INET_ADDRSTRLEN];
        if (::inet_ntop(AF_INET, &a->sin_addr, t, sizeof t)) r.emplace_back(t);
    }
    ::freeifaddrs(liste);
    return r;
}

std::vector<std::string> Programmargumente(int argc, char** argv) {
    // With argc 0 there is no program name to skip, and the range is empty.
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string ArgumentUtf8(const char* argument) {
    return argument;
}

void StandardausgabeBinaer() {}

long long FreierSpeicher() {
    const long seiten = sysconf(_SC_AVPHYS_PAGES), groesse = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 when it does not know. Widening before the multiplication keeps the product
    // from overflowing a 32-bit long.
    return seiten > 0 && groesse > 0 ? static_cast<long long>(seiten) * groesse : 0;
}

void DateigrenzeAlsFehler() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace varlo::os
