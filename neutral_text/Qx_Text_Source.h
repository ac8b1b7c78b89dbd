#pragma once

#include "model/Qx_Input.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "model/W_TList.h"
#include "neutral_text/Qx_Import_Pair_List.h"
#include "platform/common/Neutral_Text_Limits.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class Qx_Glossary;
class Qx_Import_Info;
class Qx_Job_Status;
class Qx_Named_Component;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Project;
class Qx_Property_Mixin;
class Qx_Property_Use;

// The bounds and message codes of the tagged-text readers and their line source.
struct Qx_Text_Codes {
    static constexpr int message_limit = 50;
    // The bound both programs' readers keep; a longer line is refused where it is met.
    static constexpr std::size_t max_line_length = neutral_text_limits::max_line_length;
    static constexpr std::int32_t text_severity = 1;

    // Message codes of the text readers.
    static constexpr std::int32_t msg_no_header = 1;
    static constexpr std::int32_t msg_bad_version = 2;
    static constexpr std::int32_t msg_missing_end = 3;
    static constexpr std::int32_t msg_no_name = 6;
    static constexpr std::int32_t msg_bad_type = 7;
    static constexpr std::int32_t msg_text_too_long = 8;
    static constexpr std::int32_t msg_cannot_create = 12;
    static constexpr std::int32_t msg_no_number = 13;
    static constexpr std::int32_t msg_no_type = 14;
    static constexpr std::int32_t msg_no_such_item = 15;
    // Code 19 is the unmapped character of the input manager (Text_Encoding.h).
    static constexpr std::int32_t msg_number_reused = 20;
    static constexpr std::int32_t msg_number_out_of_range = 21;
    static constexpr std::int32_t msg_number_sign = 22;
    static constexpr std::int32_t msg_line_too_long = 23;

    // The texts of the message codes, empty for a code without one.
    static const char* message_text(std::int32_t code);
};

// What a text reader decides in the generic blocks its line source reads: how an incoming
// description joins the item's own, which item a pool block's header line or a list entry
// line stands for (null: none, the block or entry is passed over), and the lines of an item
// block or of the "Project Summary" block that the generic reading does not know.
class Qx_Text_Block_Rules {
public:
    virtual void apply_description(Qx_Named_Component& component, const std::string& text) = 0;
    virtual Qx_Ref<Qx_Pool_Item> find_or_make_pool_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                        Qx_Import_Name_List& names) = 0;
    virtual Qx_Ref<Qx_Pool_Item> find_or_make_listed_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                          Qx_Import_Name_List& names) = 0;
    virtual void read_item_key(Qx_Named_Component& component) = 0;
    virtual void read_summary_key() = 0;

protected:
    ~Qx_Text_Block_Rules() = default;
};

// The line source of a tagged text, which its reader owns and hands to the reader's sections.
// Lines are read one at a time, trimmed at both ends, and recognised by keyword prefix (case
// folded, first match in each reader's fixed order); a block ends at "End" followed by its
// keyword. The lines of a text block keep the blanks and tabs before them. Nothing stops a read but
// the end of the input, the user's Stop, a store refusal inside the all-or-nothing edit the read
// runs in (which takes the read back), more than message_limit messages, or a line longer than
// max_line_length (msg_line_too_long, naming it; the rest of the input is not read, and no more of
// the line than the bound is ever held); problems become numbered messages carrying the line
// counter (one more than the line's own number); a message about a number names the line that holds
// it. The lines and messages are counted in the reader's counts.
//
// Items the text numbers are tied to project components through the id-pair lists (newest
// pair first, valid for one text); named items find existing ones through the name lists,
// which the reader fills from the pools in name order. Every component answered by the
// lookups comes as a handle. Where a generic block leaves a choice to the reader, it asks the
// reader's rules.
class Qx_Text_Source : public Qx_Text_Codes, public Qx_Pool_Lists {
public:
    // What a number past the 32-bit range reads as, after its message: the largest number (a
    // pool item's or an entry's own number, which a later equal one meets with a message of its
    // own), or no number (a reference to an element, which must never land on another one and
    // is then skipped as a missing reference is).
    enum class Past_Range { largest, none };

