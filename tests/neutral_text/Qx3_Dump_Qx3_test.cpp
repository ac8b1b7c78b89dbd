/*
 * Runs the whole-project writer over small projects and checks the text it writes, the components
 * it adds to the model on the way, and where it ends when the job status stops it. Most cases go
 * through whole_text, which returns the file form with CR LF, so they strip the CRs before they
 * look for line patterns. Some texts are compared with stored golden files, and others are built
 * in the test and searched for single lines. A write is not read-only: it creates texts and
 * elaborations that the model lacks, so the order of two writes on one project matters.
 */
#include "neutral_text/Qx3_Dump_Qx3.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "model/Qx_Stored_Code.h"
#include "neutral_text/Qx3_Dump_Selected_Pools.h"
#include "tests/neutral_text/Dump_Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The status comes from the caller, so that a case can script a stop or read the counts after the
// write. The writer is built inside the lambda because its stream exists only once
// run_to_file_text supplies it.
std::string whole_text(Qx3_Project& project, Qx_Job_Status& status) {
    return run_to_file_text(
        [&](std::ostream& out) { return std::make_unique<Qx3_Dump_Qx3>(project, out, status); });
}

std::string whole_text(Qx3_Project& project) {
    Recording_Status status;
    return whole_text(project, status);
}

// Removes every CR, not just those in front of a line feed: "a\r\nb" becomes "a\nb", but "a\rb"
// would become "ab". It therefore suits text whose breaks the writer has already made uniform.
std::string without_cr(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

TEST(Qx3_Dump_Qx3, EmptyProjectMatchesReviewedText) {
    auto project = make_dump_project();
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(matches_golden(whole_text(*project), "empty_project.txt"));
}

TEST(Qx3_Dump_Qx3, TwoDiagramModelMatchesReviewedText) {
    Two_Diagram_Model model;
    EXPECT_TRUE(matches_golden(whole_text(*model.project), "two_diagram.txt"));
}

TEST(Qx3_Dump_Qx3, ClipboardFormHasBareLineFeeds) {
    Two_Diagram_Model model;
    Recording_Status status;
    const std::string file = whole_text(*model.project, status);
    // This second write finds the texts and elaborations that the file write created, so the
    // equality below also shows that creating them leaves the text as it was.
    const std::string clip = run_to_clipboard_text([&](std::ostream& out) {
        return std::make_unique<Qx3_Dump_Qx3>(*model.project, out, status);
    });
    EXPECT_EQ(clip.find('\r'), std::string::npos);
    EXPECT_EQ(clip, without_cr(file));
    // The comparison above strips the CRs first and would pass for a file form without a single
    // one, so the last line's CR LF is checked by itself.
    EXPECT_EQ(file.substr(file.size() - 2), "\r\n");
}

// The file form is the clipboard form with each line feed made CR LF, whether the writer
// ends the lines itself (a file stream tied to nothing) or the buffer converts them (a tied
// stream), and whatever breaks the model's names and texts hold.
TEST(Qx3_Dump_Qx3, FileFormIsTheClipboardFormWithCrLf) {
    Two_Diagram_Model model;
    model.project->set_name("Line\none\r\ntwo\rthree\n\r");
    model.check->set_name("Check\nparts\r");
    // The text holds a line that reads like the closing line of its own section, besides doubled
    // and trailing breaks. Such a line must go through both forms as ordinary content.
    model.assemble->description()->replace_text("First\r\nSecond\n\nEnd  Glossary\r\r");
    Recording_Status status;
    auto make = [&](std::ostream& out) {
        return std::make_unique<Qx3_Dump_Qx3>(*model.project, out, status);
    };
    // Works one character at a time: a line feed grows to two bytes and anything else is copied,
    // so "a\nb" is expected as "a\r\nb". A CR left in the clipboard form would be copied too and
    // show up as a difference.
    std::string expected;
    for (const char c : run_to_clipboard_text(make)) {
        expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_EQ(run_to_file_text(make), expected) << "untied";
    std::stringbuf bytes;
    {
        Text_Mode_Buf crlf(bytes);
        std::ostream out(&crlf);
        // Nothing is checked in this stream. It exists so that out is tied to something, which
        // selects the path where the buffer converts the line ends.
        std::ostringstream other;
        out.tie(&other);
        (void)make(out)->run();
        // The bytes are compared right after this block, so whatever the stream still holds has to
        // be pushed down first.
        out.flush();
    }
    EXPECT_EQ(bytes.str(), expected) << "tied";
}

TEST(Qx3_Dump_Qx3, WritingTwiceGivesTheSameTextAndNoMessages) {
    Two_Diagram_Model model;
    Recording_Status status;
    std::ostringstream out;
    // The writer is kept as a named object, since its own line and error counts are needed after
    // the run.
    Qx3_Dump_Qx3 writer(*model.project, out, status);
    EXPECT_EQ(writer.run().count(), 0);
    EXPECT_EQ(writer.errors(), 0);
    EXPECT_EQ(status.lines, writer.lines());
    const std::string first = out.str();
    // Each written line ends in one line feed, so the two counts must agree: "a\nb\n" is two
    // lines. Counting here checks lines() against the text and not just against the status.
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), writer.lines());
    // The first write made the texts and elaborations it needed; the second finds them.
    EXPECT_EQ(without_cr(whole_text(*model.project)), first);
}

