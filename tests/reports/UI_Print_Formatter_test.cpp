/*
 * Sends text through the print formatters to a recording printer and checks the pages, positions
 * and orientations it recorded. Print_Fixture sets the options, opens the document and creates the
 * formatter; a test writes through the formatter and calls finish before it reads any page. Other
 * tests ask the formatter directly for its position, its page number or its page break estimate.
 * The last test covers the UI3 formatter, which leaves diagrams to a drawers object.
 */
#include "reports/UI_Print_Formatter.h"

#include "model/Qx_Glossary.h"
#include "reports/UI3_Print_Drawers.h"
#include "reports/UI3_Print_Formatter.h"
#include "reports/UI_Kit_Form.h"

#include "options/UI3_User_Options.h"
#include "options/UI_Print_Options.h"
#include "options/UI_Print_Text_Options.h"
#include "platform/gdi/Print_Job.h"
#include "reports/W_Printer.h"
#include "tests/reports/Print_Test_Support.h"
#include "tests/reports/Report_Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// The recording printer: letter, 600 dpi, fixed metrics. A 10-point body font is 83 pixels
// high (character height), so each character is 41 wide and a line 104 high (83 + 20 + 1).
constexpr int line_h = 104;
constexpr int left = 600;         // one inch
constexpr int right = 5100 - 450; // letter width less three quarters of an inch
constexpr int bottom = 6600 - 600;

// The formatter is declared last and so destroyed first, while the printer, job, options and
// project it was given still exist.
struct Print_Fixture {
    Report_Project model;
    UI3_User_Options options;
    gdi::Recording_Printer job;
    W_Printer printer;
    std::unique_ptr<UI_Print_Formatter> formatter;

    explicit Print_Fixture(bool kit_form = false, bool with_printer = true) {
        model.project->set_name("Bridge");
        // The options are filled in before the formatter is created below. Ten points is the size
        // on which the line height of 104 and the character width of 41 rest.
        options.print_text_options().inside_kit_form = kit_form;
        options.print_text_options().font_size = 10;
        options.print_text_options().header_text = "H &p";
        options.print_text_options().footer_text = "F &P";
        printer.set_print_data(Print_Data{"pdf", "PDF", "", Printer_Mode{}});
        // The document must be open before the formatter gets the job; a result of 0 or less means
        // it did not start.
        EXPECT_GT(job.start_doc("Kalvex:  "), 0);
        formatter = std::make_unique<UI_Print_Formatter>(job, options, model.project.get(),
                                                         with_printer ? &printer : nullptr);
    }
    // Destroys the formatter first, so that it can complete its open page while the document is
    // still open, and only then ends the document. The formatter must not be used after this.
    void finish() {
        formatter.reset();
        job.end_doc();
    }
    // Texts drawn by the layout (the header and footer are drawn with the DT_RIGHT or DT_CENTER
    // flag at fixed places; the body lines carry DT_SINGLELINE).
    std::vector<Drawn_Text> body_lines(std::size_t page) const {
        // Keeps the drawing order, so index 0 is the first body line of the page. A page that was
        // not printed makes at() throw instead of giving an empty result.
        std::vector<Drawn_Text> out;
        for (const Drawn_Text& t : drawn_texts(job.pages().at(page))) {
            if ((t.flags & gdi::DT_SINGLELINE) != 0) {
                out.push_back(t);
            }
        }
        return out;
    }
};

// new_page ends the page that holds "a" but does not begin the next one, so one page is recorded
// and not two.
TEST(UI_Print_Formatter, page_empty_until_text_and_again_after_new_page) {
    Print_Fixture f;
    EXPECT_TRUE(f.formatter->is_page_empty());
    f.formatter->write_text("a", true);
    EXPECT_FALSE(f.formatter->is_page_empty());
    f.formatter->new_page();
    EXPECT_TRUE(f.formatter->is_page_empty());
    f.finish();
    EXPECT_EQ(f.job.pages().size(), 1u);
}

