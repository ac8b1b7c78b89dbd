// The record of the files the program made is read back by every running copy, and a copy
// killed while it rewrote the record leaves it cut anywhere. Whatever the record holds, reading
// it answers only entries that name an absolute path, and a sweep of them removes nothing that
// is not the very file recorded (here: nothing, as no file of this run is in it).
#include "platform/common/Made_Files.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

std::string record_in(const std::string& folder) {
    return folder + "/.kalvex-made-files-" + std::to_string(::geteuid());
}

// A folder of this run's own for the record, set as the temporary folder once and removed
// with the record when the run ends.
class Record_Folder {
public:
    Record_Folder() {
        std::string pattern = "/tmp/kx_made_files_fuzz_XXXXXX";
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            ::setenv("TMPDIR", path_.c_str(), 1);
        }
    }
    Record_Folder(const Record_Folder&) = delete;
    Record_Folder& operator=(const Record_Folder&) = delete;
    ~Record_Folder() {
        if (!path_.empty()) {
            ::unlink(record_in(path_).c_str());
            ::rmdir(path_.c_str());
        }
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Record_Folder folder;
    if (folder.path().empty()) {
        return 0;
    }
    const std::string record = record_in(folder.path());
    const int fd = ::open(record.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return 0;
    }
    const bool written = ::write(fd, data, size) == static_cast<ssize_t>(size);
    ::close(fd);
    if (!written) {
        return 0;
    }
    for (const made_files::Entry& entry : made_files::entries()) {
        if (entry.path.empty() || entry.path[0] != '/') {
            std::abort();
        }
    }
    if (made_files::sweep({}) != 0) {
        std::abort();
    }
    return 0;
}