// A target that takes the first few characters and refuses the rest.
class Refusing_Target : public std::streambuf {
protected:
    // The class sets up no put area, so each character written lands here. Ten are accepted, and
    // from the eleventh on the result is eof, which tells the stream that the write failed. An eof
    // argument carries no character and is refused as well.
    int_type overflow(int_type ch) override {
        if (taken_ >= 10 || traits_type::eq_int_type(ch, traits_type::eof())) {
            return traits_type::eof();
        }
        ++taken_;
        return ch;
    }

private:
    // Grows and is never reset, so once the target starts refusing it refuses for good, and each
    // write under test needs a fresh target.
    int taken_ = 0;
};

// The output manager tests the stream after the write: a refused write must show there.
TEST(Qx3_Dump_Qx3, RefusedWriteLeavesTheStreamBad) {
    for (const bool file_form : {true, false}) {
        Two_Diagram_Model model;
        Refusing_Target target;
        Text_Mode_Buf crlf(target);
        // The two branches have unrelated pointer types, and the cast gives the conditional a
        // common one. In the file form the refusal must also pass up through the converting
        // buffer, while the clipboard form meets the target directly.
        std::ostream out(file_form ? static_cast<std::streambuf*>(&crlf) : &target);
        Recording_Status status;
        Qx3_Dump_Qx3 writer(*model.project, out, status);
        (void)writer.run();
        EXPECT_TRUE(out.bad()) << (file_form ? "file" : "clipboard");
    }
}

TEST(Qx3_Dump_Qx3, WritingCreatesTheTextsTheFormatCarries) {
    Two_Diagram_Model model;
    // An id of 0 means that the component has no such text yet. Checking this first keeps the test
    // from passing on a model that already had them.
    EXPECT_EQ(model.check->description_id(), 0U);
    EXPECT_EQ(model.check->elaboration_id(), 0U);
    EXPECT_EQ(model.detail->elaboration_id(), 0U);
    EXPECT_EQ(model.detail->purpose_id(), 0U);
    whole_text(*model.project);
    EXPECT_NE(model.check->description_id(), 0U);
    EXPECT_NE(model.check->elaboration_id(), 0U);
    EXPECT_NE(model.detail->elaboration_id(), 0U);
    EXPECT_NE(model.detail->description_id(), 0U);
    EXPECT_NE(model.project->description_id(), 0U);
    // Creating the missing texts changes the process's own record, so a write leaves components
    // marked as modified. Code that runs after a write must expect this.
    EXPECT_TRUE(model.check->is_modified());
    for (Qx3_Process_Flow* flow : {model.main.get(), model.detail.get()}) {
        EXPECT_NE(flow->purpose_id(), 0U) << flow->name();
        EXPECT_NE(flow->viewpoint_id(), 0U) << flow->name();
        EXPECT_NE(flow->context_id(), 0U) << flow->name();
    }
}

