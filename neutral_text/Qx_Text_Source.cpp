/*
 * Cuts a character stream into trimmed, counted lines and reads from them the tagged blocks that
 * text formats share: items, pools, reference lists, texts, properties and project data. next_line
 * makes one line current; a block reader tests it, calls another reader for a nested block and
 * finds the source on that block's end line afterwards. Numbers and names in the text become
 * project items through the pair lists and name lists, while choices that differ between readers
 * go through rules_. A stop, too many messages or the end of input makes next_line return false,
 * which unwinds the nested loops.
 */
#include "neutral_text/Qx_Text_Source.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"
#include "model/Qx_Source.h"
#include "model/Qx_Text_Utils.h"
#include "model/Qx_Unknown.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstring>
#include <new>
#include <sstream>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view attachment_use_name = "@Attachment Information";
constexpr std::string_view block_separator = "\r\n";
constexpr const char* summary_title = "Project Summary";
constexpr const char* project_properties_title = "Project Properties";

// std::isspace, asked only for the characters the locale may class either way: printable
// ASCII is never white space and the six ASCII blanks always are, in every locale.
bool is_space(char c) {
    const auto u = static_cast<unsigned char>(c);
    // The indentation of the lines: tested first.
    if (u == ' ') {
        return true;
    }
    if (u > ' ' && u < 0x7f) {
        return false;
    }
    if (u >= '\t' && u <= '\r') {
        return true;
    }
    // What is left for the locale are the other control characters, 0x7f and the bytes from 0x80
    // up. The unsigned value is passed because std::isspace is undefined for a negative char.
    return std::isspace(u) != 0;
}

// Inlined into the line source's one step per line, as is the key of a line.
[[gnu::always_inline]] inline std::string_view trimmed(std::string_view text) {
    // The result is a view into text itself, and take_line relies on this to work out how many
    // characters were cut in front. For a line of blanks alone the view is empty and lies at the
    // end of text, so the whole line counts as indentation.
    const char* begin = text.data();
    const char* end = begin + text.size();
    // The indentation of the lines is plain spaces and their ends CR: passed over first.
    while (begin != end && *begin == ' ') {
        ++begin;
    }
    while (begin != end && is_space(*begin)) {
        ++begin;
    }
    if (begin != end && end[-1] == '\r') {
        --end;
    }
    while (begin != end && is_space(end[-1])) {
        --end;
    }
    return {begin, static_cast<std::size_t>(end - begin)};
}

std::string_view skip_leading_space(std::string_view text) {
    while (!text.empty() && is_space(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

// Copies text, which never lies in line, into line, without the general assignment's care for
// overlapping texts; the buffer is kept while the lines fit it.
void copy_line(std::string& line, std::string_view text) {
    if (text.size() > line.capacity()) {
        line.assign(text);
        return;
    }
    line.resize(text.size());
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!text.empty()) {
        std::memcpy(line.data(), text.data(), text.size());
    }
}

// Unlike is_space this asks no locale, so keywords match the same way everywhere.
bool is_blank(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= '\t' && u <= '\r');
}

unsigned char folded(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<unsigned char>(u - 'a' + 'A') : u;
}

// The index of the first character at or after from that is no blank.
std::size_t past_blanks(std::string_view text, std::size_t from) {
    while (from < text.size() && is_blank(text[from])) {
        ++from;
    }
    return from;
}

// Whether text, blanks before it skipped, starts with keyword, blanks before it skipped,
// letter case ignored; both read as C strings, a NUL ending them. The keyword test of every
// line: it copies nothing and reads no further into the text than the keyword reaches.
bool keyword_leads(std::string_view keyword, std::string_view text) {
    std::size_t t = past_blanks(text, 0);
    // The match is a prefix match: "Name" leads "name: Pump" and would lead "Names" too. Callers
    // therefore have to tell "Property" and "Property List" apart themselves.
    for (std::size_t k = past_blanks(keyword, 0); k < keyword.size() && keyword[k] != '\0';
         ++k, ++t) {
        if (t == text.size()) {
            return false;
        }
        // Characters equal outright need no folding; only a pair one case bit apart can
        // still be a letter in both cases. A NUL in the text equals no keyword character.
        const auto a = static_cast<unsigned char>(keyword[k]);
        const auto b = static_cast<unsigned char>(text[t]);
        // 'n' and 'N' differ by exactly 0x20 and fold to the same letter, so they match. '@' and
        // '`' also differ by 0x20 but are no letters, which is why the folded characters are
        // compared as well.
        if (a != b && ((a ^ b) != 0x20 || folded(keyword[k]) != folded(text[t]))) {
            return false;
        }
    }
    return true;
}

bool equal_nocase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compare_text_nocase(a, b) == 0;
}

