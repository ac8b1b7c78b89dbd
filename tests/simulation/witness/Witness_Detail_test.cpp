/*
 * Checks the DETAIL, DISPLAY and INITIALISE sections of generated Witness files. Small helpers cut
 * one section or block out of the full text, so that a test can compare that part alone. Two model
 * structs hold the larger set-ups, and Detail_Stop is a job status that aborts a run at a chosen
 * point. Tests that also look at what a run leaves in its context generate through Section_Run,
 * while the others read just the output. Most of them pass the whole text through check_wcl as
 * well.
 */
#include "tests/simulation/witness/Wcl_Structure.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace witness_test;

namespace {

// The DETAIL section of a generated file, from its DETAIL line to its end.
std::string detail_of(const std::string& text) {
    // The line break in front keeps END DETAIL from matching, and at + 1 leaves that break out of
    // the result.
    const std::size_t at = text.find("\nDETAIL\n");
    return at == std::string::npos ? std::string() : text.substr(at + 1);
}

// The lines of the metrics file's close actions, between "Add" and its END line.
std::string metrics_lines(const std::string& text) {
    const std::string from = "  Actions, Close File\n  Add\n";
    const std::size_t start = text.find(from);
    if (start == std::string::npos) {
        // A marker instead of an empty string, because an empty result has its own meaning: the
        // file is there but holds no block.
        return "(no metrics file)";
    }
    const std::size_t end = text.find("  END Actions\n  END pmfile\n", start);
    // start is where the opening lines begin, so their length is added to the position and taken
    // off the count.
    return text.substr(start + from.size(), end - start - from.size());
}

struct Metrics_Model {
    // Must stay the first member: members are initialized in order of declaration, and the
    // references below come from calls on model.
    Witness_Model model;
    Qx3_Object& lathe = model.object("Lathe", location_kind);
    Qx3_Object& widget = model.object("Widget", entity_kind);
    Qx3_Uob_Use& turn = model.use("Turn");

