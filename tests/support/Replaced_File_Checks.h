#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <set>
#include <string>

// Checks shared by the tests of the writers that replace a user's file.

// The names in a folder, without "." and "..".
std::set<std::string> folder_entries(const std::string& folder);

// The permission bits of the file at path; -1 when it cannot be examined.
int file_mode_of(const std::string& path);

// A file system that fills up: while the object lives, no file of this process may grow past
// `limit` bytes, and a write past it fails with EFBIG instead of stopping the program. Files
// already longer keep what they hold.
class Full_Disk {
public:
    explicit Full_Disk(rlim_t limit);
    ~Full_Disk();
    Full_Disk(const Full_Disk&) = delete;
    Full_Disk& operator=(const Full_Disk&) = delete;

private:
    rlimit old_limit_{};
    void (*old_handler_)(int) = nullptr;
};

// Sets the umask while the object lives.
class Scoped_Umask {
public:
    explicit Scoped_Umask(mode_t mask);
    ~Scoped_Umask();
    Scoped_Umask(const Scoped_Umask&) = delete;
    Scoped_Umask& operator=(const Scoped_Umask&) = delete;

private:
    mode_t old_;
};