// The texts of the lines of text, a CR ending a line dropped.
std::vector<std::string> text_lines(std::string_view text) {
    // The result has at least one line: an empty text gives one empty string, and "a\n" gives "a"
    // and "".
    std::vector<std::string> lines;
    while (true) {
        const std::size_t end = text.find('\n');
        std::string_view piece = text.substr(0, end);
        if (!piece.empty() && piece.back() == '\r') {
            piece.remove_suffix(1);
        }
        lines.emplace_back(piece);
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Those non-empty lines of current that no non-empty incoming line equals (letter case and
// leading blanks ignored), each followed by LF.
std::string lines_to_keep(std::string_view current, std::string_view incoming) {
    // With current lines "a.txt" and "b.txt" and incoming lines "B.TXT" and "c.txt", only "a.txt"
    // is kept. The closing LF lets the caller put the incoming text straight behind the result.
    const std::vector<std::string> news = text_lines(incoming);
    std::string kept;
    for (const std::string& line : text_lines(current)) {
        const std::string_view own = skip_leading_space(line);
        if (own.empty()) {
            continue;
        }
        bool listed = false;
        for (const std::string& other : news) {
            const std::string_view theirs = skip_leading_space(other);
            if (!theirs.empty() && equal_nocase(own, theirs)) {
                listed = true;
                break;
            }
        }
        if (!listed) {
            kept.append(line).push_back('\n');
        }
    }
    return kept;
}

} // namespace

const char* Qx_Text_Codes::message_text(std::int32_t code) {
    struct Entry {
        std::int32_t code;
        const char* text;
    };
    static constexpr std::array<Entry, 22> texts{{
        {1, "Input file missing file header information."},
        {2, "The version number of the input file is invalid."},
        {3, "Reached the end of the file unexpectedly."},
        {6, "An item's name field was missing or of zero length."},
        {7, "An item's type field was invalid."},
        {8, "The length of a glossary entry exceeded the maximum allowed."},
        {12, "Unable to create an element: out of disk space or memory."},
        {13, "A reference number was missing."},
        {14, "A required type-field was missing or of zero length."},
        {15, "A non-existent item was referenced."},
        {16, "The origin/destination of a link could not be located."},
        {17, "A reference number was missing or duplicated another reference number."},
        {18, "Too many origins or destinations defined for a link."},
        {20, "A number of a pool was given to two items of different names."},
        {21, "A number was beyond the largest it may be."},
        {22, "A number had a sign where none may stand."},
        {23, "A line was longer than the reader takes; the text was read no further."},
        {102, "Unable to locate cardinality information for a junction."},
        {104, "The destination element for a referent could not be located."},
        {105, "Unable to attach a referent: unable to locate the element attached to."},
        {108, "The specified link would be illegal and could not be created."},
        {109, "A diagram cannot decompose an element of its own or of a diagram below it."},
    }};
    for (const Entry& entry : texts) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    // An unlisted code gives an empty string rather than null, so the result can be used as a C
    // string without a test.
    return "";
}

// Binds references and reads nothing yet, so the project, stream, status, import info, counts and
// rules must outlive this object. The input is first touched when the first line is asked for.
Qx_Text_Source::Qx_Text_Source(Qx_Project& project, std::istream& in, Qx_Job_Status& status,
                               Qx_Import_Info& import_info, Qx_Read_Counts& counts,
                               Qx_Text_Block_Rules& rules)
    : project_(project), in_(in), status_(status), import_info_(import_info), counts_(counts),
      rules_(rules) {}

Qx_Text_Source::~Qx_Text_Source() = default;

// ---------------------------------------------------------------------------------------
// Lines

bool Qx_Text_Source::next_line() {
    // Once the user stopped, no line is read or counted: the readers unwind on false. So too
    // once the store refused a step of the edit the read runs in, which takes the read back.
    const Qx_Edit_Scope* edit = project_.edit_scope();
    if (status_.abort != 0 || (edit != nullptr && !succeeded(edit->refusal()))) {
        return false;
    }
    // Counted before the line is taken, so the call that meets the end of the input is counted
    // too.
    ++counts_.lines;
    if (!take_raw_line()) {
        return false;
    }
    // The line has been taken even when this is false. The read goes on while the message count
    // equals the limit and stops once it is above it.
    return message_count() <= message_limit && status_.abort == 0;
}

void Qx_Text_Source::start_input() {
    input_started_ = true;
    // The input managers hand the whole file over in a string stream. A stream that has failed
    // or ended gives nothing, as a read of it would.
    auto* text = dynamic_cast<std::stringbuf*>(in_.rdbuf());
    // On this and the next early return input_ is left alone, and take_raw_line falls back on
    // reading the stream in blocks. A failed stream then delivers zero bytes, which counts as the
    // end.
    if (text == nullptr || !in_.good()) {
        return;
    }
    const std::streamoff at = text->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
    const std::string_view bytes = text->view();
    if (at < 0 || static_cast<std::size_t>(at) > bytes.size()) {
        return;
    }
    // This view points into the stream's own buffer and starts where the stream stood, so
    // characters read earlier are not read again. The buffer must stay unchanged while lines are
    // taken from it.
    input_ = bytes.substr(static_cast<std::size_t>(at));
    input_done_ = true;
    // The stream is left as a read of all of it leaves it.
    text->pubseekoff(0, std::ios_base::end, std::ios_base::in);
    in_.setstate(std::ios_base::eofbit | std::ios_base::failbit);
}

std::size_t Qx_Text_Source::refill_block() {
    // Large enough that a block holds hundreds of lines; a longer line grows the block.
    constexpr std::size_t block_size = 64 * 1024;
    // The used part is dropped and the unread start of a line moves to the front. If 70 characters
    // of a line were left, the new bytes go in from index 70, and returning 70 lets the caller
    // search on from there instead of from the line's start.
    block_.erase(0, read_at_);
    const std::size_t kept = block_.size();
    read_at_ = 0;
    block_.resize(kept + block_size);
    in_.read(block_.data() + kept, static_cast<std::streamsize>(block_size));
    const auto got = static_cast<std::size_t>(in_.gcount());
    block_.resize(kept + got);
    // istream::read delivers fewer bytes than asked for only when the input ended or failed, so a
    // short block is the last one.
    input_done_ = got < block_size;
    // Growing block_ may move its characters, so the view is set again after each refill. Views of
    // earlier lines, raw_start_ among them, do not survive this.
    input_ = block_;
    return kept;
}

bool Qx_Text_Source::take_raw_line() {
    if (!input_started_) {
        start_input();
    }
    // Marks how far the current line has been searched for its LF, so a line that spans several
    // blocks is not scanned from its start each time.
    std::size_t searched = read_at_;
    while (true) {
        // Fetched again on each turn because a refill may have moved the characters.
        const char* const start = input_.data();
        // A line end is looked for no further than the longest line taken, so an endless line
        // is neither scanned nor read whole.
        const std::size_t window = std::min(input_.size(), read_at_ + max_line_length + 1);
        const auto* stop =
            searched < window
                ? static_cast<const char*>(std::memchr(start + searched, '\n', window - searched))
                : nullptr;
        if (stop != nullptr) {
            const auto end = static_cast<std::size_t>(stop - start);
            take_line(input_.substr(read_at_, end - read_at_));
            read_at_ = end + 1;
            return true;
        }
        // The window holds one character more than the longest line. A line of exactly
        // max_line_length characters therefore still has its LF found above, and a window full of
        // other characters proves the line too long.
        if (window - read_at_ > max_line_length) {
            return refuse_long_line();
        }
        if (input_done_) {
            break;
        }
        searched = refill_block();
    }
    // A last line without LF is still a line; an empty rest is the end of the input.
    if (read_at_ == input_.size()) {
        return false;
    }
    take_line(input_.substr(read_at_));
    read_at_ = input_.size();
    return true;
}

bool Qx_Text_Source::refuse_long_line() {
    const std::string detail = "Line " + std::to_string(line_number()) + " is longer than " +
                               std::to_string(max_line_length) +
                               " characters; the text was read no further.";
    add_message(msg_line_too_long, detail.c_str(), text_severity);
    // Marking the input as used up makes later calls return false as well, so the open blocks
    // unwind instead of reading on from the middle of the long line.
    read_at_ = input_.size();
    input_done_ = true;
    return false;
}

[[gnu::always_inline]] inline Qx_Text_Source::Line_Key
Qx_Text_Source::key_of(std::string_view text, std::size_t readable) {
    const std::size_t size = text.size();
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    // A key is built from two 8-byte loads, which may run past the end of the line. That is
    // allowed while key_width characters of the input remain; nearer to the end the line is first
    // copied into a zeroed buffer.
    if (readable >= key_width) {
        low = packed_word(text.data(), 8);
        high = packed_word(text.data() + 8, 8);
    } else {
        std::array<char, key_width> bytes{};
        std::memcpy(bytes.data(), text.data(), std::min(size, key_width));
        low = packed_word(bytes.data(), 8);
        high = packed_word(bytes.data() + 8, 8);
    }
    // Bytes behind the line's end belong to the next line and are masked off. For the 5 characters
    // of "Name:" the low word keeps 5 bytes and the high word becomes 0. Folding afterwards makes
    // the keys independent of letter case.
    low &= low_bytes_mask(size);
    high &= size > 8 ? low_bytes_mask(size - 8) : 0;
    return {folded_word(low), folded_word(high)};
}

bool Qx_Text_Source::tail_leads(std::string_view keyword, std::string_view text) {
    // Compares from key_width on and nothing before it, so the caller must already have matched
    // the leading characters through the keys.
    for (std::size_t at = key_width; at < keyword.size() && keyword[at] != '\0'; ++at) {
        if (at >= text.size() || folded(keyword[at]) != folded(text[at])) {
            return false;
        }
    }
    return true;
}

void Qx_Text_Source::take_line(std::string_view raw) {
    const std::string_view line = trimmed(raw);
    // Kept for line_indent, which needs the blanks that trimming removed. Both values describe the
    // raw characters in input_ and hold until the next line is taken.
    raw_start_ = raw.data();
    lead_limit_ = static_cast<std::size_t>(line.data() - raw.data());
    copy_line(line_, line);
    // Counts the characters from text to the end of input_, so it may be asked only for views into
    // input_. That is why the keys are made from line and not from the copy in line_.
    const auto readable = [this](std::string_view text) {
        return static_cast<std::size_t>(input_.data() + input_.size() - text.data());
    };
    line_key_ = key_of(line, readable(line));
    // Stays npos unless the line proves to be an end line, so nothing of the previous line's end
    // keyword is left over.
    end_at_ = std::string::npos;
    const Keyword_Key end_key = keyword_key("End");
    if (((line_key_.low ^ end_key.key.low) & end_key.mask.low) != 0) {
        return;
    }
    // An end line: "End", the rest of its first word, a blank, then the block's keyword.
    std::size_t word = 3;
    while (word < line.size() && line[word] != '\0' && !is_blank(line[word])) {
        ++word;
    }
    if (word == line.size() || line[word] == '\0') {
        return;
    }
    end_at_ = past_blanks(line, word);
    const std::string_view rest = line.substr(end_at_);
    end_key_ = key_of(rest, readable(rest));
}

bool Qx_Text_Source::starts_with(std::string_view keyword, std::string_view text) {
    return keyword_leads(keyword, text);
}

void Qx_Text_Source::expect_end(std::string_view keyword) {
    // Block loops also stop when next_line returns false, and then the current line is usually not
    // the block's end. Testing it again here tells a closed block from one cut short.
    if (!is_end_of(keyword)) {
        const std::string detail(keyword);
        add_message(msg_missing_end, detail.c_str(), text_severity);
    }
}

std::string Qx_Text_Source::value_after_colon(std::string_view text) {
    // The first colon separates, so a value may hold colons itself: "Name: Pump: spare" gives
    // "Pump: spare". A line without a colon gives an empty value.
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        return {};
    }
    return std::string(skip_leading_space(text.substr(colon + 1)));
}

std::int32_t Qx_Text_Source::number_in(std::string_view text, Past_Range past) {
    // The number may stand anywhere: "Note #12 (Rev 3)" gives 12, the first run of digits. Text
    // without digits gives 0, which callers take as no number.
    std::size_t at = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) == 0) {
        ++at;
    }
    return read_number(text, at, past);
}

