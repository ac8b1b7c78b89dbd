/*
 * Feeds small hand-made texts to the neutral text reader and checks what reaches the project,
 * which messages are recorded and how single lines are taken apart. The line tests skip run() and
 * drive the reader's source directly, calling next_line() before they ask about the current line.
 * The other tests go through Import_Run, which keeps one project, one info and one status while
 * each read builds a new stream and reader. Message positions are compared as numbers, and a
 * message about line n carries n + 1, so adding or removing a line in a test text shifts the
 * expected values.
 */
#include "neutral_text/Qx_Import_Text.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Text_Utils.h"
#include "neutral_text/Qx_Text_Source.h"
#include "tests/neutral_text/Dump_Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A reader of the generic blocks alone, under this program's header.
class Generic_Reader : public Qx_Import_Text {
public:
    using Qx_Import_Text::Qx_Import_Text;
    using Qx_Import_Text::source;

    // The header is matched without regard to letter case, may be indented and followed by a
    // version, and may come after other lines.
    int read() override { return read_text("Tellum Neutral Text"); }

protected:
    // Picks the block reader by the keyword that leads the current line. None of these keywords is
    // the beginning of another, so the order of the branches does not matter. A line that matches
    // none of them is left without any action here.
    void read_section() override {
        Qx_Text_Source& text = source();
        if (text.starts_with("Project Summary")) {
            text.read_project_summary();
        } else if (text.starts_with("Project Properties")) {
            text.read_project_properties();
        } else if (text.starts_with("Property Pool")) {
            // The pool, its number pairs and its name table must all be of the same kind, since
            // they are handed over side by side. A branch copied for another pool needs all three
            // changed together with the keywords.
            text.read_pool(project().property_pool(), text.pairs(Qx_Pool_Kind::property),
                           "Property", "Property Pool", text.names(Qx_Pool_Kind::property),
                           "Property Pool");
        } else if (text.starts_with("Note Pool")) {
            text.read_pool(project().note_pool(), text.pairs(Qx_Pool_Kind::note), "Note",
                           "Note Pool", text.names(Qx_Pool_Kind::note), "Note Pool");
        } else if (text.starts_with("Source Pool")) {
            text.read_pool(project().source_pool(), text.pairs(Qx_Pool_Kind::source), "Source",
                           "Source Pool", text.names(Qx_Pool_Kind::source), "Source Pool");
        } else if (text.starts_with("Unknown Pool")) {
            // Unlike the branches above, this one hands over no project pool, pairs or names. The
            // items come out in info.unknowns, where two of the same name stay separate.
            text.read_unknown_pool("Unknown", "Unknown Pool", "Unknown Pool");
        }
    }
};

// The state that outlives a single read. Calling read() twice on one object therefore imports into
// the project the first call filled, and the messages of both calls gather in the same info.
struct Import_Run {
    std::unique_ptr<Qx3_Project> project = make_dump_project();
    Qx_Import_Info info;
    Recording_Status status;

    // The result of run() is dropped on purpose: the tests judge a read by its messages and by
    // what the pools hold.
    void read(const std::string& text) {
        std::istringstream in(text);
        Generic_Reader reader(*project, in, status, info);
        (void)reader.run();
    }
    // Flattens the linked message list into pairs of code and line number, in list order, so that
    // a whole run can be compared with one literal such as {{13, 6}}.
    std::vector<std::pair<int, int>> messages() const {
        std::vector<std::pair<int, int>> out;
        for (auto* node = info.messages.head(); node != nullptr; node = node->next) {
            out.emplace_back(node->item->code(), node->item->line_number);
        }
        return out;
    }
    int pool_count(Qx_Pool& pool) const { return pool.make_item_list(false, nullptr)->count(); }
    Qx_Ref<Qx_Pool_Item> first_item(Qx_Pool& pool) const { return pool.load_item_at(0); }
};

