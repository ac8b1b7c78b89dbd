#pragma once

#include <memory>
#include <ostream>
#include <string>

class Staged_File;

// One command file of an export. Its text goes to a new file beside the path (Staged_File) and
// takes the path at close, only when every byte was written; a stopped or failed run leaves a
// file that was there before as it was. The generator ends every line with a flush, which keeps
// the text in the buffer, so a line costs no system call of its own.
class Witness_File {
public:
    explicit Witness_File(const std::string& path);
    Witness_File(const Witness_File&) = delete;
    Witness_File& operator=(const Witness_File&) = delete;
    // A file never closed is abandoned: the new file goes.
    ~Witness_File();

    bool is_open() const;
    std::ostream& stream() { return stream_; }
    // Hands the rest of the text to the file and puts it in place: true when every byte was
    // written and the file took its name.
    [[nodiscard]] bool close();

private:
    std::unique_ptr<Staged_File> file_;
    std::ostream stream_{nullptr};
    bool closed_ = false;
    bool close_result_ = false;
};
