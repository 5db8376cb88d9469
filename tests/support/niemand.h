// Permission cases as a normal user: CI runs as root, which passes every
// permission check, so these tests drop to user and group 65534 in a child.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varlo::test {

inline constexpr uid_t Niemand = 65534;

// In a child process: become user and group 65534 when root; exit 250 when
// that fails.
inline void NiemandWerden() {
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(Niemand) != 0 || ::setuid(Niemand) != 0))
        ::_exit(250);
}

// Runs `f` in a child process (as user 65534 unless `normalerBenutzer` is
// false) and gives its exit status; a child that hangs for 20 s or is killed
// gives 1000 + the signal.
inline int AlsNiemand(const std::function<int()>& f, bool normalerBenutzer = true) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (normalerBenutzer) NiemandWerden();
        ::alarm(20);
        ::_exit(f());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
}

// A program that runs as user 65534 must lie where that user may enter every
// folder above it; a checkout in a home folder (mode 0700 on Debian) or in
// /root is out of its reach. This copies one program into a fresh folder of
// the temporary directory that everyone may enter, and removes it at the end.
// The program must need nothing else of the build tree: ours link the core
// statically and have no run path.
class Programmkopie {
  public:
    explicit Programmkopie(const std::filesystem::path& programm) {
        namespace fs = std::filesystem;
        std::string vorlage = (fs::temp_directory_path() / "varlo-programm-XXXXXX").string();
        if (::mkdtemp(vorlage.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), vorlage);
        ordner_ = vorlage;
        constexpr fs::perms jeder = fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec;
        fs::permissions(ordner_, jeder);
        pfad_ = (ordner_ / programm.filename()).string();
        fs::copy_file(programm, pfad_);
        fs::permissions(pfad_, jeder);
    }
    ~Programmkopie() {
        std::error_code e;
        std::filesystem::remove_all(ordner_, e);
    }
    Programmkopie(const Programmkopie&) = delete;
    Programmkopie& operator=(const Programmkopie&) = delete;

    const std::string& pfad() const { return pfad_; }

  private:
    std::filesystem::path ordner_;
    std::string pfad_;
};

} // namespace varlo::test