// A stream buffer over a text that is no string stream's.
class Plain_Source : public std::streambuf {
public:
    // The get area is set from text_, after the argument has been moved in, so the pointers refer
    // to the buffer this object owns. There is no underflow() override, so the end of that area is
    // the end of the input.
    explicit Plain_Source(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

private:
    std::string text_;
};

// Gives an empty string both for an item without a glossary and for one whose glossary is empty,
// so a comparison with "" cannot tell the two apart.
std::string description_of(Qx_Pool_Item& item) {
    const Qx_Ref<Qx_Glossary> glossary = item.description();
    return glossary ? glossary->text() : std::string();
}

TEST(Import_Text_Lines, EndLines) {
    struct Row {
        const char* line;
        const char* keyword;
        bool ends;
    };
    // The keyword has to lead what follows the first word, not fill it: "End Source List" ends
    // "Source", while "End  Note Pool" does not end "Source Pool". The first word only has to
    // begin with "End", so "Ending Source" counts too, but a bare "End" names no block and ends
    // none.
    const Row rows[] = {
        {"End  Source Pool", "Source Pool", true},
        {"   end   source pool\r", "Source Pool", true},
        {"End  Source  12", "Source", true},
        {"End Source List", "Source", true},
        {"End", "Source", false},
        {"", "Source", false},
        {"End  Note Pool", "Source Pool", false},
        {"Ending Source", "Source", true},
        {"Source Pool", "Source Pool", false},
    };
    Import_Run run;
    for (const Row& row : rows) {
        std::istringstream in(std::string(row.line) + "\n");
        Generic_Reader reader(*run.project, in, run.status, run.info);
        // An empty line is still a line: next_line() must return true for the "" row, and only
        // then can is_end_of() answer for it.
        ASSERT_TRUE(reader.source().next_line()) << row.line;
        EXPECT_EQ(reader.source().is_end_of(row.keyword), row.ends)
            << row.line << " / " << row.keyword;
    }
}

// Every line comes trimmed of white space at both ends, and of nothing else.
TEST(Import_Text_Lines, LinesAreTrimmedOfWhiteSpaceOnly) {
    using namespace std::string_literals;
    // The s suffix keeps the embedded NULs, which a plain literal would cut off at. NUL, 0x1f and
    // 0x7f are no white space, so they stay at the ends of a line where a trim by "anything up to
    // blank" would remove some of them.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"  Name:  Order entry  \r", "Name:  Order entry"},
        {"\t\v\f Name \t\v\f\r", "Name"},
        {" \t \r", ""},
        {"\x1fName\x7f", "\x1fName\x7f"},
        {" \0Name\0 "s, "\0Name\0"s},
        {"~Name!", "~Name!"},
    };
    Import_Run run;
    for (const auto& [raw, trimmed] : rows) {
        std::istringstream in(raw + "\n");
        Generic_Reader reader(*run.project, in, run.status, run.info);
        ASSERT_TRUE(reader.source().next_line()) << raw;
        EXPECT_EQ(reader.source().current_line(), trimmed) << raw;
    }
}

// The lines of a long input come out whole and in order wherever they fall in it: lines that
// straddle the pieces the input is taken in, a line longer than such a piece, blank lines, a
// last line with or without its LF, an empty input.
TEST(Import_Text_Lines, EveryLineOfALongInputComesOutWhole) {
    std::string long_text;
    for (int i = 0; long_text.size() < 3 * 65536; ++i) {
        long_text +=
            " Line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 97), 'x');
        long_text += i % 5 == 0 ? "\r\n" : i % 7 == 0 ? "\n\n" : "\n";
    }
    // The run of 200000 characters is longer than 65536 yet below the 1048576 at which a line is
    // refused, so it must come out whole. The last line has blanks at both ends and no LF.
    long_text += std::string(200000, 'y') + "\n  last line  ";
    const std::vector<std::string> inputs = {long_text, long_text + "\n", "", "\n", "only"};
    for (const std::string& input : inputs) {
        // The oracle: split at each LF (no line after a final LF), blanks cut at both ends.
        std::vector<std::string> expected;
        std::size_t from = 0;
        // Testing from < size() keeps a final LF from adding a line: "" yields no lines, "\n"
        // yields one empty line, and "only" yields one line without an LF.
        while (from < input.size()) {
            std::size_t end = input.find('\n', from);
            end = end == std::string::npos ? input.size() : end;
            std::string line = input.substr(from, end - from);
            // For a line of blanks alone the first search gives npos and erases everything. The
            // second search then gives npos as well, and npos + 1 wraps to 0, which erases nothing
            // more from the empty string.
            line.erase(0, line.find_first_not_of(" \t\r\v\f"));
            line.erase(line.find_last_not_of(" \t\r\v\f") + 1);
            expected.push_back(line);
            from = end + 1;
        }
        // A string stream is read where its bytes lie, any other stream a piece at a time.
        std::istringstream text_stream(input);
        Plain_Source plain(input);
        std::istream plain_stream(&plain);
        // The cast gives both list elements the type std::istream*; without it the braced list has
        // two pointer types and the loop does not compile.
        for (std::istream* in : {static_cast<std::istream*>(&text_stream), &plain_stream}) {
            Import_Run run;
            Generic_Reader reader(*run.project, *in, run.status, run.info);
            std::vector<std::string> lines;
            while (reader.source().next_line()) {
                lines.push_back(reader.source().current_line());
            }
            EXPECT_EQ(lines, expected) << input.size() << (in == &plain_stream ? " plain" : "");
            // Asking again after the end must go on answering false.
            EXPECT_FALSE(reader.source().next_line());
        }
    }
}

