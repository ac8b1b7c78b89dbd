/*
 * Tests the cost records kept for processes, objects and object uses, from their text form up to
 * their storage on a component. The first tests work on records in memory: they write text, read
 * it back, and check defaults, copies and captions. The fixture tests then go through the property
 * mixin of a note, where a reader finds or makes a glossary, the record takes its values from that
 * text, and save() writes them back. Values outside the text, such as the branch fields, are lost
 * on that way and survive only direct copies between records.
 */
#include "costing/Qx3_Object_Data.h"
#include "costing/Qx3_Object_Use_Data.h"
#include "costing/Qx3_Process_Data.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"
#include "options/UI3_ABC_Cost_Options.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A fresh process record under fresh cost options, line by line.
const char* const fresh_process_text = "  ABC Data\n"
                                       "    Type  Primary,  Value-Adding,  Discretionary\n"
                                       "\n"
                                       "    Est. Time  0\n"
                                       "    Est. Cost  0\n"
                                       "    Est. Value  0\n"
                                       "    Calc. Time  1e+08;0;0;0;0\n"
                                       "    Calc. Cost  1e+08;0;0;0;0\n"
                                       "    Calc. Value  1e+08;0;0;0;0\n"
                                       "    Primary  0;0\n"
                                       "    Secondary  0;0\n"
                                       "    Value-Adding  0;0\n"
                                       "    Non-Value-Adding  0;0\n"
                                       "    Discretionary  0;0\n"
                                       "    Non-Discretionary  0;0\n"
                                       "    Time_Func_Type  Constant\n"
                                       "    Cost_Func_Type  Constant\n"
                                       "    Value_Func_Type  Constant\n"
                                       "    Time_Const_Value  0\n"
                                       "    Value_Const_Value  0\n"
                                       "    Cost_Const_Value  0\n"
                                       "    Time_Normal_Std_Dev  0\n"
                                       "    Value_Normal_Std_Dev  0\n"
                                       "    Cost_Normal_Std_Dev  0\n"
                                       "    Time_Normal_Mean  0\n"
                                       "    Value_Normal_Mean  0\n"
                                       "    Cost_Normal_Mean  0\n"
                                       "    Time_Normal_Minimum  0\n"
                                       "    Value_Normal_Minimum  0\n"
                                       "    Cost_Normal_Minimum  0\n"
                                       "    Time_Normal_Maximum  0\n"
                                       "    Value_Normal_Maximum  0\n"
                                       "    Cost_Normal_Maximum  0\n"
                                       "    Time_Uniform_UL  0\n"
                                       "    Value_Uniform_UL  0\n"
                                       "    Cost_Uniform_UL  0\n"
                                       "    Time_Uniform_LL  0\n"
                                       "    Value_Uniform_LL  0\n"
                                       "    Cost_Uniform_LL  0\n"
                                       "    Time_Triang_UL  0\n"
                                       "    Value_Triang_UL  0\n"
                                       "    Cost_Triang_UL  0\n"
                                       "    Time_Triang_LL  0\n"
                                       "    Value_Triang_LL  0\n"
                                       "    Cost_Triang_LL  0\n"
                                       "    Time_Triang_Mode  0\n"
                                       "    Value_Triang_Mode  0\n"
                                       "    Cost_Triang_Mode  0\n"
                                       "    Time_Exp_Lambda  0\n"
                                       "    Value_Exp_Lambda  0\n"
                                       "    Cost_Exp_Lambda  0\n"
                                       "    Time_Exp_Minimum  0\n"
                                       "    Value_Exp_Minimum  0\n"
                                       "    Cost_Exp_Minimum  0\n"
                                       "    Time_Exp_Maximum  0\n"
                                       "    Value_Exp_Maximum  0\n"
                                       "    Cost_Exp_Maximum  0\n"
                                       "    Time_Discr_Values\n"
                                       "  End  Time_Discr_Values\n"
                                       "    Cost_Discr_Values\n"
                                       "  End  Cost_Discr_Values\n"
                                       "    Value_Discr_Values\n"
                                       "  End  Value_Discr_Values\n"
                                       "  End  ABC Data\n";

