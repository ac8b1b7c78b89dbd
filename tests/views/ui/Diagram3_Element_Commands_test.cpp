/*
 * Runs scenario window commands against a real project and checks what they leave in the model:
 * type changes, attaching, deleting, style copying, pasted simulation info and editing. A test
 * builds a flow by element names, opens a window on it, selects elements and sends a command id.
 * Dialogs and message boxes open while the command runs, so their answers are handed to the driver
 * beforehand. The checks then read the model objects, the selection or values the scripts captured
 * from the dialogs.
 */
#include "dialogs/Find_Dgm_Elmt_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Property_Mixin.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/TMenu.h"
#include "platform/ui/Win_Clipboard.h"
#include "tests/views/ui/Window_Fixture.h"

#include <QWidget>

#include <functional>

namespace {

// The commands on a scenario window's selected elements on the real frame.
class Element_Commands_Test : public Command_Window_Test {};

// Drives one window through a table of commands and then through both forms of delete. The rows
// share one model, so a row starts from what the rows before it left behind.
TEST_F(Element_Commands_Test, element_commands_change_the_model) {
    Flow_Builder& main = flow("Main");
    main.chain("A F1 B C");
    main.element("D");
    // C needs a decomposition here, because the rows for commands 455 and 457 show and expand it.
    decompose(main.at("C"), "Sub");
    Qx_Ref<Qx3_UOB> process = static_cast<Qx3_Uob_Use&>(main.at("A")).uob();
    // Created without being attached to an element, which leaves it free for the attach row to
    // pick up.
    Qx_Ref<Qx3_Linkable> referent = project->create_referent(main.flow(), process.get(), 0);
    Scenario_Win& win = open(main.flow());
    Qx_Ref<Qx3_Link> link = main.at("A").first_outgoing_link();
    auto& junction = static_cast<Qx3_Junction&>(main.at("F1"));
    auto& c = static_cast<Qx3_Uob_Use&>(main.at("C"));
    struct Row {
        const char* name;
        Qx_Component* selected;
        unsigned command;
        std::function<void()> script;
        std::function<void()> check;
    };
    // Neighbouring rows ask for different values: the junction goes to async OR, then XOR, then
    // async AND. A command that did nothing would therefore leave the previous row's value and
    // fail its check.
    const std::vector<Row> rows = {
        {"Async. OR", &junction, 464, nullptr,
         [&] { EXPECT_EQ(junction.type(), Qx3_Junction_Type::async_or); }},
        {"XOR", &junction, 466, nullptr,
         [&] { EXPECT_EQ(junction.type(), Qx3_Junction_Type::exclusive_or); }},
        {"Async. AND", &junction, 462, nullptr,
         [&] { EXPECT_EQ(junction.type(), Qx3_Junction_Type::async_and); }},
        {"Object Flow", link.get(), 468, nullptr,
         [&] { EXPECT_EQ(link->link_type(), Qx3_Link_Type::object_flow); }},
        {"Relational", link.get(), 469, nullptr,
         [&] { EXPECT_EQ(link->link_type(), Qx3_Link_Type::relational); }},
        {"attach", &main.at("B"), 405,
         [&] { driver.script(260, [](Dialog_Player& p) { p.click(IDOK); }); },
         [&] {
             // The dialog is confirmed without choosing a line, so the free referent must be the
             // one preselected, and B, the selected element, becomes its host.
             EXPECT_EQ(static_cast<Qx3_Referent&>(*referent).attached_element_id(),
                       main.at("B").id());
         }},
        {"show in place", &c, 455, nullptr,
         [&] {
             // A chosen id other than 0 means a decomposition is shown for this occurrence. It
             // starts out apart, and the expand row then turns the same occurrence to plugged.
             EXPECT_NE(c.chosen_decomposition_id(), 0U);
             EXPECT_EQ(c.plug_decomposition(), Qx3_Plug_Mode::apart);
         }},
        {"expand", &c, 457, nullptr,
         [&] { EXPECT_EQ(c.plug_decomposition(), Qx3_Plug_Mode::plugged); }},
    };
    for (const Row& row : rows) {
        select(win, *row.selected);
        // Only the attach row opens a dialog. Its script has to be in place before the command is
        // sent, since the command does not return until the dialog is closed.
        if (row.script) {
            row.script();
        }
        command(win, row.command);
        row.check();
    }
    // Takes the decomposition out of the display again, so that the deletions below work on a flow
    // without an expanded occurrence.
    c.set_chosen_decomposition(0);
    // Delete one: its links go first; the flow closes up around nothing.
    select(win, main.at("D"));
    // A single selected element is named in the question. The expected text is put together while
    // D still exists, before the command deletes it.
    driver.expect_message(
        "Delete item?\r\rOccurrence of Process " + format_element_label(main.at("D")), IDYES);
    command(win, diagram_cmd::delete_element, kCommandFromAccelerator);
    // The builder still hands out D after its deletion, which is what lets the test ask the object
    // itself. The selection must have dropped it as well.
    EXPECT_TRUE(main.at("D").is_deleted());
    EXPECT_EQ(win.selection().count(), 0);
    // Several, after the confirmation.
    win.select_only(main.at("A").id());
    // The first call replaces the selection and the second adds to it. With two elements the
    // question gives their number instead of a name.
    win.toggle_selected(main.at("B").id());
    ASSERT_EQ(win.selection().count(), 2);
    driver.expect_message("2 elements are selected.\nDelete all selected elements?", IDYES);
    command(win, diagram_cmd::delete_element);
    EXPECT_TRUE(main.at("A").is_deleted());
    EXPECT_TRUE(main.at("B").is_deleted());
    EXPECT_EQ(win.selection().count(), 0);
}

// Selects two boxes and two links together and closes the two style dialogs in different ways. A
// and C start with different bitmaps, so a copied style can be told from an untouched one.
TEST_F(Element_Commands_Test, only_a_style_dialog_closed_with_ok_hands_its_style_on) {
    Flow_Builder& main = flow("Main");
    main.chain("A B C");
    Scenario_Win& win = open(main.flow());
    Qx_Ref<Qx3_Link> link = main.at("A").first_outgoing_link();
    Qx_Ref<Qx3_Link> second = main.at("B").first_outgoing_link();
    // Writes a bitmap name into the display record of the named element and saves it, so that the
    // command finds it in the project.
    auto set_bitmap = [&](const char* name, const char* file) {
        auto record = dynamic_cast<Qx_Property_Mixin&>(main.at(name)).linkable_display_info(true);
        record->name = file;
        record->save(*project);
    };
    auto bitmap_of = [&](const char* name) {
        return dynamic_cast<Qx_Property_Mixin&>(main.at(name)).linkable_display_info(true)->name;
    };
    auto label_of = [&](Qx3_Link& of) {
        return dynamic_cast<Qx_Property_Mixin&>(of).link_display_info(true)->label;
    };
    set_bitmap("A", "a.bmp");
    set_bitmap("C", "c.bmp");
    {
        // Only the second link gets a label. If the first link's record were copied over it whole,
        // the text would be lost.
        auto record = dynamic_cast<Qx_Property_Mixin&>(*second).link_display_info(true);
        record->label = "kept";
        record->save(*project);
    }
    // A is selected first and C later, and A's style is the one expected on C. The selection is
    // rebuilt before each command, so both runs start from the same four elements.
    auto select_all = [&] {
        win.select_only(main.at("A").id());
        for (std::uint32_t id : {link->id(), main.at("C").id(), second->id()}) {
            win.toggle_selected(id);
        }
    };
    select_all();
    // Two dialogs come up for a mixed selection, one after the other. Confirming 293 alone is what
    // changes the boxes further down.
    driver.script(293, [](Dialog_Player& p) { p.click(IDCANCEL); });
    driver.script(294, [](Dialog_Player& p) { p.click(IDCANCEL); });
    command(win, diagram_cmd::customize_display);
    EXPECT_EQ(bitmap_of("C"), "c.bmp") << "Cancel copies nothing";
    select_all();
    driver.script(293, [](Dialog_Player& p) { p.click(IDOK); });
    driver.script(294, [](Dialog_Player& p) { p.click(IDCANCEL); });
    command(win, diagram_cmd::customize_display);
    EXPECT_EQ(bitmap_of("C"), "a.bmp") << "the edited box's style goes to every box";
    EXPECT_EQ(label_of(*second), "kept") << "a link keeps its label";
}

// Feeds the paste command four kinds of unusable input and expects the target to stay without an
// elaboration in all of them. The last kind is cut from a real copy, so it begins correctly and
// ends too soon.
TEST_F(Element_Commands_Test, pasted_simulation_info_that_is_not_whole_changes_nothing) {
    win_clipboard::set_system_mirror(false);
    // The clipboard's content outlives a single test, so it is emptied here and again at the end.
    win_clipboard::empty();
    Flow_Builder& main = flow("Main");
    main.chain("Source Target");
    auto& source = static_cast<Qx3_Uob_Use&>(main.at("Source"));
    auto& target = static_cast<Qx3_Uob_Use&>(main.at("Target"));
    {
        // Gives the source an elaboration with one object, so that the copied text has real
        // content to be cut.
        Qx_Ref<Qx3_Object> part = project->create_object("Part");
        Qx_Ref<Qx3_Elab> elab = source.elaboration();
        Qx_Ref<Qx3_Object_Use> use = project->create_object_use(*part, *elab);
    }
    Scenario_Win& win = open(main.flow());
    select(win, source);
    command(win, diagram_cmd::copy_sim_info);
    std::string copied;
    ASSERT_TRUE(win_clipboard::get_data(CF_DSPTEXT, copied));
    // The target's own list stands at the start of a line; the objects' lists are indented.
    const std::size_t list_at = copied.find("\nObject Occurrence List");
    // The position is that of the line break before the heading, hence the search from list_at + 1
    // below. With the heading's line break at 130, for example, substr(0, 131) keeps the heading
    // line whole and drops all that follows.
    ASSERT_NE(list_at, std::string::npos);
    struct Row {
        const char* name;
        // An empty string is a case of its own: the format is then present on the clipboard but
        // holds no text.
        std::optional<std::string> text;   // nullopt: nothing on the clipboard
        std::vector<const char*> messages; // message boxes instead of the reader's messages
    };
    const std::vector<Row> rows = {
        {"empty clipboard",
         std::nullopt,
         {"The clipboard does not contain the requested format.",
          "Unable to open the input file."}},
        {"empty text", std::string(), {}},
        {"not neutral text", std::string("Dear user,\r\nthis is a letter.\r\n"), {}},
        {"cut short", copied.substr(0, copied.find('\n', list_at + 1) + 1), {}},
    };
    select(win, target);
    for (const Row& row : rows) {
        win_clipboard::empty();
        // The clipboard has just been emptied, so skipping this step leaves the format missing and
        // not a text from the row before.
        if (row.text) {
            win_clipboard::set_data(CF_DSPTEXT, *row.text);
        }
        for (const char* message : row.messages) {
            driver.expect_message(message, IDOK);
        }
        // Text that can be fetched but not read ends in dialog 286. Without the format that dialog
        // is not expected, only the two message boxes in their order.
        if (row.messages.empty()) {
            driver.script(286, [](Dialog_Player& p) { p.click(IDOK); });
        }
        command(win, diagram_cmd::paste_sim_info);
        // An id of 0 means no elaboration was made for the target, not even an empty one.
        EXPECT_EQ(target.elaboration_id(), 0U) << row.name;
    }
    win_clipboard::empty();
}

// With nothing selected, edit and delete let the user pick from a list of the flow's elements. The
// scripts count the lines and leave through button 123 without choosing.
TEST_F(Element_Commands_Test, edit_and_delete_without_a_selection_list_the_flow) {
    Flow_Builder& main = flow("Main");
    main.chain("A B C");
    Scenario_Win& win = open(main.flow());
    int lines = 0;
    driver.script(520, [&](Dialog_Player& p) {
        lines = p.dialog().list_box(111)->GetCount();
        p.click(123);
    });
    command(win, diagram_cmd::edit);
    EXPECT_EQ(lines, 5) << "three uses and two links";
    driver.script(291, [&](Dialog_Player& p) {
        lines = p.dialog().list_box(111)->GetCount();
        p.click(123);
    });
    command(win, diagram_cmd::delete_element);
    EXPECT_EQ(lines, 5);
    Flow_Builder& empty = flow("Empty");
    Scenario_Win& other = open(empty.flow());
    // A flow without elements gets a message instead of an empty list.
    driver.expect_message("No items available.", IDOK);
    command(other, diagram_cmd::edit);
}

// G is a Goto referent, which cannot be attached. The command is still enabled on A, so its state
// depends on the selected host and the lack of free referents is reported only when it runs.
TEST_F(Element_Commands_Test, attach_offers_only_free_referents) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    main.goto_referent("G");
    Scenario_Win& win = open(main.flow());
    select(win, main.at("A"));
    EXPECT_TRUE(enabled(win, diagram_cmd::attach));
    driver.expect_message("None of the referents in this diagram can be attached.  Detach one of "
                          "the referents or create a new, non-Goto referent.",
                          IDOK);
    command(win, diagram_cmd::attach);
    select(win, main.at("G"));
    EXPECT_FALSE(enabled(win, diagram_cmd::attach)) << "a referent is no host";
}

