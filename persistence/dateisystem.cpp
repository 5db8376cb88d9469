#include "dateisystem.h"

#include "dateifehler.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace varlo {

namespace fs = std::filesystem;

namespace {

int Systemfehler(int e, bool ordnerFehlt = false) {
    return FehlercodeVon(std::error_code(e, std::generic_category()), ordnerFehlt);
}

// Closes a descriptor on every road out.
struct Deskriptor {
    int fd = -1;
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
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace

int DateiLesen(const std::string& pfad, std::string& bytes) {
    bytes.clear();
    if (pfad.empty() || pfad.find('\0') != std::string::npos) return Fehlercode::DateinameFalsch;
    Deskriptor d{::open(pfad.c_str(), O_RDONLY | O_CLOEXEC)};
    if (d.fd < 0) return Systemfehler(errno);
    struct stat st {};
    if (::fstat(d.fd, &st) != 0) return Systemfehler(errno);
    if (S_ISDIR(st.st_mode)) return Fehlercode::Zugriffsfehler;
    if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > MaxDateigroesse)
        return Fehlercode::ZuGross;
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(d.fd, puffer, sizeof puffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Systemfehler(errno);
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

bool DateiVorhanden(const std::string& pfad) {
    std::error_code e;
    return !pfad.empty() && fs::is_regular_file(fs::path(pfad), e);
}

int DateiErsetzen(const std::string& pfad, std::string_view bytes) {
    if (pfad.empty() || pfad.find('\0') != std::string::npos) return Fehlercode::DateinameFalsch;
    std::error_code e;
    fs::path ziel(pfad);
    if (fs::is_symlink(ziel, e)) {
        const fs::path echt = fs::weakly_canonical(ziel, e);
        if (!e) ziel = echt;
    }
    if (!ziel.has_filename()) return Fehlercode::NameUnzulaessig;
    const fs::path ordner = ziel.has_parent_path() ? ziel.parent_path() : fs::path(".");

    // A device or a pipe cannot be replaced by renaming; write into it.
    struct stat st {};
    if (::stat(ziel.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        if (S_ISDIR(st.st_mode)) return Fehlercode::Zugriffsfehler;
        Deskriptor d{::open(ziel.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC)};
        if (d.fd < 0 || !AllesSchreiben(d.fd, bytes)) return Systemfehler(errno);
        return d.schliessen() == 0 ? 0 : Systemfehler(errno);
    }

    std::string name = ".";
    name += ziel.filename().string();
    name += ".XXXXXX";
    std::string vorlage = (ordner / name).string();
    Deskriptor d{::mkstemp(vorlage.data())};
    if (d.fd < 0) {
        const int fehler = errno;
        return Systemfehler(fehler, fehler == ENOENT);
    }
    const std::string temp = vorlage;
    auto aufgeben = [&](int fehler) {
        if (d.fd >= 0) d.schliessen();
        ::unlink(temp.c_str());
        return Systemfehler(fehler);
    };

    // mkstemp makes the file private; a save keeps the rights the file had,
    // a new file gets the usual ones.
    struct stat alt {};
    mode_t rechte = 0666;
    if (::stat(ziel.c_str(), &alt) == 0) {
        rechte = alt.st_mode & 07777;
    } else {
        const mode_t maske = ::umask(0);
        ::umask(maske);
        rechte &= ~maske;
    }
    if (::fchmod(d.fd, rechte) != 0) return aufgeben(errno);
    if (!AllesSchreiben(d.fd, bytes)) return aufgeben(errno);
    if (::fsync(d.fd) != 0 && errno != EINVAL) return aufgeben(errno);
    if (d.schliessen() != 0) return aufgeben(errno);
    if (::rename(temp.c_str(), ziel.c_str()) != 0) return aufgeben(errno);
    // The rename is durable only once the folder is synced; the new file is
    // in place already, so a failure here is not a failed save.
    Deskriptor o{::open(ordner.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (o.fd >= 0) ::fsync(o.fd);
    return 0;
}

} // namespace varlo