// A process record whose every field in the text differs from the defaults.
void make_busy(Qx3_Process_Data& r) {
    r.set_estimated(quantity_time, 12.5);
    // Seven digits are one more than the text keeps, so this is saved as 1.23457e+06 and read back
    // as 1234570. Tests that compare the value after a text round trip must expect the rounded
    // number.
    r.set_estimated(quantity_cost, 1234567.0);
    r.set_estimated(quantity_value, 0.25);
    r.calculated(quantity_time) = {0.0, 52.4, 14.0, 9.5, 20.0};
    r.calculated(quantity_cost) = {1.5, 2.5, 3.5, 4.5, 5.5};
    r.calculated(quantity_value) = {7.0, 6.0, 5.0, 4.0, 3.0};
    r.set_activity_level(Qx3_Process_Data::secondary);
    r.set_value_class(Qx3_Process_Data::non_value_adding);
    r.set_discretion(Qx3_Process_Data::unknown_class);
    // Each total gets a pair of its own, so exchanged totals are noticed. Index 5, for example,
    // holds 5.5 and 15, which the round trip expects under the non-discretionary total.
    for (int i = 0; i < Qx3_Process_Data::class_total_count; ++i) {
        r.class_total(static_cast<Qx3_Process_Data::Class_Total>(i)) = {i + 0.5, i + 10.0};
    }
    r.set_kind(quantity_time, dist_triangle);
    r.set_kind(quantity_value, dist_discrete);
    r.set_kind(quantity_cost, dist_exponential);
    // The seed climbs by 1.25 across 13 fields for each of three quantities, so no two of the 39
    // fields share a value. The time constant is 1, the value constant 17.25, the cost constant
    // 33.5, and the last field, the cost exp_maximum, is 48.5. These numbers fit in six
    // significant digits and pass through the text unchanged.
    double seed = 1.0;
    for (Qx3_Quantity q : {quantity_time, quantity_value, quantity_cost}) {
        Qx3_Dist_Params& p = r.params(q);
        // The list holds addresses of members of p, which refers into the record, so writing
        // through field changes the record itself.
        for (double* field :
             {&p.constant, &p.normal_std_dev, &p.normal_mean, &p.normal_minimum, &p.normal_maximum,
              &p.uniform_upper, &p.uniform_lower, &p.triang_upper, &p.triang_lower, &p.triang_mode,
              &p.exp_lambda, &p.exp_minimum, &p.exp_maximum}) {
            *field = seed;
            seed += 1.25;
        }
    }
    // The three lists have lengths 2, 1 and 11, so a block read into the wrong quantity cannot
    // pass for the right one.
    r.discrete_values(quantity_time) = {3.0, 4.5};
    r.discrete_values(quantity_cost) = {100.0};
    r.discrete_values(quantity_value) = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0};
}

TEST(Qx3_Process_Data, FreshRecordText) {
    UI3_ABC_Cost_Options defaults;
    Qx3_Process_Data r(7, defaults);
    EXPECT_EQ(r.text(), fresh_process_text);
    EXPECT_EQ(r.owner_id(), 7u);
    // The glossary id stays 0 as long as the record has not been read through a component.
    EXPECT_EQ(r.glossary_id(), 0u);
    // Without a main frame the program's options are a fresh set.
    EXPECT_EQ(Qx3_Process_Data(7).text(), fresh_process_text);
}

TEST(Qx3_Process_Data, RoundTripKeepsEveryFieldOfTheText) {
    UI3_ABC_Cost_Options defaults;
    Qx3_Process_Data r(1, defaults);
    make_busy(r);
    const std::string text = r.text();
    EXPECT_NE(text.find("    Est. Cost  1.23457e+06\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    Calc. Time  0;52.4;14;9.5;20\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    Type  Secondary,  Non-Value-Adding,  Unknown\n\n"), std::string::npos);

    Qx3_Process_Data back(1, defaults);
    back.read_from_text(text);
    // Equal texts show that whatever was read is written the same way again. They would not show a
    // field that is put under the wrong quantity in both directions, which is why single values
    // are checked as well.
    EXPECT_EQ(back.text(), text);
    EXPECT_EQ(back.estimated(quantity_cost), 1234570.0) << "six significant digits";
    EXPECT_EQ(back.estimated(quantity_time), 12.5);
    EXPECT_EQ(back.calculated(quantity_value), (Qx3_Process_Data::Results{7, 6, 5, 4, 3}));
    EXPECT_EQ(back.activity_level(), Qx3_Process_Data::secondary);
    EXPECT_EQ(back.value_class(), Qx3_Process_Data::non_value_adding);
    EXPECT_EQ(back.discretion(), Qx3_Process_Data::unknown_class);
    EXPECT_EQ(back.class_total(Qx3_Process_Data::total_non_discretionary),
              (std::array<double, 2>{5.5, 15.0}));
    EXPECT_EQ(back.kind(quantity_cost), dist_exponential);
    // This field is 48.5, which the text holds exactly, so it can be compared with the source
    // record directly; the estimated cost above cannot.
    EXPECT_EQ(back.params(quantity_cost).exp_maximum, r.params(quantity_cost).exp_maximum);
    EXPECT_EQ(back.discrete_values(quantity_value), r.discrete_values(quantity_value));
    EXPECT_EQ(back.discrete_values(quantity_time), (std::vector<double>{3.0, 4.5}));

    // Lines ending in CR LF, as hidden-property blocks come from neutral text, read alike.
    std::string crlf;
    for (char c : text) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    Qx3_Process_Data from_crlf(1, defaults);
    from_crlf.read_from_text(crlf);
    // The comparison is with the LF text, so no carriage return may be left over in a word or a
    // number.
    EXPECT_EQ(from_crlf.text(), text);
}

