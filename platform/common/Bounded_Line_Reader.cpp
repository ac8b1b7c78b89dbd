#include "platform/common/Bounded_Line_Reader.h"

#include <cerrno>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Large enough that a block holds hundreds of lines of a neutral text.
constexpr std::size_t block_size = std::size_t{64} << 10;

} // namespace

void Bounded_Line_Reader::reset() {
    fd_.reset();
    block_.clear();
    at_ = 0;
    bytes_read_ = 0;
    line_count_ = 0;
    error_ = 0;
    refused_size_ = 0;
    failure_ = Status::ok;
    told_ = false;
}

Bounded_Line_Reader::Status Bounded_Line_Reader::open(const std::string& path) {
    reset();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error_ = errno;
        failure_ = Status::unreadable;
        return failure_;
    }
    fd_.emplace(fd);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<std::uintmax_t>(info.st_size) > max_size_) {
        refused_size_ = static_cast<std::uintmax_t>(info.st_size);
        fd_.reset();
        failure_ = Status::file_too_large;
        return failure_;
    }
    return Status::ok;
}

void Bounded_Line_Reader::open_text(std::string text) {
    reset();
    block_ = std::move(text);
    bytes_read_ = block_.size();
    if (bytes_read_ > max_size_) {
        refused_size_ = bytes_read_;
        failure_ = Status::file_too_large;
    }
}

bool Bounded_Line_Reader::refill() {
    block_.clear();
    at_ = 0;
    if (failure_ != Status::ok || !fd_) {
        return false;
    }
    block_.resize(block_size);
    ssize_t got = 0;
    do {
        got = ::read(fd_->get(), block_.data(), block_size);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        block_.clear();
        if (got < 0) {
            error_ = errno;
            failure_ = Status::unreadable;
        }
        fd_.reset();
        return false;
    }
    block_.resize(static_cast<std::size_t>(got));
    bytes_read_ += static_cast<std::uintmax_t>(got);
    if (bytes_read_ > max_size_) {
        block_.clear();
        fd_.reset();
        failure_ = Status::file_too_large;
        return false;
    }
    return true;
}

bool Bounded_Line_Reader::at_end() {
    if (failure_ != Status::ok) {
        // The failure is told by the next read.
        return false;
    }
    return at_ == block_.size() && !refill() && failure_ == Status::ok;
}

Bounded_Line_Reader::Status Bounded_Line_Reader::next_line(std::string& line) {
    line.clear();
    if (told_ || failure_ == Status::unreadable) {
        return failure_;
    }
    if (failure_ == Status::ok && at_ == block_.size() && !refill() &&
        failure_ != Status::file_too_large) {
        return failure_ == Status::ok ? Status::end : failure_;
    }
    // The line that a refusal meets counts, so that its message can name it.
    ++line_count_;
    while (failure_ == Status::ok) {
        const std::size_t end = std::string_view(block_).find('\r', at_);
        const bool ended = end != std::string_view::npos;
        const std::size_t piece = (ended ? end : block_.size()) - at_;
        if (line.size() + piece > max_line_) {
            line.clear();
            block_.clear();
            at_ = 0;
            fd_.reset();
            failure_ = Status::line_too_long;
            break;
        }
        line.append(block_, at_, piece);
        at_ += piece;
        if (ended) {
            ++at_;
            // An LF right after the CR belongs to the line end, also across a block's edge; a
            // failure of that read is told by the next line.
            if ((at_ < block_.size() || refill()) && block_[at_] == '\n') {
                ++at_;
            }
            return Status::ok;
        }
        if (!refill() && failure_ == Status::ok) {
            // A last line without CR is still a line.
            return Status::ok;
        }
    }
    line.clear();
    told_ = true;
    return failure_;
}
