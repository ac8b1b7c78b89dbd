/*
 * Settles which copy is first by a file lock and uses a Unix socket only to wake that copy. The
 * constructor builds both paths from one key, acquire takes the lock or knocks at the holder's
 * socket, and listen, which does nothing without the lock, ties the socket to the Qt event loop.
 * Both descriptors are -1 until opened, and the destructor gives back whatever they hold.
 */
#include "shell/Qx_Single_Instance.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;
constexpr int kListenBacklog = 4;
// The display's part of the lock and socket names is cut here, so that the socket's path fits.
constexpr std::size_t kDisplayKeyLimit = 40;

// Refuses a path that fills sun_path, so a zero from the memset still ends the copied name: with
// 108 bytes there, as on Linux, 107 characters fit and 108 do not.
bool fill_address(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

int connect_to(const std::string& path) {
    sockaddr_un address{};
    if (!fill_address(path, address)) {
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

Qx_Single_Instance::Qx_Single_Instance(std::string name) : name_(std::move(name)) {
    const std::string folder = runtime_folder();
    const std::string display = display_key();
    const std::string key = display.empty() ? name_ : name_ + "-" + display;
    lock_path_ = folder + "/" + key + ".lock";
    socket_path_ = folder + "/" + key + ".sock";
}

// An empty variable counts as unset and the search goes on. Characters unfit for a file name
// become underscores, so ":0.0" gives "_0.0".
std::string Qx_Single_Instance::display_key() {
    const char* display = nullptr;
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}) {
        display = std::getenv(variable);
        if (display != nullptr && display[0] != '\0') {
            break;
        }
    }
    std::string key = display == nullptr ? "" : display;
    for (char& c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!plain) {
            c = '_';
        }
    }
    if (key.size() > kDisplayKeyLimit) {
        key.resize(kDisplayKeyLimit);
    }
    return key;
}

Qx_Single_Instance::~Qx_Single_Instance() {
    // The notifier goes before the descriptor it watches is closed. The lock is released last: a
    // new copy could otherwise take it and bind its own socket file, which the unlink here would
    // then remove.
    notifier_.reset();
    if (listen_fd_ >= 0) {
        close(listen_fd_);
        unlink(socket_path_.c_str());
    }
    if (lock_fd_ >= 0) {
        close(lock_fd_);
    }
}

std::string Qx_Single_Instance::runtime_folder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
        return runtime;
    }
    std::string folder = "/tmp/kalvex70-" + std::to_string(getuid());
    mkdir(folder.c_str(), kPrivateFolder);
    return folder;
}

Qx_Single_Instance::Result Qx_Single_Instance::acquire() {
    lock_fd_ = open(lock_path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kPrivateFile);
    if (lock_fd_ < 0) {
        return Result::failed;
    }
    if (flock(lock_fd_, LOCK_EX | LOCK_NB) == 0) {
        return Result::first;
    }
    // Read before close, which may change errno. EWOULDBLOCK means another copy holds the lock;
    // other errors mean that locking itself failed.
    const bool held = errno == EWOULDBLOCK;
    close(lock_fd_);
    lock_fd_ = -1;
    if (!held) {
        return Result::failed;
    }
    // The connection alone is the wake. Its outcome does not change the answer, since the lock has
    // already shown that another copy runs.
    const int fd = connect_to(socket_path_);
    if (fd >= 0) {
        close(fd);
    }
    return Result::running;
}

void Qx_Single_Instance::listen(std::function<void()> wake) {
    if (lock_fd_ < 0 || listen_fd_ >= 0) {
        return;
    }
    sockaddr_un address{};
    if (!fill_address(socket_path_, address)) {
        return;
    }
    // Holding the lock, any socket file left is a crashed copy's.
    unlink(socket_path_.c_str());
    // Non-blocking, so that the accept loop in accept_waiting ends when the queue is empty instead
    // of stalling the event loop.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return;
    }
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(fd, kListenBacklog) != 0) {
        close(fd);
        return;
    }
    listen_fd_ = fd;
    wake_ = std::move(wake);
    notifier_ = std::make_unique<QSocketNotifier>(listen_fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { accept_waiting(); });
}

// The socket stays open until the destructor, so later copies may still connect, but nothing
// answers them.
void Qx_Single_Instance::stop_listening() {
    notifier_.reset();
    wake_ = nullptr;
}

void Qx_Single_Instance::accept_waiting() {
    bool woken = false;
    // Empties the whole queue before waking, so three waiting connections cause one call of wake_.
    for (;;) {
        const int fd = accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            break;
        }
        close(fd);
        woken = true;
    }
    if (woken && wake_) {
        wake_();
    }
}
