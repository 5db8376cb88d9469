#include "dateisystem.h"

#include "dateifehler.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varlo {

namespace {

int Systemfehler(int e, bool ordnerFehlt = false) {
    return FehlercodeVon(std::error_code(e, std::generic_category()), ordnerFehlt);
}

// Closes a descriptor on every road out.
struct Deskriptor {
    int fd = -1;
    Deskriptor() = default;
    explicit Deskriptor(int f) : fd(f) {}
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    ~Deskriptor() {
        if (fd >= 0) ::close(fd);
    }
    int schliessen() {
        const int r = ::close(fd);
        fd = -1;
        return r;
    }
};

bool AllesSchreiben(int fd, std::string_view bytes) {
    off_t stelle = 0;
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), stelle);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
        stelle += n;
    }
    return true;
}

bool NameFalsch(const std::string& pfad) {
    return pfad.empty() || pfad.find('\0') != std::string::npos;
}

std::string Ordner(const std::string& pfad) {
    const std::size_t p = pfad.rfind('/');
    if (p == std::string::npos) return ".";
    if (p == 0) return "/";
    return pfad.substr(0, p);
}

std::string Name(const std::string& pfad) {
    const std::size_t p = pfad.rfind('/');
    return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

// Follows symbolic links in the last part of the path to the file they name
// (which need not exist). Folders on the way are the kernel's business.
int Aufloesen(std::string& pfad) {
    for (int schritte = 0; schritte < 40; ++schritte) {
        struct stat st {};
        if (::lstat(pfad.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return 0;
        std::string ziel(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(pfad.c_str(), ziel.data(), ziel.size());
        if (n < 0) return Systemfehler(errno);
        if (static_cast<std::size_t>(n) >= ziel.size()) return Fehlercode::NameUnzulaessig;
        ziel.resize(static_cast<std::size_t>(n));
        if (ziel.empty()) return Fehlercode::DateiFehlt;
        pfad = ziel.front() == '/' ? ziel : Ordner(pfad) + "/" + ziel;
    }
    return Systemfehler(ELOOP);
}

bool Tempname(std::string_view eintrag, std::string_view vorsilbe) {
    if (eintrag.size() != vorsilbe.size() + 6 || eintrag.substr(0, vorsilbe.size()) != vorsilbe)
        return false;
    for (const char c : eintrag.substr(vorsilbe.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// Removes what a killed save of the same file left: regular files of that
// name pattern that belong to this user and to nothing else.
void ResteEntfernen(const std::string& ordner, const std::string& vorsilbe) {
    DIR* d = ::opendir(ordner.c_str());
    if (!d) return;
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        if (!Tempname(e->d_name, vorsilbe)) continue;
        struct stat st {};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid() && st.st_nlink == 1)
            ::unlinkat(dfd, e->d_name, 0);
    }
    ::closedir(d);
}

std::string Zufall6() {
    static constexpr char Zeichen[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // Saves run on more than one thread (the recovery file has its own).
    thread_local std::mt19937 zufall{std::random_device{}()};
    std::string s(6, 'a');
    for (char& c : s)
        c = Zeichen[zufall() % (sizeof Zeichen - 1)];
    return s;
}

// The process's file-creation mask, read without setting it: setting it, even
// for a moment, would hand other threads' new files the wrong rights.
mode_t Umask() {
    if (std::FILE* f = std::fopen("/proc/self/status", "re")) {
        char zeile[256];
        unsigned wert = 0;
        bool gefunden = false;
        while (!gefunden && std::fgets(zeile, sizeof zeile, f))
            gefunden = std::sscanf(zeile, "Umask: %o", &wert) == 1;
        std::fclose(f);
        if (gefunden) return static_cast<mode_t>(wert);
    }
    static const mode_t einmal = [] {
        const mode_t m = ::umask(022);
        ::umask(m);
        return m;
    }();
    return einmal;
}

// What the new file takes over: rights, owner and group.
struct Vorbild {
    mode_t rechte = 0;
    // Owner and group to keep; plain fields (an optional pair here trips the
    // optimiser's uninitialised-use warning in release builds).
    bool besitzerBehalten = false;
    uid_t besitzer = 0;
    gid_t gruppe = 0;
};

bool Uebernehmen(int fd, const Vorbild& v) {
    // The owner first: a change of owner clears the set-id bits. Where the
    // saver may not give the file away, the group may still be kept; what
    // cannot be kept stays the saver's.
    if (v.besitzerBehalten && ::fchown(fd, v.besitzer, v.gruppe) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), v.gruppe) != 0)
        errno = 0;
    return ::fchmod(fd, v.rechte) == 0;
}

int Synchronisieren(int fd) {
    return (::fsync(fd) != 0 && errno != EINVAL) ? errno : 0;
}

void OrdnerSynchronisieren(const std::string& ordner) {
    // The rename is durable only once the folder is synced; the new file is
    // in place already, so a failure here is not a failed save.
    Deskriptor o{::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (o.fd >= 0) ::fsync(o.fd);
}

// Writes over the existing file: its folder admits no new names.
int AnOrtUndStelle(const std::string& pfad, std::string_view bytes) {
    Deskriptor d{::open(pfad.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW)};
    if (d.fd < 0) return Fehlercode::OrdnerGeschuetzt;
    struct stat st {};
    if (::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode)) return Fehlercode::Zugriffsfehler;
    // The whole new size is taken from the disk before the first byte of the
    // old game is overwritten: a full disk fails here, with the old file as
    // it was (a reservation cut short is given back).
    if (static_cast<off_t>(bytes.size()) > st.st_size) {
        const int e = ::posix_fallocate(d.fd, 0, static_cast<off_t>(bytes.size()));
        if (e != 0) {
            if (::ftruncate(d.fd, st.st_size) != 0) errno = 0;
            return Systemfehler(e);
        }
    }
    if (!AllesSchreiben(d.fd, bytes) || ::ftruncate(d.fd, static_cast<off_t>(bytes.size())) != 0)
        return Systemfehler(errno);
    if (const int e = Synchronisieren(d.fd)) return Systemfehler(e);
    return d.schliessen() == 0 ? 0 : Systemfehler(errno);
}

// The temporary file: unnamed where the file system can, else a short name.
// On success `name` is empty for an unnamed file.
int TempAnlegen(const std::string& ordner, const std::string& vorsilbe, Deskriptor& d,
                std::string& name) {
    name.clear();
#ifdef O_TMPFILE
    d.fd = ::open(ordner.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (d.fd >= 0) return 0;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
#endif
    std::string vorlage = ordner + "/" + vorsilbe + "XXXXXX";
    d.fd = ::mkstemp(vorlage.data());
    if (d.fd < 0) return errno;
    name = vorlage;
    return 0;
}

// Gives the unnamed file a short hidden name in its folder, ready to be
// renamed over the target.
int Benennen(int fd, const std::string& ordner, const std::string& vorsilbe, std::string& name) {
    const std::string quelle = "/proc/self/fd/" + std::to_string(fd);
    for (int versuch = 0; versuch < 100; ++versuch) {
        name = ordner + "/" + vorsilbe + Zufall6();
        if (::linkat(AT_FDCWD, quelle.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST) break;
    }
    const int e = errno;
    name.clear();
    return e;
}

// The target behind the links (the path itself for the program's own files),
// and whether it may be replaced; `alt` holds what is there (vorhanden) or
// nothing. A link at one of the program's own paths counts as nothing there:
// the rename replaces the link itself.
int Ziel(const std::string& eingabe, std::string& pfad, struct stat& alt, bool& vorhanden,
         bool eigene = false) {
    if (NameFalsch(eingabe)) return Fehlercode::DateinameFalsch;
    pfad = eingabe;
    if (!eigene)
        if (const int c = Aufloesen(pfad)) return c;
    const std::string name = Name(pfad);
    if (name.empty() || name == "." || name == "..") return Fehlercode::NameUnzulaessig;
    vorhanden = (eigene ? ::lstat(pfad.c_str(), &alt) : ::stat(pfad.c_str(), &alt)) == 0;
    if (vorhanden && eigene && S_ISLNK(alt.st_mode)) {
        vorhanden = false;
        errno = ENOENT;
    }
    if (!vorhanden && errno != ENOENT) return Systemfehler(errno, errno == ENOTDIR);
    if (vorhanden) {
        // Only a regular file is ever replaced, and only one the user may
        // write: a rename would pass over the file's own protection.
        if (!S_ISREG(alt.st_mode)) return Fehlercode::Zugriffsfehler;
        if (::faccessat(AT_FDCWD, pfad.c_str(), W_OK, AT_EACCESS) != 0) return Systemfehler(errno);
    }
    return 0;
}

int Ersetzen(const std::string& eingabe, std::string_view bytes, const Vorbild* vorgabe,
             bool eigene = false) {
    std::string pfad;
    struct stat alt {};
    bool vorhanden = false;
    if (const int c = Ziel(eingabe, pfad, alt, vorhanden, eigene)) return c;
    // Nothing is written that DateiLesen would refuse to read back.
    if (bytes.size() > MaxDateigroesse) return Fehlercode::ZuGross;
    const std::string name = Name(pfad);
    const std::string ordner = Ordner(pfad);

    Vorbild vorbild;
    if (vorhanden) {
        vorbild.rechte = alt.st_mode & 07777;
        vorbild.besitzerBehalten = true;
        vorbild.besitzer = alt.st_uid;
        vorbild.gruppe = alt.st_gid;
    } else {
        vorbild.rechte = 0666 & ~Umask();
    }
    if (vorgabe) vorbild = *vorgabe;
    if (vorbild.besitzerBehalten && vorbild.besitzer == ::geteuid() &&
        vorbild.gruppe == ::getegid())
        vorbild.besitzerBehalten = false;

    const std::string vorsilbe = TempdateiVorsilbe(name);
    ResteEntfernen(ordner, vorsilbe);

    Deskriptor d;
    std::string temp;
    if (const int e = TempAnlegen(ordner, vorsilbe, d, temp)) {
        if (e == EACCES || e == EPERM) {
            if (vorhanden) return AnOrtUndStelle(pfad, bytes);
            return Fehlercode::OrdnerGeschuetzt;
        }
        return Systemfehler(e, e == ENOENT);
    }
    auto aufgeben = [&](int fehler) {
        if (d.fd >= 0) d.schliessen();
        if (!temp.empty()) ::unlink(temp.c_str());
        return Systemfehler(fehler);
    };
    if (!Uebernehmen(d.fd, vorbild)) return aufgeben(errno);
    if (!AllesSchreiben(d.fd, bytes)) return aufgeben(errno);
    if (const int e = Synchronisieren(d.fd)) return aufgeben(e);
    if (temp.empty()) {
        if (const int e = Benennen(d.fd, ordner, vorsilbe, temp)) {
            // Without /proc the unnamed file cannot be given a name: write
            // it once more under a short name.
            d.schliessen();
            if (e != ENOENT && e != EXDEV && e != EPERM && e != EOPNOTSUPP) return Systemfehler(e);
            std::string vorlage = ordner + "/" + vorsilbe + "XXXXXX";
            d.fd = ::mkstemp(vorlage.data());
            if (d.fd < 0) return Systemfehler(errno);
            temp = vorlage;
            if (!Uebernehmen(d.fd, vorbild)) return aufgeben(errno);
            if (!AllesSchreiben(d.fd, bytes)) return aufgeben(errno);
            if (const int f = Synchronisieren(d.fd)) return aufgeben(f);
        }
    }
    if (d.schliessen() != 0) return aufgeben(errno);
    if (::rename(temp.c_str(), pfad.c_str()) != 0) return aufgeben(errno);
    OrdnerSynchronisieren(ordner);
    return 0;
}

} // namespace

namespace {

int Lesen(const std::string& pfad, std::string& bytes, int schalter) {
    bytes.clear();
    if (NameFalsch(pfad)) return Fehlercode::DateinameFalsch;
    // Without blocking: opening a pipe for reading would wait for a writer.
    Deskriptor d{::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | schalter)};
    if (d.fd < 0) return Systemfehler(errno);
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) return Systemfehler(errno);
    if (!S_ISREG(st.st_mode)) return Fehlercode::Zugriffsfehler;
    if (static_cast<std::size_t>(st.st_size) > MaxDateigroesse) return Fehlercode::ZuGross;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(d.fd, puffer, sizeof puffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            bytes.clear();
            return Systemfehler(e);
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > MaxDateigroesse) {
            bytes.clear();
            return Fehlercode::ZuGross;
        }
        bytes.append(puffer, static_cast<std::size_t>(n));
    }
    return 0;
}

} // namespace

int DateiLesen(const std::string& pfad, std::string& bytes) {
    return Lesen(pfad, bytes, 0);
}

std::string Lesehindernis(const std::string& pfad) {
    struct stat st {};
    if (NameFalsch(pfad) || ::stat(pfad.c_str(), &st) != 0) return {};
    if (S_ISDIR(st.st_mode)) return "ist ein Ordner";
    if (!S_ISREG(st.st_mode)) return "ist keine gewöhnliche Datei";
    if (::faccessat(AT_FDCWD, pfad.c_str(), R_OK, AT_EACCESS) != 0 && errno == EACCES)
        return "darf nicht gelesen werden";
    return {};
}

int EigeneDateiLesen(const std::string& pfad, std::string& bytes) {
    const int code = Lesen(pfad, bytes, O_NOFOLLOW);
    // ELOOP here means a link, which is no file of the program's.
    return code == Systemfehler(ELOOP) ? Fehlercode::Zugriffsfehler : code;
}

int PrivatMachen(const std::string& pfad) {
    if (NameFalsch(pfad)) return Fehlercode::DateinameFalsch;
    Deskriptor d{::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW)};
    if (d.fd < 0) return Systemfehler(errno);
    return ::fchmod(d.fd, 0600) == 0 ? 0 : Systemfehler(errno);
}

int EigeneDateiErsetzen(const std::string& pfad, std::string_view bytes) {
    Vorbild privat;
    privat.rechte = 0600;
    return Ersetzen(pfad, bytes, &privat, true);
}

std::string TempdateiVorsilbe(std::string_view name) {
    // ".vl", 8 hex digits of a hash of the name, ".".
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    char puffer[16];
    std::snprintf(puffer, sizeof puffer, ".vl%08x.", static_cast<unsigned>(h));
    return puffer;
}

void TempdateienEntfernen(const std::string& pfad) {
    if (NameFalsch(pfad)) return;
    ResteEntfernen(Ordner(pfad), TempdateiVorsilbe(Name(pfad)));
}

bool DateiVorhanden(const std::string& pfad) {
    struct stat st {};
    return !NameFalsch(pfad) && ::stat(pfad.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int ErsetzenPruefen(const std::string& pfad) {
    std::string ziel;
    struct stat alt {};
    bool vorhanden = false;
    return Ziel(pfad, ziel, alt, vorhanden);
}

int DateiErsetzen(const std::string& pfad, std::string_view bytes) {
    return Ersetzen(pfad, bytes, nullptr);
}

int DateiErsetzenWie(const std::string& pfad, std::string_view bytes, const std::string& vorbild) {
    if (NameFalsch(vorbild)) return Fehlercode::DateinameFalsch;
    struct stat st {};
    if (::stat(vorbild.c_str(), &st) != 0) return Systemfehler(errno);
    Vorbild v;
    v.rechte = st.st_mode & 0777;
    v.besitzerBehalten = true;
    v.besitzer = st.st_uid;
    v.gruppe = st.st_gid;
    return Ersetzen(pfad, bytes, &v);
}

void DateigrenzeAlsFehler() {
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace varlo