// Neither a blank line nor a page break begins a page. If they did, an empty report would come out
// as a sheet with only a header and footer.
TEST(UI_Print_Formatter, nothing_written_prints_no_page) {
    Print_Fixture f;
    f.formatter->write_blank_line();
    f.formatter->new_page();
    f.finish();
    EXPECT_TRUE(f.job.pages().empty());
}

TEST(UI_Print_Formatter, tab_moves_to_the_next_stop_from_the_printable_edge) {
    struct Case {
        const char* name;
        float left_indent; // inches; the line starts at 600 plus this
        int expected;
    };
    const Case cases[] = {
        {"on a stop moves two stops", 0.0F, 1200},
        {"just past a stop (15 < 600/32) moves two", 0.025F, 1200},
        {"past the 18-pixel slack moves one", 0.0625F, 900},
    };
    for (const Case& c : cases) {
        Print_Fixture f;
        // Half an inch is 300 pixels, so the stops lie at 300, 600, 900 and so on, counted from
        // the printable edge and not from the left margin at 600.
        f.formatter->set_tab_width(0.5F);
        // An indent of 0.025 inch starts the line at 615, within 600 / 32 = 18 pixels of the stop,
        // and so counts as being on it. With 0.0625 inch the line starts 37 pixels past the stop,
        // and the tab goes to 900.
        f.formatter->set_indents(c.left_indent, 0, 0);
        f.formatter->write_tab();
        EXPECT_EQ(f.formatter->x(), c.expected) << c.name;
    }
    Print_Fixture f;
    f.formatter->set_tab_width(0.5F);
    f.formatter->write_text("a", false); // x = 641
    f.formatter->write_tab();
    EXPECT_EQ(f.formatter->x(), 900);
    f.formatter->set_tab_width(0.0F);
    // A tab width of 0 gives no stop to move to, and the position comes back as 0, the printable
    // edge.
    f.formatter->write_tab();
    EXPECT_EQ(f.formatter->x(), 0);
}

TEST(UI_Print_Formatter, long_text_breaks_after_last_blank_that_fits_and_inside_long_words) {
    // The line holds (4650 - 600) / 41 = 98.8 characters: fitting stops after 99.
    Print_Fixture f;
    const std::string first(90, 'a');
    const std::string second(20, 'b');
    // Together the two words need 90 + 1 + 20 = 111 characters, more than the 99 a line takes, so
    // the break falls at the blank. That blank stays at the end of the first line and does not
    // indent the second.
    f.formatter->write_text(first + " " + second, true);
    const std::string word(150, 'c');
    // With no blank to break at, the word is cut where the line is full: 99 characters and then
    // the other 51.
    f.formatter->write_text(word, true);
    f.finish();
    const auto lines = f.body_lines(0);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, first + " ");
    EXPECT_EQ(lines[1].text, second);
    EXPECT_EQ(lines[2].text, std::string(99, 'c'));
    EXPECT_EQ(lines[3].text, std::string(51, 'c'));
    EXPECT_EQ(lines[0].left, left);
    EXPECT_EQ(lines[0].right, right);
    EXPECT_EQ(lines[0].top, 600);
    EXPECT_EQ(lines[1].top, 600 + line_h);
    // The drawn box reaches one inch below the line itself: 600 + 104 + 600 = 1304. The page limit
    // is tested against this box, not against the text.
    EXPECT_EQ(lines[0].bottom, 600 + line_h + 600);
}

TEST(UI_Print_Formatter, zero_width_line_still_advances_one_byte_per_piece) {
    Print_Fixture f;
    // The indents take 4 inches from each side of a line that is only 6.75 inches wide. A piece
    // must still take one byte, or the layout would never get to the end of the text.
    f.formatter->set_indents(4.0F, 0, 4.0F); // no width left
    f.formatter->write_text("xyz", true);
    f.finish();
    const auto lines = f.body_lines(0);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "x");
    EXPECT_EQ(lines[2].text, "z");
}

