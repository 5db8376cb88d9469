#include "datei.h"
#include "intern.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varlo::os {

namespace {

std::error_code Sys(int e) {
    return {e, std::generic_category()};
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
std::error_code Aufloesen(std::string& pfad) {
    for (int schritte = 0; schritte < 40; ++schritte) {
        struct stat st {};
        if (::lstat(pfad.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return {};
        std::string ziel(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(pfad.c_str(), ziel.data(), ziel.size());
        if (n < 0) return Sys(errno);
        if (static_cast<std::size_t>(n) >= ziel.size()) return Sys(ENAMETOOLONG);
        ziel.resize(static_cast<std::size_t>(n));
        if (ziel.empty()) return Sys(ENOENT);
        pfad = ziel.front() == '/' ? ziel : Ordner(pfad) + "/" + ziel;
    }
    return Sys(ELOOP);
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
std::error_code AnOrtUndStelle(const std::string& pfad, std::string_view bytes) {
    Deskriptor d{::open(pfad.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW)};
    if (d.fd < 0) return Fehler::OrdnerGeschuetzt;
    struct stat st {};
    if (::fstat(d.fd, &st) != 0 || !S_ISREG(st.st_mode)) return Fehler::KeineDatei;
    // The whole new size is taken from the disk before the first byte of the
    // old game is overwritten: a full disk fails here, with the old file as
    // it was (a reservation cut short is given back).
    if (static_cast<off_t>(bytes.size()) > st.st_size) {
        const int e = ::posix_fallocate(d.fd, 0, static_cast<off_t>(bytes.size()));
        if (e != 0) {
            if (::ftruncate(d.fd, st.st_size) != 0) errno = 0;
            return Sys(e);
        }
    }
    if (!AllesSchreiben(d.fd, bytes) || ::ftruncate(d.fd, static_cast<off_t>(bytes.size())) != 0)
        return Sys(errno);
    if (const int e = Synchronisieren(d.fd)) return Sys(e);
    return d.schliessen() == 0 ? std::error_code{} : Sys(errno);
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
std::error_code Ziel(const std::string& eingabe, std::string& pfad, struct stat& alt,
                     bool& vorhanden, bool eigene = false) {
    if (NameFalsch(eingabe)) return Sys(EINVAL);
    pfad = eingabe;
    if (!eigene)
        if (const std::error_code c = Aufloesen(pfad)) return c;
    const std::string name = Name(pfad);
    if (name.empty() || name == "." || name == "..") return Sys(ENAMETOOLONG);
    vorhanden = (eigene ? ::lstat(pfad.c_str(), &alt) : ::stat(pfad.c_str(), &alt)) == 0;
    if (vorhanden && eigene && S_ISLNK(alt.st_mode)) {
        vorhanden = false;
        errno = ENOENT;
    }
    if (!vorhanden && errno != ENOENT) return Sys(errno);
    if (vorhanden) {
        // Only a regular file is ever replaced, and only one the user may
        // write: a rename would pass over the file's own protection.
        if (!S_ISREG(alt.st_mode)) return Fehler::KeineDatei;
        if (::faccessat(AT_FDCWD, pfad.c_str(), W_OK, AT_EACCESS) != 0) return Sys(errno);
    }
    return {};
}

} // namespace

std::error_code Ersetzen(const std::string& eingabe, std::string_view bytes, const Ersetzung& e) {
    struct stat muster {};
    if (e.rechte == Rechte::WieDatei) {
        if (NameFalsch(e.vorbild)) return Sys(EINVAL);
        if (::stat(e.vorbild.c_str(), &muster) != 0) return Sys(errno);
    }
    std::string pfad;
    struct stat alt {};
    bool vorhanden = false;
    if (const std::error_code c = Ziel(eingabe, pfad, alt, vorhanden, e.eigene)) return c;
    // Nothing is written that would be refused when read back.
    if (bytes.size() > e.hoechstens) return Fehler::ZuGross;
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
    if (e.rechte == Rechte::Privat) {
        vorbild = Vorbild{};
        vorbild.rechte = 0600;
    } else if (e.rechte == Rechte::WieDatei) {
        vorbild.rechte = muster.st_mode & 0777;
        vorbild.besitzerBehalten = true;
        vorbild.besitzer = muster.st_uid;
        vorbild.gruppe = muster.st_gid;
    }
    if (vorbild.besitzerBehalten && vorbild.besitzer == ::geteuid() &&
        vorbild.gruppe == ::getegid())
        vorbild.besitzerBehalten = false;

    const std::string vorsilbe = TempdateiVorsilbe(Name(pfad));
    ResteEntfernen(ordner, vorsilbe);

    Deskriptor d;
    std::string temp;
    if (const int f = TempAnlegen(ordner, vorsilbe, d, temp)) {
        if (f == EACCES || f == EPERM) {
            if (vorhanden) return AnOrtUndStelle(pfad, bytes);
            return Fehler::OrdnerGeschuetzt;
        }
        return Sys(f == ENOENT ? ENOTDIR : f);
    }
    auto aufgeben = [&](int fehler) {
        if (d.fd >= 0) d.schliessen();
        if (!temp.empty()) ::unlink(temp.c_str());
        return Sys(fehler);
    };
    if (!Uebernehmen(d.fd, vorbild)) return aufgeben(errno);
    if (!AllesSchreiben(d.fd, bytes)) return aufgeben(errno);
    if (const int f = Synchronisieren(d.fd)) return aufgeben(f);
    if (temp.empty()) {
        if (const int f = Benennen(d.fd, ordner, vorsilbe, temp)) {
            // Without /proc the unnamed file cannot be given a name: write
            // it once more under a short name.
            d.schliessen();
            if (f != ENOENT && f != EXDEV && f != EPERM && f != EOPNOTSUPP) return Sys(f);
            std::string vorlage = ordner + "/" + vorsilbe + "XXXXXX";
            d.fd = ::mkstemp(vorlage.data());
            if (d.fd < 0) return Sys(errno);
            temp = vorlage;
            if (!Uebernehmen(d.fd, vorbild)) return aufgeben(errno);
            if (!AllesSchreiben(d.fd, bytes)) return aufgeben(errno);
            if (const int g = Synchronisieren(d.fd)) return aufgeben(g);
        }
    }
    if (d.schliessen() != 0) return aufgeben(errno);
    if (::rename(temp.c_str(), pfad.c_str()) != 0) return aufgeben(errno);
    OrdnerSynchronisieren(ordner);
    return {};
}

std::error_code ErsetzenPruefen(const std::string& pfad) {
    std::string ziel;
    struct stat alt {};
    bool vorhanden = false;
    return Ziel(pfad, ziel, alt, vorhanden);
}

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

std::error_code Lesen(const std::string& pfad, std::string& bytes, std::size_t hoechstens,
                      bool ohneLink) {
    bytes.clear();
    if (NameFalsch(pfad)) return Sys(EINVAL);
    // Without blocking: opening a pipe for reading would wait for a writer.
    Deskriptor d{::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                          (ohneLink ? O_NOFOLLOW : 0))};
    if (d.fd < 0) return Sys(errno);
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) return Sys(errno);
    if (!S_ISREG(st.st_mode)) return Fehler::KeineDatei;
    if (static_cast<std::size_t>(st.st_size) > hoechstens) return Fehler::ZuGross;
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(d.fd, puffer, sizeof puffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            bytes.clear();
            return Sys(e);
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<std::size_t>(n) > hoechstens) {
            bytes.clear();
            return Fehler::ZuGross;
        }
        bytes.append(puffer, static_cast<std::size_t>(n));
    }
    return {};
}

std::error_code PrivatMachen(const std::string& pfad) {
    if (NameFalsch(pfad)) return Sys(EINVAL);
    Deskriptor d{::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | O_NOFOLLOW)};
    if (d.fd < 0) return Sys(errno);
    return ::fchmod(d.fd, 0600) == 0 ? std::error_code{} : Sys(errno);
}

bool NurFuerBenutzer(const std::string& pfad) {
    struct stat st {};
    return !NameFalsch(pfad) && ::lstat(pfad.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

bool DateiVorhanden(const std::string& pfad) {
    struct stat st {};
    return !NameFalsch(pfad) && ::stat(pfad.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EintragVorhanden(const std::string& pfad) {
    struct stat st {};
    return !NameFalsch(pfad) && ::lstat(pfad.c_str(), &st) == 0;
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

std::error_code Loeschen(const std::string& pfad) {
    if (NameFalsch(pfad)) return Sys(EINVAL);
    struct stat st {};
    if (::lstat(pfad.c_str(), &st) != 0) return Sys(errno);
    if (S_ISDIR(st.st_mode)) return Sys(EISDIR);
    return ::unlink(pfad.c_str()) == 0 ? std::error_code{} : Sys(errno);
}

std::error_code OrdnerAnlegen(const std::string& pfad) {
    if (NameFalsch(pfad)) return Sys(EINVAL);
    return ::mkdir(pfad.c_str(), 0777) == 0 ? std::error_code{} : Sys(errno);
}

std::error_code OrdnerEntfernen(const std::string& pfad) {
    if (NameFalsch(pfad)) return Sys(EINVAL);
    return ::rmdir(pfad.c_str()) == 0 ? std::error_code{} : Sys(errno);
}

std::error_code TempdateiAnlegen(std::string_view vorsilbe, std::string& pfad) {
    std::error_code e;
    std::string vorlage =
        (std::filesystem::temp_directory_path(e) / (std::string(vorsilbe) + "XXXXXX")).string();
    const int fd = ::mkstemp(vorlage.data());
    if (fd < 0) return Sys(errno);
    ::close(fd);
    pfad = vorlage;
    return {};
}

std::error_code
OrdnerDurchgehen(const std::string& ordner,
                 const std::function<void(std::string_view name, Art art, bool verweis)>& eintrag) {
    // The system's own folder reading: the type comes from the folder entry
    // itself, only links (and file systems that give no type) need a look at
    // what they name.
    DIR* d = ::opendir(ordner.c_str());
    if (!d) return Sys(errno);
    const int dfd = ::dirfd(d);
    std::error_code fehler;
    for (;;) {
        errno = 0;
        const dirent* e = ::readdir(d);
        if (!e) {
            if (errno != 0) fehler = Sys(errno);
            break;
        }
        const char* name = e->d_name;
        if (name[0] == '.' || name[0] == '\0') continue;
        unsigned char typ = e->d_type;
        const bool verweis = typ == DT_LNK;
        if (typ == DT_LNK || typ == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(dfd, name, &st, 0) != 0) continue; // gone, or a dangling link
            typ = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        eintrag(name,
                typ == DT_DIR   ? Art::Ordner
                : typ == DT_REG ? Art::Datei
                                : Art::Anderes,
                verweis);
    }
    ::closedir(d);
    return fehler;
}

} // namespace varlo::os