TEST(Qx3_Dump_Qx3, StopDuringProcessPoolClosesItAndWritesNothingMore) {
    Two_Diagram_Model model;
    Recording_Status status;
    status.stop_during = "Process Pool";
    status.stop_at_count = 2; // after the first process
    const std::string text = without_cr(whole_text(*model.project, status));
    // The closing line of the process in progress is still written, then that of the pool, each
    // followed by a blank line. A stop therefore takes effect between items and leaves no block
    // open.
    const std::string tail =
        "End  Process  " + std::to_string(model.assemble->id()) + "\n\nEnd  Process Pool\n\n";
    // If the text were shorter than the tail, the unsigned subtraction below would wrap around and
    // substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The pattern has no leading line break, so it would match the second process's opening line
    // and its "End  Process" line alike.
    EXPECT_EQ(text.find("Process  " + std::to_string(model.check->id()) + "\n"), std::string::npos);
}

TEST(Qx3_Dump_Qx3, StopDuringScenarioListClosesTheListAndSkipsOstns) {
    Two_Diagram_Model model;
    Recording_Status status;
    status.stop_during = "Scenario List";
    status.stop_at_count = 2;
    const std::string text = without_cr(whole_text(*model.project, status));
    EXPECT_NE(text.find("End  Scenario List\n\n"), std::string::npos);
    EXPECT_EQ(text.find("OSTN List"), std::string::npos);
    const std::string tail = "End  Scenario\n\nEnd  Scenario List\n\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// Free texts are cut at every kind of line break; each break counts once.
TEST(Qx3_Dump_Qx3, FreeTextLineBreaks) {
    // Each row gives a text and the lines expected for it. A CR and LF next to each other, in
    // either order, make one break, while the same character twice makes two. A trailing break
    // leaves an empty last line, so "a\r\n" gives "a\n\n", and an empty text still gives one empty
    // line.
    struct Row {
        const char* name;
        std::string text;
        std::string lines;
    };
    const Row rows[] = {
        {"plain", "Check the totals", "Check the totals\n"},
        {"empty", "", "\n"},
        {"crlf", "a\r\nb", "a\nb\n"},
        {"lfcr", "a\n\rb", "a\nb\n"},
        {"cr", "a\rb", "a\nb\n"},
        {"lf", "a\nb", "a\nb\n"},
        {"trailing break", "a\r\n", "a\n\n"},
        {"two breaks", "a\n\nb", "a\n\nb\n"},
        {"cr cr", "a\r\rb", "a\n\nb\n"},
        {"odd characters", "x (#1): y", "x (#1): y\n"},
        // Lines longer than the chunks the breaks are searched in, and bytes that differ from
        // CR or LF in one bit, or in the high bit only.
        {"breaks past the first chunk", "first line of it\r\nsecond line, longer\n\rthird\rlast",
         "first line of it\nsecond line, longer\nthird\nlast\n"},
        {"bytes beside the breaks",
         "ab\x0b\x0c\x0e\x8a\x8d\x8b\x87\xff\ncd\x09\x0f\x80\x81\x8c\x7f\x1a\x2a\rtail",
         "ab\x0b\x0c\x0e\x8a\x8d\x8b\x87\xff\ncd\x09\x0f\x80\x81\x8c\x7f\x1a\x2a\ntail\n"},
    };
    for (const Row& row : rows) {
        auto project = make_dump_project();
        Qx_Ref<Qx_Note> note = project->create_note("N");
        note->description()->replace_text(row.text);
        Recording_Status status;
        const std::string text = run_to_clipboard_text([&](std::ostream& out) {
            return std::make_unique<Qx3_Dump_Selected_Pools>(*project, out, status,
                                                             Qx3_Dump_Selected_Pools::note_bit);
        });
        // The free text starts in the first column although the lines around it are indented, so
        // the "cr" row expects "  Glossary\na\nb\n  End  Glossary\n". Including both section lines
        // proves that no line was added or lost.
        const std::string expected = "  Glossary\n" + row.lines + "  End  Glossary\n";
        EXPECT_NE(text.find(expected), std::string::npos) << row.name << "\n" << text;
    }
}

TEST(Qx3_Dump_Qx3, JunctionsGoInReverseAndOccurrencesByProcessNumber) {
    auto project = make_dump_project();
    Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("F");
    flow->set_parent_uob_use(nullptr);
    std::vector<Qx_Ref<Qx3_Junction>> junctions;
    for (int i = 0; i < 3; ++i) {
        junctions.push_back(project->create_junction(*flow, Qx3_Junction::fan_in,
                                                     of_stored_code<Qx3_Junction_Type>(i)));
    }
    // Late is created and placed first but has the higher process number, 3 against 1. Creation
    // order and number order disagree, so only sorting by number can put Early first.
    Qx_Ref<Qx3_UOB> late = project->create_uob("Late");
    Qx_Ref<Qx3_UOB> early = project->create_uob("Early");
    late->set_uob_number(3);
    early->set_uob_number(1);
    Qx_Ref<Qx3_Uob_Use> use_late = project->create_uob_use(*late, *flow, false);
    Qx_Ref<Qx3_Uob_Use> use_early = project->create_uob_use(*early, *flow, false);
    const std::string text = without_cr(whole_text(*project));
    const auto at = [&](const std::string& line) { return text.find(line); };
    const auto j1 = at("    ID  " + junctions[0]->number_label() + "\n");
    const auto j2 = at("    ID  " + junctions[1]->number_label() + "\n");
    const auto j3 = at("    ID  " + junctions[2]->number_label() + "\n");
    // A failed find gives npos, the largest possible value. Once j1 is known to be found, the
    // chain j3 < j2 < j1 also proves that the other two were found.
    ASSERT_NE(j1, std::string::npos);
    EXPECT_LT(j3, j2);
    EXPECT_LT(j2, j1);
    const auto o1 = at("    Process  " + std::to_string(early->id()) + "  #");
    const auto o3 = at("    Process  " + std::to_string(late->id()) + "  #");
    ASSERT_NE(o1, std::string::npos);
    EXPECT_LT(o1, o3);
}

TEST(Qx3_Dump_Qx3, Words) {
    // The word functions take stored codes, which may be out of range. The object, referent,
    // junction, review and fan functions answer null for the unknown codes tried here, so a caller
    // must test the result before printing it.
    EXPECT_STREQ(Qx3_Dump_Qx3::object_role_word(0), "Agent");
    EXPECT_STREQ(Qx3_Dump_Qx3::object_role_word(4), "Destroyed");
    EXPECT_EQ(Qx3_Dump_Qx3::object_role_word(5), nullptr);
    // The kind codes are not one unbroken range: 5 has no word, while 7 and 11 do.
    EXPECT_EQ(Qx3_Dump_Qx3::object_kind_word(5), nullptr);
    EXPECT_STREQ(Qx3_Dump_Qx3::object_kind_word(7), "Dedicated Resource");
    EXPECT_STREQ(Qx3_Dump_Qx3::object_kind_word(11), "Logical");
    EXPECT_EQ(Qx3_Dump_Qx3::object_kind_word(12), nullptr);
    EXPECT_STREQ(Qx3_Dump_Qx3::link_type_word(of_stored_code<Qx3_Link_Type>(0)), "Precedence");
    EXPECT_STREQ(Qx3_Dump_Qx3::link_type_word(of_stored_code<Qx3_Link_Type>(2)), "Relational");
    EXPECT_STREQ(Qx3_Dump_Qx3::link_type_word(of_stored_code<Qx3_Link_Type>(3)), "Object Flow");
    // Link types differ from the other tables: code 11 gives the same word as code 0 and not null,
    // so a link line still gets a type.
    EXPECT_STREQ(Qx3_Dump_Qx3::link_type_word(of_stored_code<Qx3_Link_Type>(11)), "Precedence");
    EXPECT_STREQ(Qx3_Dump_Qx3::flow_view_word(1), "Role View");
    EXPECT_STREQ(Qx3_Dump_Qx3::flow_view_word(2), "Objective View");
    EXPECT_EQ(Qx3_Dump_Qx3::referent_type_word(4), nullptr);
    EXPECT_EQ(Qx3_Dump_Qx3::junction_type_word(of_stored_code<Qx3_Junction_Type>(-1)), nullptr);
    EXPECT_EQ(Qx3_Dump_Qx3::review_status_word(4), nullptr);
    EXPECT_EQ(Qx3_Dump_Qx3::fan_word(of_stored_code<Qx3_Junction_Fan>(2)), nullptr);
}

} // namespace
