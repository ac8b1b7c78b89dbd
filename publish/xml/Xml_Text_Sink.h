#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

// The XML document's text on its way to the file: the writers append to a block, which goes on
// to the file's stream whole once it holds block_size characters, and at every flush. The
// stream's formatting and line-end conversion thus run once per block instead of once per
// piece of a line. Without a target (the file could not be created) the blocks are dropped.
// Numbers are written in plain decimal whatever the locale.
class Xml_Text_Sink {
public:
    static constexpr std::size_t block_size = 64 * 1024;

    explicit Xml_Text_Sink(std::ostream* target)
        : text_(std::make_unique<char[]>(block_size)), target_(target) {}
    Xml_Text_Sink(const Xml_Text_Sink&) = delete;
    Xml_Text_Sink& operator=(const Xml_Text_Sink&) = delete;

    Xml_Text_Sink& operator<<(std::string_view text) {
        if (text.size() > block_size - used_) {
            return append_long(text);
        }
        if (!text.empty()) {
            std::memcpy(text_.get() + used_, text.data(), text.size());
            used_ += text.size();
        }
        return spill_if_full();
    }
    Xml_Text_Sink& operator<<(const char* text) { return *this << std::string_view(text); }
    Xml_Text_Sink& operator<<(const std::string& text) { return *this << std::string_view(text); }
    Xml_Text_Sink& operator<<(char c) {
        text_[used_++] = c;
        return spill_if_full();
    }
    template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>) Xml_Text_Sink& operator<<(T value) {
        if (block_size - used_ < max_digits) {
            flush();
        }
        char* at = text_.get() + used_;
        used_ += static_cast<std::size_t>(std::to_chars(at, at + max_digits, value).ptr - at);
        return spill_if_full();
    }

    // Hands the block to the target; a later change of target takes the blocks from then on.
    void flush() {
        if (target_ != nullptr && used_ > 0) {
            target_->write(text_.get(), static_cast<std::streamsize>(used_));
        }
        used_ = 0;
    }
    void set_target(std::ostream* target) { target_ = target; }

private:
    // Room for any integer in decimal with its sign.
    static constexpr std::size_t max_digits = 24;

    // The block is never left full, so a character always fits.
    Xml_Text_Sink& spill_if_full() {
        if (used_ >= block_size) {
            flush();
        }
        return *this;
    }
    // A piece longer than the room left: the block goes first, then the piece through the
    // block if it fits there, else on its own.
    Xml_Text_Sink& append_long(std::string_view text) {
        flush();
        if (text.size() < block_size) {
            return *this << text;
        }
        if (target_ != nullptr) {
            target_->write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        return *this;
    }

    std::unique_ptr<char[]> text_;
    std::size_t used_ = 0;
    std::ostream* target_;
};