    // flags choose the reports for the whole model, the two masks choose the figures inside a
    // block, and detail_cost switches the cost lines of the location. The location's settings go
    // on its use at Turn, the part mask on the widget object itself.
    Metrics_Model(std::uint32_t flags, std::int32_t detail_cost, std::uint32_t location_mask,
                  std::uint32_t part_mask) {
        Qx3_Object_Use& at_turn = model.place(turn, lathe);
        model.place(turn, widget);
        model.edit_use<Sim_Dedicated>(at_turn, [&](Sim_Dedicated& l) {
            l.detail_cost = detail_cost;
            l.performance_metrics = location_mask;
            l.cost = "10";
        });
        model.edit_object<Sim_Entity>(widget,
                                      [&](Sim_Entity& e) { e.performance_metrics = part_mask; });
        model.edit_model([flags](Sim_Model& settings) { settings.report_flags = flags; });
    }
    // The metrics lines, with the location's metrics variable named VAR.
    std::string metrics() {
        Section_Run run(model);
        run.generate();
        std::ostringstream& out = run.text;
        std::string text = metrics_lines(out.str());
        // With an empty list there is no name to replace, and the text is returned as it was
        // written.
        if (run.ctx.location_metric_vars.count() > 0) {
            const std::string name = run.ctx.location_metric_vars.item_at(0)->alias();
            // The slash ties the match to the place where the variable is divided, as in
            // VAR/(NOPS(Lathe)+1). Each search starts again at the front, and the loop ends
            // because a replaced spot no longer holds the name.
            for (std::size_t at = text.find(name + "/"); at != std::string::npos;
                 at = text.find(name + "/")) {
                text.replace(at, name.size(), "VAR");
            }
        }
        return text;
    }
};

// The 10 is the cost set in the constructor. With PUTIL at 75, Time at 200 and NOPS at 4, the
// second line gives 10 * (25 / 100 * 200) / (4 + 1) = 100.
const char* const lathe_cost =
    "  WRITE pmfile \"  Value Added Cost =\";VAR/(NOPS(Lathe)+1)\n"
    "  WRITE pmfile \"  Non Value Added Cost =\";10*(((100-PUTIL(Lathe,2))/100)*Time)/"
    "(NOPS(Lathe)+1)\n";
// fct_var is set before each of the two percentages and tested, so neither divides by zero when no
// part has left the model. With NCREATE 12, NWIP 2 and NSHIP 8 it is 10, and the yield is 100 * 8
// / 10 = 80.
const char* const widget_all =
    "  WRITE pmfile \"Performance Metrics for Widget\"\n"
    "  IF TIME > 0\n"
    "    WRITE pmfile \"  Output per Unit Time=\";NSHIP(Widget)/Time\n"
    "  ENDIF\n"
    "  WRITE pmfile \"  Process Time=\";AFLOW(Widget)\n"
    "  fct_var=NCREATE(Widget)-NWIP(Widget)\n"
    "  IF  fct_var > 0\n"
    "    WRITE pmfile \"  Percent Yield=\";100*(NSHIP(Widget)/fct_var)\n"
    "  ENDIF\n"
    "  fct_var=NCREATE(Widget)-NWIP(Widget)\n"
    "  IF  fct_var > 0\n"
    "    WRITE pmfile \"  Percent Scrap=\";100*(NSCRAP(Widget)/fct_var)\n"
    "  ENDIF\n"
    "  WRITE pmfile \"\"\n\n\n";

TEST(Witness_Metrics, BlocksFollowTheReportFlagsAndMasks) {
    constexpr std::uint32_t util = Sim_Model::utilization_report;
    constexpr std::uint32_t cost = Sim_Model::cost_report;
    constexpr std::uint32_t capacity = Sim_Model::capacity_report;
    const std::string lathe_title = "  WRITE pmfile \"Performance Metrics for Lathe\"\n";
    const std::string lathe_end = "  WRITE pmfile \"\"\n\n\n";
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::int32_t detail_cost;
        std::uint32_t location_mask;
        std::uint32_t part_mask;
        std::string expected;
    };
    // Each mask is a sum of bits. For the location, 5 = 1 + 4 selects utilization and setup, and
    // 10 = 2 + 8 selects idle and breakdown. For the part, 2 selects the process time, and 0x10
    // lies above its four figures, so the title goes as well. Cost lines need both the cost report
    // and detail_cost; the location mask does not add them.
    const Case cases[] = {
        {"capacity only", capacity, 1, 0xFFFF, 0xFFFF, widget_all},
        {"capacity, part mask 2", capacity, 1, 0xFFFF, 2,
         "  WRITE pmfile \"Performance Metrics for Widget\"\n"
         "  WRITE pmfile \"  Process Time=\";AFLOW(Widget)\n"
         "  WRITE pmfile \"\"\n\n\n"},
        {"capacity, part mask above the figures", capacity, 1, 0xFFFF, 0x10, ""},
        {"cost with detail cost", cost, 1, 0xFFFF, 0xFFFF, lathe_title + lathe_cost + lathe_end},
        {"cost without detail cost", cost, 0, 0xFFFF, 0xFFFF, ""},
        {"utilization, mask 5", util, 1, 5, 0xFFFF,
         lathe_title + "  WRITE pmfile \"  Percent Utilization=\";PUTIL(Lathe,2)\n" +
             "  WRITE pmfile \"  Percent Setup=\";PUTIL(Lathe,4)\n" + lathe_end},
        {"utilization, mask 0, detail cost", util, 1, 0, 0xFFFF, ""},
        {"cost and utilization, mask 10", util | cost, 1, 10, 0xFFFF,
         lathe_title + lathe_cost + "  WRITE pmfile \"  Percent Idle=\";PUTIL(Lathe,1)\n" +
             "  WRITE pmfile \"  Percent Breakdown=\";PUTIL(Lathe,5)\n" + lathe_end},
        {"no report", 0, 1, 0xFFFF, 0xFFFF, "(no metrics file)"},
    };
    for (const Case& c : cases) {
        Metrics_Model m(c.flags, c.detail_cost, c.location_mask, c.part_mask);
        EXPECT_EQ(m.metrics(), c.expected) << c.name;
    }
}

