// A document with OSTNs, simulation and cost data against its reviewed golden file; the abort
// rule of the OSTN list; and that a run changes no simulation or cost text, also of the
// examples that carry simulation data.
#include "tests/publish/xml/Xml_Simulation_Fixture.h"

#include "idef3/Qx3_Referent.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Two OSTNs, the second decomposing a state use of the first; objects of every simulation
// kind; a flow whose first use works with four of them and carries cost data, an XOR fan-out
// with probabilities stored for one branch and an AND fan-in assembling an entity.
//   OSTN "Part Life": state uses Raw, Good (decomposed by "Good Detail"), Scrap; arcs Raw to
//   Good, Good to Scrap, one whose origin is gone and one whose ends are both gone; a referent
//   to Good attached to the first arc and one to Scrap of its own; a two-line purpose, a viewpoint,
//   a context; a note; attachments: a URL and a missing file.
struct Ostn_Sim_Project : Sim_Run {
    // Null until build_ostns sets it; the stop test uses its id to find this OSTN's element in the
    // written text.
    Qx3_OSTN* life = nullptr;

    // Both builders run here, so each test starts from the same full project. The golden file is
    // compared byte for byte, so anything added, dropped or reordered in them can change what that
    // file must hold.
    Ostn_Sim_Project() {
        build_ostns();
        build_flow();
    }

    // Takes the reference as an rvalue so that the temporary returned by the obtain calls can be
    // passed straight in; it stays alive until the text has been replaced.
    void set_text(Qx_Ref<Qx_Glossary>&& glossary, const char* text) {
        glossary->replace_text(text);
    }

    void build_ostns() {
        Qx3_State* raw = keep(project->create_state("Raw"));
        Qx3_State* good = keep(project->create_state("Good"));
        Qx3_State* scrap = keep(project->create_state("Scrap"));
        life = keep(project->create_ostn("Part Life"));
        // Without a parent use the OSTN stands at the top level and is written with parent_id 0;
        // the detail OSTN below is the opposite case.
        life->set_parent_state_use(nullptr);
        life->set_revision_number(2);
        life->set_review_status(3);
        life->set_creator("Quality & Test");
        set_text(life->obtain_purpose(), "Raw stock\nto finished part");
        set_text(life->obtain_viewpoint(), "Inspector");
        set_text(life->obtain_context(), "Shop <floor>");
        Qx3_Note* note = keep(project->create_note("Check daily"));
        static_cast<void>(life->add_note(note));
        W_TList<std::string> lines;
        lines.append(new std::string("http://example.com/life?a=1&b=2"));
        // No file of this name is created in the scratch folder, so copying the attachment fails
        // and is logged. The stop test depends on that log entry, since it is what makes the
        // copier read the clock.
        lines.append(new std::string(scratch.file("gone.doc")));
        life->set_attachment_lines(lines);

        Qx3_State_Use* raw_use = keep(project->create_state_use(*raw, *life, false));
        Qx3_State_Use* good_use = keep(project->create_state_use(*good, *life, false));
        Qx3_State_Use* scrap_use = keep(project->create_state_use(*scrap, *life, false));
        good_use->set_user_column(4);
        good_use->set_user_row(1);
        Qx3_Transition_Arc* ripen =
            keep(project->create_transition_arc(*life, *raw_use, *good_use));
        keep(project->create_transition_arc(*life, *good_use, *scrap_use));
        // An arc is created from two existing uses and only afterwards pointed at an id that
        // nothing in this project has, which is how an arc with a lost end is built.
        keep(project->create_transition_arc(*life, *raw_use, *scrap_use))->set_origin_id(0xFFFFF0);
        Qx3_Transition_Arc* loose =
            keep(project->create_transition_arc(*life, *scrap_use, *raw_use));
        loose->set_origin_id(0xFFFFF1);
        loose->set_destination_id(0xFFFFF2);
        Qx3_Referent* on_arc = keep(project->create_referent(*life, good_use, 0));
        EXPECT_EQ(on_arc->attach_to(*ripen), Qx_Status::no_error);
        keep(project->create_referent(*life, scrap_use, 1));

        Qx3_OSTN* detail = keep(project->create_ostn("Good Detail"));
        // The parent is the use of Good inside the first OSTN, not the state Good itself, which
        // both OSTNs use.
        detail->set_parent_state_use(good_use);
        keep(project->create_state_use(*good, *detail, false));
    }