TEST(UI_Print_Formatter, blank_line_at_page_top_does_nothing_and_line_feeds_become_blanks) {
    Print_Fixture f;
    f.formatter->write_blank_line();
    // The position is still 0 and not the top margin of 600, because the blank line did not start
    // the page. The first real line then lands at 600.
    EXPECT_EQ(f.formatter->y(), 0);
    // The line feed ends the line and is itself kept as a blank, hence "one " with a blank at its
    // end.
    f.formatter->write_text("one\ntwo", true);
    f.finish();
    const auto lines = f.body_lines(0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "one ");
    EXPECT_EQ(lines[1].text, "two");
    EXPECT_EQ(lines[0].top, 600);
}

TEST(UI_Print_Formatter, page_ends_when_the_line_box_reaches_the_bottom_limit) {
    // A line box is one inch taller than the line: lines fit while top + 104 + 600 < 6000,
    // so tops 600, 704, ..., 600 + 45 * 104 = 5280 (46 lines) fit and the 47th starts page 2.
    Print_Fixture f;
    for (int i = 0; i < 47; ++i) {
        f.formatter->write_text("L" + std::to_string(i), true);
    }
    f.finish();
    // The last line that fits has its box end at 5280 + 104 + 600 = 5984. The 47th would end at
    // 5384 + 704 = 6088, past 6000, and goes to the top of page 2.
    ASSERT_EQ(f.job.pages().size(), 2u);
    EXPECT_EQ(f.body_lines(0).size(), 46u);
    EXPECT_EQ(f.body_lines(0).back().top, 5280);
    ASSERT_EQ(f.body_lines(1).size(), 1u);
    EXPECT_EQ(f.body_lines(1)[0].text, "L46");
    EXPECT_EQ(f.body_lines(1)[0].top, 600);
}

TEST(UI_Print_Formatter, page_break_estimate_only_in_the_lower_half) {
    Print_Fixture f;
    // Upper half: false whatever is asked.
    f.formatter->write_text("x", true);
    // Only one line is written so far, so y is 704, well above the middle of the page at 3000.
    // Even 100 lines of each kind do not ask for a break there.
    EXPECT_FALSE(f.formatter->needs_page_break(100, 100, 100));
    // y after 28 lines: 600 + 28 * 104 = 3512, past 3000.
    for (int i = 1; i < 28; ++i) {
        f.formatter->write_text("x", true);
    }
    // The sums below all start from 3512, so the test stops here if the position is different.
    ASSERT_EQ(f.formatter->y(), 3512);
    // Body, with the inch every line keeps free below it: (6000 - 600 - 3512) / 104 = 18.2
    // lines still fit.
    EXPECT_FALSE(f.formatter->needs_page_break(0, 0, 18));
    // One line more than fits: 3512 + 19 * 104 + 600 = 6088, while 18 lines end at 5984.
    EXPECT_TRUE(f.formatter->needs_page_break(0, 0, 19));
    // 0 body lines count as one.
    EXPECT_FALSE(f.formatter->needs_page_break(0, 0, 0));
    // A title line: 14 points -> 117 + 29 + 1 = 147, plus 75 before and 75 after.
    EXPECT_TRUE(f.formatter->needs_page_break(7, 0, 1));  // 3512+600+104+7*297 = 6295
    // Five title lines with one body line end at 5701, below the limit of 6000, where seven reach
    // 6295.
    EXPECT_FALSE(f.formatter->needs_page_break(5, 0, 1)); // 3512+600+104+5*297 = 5701
}

