#pragma once

#include <utility>

#include <unistd.h>

// A file descriptor closed on scope exit; -1 holds none.
class Unique_Fd {
public:
    explicit Unique_Fd(int fd) : fd_(fd) {}
    Unique_Fd(const Unique_Fd&) = delete;
    Unique_Fd& operator=(const Unique_Fd&) = delete;
    ~Unique_Fd() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const { return fd_; }
    // Closes now; false when the close reports a failed write.
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};
