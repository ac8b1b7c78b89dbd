#pragma once

#include "platform/ado/Ado_Err.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace fw {

// A sequential text file the conversions write line by line, each line ended by CR LF, the
// text as given (Windows-1252). Failures answer the run time's file numbers: 52 on a file that
// is not open, 70 when the file may not be written, 76 when its folder is missing, 57 when a
// write or the close fails (also when the failure injection fires for it).
class Fw_Text_File {
public:
    // Creates the file or empties it.
    [[nodiscard]] ado::Status open_output(const std::string& path);
    bool is_open() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    // Writes the text and a line end.
    [[nodiscard]] ado::Status print(std::string_view line);
    // Writes an empty line.
    [[nodiscard]] ado::Status print() { return print({}); }

    [[nodiscard]] ado::Status close();
    // Closes the file and removes it when open_output made it; a file that was there before
    // stays as open_output left it. For a conversion that must leave no text behind.
    void discard();

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    std::string path_;
    bool created_ = false;
};

} // namespace fw