// A string stream read in part before the reader starts gives the reader its rest.
TEST(Import_Text_Lines, AStringStreamIsReadFromWhereItStands) {
    // The getline() below consumes "skipped" and its LF, so the reader must begin at the stream's
    // current position and not at the start of the string's buffer.
    std::istringstream in("skipped\n  Name:  x\nlast");
    std::string skipped;
    std::getline(in, skipped);
    Import_Run run;
    Generic_Reader reader(*run.project, in, run.status, run.info);
    std::vector<std::string> lines;
    while (reader.source().next_line()) {
        lines.push_back(reader.source().current_line());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Name:  x", "last"}));
}

// The keyword test of every line answers as the record layer's keyword match over C strings.
TEST(Import_Text_Lines, KeywordsMatchAsTheKeywordMatcher) {
    using namespace std::string_literals;
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Process Pool", "Process Pool"},
        {"Process", "process  12"},
        {"Process", "Processes"},
        {"Process Pool", "Process"},
        {"  Name", "Name:  x"},
        {"Name", " \t\vname"},
        {"End", "Ending"},
        {"End", ""},
        {"", "anything"},
        {"Note", "Not"},
        {"Note", "No\0te"s},
        {"No\0x"s, "Nothing"},
        {"State", "STATE  [x]"},
        {"Elab", "Elab\xe9"},
        {"\xe9t\xe9", "\xc9T\xc9"},
        {"a", "A"},
        // One case bit apart, yet no letters: never the same character.
        {"@", "`"},
        {"[x", "{x"},
        {"1", "\x11"},
        {"A B", "A\0B"s},
        {"\xc9", "\xe9"},
    };
    // The expected value is whatever match_keyword() answers, so the rows state no result of their
    // own. Passing c_str() makes an embedded NUL end the string for the matcher, and
    // starts_with(), which is given the full strings, has to agree: the keyword "No\0x" counts as
    // "No".
    for (const auto& [keyword, text] : rows) {
        EXPECT_EQ(Qx_Text_Source::starts_with(keyword, text),
                  match_keyword(keyword.c_str(), text.c_str(), 0))
            << "'" << keyword << "' / '" << text << "'";
    }
}

// The tests of the line just read (a keyword leading it, the end of a block) answer as the
// record layer's matchers over the trimmed line, also where the line's first two characters
// match the keyword's and a later one does not, in either letter case, and where a line or a
// keyword ends around the eighth or the sixteenth character or has a NUL there.
TEST(Import_Text_Lines, CurrentLineTestsMatchTheKeywordMatchers) {
    using namespace std::string_literals;
    // These become one input text, so no entry may hold an LF. Changing the first letters, the
    // letter case or the length of an entry can take away the near miss it stands for, such as
    // "Object-OccurrencX" against "Object-Occurrence".
    const std::vector<std::string> lines = {
        "User Placement Row: 3", "user placement column: 2", "ID 12", "IDEF0 Ref: A1", "iD", "I",
        "End Process", "end  process list", "END\tPROCESS", "Endless Process", "En", "E", "End",
        "Elaboration", "  Type:  x", "Us", "\xe9t\xe9", "@x", "`X", "No\0te"s, "N\0"s,
        // Around the eighth and sixteenth characters.
        "Object-Occurrence  12", "object-occurrencE", "Object-Occurrenc", "Object-OccurrencX",
        "End  Object Occurrence List", "end object occurrence lis", "End\tObject Occurrence Lists",
        "Endx  Glossary", "End  Glossar", "Property Li\0st"s, "Process Occurrence\0 List"s,
        "Process Occurrence", "abcdefgh", "ABCDEFGHI", "Hex To Refnum Mapping"};
    // Some keywords begin with a blank or a tab although the lines they meet are trimmed, and two
    // differ only after a NUL, where the C string matchers no longer look.
    const std::vector<std::string> keywords = {"User Placement Column",
                                               "User Placement Row",
                                               "ID",
                                               "IDEF0 Ref",
                                               "I",
                                               "Process",
                                               "Process List",
                                               "Elaboration",
                                               "End",
                                               "En",
                                               "Type",
                                               " Type",
                                               "\tID",
                                               "\xc9T\xc9",
                                               "@x",
                                               "No\0te"s,
                                               "N\0"s,
                                               "N",
                                               "",
                                               "Object-Occurrence",
                                               "Object-Occurrenc",
                                               "Object Occurrence List",
                                               "Glossary",
                                               "Property List",
                                               "Process Occurrence",
                                               "Process Occurrence\0 List"s,
                                               "Process Occurrence\0 Lost"s,
                                               "ABCDEFGH",
                                               "abcdefghi",
                                               "Hex To Refnum Mapping"};
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    Import_Run run;
    std::istringstream in(text);
    Generic_Reader reader(*run.project, in, run.status, run.info);
    // Each line is tried with each keyword, both as a leading keyword and as the name of a block's
    // end, so a new entry in either list is checked against the whole other list.
    while (reader.source().next_line()) {
        const std::string& line = reader.source().current_line();
        for (const std::string& keyword : keywords) {
            EXPECT_EQ(reader.source().starts_with(keyword),
                      match_keyword(keyword.c_str(), line.c_str(), 0))
                << "'" << keyword << "' / '" << line << "'";
            EXPECT_EQ(reader.source().is_end_of(keyword),
                      is_end_line(line.c_str(), keyword.c_str()))
                << "'" << keyword << "' / '" << line << "'";
        }
    }
}

