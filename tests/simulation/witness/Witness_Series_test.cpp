/*
 * Compares the time series and notes blocks written after a generation with expected text.
 * Series_Model holds a small line of locations and parts, and its series() stores the graph
 * settings, generates, and returns only what the time series writer adds; those texts are joined
 * and compared with one golden file. The notes tests set descriptions and the notes setting first,
 * then generate and write the block of a single record. A last test gives such blocks to
 * check_wcl, both well formed and broken.
 */
#include "tests/simulation/witness/Wcl_Structure.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include "idef3/Qx3_Pool_Item.h"
#include "model/Qx_Glossary.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace witness_test;

// The settings of one graph. Its place in the vector passed to series() decides the graph's
// number, so a graph that is off still needs an entry to keep those after it in place.
struct Graph {
    std::int32_t mode;
    std::vector<std::uint32_t> destinations;
};

// Press (location, cost 12.5), Drill (location, no detail cost, cost 7) and Paint (location,
// empty cost text) in a row; parts Car Body on Press and Trim on Drill.
struct Series_Model : Witness_Model {
    // Kept so that the tests can name the objects by id as graph destinations.
    Qx3_Object* press = nullptr;
    Qx3_Object* drill = nullptr;
    Qx3_Object* paint = nullptr;
    Qx3_Object* body = nullptr;
    Qx3_Object* trim = nullptr;
    Series_Model() {
        Qx3_Uob_Use& a = use("Pressing");
        Qx3_Uob_Use& b = use("Drilling");
        Qx3_Uob_Use& c = use("Painting");
        link(a, b);
        link(b, c);
        press = &object("Press", location_kind);
        drill = &object("Drill", location_kind);
        paint = &object("Paint", location_kind);
        body = &object("Car Body", entity_kind);
        trim = &object("Trim", entity_kind);
        edit_use<Sim_Dedicated>(place(a, *press), [](Sim_Dedicated& l) { l.cost = "12.5"; });
        edit_use<Sim_Dedicated>(place(b, *drill), [](Sim_Dedicated& l) {
            l.cost = "7";
            l.detail_cost = 0;
        });
        edit_use<Sim_Dedicated>(place(c, *paint), [](Sim_Dedicated& l) { l.cost = ""; });
        place(a, *body);
        place(b, *trim);
    }
    // Settings are stored before the generation, and the series is written after it from what it
    // left. Destinations are added without clearing those already there, so the golden file test
    // starts each text from a new model.
    std::string series(std::uint32_t flags, const std::vector<Graph>& graphs) {
        edit_model([&](Sim_Model& settings) {
            settings.report_flags = flags;
            for (std::size_t g = 0; g < graphs.size(); ++g) {
                // Graphs are numbered from 1, so the vector's entry 0 fills graph 1.
                Sim_Graph& graph = settings.graph_at(static_cast<int>(g) + 1);
                graph.mode = graphs[g].mode;
                for (std::uint32_t id : graphs[g].destinations) {
                    (void)graph.destinations.add(id);
                }
            }
        });
        Section_Run run(*this);
        run.generate();
        return run.written_by([&run] { run.series.write_time_series(); });
    }
};

TEST(Witness_Series, MatchesItsGoldenFile) {
    std::string all;
    {
        Series_Model m;
        all += "== yield, scrap and idle\n" + m.series(5, {{5, {m.body->id()}},
                                                           {6, {m.body->id(), m.trim->id()}},
                                                           {8, {m.press->id(), m.drill->id()}}});
    }
    {
        Series_Model m;
        all += "== value-added cost with and without variables, non-value-added cost\n" +
               m.series(2, {{1, {m.press->id(), m.drill->id()}},
                            {0, {}},
                            {2, {m.press->id(), m.paint->id()}}});
    }
    {
        Series_Model m;
        // 999999 names nothing: the plot lines are numbered 2 and 3.
        all += "== graph 1 off, a cost graph without variables, graph 3 on\n" +
               m.series(6, {{0, {m.press->id()}},
                            {1, {m.drill->id()}},
                            {4, {999999, m.body->id(), m.trim->id()}}});
    }
    {
        Series_Model m;
        // With an empty vector the loop stores nothing, so the graphs keep their defaults while
        // the report flags are set.
        all += "== no graph\n" + m.series(7, {});
    }
    // The four texts are compared as one; the "==" headings show which of them a difference
    // belongs to.
    EXPECT_EQ(all, fixture("time_series.txt"));
}

} // namespace

