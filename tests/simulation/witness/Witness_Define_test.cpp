/*
 * Checks the text the Witness generator writes for whole models, above all its DEFINE section.
 * Most tests build a small model with Witness_Model, generate it for a target version, and compare
 * the result with a stored file or look for single lines in it. check_wcl returns a list of
 * faults, so a well-formed text gives an empty list; one test breaks a good file in many ways to
 * show that the checker notices. The last two tests send example projects through the generator,
 * at each target and under other locales.
 */
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/simulation/witness/Wcl_Structure.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/support/Example_Project.h"
#include "tests/support/User_Locale.h"

#include <gtest/gtest.h>

namespace {

using namespace witness_test;

// Reads the junction's machine, changes its rule and writes it back to the project; without the
// write the new rule would be lost with the local object. single points into what machine owns, so
// it must not outlive this function. A failing ASSERT_NE leaves this helper but not the calling
// test, which goes on with the failure recorded.
void set_rule(Witness_Model& model, Qx3_Junction& junction, std::int32_t rule) {
    auto machine = read_junction_sim_machine(junction);
    auto* single = dynamic_cast<Sim_Single_Mach*>(machine.get());
    ASSERT_NE(single, nullptr);
    single->routing_rule = rule;
    single->write_to_project(*model.project);
}

void give_attribute(Witness_Model& model, Qx3_Object& part, const char* name, std::int32_t type) {
    model.edit_object<Sim_Entity>(part, [name, type](Sim_Entity& record) {
        auto* attribute = new Sim_Attribute;
        attribute->set_alias(name);
        attribute->value_type = type;
        record.attributes.append(attribute);
    });
}

// Paint & Dry Shop: Prime (location Paint Booth, labor Operator, part Car Body) -> J1 XOR by
// probabilities -> Sand (Paint Booth) and Inspect (queue Inbox); both -> J2 XOR by a general
// rule -> 3D Print (no object: a default machine). A second part Trim Kit is used nowhere.
// Utilization and capacity are reported; the graphs plot Percent Yield, Percent Idle and a
// cost metric.
void build_paint_shop(Witness_Model& model) {
    Qx3_Uob_Use& prime = model.use("Prime");
    Qx3_Uob_Use& sand = model.use("Sand");
    Qx3_Uob_Use& inspect = model.use("Inspect");
    Qx3_Uob_Use& print = model.use("3D Print");
    Qx3_Object& booth = model.object("Paint Booth", location_kind);
    model.place(prime, booth);
    // The booth now serves both Prime and Sand, so one location stands for two uses.
    model.place(sand, booth);
    model.place(prime, model.object("Operator", resource_kind));
    Qx3_Object& body = model.object("Car Body", entity_kind);
    model.place(prime, body);
    model.place(inspect, model.object("Inbox", queue_kind));
    Qx3_Object& trim = model.object("Trim Kit", entity_kind);
    // The two attribute names differ only in the case of one letter, and their value types differ
    // too, so the stored files also cover names that nearly clash.
    give_attribute(model, body, "Color", Sim_Variable::string_value);
    give_attribute(model, trim, "color", Sim_Variable::real_value);
    Qx3_Junction& split = model.junction(Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
    Qx3_Junction& join = model.junction(Qx3_Junction::fan_in, Qx3_Junction_Type::exclusive_or);
    model.link(prime, split);
    model.link(split, sand);
    model.link(split, inspect);
    model.link(sand, join);
    model.link(inspect, join);
    model.link(join, print);
    set_rule(model, split, Sim_Single_Mach::rule_probabilities);
    set_rule(model, join, Sim_Single_Mach::rule_general);
    model.edit_model([](Sim_Model& settings) {
        settings.report_flags = Sim_Model::utilization_report | Sim_Model::capacity_report;
        settings.graph_at(1).mode = 5;
        settings.graph_at(2).mode = 8;
        // A cost mode, while the cost report is not among the flags set above.
        settings.graph_at(3).mode = 2;
    });
}

// name_limit belongs to the version: 8 characters for versions 0 and 1, and 21 for version 2.
struct Golden_Case {
    const char* file;
    std::int32_t version;
    std::size_t name_limit;
};

TEST(Witness_Define, PaintShopMatchesItsGoldenFileAtEachTarget) {
    const Golden_Case cases[] = {
        {"paint_shop_w61.wcl", 0, 8}, {"paint_shop_w7.wcl", 1, 8}, {"paint_shop_w9.wcl", 2, 21}};
    for (const Golden_Case& c : cases) {
        // The model is built anew for each target, so nothing that one generation leaves in it can
        // reach the next.
        Witness_Model model("Paint & Dry Shop");
        build_paint_shop(model);
        const std::string text = model.generate(c.version);
        EXPECT_EQ(text, fixture(c.file)) << c.file;
        EXPECT_EQ(check_wcl(text, {c.name_limit, true}), std::vector<std::string>()) << c.file;
    }
}

TEST(Witness_Define, SubFileHasNoModelLineAndTheFolderGetsItsSeparator) {
    Witness_Model model;
    Qx3_Uob_Use& drill = model.use("Drill");
    model.place(drill, model.object("Widget", entity_kind));
    // The 0 asks for a sub-file, and the false given to check_wcl below goes with the missing
    // model line. The folder comes without a final slash, which the generator has to add.
    const std::string text = model.generate(1, 0, "/opt/kalvex");
    EXPECT_EQ(text, fixture("assembly_line_sub.wcl"));
    EXPECT_EQ(check_wcl(text, {8, false}), std::vector<std::string>());
}

TEST(Witness_Define, IconFolderLine) {
    struct Case {
        const char* folder;
        const char* line;
    };
    // A folder that ends in a slash or backslash is used as it stands, one without gets a slash,
    // and an empty one leaves the bare file name.
    const Case cases[] = {
        {"C:\\Kalvex\\", "LOAD_ICONS C:\\Kalvex\\kalvex, replace"},
        {"/opt/Kalvex/", "LOAD_ICONS /opt/Kalvex/kalvex, replace"},
        {"/opt/Kalvex", "LOAD_ICONS /opt/Kalvex/kalvex, replace"},
        {"", "LOAD_ICONS kalvex, replace"},
        // A line break would end the statement and start another: the folder is not used.
        {"/opt/x\nDELETE ALL\n", "LOAD_ICONS kalvex, replace"},
    };
    for (const Case& c : cases) {
        Witness_Model model;
        model.use("Drill");
        const std::string text = model.generate(2, 1, c.folder);
        // The line breaks on both sides make this a match of the whole line, so left-over text
        // before or after the statement would fail the test.
        EXPECT_NE(text.find(std::string("\n") + c.line + "\n"), std::string::npos) << c.folder;
        EXPECT_EQ(text.find("DELETE"), std::string::npos);
    }
}

TEST(Witness_Define, ModelLineTakesEightLettersOrDigits) {
    struct Case {
        const char* flow;
        const char* line;
    };
    // A character that is no letter or digit becomes an underscore and counts towards the eight:
    // Order Handling turns into Order_Handling and is cut to Order_Ha. In the third name a line
    // break left as it is would end the comment line early and put C on a line of its own.
    const Case cases[] = {{"Order Handling", "!WITNESS MODEL:Order_Ha\n"},
                          {"Mill", "!WITNESS MODEL:Mill\n"},
                          {"A;B\nC", "!WITNESS MODEL:A_B_C\n"}};
    for (const Case& c : cases) {
        Witness_Model model(c.flow);
        model.use("Drill");
        // rfind with position 0 can match at the very start alone, so this tests that the file
        // begins with the model line.
        EXPECT_EQ(model.generate(1).rfind(c.line, 0), 0U) << c.flow;
    }
}

TEST(Witness_Define, GraphsFollowTheReportFlags) {
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::int32_t modes[3];
        const char* expected; // the graph lines, in order
    };
    // A graph keeps the number of its slot: mode 4 in slot 2 gives ts2 though there is no ts1.
    // With flag 4, mode 5 stays and mode 8 is dropped; with flag 2, modes 2 and 1 stay and mode 3
    // is dropped.
    const Case cases[] = {
        {"all flags clear", 0, {1, 5, 8}, ""},
        {"capacity keeps yield, drops idle", 4, {5, 8, 0}, "  TIMESERIES:ts1,1;\n"},
        {"one process-time graph", 4, {0, 4, 0}, "  TIMESERIES:ts2,1;\n"},
        {"cost keeps cost modes", 2, {2, 1, 3}, "  TIMESERIES:ts1,1;\n  TIMESERIES:ts2,1;\n"},
    };
    for (const Case& c : cases) {
        Witness_Model model;
        model.use("Drill");
        model.edit_model([&c](Sim_Model& settings) {
            settings.report_flags = c.flags;
            for (int i = 0; i < 3; ++i) {
                // graph_at counts from 1, the modes array from 0.
                settings.graph_at(i + 1).mode = c.modes[i];
            }
        });
        const std::string text = model.generate(1);
        std::string graphs;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // Reading stops at the end of DEFINE, so that lines of later sections cannot be
            // counted as declarations.
            if (line == "END DEFINE") {
                break;
            }
            if (line.find("TIMESERIES") != std::string::npos) {
                graphs += line + "\n";
            }
        }
        EXPECT_EQ(graphs, c.expected) << c.name;
        // The heading must be there exactly when at least one graph line is expected, so it never
        // stands over an empty list.
        EXPECT_EQ(text.find("!defining graphs:") != std::string::npos, *c.expected != '\0')
            << c.name;
    }
}