TEST(Qx3_Process_Data, ReadingSingleLines) {
    struct Row {
        const char* name;
        const char* text;
        // A plain function pointer accepts only lambdas without captures, so a check can look at
        // nothing but the record it is given.
        bool (*check)(const Qx3_Process_Data&);
    };
    const Row rows[] = {
        {"one calculated entry leaves the others", "    Calc. Time  5\n",
         [](const Qx3_Process_Data& r) {
             // The record starts with times 9, 1, 2, 3, 4. A line with the single number 5
             // replaces the first entry and leaves the other four as they were.
             return r.calculated(quantity_time) == Qx3_Process_Data::Results{5, 1, 2, 3, 4};
         }},
        {"a single class total sets both", "    Primary  3\n",
         [](const Qx3_Process_Data& r) {
             return r.class_total(Qx3_Process_Data::total_primary) == std::array<double, 2>{3, 3};
         }},
        {"kind by name", "    Time_Func_Type  Triangle\n",
         [](const Qx3_Process_Data& r) { return r.kind(quantity_time) == dist_triangle; }},
        {"kind names are case-sensitive", "    Value_Func_Type  triangle\n",
         [](const Qx3_Process_Data& r) { return r.kind(quantity_value) == dist_constant; }},
        {"a sign is not read", "    Time_Normal_Minimum  -1\n",
         [](const Qx3_Process_Data& r) { return r.params(quantity_time).normal_minimum == 1.0; }},
        {"keys match without regard to case", "cost_uniform_ll 4.5\n",
         [](const Qx3_Process_Data& r) { return r.params(quantity_cost).uniform_lower == 4.5; }},
        {"every class word", "    Type  Secondary,  Non-Value-Adding,  Non-Discretionary\n",
         [](const Qx3_Process_Data& r) {
             // Comparing with plain numbers also fixes the values behind the class names: 1 for
             // Secondary, 3 for Non-Value-Adding and 5 for Non-Discretionary.
             return r.activity_level() == 1 && r.value_class() == 3 && r.discretion() == 5;
         }},
        {"unknown class words", "Type  Tertiary, Maybe\n",
         [](const Qx3_Process_Data& r) {
             // Both unknown words and the missing third word end as class 6, so a short Type line
             // does not leave an earlier class in place.
             return r.activity_level() == 6 && r.value_class() == 6 && r.discretion() == 6;
         }},
        {"reading stops at the end line", "  End  ABC Data\n    Est. Time  9\n",
         [](const Qx3_Process_Data& r) { return r.estimated(quantity_time) == 0.0; }},
        {"a block without its end line takes the rest",
         "    Cost_Discr_Values\n      4\n    Est. Time  9\n      6\n",
         [](const Qx3_Process_Data& r) {
             // Without an end line the block takes the Est. Time line as one of its own. The 9
             // joins the list between 4 and 6, and the estimated time stays 0.
             return r.estimated(quantity_time) == 0.0 &&
                    r.discrete_values(quantity_cost) == std::vector<double>{4, 9, 6};
         }},
        {"a block line without a digit is no value",
         "    Value_Discr_Values\n      2\n\n      none\n      0\n  End  Value_Discr_Values\n",
         [](const Qx3_Process_Data& r) {
             // The empty line and the word none hold no digit and are skipped, while 0 does hold
             // one and is kept. The list is therefore 2, 0 and not 2, 0, 0, 0.
             return r.discrete_values(quantity_value) == std::vector<double>{2, 0};
         }},
    };
    for (const Row& row : rows) {
        // Options and record are made anew for each row, so what one text sets cannot reach the
        // check of the next.
        UI3_ABC_Cost_Options defaults;
        Qx3_Process_Data r(1, defaults);
        r.calculated(quantity_time) = {9, 1, 2, 3, 4};
        r.read_from_text(row.text);
        EXPECT_TRUE(row.check(r)) << row.name;
    }
}

TEST(Qx3_Process_Data, ZeroInADiscreteBlockIsAValue) {
    const std::string block =
        "    Time_Discr_Values\n      3\n      0\n      5\n  End  Time_Discr_Values\n";
    UI3_ABC_Cost_Options defaults;
    Qx3_Process_Data r(1, defaults);
    r.read_from_text(block);
    EXPECT_EQ(r.discrete_values(quantity_time), (std::vector<double>{3, 0, 5}));
    const std::string text = r.text();
    EXPECT_NE(text.find(block), std::string::npos) << text;
    Qx3_Process_Data back(1, defaults);
    back.read_from_text(text);
    EXPECT_EQ(back.text(), text);

    // A 0 at either end is kept too.
    r.read_from_text("Cost_Discr_Values\n0\n7\n0\nEnd Cost_Discr_Values\n");
    // The key and its values come without the writer's indent here and are read all the same.
    EXPECT_EQ(r.discrete_values(quantity_cost), (std::vector<double>{0, 7, 0}));

    std::ostringstream caption;
    // Reading a block fills the list but does not choose the distribution, so the kind has to be
    // set before the caption shows the values. The cost block read in between left the time list
    // at 3, 0, 5.
    r.set_kind(quantity_time, dist_discrete);
    r.time_caption(caption);
    EXPECT_EQ(caption.str(), "Discrete( 3 0 5 )");
}

