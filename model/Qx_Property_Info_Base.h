#pragma once

#include "model/Qx_Ref.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class Qx_Glossary;
class Qx_Project;
template <class T> class W_TList;

// Base of the records kept as tagged text in the value glossary of a hidden property use (a
// use without a pool property whose name begins with "@", on a component's property mixin or
// in the project's "Project_Props"). A record object is made on demand by its user, filled
// from the text over its defaults by load, changed, written back by save and deleted; between
// load and save it holds the glossary's id only, never a reference.
//
// Tagged text: lines of "key:  value"; a nested block opens with a line holding its tag and
// closes with "End <tag>". Readers split at LF (a CR before it is trailing white space),
// recognise keys as case-insensitive prefixes in a fixed order and skip every other line;
// truth values are "Yes"/"No"; numbers are decimal, and text that does not convert reads 0.
class Qx_Property_Info_Base {
public:
    explicit Qx_Property_Info_Base(std::uint32_t owner_id = 0) : owner_id_(owner_id) {}
    Qx_Property_Info_Base(const Qx_Property_Info_Base&) = default;
    Qx_Property_Info_Base& operator=(const Qx_Property_Info_Base&) = default;
    virtual ~Qx_Property_Info_Base();

    // Parses the glossary's text with read_text_view.
    virtual void read_from_glossary(const Qx_Glossary& glossary);
    // Parses one record's text over the current fields; the base reads nothing.
    virtual void read_text(std::istream& in);
    // The same for a text held in memory. The base hands it to read_text through a stream; a
    // record that reads its text without one overrides both, over one parse.
    virtual void read_text_view(std::string_view text);
    // Replaces the text of the glossary the record was loaded from by write_text's output and
    // a NUL. Nothing is written when the record was never loaded or its glossary does not
    // load any more.
    virtual void write_to_project(Qx_Project& project);
    // Writes the record's text; the base writes nothing.
    virtual void write_text(std::ostream& out) const;

    // Takes over the caller's reference on glossary: remembers its id, reads its text and
    // releases it. A null glossary changes nothing.
    void load(Qx_Ref<Qx_Glossary>&& held);
    void save(Qx_Project& project);

    std::uint32_t owner_id() const { return owner_id_; }
    std::uint32_t glossary_id() const { return glossary_id_; }
    void set_owner_id(std::uint32_t id) { owner_id_ = id; }
    void set_glossary_id(std::uint32_t id) { glossary_id_ = id; }

    // --- helpers of the record grammars

    // The next line of a block, without its LF and trailing white space; false at the end of
    // the stream and after consuming the block's end line ("End", white space, tag).
    static bool next_block_line(std::istream& in, const char* tag, std::string& line);
    // The text after the line's first colon, leading white space skipped.
    static const char* value_of(const std::string& line);
    // The same for a line in a view that holds no NUL, and text_after for any separator; both
    // answer an empty view without the separator.
    static std::string_view value_in(std::string_view line) { return text_after(line, ':'); }
    static std::string_view text_after(std::string_view line, char separator);
    // Decimal conversion as the run-time library does it (blanks, sign, digits up to the first
    // other byte; no digits give 0), clamped to the range of the result.
    static std::int32_t number_value(const char* text);
    static std::int32_t number_value(std::string_view text);
    // The same, keeping the low 32 bits, so an unsigned value written whole reads back.
    static std::uint32_t unsigned_value(const char* text);
    static std::uint32_t unsigned_value(std::string_view text);
    // True when text begins with "Yes" in any letter case.
    static bool truth_value(const char* text);
    static const char* truth_text(bool value);

    // "key:  value" and LF.
    static void write_value(std::ostream& out, std::string_view key, std::string_view value);
    static void write_value(std::ostream& out, std::string_view key, std::int64_t value);
    // "End <tag>" and LF.
    static void write_end(std::ostream& out, std::string_view tag);

private:
    std::uint32_t owner_id_;
    std::uint32_t glossary_id_ = 0;
};

// The property types offered for properties: the project's "@Defined Property Types" record,
// one "Type:  <text>" line with CR LF per type. property_types answers a new list that owns
// its texts (arrays); it is empty when the record does not exist, and reading creates nothing.
// Types of 1 to 99 characters are kept, trailing blanks removed.
std::unique_ptr<W_TList<char>> property_types(Qx_Project& project);
// Writes the list as the record's text, creating the record when missing.
void store_property_types(Qx_Project& project, const W_TList<char>& types);
