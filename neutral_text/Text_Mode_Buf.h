#pragma once

#include <streambuf>

// The line ends of a text-mode file: every line feed written through this buffer reaches the
// target as CR LF; everything else passes unchanged. A flush (sync) flushes the target. The
// target stays the caller's and must outlive the buffer.
class Text_Mode_Buf : public std::streambuf {
public:
    explicit Text_Mode_Buf(std::streambuf& target) : target_(target) {}

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::streambuf& target_;
};