std::int32_t Qx_Text_Source::leading_number(std::string_view text, Past_Range past) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
        ++at;
    }
    // The sign is stepped over but not applied: "-5" gives 5, and read_number reports the sign
    // because it looks at the character before the digits. Text that starts with anything else,
    // such as "abc 5", gives 0.
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    if (at == text.size() || std::isdigit(static_cast<unsigned char>(text[at])) == 0) {
        return 0;
    }
    return read_number(text, at, past);
}

std::int32_t Qx_Text_Source::number_after_hash(std::string_view line, bool last) {
    // With "Link #3 to #8" the first hash gives 3 and the last gives 8. A number beyond the range
    // comes back as 0, the same as no hash at all, so an oversized reference cannot hit some other
    // item.
    const std::size_t hash = last ? line.rfind('#') : line.find('#');
    return hash == std::string_view::npos ? 0
                                          : leading_number(line.substr(hash + 1), Past_Range::none);
}

bool Qx_Text_Source::first_number_follows_hash(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) == 0) {
        ++at;
    }
    // A sign between the hash and the digits is stepped back over, so "#-4" counts as following
    // the hash. "Note 3 #12" does not, since its first number is 3.
    if (at > 0 && (text[at - 1] == '-' || text[at - 1] == '+')) {
        --at;
    }
    return at < text.size() && at > 0 && text[at - 1] == '#';
}

