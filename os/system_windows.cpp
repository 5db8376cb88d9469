/*
 * Answers the program's questions to the system with Win32 calls: random bytes, its own folder,
 * loadable modules, network addresses, arguments and free memory. Text crosses between UTF-8 and
 * UTF-16 through Breit and Schmal, and blocks the system allocates are freed here after copying.
 * The functions keep no state of their own, but StandardausgabeBinaer changes stdout for the whole
 * process.
 */
#include "breit.h"
#include "system.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <windows.h>

#include <bcrypt.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iphlpapi.h>

namespace varlo::os {

bool ZufallsBytes(void* ziel, std::size_t n) {
    auto* p = static_cast<unsigned char*>(ziel);
    while (n > 0) {
        // The length parameter is a 32-bit ULONG, so large requests go in pieces of at most 1 MiB.
        // A call fills its whole piece or fails.
        const ULONG stueck = static_cast<ULONG>(std::min<std::size_t>(n, 1u << 20));
        if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, p, stueck, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
            return false;
        p += stueck;
        n -= stueck;
    }
    return true;
}

std::string Programmordner() {
    std::wstring pfad(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, pfad.data(), static_cast<DWORD>(pfad.size()));
        if (n == 0) return {};
        // A path that does not fit is cut off and n equals the buffer size, so only a smaller n is
        // a complete path. Otherwise the buffer doubles, 260 to 520 and so on.
        if (n < pfad.size()) {
            pfad.resize(n);
            break;
        }
        pfad.resize(pfad.size() * 2);
    }
    std::string s = Schmal(pfad);
    // Forward slashes, as on POSIX: "C:\x\prog.exe" gives "C:/x".
    for (char& c : s)
        if (c == '\\') c = '/';
    const std::size_t p = s.rfind('/');
    return p == std::string::npos ? std::string{} : s.substr(0, p);
}

const char* Modulendung() {
    return ".dll";
}

void* ModulEinstieg(const std::string& pfad, const char* einstieg, std::string& grund) {
    grund.clear();
    std::wstring w;
    if (!Breit(pfad, w)) {
        grund = pfad;
        return nullptr;
    }
    // LoadLibraryExW wants backslashes in a path; with forward slashes the module may not be
    // found.
    for (wchar_t& c : w)
        if (c == L'/') c = L'\\';
    // The module's own libraries are looked for beside it.
    if (HMODULE modul = ::LoadLibraryExW(w.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
        if (FARPROC adresse = ::GetProcAddress(modul, einstieg))
            return reinterpret_cast<void*>(adresse);
    }
    // Covers both failures, a module that does not load and one without the entry. It must be read
    // before FormatMessageW can change it.
    const DWORD fehler = ::GetLastError();
    wchar_t* text = nullptr;
    ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                         FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, fehler, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    grund = pfad + ": " + (text ? Schmal(text) : "Fehler " + std::to_string(fehler));
    if (text) ::LocalFree(text);
    // System messages end in a line break, which would split the caller's text.
    while (!grund.empty() && (grund.back() == '\n' || grund.back() == '\r' || grund.back() == ' '))
        grund.pop_back();
    return nullptr;
}

std::vector<std::string> Netzadressen() {
    std::vector<std::string> r;
    ULONG groesse = 16 * 1024;
    std::vector<unsigned char> puffer;
    ULONG e = ERROR_BUFFER_OVERFLOW;
    // When the buffer is too small, the call puts the size needed into groesse and the next try
    // uses it. The list can grow between two calls, hence more than one repeat.
    for (int versuch = 0; versuch < 3 && e == ERROR_BUFFER_OVERFLOW; ++versuch) {
        puffer.resize(groesse);
        e = ::GetAdaptersAddresses(
            AF_INET, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER,
            nullptr, reinterpret_cast<IP_ADAPTER_ADDRESSES*>(puffer.data()), &groesse);
    }
    if (e != NO_ERROR) return r;
    // The adapters and their addresses lie inside puffer, linked by pointers, so it must not be
    // resized from here on.
    for (auto* a = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(puffer.data()); a; a = a->Next)
        for (auto* u = a->FirstUnicastAddress; u; u = u->Next) {
            const auto* s = reinterpret_cast<const sockaddr_in*>(u->Address.lpSockaddr);
            if (!s || s->sin_family != AF_INET || (ntohl(s->sin_addr.s_addr) >> 24) == 127)
                continue;
            char t[INET_ADDRSTRLEN];
            if (::inet_ntop(AF_INET, &s->sin_addr, t, sizeof t)) r.emplace_back(t);
        }
    return r;
}

void* EigenesSymbol(const char* name) {
    // A null module name means the running program itself, whose handle needs no release.
    return reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(nullptr), name));
}

std::vector<std::string> Programmargumente(int argc, char** argv) {
    int n = 0;
    LPWSTR* w = ::CommandLineToArgvW(::GetCommandLineW(), &n);
    if (!w) return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> r;
    // Starts at 1 because the first entry is the program's name.
    for (int i = 1; i < n; ++i)
        r.push_back(Schmal(w[i]));
    ::LocalFree(w);
    return r;
}

std::string ArgumentUtf8(const char* argument) {
    const int n = ::MultiByteToWideChar(CP_ACP, 0, argument, -1, nullptr, 0);
    // The count includes the terminator, so 1 means an empty argument and 0 a failed conversion;
    // both return the bytes as given. "abc" gives 4 and is cut to 3 characters below.
    if (n <= 1) return argument;
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, argument, -1, w.data(), n);
    w.resize(static_cast<std::size_t>(n - 1));
    return Schmal(w);
}

void StandardausgabeBinaer() {
    // Flushed first, so that text already buffered still goes out in the old mode.
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

long long FreierSpeicher() {
    MEMORYSTATUSEX m{};
    // The call fails unless the structure's size is filled in beforehand.
    m.dwLength = sizeof m;
    return ::GlobalMemoryStatusEx(&m) ? static_cast<long long>(m.ullAvailPhys) : 0;
}

// Windows has no such signal, so there is nothing to switch off.
void DateigrenzeAlsFehler() {}

} // namespace varlo::os