TEST(Witness_Metrics, LocationAtTwoUsesIsReportedOnceAndTheFileNameStaysOneStatement) {
    Metrics_Model m(Sim_Model::utilization_report, 0, 1, 0xFFFF);
    Qx3_Uob_Use& second = m.model.use("Turn again");
    // Both uses share the lathe and the widget, so going through uses instead of locations would
    // write the block twice.
    m.model.place(second, m.lathe);
    m.model.place(second, m.widget);
    m.model.link(m.turn, second);
    // The semicolon in the name would end the statement early; the expected line further down has
    // a space in its place.
    m.model.edit_model(
        [](Sim_Model& settings) { settings.report_file_name = "/home/ann/runs/out;STOP.DAT"; });
    std::ostringstream out;
    Qx_Job_Status status;
    Qx3_Dump_Witness generator(*m.model.flow, out, status, 1, "", 2, 1);
    (void)generator.run();
    // No block for the widget is expected although its mask is 0xFFFF, since part figures belong
    // to the capacity report, which is off here.
    EXPECT_EQ(metrics_lines(out.str()), "  WRITE pmfile \"Performance Metrics for Lathe\"\n"
                                        "  WRITE pmfile \"  Percent Utilization=\";PUTIL(Lathe,2)\n"
                                        "  WRITE pmfile \"\"\n\n\n");
    EXPECT_NE(out.str().find("\n  Files Actual Name:  /home/ann/runs/out STOP.DAT;\n"),
              std::string::npos);
    EXPECT_EQ(check_wcl(out.str(), {21, true}), std::vector<std::string>());
}

TEST(Witness_Labor, NotesAndUnusedResourcesDropped) {
    Witness_Model model;
    Qx3_Uob_Use& weld = model.use("Weld");
    Qx3_Object& welder = model.object("Welder", resource_kind);
    model.object("Spare", resource_kind);
    model.place(weld, welder);
    model.edit_object<Sim_Shared>(welder, [](Sim_Shared& r) { r.quantity = 2; });
    Section_Run run(model);
    run.generate();
    std::ostringstream& out = run.text;
    const std::string detail = detail_of(out.str());
    EXPECT_NE(detail.find("\n !detailing labor:\n  Welder\n  Name of Labor:Welder;\n"
                          "  Quantity no shift:2;\n  Reporting:Yes;\n  END Welder\n\n"),
              std::string::npos)
        << detail;
    // Spare is placed at no use and still gets its DETAIL lines, while the run's own list of
    // resources holds just Welder afterwards.
    EXPECT_NE(detail.find("  Spare\n  Name of Labor:Spare;\n"), std::string::npos);
    // ASSERT, because item_at(0) on the next line needs an entry.
    ASSERT_EQ(run.ctx.resources.count(), 1);
    EXPECT_EQ(run.ctx.resources.item_at(0)->alias(), "Welder");
    EXPECT_EQ(check_wcl(out.str(), {21, true}), std::vector<std::string>());
}

// A status that stops the job inside the DETAIL section: stop_at 1 as the section begins,
// k > 1 at the (k-1)-th count shown from then on (the section's own progress step first, then
// one before each detail step), so each step can be the last one written; 0 never stops.
// "Detailing" is shown twice in a run: for DEFINE and for DETAIL.
class Detail_Stop : public Qx_Job_Status {
public:
    explicit Detail_Stop(int stop_at) : stop_at_(stop_at) {}
    void set_operation(const char* text) override {
        Qx_Job_Status::set_operation(text);
        // The null test comes first, as a std::string cannot be built from a null pointer. The
        // count is raised before stop_at_ is looked at, so it goes on for every stop_at;
        // set_counts relies on it.
        if (text != nullptr && std::string(text) == "Detailing" && ++detailing_ == 2 &&
            stop_at_ == 1) {
            abort = 1;
        }
    }
    void set_counts(int line_total, int error_total) override {
        Qx_Job_Status::set_counts(line_total, error_total);
        // Until the second "Detailing" the && stops before ++counts_, so counts shown earlier in
        // the run are not included. With stop_at 5 the abort is set at the fourth count.
        if (detailing_ >= 2 && stop_at_ > 1 && ++counts_ == stop_at_ - 1) {
            abort = 1;
        }
    }

private:
    int stop_at_;
    int detailing_ = 0;
    int counts_ = 0;
};