TEST(Import_Text_Lines, ValuesNumbersAndNames) {
    struct Row {
        const char* line;
        const char* colon_value;
        std::int32_t number;
        const char* parenthesised;
    };
    // The value starts after the first colon, so "Time: 10:30" gives "10:30". The number is the
    // first run of digits: the minus sign in "-5" is passed over and 99999999999 is held at
    // 0x7fffffff. A name in parentheses keeps inner pairs, as in "Budget (old)", and an unclosed
    // one runs to the end of the line with its blanks cut.
    const Row rows[] = {
        {"Name:  Order entry", "Order entry", 0, ""},
        {"Name", "", 0, ""},
        {"Process  12", "", 12, ""},
        {"Source -5", "", 5, ""},
        {"12  (Budget (old))", "", 12, "Budget (old)"},
        {"3  (  Open", "", 3, "Open"},
        {"Time: 10:30", "10:30", 10, ""},
        {"Item 99999999999", "", 0x7fffffff, ""},
    };
    Import_Run run;
    // The stream stays empty because the three functions work on the line passed to them and not
    // on the line last read.
    std::istringstream in;
    Generic_Reader reader(*run.project, in, run.status, run.info);
    for (const Row& row : rows) {
        EXPECT_EQ(Qx_Text_Source::value_after_colon(row.line), row.colon_value) << row.line;
        EXPECT_EQ(reader.source().number_in(row.line), row.number) << row.line;
        EXPECT_EQ(Qx_Text_Source::name_in_parentheses(row.line), row.parenthesised) << row.line;
    }
}

TEST(Import_Text_Read, MissingHeaderChangesNothing) {
    Import_Run run;
    run.read("Qx3 Dump Text\nNote Pool\nNote  1\n  Name:  N\nEnd  Note  1\nEnd  Note Pool\n");
    // The text has six lines, yet the message carries 8, beyond the 7 that a message about the
    // last line would have: the search for the header has run through the whole text before it is
    // given up. The well-formed note in it must not be created.
    EXPECT_EQ(run.messages(), (std::vector<std::pair<int, int>>{{1, 8}}));
    EXPECT_EQ(run.pool_count(run.project->note_pool()), 0);
}

TEST(Import_Text_Read, MessagesCarryLineCounterAndHeaderMayComeLate) {
    Import_Run run;
    // Line 5 is the item without a number: its message carries 6.
    run.read("junk\n\r\n  tellum neutral text; Version 2.20\r\nSource Pool\nSource\n"
             "End  Source Pool\n");
    // The list holds this one message, so the "Source" line without a number does not upset the
    // rest of the pool, whose end line is still recognised.
    EXPECT_EQ(run.messages(), (std::vector<std::pair<int, int>>{{13, 6}}));
}

