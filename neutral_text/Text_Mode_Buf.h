#pragma once

#include <array>
#include <cstddef>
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
//
// Pieces are first gathered as written in a raw area (the stream's put area, so a character or
// a short piece costs a copy, not a conversion), and converted a whole area at a time; the
// converted text is held so that a flush hands it on in one call however many lines it holds.
// A target that refuses text is noticed when the raw area is converted: at the next piece
// that does not fit, at a flush, or when the buffer goes.
class Text_Mode_Buf : public std::streambuf {
public:
    explicit Text_Mode_Buf(std::streambuf& target);
    Text_Mode_Buf(const Text_Mode_Buf&) = delete;
    Text_Mode_Buf& operator=(const Text_Mode_Buf&) = delete;
    // Hands what is still held to the target.
    ~Text_Mode_Buf() override;

    // Text already in the file's form (its lines ended by CR LF, no other line feed in it),
    // handed on after everything written before it, without being converted again. A writer
    // that makes its own line ends (Qx_Dump_Text) sends its lines this way. False when the
    // target refused some.
    [[nodiscard]] bool put_converted(const char* text, std::size_t count);

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    static constexpr std::size_t buffer_size = 4096;
    static constexpr std::size_t raw_size = 1024;

    // Converts count characters into the held text, handing it on whenever it fills; answers
    // how many were taken (fewer only when the target refused some).
    std::streamsize take(const char* text, std::streamsize count);
    // Hands the held text to the target; false when the target refused some (what is held is
    // dropped either way).
    bool pass_on();
    // Converts the raw area into the held text and empties it; false when the target refused
    // some.
    bool convert_raw();

    std::streambuf& target_;
    // Both are written before they are read: not cleared when a stream is made.
    std::array<char, buffer_size> buffer_;
    std::array<char, raw_size> raw_;
    std::size_t held_ = 0;
};
