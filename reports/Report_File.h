#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

class Text_Mode_Buf;

// An output file of a report, written as a text-mode file: every LF of the stream reaches the
// file as CR LF. Write errors are remembered, never thrown; close answers whether every byte
// reached the file, so a full disk shows as a failed report instead of a short one. Opening a
// file and each write to it ask fault_point::hit() first.
class Report_File {
public:
    // How many names create_unique tries before it gives up.
    static constexpr int max_unique_names = 0x10000;

    // Creates or empties the file at path; null when it cannot be opened.
    static std::unique_ptr<Report_File> create(const std::string& path);
    // The first file folder + prefix + n + suffix (n = 0, 1, ... in lower-case hexadecimal)
    // that can be created as a new file, created exclusively, so a name that exists (file,
    // folder or link) is passed over and nothing that exists is ever written to. Its name
    // without the folder goes to name; null when none could be created.
    static std::unique_ptr<Report_File> create_unique(std::string_view folder,
                                                      std::string_view prefix,
                                                      std::string_view suffix, std::string& name);

    Report_File(const Report_File&) = delete;
    Report_File& operator=(const Report_File&) = delete;
    // Closes the file when close was not called; a failure then goes unseen.
    ~Report_File();

    std::ostream& stream() { return *stream_; }
    // The file's own buffer, below the line-end conversion: text written there reaches the
    // file as it is, for a writer that makes its CR LF line ends itself. Such a writer writes
    // nothing through stream(); flush and close hand the buffer's text on as they do the
    // stream's, and a failed write there fails them as well.
    std::streambuf& file_buffer() { return *file_; }
    const std::string& path() const { return path_; }
    // Something could not be written so far.
    bool failed() const;
    // Hands everything written so far on to the file, which stays open (a stopped job's text
    // reaches the disk before the job ends); false when something could not be written.
    [[nodiscard]] bool flush();
    // Hands everything on to the file and closes it; true when every byte was written and the
    // close succeeded. A second call answers the first call's result.
    [[nodiscard]] bool close();

private:
    // The file descriptor's own buffer: fills, then writes whole, retrying short writes.
    class Fd_Buf : public std::streambuf {
    public:
        explicit Fd_Buf(int fd);
        bool failed() const { return failed_; }
        int fd() const { return fd_; }
        void release_fd() { fd_ = -1; }

    protected:
        int_type overflow(int_type ch) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override;

    private:
        static constexpr std::size_t buffer_size = 65536;
        bool write_all(const char* data, std::size_t size);
        bool drain();

        int fd_;
        bool failed_ = false;
        // Written before it is read (the put area): not cleared when a page is opened.
        std::array<char, buffer_size> buffer_;
    };

    Report_File(int fd, std::string path);

    std::string path_;
    std::unique_ptr<Fd_Buf> file_;
    std::unique_ptr<Text_Mode_Buf> line_ends_;
    std::unique_ptr<std::ostream> stream_;
    bool closed_ = false;
    bool close_result_ = false;
};