// A stream of a few lines and then a line of `long_size` bytes without its end, made a piece at
// a time and counting what the reader took: a 2 GiB line costs nothing to "hold" here, so
// what the reader pulls shows what it would hold.
class Long_Line_Source : public std::streambuf {
public:
    // The get area first covers head_ alone; the long line starts when that is used up and the
    // stream calls underflow(). As the pointers refer to the member, they are set after the move.
    Long_Line_Source(std::string head, std::uint64_t long_size)
        : head_(std::move(head)), left_(long_size), piece_(piece_size, 'x') {
        setg(head_.data(), head_.data(), head_.data() + head_.size());
    }
    // Counts only the bytes of the long line, not those of the head. A piece is counted in full
    // when it is handed out, even if the reader then uses only a part of it.
    std::uint64_t taken() const { return taken_; }

protected:
    // Hands out the same piece again each time, which works because it holds nothing but 'x'. The
    // last piece is cut to what is left, and once left_ is 0 the stream ends without the line ever
    // getting an LF.
    int_type underflow() override {
        if (left_ == 0) {
            return traits_type::eof();
        }
        const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(left_, piece_size));
        left_ -= size;
        taken_ += size;
        setg(piece_.data(), piece_.data(), piece_.data() + size);
        return traits_type::to_int_type(piece_.front());
    }

private:
    static constexpr std::size_t piece_size = 1 << 16;
    std::string head_;
    std::uint64_t left_;
    std::uint64_t taken_ = 0;
    std::string piece_;
};

// A line longer than the reader takes (here 2 GiB) is refused with a message naming it, and
// no more of it than the bound and one block is ever pulled from the stream; a line at the
// bound, and one past it in a text held whole, are taken and refused just the same.
TEST(Import_Text_Read, ALineLongerThanTheBoundIsRefusedWithoutBeingHeld) {
    constexpr std::size_t bound = Qx_Import_Text::max_line_length;
    const std::string head = "Tellum Neutral Text\nNote Pool\n";
    {
        Import_Run run;
        // The 64-bit operand matters: 2 << 30 is 2147483648, one more than a 32-bit int can hold.
        Long_Line_Source endless(head, std::uint64_t{2} << 30);
        std::istream in(&endless);
        Generic_Reader reader(*run.project, in, run.status, run.info);
        (void)reader.run();
        // The allowance of 1 << 17 bytes is two of the source's 65536-byte pieces. With a bound of
        // 1048576 at most 1179648 of the 2 GiB may be pulled, so a reader that collects the line
        // before measuring it fails here.
        EXPECT_LE(endless.taken(), bound + (std::uint64_t{1} << 17));
        ASSERT_FALSE(run.messages().empty());
        EXPECT_EQ(run.messages().front(),
                  (std::pair<int, int>{Qx_Import_Text::msg_line_too_long, 4}));
        EXPECT_EQ(run.info.messages.head()->item->text,
                  "Line 3 is longer than 1048576 characters; the text was read no further.");
    }
    struct Row {
        const char* name;
        std::size_t length;
        bool refused;
    };
    for (const Row row : {Row{"at the bound", bound, false}, Row{"one past", bound + 1, true}}) {
        SCOPED_TRACE(row.name);
        Import_Run run;
        run.read(head + "Note 1\nName: " + std::string(row.length - 6, 'n') +
                 "\nEnd Note 1\nEnd Note Pool\n");
        if (row.refused) {
            ASSERT_FALSE(run.messages().empty());
            EXPECT_EQ(run.messages().front(),
                      (std::pair<int, int>{Qx_Import_Text::msg_line_too_long, 5}));
        } else {
            EXPECT_TRUE(run.messages().empty());
            EXPECT_EQ(run.pool_count(run.project->note_pool()), 1);
        }
    }
}

TEST(Import_Text_Read, StopsAfterTheMessageLimit) {
    Import_Run run;
    std::string text = "Tellum Neutral Text\nSource Pool\n";
    // Without a stop, 80 lines would give 80 messages, well past the limit, and the note after
    // them would be imported.
    for (int i = 0; i < 80; ++i) {
        text += "Source\n";
    }
    run.read(text + "End  Source Pool\nNote Pool\nNote 1\nName: Late\nEnd Note 1\nEnd Note Pool\n");
    // The 51st message stops the read at the next line; the pool left open is reported.
    const auto messages = run.messages();
    // The two beyond the limit are the message that went over it and the closing one about the
    // open pool. The index message_limit is therefore the last message about a missing number.
    ASSERT_EQ(static_cast<int>(messages.size()), Qx_Import_Text::message_limit + 2);
    EXPECT_EQ(messages[Qx_Import_Text::message_limit].first, Qx_Import_Text::msg_no_number);
    EXPECT_EQ(messages.back().first, Qx_Import_Text::msg_missing_end);
    EXPECT_EQ(run.pool_count(run.project->note_pool()), 0);
}

