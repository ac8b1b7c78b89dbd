#pragma once

#include "model/Qx_Property_Info_Base.h"
#include "model/W_TList.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class Qx_Property_Use;

// One-text parts of the junction and link records. Each text grows by whole lines, every line
// ending in CR LF, so it is written back unchanged between its opening and end lines.
struct Property_Info {
    std::string property_text;
};
struct Glossary_Info {
    std::string glossary_text;
};
struct Elab_Data {
    std::string elab_text;
};
struct Note_Info {
    std::string note_text;
};

// One junction of the sibling tool's diagram. The three key values are kept as read, a CR that
// ended their line included; their users compare them by "begins with".
struct Junction_Info : Property_Info, Glossary_Info, Elab_Data, Note_Info {
    std::string id_text;
    std::string cardinality_text;
    std::string type_text;
};

// The "@Junction_Info" record of a process flow: the junctions the sibling tool kept for this
// program, in reading order.
//
// Text (lines end at LF; keys are case-insensitive prefixes, leading blanks ignored):
//   Junction
//   ID:  <number>            Cardinality:  Fan In | Fan Out     Type:  <junction type word>
//   Property List / Internal Glossary / Elaboration / Note List sub-blocks, each closed by
//   "End" and its tag, their lines kept as text
//   End  Junction
// Lines outside a record and unknown lines inside one are skipped; a record or sub-block
// without its end line ends with the text and is still kept. The note text is read but never
// written.
class Junction_Info_Property : public Qx_Property_Info_Base {
public:
    static constexpr std::string_view property_name = "@Junction_Info";

    explicit Junction_Info_Property(std::uint32_t owner_id = 0) : Qx_Property_Info_Base(owner_id) {}
    Junction_Info_Property(const Junction_Info_Property&) = delete;
    Junction_Info_Property& operator=(const Junction_Info_Property&) = delete;
    ~Junction_Info_Property() override;

    // The record read from the use's value glossary (made when the use has none); the use's
    // id is its owner id. Null when no glossary can be had.
    static std::unique_ptr<Junction_Info_Property> load_from_use(Qx_Property_Use& use);

    void read_text(std::istream& in) override;
    void write_text(std::ostream& out) const override;

    const W_TList<Junction_Info>& records() const { return records_; }

private:
    W_TList<Junction_Info> records_{true};
};

// --- text rules shared by the sibling-tool records

// The next line of the text up to its LF, untrimmed (a CR before the LF stays); false at the
// end of the text.
bool next_info_line(std::istream& in, std::string& line);
// Whether line begins with key: letters compared without regard to case, leading blanks
// ignored.
bool is_info_key(const std::string& line, const char* key);
// The text after the line's first ":", leading blanks skipped; empty without a ":".
std::string info_value(const std::string& line);
// Appends each following line up to the sub-block's end line ("End" and keyword) or the end of
// the text to text, each ended by one CR LF (a CR that ended the line is not doubled).
void read_info_lines(std::istream& in, const char* keyword, std::string& text);
// Writes tag, the text unchanged and the end line "End  tag", each line ending in LF.
void write_info_sub_block(std::ostream& out, std::string_view tag, const std::string& text);