    // The object records are saved first, then the flow is built around the objects. The junction
    // records come last because they store the ids of a branch and of the part, which must exist
    // by then.
    void build_flow() {
        Qx3_Object* part = object("Part", sim_kind::entity);
        Qx3_Object* lathe = object("Lathe", sim_kind::location);
        Qx3_Object* bin = object("Bin", sim_kind::queue);
        Qx3_Object* fitter = object("Fitter", sim_kind::resource);
        object("Cart", sim_kind::transport);
        object("Gate", sim_kind::logical);
        object("Paper", sim_kind::none);
        {
            // The reader returns the base record, so release and the cast hand it over to the
            // concrete type. The cast is unchecked: the type must fit the kind the object was
            // created with.
            auto entity = std::unique_ptr<Sim_Entity>(
                static_cast<Sim_Entity*>(read_object_sim_info(*part).release()));
            entity->lot_size = "Poisson(3, 2)";
            entity->arrival_time = "Negexp(10,1)";
            auto* colour = new Sim_Attribute;
            colour->set_alias("Colour");
            colour->value_type = Sim_Variable::string_value;
            // The quotation marks are part of the stored value.
            colour->initial_value = "\"red\"";
            entity->attributes.append(colour);
            entity->write_to_project(*project);
            auto location = std::unique_ptr<Sim_Dedicated>(
                static_cast<Sim_Dedicated*>(read_object_sim_info(*lathe).release()));
            location->allow_breakdown = 1;
            location->allow_setup = 1;
            // With this flag set, the percentage below is written as the setup_required attribute
            // of the breakdown element; with 0 the attribute is absent.
            location->breakdown.setup_after = 1;
            location->breakdown.setup_pct_left = "25";
            location->write_to_project(*project);
            auto queue = std::unique_ptr<Sim_Queue>(
                static_cast<Sim_Queue*>(read_object_sim_info(*bin).release()));
            queue->delay_mode = Sim_Queue::both_delays;
            queue->write_to_project(*project);
        }

        Qx3_Process_Flow* line = flow("Line");
        Qx3_Uob_Use* load = use(*line, "Load");
        Qx3_Uob_Use* turn = use(*line, "Turn");
        Qx3_Uob_Use* mill = use(*line, "Mill");
        Qx3_Uob_Use* pack = use(*line, "Pack");
        Qx3_Junction* split = keep(project->create_junction(*line, Qx3_Junction::fan_out,
                                                            Qx3_Junction_Type::exclusive_or));
        Qx3_Junction* join = keep(
            project->create_junction(*line, Qx3_Junction::fan_in, Qx3_Junction_Type::async_and));
        // Load leads into the split, Turn and Mill are its two branches, and the join brings both
        // together into Pack.
        link(*line, *load, *split);
        link(*line, *split, *turn);
        link(*line, *split, *mill);
        link(*line, *turn, *join);
        link(*line, *mill, *join);
        link(*line, *join, *pack);
        // One object each of the entity, location, queue and resource kinds is placed on Load.
        // Cart, Gate and Paper stay unplaced and so reach the document through the object pool
        // alone.
        place(*load, *part);
        place(*load, *lathe);
        place(*load, *bin);
        place(*load, *fitter);
        give_cost(*load, [](Qx3_Process_Data& data) {
            // Time, cost and value each get a different distribution, so one use covers the
            // normal, discrete and uniform forms.
            data.set_kind(quantity_time, dist_normal);
            data.params(quantity_time).normal_mean = 10;
            data.params(quantity_time).normal_std_dev = 2;
            data.params(quantity_time).normal_maximum = 20;
            data.set_kind(quantity_cost, dist_discrete);
            data.discrete_values(quantity_cost) = {1.5, 2, 7};
            data.set_kind(quantity_value, dist_uniform);
            // Seven digits, one more than a C++ stream prints by default, so the golden file also
            // fixes how a large number is written.
            data.params(quantity_value).uniform_upper = 1234567;
            data.set_activity_level(1);
            data.set_value_class(3);
            data.set_discretion(6);
        });
        {
            auto machine = read_junction_single_machine(*split);
            machine->routing_rule = Sim_Single_Mach::rule_probabilities;
            // Emptied first so that Mill's 0.75 is the one stored share. Turn then has none and is
            // written with 0, not with the remaining 0.25.
            machine->probabilities.clear();
            machine->probabilities.append(new Probability_Pair{mill->id(), 0.75f});
            machine->save(*project);
            auto assembly = read_junction_assembly_machine(*join);
            assembly->machine_type = Sim_Assembly_Mach::type_assembly;
            // The id must belong to an entity, as Part's does; for an object of another kind the
            // writer leaves the sent entity out.
            assembly->output_entity = part->id();
            assembly->save(*project);
        }
    }

    std::string document() const { return scratch.file("ostn_sim.xml"); }
};

std::string golden(const std::string& name) {
    // Without the variable the path is relative, so the test must then be started from the folder
    // that holds tests.
    const char* root = std::getenv("KX_TEST_FIXTURES");
    return read_file_bytes(std::string(root != nullptr ? root : "tests/fixtures") +
                           "/publish/xml/" + name);
}

void expect_valid(const std::string& document) {
    // A missing tool fails the test on CI and skips it elsewhere. Both macros return from this
    // helper alone, so the caller carries on with its remaining checks.
    if (!have_tool("xmllint")) {
        ASSERT_FALSE(in_ci()) << "xmllint is missing (scripts/install-deps installs libxml2-utils)";
        GTEST_SKIP() << "xmllint is missing";
    }
    EXPECT_EQ(xmllint_validation(document), "") << document;
}

