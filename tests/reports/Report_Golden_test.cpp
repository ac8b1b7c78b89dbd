// Whole reports of one small plant model, compared byte for byte with reviewed pages. On a
// difference the report written is left beside the test as <name>.actual for review.
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Virtual_Property.h"
#include "reports/Html_Text_Formatter.h"
#include "reports/Qx3_Diagram_Reports.h"
#include "reports/Qx3_Report_Builder.h"
#include "reports/RTF_Text_Formatter.h"
#include "reports/Table_Of_Contents.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/reports/Report_Fixture.h"
#include "tests/reports/Report_Test_Support.h"
#include "tests/simulation/Sim_Object_Fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

using B = Qx_Report_Builder;

// Takes an rvalue so that the reference returned by a getter can be passed straight in; that
// temporary lives until the calling statement ends, which covers the replacement.
void set_text(Qx_Ref<Qx_Glossary>&& held, const char* text) {
    held->replace_text(text);
}

// Builds the pointer list that set_attachment_lines expects, with one heap string for each text in
// the given order. Callers dereference the result inside the call, so the list itself is gone once
// that statement ends.
std::unique_ptr<W_TList<std::string>> lines(std::initializer_list<const char*> texts) {
    auto list = std::make_unique<W_TList<std::string>>();
    for (const char* text : texts) {
        list->append(new std::string(text));
    }
    return list;
}

// Plant: every pool with one or two items; the scenario Make (Cut -> J1 -> Bend, Punch ->
// J2 -> Pack) with Cut decomposed twice down; the OSTN Sheet States with one decomposition.
struct Plant {
    // Holds the components that the three raw pointers below refer to, so they are usable only
    // while this Plant exists.
    Report_Project f;
    Qx3_Process_Flow* make = nullptr;
    Qx3_Process_Flow* cut_detail = nullptr;
    Qx3_Process_Flow* measure_detail = nullptr;

