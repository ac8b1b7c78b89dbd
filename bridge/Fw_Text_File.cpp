#include "bridge/Fw_Text_File.h"

#include "platform/common/Fault_Point.h"
#include "platform/common/Staged_File.h"

#include <cerrno>

namespace fw {
namespace {

constexpr std::string_view line_end = "\r\n";

} // namespace

Fw_Text_File::Fw_Text_File() = default;

Fw_Text_File::~Fw_Text_File() = default;

ado::Status Fw_Text_File::open_output(const std::string& path) {
    // A file opened before and never closed was not finished: it does not take its name.
    discard();
    int reason = 0;
    std::unique_ptr<Staged_File> file = Staged_File::create(path, &reason);
    if (file == nullptr) {
        const ado::Status number =
            reason == EACCES || reason == EROFS || reason == EISDIR ? ado::err_permission_denied
            : reason == ENOENT || reason == ENOTDIR                 ? ado::err_path_not_found
                                                                    : ado::err_path_file_access;
        return ado::raise(number, std::string(ado::description_of(number)) + ": " + path);
    }
    file_ = std::move(file);
    path_ = path;
    failed_ = false;
    return ado::ok;
}

ado::Status Fw_Text_File::print(std::string_view line) {
    if (!file_) {
        return ado::raise(ado::err_bad_file_number);
    }
    if (fault_point::hit() || !file_->write(line) || !file_->write(line_end)) {
        failed_ = true;
        return ado::raise(ado::err_device_io,
                          std::string(ado::description_of(ado::err_device_io)) + ": " + path_);
    }
    return ado::ok;
}

ado::Status Fw_Text_File::close() {
    if (!file_) {
        return ado::ok;
    }
    const std::unique_ptr<Staged_File> file = std::move(file_);
    if (failed_ || file->commit() != 0) {
        return ado::raise(ado::err_device_io,
                          std::string(ado::description_of(ado::err_device_io)) + ": " + path_);
    }
    return ado::ok;
}

void Fw_Text_File::discard() {
    file_.reset();
}

} // namespace fw