// What the estimate answers is what the layout then does: a heading and the three lines
// after it, kept together when the estimate says they fit, whatever line the page holds.
TEST(UI_Print_Formatter, a_heading_the_estimate_keeps_stays_with_its_first_lines) {
    // Starts where the estimate begins to matter, in the lower half, and goes past the 46 lines of
    // a full page, so the heading also meets a page that has just filled up and one that has just
    // begun.
    for (int before = 28; before < 50; ++before) {
        SCOPED_TRACE(before);
        Print_Fixture f;
        for (int i = 0; i < before; ++i) {
            f.formatter->write_text("x", true);
        }
        const int page_before = f.formatter->page_number();
        // Asks for one heading and three body lines, exactly what is written below; other counts
        // would make the comparison meaningless.
        const bool breaks = f.formatter->needs_page_break(1, 0, 3);
        if (breaks) {
            f.formatter->new_page();
        }
        f.formatter->use_section_heading_style();
        f.formatter->write_text("Drill", true);
        // Read after the heading is written, because writing it may itself turn the page.
        const int heading_page = f.formatter->page_number();
        f.formatter->use_body_style();
        for (int i = 0; i < 3; ++i) {
            f.formatter->write_text("line", true);
        }
        EXPECT_EQ(f.formatter->page_number(), heading_page) << "the heading is left alone";
        // Without a requested break the heading must still be on the page that was open before, so
        // the estimate may not say yes to something the layout then moves.
        if (!breaks) {
            EXPECT_EQ(heading_page, page_before) << "a break the estimate did not ask for";
        }
        f.finish();
    }
}

TEST(UI_Print_Formatter, header_and_footer_tokens) {
    struct Case {
        const char* name;
        std::string templ;
        std::string expected;
    };
    // An unknown code such as &q stays as it is. In the last case 75 characters plus the 6 of
    // "Bridge" make 81, so the name is left out, but its length still counts and the "zz" after it
    // finds no room either.
    const Case cases[] = {
        {"project then unknown code", "&N&q", "Bridge&q"},
        {"page in both cases", "&p/&P", "1/1"},
        {"date", "&d", "3/14/2001"},
        {"date and time", "&t", "3/14/2001  09:07.05"},
        {"ampersand at the end", "a&", "a&"},
        {"cut at 80", std::string(100, 'h'), std::string(80, 'h')},
        {"token that would reach 80 is dropped but counted", std::string(75, 'h') + "&N" + "zz",
         std::string(75, 'h')},
    };
    Print_Fixture f;
    for (const Case& c : cases) {
        EXPECT_EQ(f.formatter->expand_page_text(c.templ), c.expected) << c.name;
    }
    // A project not named yet.
    f.model.project->set_name("");
    EXPECT_EQ(f.formatter->expand_page_text("Project: &N;"), "Project: Untitled;");
}

TEST(UI_Print_Formatter, roman_numerals) {
    // Numbers above 50 stay at "l", as 51 and 300 show, so a contents list longer than that
    // repeats its last page number.
    const std::pair<int, const char*> cases[] = {{1, "i"},    {3, "iii"}, {4, "iv"},    {9, "ix"},
                                                 {14, "xiv"}, {40, "xl"}, {49, "xlix"}, {50, "l"},
                                                 {51, "l"},   {300, "l"}};
    for (const auto& [n, text] : cases) {
        EXPECT_EQ(UI_Print_Formatter::roman_numeral(n), text) << n;
    }
}

TEST(UI_Print_Formatter, header_and_footer_drawn_at_page_start) {
    Print_Fixture f;
    f.formatter->write_text("body", true);
    f.finish();
    // Reads all texts and not just the body lines, since header and footer lack the flag
    // body_lines looks for. They are drawn when the page starts and therefore come before the
    // body.
    const auto texts = drawn_texts(f.job.pages().at(0));
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "H 1");
    // DT_NOPREFIX keeps an ampersand in the text from being taken as an underline mark.
    EXPECT_EQ(texts[0].flags, gdi::DT_RIGHT | gdi::DT_NOPREFIX);
    EXPECT_EQ(texts[0].top, 300);
    EXPECT_EQ(texts[1].text, "F 1");
    EXPECT_EQ(texts[1].flags, gdi::DT_CENTER | gdi::DT_NOPREFIX);
    EXPECT_EQ(texts[1].top, bottom + 2 * line_h);
    // The footer box starts two lines below the bottom limit, at 6208, and is one and a half lines
    // high, ending at 6364.
    EXPECT_EQ(texts[1].bottom, bottom + 3 * line_h + line_h / 2);
}