TEST(Qx3_Process_Data, DefaultsComeFromTheCostOptions) {
    UI3_ABC_Cost_Options options;
    options.process_priority = Qx3_Process_Data::secondary;
    // The options name the functions with enumerators of their own, which the record must turn
    // into its dist_ kinds. The three quantities get different functions, so an exchange between
    // them is noticed.
    options.time_function = UI3_ABC_Cost_Options::normal;
    options.value_function = UI3_ABC_Cost_Options::uniform;
    options.cost_function = UI3_ABC_Cost_Options::discrete;
    options.normal_mean.cost = 42.0;
    options.triangle_mode.value = 2.5;
    options.exp_maximum.time = 8.0;
    options.spare_values_1.value = 1.5;
    options.spare_values_2.cost = 3.5;
    options.cost_discrete_values = {0.0, 2.0, 0.0, 6.0};
    Qx3_Process_Data r(3, options);
    EXPECT_EQ(r.activity_level(), Qx3_Process_Data::secondary);
    EXPECT_EQ(r.value_class(), Qx3_Process_Data::value_adding);
    EXPECT_EQ(r.discretion(), Qx3_Process_Data::discretionary);
    EXPECT_EQ(r.kind(quantity_time), dist_normal);
    EXPECT_EQ(r.kind(quantity_value), dist_uniform);
    EXPECT_EQ(r.kind(quantity_cost), dist_discrete);
    EXPECT_EQ(r.params(quantity_cost).normal_mean, 42.0);
    EXPECT_EQ(r.params(quantity_time).normal_mean, 0.0);
    EXPECT_EQ(r.params(quantity_value).triang_mode, 2.5);
    EXPECT_EQ(r.params(quantity_time).exp_maximum, 8.0);
    // The spare values of both sets share one array of six. The first spare of value lands at
    // index 1 and the second spare of cost at index 5; the other places keep 0.
    EXPECT_EQ(r.further(), (std::array<double, 6>{0.0, 1.5, 0.0, 0.0, 0.0, 3.5}));
    EXPECT_EQ(r.discrete_values(quantity_cost), (std::vector<double>{0.0, 2.0, 0.0, 6.0}))
        << "every option value keeps its place, 0 included";
    // The options gave a list for cost alone, and it must not spill over into time.
    EXPECT_TRUE(r.discrete_values(quantity_time).empty());
    // The options set distributions and classes but not results, so the calculated cost keeps the
    // fresh 1e8 followed by zeros.
    EXPECT_EQ(r.calculated(quantity_cost), (Qx3_Process_Data::Results{1e8, 0, 0, 0, 0}));
}

TEST(Qx3_Process_Data, CopyValues) {
    UI3_ABC_Cost_Options defaults;
    Qx3_Process_Data source(1, defaults);
    make_busy(source);
    Qx3_Process_Data target(2, defaults);
    // The target begins with a longer list than the source. After the copy exactly 3 and 4.5 may
    // remain, so a copy that appended, or overwrote only the first two places, would fail.
    target.discrete_values(quantity_time) = {8.0, 9.0, 10.0};
    source.discrete_values(quantity_cost) = {0.0, 4.0};
    Qx3_Process_Data::copy_values(target, source);
    // Copying moves values, not identity: the target still belongs to owner 2.
    EXPECT_EQ(target.owner_id(), 2u);
    // The copy goes from record to record without the text, so 1234567 arrives whole and not as
    // 1234570.
    EXPECT_EQ(target.estimated(quantity_cost), 1234567.0);
    EXPECT_EQ(target.calculated(quantity_time), source.calculated(quantity_time));
    EXPECT_EQ(target.kind(quantity_time), dist_triangle);
    EXPECT_EQ(target.params(quantity_value).triang_mode, source.params(quantity_value).triang_mode);
    EXPECT_EQ(target.discrete_values(quantity_time), (std::vector<double>{3.0, 4.5}));
    EXPECT_EQ(target.discrete_values(quantity_cost), (std::vector<double>{0.0, 4.0}));
    EXPECT_EQ(target.value_class(), Qx3_Process_Data::non_value_adding);
    EXPECT_EQ(target.class_total(Qx3_Process_Data::total_primary),
              (std::array<double, 2>{0.0, 0.0}))
        << "class totals are results of a roll-up, not values";
}