std::int32_t Qx_Text_Source::read_number(std::string_view text, std::size_t digit,
                                         Past_Range past) {
    constexpr std::int64_t number_cap = 0x7fffffff;
    // The digits are read without their sign, so the sign is recovered from the character in front
    // of them and used for the message alone.
    const bool signed_number = digit > 0 && (text[digit - 1] == '-' || text[digit - 1] == '+');
    std::size_t at = digit;
    std::int64_t value = 0;
    bool past_range = false;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
        // A run of digits past the 32-bit range never wraps.
        const std::int64_t next = value * 10 + (text[at] - '0');
        past_range = past_range || next > number_cap;
        // Capping at each step keeps the next multiplication far inside 64 bits however many
        // digits follow, and past_range remembers that the cap was passed. "4294967297" ends as
        // 2147483647, or as 0 when the caller asked for Past_Range::none.
        value = std::min(number_cap, next);
    }
    if (past_range && past == Past_Range::none) {
        value = 0;
    }
    // The same line may be read for its number more than once, so at most one such message is
    // given for a line. If a number has a sign and is also too large, the message is about its
    // size.
    if ((signed_number || past_range) && number_report_line_ != line_counter()) {
        number_report_line_ = line_counter();
        const std::string written(
            text.substr(digit - (signed_number ? 1 : 0), at - digit + (signed_number ? 1 : 0)));
        const std::string read = std::to_string(value);
        std::string detail = "The number " + written;
        if (!past_range) {
            detail += " has a sign where none may stand; it is read as " + read + ".";
        } else if (past == Past_Range::none) {
            detail += " is beyond " + std::to_string(number_cap) + "; the reference is refused.";
        } else {
            detail += " is beyond " + std::to_string(number_cap) + "; it is read as " + read + ".";
        }
        add_message_at(past_range ? msg_number_out_of_range : msg_number_sign, detail.c_str(),
                       text_severity, line_number());
    }
    return static_cast<std::int32_t>(value);
}