TEST(Witness_Detail, StoppedAtEachStepStillClosesTheSection) {
    for (int stop_at = 0; stop_at <= 8; ++stop_at) {
        Metrics_Model m(Sim_Model::utilization_report | Sim_Model::capacity_report, 1, 0xFFFF,
                        0xFFFF);
        // The inbox, the operator and the graph are added so that each heading tested below
        // appears in a full run. Without them a missing heading would say nothing about the stop.
        Qx3_Object& inbox = m.model.object("Inbox", queue_kind);
        Qx3_Uob_Use& wait = m.model.use("Wait");
        m.model.place(wait, inbox);
        m.model.place(wait, m.widget);
        m.model.link(wait, m.turn);
        m.model.place(m.turn, m.model.object("Operator", resource_kind));
        m.model.edit_model([](Sim_Model& settings) { settings.graph_at(1).mode = 7; });
        Detail_Stop status(stop_at);
        const std::string text = m.model.generate_with(status, 2);
        const std::string detail = detail_of(text);
        EXPECT_EQ(check_wcl(text, {21, true}), std::vector<std::string>()) << stop_at;
        const std::string closing = "END SELECT\n\nEND DETAIL\n\n";
        // Guards the subtraction on the next line: with a shorter text it would wrap round to a
        // huge position and substr would throw.
        ASSERT_GE(detail.size(), closing.size()) << stop_at;
        EXPECT_EQ(detail.substr(detail.size() - closing.size()), closing) << stop_at;
        // The metrics file is always written; each later step only when not stopped before it.
        EXPECT_NE(detail.find("  pmfile\n"), std::string::npos) << stop_at;
        // Count 1 belongs to the section and count n + 1 comes before step n, which is still
        // written after the abort. Queues are step 3, so they need count 4 and appear from stop_at
        // 5 on. Labor is step 5 and appears from 7 on, graphs are step 6 and appear from 8 on.
        EXPECT_EQ(detail.find("!detailing queues:") != std::string::npos,
                  stop_at == 0 || stop_at >= 5)
            << stop_at;
        EXPECT_EQ(detail.find("!detailing labor:") != std::string::npos,
                  stop_at == 0 || stop_at >= 7)
            << stop_at;
        EXPECT_EQ(detail.find("!detailing graphs:") != std::string::npos,
                  stop_at == 0 || stop_at >= 8)
            << stop_at;
    }
}

} // namespace

namespace {

// The DISPLAY section of a generated file.
std::string display_of(const std::string& text) {
    const std::size_t start = text.find("\nDISPLAY\n");
    const std::size_t end = text.find("END DISPLAY\n", start);
    // The 12 is the length of END DISPLAY with its line break, so the closing line is part of the
    // result. If either end is missing the result is empty, which a comparison with a stored text
    // will show.
    return start == std::string::npos || end == std::string::npos
               ? std::string()
               : text.substr(start + 1, end + 12 - start - 1);
}

// Saw (a default machine) forks to Turn on the lathe (three places) and to a wait in the
// empty inbox; both go on to a second use of the lathe, whose column closes up since the lathe
// is shown already, and to the rack (two places).
struct Display_Model {
    // Declared first because the objects below are created through it.
    Witness_Model model{"Shop"};
    Qx3_Object& lathe = model.object("Lathe", location_kind);
    Qx3_Object& inbox = model.object("Inbox", queue_kind);
    Qx3_Object& rack = model.object("Rack", queue_kind);
    Qx3_Object& widget = model.object("Widget", entity_kind);