TEST(Qx3_ABC_Data, NumbersInAndOut) {
    // Reading begins at the first digit, so a leading sign or point is passed over: -2.5 gives 2.5
    // and .5 gives 5. The number ends where its characters end, as at the semicolon of 12.5;3. A
    // value too large for a double becomes the largest double, and one too small becomes 0.
    const struct {
        const char* text;
        double value;
    } reads[] = {{"-2.5", 2.5},
                 {".5", 5.0},
                 {"no digits", 0.0},
                 {"Key  1e+08", 1e8},
                 {"x 12.5;3", 12.5},
                 {"1.23457e+06", 1234570.0},
                 {"1e999", std::numeric_limits<double>::max()},
                 {"7e-999", 0.0},
                 {"", 0.0}};
    for (const auto& r : reads) {
        EXPECT_EQ(Qx3_ABC_Data::parse_number(r.text), r.value) << r.text;
    }
    // A null text counts as one without digits and gives 0.
    EXPECT_EQ(Qx3_ABC_Data::parse_number(nullptr), 0.0);
    // Writing keeps six significant digits and also the minus sign. Since reading drops the sign,
    // a stored -3 comes back as 3.
    const struct {
        double value;
        const char* text;
    } writes[] = {{12.5, "12.5"}, {1e8, "1e+08"},     {1234567.0, "1.23457e+06"}, {0.0, "0"},
                  {-3.0, "-3"},   {0.0001, "0.0001"}, {1.0 / 3.0, "0.333333"}};
    for (const auto& w : writes) {
        EXPECT_EQ(Qx3_ABC_Data::number_text(w.value), w.text);
    }
}

TEST(Qx3_Dist_Func_Data, KindsAndCaptions) {
    // A kind name is found inside longer text and with exact case, so x Triangle y gives 4 while
    // normal falls back to 0, the constant kind. When Normal and Constant both occur, Constant
    // wins although it stands second.
    const struct {
        const char* text;
        std::int32_t kind;
    } kinds[] = {{"Constant", 0},       {"Normal", 3},   {"x Triangle y", 4}, {"Uniform", 5},
                 {"Exponential", 2},    {"Discrete", 1}, {"normal", 0},       {"", 0},
                 {"Normal Constant", 0}};
    for (const auto& k : kinds) {
        EXPECT_EQ(Qx3_Dist_Func_Data::kind_of_text(k.text), k.kind) << k.text;
    }
    EXPECT_STREQ(Qx3_Dist_Func_Data::kind_name(4), "Triangle");
    // A number past the last kind gives an empty name, not a null pointer, so the result can be
    // printed without a test.
    EXPECT_STREQ(Qx3_Dist_Func_Data::kind_name(6), "");

    UI3_ABC_Cost_Options defaults;
    Qx3_Process_Data r(1, defaults);
    // The lambda holds the record by reference, so each call shows the changes made since the last
    // one. The strings come in the order time, cost, value, unlike the time, value, cost order of
    // the loop below.
    const auto captions = [&r] {
        std::ostringstream t, c, v;
        r.time_caption(t);
        r.cost_caption(c);
        r.value_caption(v);
        return std::vector<std::string>{t.str(), c.str(), v.str()};
    };
    for (Qx3_Quantity q : {quantity_time, quantity_value, quantity_cost}) {
        r.set_kind(q, dist_uniform);
        r.params(q).uniform_lower = 2;
        r.params(q).uniform_upper = 8;
    }
    // The time caption has two blanks between its limits where the other two have one. The
    // comparison is exact, so evening out the blanks would break it.
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"Uniform( 2  8 )", "Uniform( 2 8 )", "Uniform( 2 8 )"}));
    r.set_kind(quantity_time, dist_normal);
    r.params(quantity_time).normal_std_dev = 2;
    r.params(quantity_time).normal_mean = 10;
    r.set_kind(quantity_cost, dist_triangle);
    r.params(quantity_cost).triang_lower = 1;
    r.params(quantity_cost).triang_upper = 9.5;
    r.params(quantity_cost).triang_mode = 4;
    r.set_kind(quantity_value, dist_exponential);
    r.params(quantity_value).exp_lambda = 0.125;
    // The uniform limits 2 and 8 are still in the parameters, but a caption shows the fields of
    // the chosen kind alone.
    EXPECT_EQ(captions(),
              (std::vector<std::string>{"Normal( Stand Dev 2 Mean 10 )",
                                        "Triangle( Lower Limit 1 Upper Limit 9.5 Mode 4 )",
                                        "Exponential( 0.125 )"}));
    r.set_kind(quantity_time, dist_constant);
    r.params(quantity_time).constant = 1e8;
    r.set_kind(quantity_cost, dist_discrete);
    // The list keeps its order and its 0 in the caption; nothing is sorted or left out.
    r.discrete_values(quantity_cost) = {3, 0, 5};
    EXPECT_EQ(captions()[0], "Constant( 1e+08 )");
    EXPECT_EQ(captions()[1], "Discrete( 3 0 5 )");
}

TEST(Qx3_Object_Data, TextAndRoundTrip) {
    Qx3_Object_Data fresh(4);
    // An object record starts with 1 in its three fields, where a process record starts with
    // zeros.
    EXPECT_EQ(fresh.text(), "  ABC Data\n"
                            "    Cost/Time  1\n"
                            "    Cost/Unit  1\n"
                            "    Est. Value  1\n"
                            "  End  ABC Data\n");
    Qx3_Object_Data r(4);
    r.cost_per_unit_time = 2.75;
    r.cost_per_unit_consumed = 1e8;
    r.value_per_unit_produced = 0.5;
    Qx3_Object_Data back(4);
    back.read_from_text(r.text());
    EXPECT_EQ(back.cost_per_unit_time, 2.75);
    EXPECT_EQ(back.cost_per_unit_consumed, 1e8);
    EXPECT_EQ(back.value_per_unit_produced, 0.5);
    EXPECT_EQ(back.text(), r.text());

    Qx3_Object_Data partial(4);
    // The -6 is read as 6 because reading begins at the first digit. The Cost/Time line stands
    // after the end line and is not reached, so that field keeps its default of 1.
    partial.read_from_text("  ABC Data\n    Cost/Unit  -6\n  End  ABC Data\n    Cost/Time  9\n");
    EXPECT_EQ(partial.cost_per_unit_consumed, 6.0);
    EXPECT_EQ(partial.cost_per_unit_time, 1.0);
}

