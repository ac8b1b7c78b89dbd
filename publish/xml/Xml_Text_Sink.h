#pragma once

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <streambuf>
#include <string_view>

// The XML document's text on its way to the file: the writers append to a block, which goes on
// to the target buffer as soon as it is full, and at every flush. A piece is split across
// blocks where it does not fit, so every block but the last of a flush is handed on full; the
// block is twice the size of a report file's own buffer, which passes so large a write on to
// the file without a copy. Every line feed appended reaches the block as CR LF, as a text-mode
// file writes it, so the target is the file's own buffer below any line-end conversion
// (Report_File::file_buffer). A literal has its line feeds found when the program is compiled;
// any other piece is searched for them as it is appended. Without a target (the file could not
// be created) the blocks are dropped. Numbers are written in plain decimal whatever the locale.
class Xml_Text_Sink {
public:
    static constexpr std::size_t block_size = 128 * 1024;

    explicit Xml_Text_Sink(std::streambuf* target)
        : text_(std::make_unique<char[]>(block_size)), target_(target) {}
    Xml_Text_Sink(const Xml_Text_Sink&) = delete;
    Xml_Text_Sink& operator=(const Xml_Text_Sink&) = delete;

    // A literal (or any character array holding a string). Always inline, so that the search
    // for its line feeds folds to a constant: most literals hold none, or one at their end.
    template <std::size_t N>
    [[gnu::always_inline]] Xml_Text_Sink& operator<<(const char (&text)[N]) {
        const std::string_view piece(text);
        const std::size_t feed = piece.find('\n');
        if (feed == std::string_view::npos) {
            return put(piece);
        }
        if (feed + 1 == piece.size()) {
            return put_line(piece.substr(0, feed));
        }
        return put_lines(piece);
    }
    // Any other text (a std::string or a character pointer converts to it).
    Xml_Text_Sink& operator<<(std::string_view text) {
        if (text.find('\n') == std::string_view::npos) {
            return put(text);
        }
        return put_lines(text);
    }
    Xml_Text_Sink& operator<<(char c) {
        if (c == '\n') {
            return put(line_end);
        }
        text_[used_++] = c;
        return flush_if_full();
    }
    template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>) [[gnu::always_inline]] Xml_Text_Sink&
    operator<<(T value) {
        if (block_size - used_ > max_digits) {
            char* at = text_.get() + used_;
            used_ += static_cast<std::size_t>(std::to_chars(at, at + max_digits, value).ptr - at);
            return *this;
        }
        char digits[max_digits];
        return put(std::string_view(digits, std::to_chars(digits, digits + max_digits, value).ptr));
    }

    // count blanks.
    Xml_Text_Sink& blanks(std::size_t count) {
        for (; count > blank_run.size(); count -= blank_run.size()) {
            put(blank_run);
        }
        return put(blank_run.substr(0, count));
    }

    // Hands the block to the target; a later change of target takes the blocks from then on.
    void flush() {
        if (target_ != nullptr && used_ > 0) {
            target_->sputn(text_.get(), static_cast<std::streamsize>(used_));
        }
        used_ = 0;
    }
    void set_target(std::streambuf* target) { target_ = target; }

private:
    static constexpr std::string_view line_end = "\r\n";
    static constexpr std::string_view blank_run = "                                ";
    // Room for any integer in decimal with its sign.
    static constexpr std::size_t max_digits = 24;

    // The block is never left full, so a character always fits.
    Xml_Text_Sink& flush_if_full() {
        if (used_ == block_size) {
            flush();
        }
        return *this;
    }
    // text as it is: it holds no line feed.
    [[gnu::always_inline]] Xml_Text_Sink& put(std::string_view text) {
        if (text.size() >= block_size - used_) {
            return put_across(text);
        }
        std::memcpy(text_.get() + used_, text.data(), text.size());
        used_ += text.size();
        return *this;
    }
    // text, which holds no line feed, and a line end.
    [[gnu::always_inline]] Xml_Text_Sink& put_line(std::string_view text) {
        if (text.size() + line_end.size() >= block_size - used_) {
            put_across(text);
            return put_across(line_end);
        }
        char* at = text_.get() + used_;
        std::memcpy(at, text.data(), text.size());
        std::memcpy(at + text.size(), line_end.data(), line_end.size());
        used_ += text.size() + line_end.size();
        return *this;
    }
    // A piece that fills the block: as much as fits, the full block handed on, and so on.
    Xml_Text_Sink& put_across(std::string_view text) {
        while (!text.empty()) {
            const std::size_t part = std::min(text.size(), block_size - used_);
            std::memcpy(text_.get() + used_, text.data(), part);
            used_ += part;
            text.remove_prefix(part);
            flush_if_full();
        }
        return *this;
    }
    // A piece with line feeds anywhere: each run between them as it is, each feed as CR LF.
    Xml_Text_Sink& put_lines(std::string_view text) {
        for (std::size_t feed = text.find('\n'); feed != std::string_view::npos;
             feed = text.find('\n')) {
            put(text.substr(0, feed));
            put(line_end);
            text.remove_prefix(feed + 1);
        }
        return put(text);
    }

    std::unique_ptr<char[]> text_;
    std::size_t used_ = 0;
    std::streambuf* target_;
};
