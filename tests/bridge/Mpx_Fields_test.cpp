/*
 * Checks the small text helpers that take MPX records apart: items of a line, names, predecessor
 * lists, whole numbers, durations, dates and notes. Each test walks a table of inputs and expected
 * results and calls the helper directly, without a file or database. Where a helper can refuse its
 * input, a Recording_User stands in for the screen, so the text, title and style of the box and
 * the mouse pointer can be checked too.
 */
#include "bridge/to_model/Mpx_Fields.h"

#include "bridge/Fw_User.h"
#include "bridge/to_model/Mpx_Predecessors.h"
#include "tests/bridge/Recording_User.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The three ways to take one item, named so that a table row can choose between them; take() makes
// the call.
enum class Routine { field, stripped, field_or_last };

struct Field_Case {
    const char* name;
    Routine routine;
    const char* line;
    // Counted from 1 with the record number as item 1, so item 3 of "50,1,Design,5d" is "Design".
    int n;
    const char* value;
};

ado::Status take(Routine routine, const std::string& line, int n, std::string& out) {
    switch (routine) {
    case Routine::field:
        return fw::mpx_field(line, n, out);
    case Routine::stripped:
        return fw::mpx_field_stripped(line, n, out);
    case Routine::field_or_last:
        return fw::mpx_field_or_last(line, n, out);
    }
    return ado::ok;
}

TEST(Mpx_Fields_test, ItemsOfRecordLines) {
    // The plain routine needs a separator after an item, so "5d" at the end of "50,1,Design,5d"
    // reads empty; the last-field routine returns such an item. In these rows the plain routine
    // unwraps quotes at items 3, 4 and 8 and leaves them on at item 5, where the stripped one
    // takes them off.
    const Field_Case cases[] = {
        {"third item", Routine::field, "50,1,Design,5d", 3, "Design"},
        {"second item", Routine::field, "50,1,Design,5d", 2, "1"},
        {"last item reads empty", Routine::field, "50,1,Design,5d", 4, ""},
        {"past the end reads empty, not counted again from the start", Routine::field,
         "50,1,Design,5d", 9, ""},
        {"past the end of a line without comma", Routine::field, "second line", 3, ""},
        {"quoted item 3 with a comma", Routine::field, "70,1,\"Design, phase 1\",5d,x", 3,
         "Design, phase 1"},
        {"the item after a quoted item 3", Routine::field, "70,1,\"Design, phase 1\",5d,x", 4,
         "5d"},
        {"quoted item 4 with commas", Routine::field, "70,1,2,\"A, B, C\",5d,", 4, "A, B, C"},
        {"the item after a quoted item 4", Routine::field, "70,1,2,\"A, B, C\",5d,", 5, "5d"},
        {"quoted item 8 with a comma", Routine::field, "70,1,2,3,4,5,6,\"a,b\",9,", 8, "a,b"},
        {"the item after a quoted item 8", Routine::field, "70,1,2,3,4,5,6,\"a,b\",9,", 9, "9"},
        {"empty quotes at item 8 pass", Routine::field, "70,1,2,3,4,5,6,\"\",9,", 8, ""},
        {"a quoted item 5 keeps its quotes", Routine::field, "70,1,2,3,\"x\",y", 5, "\"x\""},
        {"a quoted item 5 stripped", Routine::stripped, "70,1,2,3,\"x\",y", 5, "x"},
        {"a quoted predecessor list with commas", Routine::stripped,
         "70,1,1,Name,5d,Yes,1,,\"1,2SS\",,3", 9, "1,2SS"},
        {"stripped takes item 8 as plain", Routine::stripped, "70,1,2,3,4,5,6,\"a,b\",9,", 8,
         "a,b"},
        {"an unclosed quote reads empty", Routine::field, "70,1,\"Design,5d", 3, ""},
        {"the last item by the last-field rule", Routine::field_or_last,
         "30,/home/ann/plan.mpx, Vorn,,,3/7/2027", 6, "3/7/2027"},
        {"an item with a comma after it", Routine::field_or_last, "30,x,,,,1/2/2027,more", 6,
         "1/2/2027"},
        {"the last-field rule past the end", Routine::field_or_last, "30,x,y", 6, ""},
    };
    Recording_User user;
    for (const Field_Case& c : cases) {
        // A start value no case expects, so a routine that returned ok without writing an empty
        // result would be caught.
        std::string out = "untouched";
        EXPECT_EQ(take(c.routine, c.line, c.n, out), ado::ok) << c.name;
        EXPECT_EQ(out, c.value) << c.name;
    }
    EXPECT_TRUE(user.boxes.empty());
}

