#pragma once

#include "model/Qx_Property_Info_Base.h"
#include "simulation/records/Sim_Widget_Visitor.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class Qx_Project;

// Base of every simulation record kept as text in an element's hidden "@Simulation Information"
// property. The text is lines of "Key:  value", each ended by LF; each class level writes one
// block opened by its class name and closed by "End <class name>". Readers find a level's keys
// anywhere between the start of the text and that level's end line (case-insensitive prefixes,
// leading white space skipped), so blocks may stand in any order and unknown lines are skipped.
// Reading never fails: what cannot be read leaves the field as it was.
class Sim_Widget : public Qx_Property_Info_Base {
public:
    // Longest alias kept by set_alias.
    static constexpr std::size_t alias_limit = 21;
    // A free text block stops collecting once it holds this many characters.
    static constexpr std::size_t text_block_limit = 3000;

    explicit Sim_Widget(std::uint32_t owner_id) : Qx_Property_Info_Base(owner_id) {}

    // The base block, read from the stream's current position (the start of the text) up to
    // its end line: subclasses call it first. An alias line is taken as it stands.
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
    // answered here, without the full match.
    static bool key_matches(const std::string& line, const char* key) {
        return (key == nullptr || may_begin_with(line, *key)) && full_key_match(line, key);
    }
    // Whether line ends the block of keyword: "End", white space, then keyword as a prefix.
    static bool ends_block(const std::string& line, const char* keyword) {
        return may_begin_with(line, 'E') && full_end_match(line, keyword);
    }
    // The integer after the n-th colon (n >= 1) of line, read as atol does; 0 without one.
    static std::uint32_t id_after_colon(const std::string& line, int n);
    // A float read as atof does from text.
    static float float_value(const char* text);
    // Puts the stream back at start with its state cleared.
    static void rewind(std::istream& in, std::streampos start);
    // The lines up to the end line of keyword, joined by CR LF, trailing white space removed;
    // false (text untouched) when the block has no line.
    static bool read_text_block(std::istream& in, const char* keyword, std::string& text);
    // The display name of the component with id in project, empty when it does not load.
    static std::string component_name(Qx_Project* project, std::uint32_t id);
    // Whether the component with id loads from project.
    static bool component_exists(Qx_Project* project, std::uint32_t id);

private:
    // False only when the match of a key beginning with first must fail on line's first byte:
    // both bytes visible (the match skips leading white space), first not the end of an empty
    // key, and the two unequal with A-Z folded.
    static bool may_begin_with(const std::string& line, char first) {
        const auto byte = static_cast<unsigned char>(line.empty() ? '\0' : line.front());
        const auto key = static_cast<unsigned char>(first);
        if (key == 0 || is_blank_byte(byte) || is_blank_byte(key)) {
            return true;
        }
        return fold_letter(byte) == fold_letter(key);
    }
    static bool is_blank_byte(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
    static unsigned char fold_letter(unsigned char c) {
        return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
    }
    static bool full_key_match(const std::string& line, const char* key);
    static bool full_end_match(const std::string& line, const char* keyword);

    std::string alias_;
    std::int32_t icon_ = 1;
};