TEST(Witness_Define, RandomHolderOnlyForProbabilityOrGeneralRules) {
    Witness_Model model;
    Qx3_Uob_Use& a = model.use("A");
    Qx3_Uob_Use& b = model.use("B");
    Qx3_Junction& split = model.junction(Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
    model.link(a, split);
    model.link(split, b);
    // A sequence rule needs no random number, so rand_var must be missing, while fct_var and
    // ctr_var are declared all the same.
    set_rule(model, split, Sim_Single_Mach::rule_sequence);
    const std::string text = model.generate(1);
    EXPECT_EQ(text.find("rand_var"), std::string::npos);
    EXPECT_NE(text.find("Variable:fct_var,1,1,Real;"), std::string::npos);
    EXPECT_NE(text.find("Variable:ctr_var,1,1,Integer;"), std::string::npos);
}

TEST(Witness_Define, OnePartLinePerObjectAndOneMachinePerLocation) {
    Witness_Model model;
    Qx3_Object& widget = model.object("Widget", entity_kind);
    Qx3_Object& lathe = model.object("Lathe", location_kind);
    // Placed at no use, and still expected as a machine further down.
    model.object("Spare Lathe", location_kind);
    Qx3_Uob_Use* previous = nullptr;
    for (const char* name : {"Cut", "Turn", "Polish"}) {
        Qx3_Uob_Use& use = model.use(name);
        model.place(use, widget);
        model.place(use, lathe);
        if (previous != nullptr) {
            model.link(*previous, use);
        }
        previous = &use;
    }
    const std::string text = model.generate(1);
    std::size_t parts = 0;
    // Each search starts one character after the last hit, so no line is counted twice. Three uses
    // carry the widget, and one Part line is expected.
    for (std::size_t at = text.find("Part:Widget,"); at != std::string::npos;
         at = text.find("Part:Widget,", at + 1)) {
        ++parts;
    }
    EXPECT_EQ(parts, 1U);
    // Lathe has three uses and becomes a General machine, while the unused Spare Lathe is Single
    // and has its name cut to eight characters, Spare_La.
    EXPECT_NE(text.find("  Machine:Lathe,1,General,0,0;\n"), std::string::npos);
    EXPECT_NE(text.find("  Machine:Spare_La,1,Single,0,0;\n"), std::string::npos);
    EXPECT_EQ(check_wcl(text, {8, true}), std::vector<std::string>());
}

TEST(Wcl_Structure, CatchesBrokenFiles) {
    const std::string good = fixture("paint_shop_w7.wcl");
    struct Case {
        const char* name;
        std::string text;
        const char* fault;
    };
    // Swaps the first occurrence of from in a copy of the good file. If from is not found, replace
    // gets npos and throws std::out_of_range, so a changed stored file cannot turn a case into a
    // check of unbroken text.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each case breaks one rule. The cut case drops 11 characters, which is END DEFINE with its
    // line break. Operators has nine letters against a limit of eight, and 9perator begins with a
    // digit.
    const Case cases[] = {
        {"twice", replaced("  Labor:Operator,1;", "  Labor:Inbox,1;"), "declared twice: Inbox"},
        {"unclosed", replaced("END DEFINE\n", ""), "DISPLAY opens inside DEFINE"},
        {"cut", through_define(good).substr(0, through_define(good).size() - 11),
         "DEFINE is never closed"},
        {"key open", replaced("  END KEY\n", ""), "SCREEN out of place"},
        {"screen line", replaced("  END SCREEN\n", "    Graph\n  END SCREEN\n"),
         "not part of the key or screen"},
        {"statement", replaced("Name:Standard,5,40,75;", "Name:Standard,5,40,75"),
         "not ended by ';'"},
        {"no select", replaced("DETAIL\nSELECT\n", "DETAIL\n"), "outside the SELECT block"},
        {"select open", replaced("END SELECT\n\nEND DETAIL", "END DETAIL"), "SELECT left open"},
        {"actions open", replaced("  END Actions\nEND INITIALISE", "END INITIALISE"),
         "Actions left open"},
        {"long", replaced("Labor:Operator", "Labor:Operators"), "longer than the target"},
        {"illegal", replaced("Labor:Operator", "Labor:9perator"), "illegal name"},
        {"crlf", replaced("DEFINE\n", "DEFINE\r\n"), "CR"},
        {"order", good + "DISPLAY\nEND DISPLAY\nDEFINE\nEND DEFINE\n", "out of order"},
        {"undeclared",
         through_define(good) + "DETAIL\nSELECT\n  END Nowhere\nEND SELECT\nEND DETAIL\n",
         "undeclared element"},
    };
    for (const Case& c : cases) {
        const auto faults = check_wcl(c.text, {8, true});
        // One break can lead to several faults, so it is enough that one of them holds the
        // expected words.
        const bool found = std::any_of(faults.begin(), faults.end(), [&c](const std::string& f) {
            return f.find(c.fault) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.name;
    }
}

// The example models, every process flow at every target.
TEST(Witness_Define, ExamplesAreWellFormed) {
    for (const char* name : {"Order_Handling.txt", "Manufacturing.txt", "Assembly.TLM"}) {
        const auto project = read_example_project(name);
        // ASSERT ends the test here, because the next line already reads through project.
        ASSERT_TRUE(project) << name;
        auto flows = project->list_all_process_flows();
        // With no flows the loops below would check nothing and the test would pass.
        ASSERT_GT(flows->count(), 0) << name;
        for (int i = 0; i < flows->count(); ++i) {
            for (std::int32_t version = 0; version < 3; ++version) {
                // Stream, status and generator are new for each version, so check_wcl sees the
                // text of one run.
                std::ostringstream out;
                Qx_Job_Status status_box;
                Qx3_Dump_Witness generator(*flows->item_at(i), out, status_box, 1, "/opt/k/",
                                           version, 1);
                (void)generator.run();
                EXPECT_EQ(check_wcl(out.str(), {version == 2 ? 21U : 8U, true}),
                          std::vector<std::string>())
                    << name << " " << flows->item_at(i)->name_text() << " " << version;
            }
        }
    }
}

// The example read and generated under a user's locale with a decimal comma gives the model of
// the C locale byte for byte: the 0.5/0.5 routings stay halves, not two zero probabilities.
TEST(Witness_Define, ExampleIsGeneratedAlikeUnderEveryLocale) {
    // Reads the project again on each call, so that parsing as well as writing takes place under
    // the locale in force.
    const auto generated = [] {
        const auto project = read_example_project("Manufacturing.txt");
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
        // string.
        EXPECT_TRUE(project);
        std::string text;
        auto flows = project->list_all_process_flows();
        for (int i = 0; i < flows->count(); ++i) {
            std::ostringstream out;
            Qx_Job_Status status_box;
            Qx3_Dump_Witness generator(*flows->item_at(i), out, status_box, 1, "/opt/k/", 2, 1);
            (void)generator.run();
            text += out.str();
        }
        return text;
    };
    // The reference text is made before the loop switches to another locale.
    const std::string in_c = generated();
    // Makes sure the reference holds a probability written with a decimal point; otherwise the
    // comparison below could pass without testing one.
    ASSERT_NE(in_c.find("< 0.5"), std::string::npos);
    for (const char* name : comma_locales) {
        KX_USE_LOCALE(user, name);
        EXPECT_EQ(first_different_line(generated(), in_c), "") << name;
    }
}

} // namespace