TEST(Mpx_Fields_test, QuotedNamesThatAreRefused) {
    struct Case {
        const char* name;
        Routine routine;
        const char* line;
        int n;
        const char* title;
    };
    // Asking for item 5 is refused because of the empty quotes at item 3, which the walk has to
    // pass; at item 8 empty quotes are let through. The titles differ by a full stop between the
    // two routines, and the comparison is exact.
    const Case cases[] = {
        {"empty quotes at item 3", Routine::field, "50,1,\"\",x,", 3,
         "Project to Kalvex Translator"},
        {"a doubled quote at item 4", Routine::field, "50,1,2,\"a\"\"b\",x", 4,
         "Project to Kalvex Translator"},
        {"asking for a later item passes the refused one", Routine::field, "50,1,\"\",x,", 5,
         "Project to Kalvex Translator"},
        {"stripped: empty quotes at item 3", Routine::stripped, "50,1,\"\",x,", 3,
         "Project to Kalvex Translator."},
    };
    for (const Case& c : cases) {
        Recording_User user;
        // Set to the hourglass first, so that the default pointer expected below shows the refusal
        // put it back.
        user.pointer = fw::pointer_hourglass;
        std::string out;
        EXPECT_EQ(take(c.routine, c.line, c.n, out), fw::conversion_refused) << c.name;
        ASSERT_EQ(user.boxes.size(), 1U) << c.name;
        EXPECT_EQ(user.boxes[0].text, "Ferrowind requires that Task and Resource names do not "
                                      "have double quotes.  Please change '" +
                                          std::string(c.line) + "'.");
        EXPECT_EQ(user.boxes[0].title, c.title);
        EXPECT_EQ(user.boxes[0].style, fw::mb_ok | fw::mb_icon_critical);
        EXPECT_EQ(user.pointer, fw::pointer_default) << c.name;
    }
}

// The last item is what follows the last separator, so a line without any has none and reads
// empty.
TEST(Mpx_Fields_test, LastItems) {
    EXPECT_EQ(fw::mpx_last_field("50,1,Design"), "Design");
    EXPECT_EQ(fw::mpx_last_field("50,1,"), "");
    EXPECT_EQ(fw::mpx_last_field("Design"), "");
}

// Records taken apart whole, as planning programs quote any field; and a semicolon file's
// item walk.
TEST(Mpx_Fields_test, WholeLinesAndOtherSeparators) {
    struct Case {
        const char* line;
        char separator;
        std::vector<std::string> texts;
        std::vector<bool> refused;
    };
    // Here quotes come off at any position, and a refused item still gets its text: "A ""B"""
    // reads A "B" with the flag set. An unclosed quote runs to the end of the line, commas
    // included, where mpx_field reads it as empty. A separator at the end adds one more, empty
    // item.
    const Case cases[] = {
        {"70,\"Second Task\",2,\"1,2\",",
         ',',
         {"70", "Second Task", "2", "1,2", ""},
         {false, false, false, false, false}},
        {"50;\"A \"\"B\"\"\";\"\";x", ';', {"50", "A \"B\"", "", "x"}, {false, true, true, false}},
        {"70,\"open,to the end", ',', {"70", "open,to the end"}, {false, false}},
        {"70,\"a\"b,c", ',', {"70", "ab", "c"}, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<fw::Mpx_Item> items = fw::mpx_items(c.line, c.separator);
        ASSERT_EQ(items.size(), c.texts.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].text, c.texts[i]);
            EXPECT_EQ(items[i].refused_as_name, c.refused[i]);
        }
    }
    std::string out;
    ASSERT_EQ(fw::mpx_field("70;1;\"Sägen; fein\";1,5t;", 3, out, ';'), ado::ok);
    EXPECT_EQ(out, "Sägen; fein");
    ASSERT_EQ(fw::mpx_field("70;1;\"Sägen; fein\";1,5t;", 4, out, ';'), ado::ok);
    EXPECT_EQ(out, "1,5t");
    EXPECT_EQ(fw::mpx_last_field("70;1;2,5", ';'), "2,5");
    // The decimal sign comes before the grouping sign: "1.234,5t" loses its dot and has its comma
    // turned into a point. Where the decimal sign is already a point the text comes back as it
    // was, grouping comma included.
    EXPECT_EQ(fw::mpx_number_text("1.234,5t", ',', '.'), "1234.5t");
    EXPECT_EQ(fw::mpx_number_text("1,234.5d", '.', ','), "1,234.5d");
}

