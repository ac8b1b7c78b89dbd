#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

class Staged_File;
class Text_Mode_Buf;

// An output file of a report, written as a text-mode file: every LF of the stream reaches the
// file as CR LF. The text goes to a new file beside the report's path (Staged_File), which takes
// that path only when close finds every byte written, so a failed or abandoned report leaves a
// file that was there before as it was. Write errors are remembered, never thrown; close
// answers whether every byte reached the file, so a full disk shows as a failed report instead
// of a short one. Opening a file and each write to it ask fault_point::hit() first.
class Report_File {
public:
    // How many names create_unique tries before it gives up.
    static constexpr int max_unique_names = 0x10000;

    // A report that replaces the file at path when closed; null when it cannot be opened, with
    // the system's error number in *error when given.
    // With inside, path is a name the program makes in that folder (Staged_File::create_inside).
    static std::unique_ptr<Report_File> create(const std::string& path,
                                               std::string_view inside = {}, int* error = nullptr);
    // The first file folder + prefix + n + suffix (n = 0, 1, ... in lower-case hexadecimal)
    // that can be created as a new file, created exclusively, so a name that exists (file,
    // folder or link) is passed over and nothing that exists is ever written to. Its name
    // without the folder goes to name; null when none could be created.
    static std::unique_ptr<Report_File> create_unique(std::string_view folder,
                                                      std::string_view prefix,
                                                      std::string_view suffix, std::string& name);

    Report_File(const Report_File&) = delete;
    Report_File& operator=(const Report_File&) = delete;
    // A report never closed is abandoned: its new file goes, the file at path stays as it was.
    ~Report_File();

    std::ostream& stream() { return *stream_; }
    // The file's own buffer, below the line-end conversion: text written there reaches the
    // file as it is, for a writer that makes its CR LF line ends itself. Such a writer writes
    // nothing through stream(); flush and close hand the buffer's text on as they do the
    // stream's, and a failed write there fails them as well.
    std::streambuf& file_buffer();
    const std::string& path() const { return path_; }
    // Something could not be written so far.
    bool failed() const;
    // Hands everything written so far on to the file, which stays open (a stopped job's text
    // reaches the disk before the job ends); false when something could not be written.
    [[nodiscard]] bool flush();
    // Hands everything on to the file and puts it in place; true when every byte was written
    // and the file took its name. A second call answers the first call's result.
    [[nodiscard]] bool close();

private:
    Report_File(std::unique_ptr<Staged_File> file, std::string path);

    std::string path_;
    std::unique_ptr<Staged_File> file_;
    std::unique_ptr<Text_Mode_Buf> line_ends_;
    std::unique_ptr<std::ostream> stream_;
    bool closed_ = false;
    bool close_result_ = false;
};