TEST(Import_Text_Read, StopsWhenTheUserStops) {
    Import_Run run;
    // The stop is requested before the read begins, so even the first note of a well-formed text
    // must not arrive.
    run.status.abort = 1;
    run.read("Tellum Neutral Text\nNote Pool\nNote 1\nName: N\nEnd Note 1\nEnd Note Pool\n");
    EXPECT_EQ(run.pool_count(run.project->note_pool()), 0);
}

// A read stopped inside a pool keeps what it finished and reports none of the blocks the stop
// left open as missing their ends.
TEST(Import_Text_Read, AStopInsideAPoolLeavesNoMessages) {
    Import_Run run;
    std::string notes;
    for (int i = 1; i <= 5; ++i) {
        notes += "Note " + std::to_string(i) + "\nName: N" + std::to_string(i) +
                 "\nGlossary\nText\n" + "End Glossary\nEnd Note " + std::to_string(i) + "\n";
    }
    run.status.stop_during = "Note Pool";
    run.status.stop_at_count = 3;
    run.read("Tellum Neutral Text\nNote Pool\n" + notes + "End Note Pool\nSource Pool\n" +
             "Source 1\nName: S\nEnd Source 1\nEnd Source Pool\n");
    EXPECT_EQ(run.messages(), (std::vector<std::pair<int, int>>{}));
    EXPECT_EQ(run.pool_count(run.project->note_pool()), 2);
    EXPECT_EQ(run.pool_count(run.project->source_pool()), 0);
    EXPECT_LT(run.status.lines, 20);
}

TEST(Import_Text_Read, SameNumberReachesOneItemAndNamesMatchExactly) {
    Import_Run run;
    {
        // The note exists before the import, so "Note 4" has to find it by name instead of adding
        // another. The second "Note 4" reaches the same item and its creator, B, replaces A.
        // "kept" differs in letter case only and becomes a second note, which makes the count 2.
        const Qx_Ref<Qx_Note> existing = run.project->create_note("Kept");
        ASSERT_TRUE(existing);
    }
    run.read("Tellum Neutral Text\nNote Pool\n"
             "Note 4\nName: Kept\nCreator: A\nEnd Note 4\n"
             "Note 4\nName: Kept\nCreator: B\nEnd Note 4\n"
             "Note 5\nName: kept\nEnd Note 5\n"
             "End Note Pool\n");
    EXPECT_TRUE(run.messages().empty());
    ASSERT_EQ(run.pool_count(run.project->note_pool()), 2);
    const Qx_Ref<Qx_Pool_Item> kept = run.first_item(run.project->note_pool());
    EXPECT_EQ(kept->name(), "Kept");
    EXPECT_EQ(kept->creator(), "B");
}

TEST(Import_Text_Read, MissingEndLineIsReported) {
    Import_Run run;
    // The text breaks off with the glossary, the note and the pool all open. Only the first
    // message is checked, so the test does not fix how many follow.
    run.read("Tellum Neutral Text\nNote Pool\nNote 1\nName: N\nGlossary\nText\n");
    const auto messages = run.messages();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().first, Qx_Import_Text::msg_missing_end);
}

// --- descriptions

TEST(Import_Text_Descriptions, MergeModes) {
    struct Row {
        std::int32_t mode;
        const char* current;
        const char* incoming;
        const char* result;
        bool listed;
    };
    // Only the prompt mode lists anything, and only when both texts are filled and differ: the old
    // text then stays and the description goes into changed_descriptions. An empty current text is
    // simply filled, and an equal one is no change.
    const Row rows[] = {
        {Qx_Import_Info::merge_use_incoming, "Old", "New", "New", false},
        {Qx_Import_Info::merge_combine, "Old", "New", "Old\r\nNew", false},
        // No separator before the first text: repeated imports would grow blank lines.
        {Qx_Import_Info::merge_combine, "", "New", "New", false},
        {Qx_Import_Info::merge_ignore, "Old", "New", "Old", false},
        {Qx_Import_Info::merge_prompt, "", "New", "New", false},
        {Qx_Import_Info::merge_prompt, "Old", "Old", "Old", false},
        {Qx_Import_Info::merge_prompt, "Old", "New", "Old", true},
    };
    for (const Row& row : rows) {
        Import_Run run;
        run.info.merge_mode = row.mode;
        {
            // The imported note has the same name, "N", so the incoming glossary meets this text
            // instead of starting a new note.
            const Qx_Ref<Qx_Note> note = run.project->create_note("N");
            const Qx_Ref<Qx_Glossary> text = note->description();
            text->replace_text(row.current);
        }
        run.read(std::string("Tellum Neutral Text\nNote Pool\nNote 1\nName: N\nGlossary\n") +
                 row.incoming + "\nEnd Glossary\nEnd Note 1\nEnd Note Pool\n");
        const Qx_Ref<Qx_Pool_Item> note = run.first_item(run.project->note_pool());
        EXPECT_EQ(description_of(*note), row.result) << row.mode << " " << row.current;
        EXPECT_EQ(run.info.changed_descriptions.count(), row.listed ? 1 : 0) << row.mode;
    }
}