// R1 and R2 share the host A, so selecting R1 does not settle which referent is meant. The edit
// command asks first, and cancelling that question opens no editor.
TEST_F(Element_Commands_Test, a_stack_of_attached_referents_asks_which_one_is_meant) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    main.attach("R1", main.at("A"));
    main.attach("R2", main.at("A"));
    Scenario_Win& win = open(main.flow());
    select(win, main.at("R1"));
    std::string caption;
    int offered = 0;
    driver.script(260, [&](Dialog_Player& p) {
        caption = p.dialog().GetCaption();
        offered = p.dialog().list_box(111)->GetCount();
        p.click(IDCANCEL);
    });
    command(win, diagram_cmd::edit_element);
    EXPECT_EQ(caption, "Select Referent from list");
    EXPECT_EQ(offered, 2);
    // The referent chosen is the one edited.
    driver.script(260, [](Dialog_Player& p) {
        // Lines count from 0, so this takes the second of the two referents.
        p.select(111, 1);
        p.click(IDOK);
    });
    std::string edited;
    // A second dialog follows the choice. Its title is captured because a non-empty string proves
    // that the script was reached.
    driver.script(357, [&](Dialog_Player& p) {
        edited = p.dialog().GetWindowText();
        p.click(123);
    });
    command(win, diagram_cmd::edit_element);
    EXPECT_FALSE(edited.empty()) << "the referent editor ran";
}

} // namespace
