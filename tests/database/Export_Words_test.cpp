/*
 * Pins the words an export writes for the numeric codes of the model, for codes with a word of
 * their own and for many without one. Each row of one table pairs the result of a word function
 * with the exact text expected, and a single loop compares them. The functions differ in how they
 * treat an unknown code: some give an empty word, some a marker such as "NPT_Error", and some the
 * word of a valid code, so a change to one fallback must not be carried over to the others.
 */
#include "database/Export_Words.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "model/Qx_Stored_Code.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// The word functions run while the table is being built; the loop afterwards only compares. A new
// code or a changed word therefore needs just a row here.
TEST(Export_Words, enumerations_have_their_words_and_fallbacks) {
    namespace W = export_words;
    struct Case {
        // Names the row in a failure message; it plays no part in the comparison.
        const char* name;
        // A view, not a copy: it is read only after the whole table is built, so a word function
        // must return text that outlives its call, as a string literal does. Returning a view into
        // a temporary string would leave this dangling.
        std::string_view got;
        // Compared by content and case, so "No_Type" for a decomposition and "NO_TYPE" for a link
        // are different words. An empty text here means that the code has no word.
        std::string_view word;
    };
    // A fallback need not be the word of code 0: queue delay 4 gives "Min:", the word of code 1,
    // and line style 9 gives "Dashed_Line", the word of code 2. Junction types are read twice,
    // since one code holds both logic and synchrony: 0 and 1 are both "AND" but 0 is
    // "ASYNCHRONOUS" and 1 "SYNCHRONOUS", while 4 is "XOR" and "ASYNCHRONOUS". Codes need not
    // start at 0 either: simulation kind 5 has no word, 6 is "Entity". of_stored_code makes the
    // enumeration values from plain numbers, which lets out-of-range codes such as fan 2 be tried.
    const Case cases[] = {
        {"not a decomposition", W::decomposition_type_word(0), "Not_A_Decomp"},
        {"role view", W::decomposition_type_word(1), "Role View"},
        {"objective view", W::decomposition_type_word(2), "Objective View"},
        {"decomposition type 5", W::decomposition_type_word(5), "No_Type"},
        {"working", W::review_status_word(0), "Working"},
        {"draft", W::review_status_word(1), "Draft"},
        {"recommended", W::review_status_word(2), "Recommended"},
        {"publication", W::review_status_word(3), "Publication"},
        {"review status 4", W::review_status_word(4), ""},
        {"fan in", W::junction_fan_word(of_stored_code<Qx3_Junction_Fan>(0)), "Fan In"},
        {"fan out", W::junction_fan_word(of_stored_code<Qx3_Junction_Fan>(1)), "Fan Out"},
        {"fan 2", W::junction_fan_word(of_stored_code<Qx3_Junction_Fan>(2)), ""},
        {"async and", W::junction_logic_word(of_stored_code<Qx3_Junction_Type>(0)), "AND"},
        {"sync and", W::junction_logic_word(of_stored_code<Qx3_Junction_Type>(1)), "AND"},
        {"async or", W::junction_logic_word(of_stored_code<Qx3_Junction_Type>(2)), "OR"},
        {"sync or", W::junction_logic_word(of_stored_code<Qx3_Junction_Type>(3)), "OR"},
        {"xor", W::junction_logic_word(of_stored_code<Qx3_Junction_Type>(4)), "XOR"},
        {"junction type 5", W::junction_logic_word(of_stored_code<Qx3_Junction_Type>(5)), ""},
        {"async and synchrony", W::junction_synch_word(of_stored_code<Qx3_Junction_Type>(0)),
         "ASYNCHRONOUS"},
        {"sync and synchrony", W::junction_synch_word(of_stored_code<Qx3_Junction_Type>(1)),
         "SYNCHRONOUS"},
        {"async or synchrony", W::junction_synch_word(of_stored_code<Qx3_Junction_Type>(2)),
         "ASYNCHRONOUS"},
        {"sync or synchrony", W::junction_synch_word(of_stored_code<Qx3_Junction_Type>(3)),
         "SYNCHRONOUS"},
        {"xor synchrony", W::junction_synch_word(of_stored_code<Qx3_Junction_Type>(4)),
         "ASYNCHRONOUS"},
        {"link type 0", W::link_type_word(of_stored_code<Qx3_Link_Type>(0)), "NO_TYPE"},
        {"precedence", W::link_type_word(of_stored_code<Qx3_Link_Type>(1)), "Precedence"},
        {"relational", W::link_type_word(of_stored_code<Qx3_Link_Type>(2)), "Relational"},
        {"object flow", W::link_type_word(of_stored_code<Qx3_Link_Type>(3)), "Object Flow"},
        {"link type 4", W::link_type_word(of_stored_code<Qx3_Link_Type>(4)), "NO_TYPE"},
        {"informational", W::referent_type_word(0), "Informational"},
        {"goto", W::referent_type_word(1), "Goto"},
        {"call and wait", W::referent_type_word(2), "Call and Wait"},
        {"call and continue", W::referent_type_word(3), "Call and Continue"},
        {"entity", W::simulation_kind_word(6), "Entity"},
        {"logical", W::simulation_kind_word(11), "Logical"},
        {"simulation kind 5", W::simulation_kind_word(5), ""},
        {"agent", W::object_role_word(0), "Agent"},
        {"destroyed", W::object_role_word(4), "Destroyed"},
        {"role 5", W::object_role_word(5), ""},
        {"active", W::arrival_mode_word(0), "Active"},
        {"passive", W::arrival_mode_word(1), "Passive"},
        {"mode 2", W::arrival_mode_word(2), "Active"},
        {"integer", W::value_type_word(0), "Integer"},
        {"real", W::value_type_word(1), "Real"},
        {"name", W::value_type_word(2), "Name"},
        {"string", W::value_type_word(3), "String"},
        {"value type 9", W::value_type_word(9), "Real"},
        {"fixed", W::fixed_variable_word(0), "Fixed"},
        {"variable", W::fixed_variable_word(1), "Variable"},
        {"attribute type 2", W::fixed_variable_word(2), ""},
        {"part change", W::setup_mode_word(0), "Part-Change"},
        {"value change", W::setup_mode_word(1), "Value-Change"},
        {"operations", W::setup_mode_word(2), "Number-of-Operations"},
        {"set-up mode 3", W::setup_mode_word(3), ""},
        {"busy", W::breakdown_mode_word(0), "Busy-Time"},
        {"available", W::breakdown_mode_word(1), "Available-Time"},
        {"breakdown operations", W::breakdown_mode_word(2), "Operations"},
        {"breakdown mode -1", W::breakdown_mode_word(-1), ""},
        {"no delay", W::queue_delay_word(0), "None"},
        {"min delay", W::queue_delay_word(1), "Min:"},
        {"max delay", W::queue_delay_word(2), "Max:"},
        {"both delays", W::queue_delay_word(3), "Both"},
        {"delay 4", W::queue_delay_word(4), "Min:"},
        {"front", W::queue_order_word(0), "Front"},
        {"rear", W::queue_order_word(1), "Rear"},
        {"order 5", W::queue_order_word(5), "Rear"},
        {"beginning", W::change_at_word(0), "Beginning"},
        {"end", W::change_at_word(1), "End"},
        {"yes", W::yes_no_word(1), "Yes"},
        {"no", W::yes_no_word(0), "No"},
        {"solid", W::line_style_word(0), "Solid_Line"},
        {"dotted", W::line_style_word(1), "Dotted_Line"},
        {"dashed", W::line_style_word(2), "Dashed_Line"},
        {"line style 9", W::line_style_word(9), "Dashed_Line"},
        {"hide name", W::name_position_word(0), "Hide_Name"},
        {"name above", W::name_position_word(1), "Name_Above"},
        {"name below", W::name_position_word(2), "Name_Below"},
        {"name position 7", W::name_position_word(7), "NPT_Error"},
        {"arrow 0", W::arrow_style_word(0), "No_Arrow"},
        {"single arrow", W::arrow_style_word(1), "Single_Arrow"},
        {"double arrow", W::arrow_style_word(2), "Double_Arrow"},
        {"open dot", W::arrow_style_word(3), "Open_Dot"},
        {"closed dot", W::arrow_style_word(4), "Closed_Dot"},
        {"open diamond", W::arrow_style_word(5), "Open_Diamond"},
        {"closed diamond", W::arrow_style_word(6), "Closed_Diamond"},
        {"arrow 7", W::arrow_style_word(7), "No_Arrow"},
    };
    // EXPECT rather than ASSERT, so one run reports every wrong word and not just the first.
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.word) << c.name;
    }
}

} // namespace
