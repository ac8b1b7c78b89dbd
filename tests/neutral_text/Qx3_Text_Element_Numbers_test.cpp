/*
 * Checks how element numbers in the text are accepted, refused and tied to project ids. Each test
 * makes a Text_Section_Fixture, puts the numbers object on its section and then looks at two
 * results: the pairs in run.cx.element_pairs and the messages reported.
 */
#include "neutral_text/Qx3_Text_Element_Numbers.h"

#include "tests/neutral_text/Text_Section_Fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The message code expected for a number that is missing and for one already taken.
constexpr int bad_number = 17;

TEST(Qx3_Text_Element_Numbers, NewNumberIsRefusedWhenMissingOrTaken) {
    Text_Section_Fixture run;
    Qx3_Text_Element_Numbers numbers(run.section);
    run.cx.element_pairs.add(500, 3);
    struct Row {
        const char* name;
        std::int32_t number;
        std::int32_t answer;
    };
    const std::vector<Row> rows = {
        {"fresh", 4, 4},
        {"taken by an element of the text", 3, 0},
        {"missing", 0, 0},
    };
    // Counted from the table, so a new row needs no change to the check below: two refused rows
    // give two messages.
    int refused = 0;
    for (const Row& row : rows) {
        EXPECT_EQ(numbers.new_element_number(row.number), row.answer) << row.name;
        refused += row.answer == 0 ? 1 : 0;
    }
    EXPECT_EQ(run.codes(), std::vector<int>(refused, bad_number));
}

// The limit lies between 2.0 and 2.1. Minor versions compare as whole numbers, so 2.20 is later
// than 2.1, and 3.0 is later despite its minor 0.
TEST(Qx3_Text_Element_Numbers, OnlyTextsBefore21NumberPerDiagram) {
    struct Row {
        std::int32_t major;
        std::int32_t minor;
        bool starts_again;
    };
    for (const Row& row : std::vector<Row>{
             {1, 5, true}, {2, 0, true}, {2, 1, false}, {2, 20, false}, {3, 0, false}}) {
        Text_Section_Fixture run;
        run.version = {row.major, row.minor};
        Qx3_Text_Element_Numbers numbers(run.section);
        // A number from an earlier diagram: start_diagram() forgets it for the old versions and
        // keeps it for the others.
        run.cx.element_pairs.add(500, 3);
        numbers.start_diagram();
        EXPECT_EQ(run.cx.element_pairs.contains(3), !row.starts_again)
            << row.major << "." << row.minor;
    }
}

// The first line has both #4 and #9, and only the 9 may be tied.
TEST(Qx3_Text_Element_Numbers, RegisteredElementTakesTheNumberAfterTheLastHash) {
    Text_Section_Fixture run("Process  1  #4  (Assemble)  #9\nState  3  (Ready)\n");
    Qx3_Text_Element_Numbers numbers(run.section);
    const Qx_Ref<Qx3_UOB> process = run.project->create_uob("Assemble");
    ASSERT_TRUE(run.next());
    numbers.register_element_number(*process);
    EXPECT_EQ(run.cx.element_pairs.new_id_for(9), process->id());
    EXPECT_FALSE(run.cx.element_pairs.contains(4));
    // No "#": no number, reported, nothing tied.
    ASSERT_TRUE(run.next());
    numbers.register_element_number(*process);
    // Each pair is a code and a line. The line comes out one higher than its place in the string
    // above: the second line is reported as 3.
    EXPECT_EQ(run.messages(), (std::vector<std::pair<int, int>>{{bad_number, 3}}));
}

// Of the four entries, 3 and the first 7 reach the callback. The "Locator" line is passed over
// without a message, and "Referent  8" after the end line must stay unread.
TEST(Qx3_Text_Element_Numbers, ListHandsOnEachNewNumberAndStopsAtItsEnd) {
    const std::string text = "Referent List\n"
                             "  Referent  3\n"
                             "  Locator:  A\n"
                             "  Referent\n"
                             "  Referent  7\n"
                             "  Referent  7\n"
                             "End  Referent List\n"
                             "Referent  8\n";
    Text_Section_Fixture run(text);
    Qx3_Text_Element_Numbers numbers(run.section);
    ASSERT_TRUE(run.next());
    std::vector<std::int32_t> read;
    numbers.read_element_list("Referent List", "Referent", [&](std::int32_t number) {
        read.push_back(number);
        // The entry's reader ties its element; a later entry of that number is refused.
        run.cx.element_pairs.add(100 + static_cast<std::uint32_t>(number), number);
    });
    EXPECT_EQ(read, (std::vector<std::int32_t>{3, 7}));
    // The entry without a number (line 5) and the second 7 (line 7).
    EXPECT_EQ(run.messages(), (std::vector<std::pair<int, int>>{{bad_number, 5}, {bad_number, 7}}));
    EXPECT_EQ(run.text.current_line(), "End  Referent List");
}

} // namespace
