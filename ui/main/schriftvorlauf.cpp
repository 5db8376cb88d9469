#include "schriftvorlauf.h"

#include "ui/common/schrift.h"

#include <QFontDatabase>
#include <QStringList>

#include <system_error>

namespace varlo::ui {

Schriftvorlauf::Schriftvorlauf() {
    // A system that gives no further thread (a process limit reached): the
    // main thread fills the database at its first font, as without this.
    try {
        faden_ = std::thread([this] { Laufen(); });
    } catch (const std::system_error&) {
    }
}

Schriftvorlauf::~Schriftvorlauf() {
    Beenden();
}

void Schriftvorlauf::AnwendungDa() {
    {
        const std::lock_guard<std::mutex> l(sperre_);
        if (stand_ == Stand::Warten) stand_ = Stand::Anwendung;
    }
    wecker_.notify_one();
}

void Schriftvorlauf::Beenden() {
    {
        const std::lock_guard<std::mutex> l(sperre_);
        if (stand_ == Stand::Warten) stand_ = Stand::Ende;
    }
    wecker_.notify_one();
    if (faden_.joinable()) faden_.join();
}

void Schriftvorlauf::Laufen() {
    {
        std::unique_lock<std::mutex> l(sperre_);
        wecker_.wait(l, [this] { return stand_ != Stand::Warten; });
        if (stand_ != Stand::Anwendung) return;
    }
    QFontDatabase::families();
    // The blackletter family, looked up once for the whole run.
    Frakturschrift(10);
}

} // namespace varlo::ui