// Relation codes in English and German, lags and start-to-finish relations counted, the list
// handed on with commas and English codes.
TEST(Mpx_Fields_test, PredecessorListsOfEitherLanguage) {
    struct Case {
        const char* text;
        char separator;
        const char* list;
        int start_to_finish;
        int lags;
    };
    // EA, AA, EE and AE become FS, SS, FF and SF. Lags are dropped from the list and counted, but
    // +0t is no lag, so the third text counts 2 for its three entries. With ';' as separator the
    // comma in "2,5t" belongs to the number. An unknown code becomes FS, a number without a code
    // stays bare, and an empty entry keeps its place.
    const Case cases[] = {
        {"", ',', "", 0, 0},
        {"1,2SS,3ff", ',', "1,2SS,3FF", 0, 0},
        {"1EA;2aa;3EE;4AE", ';', "1FS,2SS,3FF,4SF", 1, 0},
        {"1EA+2,5t;2AA-1t;3EE+0t", ';', "1FS,2SS,3FF", 0, 2},
        {"4SF+2d,5FS+1ed", ',', "4SF,5FS", 1, 1},
        {",5", ',', ",5", 0, 0},
        {" 7 SS", ',', "7SS", 0, 0},
        {"8XY", ',', "8FS", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const fw::Mpx_Predecessors read = fw::read_mpx_predecessors(c.text, c.separator);
        EXPECT_EQ(read.list, c.list);
        EXPECT_EQ(read.start_to_finish, c.start_to_finish);
        EXPECT_EQ(read.lags, c.lags);
    }
}

TEST(Mpx_Fields_test, PlainIntegers) {
    struct Case {
        const char* text;
        bool integer;
        bool fits;
        std::int32_t value;
    };
    // With the limit at 32767, 40000 is still an integer but does not fit, and its value reads 0;
    // so does 99999999999, which is too long for 32 bits. A caller has to look at fits before
    // using the value. Blanks, signs without digits, grouping commas and exponents make a text no
    // integer.
    const Case cases[] = {
        {"12", true, true, 12},    {"-3", true, true, -3},          {"32767", true, true, 32767},
        {"40000", true, false, 0}, {"99999999999", true, false, 0}, {"1,000", false, false, 0},
        {" 1e3", false, false, 0}, {"1.5", false, false, 0},        {"", false, false, 0},
        {"-", false, false, 0},    {"7 ", false, false, 0},
    };
    for (const Case& c : cases) {
        const fw::Plain_Integer read = fw::plain_integer(c.text, 32767);
        EXPECT_EQ(read.integer, c.integer) << c.text;
        EXPECT_EQ(read.fits, c.fits) << c.text;
        EXPECT_EQ(read.value, c.value) << c.text;
    }
}

TEST(Mpx_Fields_test, DurationsInDays) {
    struct Case {
        std::int16_t units;
        const char* duration;
        const char* days;
    };
    // A unit in the text wins over the units passed in, so "4h" in minutes is 0.50. A day counts
    // 480 minutes or 8 hours and a week 5 days: 90m is 90 / 480 = 0.1875, shown as 0.19, and 3w is
    // 15.00. A text without a readable number gives "1", with no decimals.
    const Case cases[] = {
        {fw::units_minutes, "480", "1.00"}, {fw::units_minutes, "12", "0.03"},
        {fw::units_minutes, "4h", "0.50"},  {fw::units_hours, "12", "1.50"},
        {fw::units_hours, "3w", "15.00"},   {fw::units_hours, "90m", "0.19"},
        {fw::units_hours, "2d", "2.00"},    {fw::units_hours, "x", "1"},
        {fw::units_hours, "", "1"},         {fw::units_hours, "ad", "1"},
        {fw::units_days, "12", "12.00"},    {fw::units_days, "5d", "5.00"},
        {fw::units_weeks, "12", "60.00"},   {fw::units_weeks, "2w", "10.00"},
        {fw::units_days, "1.5d", "1.50"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fw::duration_to_days(c.duration, c.units), c.days)
            << c.duration << " in units " << c.units;
    }
}

TEST(Mpx_Fields_test, DateTextFromTheFirstDigit) {
    struct Case {
        const char* text;
        std::int32_t code_page;
        const char* date;
    };
    // Under code page 932 the result stops after eight characters, so "2027/03/07 08:00" ends at
    // "2027/03/", while "3/7/2027" just fits. A digit that is the last character starts no date:
    // "Day 7" reads empty, "7x" does not.
    const Case cases[] = {
        {"Mon 3/7/2027", 437, "3/7/2027"},
        {"2027/03/07 08:00", 437, "2027/03/07 08:00"},
        {"2027/03/07 08:00", 932, "2027/03/"},
        {"Mon 3/7/2027", 932, "3/7/2027"},
        {"Monday", 437, ""},
        {"Day 7", 437, ""},
        {"7x", 437, "7x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fw::date_text_from_first_digit(c.text, c.code_page), c.date)
            << c.text << " at " << c.code_page;
    }
}

TEST(Mpx_Fields_test, NoteTexts) {
    // The character 0x7f stands for a line end, outer quotes come off and doubled ones are halved,
    // but a single quote mark alone is kept. In new cases, a text that goes on with a digit or a
    // letter from a to f right after \x7f must be split into two literals, or the escape swallows
    // it.
    EXPECT_EQ(fw::mpx_note_text("\"Line one\x7fLine two\x7f\""), "Line one\r\nLine two\r\n");
    EXPECT_EQ(fw::mpx_note_text("\"Say \"\"hi\"\"\""), "Say \"hi\"");
    EXPECT_EQ(fw::mpx_note_text("plain\x7fnote"), "plain\r\nnote");
    EXPECT_EQ(fw::mpx_note_text("\""), "\"");
    EXPECT_EQ(fw::mpx_note_text("\"\""), "");
}

TEST(Mpx_Fields_test, NamesThePlanCannotCarry) {
    struct Case {
        const char* name;
        bool resource;
        // nullptr means that the name is accepted and no box is expected.
        const char* message;
        const char* title;
    };
    // A comma is refused in a resource name but passes in a task name; a double quote is refused
    // in both, and an apostrophe passes. The title for tasks ends in a blank, which the exact
    // comparison needs.
    const Case cases[] = {
        {"Smith, J", true,
         "Ferrowind requires that Resource names do not have commas or double quotes.  Please "
         "change 'Smith, J'.",
         "Project to Kalvex Translator."},
        {"Big \"B\"", true,
         "Ferrowind requires that Resource names do not have commas or double quotes.  Please "
         "change 'Big \"B\"'.",
         "Project to Kalvex Translator."},
        {"Cut \"fast\"", false,
         "Ferrowind requires that Task names do not have commas.  Please change 'Cut \"fast\"'.",
         "Project to Kalvex Translator. "},
        {"Cut, fast", false, nullptr, nullptr},
        {"O'Brien", true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Recording_User user;
        user.pointer = fw::pointer_hourglass;
        const ado::Status status =
            c.resource ? fw::check_resource_name(c.name) : fw::check_task_name(c.name);
        if (c.message == nullptr) {
            EXPECT_EQ(status, ado::ok) << c.name;
            EXPECT_TRUE(user.boxes.empty()) << c.name;
            // An accepted name leaves no box to look into, so the checks below are for refusals.
            continue;
        }
        EXPECT_EQ(status, fw::conversion_refused) << c.name;
        ASSERT_EQ(user.boxes.size(), 1U) << c.name;
        EXPECT_EQ(user.boxes[0].text, c.message);
        EXPECT_EQ(user.boxes[0].title, c.title);
        EXPECT_EQ(user.pointer, fw::pointer_default);
    }
}

} // namespace