TEST(UI_Print_Formatter, contents_pages_in_roman_numerals) {
    Print_Fixture f;
    // The entries sit on pages 1 and 2, and these numbers must appear in the contents even though
    // the contents are printed last, on a third page with its own count starting at i.
    f.formatter->add_toc_entry("Pools", 0, true);
    f.formatter->new_page();
    f.formatter->add_toc_entry("Facts", 1, true);
    f.formatter->write_table_of_contents();
    f.finish();
    ASSERT_EQ(f.job.pages().size(), 3u);
    const auto texts = drawn_texts(f.job.pages().at(2));
    EXPECT_EQ(texts[0].text, "H i");
    const auto lines = f.body_lines(2);
    // The title is one line and an entry is two, its name with the dots and its page number, which
    // are drawn separately: 1 + 2 * 2 = 5.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].text, "Table of Contents");
    EXPECT_EQ(lines[0].flags & gdi::DT_CENTER, gdi::DT_CENTER);
    EXPECT_EQ(lines[1].text.substr(0, 7), "Pools .");
    EXPECT_EQ(lines[2].text, "1");
    // The page number has a column of its own, 300 pixels wide, at the right margin, so numbers
    // line up whatever the length of the names.
    EXPECT_EQ(lines[2].left, right - 300);
    EXPECT_EQ(lines[3].left, left + 300); // indented one tab
    EXPECT_EQ(lines[4].text, "2");
}

TEST(UI_Print_Formatter, kit_form_turns_pages_and_turns_them_back) {
    Print_Fixture f(true);
    f.formatter->write_text("framed", true);
    // The framed page is ended before the form is switched off, so the switch affects only the
    // page that follows.
    f.formatter->new_page();
    f.formatter->set_kit_form_on(false);
    f.formatter->write_text("plain", true);
    f.formatter->insert_graphics(Qx_Text_Formatter::graphics_cover_sheet, nullptr, "", 0);
    f.formatter->write_text("after", true);
    f.finish();
    // 2 is landscape and 1 portrait: the framed page, the plain page, the cover sheet, which is
    // turned even with the form off, and the text after it.
    const std::vector<int> expected{2, 1, 2, 1};
    EXPECT_EQ(f.job.page_orientations(), expected);
    // The printer object must be back in portrait too, or the next job using it would start
    // turned.
    EXPECT_EQ(f.printer.orientation(), 1);
}

TEST(UI_Print_Formatter, failing_page_sets_aborted_and_stops_the_layout) {
    Print_Fixture f;
    f.job.fail_page_at(2);
    // Page 1 holds 46 lines, so the failure comes when the 47th needs page 2. The bound of 100
    // ends the loop if the formatter never reports it.
    for (int i = 0; i < 100 && !f.formatter->is_aborted(); ++i) {
        f.formatter->write_text("line", true);
    }
    EXPECT_TRUE(f.formatter->is_aborted());
    const int lines_before = f.formatter->line_count();
    // This text would fill six lines, yet the count must not move: after a failure nothing more is
    // laid out.
    f.formatter->write_text(std::string(500, 'w'), false);
    EXPECT_EQ(f.formatter->line_count(), lines_before);
    f.finish();
    EXPECT_EQ(f.job.pages().size(), 1u);
}

TEST(UI_Print_Formatter, without_printer_pages_keep_their_orientation) {
    // The kit form is on, which would turn the page to landscape, but with no printer to change,
    // the page stays at 1.
    Print_Fixture f(true, false);
    f.formatter->write_text("x", true);
    f.finish();
    EXPECT_EQ(f.job.page_orientations(), std::vector<int>{1});
}

