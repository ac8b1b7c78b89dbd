/*
 * Exercises the helper functions behind the IDEF3 diagram commands: labels, link errors, delete
 * questions, default names, choosing a decomposition and adding processes. The tests build a small
 * model in an in-memory project, call a helper and check its result or what it left in the model.
 * Where a helper opens a dialog or message box, the answer is queued on the driver first, because
 * the box opens and closes inside the call.
 */
#include "dialogs/UI3_Diagram_Helpers.h"

#include "dialogs/Open_Decomp_Dialog.h"
#include "dialogs/Process_Pool_Dialog.h"
#include "idef3/Qx3_OSTN.h"
#include "model/Qx_Ref.h"
#include "shell/Select_Pool_Item_Dialog.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "tests/idef3/Router_Fixture.h"

#include <memory>
#include <string>

namespace {

class Diagram_Helpers : public Scripted_Dialog_Test {
protected:
    // Declared ahead of project, whose initialiser is handed it. Members are initialised in
    // declaration order, so after project this nullptr would overwrite anything the call had
    // stored here.
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
};

TEST_F(Diagram_Helpers, element_labels_by_class) {
    Flow_Builder b(*project, "Main");
    b.chain("Drill I3 Paint");
    // The static_casts in this test are unchecked, so the names given to at() must really belong
    // to a process use and to a junction.
    auto& drill = static_cast<Qx3_Uob_Use&>(b.at("Drill"));
    Qx_Ref<Qx3_UOB> uob = drill.uob();
    const std::string long_name(255, 'x');
    Qx_Ref<Qx3_UOB> lengthy = project->create_uob(long_name.c_str());
    Qx_Ref<Qx3_Uob_Use> long_use = project->create_uob_use(*lengthy, b.flow(), false);
    auto& junction = static_cast<Qx3_Junction&>(b.at("I3"));
    struct Row {
        const char* name;
        const Qx_Component* element;
        std::string label;
    };
    // A process use shows its name, three spaces and [process number.use number]; a junction shows
    // its number label, two spaces and its direction. The last row can end in a literal .1 because
    // long_use is the first use of a process created just above.
    const std::vector<Row> rows = {
        {"use", &drill,
         "Drill   [" + std::to_string(uob->uob_number()) + "." + std::to_string(drill.number()) +
             "]"},
        {"fan-in junction", &junction, junction.number_label() + "  [Fan In]"},
        // A 255-character name is not cut: the label is a string of its own length.
        {"long name", long_use.get(),
         long_name + "   [" + std::to_string(lengthy->uob_number()) + ".1]"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(format_element_label(*row.element), row.label) << row.name;
    }
    // Takes the id, not the element, and names the kind in the brackets where format_element_label
    // gives numbers.
    EXPECT_EQ(selection_label(*project, drill.id()), "Drill [Process-Occurrence]");
}

TEST_F(Diagram_Helpers, link_errors_by_code) {
    // A null text means that the code must open no message box. 7 lies between the codes that have
    // a text and 42 beyond them.
    const std::vector<std::pair<int, const char*>> rows = {
        {1, "A link could not be created because the proposed destination already has an "
            "incoming link."},
        {4, "Informational referents cannot be linked, they must be Attached."},
        {5, "Self-links are not allowed."},
        {9, "The selected referent is already attached."},
        {7, nullptr},
        {42, nullptr},
    };
    for (const auto& [code, text] : rows) {
        if (text != nullptr) {
            driver.expect_message(text, IDOK);
        }
        // The driver's record grows from row to row, so the count is taken before each call. After
        // the four rows with a text, code 7 must leave the count where those rows brought it.
        const std::size_t before = driver.messages_shown().size();
        show_link_error(code, nullptr);
        EXPECT_EQ(driver.messages_shown().size(), before + (text != nullptr ? 1 : 0)) << code;
    }
}

TEST_F(Diagram_Helpers, confirmations_answer_yes_only_for_yes) {
    Flow_Builder b(*project, "Main");
    b.use("Drill");
    driver.expect_message("Delete Diagram?\r  Main", IDYES);
    EXPECT_TRUE(confirm_delete_diagram(nullptr, b.flow()));
    // The number passed in is written into the question: 3 gives "3 elements are selected." Here
    // the answer is No, so the helper must return false.
    driver.expect_message("3 elements are selected.\nDelete all selected elements?", IDNO);
    EXPECT_FALSE(confirm_delete_selected(nullptr, 3));
    // The expected question is built with format_element_label, so it follows the numbers the
    // project gave to the process and its use.
    const std::string label = format_element_label(b.at("Drill"));
    driver.expect_message("Delete item?\r\rOccurrence of Process " + label, IDYES);
    EXPECT_TRUE(confirm_delete_element(nullptr, b.at("Drill")));
}

TEST_F(Diagram_Helpers, default_diagram_names) {
    // Created without a name. The parent decides the default: with none the diagram is a scenario
    // and takes its own number, while a decomposition takes the number of the process behind its
    // parent use.
    Qx_Ref<Qx3_Process_Flow> top = project->create_process_flow(nullptr);
    top->set_parent_uob_use(nullptr);
    set_default_diagram_name(*top);
    EXPECT_EQ(top->name_text(), "Scenario #" + std::to_string(top->number()));
    Flow_Builder b(*project, "Main");
    b.use("Drill");
    auto& use = static_cast<Qx3_Uob_Use&>(b.at("Drill"));
    Qx_Ref<Qx3_UOB> uob = use.uob();
    Qx_Ref<Qx3_Process_Flow> decomposition = project->create_process_flow(nullptr);
    decomposition->set_parent_uob_use(&use);
    set_default_diagram_name(*decomposition);
    EXPECT_EQ(decomposition->name_text(),
              "Decomp. of Process " + std::to_string(uob->uob_number()));
    Qx_Ref<Qx3_OSTN> ostn = project->create_ostn(nullptr);
    ostn->set_parent_state_use(nullptr);
    set_default_diagram_name(*ostn);
    EXPECT_EQ(ostn->name_text(), "OSTN #" + std::to_string(ostn->number()));
    // A process has no parent to consider, so its default is built from its own number alone.
    Qx_Ref<Qx3_UOB> process = project->create_uob(nullptr);
    set_default_process_name(*process);
    EXPECT_EQ(process->name_text(), "Process #" + std::to_string(process->uob_number()));
}

TEST_F(Diagram_Helpers, choosing_a_decomposition_from_none_one_or_several) {
    Qx_List list(true);
    driver.expect_message("No decompositions available on this level.", IDOK);
    EXPECT_EQ(choose_decomposition(nullptr, list), nullptr);
    Qx_Ref<Qx3_Process_Flow> one = project->create_process_flow("One");
    // Gives the list a reference of its own for the entry, apart from the one that `one` holds.
    // The loop below adds a reference again because the first entry has left the list by then.
    one->add_reference();
    list.append(one.get());
    const Qx_Ref<Qx3_Diagram> taken = choose_decomposition(nullptr, list);
    EXPECT_EQ(taken.get(), one.get()) << "one entry is taken without asking";
    EXPECT_EQ(list.count(), 0);
    Qx_Ref<Qx3_Process_Flow> two = project->create_process_flow("Two");
    for (Qx3_Process_Flow* flow : {one.get(), two.get()}) {
        flow->add_reference();
        list.append(flow);
    }
    // With two entries the helper has to ask. Cancel gives null and must leave both entries in the
    // list, unlike the single entry above, which was taken out.
    driver.script(Open_Decomp_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDCANCEL); });
    EXPECT_EQ(choose_decomposition(nullptr, list), nullptr);
    EXPECT_EQ(list.count(), 2);
}

