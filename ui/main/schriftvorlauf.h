#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace varlo::ui {

// Fills Qt's font database on a thread of its own while the main thread
// builds the main window. Reading the system's fonts (fontconfig's
// configuration and caches, then Qt's database of every family) costs
// 7–12 ms, and the first text the window measures would wait for all of
// it. The thread is started before the application object, because a
// thread started after it comes too late to gain anything; it waits until
// the application object exists, and the main thread waits at its first
// font only for what is left. Qt guards the database it fills.
class Schriftvorlauf {
  public:
    Schriftvorlauf();
    ~Schriftvorlauf();
    Schriftvorlauf(const Schriftvorlauf&) = delete;
    Schriftvorlauf& operator=(const Schriftvorlauf&) = delete;

    // The application object exists: the thread goes to work.
    void AnwendungDa();
    // Waits for the thread, which must be done before the application
    // object ends. Without an application object it does nothing.
    void Beenden();

  private:
    enum class Stand { Warten, Anwendung, Ende };
    void Laufen();

    std::mutex sperre_;
    std::condition_variable wecker_;
    Stand stand_ = Stand::Warten;
    std::thread faden_;
};

} // namespace varlo::ui