TEST(UI_Print_Formatter, header_block_text_is_dropped_and_counts_follow_the_layout) {
    Print_Fixture f;
    f.formatter->begin_header();
    f.formatter->write_text("dropped", true);
    f.formatter->end_header();
    EXPECT_TRUE(f.formatter->is_page_empty());
    // Counting uses the same line breaking as writing, 99 characters and then 51, but writes
    // nothing: the page number below is still 1. Empty text counts as no line.
    EXPECT_EQ(f.formatter->count_text_lines(std::string(150, 'c')), 2);
    EXPECT_EQ(f.formatter->count_text_lines(""), 0);
    EXPECT_EQ(f.formatter->page_number(), 1);
    // Puts something on page 1 first, since a page break on an empty page prints nothing.
    f.formatter->write_page_number();
    f.formatter->new_page();
    EXPECT_EQ(f.formatter->page_number(), 2);
}

} // namespace

namespace {

// Draws every diagram as a page of its own and notes its name.
class Recording_Drawers : public UI3_Print_Drawers {
public:
    // The name is noted between start_page and end_page, so one entry in drawn stands for one page
    // asked for by the formatter.
    void print_diagram(UI_Print_Formatter& f, Qx3_Diagram& diagram) override {
        f.start_page();
        drawn.push_back(diagram.name_text());
        f.end_page();
    }
    // Node lists and matrices play no part in the test, but the base class needs a body for them.
    void print_node_list(UI_Print_Formatter&, int) override {}
    void print_matrix(UI_Print_Formatter&, Qx3_Process_Flow&) override {}

    std::vector<std::string> drawn;
};

TEST(UI3_Print_Formatter, diagrams_go_on_kit_form_pages_of_their_own) {
    Report_Project model;
    model.project->set_name("Bridge");
    Qx3_Process_Flow* flow = model.flow("Assemble Frame");
    Qx_Glossary* context = model.keep(flow->obtain_context());
    context->replace_text("Welded frames");
    UI3_User_Options options;
    options.print_text_options().font_size = 10;
    gdi::Recording_Printer job;
    W_Printer printer;
    printer.set_print_data(Print_Data{"rec", "Recorder", "", Printer_Mode{}});
    ASSERT_GT(job.start_doc("Kalvex:  "), 0);
    // Declared outside the block below, so it outlives the formatter that holds its address and
    // its list can be read after printing.
    Recording_Drawers drawers;
    std::vector<std::string>& drawn = drawers.drawn;
    {
        // Without drawers no picture is offered; the cover sheet is the formatter's own.
        gdi::Recording_Printer other;
        ASSERT_GT(other.start_doc("Kalvex:  "), 0);
        UI3_Print_Formatter without(other, options, model.project.get(), &printer, nullptr);
        // Goes through the picture kinds by number, which relies on their constants following one
        // another from diagram to matrix.
        for (int kind = Qx_Text_Formatter::graphics_diagram;
             kind <= Qx_Text_Formatter::graphics_matrix; ++kind) {
            EXPECT_FALSE(without.supports_graphics(kind, flow)) << kind;
        }
        EXPECT_TRUE(without.supports_graphics(Qx_Text_Formatter::graphics_cover_sheet, nullptr));
    }
    {
        UI3_Print_Formatter f(job, options, model.project.get(), &printer, &drawers);
        ASSERT_TRUE(f.supports_graphics(Qx_Text_Formatter::graphics_diagram, flow));
        f.write_text("before", true);
        // The title and level given here make the single contents entry counted below; the text
        // before and after it adds none.
        f.insert_graphics(Qx_Text_Formatter::graphics_diagram, flow, "Assemble Frame", 1);
        f.write_text("after", true);
        EXPECT_EQ(f.table_of_contents().count(), 1);
        EXPECT_EQ(f.kit_form().title(), "Assemble Frame");
    }
    job.end_doc();
    EXPECT_EQ(drawn, std::vector<std::string>{"Assemble Frame"});
    // Text pages keep the printer's portrait; the diagram page is turned and framed with the
    // diagram's context.
    EXPECT_EQ(job.page_orientations(), (std::vector<int>{1, 2, 1}));
    const auto texts = drawn_texts(job.pages().at(1));
    // The context is looked for on the second page, where the frame is drawn, although the drawer
    // itself writes no text there; it must come from the kit form.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const Drawn_Text& t) { return t.text == "Welded frames"; }));
}

} // namespace
