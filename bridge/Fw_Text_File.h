#pragma once

#include "platform/ado/Ado_Err.h"

#include <memory>
#include <string>
#include <string_view>

class Staged_File;

namespace fw {

// A sequential text file the conversions write line by line, each line ended by CR LF, the
// text as given (Windows-1252). The text goes to a new file beside the path, which takes the
// path's place at close only when every line was written (Staged_File): a conversion that
// fails or is dropped leaves a file that was there before as it was. Failures answer the run
// time's file numbers: 52 on a file that is not open, 70 when the file may not be written, 76
// when its folder is missing, 57 when a write or the close fails (also when the failure
// injection fires for it).
class Fw_Text_File {
public:
    Fw_Text_File();
    Fw_Text_File(const Fw_Text_File&) = delete;
    Fw_Text_File& operator=(const Fw_Text_File&) = delete;
    // Drops a text never closed.
    ~Fw_Text_File();

    // Starts a new text for path; one started before and not closed is dropped.
    [[nodiscard]] ado::Status open_output(const std::string& path);
    bool is_open() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    // Writes the text and a line end.
    [[nodiscard]] ado::Status print(std::string_view line);
    // Writes an empty line.
    [[nodiscard]] ado::Status print() { return print({}); }

    // Puts the text in the path's place; err_device_io when a line or the file could not be
    // written whole, the path then as it was.
    [[nodiscard]] ado::Status close();
    // Drops the text started: the path stays as it was.
    void discard();

private:
    std::unique_ptr<Staged_File> file_;
    std::string path_;
    bool failed_ = false;
};

} // namespace fw
