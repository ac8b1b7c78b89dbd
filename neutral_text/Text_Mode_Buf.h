#pragma once

#include <array>
#include <streambuf>

// The line ends of a text-mode file: every line feed written through this buffer reaches the
// target as CR LF; everything else passes unchanged. The target stays the caller's and must
// outlive the buffer.
//
// The writers flush at every line end. Passing each of those flushes on to the file would cost
// one system write per line; a partial text is never kept (a stopped or failed write removes
// the file), so a flush here moves the held text into the target's buffer, which goes to the
// file as it fills and when the caller closes the target. The caller tests that close (and
// flushes the stream over this buffer first, or destroys the buffer before closing).
class Text_Mode_Buf : public std::streambuf {
public:
    explicit Text_Mode_Buf(std::streambuf& target);
    Text_Mode_Buf(const Text_Mode_Buf&) = delete;
    Text_Mode_Buf& operator=(const Text_Mode_Buf&) = delete;
    // Hands what is still held to the target.
    ~Text_Mode_Buf() override;

protected:
    int_type overflow(int_type ch) override;
    int sync() override;

private:
    static constexpr std::size_t buffer_size = 4096;

    // Converts the held characters into the target; false when the target refused some.
    bool pass_on();

    std::streambuf& target_;
    std::array<char, buffer_size> buffer_{};
};
