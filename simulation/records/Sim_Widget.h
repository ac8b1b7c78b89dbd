#pragma once

#include "model/Qx_Property_Info_Base.h"
#include "simulation/records/Sim_Widget_Visitor.h"

#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>

class Qx_Project;

// One line of a record's text as the level readers take it, with what every level's key
// matches need found once.
struct Sim_Text_Line {
    static constexpr std::size_t none = std::string_view::npos;

    // The line without its LF, as std::getline gives it.
    std::string_view raw;
    // raw up to its first NUL: the line as a C string shows it.
    std::string_view text;
    // text without trailing white space (a CR of CR LF texts too).
    std::string_view trimmed;
    // The first byte of text that is not white space, A-Z folded, and where it stands; 0 (at
    // the end) for a blank line.
    unsigned char first = 0;
    std::size_t lead = 0;
    // For an end line ("End", the rest of its word, white space), where the word after that
    // white space begins (the end of text when none does); none for any other line.
    std::size_t ended_at = none;

    // Takes line as raw, whose text ends after text_length bytes (at its first NUL, or at its
    // end).
    void set(std::string_view line, std::size_t text_length);

    // Sim_Widget::key_matches and ends_block on text, for a key or keyword that is not empty
    // and holds no white space: for those, trimmed answers the same as text.
    [[gnu::always_inline]] bool has_key(std::string_view key) const {
        return first == fold(static_cast<unsigned char>(key.front())) &&
               matches_at(lead + 1, key.substr(1));
    }
    [[gnu::always_inline]] bool ends(std::string_view keyword) const {
        return ended_at < text.size() &&
               fold(static_cast<unsigned char>(text[ended_at])) ==
                   fold(static_cast<unsigned char>(keyword.front())) &&
               matches_at(ended_at + 1, keyword.substr(1));
    }

    static constexpr unsigned char fold(unsigned char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
    }
    static constexpr bool is_white(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

private:
    // Whether text from at begins with key, A-Z folded.
    bool matches_at(std::size_t at, std::string_view key) const {
        if (key.size() > text.size() - at) {
            return false;
        }
        for (std::size_t i = 0; i < key.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[at + i]);
            const auto wanted = static_cast<unsigned char>(key[i]);
            if (byte != wanted && fold(byte) != fold(wanted)) {
                return false;
            }
        }
        return true;
    }
};

// The lines of a text held in memory in one pass, split as std::getline splits: at each LF,
// a last line without LF included, no line after a final LF. A line given stays valid as long
// as the text.
class Sim_Text_Cursor {
public:
    explicit Sim_Text_Cursor(std::string_view text) : text_(text), nul_(text.find('\0')) {}
    [[nodiscard]] bool next(Sim_Text_Line& line) {
        if (at_ == text_.size()) {
            return false;
        }
        const char* const begin = text_.data() + at_;
        const std::size_t left = text_.size() - at_;
        const auto* const lf = static_cast<const char*>(std::memchr(begin, '\n', left));
        const std::size_t length = lf == nullptr ? left : static_cast<std::size_t>(lf - begin);
        // nul_ is npos or at least at_.
        line.set(std::string_view(begin, length), nul_ - at_);
        at_ += lf == nullptr ? length : length + 1;
        if (nul_ < at_) {
            nul_ = text_.find('\0', at_);
        }
        return true;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    // The first NUL at or after at_, or npos.
    std::size_t nul_;
};

// The same lines read from a stream, from its position on; the stream is left after the last
// line given. A line given stays valid until the next call.
class Sim_Stream_Lines {
public:
    explicit Sim_Stream_Lines(std::istream& in) : in_(in) {}
    [[nodiscard]] bool next(Sim_Text_Line& line);

private:
    std::istream& in_;
    std::string buffer_;
};

// One class level's reader of a record: given each line of the text from its start until it
// has met its own end line (take does nothing after that), it sets the fields of its level.
// Derived reads a line in take_open and calls close at its end line.
template <class Derived, class Record> class Sim_Level {
public:
    explicit Sim_Level(Record& record) : record_(record) {}
    bool open() const { return open_; }
    void take(const Sim_Text_Line& line) {
        if (open_) {
            static_cast<Derived&>(*this).take_open(line);
        }
    }

protected:
    void close() { open_ = false; }

    Record& record_;

private:
    bool open_ = true;
};

// Base of every simulation record kept as text in an element's hidden "@Simulation Information"
// property. The text is lines of "Key:  value", each ended by LF; each class level writes one
// block opened by its class name and closed by "End <class name>". Readers find a level's keys
// anywhere between the start of the text and that level's end line (case-insensitive prefixes,
// leading white space skipped), so blocks may stand in any order and unknown lines are skipped.
// Reading never fails: what cannot be read leaves the field as it was. A record reads every
// level in one pass (read_levels): each line goes to each level that has not met its end line.
class Sim_Widget : public Qx_Property_Info_Base {
public:
    // Longest alias kept by set_alias.
    static constexpr std::size_t alias_limit = 21;
    // A free text block stops collecting once it holds this many characters.
    static constexpr std::size_t text_block_limit = 3000;

