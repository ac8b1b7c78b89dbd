#include "reports/Report_File.h"

#include "neutral_text/Text_Mode_Buf.h"
#include "platform/common/Fault_Point.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int file_mode = 0644;

} // namespace

Report_File::Fd_Buf::Fd_Buf(int fd) : fd_(fd) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

bool Report_File::Fd_Buf::write_all(const char* data, std::size_t size) {
    if (size > 0 && fault_point::hit()) {
        failed_ = true;
    }
    while (size > 0 && !failed_) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            failed_ = true;
            break;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return !failed_;
}

bool Report_File::Fd_Buf::drain() {
    const auto held = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return write_all(buffer_.data(), held);
}

Report_File::Fd_Buf::int_type Report_File::Fd_Buf::overflow(int_type ch) {
    if (!drain()) {
        return traits_type::eof();
    }
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

std::streamsize Report_File::Fd_Buf::xsputn(const char* text, std::streamsize count) {
    const auto room = static_cast<std::streamsize>(epptr() - pptr());
    if (count <= room) {
        std::memcpy(pptr(), text, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
    if (!drain()) {
        return 0;
    }
    if (count < static_cast<std::streamsize>(buffer_.size())) {
        std::memcpy(pptr(), text, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
    return write_all(text, static_cast<std::size_t>(count)) ? count : 0;
}

int Report_File::Fd_Buf::sync() {
    return drain() ? 0 : -1;
}

Report_File::Report_File(int fd, std::string path)
    : path_(std::move(path)), file_(std::make_unique<Fd_Buf>(fd)),
      line_ends_(std::make_unique<Text_Mode_Buf>(*file_)),
      stream_(std::make_unique<std::ostream>(line_ends_.get())) {}

Report_File::~Report_File() {
    (void)close();
}

std::unique_ptr<Report_File> Report_File::create(const std::string& path) {
    if (fault_point::hit()) {
        return nullptr;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, file_mode);
    if (fd < 0) {
        return nullptr;
    }
    return std::unique_ptr<Report_File>(new Report_File(fd, path));
}

std::unique_ptr<Report_File> Report_File::create_unique(std::string_view folder,
                                                        std::string_view prefix,
                                                        std::string_view suffix,
                                                        std::string& name) {
    if (fault_point::hit()) {
        return nullptr;
    }
    char counter[16];
    for (int n = 0; n < max_unique_names; ++n) {
        std::snprintf(counter, sizeof counter, "%x", static_cast<unsigned>(n));
        std::string candidate(prefix);
        candidate.append(counter).append(suffix);
        std::string path(folder);
        path += candidate;
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, file_mode);
        if (fd >= 0) {
            name = candidate;
            return std::unique_ptr<Report_File>(new Report_File(fd, path));
        }
        if (errno != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
}

bool Report_File::failed() const {
    return file_->failed() || !stream_->good();
}

bool Report_File::flush() {
    if (closed_) {
        return close_result_;
    }
    stream_->flush();
    const bool handed_on = stream_->good() && line_ends_->pubsync() == 0;
    const bool drained = file_->pubsync() == 0;
    return handed_on && drained && !file_->failed();
}

bool Report_File::close() {
    if (closed_) {
        return close_result_;
    }
    closed_ = true;
    stream_->flush();
    // The text-mode buffer hands what it holds to the file buffer, which writes it out.
    const bool handed_on = stream_->good() && line_ends_->pubsync() == 0;
    const bool drained = file_->pubsync() == 0;
    const int fd = file_->fd();
    file_->release_fd();
    const bool closed = ::close(fd) == 0;
    close_result_ = handed_on && drained && closed && !file_->failed();
    return close_result_;
}
