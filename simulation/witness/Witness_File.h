#pragma once

#include <fstream>
#include <memory>
#include <ostream>
#include <string>

// One command file of an export, opened for writing (created or emptied). The generator ends
// every line with a flush; here a flush keeps the text in the file's buffer, which reaches the
// file when it fills and at close, so a line costs no system call of its own. Nothing reads a
// file while it is written, and a stopped run still closes it with all it wrote.
class Witness_File {
public:
    explicit Witness_File(const std::string& path);
    Witness_File(const Witness_File&) = delete;
    Witness_File& operator=(const Witness_File&) = delete;
    ~Witness_File();

    bool is_open() const;
    std::ostream& stream() { return stream_; }
    // Hands the rest of the text to the file and closes it: true when every byte was written.
    [[nodiscard]] bool close();

private:
    // A file buffer whose sync leaves the text where it is.
    class Held_Buf : public std::filebuf {
    protected:
        int sync() override { return 0; }
    };

    static constexpr std::size_t buffer_size = 64 * 1024;

    std::unique_ptr<char[]> buffer_;
    Held_Buf file_;
    std::ostream stream_;
};
