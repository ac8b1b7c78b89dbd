#include "platform/gdi/Draw_Text_Layout.h"
#include "platform/gdi/Record_Dc.h"

#include <gtest/gtest.h>

namespace gdi {
namespace {

// Fonts of character height 8 on the recording context: characters 4 wide, lines 10 high.
void use_small_font(Dc& dc) {
    Font font;
    // The recording context makes a character half as wide as the font height and a line a quarter
    // higher than it, so 8 gives 4 and 10.
    font.log.height = -8;
    dc.select_font(font);
}

// Here expected is the rectangle after the measuring call has rewritten it, and height is the
// value the call returns.
struct Calc_Case {
    const char* name;
    const char* text;
    Rect rect;
    unsigned format;
    Rect expected;
    int height;
};

class Draw_Text_Calc : public ::testing::TestWithParam<Calc_Case> {};

// Must agree with the font chosen in use_small_font, or the two halves of the calc test would
// measure differently.
class Four_Wide final : public Text_Measure {
public:
    int width(std::string_view text) const override { return 4 * static_cast<int>(text.size()); }
};

TEST_P(Draw_Text_Calc, answers_the_rectangle_of_the_text) {
    const Calc_Case& c = GetParam();
    Record_Dc dc;
    use_small_font(dc);
    // The measuring call writes its answer into the rectangle, so it gets a copy and c.rect stays
    // intact for the layout call further down.
    Rect rect = c.rect;
    EXPECT_EQ(dc.draw_text(c.text, rect, c.format | DT_CALCRECT), c.height);
    EXPECT_EQ(rect, c.expected);
    EXPECT_TRUE(dc.metafile().records().size() == 1) << "CALCRECT records nothing but the font";
    // The full layout, which draws, answers the same as the measuring one above.
    const Draw_Text_Result layout = layout_draw_text(c.text, c.rect, c.format, Four_Wide{}, 10);
    EXPECT_EQ(layout.calc_rect, c.expected);
    EXPECT_EQ(layout.height, c.height);
}

constexpr unsigned wrap = DT_WORDBREAK;
// Left and top stay as given; right and bottom follow from the text. In word_break_at_blank the
// text needs 11 * 4 = 44 but has 40, so "ccc" moves down: the longest line "aaa bbb" gives 28 and
// two lines give 20. A word that does not fit even alone is not cut but widens the answer, as 13
// letters give 52. Empty text has no line and height 0, except with DT_SINGLELINE, where one line
// of 10 remains.
const Calc_Case calc_cases[] = {
    {"one_line", "abc", {0, 0, 40, 100}, 0, {0, 0, 12, 10}, 10},
    {"offset_rect_keeps_left_top", "abc", {5, 7, 40, 100}, 0, {5, 7, 17, 17}, 10},
    {"crlf_ends_a_line", "ab\r\ncdef", {0, 0, 40, 100}, 0, {0, 0, 16, 20}, 20},
    {"lf_ends_a_line", "abcdef\ncd", {0, 0, 40, 100}, 0, {0, 0, 24, 20}, 20},
    {"final_line_end_opens_no_line", "ab\r\n", {0, 0, 40, 100}, 0, {0, 0, 8, 10}, 10},
    {"empty_line_between", "ab\n\ncd", {0, 0, 40, 100}, 0, {0, 0, 8, 30}, 30},
    {"no_wrap_without_wordbreak", "aaa bbb ccc", {0, 0, 40, 100}, 0, {0, 0, 44, 10}, 10},
    {"word_break_at_blank", "aaa bbb ccc", {0, 0, 40, 100}, wrap, {0, 0, 28, 20}, 20},
    {"blanks_at_break_dropped", "aaaa     bbbb", {0, 0, 20, 100}, wrap, {0, 0, 16, 20}, 20},
    {"wide_word_kept_whole", "abcdefghijklm xy", {0, 0, 40, 100}, wrap, {0, 0, 52, 20}, 20},
    {"wide_word_after_short_one", "xy abcdefghijklm", {0, 0, 40, 100}, wrap, {0, 0, 52, 20}, 20},
    {"box_sample_ampersand_j10", "&\r\nJ10", {0, 0, 1, 1}, wrap | DT_NOPREFIX, {0, 0, 12, 20}, 20},
    {"double_ampersand_shows_one", "a&&b", {0, 0, 40, 100}, 0, {0, 0, 12, 10}, 10},
    {"prefix_takes_no_room", "&File", {0, 0, 40, 100}, 0, {0, 0, 16, 10}, 10},
    {"noprefix_shows_both", "a&&b", {0, 0, 40, 100}, DT_NOPREFIX, {0, 0, 16, 10}, 10},
    {"singleline_ignores_line_ends", "ab\ncd", {0, 0, 40, 100}, DT_SINGLELINE, {0, 0, 20, 10}, 10},
    {"empty_text", "", {3, 4, 40, 100}, 0, {3, 4, 3, 4}, 0},
    {"empty_singleline_has_a_line", "", {3, 4, 40, 100}, DT_SINGLELINE, {3, 4, 3, 14}, 10},
    {"center_keeps_left", "ab", {0, 0, 40, 100}, DT_CENTER, {0, 0, 8, 10}, 10},
};

// The row names become test names, which googletest requires to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, Draw_Text_Calc, ::testing::ValuesIn(calc_cases),
                         [](const auto& row) { return std::string(row.param.name); });

// One entry in origins belongs to each entry in lines; the test walks both with the same index, so
// a new row must give them equal lengths.
struct Place_Case {
    const char* name;
    const char* text;
    unsigned format;
    std::vector<Point> origins;
    std::vector<std::string> lines;
};

class Draw_Text_Place : public ::testing::TestWithParam<Place_Case> {};

TEST_P(Draw_Text_Place, places_each_line) {
    const Place_Case& c = GetParam();
    const Draw_Text_Result r = layout_draw_text(c.text, {0, 0, 40, 30}, c.format, Four_Wide(), 10);
    // Has to be an ASSERT: with a differing count the loop below would index past the end of the
    // expected lines.
    ASSERT_EQ(r.lines.size(), c.lines.size());
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        EXPECT_EQ(r.lines[i].text, c.lines[i]) << i;
        EXPECT_EQ((Point{r.lines[i].x, r.lines[i].y}), c.origins[i]) << i;
    }
}

