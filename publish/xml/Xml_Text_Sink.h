#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

// The XML document's text on its way to the file: the writers append to a block, which goes on
// to the file's stream whole once it has grown past block_size, and at every flush. The
// stream's formatting and line-end conversion thus run once per block instead of once per
// piece of a line. Without a target (the file could not be created) the blocks are dropped.
// Numbers are written in plain decimal whatever the locale.
class Xml_Text_Sink {
public:
    static constexpr std::size_t block_size = 64 * 1024;

    explicit Xml_Text_Sink(std::ostream* target) : target_(target) { text_.reserve(block_size); }
    Xml_Text_Sink(const Xml_Text_Sink&) = delete;
    Xml_Text_Sink& operator=(const Xml_Text_Sink&) = delete;

    Xml_Text_Sink& operator<<(std::string_view text) {
        text_.append(text);
        return spill_if_full();
    }
    Xml_Text_Sink& operator<<(const char* text) { return *this << std::string_view(text); }
    Xml_Text_Sink& operator<<(const std::string& text) { return *this << std::string_view(text); }
    Xml_Text_Sink& operator<<(char c) {
        text_.push_back(c);
        return spill_if_full();
    }
    template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>) Xml_Text_Sink& operator<<(T value) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        text_.append(digits, result.ptr);
        return spill_if_full();
    }

    // Hands the block to the target; a later change of target takes the blocks from then on.
    void flush() {
        if (target_ != nullptr && !text_.empty()) {
            target_->write(text_.data(), static_cast<std::streamsize>(text_.size()));
        }
        text_.clear();
    }
    void set_target(std::ostream* target) { target_ = target; }

private:
    Xml_Text_Sink& spill_if_full() {
        if (text_.size() >= block_size) {
            flush();
        }
        return *this;
    }

    std::string text_;
    std::ostream* target_;
};
