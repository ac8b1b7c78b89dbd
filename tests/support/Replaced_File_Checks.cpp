/*
 * Reads folder names and file modes, and changes two process-wide settings that the guard objects
 * restore when destroyed.
 */
#include "tests/support/Replaced_File_Checks.h"

#include <csignal>
#include <dirent.h>
#include <sys/stat.h>

std::set<std::string> folder_entries(const std::string& folder) {
    std::set<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    // A folder that cannot be opened looks like an empty one.
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.insert(name);
        }
    }
    ::closedir(dir);
    return names;
}

int file_mode_of(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return -1;
    }
    // Drops the file type: 0100644 becomes 0644.
    return static_cast<int>(info.st_mode & 07777);
}

Full_Disk::Full_Disk(rlim_t limit) {
    // Ignored before the limit drops, and restored after it rises, so the signal cannot end the
    // process in between.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &old_limit_);
    rlimit small = old_limit_;
    // The hard limit stays, so the old soft limit can be set again without privileges.
    small.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &small);
}

Full_Disk::~Full_Disk() {
    ::setrlimit(RLIMIT_FSIZE, &old_limit_);
    std::signal(SIGXFSZ, old_handler_);
}

Scoped_Umask::Scoped_Umask(mode_t mask) : old_(::umask(mask)) {}

Scoped_Umask::~Scoped_Umask() {
    ::umask(old_);
}