    explicit Sim_Widget(std::uint32_t owner_id) : Qx_Property_Info_Base(owner_id) {}

    // The base block, read from the stream's current position (the start of the text) up to
    // its end line, which is the last line taken: subclasses reading from a stream call it
    // first. An alias line is taken as it stands.
    void read_text(std::istream& in) override;
    // The four lines of the base block; subclasses write it after their kind word.
    void write_text(std::ostream& out) const override;
    // Writes the text into the glossary it was loaded from; a record read from a component
    // without "@Simulation Information" (reading makes none) makes the property on its owner
    // now, so that only writing adds properties.
    void write_to_project(Qx_Project& project) override;
    // The word naming the record's kind in dialogs, reports and the generator; null when the
    // class has none.
    virtual const char* type_word() const = 0;
    virtual std::string_view class_name() const { return "Sim_Widget"; }
    virtual bool is_a(std::string_view name) const { return name == "Sim_Widget"; }
    // Calls the visit of the record's own class (Sim_Widget_Visitor.h).
    virtual void accept(Sim_Widget_Visitor& visitor) { visitor.visit(*this); }

    // The alias rule: at most alias_limit characters, every one that is not an ASCII letter or
    // digit turned into '_'.
    void set_alias(std::string_view text);
    const std::string& alias() const { return alias_; }
    std::int32_t icon() const { return icon_; }
    void set_icon(std::int32_t icon) { icon_ = icon; }

    // --- line helpers of the record readers and writers

    // The next line up to LF; with trim, trailing white space (a CR of CR LF texts too) goes.
    // False at the end of the text.
    static bool next_line(std::istream& in, std::string& line, bool trim);
    // Whether line, after its leading white space, begins with key in any letter case. A
    // reader tries each of its keys on every line: a line whose first byte cannot begin key is
    // answered here, without the full match. In these line helpers a NUL ends the line, as it
    // ends a C string.
    [[gnu::always_inline]] static bool key_matches(std::string_view line, const char* key) {
        return (key == nullptr || may_begin_with(line, *key)) && full_key_match(line, key);
    }
    // Whether line ends the block of keyword: "End", white space, then keyword as a prefix.
    [[gnu::always_inline]] static bool ends_block(std::string_view line, const char* keyword) {
        return may_begin_with(line, 'E') && full_end_match(line, keyword);
    }
    // The integer after the n-th colon (n >= 1) of line, read as atol does; 0 without one.
    // The view holds no NUL.
    static std::uint32_t id_after_colon(std::string_view line, int n);
    // A float read as atof does from text in the C locale; the view holds no NUL.
    static float float_value(const char* text);
    static float float_value(std::string_view text);
    // Puts the stream back at start with its state cleared.
    static void rewind(std::istream& in, std::streampos start);
    // The lines up to the end line of keyword, joined by CR LF, trailing white space removed;
    // false (text untouched) when the block has no line.
    static bool read_text_block(std::istream& in, const char* keyword, std::string& text);
    // The display name of the component with id in project, empty when it does not load.
    static std::string component_name(Qx_Project* project, std::uint32_t id);
    // Whether the component with id loads from project.
    static bool component_exists(Qx_Project* project, std::uint32_t id);

protected:
    // The base block's keys, read from each line given up to the block's end line.
    class Widget_Level : public Sim_Level<Widget_Level, Sim_Widget> {
    public:
        using Sim_Level::Sim_Level;
        void take_open(const Sim_Text_Line& line);
    };

    // The levels of one record read side by side: each line goes to every level still open
    // (a level's take does nothing once it has closed), until all are closed or the lines
    // end. Each level sets only fields of its own, so this reads what levels reading the
    // text one after the other, each from its start, read.
    template <class Lines, class... Levels>
    static void read_levels(Lines& lines, Levels&... levels) {
        Sim_Text_Line line;
        while ((levels.open() || ...) && lines.next(line)) {
            (levels.take(line), ...);
        }
    }

private:
    // False only when the match of a key beginning with first must fail on line's first byte:
    // both bytes visible (the match skips leading white space), first not the end of an empty
    // key, and the two unequal with A-Z folded.
    [[gnu::always_inline]] static bool may_begin_with(std::string_view line, char first) {
        const auto byte = static_cast<unsigned char>(line.empty() ? '\0' : line.front());
        const auto key = static_cast<unsigned char>(first);
        if (key == 0 || is_blank_byte(byte) || is_blank_byte(key)) {
            return true;
        }
        return fold_letter(byte) == fold_letter(key);
    }
    static bool is_blank_byte(unsigned char c) { return Sim_Text_Line::is_white(c); }
    static unsigned char fold_letter(unsigned char c) { return Sim_Text_Line::fold(c); }
    static bool full_key_match(std::string_view line, const char* key);
    static bool full_end_match(std::string_view line, const char* keyword);

    std::string alias_;
    std::int32_t icon_ = 1;
};