// The lines of a text are written unindented, so the blanks and tabs before a line are the
// user's and stay; line ends (LF or CR LF) and blanks after a line do not.
TEST(Import_Text_Descriptions, TextLinesKeepTheBlanksBeforeThem) {
    struct Row {
        const char* name;
        const char* lines; // the block's lines, LF-ended
        const char* description;
    };
    // A line of blanks alone keeps them, since they all stand before the line's end with no text
    // ahead of them: "   " comes back as three blanks. In the last row the 0xA0 byte in front
    // stops the line from being read as the block's end, and it stays in the text.
    const Row rows[] = {
        {"indented lines", "Steps:\n  1. Cut\n    1a. Measure\n",
         "Steps:\r\n  1. Cut\r\n    1a. Measure"},
        {"a tab", "\tTabbed\n", "\tTabbed"},
        {"blanks only", "a\n   \nb\n", "a\r\n   \r\nb"},
        {"blanks after a line", "a   \n", "a"},
        {"a guarded end line", "\xA0  End  Glossary\n", "\xA0  End  Glossary"},
    };
    for (const Row& row : rows) {
        // Each row is run with both line ends and must give the same description, in which lines
        // are joined by CR LF whichever end the input had.
        for (const char* line_end : {"\n", "\r\n"}) {
            std::string block;
            for (const char c : std::string(row.lines)) {
                block += c == '\n' ? std::string(line_end) : std::string(1, c);
            }
            Import_Run run;
            run.read(
                std::string("Tellum Neutral Text\nNote Pool\nNote 1\n  Name: N\n  Glossary\n") +
                block + "  End Glossary\nEnd Note 1\nEnd Note Pool\n");
            EXPECT_TRUE(run.messages().empty()) << row.name;
            const Qx_Ref<Qx_Pool_Item> note = run.first_item(run.project->note_pool());
            ASSERT_TRUE(note) << row.name;
            EXPECT_EQ(description_of(*note), row.description) << row.name;
        }
    }
}

TEST(Import_Text_Descriptions, OverlongBlockIsSkippedToItsEnd) {
    Import_Run run;
    std::string text = "Tellum Neutral Text\nNote Pool\nNote 1\nName: Kept\nGlossary\n";
    const std::string line(1000, 'x');
    for (int i = 0; i < 40; ++i) {
        text += line + "\n";
    }
    // These lines stand inside the block that ran over. If reading went back to the note's own
    // fields as soon as the limit was hit, they would rename the note and set its creator.
    text += "Name: Hijacked\nCreator: Nobody\nEnd Glossary\nEnd Note 1\nEnd Note Pool\n";
    run.read(text);
    EXPECT_EQ(run.messages(), (std::vector<std::pair<int, int>>{{8, 37}}));
    const Qx_Ref<Qx_Pool_Item> note = run.first_item(run.project->note_pool());
    EXPECT_EQ(note->name(), "Kept");
    EXPECT_EQ(note->creator(), "");
    // What was read up to the limit is kept, and the kept text goes past text_limit instead of
    // being cut to it.
    EXPECT_GT(description_of(*note).size(), Qx_Glossary::text_limit);
}

// --- properties and re-imports

const char* const reimport_text = R"(Tellum Neutral Text;  Version:2.20
Project Summary
  Project:  Plant
  Description
Line one

Line three
  End  Description
End  Project Summary
Project Properties
  Property List
    Property  #3
      Name:  Site
      Glossary
North
      End  Glossary
    End  Property
  End  Property List
End  Project Properties
Note Pool
Note  29
  Name:  Budget note
  Glossary
Check the totals
  End  Glossary
  Property List
    Property  #31
      Name:  Cost
      Glossary
12.50
      End  Glossary
    End  Property
    Property  #0
      Name:  @Attachment Information
      Glossary
/data/plan.pdf
      End  Glossary
    End  Property
  End  Property List
End  Note  29
End  Note Pool
)";

