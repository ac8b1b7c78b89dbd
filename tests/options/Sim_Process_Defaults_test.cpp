/*
 * Checks the text form of the process defaults in both directions. The writer produces a fixed
 * block of six lines, while the reader goes by the position of the values and not by their keys,
 * so the table concentrates on input the writer would not produce. Ids stay text after reading and
 * become numbers through id_value.
 */
#include "options/Sim_Process_Defaults.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Sim_Process_Defaults, WrittenTextHasSixLines) {
    EXPECT_EQ(write_process_defaults("Normal(8,2)", 31, 0, 7), "Process Defaults\n"
                                                               "Default Process Time: Normal(8,2)\n"
                                                               "Default Loc/Queue: 31\n"
                                                               "Default Entity: 0\n"
                                                               "Default Resource: 7\n"
                                                               "End Process Defaults");
}

TEST(Sim_Process_Defaults, ReadByPosition) {
    struct Case {
        const char* name;
        std::string text;
        const char* time;
        const char* loc_queue;
        const char* entity;
        const char* resource;
    };
    // The first value found is the time, then location or queue, entity and resource. A line with
    // no colon or no value takes up no position, so in the fifth case 5 becomes the time. A last
    // line without a line feed is not read. Only wholly empty text gives 8.0 and zeros; otherwise
    // a value not found stays empty.
    const Case cases[] = {
        {"absent property", "", "8.0", "0", "0", "0"},
        {"as written", write_process_defaults("4.5", 12, 13, 14), "4.5", "12", "13", "14"},
        {"resource line last, no line feed",
         "Process Defaults\nDefault Process Time: 2\nDefault Loc/Queue: 5\n"
         "Default Entity: 6\nDefault Resource: 7",
         "2", "5", "6", ""},
        {"carriage returns and blanks",
         "Process Defaults\r\nDefault Process Time:    3.0\r\nDefault Loc/Queue: 9\r\n"
         "Default Entity: 1\r\nDefault Resource: 2\r\n",
         "3.0", "9", "1", "2"},
        {"empty value skipped, keys ignored",
         "Process Defaults\nDefault Process Time:\nDefault Resource: 5\nx: 6\n", "5", "6", "", ""},
        {"value with a colon", "Default Process Time: f(a:b)\n", "f(a:b)", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sim_Process_Defaults read = read_process_defaults(c.text);
        EXPECT_EQ(read.process_time, c.time);
        EXPECT_EQ(read.loc_queue_id, c.loc_queue);
        EXPECT_EQ(read.entity_id, c.entity);
        EXPECT_EQ(read.resource_id, c.resource);
    }
}

TEST(Sim_Process_Defaults, IdValues) {
    EXPECT_EQ(Sim_Process_Defaults::id_value("42"), 42U);
    EXPECT_EQ(Sim_Process_Defaults::id_value(""), 0U);
    EXPECT_EQ(Sim_Process_Defaults::id_value("none"), 0U);
    // Too large for 32 bits (at most 4294967295), so it reads as 0, like text that is no number.
    EXPECT_EQ(Sim_Process_Defaults::id_value("99999999999"), 0U);
}

} // namespace