namespace {

// Replaces the text of the description the component already has. A missing glossary fails the
// ASSERT, which ends this helper and lets the calling test go on.
void describe(Qx_Info_Component& component, const std::string& text) {
    Qx_Ref<Qx_Glossary> glossary = component.description();
    ASSERT_TRUE(glossary);
    glossary->replace_text(text);
}

// The notes of the part Widget (object described as given) and of the default machine of the
// use of Drill Holes (the process described as given).
struct Notes_Case {
    const char* name;
    bool on;
    const char* description;
    const char* expected; // the part's block
};

TEST(Witness_Notes, BlockByDescription) {
    // CR LF, LF CR, a lone CR and a lone LF each count as one line break, so "a\n\rb\rc" gives
    // three lines, not more. A trailing break leaves an empty line, and an empty description drops
    // its heading. A line that reads as END Notes, whatever its case and spacing, gets a "!" in
    // front, as it would otherwise close the block early.
    const Notes_Case cases[] = {
        {"off", false, "Red.", ""},
        {"one line", true, "Red.",
         "\n  Notes:\nElement name in Kalvex: Widget\nDescription from Kalvex: \nRed.\n  END "
         "Notes\n"},
        {"empty", true, "", "\n  Notes:\nElement name in Kalvex: Widget\n\n  END Notes\n"},
        {"CR LF lines", true, "a\r\nb\r\nc",
         "\n  Notes:\nElement name in Kalvex: Widget\nDescription from Kalvex: \na\nb\nc\n  END "
         "Notes\n"},
        {"LF CR and CR", true, "a\n\rb\rc",
         "\n  Notes:\nElement name in Kalvex: Widget\nDescription from Kalvex: \na\nb\nc\n  END "
         "Notes\n"},
        {"trailing break", true, "a\n",
         "\n  Notes:\nElement name in Kalvex: Widget\nDescription from Kalvex: \na\n\n  END "
         "Notes\n"},
        {"a line that reads as the end", true, "before\n  end  notes\nafter",
         "\n  Notes:\nElement name in Kalvex: Widget\nDescription from Kalvex: \nbefore\n!  end  "
         "notes\nafter\n  END Notes\n"},
    };
    for (const Notes_Case& c : cases) {
        Witness_Model model;
        Qx3_Object& widget = model.object("Widget", entity_kind);
        describe(widget, c.description);
        model.place(model.use("Drill Holes"), widget);
        // With the setting at 0 the writer gives no text at all, not even an empty block.
        model.edit_model([&c](Sim_Model& settings) { settings.add_notes = c.on ? 1 : 0; });
        Section_Run run(model);
        run.generate();
        // Parts are looked up by the id of their object, not by the use they are placed on.
        const Sim_Entity* part = run.lookups.find_entity_record(widget.id());
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(run.written_by([&] { run.series.write_element_notes(*part); }), c.expected)
            << c.name;
    }
}

TEST(Witness_Notes, ProcessUsesAreDescribedByTheirProcess) {
    Witness_Model model;
    Qx3_Uob_Use& drill = model.use("Drill Holes");
    Qx_Ref<Qx3_UOB> process = drill.uob();
    ASSERT_TRUE(process);
    // The text is set on the process, not on the use, yet it has to appear in the notes of the
    // use's machine.
    describe(*process, "Drill the two mounting holes.");
    model.edit_model([](Sim_Model& settings) { settings.add_notes = 1; });
    Section_Run run(model);
    run.generate();
    const Sim_Widget* machine = run.lookups.find_sim_record(drill.id());
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(run.written_by([&] { run.series.write_element_notes(*machine); }),
              "\n  Notes:\nElement name in Kalvex: Drill Holes\nDescription from Kalvex: \nDrill "
              "the two mounting holes.\n  END Notes\n");
}

TEST(Witness_Notes, AComponentThatDoesNotLoadGivesAnEmptyBlock) {
    Witness_Model model;
    model.use("Drill");
    model.edit_model([](Sim_Model& settings) { settings.add_notes = 1; });
    Section_Run run(model);
    run.generate();
    // A record made by hand whose owner id leads to no component. With nothing to take a name or
    // description from, the block keeps its opening and closing lines around one empty line.
    Sim_Entity ghost(model.project.get());
    ghost.set_owner_id(987654);
    EXPECT_EQ(run.written_by([&] { run.series.write_element_notes(ghost); }),
              "\n  Notes:\n\n  END Notes\n");
}

// The checker reads Notes and function blocks inside DETAIL; a description line that reads as
// the end of its block would leave the rest of the block standing as statements.
TEST(Witness_Notes, CheckerAcceptsTheBlocksAndCatchesAnEarlyEnd) {
    Series_Model m;
    // Storing these settings also affects the generate call below, so the definitions in front of
    // the series come from the same model with the same graphs.
    const std::string series = m.series(7, {{5, {m.body->id()}}, {1, {m.press->id()}}, {6, {}}});
    Witness_Model plain;
    plain.use("Drill");
    // A plain model's text up to its definitions, used as a sound beginning so that complaints
    // about the two texts below come from their detail part.
    const std::string head = through_define(plain.generate(2));
    EXPECT_EQ(check_wcl(through_define(m.generate(2)) + "DETAIL\nSELECT\n" + series +
                            "END SELECT\nEND DETAIL\n",
                        {21, true}),
              std::vector<std::string>());
    // The first END Notes closes the block, which leaves the stray text and the second END Notes
    // standing as statements.
    const std::string broken =
        head +
        "DETAIL\nSELECT\n  Notes:\n  END Notes\nstray text\n  END Notes\nEND SELECT\nEND DETAIL\n";
    EXPECT_FALSE(check_wcl(broken, {21, true}).empty());
    // The opposite error: the block is not closed before END SELECT. Both checks ask for at least
    // one complaint and leave its wording open.
    const std::string unclosed = head + "DETAIL\nSELECT\n  Notes:\nEND SELECT\nEND DETAIL\n";
    EXPECT_FALSE(check_wcl(unclosed, {21, true}).empty());
}

} // namespace
