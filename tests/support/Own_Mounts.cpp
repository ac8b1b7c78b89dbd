#include "tests/support/Own_Mounts.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <string>

namespace {

bool write_proc_file(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// A user namespace whose ids are the caller's own, so files keep their owners.
bool enter_own_user_namespace() {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    return ::unshare(CLONE_NEWUSER) == 0 &&
           write_proc_file("/proc/self/uid_map",
                           std::to_string(uid) + " " + std::to_string(uid) + " 1\n") &&
           // A user may map its group only once it gives up changing its supplementary groups.
           write_proc_file("/proc/self/setgroups", "deny") &&
           write_proc_file("/proc/self/gid_map",
                           std::to_string(gid) + " " + std::to_string(gid) + " 1\n");
}

} // namespace

bool make_mounts_private() {
    if (::geteuid() != 0 && !enter_own_user_namespace()) {
        return false;
    }
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}