    // Everything given is the reader's and outlives the source; the rules are not asked before
    // the first block is read.
    Qx_Text_Source(Qx_Project& project, std::istream& in, Qx_Job_Status& status,
                   Qx_Import_Info& import_info, Qx_Read_Counts& counts, Qx_Text_Block_Rules& rules);
    Qx_Text_Source(const Qx_Text_Source&) = delete;
    Qx_Text_Source& operator=(const Qx_Text_Source&) = delete;
    ~Qx_Text_Source();

    // --- lines
    bool next_line();
    // Both tests of the current line compare the key taken once with the line (its first
    // key_width characters, letters in capitals) with the keyword's, whose key a keyword
    // written in the call has at compile time: a keyword no longer than the key is answered by
    // that compare alone, a longer one reads on only past a matching key.
    [[gnu::always_inline]] bool is_end_of(std::string_view keyword) const {
        return end_at_ != std::string::npos &&
               key_matches(keyword, end_key_, std::string_view(line_).substr(end_at_));
    }
    [[gnu::always_inline]] bool starts_with(std::string_view keyword) const {
        return key_matches(keyword, line_key_, line_);
    }
    static bool starts_with(std::string_view keyword, std::string_view text);
    static std::string value_after_colon(std::string_view text);
    // The first run of digits in the text, 0 without one.
    std::int32_t number_in(std::string_view text, Past_Range past = Past_Range::largest);
    // The number at the start of the text: leading white space, the digits ("  3" gives 3);
    // 0 when no digit comes first.
    std::int32_t leading_number(std::string_view text, Past_Range past = Past_Range::largest);
    // The number after the line's first "#", or after its last with `last`: an element named by
    // its number; 0 without one.
    std::int32_t number_after_hash(std::string_view line, bool last = false);
    // True when the text's first digit follows a "#" (a sign between them aside): the number
    // names an element.
    static bool first_number_follows_hash(std::string_view text);
    const std::string& current_line() const { return line_; }
    // The line counter: one ahead of the current line's own number in the text.
    std::int32_t line_counter() const { return counts_.lines; }
    std::int32_t line_number() const { return line_counter() - 1; }
    std::int32_t message_count() const { return counts_.messages; }
    static std::string name_in_parentheses(std::string_view text);
    std::string read_name_ahead();
    int review_status() const;
    void add_message(std::int32_t code, const char* text, std::int32_t severity);
    // The same for a message that names a line of its own.
    void add_message_at(std::int32_t code, const char* text, std::int32_t severity,
                        std::int32_t line);
    // The line and message counts onto the job status's progress.
    void show_counts() { counts_.show(status_); }

    // --- the generic choices, which a reader's rules take unless the reader decides otherwise
    // The incoming description by the import info's merge mode.
    void generic_description(Qx_Named_Component& component, const std::string& text);
    // The item of a pool block's header line: known by number, else found by the name ahead
    // in the block, else made; null without a number or a name, and for a hidden property.
    Qx_Ref<Qx_Pool_Item> generic_pool_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                           Qx_Import_Name_List& names);
    // The item of a list entry line (number, name in parentheses): known, found or made.
    Qx_Ref<Qx_Pool_Item> generic_listed_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                             Qx_Import_Name_List& names);

    // --- cross references
    Qx_Ref<Qx_Pool_Item> find_by_old_id(const Qx_Import_Pair_List& pairs, std::int32_t number);
    Qx_Ref<Qx_Pool_Item> find_by_name(const Qx_Import_Name_List& names, std::string_view name,
                                      Qx_Import_Pair_List& pairs, std::int32_t number);
    // Notes the name the text gives a number of a pool on a line (the number's own line, as
    // line_number gives it); when the number came earlier in the text with another name, a message
    // names both lines (the item is still the earlier one).
    void note_numbered_name(const Qx_Import_Pair_List& pairs, std::int32_t number,
                            std::string_view name, std::int32_t line);

    // --- generic blocks; each starts at the block's first line and returns at its end line
    // Message msg_missing_end, naming the keyword, unless the current line ends its block.
    void expect_end(std::string_view keyword);
    void read_note_list(Qx_Named_Component& component);
    void read_source_list(Qx_Named_Component& component);
    std::string read_text_block(std::string_view keyword);
    void read_glossary_block(Qx_Named_Component& component);
    void read_glossary_into(Qx_Ref<Qx_Glossary>&& glossary, std::string_view keyword);
    void read_item_details(Qx_Named_Component& component, std::string_view item_keyword);
    void read_pool(Qx_Pool& pool, Qx_Import_Pair_List& pairs, std::string_view item_keyword,
                   std::string_view pool_keyword, Qx_Import_Name_List& names, const char* title);
    void read_unknown_pool(std::string_view item_keyword, std::string_view pool_keyword,
                           const char* title);
    void read_property_list(Qx_Property_Mixin& part);
    static std::unique_ptr<W_TList<std::string>> split_lines(const Qx_Glossary& glossary);
    void read_project_summary();
    void read_project_properties();