TEST(Qx3_Object_Use_Data, TextAndReading) {
    Qx3_Object_Use_Data fresh(5);
    EXPECT_EQ(fresh.text(), "  ABC Data\n"
                            "Type  Input\n"
                            "ABC Data:  Time;  1\n"
                            "  End  ABC Data\n");
    Qx3_Object_Use_Data r(5);
    r.role = Qx3_Object_Use_Data::role_output;
    r.rate_basis = Qx3_Object_Use_Data::per_activation;
    // The count is an integer and keeps its minus sign through writing and reading, unlike the
    // decimal numbers of the other records.
    r.count = -12;
    EXPECT_EQ(r.text(), "  ABC Data\nType  Output\nABC Data:  Unit;  -12\n  End  ABC Data\n");
    Qx3_Object_Use_Data back(5);
    back.read_from_text(r.text());
    EXPECT_EQ(back.role, Qx3_Object_Use_Data::role_output);
    EXPECT_EQ(back.rate_basis, Qx3_Object_Use_Data::per_activation);
    EXPECT_EQ(back.count, -12);

    // A fresh record has role 0, basis 0 and count 1, so a row shows what its single line changes.
    // An unknown role word gives 3, the mechanism role. A data line without Time gives basis 1,
    // and one without a number gives count 0. A count too large for 32 bits is held at 2147483647.
    const struct {
        const char* text;
        std::int32_t role;
        std::uint8_t basis;
        std::int32_t count;
    } rows[] = {
        {"Type:  Control\n", 1, 0, 1},
        {"Type  mechanism\n", 3, 0, 1},
        {"Type  Sideways\n", 3, 0, 1},
        {"ABC Data:  Time;\n", 0, 0, 0},
        {"  ABC Data\n", 0, 1, 0},
        {"ABC Data:unit;7\n", 0, 1, 7},
        {"ABC Data:  Time;  99999999999\n", 0, 0, 2147483647},
    };
    for (const auto& row : rows) {
        Qx3_Object_Use_Data u(5);
        u.read_from_text(row.text);
        EXPECT_EQ(u.role, row.role) << row.text;
        // The bare heading ABC Data is itself taken as a data line and leaves basis 1 and count 0.
        // In a complete record the real data line follows the heading and sets both again.
        EXPECT_EQ(u.rate_basis, row.basis) << row.text;
        EXPECT_EQ(u.count, row.count) << row.text;
    }
    // Naming uses the same fallback as reading: a role number outside the known ones is called
    // Mechanism.
    EXPECT_STREQ(Qx3_Object_Use_Data::role_name(9), "Mechanism");
}

// A note stands in for a process, an object or a use: the records reach a component only
// through its property mixin.
class Hidden_Cost_Records : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
        note = project->create_note("Packing");
        ASSERT_TRUE(note);
        // The id is kept apart from the note because tests release the note and later load it
        // again, or look up its write count.
        id = note->id();
    }
    void TearDown() override { note.reset(); }

    std::string stored_text(std::uint32_t glossary_id) {
        // Loading by id shows what the project holds and not what a record has in memory. The word
        // in angle brackets tells a glossary that was not found from one whose text is empty.
        Qx_Ref<Qx_Glossary> glossary = project->load_glossary(glossary_id);
        return glossary ? glossary->text() : "<missing>";
    }

    // Set by make_memory_project. Its write counts, kept by id, show which components were stored
    // and how often.
    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project;
    Qx_Ref<Qx_Note> note;
    std::uint32_t id = 0;
};