TEST_F(Diagram_Helpers, add_processes_makes_a_use_of_each_pick_only_on_ok) {
    using S = Select_Pool_Item_Dialog;
    Flow_Builder b(*project, "Main");
    // Two processes are created inside the dialog before it is cancelled. The diagram must still
    // have no element afterwards, so uses are made on OK and not at Create New.
    driver.script(S::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Processes");
        p.type(S::kNameId, "Weld");
        p.click(S::kCreateNewId);
        p.type(S::kNameId, "Grind");
        p.click(S::kCreateNewId);
        p.click(IDCANCEL);
    });
    EXPECT_FALSE(add_processes(b.flow(), nullptr));
    EXPECT_EQ(b.flow().linkables(false)->count(), 0);
    // No list line is clicked in this run. One use after OK therefore shows that Create New also
    // selects the process it makes.
    driver.script(S::kResourceId, [](Dialog_Player& p) {
        p.type(S::kNameId, "Polish");
        p.click(S::kCreateNewId);
        p.click(IDOK);
    });
    EXPECT_TRUE(add_processes(b.flow(), nullptr));
    EXPECT_EQ(b.flow().linkables(false)->count(), 1) << "the new one was picked";
}

TEST_F(Diagram_Helpers, object_kind_suffix) {
    std::string text = "Crane";
    // The suffix is appended to the caller's string in place, after two spaces. Kind 5 has no name
    // to show and still gets its empty brackets.
    append_object_kind_suffix(8, text);
    EXPECT_EQ(text, "Crane  [Resource]");
    text = "Odd";
    append_object_kind_suffix(5, text);
    EXPECT_EQ(text, "Odd  []");
}

} // namespace
