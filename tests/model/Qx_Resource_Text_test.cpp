/*
 * Tests the lookup of message texts by error code and by resource number, and the helpers that
 * make runs of blanks. The resource lookups share one buffer, so a text found earlier is lost at
 * the next lookup.
 */
#include "model/Qx_Resource_Text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Qx_Resource_Text, every_error_code_text) {
    struct Case {
        int code;
        const char* text;
    };
    // Codes without a text of their own, such as 9, 26 or -1, fall back to "Fatal Error:" with two
    // blanks and the number. The blank at the end of text 19 belongs to it.
    const Case cases[] = {
        {0, "No error"},
        {1, "Input file is not a valid project file."},
        {2, "Input project file has an invalid version number."},
        {3, "Input path invalid or File not found."},
        {4, "File is read only."},
        {5, "Disk full."},
        {6, "Record locked."},
        {7, "Database locked."},
        {8, "Record not found in database."},
        {9, "Fatal Error:  9"},
        {10, "Checksum failed reading database."},
        {11, "Network error."},
        {12, "Out of memory."},
        {13, "Record mismatch in database."},
        {14, "Invalid password for this database."},
        {15, "Unable to load the database manager."},
        {16, "Database-manager specific error."},
        {17, "There are no attachment files."},
        {18, "Unable to obtain file attributes."},
        {19, "Input path is empty. "},
        {20, "Input directory invalid."},
        {21, "No application associated with this file type."},
        {22, "Fatal Error:  22"},
        {23, "Fatal Error:  23"},
        {24, "A record size exceeds Btrieve buffer size (64k). Project can only be saved as "
             "text file."},
        {25, "URL is invalid.  URL must begin with \"http:\", \"ftp:\", \"mailto:\", etc."},
        {26, "Fatal Error:  26"},
        {30, "Fatal Error:  30"},
        {-1, "Fatal Error:  -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(error_code_text(c.code), c.text);
    }
}

TEST(Qx_Resource_Text, shared_buffer_holds_last_text) {
    const char* first = load_res_string(1073);
    const char* second = load_res_string(1075);
    // Compares pointers, not texts: after the second call first also reads "Info". A caller that
    // needs both texts has to copy the first before asking again.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(second, "Info");
    // An unknown number gives an empty text, not a null pointer.
    EXPECT_STREQ(get_resource_string(999999), "");
    EXPECT_EQ(res_std_string(1074), "Confirm");
    EXPECT_EQ(res_std_string(999999), "");
}

TEST(Qx_Resource_Text, indents) {
    struct Case {
        int count;
        std::size_t blanks;
        std::size_t short_blanks;
    };
    // Both helpers clamp the count, to 0..100 for indent_blanks and 1..10 for short_indent: -4
    // gives 0 and 1 blanks, 250 gives 100 and 10.
    const Case cases[] = {{3, 3, 3}, {0, 0, 1}, {-4, 0, 1}, {25, 25, 10}, {250, 100, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const std::string blanks = indent_blanks(c.count);
        EXPECT_EQ(blanks, std::string(c.blanks, ' '));
        const std::string small = short_indent(c.count);
        EXPECT_EQ(small, std::string(c.short_blanks, ' '));
    }
}

} // namespace