std::string Qx_Text_Source::name_in_parentheses(std::string_view text) {
    // Runs from the first opening to the last closing parenthesis, so names may contain pairs:
    // "Note #4 (Plan (old))" gives "Plan (old)". Without a closing one the rest of the line is the
    // name.
    const std::size_t open = text.find('(');
    if (open == std::string_view::npos) {
        return {};
    }
    std::string_view rest = skip_leading_space(text.substr(open + 1));
    const std::size_t close = rest.rfind(')');
    if (close != std::string_view::npos) {
        rest = rest.substr(0, close);
    }
    return std::string(rest);
}

std::string Qx_Text_Source::read_name_ahead() {
    // Lines before the name are used up and lost to the caller. On success the source stands on
    // the name line, so the item's details are read from the line after it. An empty result means
    // no name was found, with a message if an end line came first.
    while (next_line()) {
        if (starts_with("Name")) {
            return value_after_colon(line_);
        }
        if (starts_with("End")) {
            add_message(msg_no_name, nullptr, text_severity);
            return {};
        }
    }
    return {};
}

int Qx_Text_Source::review_status() const {
    // Prefixes decide, so "Draft 2" counts as "Draft" and gives 1. A missing colon, an empty value
    // or any other word gives 0.
    const std::string value = value_after_colon(line_);
    if (starts_with("Draft", value)) {
        return 1;
    }
    if (starts_with("Recommended", value)) {
        return 2;
    }
    if (starts_with("Publication", value)) {
        return 3;
    }
    return 0;
}

void Qx_Text_Source::add_message(std::int32_t code, const char* text, std::int32_t severity) {
    add_message_at(code, text, severity, line_counter());
}

void Qx_Text_Source::add_message_at(std::int32_t code, const char* text, std::int32_t severity,
                                    std::int32_t line) {
    // Blocks left open because the user stopped are not faults of the text.
    if (status_.abort != 0) {
        return;
    }
    // Without memory for the message the read goes on, and the fault is still counted below.
    auto* message = new (std::nothrow) Qx_Import_Msg(code, text, severity, line);
    if (message != nullptr) {
        import_info_.messages.append(message);
    }
    ++counts_.messages;
}

// ---------------------------------------------------------------------------------------
// Cross references

void Qx_Text_Source::note_numbered_name(const Qx_Import_Pair_List& pairs, std::int32_t number,
                                        std::string_view name, std::int32_t line) {
    if (number == 0 || name.empty()) {
        return;
    }
    // The name is copied only for a number met the first time.
    const std::pair<const Qx_Import_Pair_List*, std::int32_t> key{&pairs, number};
    const auto first = numbered_names_.lower_bound(key);
    if (first == numbered_names_.end() || first->first != key) {
        numbered_names_.emplace_hint(first, key, Numbered_Name{std::string(name), line});
        return;
    }
    // The first name of a number stays in force. A later different name is reported on each
    // occurrence but does not replace it.
    if (first->second.name == name) {
        return;
    }
    // The results box shows the message's line in front of the text: the later number's.
    const std::string detail = "Line " + std::to_string(first->second.line) + " gave number " +
                               std::to_string(number) + " to \"" + first->second.name +
                               "\", line " + std::to_string(line) + " to \"" + std::string(name) +
                               "\": read as \"" + first->second.name + "\".";
    add_message_at(msg_number_reused, detail.c_str(), text_severity, line);
}

Qx_Ref<Qx_Pool_Item> Qx_Text_Source::find_by_old_id(const Qx_Import_Pair_List& pairs,
                                                    std::int32_t number) {
    const std::uint32_t id = pairs.new_id_for(number);
    if (id == 0) {
        return nullptr;
    }
    Qx_Ref<Qx_Component> component = project_.load_component(id);
    // The id may lead to nothing or to a component that is no pool item; both count as not found,
    // so the cast below is applied to pool items alone.
    if (!is_element<Qx_Pool_Item>(component.get())) {
        return nullptr;
    }
    return ref_cast<Qx_Pool_Item>(std::move(component));
}

Qx_Ref<Qx_Pool_Item> Qx_Text_Source::find_by_name(const Qx_Import_Name_List& names,
                                                  std::string_view name, Qx_Import_Pair_List& pairs,
                                                  std::int32_t number) {
    const Qx_Name_XRef* entry = names.find(name);
    if (entry == nullptr) {
        return nullptr;
    }
    Qx_Ref<Qx_Component> component = project_.load_component(entry->id);
    if (!is_element<Qx_Pool_Item>(component.get())) {
        return nullptr;
    }
    // Ties the text's number to the item found, so later references by this number are answered by
    // find_by_old_id without a name search.
    pairs.add(component->id(), number);
    return ref_cast<Qx_Pool_Item>(std::move(component));
}