TEST(Import_Text_Properties, ReimportKeepsOneOfEach) {
    Import_Run run;
    run.info.merge_mode = Qx_Import_Info::merge_prompt;
    // In this text the glossary lines stand at the left margin because blanks before them would
    // become part of the description. Reading it twice in prompt mode must list nothing, as each
    // description meets an equal one.
    run.read(reimport_text);
    run.read(reimport_text);
    EXPECT_TRUE(run.messages().empty());
    EXPECT_EQ(run.pool_count(run.project->note_pool()), 1);
    EXPECT_EQ(run.pool_count(run.project->property_pool()), 1);
    EXPECT_EQ(run.info.changed_descriptions.count(), 0);

    const Qx_Ref<Qx_Pool_Item> note = run.first_item(run.project->note_pool());
    EXPECT_EQ(description_of(*note), "Check the totals");
    const auto uses = note->property_uses();
    // The note uses two properties, Cost and the attachment one, while the property pool above
    // holds one item in all, although the text also names Site.
    ASSERT_EQ(uses->count(), 2);
    EXPECT_EQ(uses->item_at(0)->name(), "Cost");
    const Qx_Ref<Qx_Glossary> files = note->find_value_glossary("@Attachment Information");
    ASSERT_TRUE(files);
    EXPECT_EQ(files->text(), "/data/plan.pdf");

    const auto project_uses = run.project->make_project_property_list();
    ASSERT_EQ(project_uses->count(), 1);
    EXPECT_EQ(project_uses->item_at(0)->name(), "Site");
    const Qx_Ref<Qx_Glossary> site = project_uses->item_at(0)->value_glossary();
    EXPECT_EQ(site->text(), "North");
    const Qx_Ref<Qx_Glossary> summary = run.project->load_description();
    ASSERT_TRUE(summary);
    // The blank line inside the summary's description survives as an empty line between two CR LF
    // pairs.
    EXPECT_EQ(summary->text(), "Line one\r\n\r\nLine three");
    EXPECT_EQ(run.project->name(), "Plant");
}

TEST(Import_Text_Properties, AttachedFilesMergeWithoutDuplicates) {
    Import_Run run;
    {
        const Qx_Ref<Qx_Note> note = run.project->create_note("N");
        const Qx_Ref<Qx_Glossary> files = note->value_glossary_for("@Attachment Information");
        // "/a/Both.txt" is the same file as the incoming "/a/BOTH.txt" because letter case is
        // ignored.
        files->replace_text("/a/Old.txt\n/a/Both.txt\n");
    }
    run.read("Tellum Neutral Text\nNote Pool\nNote 1\nName: N\nProperty List\nProperty #0\n"
             "Name: @Attachment Information\nGlossary\n/a/BOTH.txt\n/a/New.txt\nEnd Glossary\n"
             "End Property\nEnd Property List\nEnd Note 1\nEnd Note Pool\n");
    const Qx_Ref<Qx_Pool_Item> note = run.first_item(run.project->note_pool());
    const Qx_Ref<Qx_Glossary> files = note->find_value_glossary("@Attachment Information");
    ASSERT_TRUE(files);
    // The duplicate appears once, in its incoming spelling and at its incoming place. The old
    // entry keeps its LF, while the incoming lines are joined by CR LF, so the mixed separators
    // are expected.
    EXPECT_EQ(files->text(), "/a/Old.txt\n/a/BOTH.txt\r\n/a/New.txt");
    EXPECT_EQ(note->property_uses()->count(), 1);
}

TEST(Import_Text_Pools, UnknownsAreAlwaysNewAndInNameOrder) {
    Import_Run run;
    run.read("Tellum Neutral Text\nUnknown Pool\nUnknown 1\nName: b\nEnd Unknown 1\n"
             "Unknown 2\nName: A\nEnd Unknown 2\nUnknown 3\nName: b\nEnd Unknown 3\n"
             "Unknown 4\nEnd Unknown 4\nEnd Unknown Pool\n");
    ASSERT_EQ(run.info.unknowns.count(), 4);
    EXPECT_EQ(run.info.unknowns.item_at(0)->name(), "");
    EXPECT_EQ(run.info.unknowns.item_at(1)->name(), "A");
    EXPECT_EQ(run.info.unknowns.item_at(2)->name(), "b");
    EXPECT_EQ(run.info.unknowns.item_at(3)->name(), "b");
    EXPECT_EQ(run.info.unknowns.item_at(1)->label(), "Unknown");
    EXPECT_EQ(run.messages(), (std::vector<std::pair<int, int>>{{6, 14}}));
}

} // namespace
