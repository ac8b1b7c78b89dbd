/*
 * Checks the cost and property lines written for a Witness model, and the helper that cuts a long
 * sum into pieces. The cost tests build a model of two linked uses, run a whole generation through
 * Section_Run and then call a writer once more through run.cost, so that it works on the state the
 * generation left behind. Each measurement makes its own run, so the variable numbers in one
 * expected text do not depend on the calls before it.
 */
#include "model/Qx_Virtual_Property.h"
#include "simulation/witness/Witness_Text.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include <gtest/gtest.h>

namespace {

using namespace witness_test;

// Each position must be below length, since text[at] writes without a range check.
std::string pluses(std::initializer_list<std::size_t> positions, std::size_t length) {
    std::string text(length, 'x');
    for (std::size_t at : positions) {
        text[at] = '+';
    }
    return text;
}

TEST(Witness_Split, PiecesAreCutAtTheLastPlusBeforeTheLimit) {
    struct Case {
        const char* name;
        std::string expression;
        std::vector<std::size_t> first_piece_length; // of each piece, in order
    };
    // A text of 55 characters stays whole. One of 56 with pluses at 10 and 30 is cut at 30: the
    // first piece holds indexes 0 to 29, the plus goes, and 56 - 31 = 25 characters are left. In
    // the last case pluses stand at 21 and 42, and the later one is taken.
    const Case cases[] = {
        {"55 stays whole", pluses({10, 30}, 55), {55}},
        {"56 is cut", pluses({10, 30}, 56), {30, 25}},
        {"first plus at 55", pluses({55, 60}, 80), {80}},
        {"first plus at 60", pluses({60}, 90), {90}},
        {"several below the limit", pluses({30, 50, 70}, 90), {50, 39}},
        {"no plus at all", std::string(70, 'y'), {70}},
        {"plus at 0 is no cut", pluses({0}, 70), {70}},
        {"plus inside parentheses", "(" + pluses({20}, 40) + ")+" + std::string(30, 'z'), {42, 30}},
    };
    for (const Case& c : cases) {
        std::string rest = c.expression;
        std::vector<std::size_t> lengths;
        std::string joined;
        // split_next_summand shortens rest through the reference, so the loop ends once the last
        // piece has been taken.
        while (!rest.empty()) {
            const std::string piece = witness_text::split_next_summand(rest);
            lengths.push_back(piece.size());
            // The plus is put back between pieces, so equality with the expression shows that a
            // cut loses its own plus and nothing else.
            joined += (joined.empty() ? "" : "+") + piece;
        }
        EXPECT_EQ(lengths, c.first_piece_length) << c.name;
        EXPECT_EQ(joined, c.expression) << c.name;
    }
}

// Drill (cost 20) on use A with the resources Fitter (8) and Operator (12.5), and Press with no
// resource; the lines written after a generation. The generator lists Operator before Fitter, and
// the cost rate names them in the reverse of that order.
struct Cost_Model : Witness_Model {
    Qx3_Uob_Use* a = nullptr;
    Qx3_Uob_Use* b = nullptr;
    Qx3_Object* drill = nullptr;
    Qx3_Object* press = nullptr;
    Cost_Model(const char* drill_cost, const char* press_cost, bool resources) {
        a = &use("A");
        b = &use("B");
        link(*a, *b);
        drill = &object("Drill", location_kind);
        press = &object("Press", location_kind);
        edit_use<Sim_Dedicated>(place(*a, *drill),
                                [drill_cost](Sim_Dedicated& l) { l.cost = drill_cost; });
        edit_use<Sim_Dedicated>(place(*b, *press),
                                [press_cost](Sim_Dedicated& l) { l.cost = press_cost; });
        if (resources) {
            for (const auto& [name, cost] : {std::pair{"Fitter", "8"}, {"Operator", "12.5"}}) {
                Qx3_Object& labor = object(name, resource_kind);
                // The init capture is needed because a C++17 lambda cannot capture a structured
                // binding by name.
                edit_use<Sim_Shared>(place(*a, labor),
                                     [cost = cost](Sim_Shared& r) { r.cost = cost; });
            }
        }
        edit_model([](Sim_Model& settings) { settings.report_flags = Sim_Model::cost_report; });
    }
    std::string start_lines(Qx3_Object& location) {
        Section_Run run(*this);
        run.generate();
        return run.written_by([&] {
            auto group = run.lookups.location_uses(location.id());
            run.cost.write_cost_rate_start(*group);
            run.cost.write_cost_accumulation(*run.lookups.find_location(location.id()));
        });
    }
};

TEST(Witness_Cost, StartAndFinishLines) {
    {
        Cost_Model model("20", "", true);
        // If each NLAB gives 1, the rate cmx is 8 + 12.5 + 20 = 40.5. Work from time 5 to time 15
        // then adds (15 - 5) * 40.5 = 405 to var2500, because cmt keeps the start time.
        EXPECT_EQ(model.start_lines(*model.drill),
                  "    !calculate metrics-related information.\n    cmt=Time\n"
                  "    cmx=NLAB(Drill,Fitter)*8+NLAB(Drill,Operator)*12.5+20\n"
                  "    !calculate metrics-related information.\n"
                  "    var2500=var2500+(Time-cmt)*cmx\n");
        EXPECT_EQ(model.start_lines(*model.press),
                  "    !calculate metrics-related information.\n    cmt=Time\n    cmx=\n"
                  "    !calculate metrics-related information.\n"
                  "    var2501=var2501+(Time-cmt)*cmx\n");
    }
    {
        Cost_Model model("", "7", true);
        // With resources but no cost of its own the location adds a closing +0; with neither, as
        // for Press above, the right side stays empty.
        const std::string lines = model.start_lines(*model.drill);
        EXPECT_NE(lines.find("    cmx=NLAB(Drill,Fitter)*8+NLAB(Drill,Operator)*12.5+0\n"),
                  std::string::npos);
    }
    {
        // A cost text that would end the statement is kept in it.
        Cost_Model model("20;x", "7", false);
        EXPECT_NE(model.start_lines(*model.drill).find("    cmx=20 x\n"), std::string::npos);
    }
}

TEST(Witness_Cost, LongRatesAreSplit) {
    Cost_Model model("20", "", true);
    Section_Run run(model);
    run.generate();
    EXPECT_EQ(run.written_by([&run] {
        // The rate is 71 characters long with pluses at 36 and 68. The cut falls at 36, and the 34
        // characters after it fit on one line, so +20 stays with the Fitter term.
        run.cost.write_cost_rate(
            "NLAB(Assembly_Station,Operator)*12.5+NLAB(Assembly_Station,Fitter)*8+20");
    }),
              "    !this expression will be broken into parts to meet the 80 character limit.\n"
              "    cmx=0\n    cmx=cmx+NLAB(Assembly_Station,Operator)*12.5\n"
              "    cmx=cmx+NLAB(Assembly_Station,Fitter)*8+20\n");
}

TEST(Witness_Cost, NoAccumulationWithoutMetrics) {
    Cost_Model model("20", "", false);
    // The constructor has switched the cost report on, so the flags are cleared after the model is
    // built.
    model.edit_model([](Sim_Model& settings) { settings.report_flags = 0; });
    const std::string lines = model.start_lines(*model.drill);
    EXPECT_EQ(lines.find("(Time-cmt)"), std::string::npos);
}

TEST(Witness_Properties, ValueLinesByTypeWord) {
    struct Case {
        const char* type;
        const char* value;
        std::int32_t version;
        const char* line;
    };
    // The type word is matched without regard to case or leading spaces. A Boolean is 0 for an
    // empty, "No" or " Off " value; "nothing" gives 1, so the whole word counts and not its start.
    // In the last case the semicolon and the line break each become a space, which keeps the value
    // inside one statement.
    const Case cases[] = {
        {"Real", "2.5", 2, "  Weight = 2.5\n"},
        {"  real number", "2.5", 2, "  Weight = 2.5\n"},
        {"INTEGER", "3", 2, "  Weight = 3\n"},
        {"Boolean", " Off ", 2, "  Weight = 0\n"},
        {"Boolean", "", 2, "  Weight = 0\n"},
        {"Boolean", "No", 2, "  Weight = 0\n"},
        {"Boolean", "yes", 2, "  Weight = 1\n"},
        {"Boolean", "nothing", 2, "  Weight = 1\n"},
        {"String", "big \"red\"", 2, "  Weight = \"big 'red'\"\n"},
        {"String", "red", 0, "  ! no string vars allowed in Witness v6 \n!Weight = red\n"},
        {"System-Defined", "x", 2, ""},
        {"Real", "1;\nEND", 2, "  Weight = 1  END\n"},
    };
    for (const Case& c : cases) {
        Witness_Model model;
        model.use("A");
        Section_Run run(model, c.version);
        run.generate();
        Qx_Virtual_Property property;
        property.set_name("Weight");
        property.set_type(c.type);
        property.set_value(c.value);
        EXPECT_EQ(run.written_by([&] { run.cost.write_property_value(property, 2); }), c.line)
            << c.type << " " << c.value;
    }
}

} // namespace