// The rectangle is 40 by 30 and "ab" is 8 wide, so centring gives (40 - 8) / 2 = 16 and right
// alignment 32. Vertically, (30 - 10) / 2 = 10 and 30 - 10 = 20 apply only together with
// DT_SINGLELINE. Wrapped lines are centred one by one: 28 wide starts at 6, 12 wide at 14.
const Place_Case place_cases[] = {
    {"left_top", "ab", 0, {{0, 0}}, {"ab"}},
    {"center", "ab", DT_CENTER, {{16, 0}}, {"ab"}},
    {"right", "ab", DT_RIGHT, {{32, 0}}, {"ab"}},
    {"vcenter_singleline", "ab", DT_VCENTER | DT_SINGLELINE, {{0, 10}}, {"ab"}},
    {"vcenter_needs_singleline", "ab", DT_VCENTER, {{0, 0}}, {"ab"}},
    {"bottom_singleline", "ab", DT_BOTTOM | DT_SINGLELINE, {{0, 20}}, {"ab"}},
    {"centered_wrapped_lines",
     "aaa bbb ccc",
     DT_CENTER | DT_WORDBREAK,
     {{6, 0}, {14, 10}},
     {"aaa bbb", "ccc"}},
    {"leading_blanks_of_a_paragraph_kept", "  ab", 0, {{0, 0}}, {"  ab"}},
};

INSTANTIATE_TEST_SUITE_P(Table, Draw_Text_Place, ::testing::ValuesIn(place_cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Draw_Text_Prefix, single_ampersand_marks_the_next_character) {
    const Draw_Text_Result r =
        layout_draw_text("Save &As\nx&&y", {0, 0, 99, 99}, 0, Four_Wide(), 10);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].text, "Save As");
    // The position counts in the shown text of its own line, after the ampersand has gone: "Save "
    // takes 0 to 4, so the A is 5. A doubled ampersand marks nothing and gives -1.
    EXPECT_EQ(r.lines[0].underline, 5);
    EXPECT_EQ(r.lines[1].text, "x&y");
    EXPECT_EQ(r.lines[1].underline, -1);
}

TEST(Draw_Text_Prefix, noprefix_underlines_nothing) {
    const Draw_Text_Result r =
        layout_draw_text("&File", {0, 0, 99, 99}, DT_NOPREFIX, Four_Wide(), 10);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0].text, "&File");
    EXPECT_EQ(r.lines[0].underline, -1);
}

TEST(Draw_Text_Record, drawing_records_one_call_with_its_format) {
    Record_Dc dc;
    use_small_font(dc);
    Rect rect{0, 0, 40, 30};
    EXPECT_EQ(dc.draw_text("aaa bbb ccc", rect, DT_WORDBREAK), 20);
    const auto& recs = dc.metafile().records();
    // The font selection is the first record. The drawing adds just one more, holding the whole
    // text and its flags, although the returned 20 shows that it was laid out as two lines.
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[1].op, Dc_Op::draw_text);
    EXPECT_EQ(recs[1].flags, DT_WORDBREAK);
    EXPECT_EQ(recs[1].text, "aaa bbb ccc");
    EXPECT_EQ(rect, (Rect{0, 0, 40, 30})) << "drawing leaves the rectangle alone";
}

} // namespace
} // namespace gdi