Qx_Ref<Qx_Pool_Item> Qx_Text_Source::generic_pool_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                       Qx_Import_Name_List& names) {
    const std::int32_t number = number_in(line_);
    if (number == 0) {
        add_message(msg_no_number, nullptr, text_severity);
        return nullptr;
    }
    // A number seen before decides without reading ahead, so the source still stands on the header
    // line and the item's name line is left for read_item_details. From here on the name line has
    // been used up.
    if (Qx_Ref<Qx_Pool_Item> known = find_by_old_id(pairs, number)) {
        return known;
    }
    const std::string name = read_name_ahead();
    if (name.empty()) {
        return nullptr;
    }
    // Hidden properties are never pool items.
    if (name.front() == '@' && is_element<Qx_Property_Pool>(&pool)) {
        return nullptr;
    }
    if (Qx_Ref<Qx_Pool_Item> named = find_by_name(names, name, pairs, number)) {
        return named;
    }
    Qx_Ref<Qx_Pool_Item> item = pool.create_item(name.c_str());
    // Paired at once, so a list that mentions the number later reaches this same item.
    if (item != nullptr) {
        pairs.add(item->id(), number);
    }
    return item;
}

Qx_Ref<Qx_Pool_Item> Qx_Text_Source::generic_listed_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                         Qx_Import_Name_List& names) {
    const std::int32_t number = number_in(line_);
    const std::string name = name_in_parentheses(line_);
    // A listed item needs both parts on its one line, as in "Note #4 (Plan)". Blank or incomplete
    // lines give an empty result without a message.
    if (number == 0 || name.empty()) {
        return nullptr;
    }
    note_numbered_name(pairs, number, name, line_number());
    // The number goes before the name: if 4 already stands for "Plan", "#4 (Other)" still gives
    // that item, after note_numbered_name has reported the difference.
    if (Qx_Ref<Qx_Pool_Item> known = find_by_old_id(pairs, number)) {
        return known;
    }
    if (Qx_Ref<Qx_Pool_Item> named = find_by_name(names, name, pairs, number)) {
        return named;
    }
    // A list may mention an item before its pool block is read. The item is made here from its
    // name, and the later block finds it by its number and fills in the details.
    Qx_Ref<Qx_Pool_Item> item = pool.create_item(name.c_str());
    if (item != nullptr) {
        pairs.add(item->id(), number);
    }
    return item;
}

// ---------------------------------------------------------------------------------------
// Text blocks and descriptions

std::string_view Qx_Text_Source::line_indent() const {
    std::size_t count = 0;
    // Counts spaces and tabs and goes no further than what trimming cut off in front. A line of
    // three spaces and a CR gives the three spaces, because the CR stops the count.
    while (count < lead_limit_ && (raw_start_[count] == ' ' || raw_start_[count] == '\t')) {
        ++count;
    }
    return {raw_start_, count};
}

std::string Qx_Text_Source::read_text_block(std::string_view keyword) {
    std::string text;
    while (next_line() && !is_end_of(keyword)) {
        // A text's lines are written unindented: blanks before one are the text's own.
        text.append(line_indent()).append(line_).append(block_separator);
        // Tested after the line is added, so the text handed back may exceed the limit by part of
        // its last line. Reading on to the end line keeps the enclosing block in step.
        if (text.size() > Qx_Glossary::text_limit) {
            add_message(msg_text_too_long, nullptr, text_severity);
            // The rest of the block is skipped, never read as keys of the enclosing block.
            while (next_line() && !is_end_of(keyword)) {
            }
            break;
        }
    }
    // Separators stand between lines, so the last one goes: lines "a" and "b" give "a\r\nb". Just
    // one is removed, which keeps blank lines that end the text.
    if (text.size() >= block_separator.size() && text.ends_with(block_separator)) {
        text.resize(text.size() - block_separator.size());
    }
    return text;
}

void Qx_Text_Source::read_glossary_block(Qx_Named_Component& component) {
    const std::string text = read_text_block("Glossary");
    // The reader decides how the text joins an existing description, and it is asked even when the
    // block was empty.
    rules_.apply_description(component, text);
    expect_end("Glossary");
}

void Qx_Text_Source::read_glossary_into(Qx_Ref<Qx_Glossary>&& glossary, std::string_view keyword) {
    if (glossary == nullptr) {
        return;
    }
    const Qx_Ref<Qx_Glossary> held = std::move(glossary);
    // The text replaces the old one outright, without the merge that component descriptions go
    // through. The local reference holds the glossary while its block is being read.
    held->replace_text(read_text_block(keyword));
    expect_end(keyword);
}

void Qx_Text_Source::generic_description(Qx_Named_Component& component, const std::string& text) {
    // No separator before the first text, so repeated imports do not grow blank lines.
    import_info_.merge_description(component, text, Qx_Import_Info::Description_Conflict::keep_any,
                                   false);
}

// ---------------------------------------------------------------------------------------
// Items and pools

