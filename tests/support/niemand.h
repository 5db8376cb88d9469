// Permission cases as a normal user: CI runs as root, which passes every
// permission check, so these tests drop to user and group 65534 in a child.
#pragma once

#include <functional>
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

} // namespace varlo::test
