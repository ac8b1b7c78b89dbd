#pragma once

#include <functional>
#include <memory>
#include <string>

class QSocketNotifier;

// One running copy per user, display and program name. The first copy holds an exclusive lock
// on "<name>-<display>.lock" in the runtime folder ($XDG_RUNTIME_DIR, else a private folder
// under /tmp) and listens on the socket "<name>-<display>.sock" beside it; a later copy on the
// same display finds the lock taken, connects to the socket to wake the first copy, and ends.
// A copy started on another display runs on its own. Nothing is sent over the connection: the
// first copy only comes to the front.
class Qx_Single_Instance {
public:
    enum class Result { first, running, failed };

    explicit Qx_Single_Instance(std::string name);
    ~Qx_Single_Instance();
    Qx_Single_Instance(const Qx_Single_Instance&) = delete;
    Qx_Single_Instance& operator=(const Qx_Single_Instance&) = delete;

    // first: this copy holds the lock; running: another copy holds it and was woken;
    // failed: the runtime folder cannot be used (the program then runs as if first).
    Result acquire();
    // Calls wake whenever a later copy connects; needs the Qt event loop. First copy only.
    void listen(std::function<void()> wake);
    // Stops waking (before the Qt application goes); the lock stays held.
    void stop_listening();

    // The runtime folder the lock and socket live in.
    static std::string runtime_folder();
    // The display this copy shows its windows on, as a file-name part: the X display, else
    // the Wayland display, else the session bus; empty without any.
    static std::string display_key();

private:
    void accept_waiting();

    std::string name_;
    std::string lock_path_;
    std::string socket_path_;
    int lock_fd_ = -1;
    int listen_fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> wake_;
};
