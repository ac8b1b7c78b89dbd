/*
 * Writes text through an owned C stream and turns C library failures into ado statuses. A
 * successful open_output must come before print; then close ends a finished file and reports a
 * late write failure, while discard drops an unfinished one. After close, discard does nothing,
 * because it acts only on an open stream.
 */
#include "bridge/Fw_Text_File.h"

#include "platform/common/Fault_Point.h"

#include <cerrno>
#include <filesystem>

namespace fw {
namespace {

constexpr std::string_view line_end = "\r\n";

} // namespace

ado::Status Fw_Text_File::open_output(const std::string& path) {
    if (const ado::Status status = close(); status != ado::ok) {
        return status;
    }
    std::error_code error;
    // Asked before fopen, because "wb" creates a missing file and the answer would then be true.
    const bool existed = std::filesystem::exists(path, error);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        // Kept at once, since later library calls may overwrite errno.
        const int reason = errno;
        const ado::Status number =
            reason == EACCES || reason == EROFS || reason == EISDIR ? ado::err_permission_denied
            : reason == ENOENT || reason == ENOTDIR                 ? ado::err_path_not_found
                                                                    : ado::err_path_file_access;
        return ado::raise(number, std::string(ado::description_of(number)) + ": " + path);
    }
    file_.reset(file);
    path_ = path;
    created_ = !existed;
    return ado::ok;
}

ado::Status Fw_Text_File::print(std::string_view line) {
    if (!file_) {
        return ado::raise(ado::err_bad_file_number);
    }
    // An empty line skips the first fwrite and writes just CR LF.
    if (fault_point::hit() ||
        (!line.empty() && std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size()) ||
        std::fwrite(line_end.data(), 1, line_end.size(), file_.get()) != line_end.size()) {
        return ado::raise(ado::err_device_io,
                          std::string(ado::description_of(ado::err_device_io)) + ": " + path_);
    }
    return ado::ok;
}

ado::Status Fw_Text_File::close() {
    if (!file_) {
        return ado::ok;
    }
    // fclose ends the stream even when it fails, so ownership is given up first; otherwise the
    // Closer would close it twice.
    std::FILE* file = file_.release();
    if (std::fclose(file) != 0 || fault_point::hit()) {
        return ado::raise(ado::err_device_io,
                          std::string(ado::description_of(ado::err_device_io)) + ": " + path_);
    }
    return ado::ok;
}

void Fw_Text_File::discard() {
    if (!file_) {
        return;
    }
    file_.reset();
    if (created_) {
        // With an error code, remove reports failure without throwing; the result is ignored.
        std::error_code error;
        std::filesystem::remove(path_, error);
    }
}

} // namespace fw
