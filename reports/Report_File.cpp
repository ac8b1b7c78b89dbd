/*
 * Stacks three layers for each report: the ostream writes into a Text_Mode_Buf, which writes into
 * the staged file's buffer. A factory function makes the staged file first, so a report object
 * exists only with a file behind it. Flushing and closing push text down from the top layer, and a
 * failure on the way decides the answer. Once closed, both only repeat the stored result.
 */
#include "reports/Report_File.h"

#include "neutral_text/Text_Mode_Buf.h"
#include "platform/common/Fault_Point.h"
#include "platform/common/Staged_File.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A plain create's mode; the umask takes away what the user does not give.
constexpr int file_mode = 0666;

} // namespace

// The members are built in the order the class declares them, each borrowing from the one before,
// and destroyed in reverse, so the stream goes first and the staged file last. The initialisers
// read the member file_, because the parameter is empty after the move.
Report_File::Report_File(std::unique_ptr<Staged_File> file, std::string path)
    : path_(std::move(path)), file_(std::move(file)),
      line_ends_(std::make_unique<Text_Mode_Buf>(file_->buffer())),
      stream_(std::make_unique<std::ostream>(line_ends_.get())) {}

Report_File::~Report_File() = default;

std::unique_ptr<Report_File> Report_File::create(const std::string& path, std::string_view inside,
                                                 int* error) {
    std::unique_ptr<Staged_File> file = inside.empty()
                                            ? Staged_File::create(path, error)
                                            : Staged_File::create_inside(inside, path, error);
    if (file == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<Report_File>(new Report_File(std::move(file), path));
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
        // With prefix "rep" and suffix ".rtf", n = 26 gives "rep1a.rtf". The highest n, 0xffff,
        // needs only four digits.
        std::snprintf(counter, sizeof counter, "%x", static_cast<unsigned>(n));
        std::string candidate(prefix);
        candidate.append(counter).append(suffix);
        // No separator is added between the two, so folder must already end in one.
        std::string path(folder);
        path += candidate;
        // The empty file holds the name; the report's text takes its place when closed.
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, file_mode);
        if (fd >= 0) {
            ::close(fd);
            std::unique_ptr<Staged_File> file = Staged_File::create(path);
            // The placeholder is removed again here, so that a failed call does not leave an empty
            // file under the name.
            if (file == nullptr) {
                ::unlink(path.c_str());
                return nullptr;
            }
            name = candidate;
            return std::unique_ptr<Report_File>(new Report_File(std::move(file), path));
        }
        // Only a name already taken moves the search on. Another error, such as a missing folder,
        // ends it at once instead of being met again under thousands of names.
        if (errno != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
}

std::streambuf& Report_File::file_buffer() {
    return file_->buffer();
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
    // Synced even when the stream is bad, since text written through file_buffer() lies here and
    // never passed the upper layers.
    const bool drained = file_->buffer().pubsync() == 0;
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
    // Text stuck in the upper layers means the staged file is incomplete, so it is dropped and
    // never committed to the path.
    if (!handed_on) {
        file_->discard();
        close_result_ = false;
        return close_result_;
    }
    close_result_ = file_->commit() == 0;
    return close_result_;
}