void Qx_Text_Source::read_item_details(Qx_Named_Component& component,
                                       std::string_view item_keyword) {
    // Each nested reader uses up its own lines and end line, so this loop sees keys of its own
    // level. Keys it does not know are offered to the reader, with the line still current.
    while (next_line() && !is_end_of(item_keyword)) {
        if (line_.empty()) {
            continue;
        }
        if (starts_with("Name")) {
            component.set_name(value_after_colon(line_).c_str());
        } else if (starts_with("Creator")) {
            component.set_creator(value_after_colon(line_).c_str());
        } else if (starts_with("Glossary")) {
            read_glossary_block(component);
        } else if (starts_with("Note List")) {
            read_note_list(component);
        } else if (starts_with("Source List")) {
            read_source_list(component);
        } else if (starts_with("Property List")) {
            read_property_list(component);
        } else {
            rules_.read_item_key(component);
        }
    }
    // The component is asked rather than the lines read: an item found or made through
    // read_name_ahead had its name line used up before this loop began.
    if (component.name().empty()) {
        add_message(msg_no_name, nullptr, text_severity);
    }
    expect_end(item_keyword);
}

void Qx_Text_Source::read_pool(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                               std::string_view item_keyword, std::string_view pool_keyword,
                               Qx_Import_Name_List& names, const char* title) {
    status_.set_operation(title);
    show_counts();
    while (next_line() && !is_end_of(pool_keyword)) {
        if (!starts_with(item_keyword)) {
            continue;
        }
        Qx_Ref<Qx_Pool_Item> item = rules_.find_or_make_pool_item(pool, pairs, names);
        if (!item) {
            // No item could be had for this header line, so its lines are not read as details and
            // the search for the next header goes on.
            continue;
        }
        const std::string label(item_keyword);
        item->set_label(label.c_str());
        read_item_details(*item, item_keyword);
        // Items that are unknowns are also gathered in the import info, provided its list accepts
        // them. The move leaves item empty, so it must not be used after this.
        if (is_element<Qx_Unknown>(item.get()) && import_info_.unknowns.accepts(item.get())) {
            import_info_.unknowns.append(std::move(item));
        }
        show_counts();
    }
    expect_end(pool_keyword);
}

void Qx_Text_Source::read_unknown_pool(std::string_view item_keyword, std::string_view pool_keyword,
                                       const char* title) {
    status_.set_operation(title);
    show_counts();
    const std::string label(item_keyword);
    while (next_line() && !is_end_of(pool_keyword)) {
        if (!starts_with(item_keyword)) {
            continue;
        }
        // Made without a name, because the name is found among the details. The header line's
        // number is not read, so no pair is recorded for the item.
        Qx_Ref<Qx_Unknown> unknown = project_.create_unknown("");
        if (!unknown) {
            add_message(msg_cannot_create, nullptr, text_severity);
            continue;
        }
        unknown->set_label(label.c_str());
        read_item_details(*unknown, item_keyword);
        // The list is ordered by name, so the item goes in after its details have set the name. An
        // index from 0 up means the list has taken it and the handle lets go of it; on a negative
        // result the handle keeps it and drops it at the end of this turn.
        if (import_info_.unknowns.insert_sorted(unknown.get(), compare_component_names) >= 0) {
            (void)unknown.take();
        }
        show_counts();
    }
    expect_end(pool_keyword);
}

void Qx_Text_Source::read_note_list(Qx_Named_Component& component) {
    while (next_line() && !is_end_of("Note List")) {
        const Qx_Ref<Qx_Pool_Item> item = rules_.find_or_make_listed_item(
            project_.note_pool(), pairs(Qx_Pool_Kind::note), names(Qx_Pool_Kind::note));
        // An empty result and an item of another type both give null here, so such lines add
        // nothing to the component.
        if (auto* note = element_as<Qx_Note>(item.get())) {
            component.add_note(note);
        }
    }
    expect_end("Note List");
}

void Qx_Text_Source::read_source_list(Qx_Named_Component& component) {
    while (next_line() && !is_end_of("Source List")) {
        const Qx_Ref<Qx_Pool_Item> item = rules_.find_or_make_listed_item(
            project_.source_pool(), pairs(Qx_Pool_Kind::source), names(Qx_Pool_Kind::source));
        // As with the notes, a line that gives no source is passed over and the list goes on.
        if (auto* source = element_as<Qx_Source>(item.get())) {
            component.add_source(source);
        }
    }
    expect_end("Source List");
}

// ---------------------------------------------------------------------------------------
// Properties

Qx_Text_Source::Property_Entry Qx_Text_Source::read_property_entry() {
    Property_Entry entry;
    // Name and value are gathered before anything is stored, since they may come in either order
    // and the use to fill depends on the name.
    while (next_line() && !is_end_of("Property")) {
        if (starts_with("Name")) {
            entry.name = value_after_colon(line_);
        } else if (starts_with("Glossary")) {
            entry.value = read_text_block("Glossary");
            // Tells an empty text block from none: the first clears the stored value, the second
            // leaves it as it is.
            entry.has_value = true;
            expect_end("Glossary");
        }
    }
    return entry;
}