private:
    Qx_Project& project_;
    std::istream& in_;
    Qx_Job_Status& status_;
    Qx_Import_Info& import_info_;
    Qx_Read_Counts& counts_;
    Qx_Text_Block_Rules& rules_;

    // One "Property" entry of a property list as the text gives it.
    struct Property_Entry {
        std::string name;
        std::string value;
        bool has_value = false;
    };
    Property_Entry read_property_entry();
    // Every number the readers take: the run of digits whose first digit stands at `digit`. A
    // sign right before the run (the numbers of these texts have none) is read past, and a run
    // past the 32-bit range is read by `past`; both are reported, once per line, naming the
    // line that holds the number.
    std::int32_t read_number(std::string_view text, std::size_t digit, Past_Range past);
    // The entry's name and value into use; an attached-file list is merged into the
    // owner's own (keep_current: the owner's lines the entry lacks stay, before it).
    static void store_property_entry(Qx_Property_Use& use, const Property_Entry& entry,
                                     bool keep_current);

    // Takes the next line of the input, its LF dropped, into line_; false at the end of the
    // input (or on a stream error) when no character is left, as std::getline answers.
    bool take_raw_line();
    // Tells of the line longer than max_line_length and ends the input there; answers false.
    bool refuse_long_line();
    // Finds the input's bytes before the first line is taken.
    void start_input();
    // Moves the unread rest of block_ to its front and appends the next bytes of the stream;
    // answers where the search for the next LF goes on.
    std::size_t refill_block();
    // Takes raw, a line of input_ without its LF, into line_, trimmed, with its keys.
    void take_line(std::string_view raw);
    // The blanks and tabs that the trim took from the front of the current line; read from
    // input_, so only until the next line is taken.
    std::string_view line_indent() const;

    // The first key_width characters of a text, letters in capitals, character i in bits 8i to
    // 8i + 7 of word i / 8; 0 past the text's end.
    static constexpr std::size_t key_width = 16;
    struct Line_Key {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
    };
    // A keyword's key with the mask of the characters it covers; packed is false for a keyword
    // the key cannot answer (empty, a blank first or a NUL among those characters), which
    // takes the whole test.
    struct Keyword_Key {
        Line_Key key;
        Line_Key mask;
        bool packed = false;
    };
    // The key of text, whose bytes may be read up to `readable` (at least its size) past its
    // start.
    static Line_Key key_of(std::string_view text, std::size_t readable);

    static constexpr std::uint64_t byte_ones = 0x0101010101010101;
    static constexpr std::uint64_t folded_word(std::uint64_t word) {
        // A byte below 0x80 from 'a' to 'z' loses its 0x20 bit; no byte carries into the next.
        const std::uint64_t seven_bits = word & (byte_ones * 0x7f);
        const std::uint64_t from_a = seven_bits + byte_ones * (0x80 - 'a');
        const std::uint64_t past_z = seven_bits + byte_ones * (0x80 - 'z' - 1);
        const std::uint64_t lower = from_a & ~past_z & ~word & (byte_ones * 0x80);
        return word - (lower >> 2);
    }
    static constexpr std::uint64_t low_bytes_mask(std::size_t count) {
        return count >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * count)) - 1;
    }
    // Up to eight characters; a whole word is loaded at once, so that a keyword written in the
    // call becomes a constant.
    static std::uint64_t packed_word(const char* bytes, std::size_t count) {
        std::uint64_t word = 0;
        if (count >= 8 && std::endian::native == std::endian::little) {
            std::memcpy(&word, bytes, sizeof word);
            return word;
        }
        for (std::size_t i = 0; i < count && i < 8; ++i) {
            word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
        }
        return word;
    }
    // Inlined into every test so that the key of a keyword written in the call is worked out
    // when compiling.
    [[gnu::always_inline]] static Keyword_Key keyword_key(std::string_view keyword) {
        Keyword_Key made;
        const std::size_t size = keyword.size();
        if (size == 0) {
            return made;
        }
        const auto first = static_cast<unsigned char>(keyword[0]);
        if (first == 0 || first == ' ' || (first >= '\t' && first <= '\r')) {
            return made;
        }
        const Line_Key mask{low_bytes_mask(size), size > 8 ? low_bytes_mask(size - 8) : 0};
        const std::uint64_t low = packed_word(keyword.data(), size);
        const std::uint64_t high = size > 8 ? packed_word(keyword.data() + 8, size - 8) : 0;
        // A NUL byte among the covered characters.
        const auto zero_bytes = [](std::uint64_t word) {
            return (word - byte_ones) & ~word & (byte_ones * 0x80);
        };
        if ((zero_bytes(low | ~mask.low) | zero_bytes(high | ~mask.high)) != 0) {
            return made;
        }
        made.key = {folded_word(low), folded_word(high)};
        made.mask = mask;
        made.packed = true;
        return made;
    }
    // Whether a keyword longer than the key, whose key agreed, goes on to lead text.
    static bool tail_leads(std::string_view keyword, std::string_view text);
    // Whether keyword leads text, whose key is key: text starts with no blank (the lines are
    // trimmed, and an end line's rest starts past its blanks), so a keyword starting with none
    // leads it exactly when their keys agree over the keyword's characters and, for a keyword
    // longer than the key, its further characters agree too.
    [[gnu::always_inline]] static bool key_matches(std::string_view keyword, const Line_Key& key,
                                                   std::string_view text) {
        const Keyword_Key wanted = keyword_key(keyword);
        if (!wanted.packed) {
            return starts_with(keyword, text);
        }
        if ((((key.low ^ wanted.key.low) & wanted.mask.low) |
             ((key.high ^ wanted.key.high) & wanted.mask.high)) != 0) {
            return false;
        }
        return keyword.size() <= key_width || tail_leads(keyword, text);
    }

    std::string line_;
    // The key of line_, and of the rest of an end line ("End", the rest of its first word and
    // the blanks after it passed); end_at_ is where that rest starts, npos on any other line.
    Line_Key line_key_;
    Line_Key end_key_;
    std::size_t end_at_ = std::string::npos;
    // The unread input is [read_at_, input_.size()). A string stream's bytes are read where they
    // lie, each line found in them and copied out once, trimmed; any other stream is taken a
    // block at a time into block_, which input_ then views.
    std::string_view input_;
    // Where the current line starts in input_, and how much of it the trim passed over.
    const char* raw_start_ = nullptr;
    std::size_t lead_limit_ = 0;
    std::string block_;
    std::size_t read_at_ = 0;
    bool input_started_ = false;
    bool input_done_ = false;
    // The line whose number problem was reported last, so that reading a line twice reports once.
    std::int32_t number_report_line_ = 0;
    // The name and line of each number's first appearance in a pool, by the pool's pair list.
    struct Numbered_Name {
        std::string name;
        std::int32_t line = 0;
    };
    std::map<std::pair<const Qx_Import_Pair_List*, std::int32_t>, Numbered_Name> numbered_names_;
};