TEST_F(Hidden_Cost_Records, AFreshComponentReadsTheDefaultsAndStoresThemOnSave) {
    const struct {
        const char* name;
        // The three readers return pointers to different record types. The function wrapper
        // converts them to the common base, so one loop can save and check them all.
        std::function<std::unique_ptr<Qx3_ABC_Data>(Qx_Property_Mixin&)> read;
        std::string fresh_text;
    } rows[] = {
        {"process", read_process_abc_data, fresh_process_text},
        {"object", read_object_abc_data, Qx3_Object_Data(0).text()},
        {"object use", read_object_use_abc_data, Qx3_Object_Use_Data(0).text()},
    };
    for (const auto& row : rows) {
        Qx_Ref<Qx_Note> component = project->create_note(row.name);
        const std::unique_ptr<Qx3_ABC_Data> record = row.read(*component);
        ASSERT_NE(record, nullptr) << row.name;
        EXPECT_EQ(record->owner_id(), component->id()) << row.name;
        EXPECT_NE(record->glossary_id(), 0u) << row.name;
        EXPECT_EQ(record->text(), row.fresh_text) << row.name;
        // Reading already ties a glossary to the component, but the defaults exist only in the
        // record until save() writes them. Code that reads without saving leaves this empty text
        // behind.
        EXPECT_EQ(stored_text(record->glossary_id()), "") << "reading makes an empty text";
        record->save(*project);
        EXPECT_EQ(stored_text(record->glossary_id()), row.fresh_text) << row.name;
        // The record hangs on its component as a value glossary under this name, and finding it by
        // name must lead to the same glossary the record wrote to.
        Qx_Ref<Qx_Glossary> found = component->find_value_glossary("@ABC Data");
        ASSERT_TRUE(found);
        EXPECT_EQ(found->id(), record->glossary_id());
    }
}

TEST_F(Hidden_Cost_Records, ASavedRecordReadsBackFromTheFileAfterTheComponentIsReleased) {
    Scratch_Dir dir;
    const std::string path = dir.file("costs.TLM");
    // The expected text is declared outside the block because the first project, its component and
    // the record are gone before the file is opened again.
    std::string saved;
    {
        auto file_project = make_file_project();
        ASSERT_NE(file_project, nullptr);
        Qx_Ref<Qx_Note> component = file_project->create_note("Assembly");
        // From here on the fixture's id means the component in the file project, not the note made
        // in SetUp, and load_note below depends on that.
        id = component->id();
        const std::unique_ptr<Qx3_Process_Data> record = read_process_abc_data(*component);
        make_busy(*record);
        record->discrete_values(quantity_cost) = {3.0, 0.0, 5.0};
        record->save(*file_project);
        saved = record->text();
        // The component is let go before the file is written, so the use that ties the record to
        // it has to be kept by the project and not by this reference.
        component.reset();
        ASSERT_EQ(file_project->save_file(path, false), Qx_Status::no_error);
    }
    auto reopened = make_file_project();
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->open_file(path), Qx_Status::no_error);
    Qx_Ref<Qx_Note> component = reopened->load_note(id);
    ASSERT_TRUE(component);
    const std::unique_ptr<Qx3_Process_Data> back = read_process_abc_data(*component);
    // Texts are compared, so the cost of 1234567 does no harm: it is written as 1.23457e+06 before
    // the file is saved and again after it is read.
    EXPECT_EQ(back->text(), saved);
    EXPECT_EQ(back->discrete_values(quantity_cost), (std::vector<double>{3.0, 0.0, 5.0}));
    EXPECT_EQ(back->estimated(quantity_time), 12.5);
    EXPECT_EQ(component->use_ids().used(), 1) << "reading an existing record adds no use";
}

TEST_F(Hidden_Cost_Records, TheRecordIsNeverAmongTheUsersProperties) {
    Qx_Ref<Qx_Property_Use> shown = note->find_or_add_use("Cost Centre");
    const std::unique_ptr<Qx3_Object_Data> record = read_object_abc_data(*note);
    record->cost_per_unit_time = 4.0;
    record->save(*project);

    auto all = note->property_uses();
    // The two uses are the visible Cost Centre and the cost record. The filter then has to remove
    // exactly the record.
    EXPECT_EQ(all->count(), 2);
    all->retain_if(is_not_hidden_property_use, nullptr);
    ASSERT_EQ(all->count(), 1);
    EXPECT_EQ(static_cast<Qx_Property_Use*>(all->item_at(0))->name(), "Cost Centre");
    EXPECT_EQ(project->property_pool().ids().used(), 0) << "the record has no pool property";
}

TEST_F(Hidden_Cost_Records, OnlyMakingTheRecordMarksTheOwner) {
    // Releasing the note stores it, which gives the count of 1 that the later counts build on.
    note.reset();
    ASSERT_EQ(store->writes[id], 1);
    std::uint32_t glossary_id = 0;
    std::vector<int> owner_writes;
    std::vector<int> text_writes;
    // The first round makes the record and the second finds it. That separates the cost of adding
    // the use from the cost of a plain save.
    for (double cost : {2.0, 3.0}) {
        note = project->load_note(id);
        EXPECT_FALSE(note->is_modified());
        const std::unique_ptr<Qx3_Object_Data> record = read_object_abc_data(*note);
        record->cost_per_unit_consumed = cost;
        record->save(*project);
        glossary_id = record->glossary_id();
        // A changed owner is written when it is released, so the note has to go before the counts
        // are taken.
        note.reset();
        owner_writes.push_back(store->writes[id]);
        text_writes.push_back(store->writes[glossary_id]);
    }
    // The owner goes from 1 write to 2 in the first round, when the use is added, and stays at 2
    // in the second.
    EXPECT_EQ(owner_writes, (std::vector<int>{2, 2})) << "once for the new use, not for saves";
    EXPECT_EQ(text_writes[1], text_writes[0] + 1) << "a save writes the text";
    Qx3_Object_Data back(id);
    back.read_from_text(stored_text(glossary_id));
    EXPECT_EQ(back.cost_per_unit_consumed, 3.0);
}