TEST(Xml_Ostn_Sim_Document, against_its_golden_file_and_the_dtd) {
    Ostn_Sim_Project fixture;
    // Taken before the run and compared again at the end, to show that writing the document stored
    // nothing back into the project's texts.
    const auto before = hidden_sim_and_cost_texts(*fixture.project);
    EXPECT_FALSE(
        generate_xml(*fixture.project, fixture.options, fixture.document(), fixture.status));
    const std::string expected = golden("ostn_sim.xml");
    // Checked first, so that an absent golden file is reported by name instead of as a difference
    // over the whole document.
    ASSERT_FALSE(expected.empty()) << "no golden file ostn_sim.xml";
    EXPECT_EQ(read_file_bytes(fixture.document()), expected);
    expect_valid(fixture.document());
    EXPECT_EQ(hidden_sim_and_cost_texts(*fixture.project), before);
}

// The copier's clock is read when it logs the missing file of the first OSTN's attachment:
// the stop comes in the middle of that OSTN.
Qx_Job_Status* stop_target = nullptr;
std::time_t stopping_clock() {
    // A plain function carries no state of its own, so the status to stop is reached through the
    // global. The constant time returned below keeps the run independent of the real clock.
    if (stop_target != nullptr) {
        stop_target->abort = 1;
    }
    return 0;
}

TEST(Xml_Ostn_Sim_Document, a_stop_during_an_ostn_lets_it_finish_and_ends_the_list) {
    Ostn_Sim_Project fixture;
    stop_target = &fixture.status;
    {
        // The block ends the generator's life before the document is read back and before
        // stop_target is cleared, so the clock still has its target throughout the run.
        Qx3_XML_Generator_V2 generator(*fixture.project, fixture.options, fixture.document(),
                                       fixture.status);
        generator.set_clock(&stopping_clock);
        generator.generate();
        // A stop that was asked for does not count as a failure.
        EXPECT_FALSE(generator.failed());
    }
    stop_target = nullptr;
    // Shows that the clock was really read; without a stop the checks below would be judging a
    // complete run.
    ASSERT_EQ(fixture.status.abort, 1);
    const std::string text = read_file_bytes(fixture.document());
    EXPECT_NE(text.find("<ostn id=\"" + std::to_string(fixture.life->id())), std::string::npos);
    // The interrupted OSTN still closes its attachment and itself, then the list and the root
    // element are closed directly after it. On a mismatch up to the last 300 bytes are shown.
    EXPECT_TRUE(
        text.ends_with("        </attachment>\r\n    </ostn>\r\n  </ostn_list>\r\n</idef3>\r\n"))
        << text.substr(text.size() > 300 ? text.size() - 300 : 0);
    EXPECT_EQ(text.find("Good Detail"), std::string::npos);
    expect_valid(fixture.document());
}

TEST(Xml_Ostn_Sim_Document, the_simulation_examples_keep_their_texts) {
    const char* folder = std::getenv("KX_TEST_FIXTURES");
    // The examples lie two folders above the fixtures, so tests/fixtures leads to examples beside
    // tests.
    const std::string examples =
        std::string(folder != nullptr ? folder : "tests/fixtures") + "/../../examples/";
    for (const char* name : {"Manufacturing.txt", "Order_Handling.txt"}) {
        Qx_Status status = Qx_Status::no_error;
        std::unique_ptr<Qx3_Project> project = make_idef3_project(status);
        ASSERT_TRUE(project && succeeded(status));
        {
            // Opened in binary so that the reader gets the line ends as they are in the file.
            std::ifstream in(examples + name, std::ios::binary);
            ASSERT_TRUE(in.good()) << name;
            Qx_Job_Status read_status;
            Qx3_Import_Info session;
            Qx3_Import_Qx3 reader(*project, in, read_status, session);
            (void)reader.run();
        }
        const auto before = hidden_sim_and_cost_texts(*project);
        // An example that was not read, or that holds no such texts, would let the later
        // comparison succeed on two empty results.
        ASSERT_FALSE(before.empty()) << name;
        Scratch_Dir scratch;
        UI3_XML_Options options;
        options.target_path = scratch.path();
        Qx_Job_Status run_status;
        const std::string document = scratch.file("example.xml");
        EXPECT_FALSE(generate_xml(*project, options, document, run_status)) << name;
        EXPECT_EQ(hidden_sim_and_cost_texts(*project), before) << name;
        const std::string bytes = read_file_bytes(document);
        // Each piece must occur in both examples. The fragment _junc_ matches the element names of
        // XOR and AND junctions alike, so the kind of junction does not matter.
        for (const char* element : {"<sim_info>", "<analysis_info ", "_junc_", "<ostn id="}) {
            EXPECT_NE(bytes.find(element), std::string::npos) << name << " " << element;
        }
        expect_valid(document);
    }
}

} // namespace