    Display_Model() {
        Qx3_Uob_Use& saw = model.use("Saw");
        Qx3_Junction& fork = model.junction(Qx3_Junction::fan_out, Qx3_Junction_Type::async_and);
        Qx3_Uob_Use& wait = model.use("Wait");
        Qx3_Uob_Use& turn = model.use("Turn");
        Qx3_Junction& join = model.junction(Qx3_Junction::fan_in, Qx3_Junction_Type::async_and);
        Qx3_Uob_Use& store = model.use("Store");
        Qx3_Uob_Use& again = model.use("Turn again");
        model.link(saw, fork);
        model.link(fork, wait);
        model.link(fork, turn);
        model.link(wait, join);
        model.link(turn, join);
        model.link(join, again);
        model.link(again, store);
        model.place(saw, widget);
        model.edit_use<Sim_Queue>(model.place(wait, inbox), [](Sim_Queue& q) { q.quantity = 0; });
        model.edit_use<Sim_Dedicated>(model.place(turn, lathe),
                                      [](Sim_Dedicated& l) { l.quantity = 3; });
        model.edit_use<Sim_Queue>(model.place(store, rack), [](Sim_Queue& q) { q.quantity = 2; });
        model.place(again, lathe);
        // The ids are copied to locals so that the lambda captures two numbers and needs no access
        // to the struct.
        const std::uint32_t lathe_id = lathe.id();
        const std::uint32_t widget_id = widget.id();
        model.edit_model([lathe_id, widget_id](Sim_Model& settings) {
            settings.report_flags = Sim_Model::utilization_report | Sim_Model::capacity_report;
            // Slot 2 is left alone, so the graphs in slots 1 and 3 are not neighbours and a mix-up
            // of slot number and position would show.
            settings.graph_at(1).mode = 7;
            (void)settings.graph_at(1).destinations.add(lathe_id);
            settings.graph_at(1).min_value = 12.5f;
            // Graph 3 first gets 987654, a number not taken from any object of this model, and
            // then the widget, so the test covers such a destination next to a real one.
            settings.graph_at(3).mode = 3;
            (void)settings.graph_at(3).destinations.add(987654);
            (void)settings.graph_at(3).destinations.add(widget_id);
            // 1234567 and the 12.5 above both have exact float values, so the expected text
            // depends on how they are printed and not on rounding in storage.
            settings.graph_at(3).max_value = 1234567.0f;
        });
    }
    std::string generate(std::int32_t version, std::int32_t parts_as_icons) {
        std::ostringstream out;
        Qx_Job_Status status;
        Qx3_Dump_Witness generator(*model.flow, out, status, 1, "", version, parts_as_icons);
        (void)generator.run();
        // Checked on each call, with names of up to 21 characters for version 2 and 8 for the
        // others.
        EXPECT_EQ(check_wcl(out.str(), {version == 2 ? 21U : 8U, true}),
                  std::vector<std::string>());
        return out.str();
    }
};

TEST(Witness_Display, ElementsGraphsAndPartsAtEachVariant) {
    Display_Model m;
    // The stored text holds both variants one after the other, first version 2 with parts as
    // icons, then version 0 without, so these two calls must keep their order.
    std::string all = display_of(m.generate(2, 1));
    all += display_of(m.generate(0, 0));
    EXPECT_EQ(all, fixture("display.txt"));
}

} // namespace

namespace {

// A queue object at two uses is one buffer, detailed from its first use; a project queue that
// no use carries is detailed too. Without a junction that draws a random number INITIALISE
// holds no rand_var line, and the stream counter still moves on by one.
TEST(Witness_Buffers, QueueObjectOnceAndInitialiseWithoutRandomSlots) {
    Witness_Model model;
    Qx3_Object& inbox = model.object("Inbox", queue_kind);
    model.object("Spare", queue_kind);
    Qx3_Uob_Use& first = model.use("Wait");
    Qx3_Uob_Use& second = model.use("Wait again");
    Qx3_Uob_Use& drill = model.use("Drill");
    model.link(first, drill);
    model.link(drill, second);
    // The two uses give the inbox different amounts, 4 here and 9 below. Wait comes first in the
    // flow, so the buffer must show 4.
    model.edit_use<Sim_Queue>(model.place(first, inbox), [](Sim_Queue& q) {
        q.quantity = 4;
        q.input_order = Sim_Queue::front;
    });
    model.edit_use<Sim_Queue>(model.place(second, inbox), [](Sim_Queue& q) { q.quantity = 9; });
    Section_Run run(model);
    run.generate();
    std::ostringstream& out = run.text;
    const std::string text = out.str();
    const std::string detail = detail_of(text);
    const std::size_t at = detail.find("  Name of Buffer:Inbox;\n  Quantity:4;\n");
    EXPECT_NE(at, std::string::npos) << detail;
    // at + 1 steps past the entry just found. If there was none, npos + 1 wraps to 0 and the whole
    // section is searched.
    EXPECT_EQ(detail.find("  Name of Buffer:Inbox;", at + 1), std::string::npos);
    EXPECT_NE(detail.find("  Input Position:Front;\n"), std::string::npos);
    EXPECT_NE(detail.find("  Name of Buffer:Spare;"), std::string::npos);
    // Spare has been detailed by now, and the run's list of other queues is expected to end up
    // empty.
    EXPECT_EQ(run.ctx.other_queues.count(), 0);
    // The block is matched from INITIALISE to its end, which shows that nothing stands between the
    // two resets and END Actions.
    EXPECT_NE(text.find("INITIALISE\n  Add\n    fct_var = 0\n    ctr_var = 0\n  END Actions\n"
                        "END INITIALISE\n\n\n"),
              std::string::npos);
    EXPECT_EQ(run.ctx.next_random_stream, 3);
    EXPECT_EQ(check_wcl(text, {21, true}), std::vector<std::string>());
}

} // namespace