void Qx_Text_Source::store_property_entry(Qx_Property_Use& use, const Property_Entry& entry,
                                          bool keep_current) {
    if (!entry.name.empty()) {
        use.set_name(entry.name.c_str());
    }
    if (!entry.has_value) {
        return;
    }
    const Qx_Ref<Qx_Glossary> value = use.value_glossary();
    if (!value) {
        return;
    }
    // The name is tested after set_name above, so an entry that has just been given this name is
    // already handled as an attachment list.
    if (use.name() != attachment_use_name) {
        value->replace_text(entry.value);
        return;
    }
    // An attached-file list joins the owner's: files the text lists again (in any letter
    // case) are not doubled.
    const std::string kept = keep_current ? lines_to_keep(value->text(), entry.value) : "";
    // If the owner has "a.txt" and "b.txt" and the text lists "B.TXT" and "c.txt", the result is
    // "a.txt", "B.TXT", "c.txt". Kept lines come first, and the incoming spelling wins. Without
    // keep_current the incoming list stands alone.
    value->replace_text(kept + entry.value);
}

void Qx_Text_Source::read_property_list(Qx_Property_Mixin& part) {
    Qx_Component* owner = part.owner();
    const bool keep_current = is_element<Qx_Pool_Item>(owner);
    while (next_line() && !is_end_of("Property List")) {
        if (!starts_with("Property")) {
            continue;
        }
        // Must be read before read_property_entry, which moves on from the header line that holds
        // the number.
        const std::int32_t number = number_in(line_);
        const Property_Entry entry = read_property_entry();
        Qx_Ref<Qx_Property_Use> use;
        if (number != 0 && !entry.name.starts_with('@')) {
            // The number is tried first, then the name, and a new property is made last. An entry
            // with an unknown number and no name finds none of these and ends in the message
            // below.
            Qx_Ref<Qx_Pool_Item> property = find_by_old_id(pairs(Qx_Pool_Kind::property), number);
            if (!property && !entry.name.empty()) {
                // A property of that name is the same property, also on a second import.
                property = find_by_name(names(Qx_Pool_Kind::property), entry.name,
                                        pairs(Qx_Pool_Kind::property), number);
            }
            if (!property && !entry.name.empty()) {
                property = ref_cast<Qx_Pool_Item>(project_.create_property(entry.name.c_str()));
                // Entered in both lists, so a later entry reaches the same property by its number
                // and also by its name under another number.
                if (property) {
                    pairs(Qx_Pool_Kind::property).add(property->id(), number);
                    names(Qx_Pool_Kind::property).append(entry.name, property->id());
                }
            }
            if (auto* as_property = element_as<Qx_Property>(property.get())) {
                use = part.find_or_add_use_for(as_property);
            }
        } else {
            // Hidden and free entries: the owner's use of the same name is reused.
            use = part.find_or_add_use(entry.name);
        }
        // The entry's lines have already been used up, so the loop can go straight on to the next
        // entry.
        if (!use) {
            add_message(msg_no_such_item, nullptr, text_severity);
            continue;
        }
        store_property_entry(*use, entry, keep_current);
    }
}

std::unique_ptr<W_TList<std::string>> Qx_Text_Source::split_lines(const Qx_Glossary& glossary) {
    auto lines = std::make_unique<W_TList<std::string>>(true);
    // An empty glossary still gives a list of one empty string, because text_lines returns at
    // least one line.
    for (std::string& line : text_lines(glossary.text())) {
        lines->append(new std::string(std::move(line)));
    }
    return lines;
}

// ---------------------------------------------------------------------------------------
// Project blocks

void Qx_Text_Source::read_project_summary() {
    status_.set_operation(summary_title);
    show_counts();
    while (next_line() && !is_end_of("Project Summary")) {
        if (line_.empty()) {
            continue;
        }
        if (starts_with("Creator")) {
            project_.set_creator(value_after_colon(line_).c_str());
        } else if (starts_with("Used At")) {
            project_.set_used_at(value_after_colon(line_).c_str());
        } else if (starts_with("Project")) {
            // A prefix test, so a line such as "Project Name: Pump" sets the name as well. The
            // block's own end line starts with "End" and is caught by the loop condition first.
            project_.set_name(value_after_colon(line_).c_str());
        } else if (starts_with("Description")) {
            read_glossary_into(project_.get_or_create_description(), "Description");
        } else {
            rules_.read_summary_key();
        }
    }
}

void Qx_Text_Source::read_project_properties() {
    status_.set_operation(project_properties_title);
    show_counts();
    while (next_line() && !is_end_of("Project Properties")) {
        // The nested list's own opening line is no entry.
        if (starts_with("Property List") || !starts_with("Property")) {
            continue;
        }
        const Property_Entry entry = read_property_entry();
        // Project entries are matched by name alone; a number on the entry's header line is not
        // used.
        const Qx_Ref<Qx_Property_Use> use = project_.find_or_add_project_use(entry.name);
        if (!use) {
            add_message(msg_no_such_item, nullptr, text_severity);
            continue;
        }
        // The project's attachment list is joined with the incoming one, whereas
        // read_property_list does this just for owners that are pool items.
        store_property_entry(*use, entry, true);
    }
}