TEST_F(Hidden_Cost_Records, AnyComponentThroughItsMixinAndARecordFilledBeforeLoading) {
    const std::unique_ptr<Qx3_Process_Data> first = read_process_abc_data_of(note.get());
    ASSERT_NE(first, nullptr);
    first->set_estimated(quantity_cost, 8.0);
    first->save(*project);
    // This reader accepts a null component and answers with no record, as it does for a component
    // without a property mixin, so callers must test the result before using it.
    EXPECT_EQ(read_process_abc_data_of(nullptr), nullptr);
    Qx_Ref<Qx_Glossary> glossary = project->load_glossary(first->glossary_id());
    EXPECT_EQ(read_process_abc_data_of(glossary.get()), nullptr) << "a glossary has no mixin";

    // The text read over a record the caller filled keeps what the text does not hold.
    UI3_ABC_Cost_Options options;
    options.time_discrete_values = {0.0, 1.0};
    // Constructing the record directly puts the time list 0, 1 from the options in place before
    // any text is read.
    Qx3_Process_Data filled(id, options);
    glossary->replace_text("  ABC Data\n    Est. Cost  9\n  End  ABC Data\n");
    // Loading replaces the estimated cost with 9, since the text names it, and ties the record to
    // the existing glossary. The text has no Time_Discr_Values block, so the list from the options
    // stays.
    filled.load_from(*note);
    EXPECT_EQ(filled.estimated(quantity_cost), 9.0);
    EXPECT_EQ(filled.discrete_values(quantity_time), (std::vector<double>{0.0, 1.0}));
    EXPECT_EQ(filled.glossary_id(), first->glossary_id());
}

TEST_F(Hidden_Cost_Records, PropagatedResultsReachEveryUseWhichKeepsItsDistributions) {
    {
        const std::unique_ptr<Qx3_Process_Data> process = read_process_abc_data(*note);
        make_busy(*process);
        // Set before saving to show later that the text does not carry it: the record read again
        // has 0 here.
        process->async_branch_sum() = 6.5;
        process->save(*project);
    }
    Qx_Ref<Qx_Note> first = project->create_note("Use 1");
    Qx_Ref<Qx_Note> second = project->create_note("Use 2");
    {
        const std::unique_ptr<Qx3_Process_Data> own = read_process_abc_data(*first);
        own->set_kind(quantity_time, dist_uniform);
        own->discrete_values(quantity_time) = {0.0, 1.0};
        own->save(*project);
    }
    Id_Array use_ids(4, 4, 0);
    // The 0 between the two ids belongs to no component. Propagation has to pass over it and still
    // reach the second use.
    for (std::uint32_t use_id : {first->id(), 0u, second->id()}) {
        use_ids.add(use_id);
    }
    propagate_abc_results(*note, use_ids);

    // The process is read again so that both sides of the comparisons have gone through the text.
    // Its estimated cost is now 1234570, the same rounded number that the uses hold.
    const std::unique_ptr<Qx3_Process_Data> process = read_process_abc_data(*note);
    for (Qx_Note* use : {first.get(), second.get()}) {
        const std::unique_ptr<Qx3_Process_Data> r = read_process_abc_data(*use);
        EXPECT_EQ(r->estimated(quantity_cost), process->estimated(quantity_cost)) << use->name();
        EXPECT_EQ(r->calculated(quantity_value), process->calculated(quantity_value));
        EXPECT_EQ(r->value_class(), Qx3_Process_Data::non_value_adding);
        EXPECT_EQ(r->class_total(Qx3_Process_Data::total_secondary),
                  process->class_total(Qx3_Process_Data::total_secondary));
        // The process has an exponential cost, so finding that kind on a use would mean its
        // distributions were copied along with the results.
        EXPECT_NE(r->kind(quantity_cost), dist_exponential) << "distributions stay the use's";
    }
    const std::unique_ptr<Qx3_Process_Data> kept = read_process_abc_data(*first);
    EXPECT_EQ(kept->kind(quantity_time), dist_uniform);
    EXPECT_EQ(kept->discrete_values(quantity_time), (std::vector<double>{0.0, 1.0}));

    // The copy works in memory and takes the branch fields from its source. From the process read
    // out of its text it gets 0, and from a source filled directly it gets 6.5 and 2.
    Qx3_Process_Data copy(0, UI3_ABC_Cost_Options{});
    copy.copy_results_from(*process);
    EXPECT_EQ(copy.async_branch_sum(), 0.0) << "the branch fields are not in the text";
    Qx3_Process_Data source(0, UI3_ABC_Cost_Options{});
    source.async_branch_sum() = 6.5;
    source.async_longest_branch() = 2.0;
    copy.copy_results_from(source);
    EXPECT_EQ(copy.async_branch_sum(), 6.5);
    EXPECT_EQ(copy.async_longest_branch(), 2.0);
}

} // namespace