    // The order of the steps matters: notes, sources, constraints and objects are made before the
    // elements that refer to them, and uses and junctions before the links that join them.
    // Changing a name, a text or the order of creation can change the pages compared below.
    Plant() {
        Qx3_Project& p = *f.project;
        p.set_name("Plant");
        p.set_creator("Ann");
        p.set_used_at("Works");
        set_text(p.get_or_create_description(), "A small plant.");
        p.set_attachment_lines(*lines({"plan.txt"}));

        Qx_Property* weight = f.keep(p.create_property("Weight"));
        // The property's type, value and description are set on a separate object;
        // write_to_project is the step that hands them to the project, so it has to follow the
        // setters.
        auto fields = make_virtual_property(*weight);
        fields->set_type("Number");
        fields->set_value("12");
        fields->set_description("Net weight.");
        fields->write_to_project(p);
        Qx_Constraint* safety = f.keep(p.create_constraint("Safety"));
        set_text(safety->description(), "Guards on.");
        Qx_Note* note = f.keep(p.create_note("Check daily"));
        Qx_Source* source = f.keep(p.create_source("Handbook"));
        f.keep(p.create_unknown("Mystery"));
        f.keep(p.create_fact("Steel <is> hard"));

        Qx3_Object* sheet = f.keep(p.create_object("Sheet"));
        sim_test::set_object_kind(*sheet, 6);
        // The simulation record is filled, written out as text and then stored on the sheet, so
        // the report meets the same textual form that the record itself produces.
        Sim_Entity entity(&p);
        entity.set_alias("Sheet");
        std::ostringstream entity_text;
        entity.write_object_part(entity_text, &p);
        sim_test::store_text(*sheet, entity_text.str());

        make = f.flow("Make");
        set_text(make->obtain_purpose(), "Make parts & pack them.");
        Qx3_Uob_Use* cut = f.use(*make, "Cut");
        Qx3_Uob_Use* bend = f.use(*make, "Bend");
        Qx3_Uob_Use* punch = f.use(*make, "Punch");
        Qx3_Uob_Use* pack = f.use(*make, "Pack");
        // Bend and Punch are alternatives after J1, an exclusive fan-out, and come together again
        // at J2, a synchronous fan-in. The six links below give both branches the same length.
        Qx3_Junction* j1 =
            f.junction(*make, Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
        Qx3_Junction* j2 = f.junction(*make, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
        f.link(*make, *cut, *j1);
        f.link(*make, *j1, *bend);
        f.link(*make, *j1, *punch);
        f.link(*make, *bend, *j2);
        f.link(*make, *punch, *j2);
        f.link(*make, *j2, *pack);
        // A referent to Pack, placed in the same flow, gives the diagram an element that is
        // neither a use, a junction nor a link.
        f.keep(p.create_referent(*make, pack, 0));

        // Creator, description, note and source go on the process behind the use, while the
        // attachments and the elaboration below belong to the use itself. The report thus has
        // details to find on both levels.
        Qx_Ref<Qx3_UOB> uob = cut->uob();
        uob->set_creator("Bob");
        set_text(uob->description(), "Cut the sheet.");
        uob->add_note(note);
        uob->add_source(source);
        cut->set_attachment_lines(*lines({"cut.doc", "http://example.com/cut"}));
        Qx_Ref<Qx3_Elab> elaboration = cut->elaboration();
        f.keep(p.create_object_use(*sheet, *elaboration));
        // The same constraint is also an entry constraint of the state Flat below, so one pool
        // item is referred to from a process diagram and from a state.
        elaboration->attach(safety);

        Sim_Single_Mach machine(*j1);
        machine.routing_rule = Sim_Single_Mach::rule_probabilities;
        // Empties the list first, so that the two pairs appended below are the whole distribution
        // whatever the constructor put there.
        machine.probabilities.clear();
        // The pairs are keyed by the ids of the uses that J1 leads to, not by its links, so Bend
        // and Punch must exist by now. The shares 0.75 and 0.25 add up to 1.
        machine.probabilities.append(new Probability_Pair{bend->id(), 0.75F});
        machine.probabilities.append(new Probability_Pair{punch->id(), 0.25F});
        std::ostringstream machine_text;
        machine.write_text(machine_text);
        sim_test::store_text(*j1, machine_text.str());

        // Hangs below Cut, and the flow Mark hangs below its use Measure. That gives the chain
        // Make, Cut Detail, Mark, which the diagram scopes enter at three different depths.
        cut_detail = f.flow("Cut Detail", cut);
        Qx3_Uob_Use* measure = f.use(*cut_detail, "Measure");
        measure_detail = f.decompose(*measure, "Mark");

        Qx3_OSTN* states = f.keep(p.create_ostn("Sheet States"));
        states->set_parent_state_use(nullptr);
        Qx3_State* flat = f.keep(p.create_state("Flat"));
        flat->add_entry_constraint(*safety);
        Qx3_State* bent = f.keep(p.create_state("Bent"));
        // Flat is used here and again in Flat Detail, so one state has two uses in two diagrams.
        Qx3_State_Use* flat_use = f.keep(p.create_state_use(*flat, *states, false));
        Qx3_State_Use* bent_use = f.keep(p.create_state_use(*bent, *states, false));
        f.keep(p.create_transition_arc(*states, *flat_use, *bent_use));
        Qx3_OSTN* flat_detail = f.keep(p.create_ostn("Flat Detail"));
        // Makes Flat Detail the decomposition of the use of Flat, not of the state, so the parent
        // use has to be created first.
        flat_detail->set_parent_state_use(flat_use);
        f.keep(p.create_state_use(*flat, *flat_detail, false));
    }
};

// Uses EXPECT and not ASSERT, so a difference does not stop the test: the written report is still
// saved, and a test with several pages goes on to compare the others. The file goes to the current
// directory in binary mode, which keeps its line ends exactly as they were compared.
void expect_golden(const std::string& name, const std::string& written) {
    const std::string expected = golden(name);
    EXPECT_EQ(written, expected) << name;
    if (written != expected) {
        std::ofstream(name + ".actual", std::ios::binary) << written;
    }
}

using Make_Builder =
    std::function<std::unique_ptr<Qx3_Report_Builder>(Plant&, Qx_Text_Formatter&, Qx_Job_Status&)>;

// Runs one report over a fresh Plant, so no report sees changes made by another. The inner block
// ends the builder first, then the status and the formatter it was given, before the text is taken
// from the stream.
std::string rtf_report(const Make_Builder& make_builder) {
    Plant plant;
    std::ostringstream out;
    {
        RTF_Text_Formatter formatter(out, "Kalvex", "Arial", 10);
        Qx_Job_Status status;
        std::unique_ptr<Qx3_Report_Builder> builder = make_builder(plant, formatter, status);
        // This report walks processes by precedence while html_report walks them alphabetically,
        // so the golden files cover both orders.
        builder->set_walk_order(Qx3_Report_Builder::precedence_walk);
        builder->set_header_text("&N report");
        builder->set_footer_text("Page &P");
        (void)builder->run();
        // The formatter is closed before the text is read, and 0 is the result expected of a
        // successful close.
        EXPECT_EQ(formatter.close(), 0);
    }
    return out.str();
}

// The body page and, after a line of dashes, the contents page (when there is one).
std::string html_report(const Make_Builder& make_builder) {
    Plant plant;
    const Scratch_Dir dir;
    // Contents sequence numbers run on from one report to the next within a process. Setting the
    // counter back to 0 makes the page independent of the tests that ran earlier and of the two
    // reports before it in the scopes test.
    Table_Of_Contents::set_last_sequence(0);
    {
        Html_Text_Formatter formatter(dir.file("plant.htm"), "Plant");
        Qx_Job_Status status;
        std::unique_ptr<Qx3_Report_Builder> builder = make_builder(plant, formatter, status);
        builder->set_walk_order(Qx3_Report_Builder::alphabetical_walk);
        builder->set_header_text("&N report");
        (void)builder->run();
        EXPECT_EQ(formatter.close(), 0);
    }
    // The formatter was given plant.htm, yet the body is read from child0.htm; plant.htm is read
    // next as the contents page. Both are read only after close, when the formatter has finished
    // with them.
    std::string text = read_file_bytes(dir.file("child0.htm"));
    const std::string contents = read_file_bytes(dir.file("plant.htm"));
    // Without contents the body is returned alone, with no dashes, so a golden file also shows
    // whether a contents page was written.
    if (!contents.empty()) {
        text += "----\r\n" + contents;
    }
    return text;
}

// The masks are captured by value, since the returned function runs after this call has ended. The
// plant, formatter and status come in only when the report runs.
Make_Builder whole_project(std::uint32_t fields, std::uint32_t details) {
    return [=](Plant& plant, Qx_Text_Formatter& formatter, Qx_Job_Status& status) {
        return std::make_unique<Qx3_Report_Builder>(*plant.f.project, formatter, status, fields,
                                                    details, 0);
    };
}

// One bit for each of the nine pools, kept apart so that the pools test and the full report ask
// for the same set.
constexpr std::uint32_t all_pools = B::field_property_pool | B::field_constraint_pool |
                                    B::field_source_pool | B::field_note_pool |
                                    B::field_unknown_pool | B::field_process_pool |
                                    B::field_object_pool | B::field_state_pool | B::field_fact_pool;
constexpr std::uint32_t everything_fields =
    all_pools | B::field_project_summary | B::field_contents | B::field_project_cover_sheet |
    B::field_attached_notes | B::field_attached_sources | B::field_node_list;
// 0x1FFFFFF sets bits 0 to 24 and the second mask clears bit 5, which leaves 0x1FFFFDF: 24 details
// on and one off.
constexpr std::uint32_t everything_details = 0x1FFFFFF & ~0x20U;
constexpr std::uint32_t entry_details = B::detail_creator | B::detail_usage |
                                        B::detail_description | B::detail_attachments |
                                        B::detail_dates;
constexpr std::uint32_t diagram_details = B::detail_diagram_summary | B::detail_contents_list |
                                          B::detail_process_uses | B::detail_element_info;

TEST(Report_Golden, EverythingAsRtf) {
    expect_golden("plant_everything.rtf",
                  rtf_report(whole_project(everything_fields, everything_details)));
}

// A detail mask of 0 leaves the project summary as the only thing asked for.
TEST(Report_Golden, SummaryOnlyAsRtf) {
    expect_golden("plant_summary.rtf", rtf_report(whole_project(B::field_project_summary, 0)));
}

TEST(Report_Golden, EverythingAsHtml) {
    expect_golden("plant_everything.htm",
                  html_report(whole_project(everything_fields, everything_details)));
}

// Asks for pools and contents but no cover sheet, summary or node list, with a short set of entry
// details, so a difference here points to the pool pages.
TEST(Report_Golden, PoolsOnlyAsHtml) {
    expect_golden("plant_pools.htm",
                  html_report(whole_project(all_pools | B::field_contents, entry_details)));
}

TEST(Report_Golden, DiagramScopesAsHtml) {
    // Turns a number into a builder for one scope: 0 starts at Make, 1 at Cut Detail, and anything
    // else at Mark, the deepest flow. The inner lambda needs its written return type because the
    // three branches create different classes.
    const auto scope = [](int kind) -> Make_Builder {
        return [kind](Plant& plant, Qx_Text_Formatter& formatter,
                      Qx_Job_Status& status) -> std::unique_ptr<Qx3_Report_Builder> {
            const std::uint32_t fields = B::field_contents;
            switch (kind) {
            case 0:
                return std::make_unique<Qx3_Diagram_Reports>(*plant.make, formatter, status, fields,
                                                             diagram_details, 0);
            case 1:
                return std::make_unique<Qx3_Decomp_Reports>(*plant.cut_detail, formatter, status,
                                                            fields, diagram_details, 0);
            default:
                return std::make_unique<Qx3_Hierarchy_Reports>(*plant.measure_detail, formatter,
                                                               status, fields, diagram_details, 0);
            }
        };
    };
    expect_golden("plant_diagram.htm", html_report(scope(0)));
    expect_golden("plant_decomps.htm", html_report(scope(1)));
    expect_golden("plant_hierarchy.htm", html_report(scope(2)));
}

} // namespace
