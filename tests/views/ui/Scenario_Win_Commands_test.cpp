/*
 * Checks what a scenario window does to the model, the selection and the diagram shown when
 * commands, right clicks and frame messages reach it. A test builds its flow by name with a
 * Flow_Builder, opens it in a window, selects elements, and then sends the command. Answers to the
 * dialogs and message boxes to come are queued on the driver beforehand, because the dialogs open
 * while the command is being carried out. The options, the pop-up chooser and the clipboard are
 * reached through shared functions and not through the window, so a test that changes them affects
 * whatever uses them next.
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

// The element commands, pop-ups, navigation and Find of a scenario window on the real frame.
class Commands_Test : public Window_Test {
protected:
    // custom_display must be on for the pop-up texts expected below, which hold item 259; the
    // first test turns it off at its end to see that item go.
    void SetUp() override {
        Window_Test::SetUp();
        options().custom_display = true;
        options().replace_marked_with_decomps = true;
        quick_detailing_from_keys();
    }

    // Asks the window about a command without running it: the answer is whatever CommandEnable
    // leaves in a fresh enabler for that id.
    bool enabled(Diagram3_Win& win, unsigned id) {
        TCommandEnabler enabler(id);
        win.CommandEnable(enabler);
        return enabler.enabled();
    }
    // Sends a command and settles the window before returning. Work that the handler only posts is
    // delivered first and the window painted after it, so checks that follow see the finished
    // result. A test that needs the state in between must call the handler itself, as the
    // right-click test does.
    void command(Diagram3_Win& win, unsigned id, unsigned source = kCommandFromMenu) {
        win.EvCommand(id, source);
        win_app::deliver_posted();
        paint(win);
    }
};

// Prepares the menu twice for each kind of element. The same TMenu comes back both times, so items
// added for the first call would pile up in the second if they were not taken out or reused.
TEST_F(Commands_Test, each_pop_up_shows_its_dynamic_items_once_however_often_prepared) {
    Flow_Builder& main = flow("Main");
    main.chain("A F1 B");
    main.attach("R", main.at("A"));
    decompose(main.at("B"), "Sub");
    Scenario_Win& win = open(main.flow());
    Qx_Ref<Qx3_Link> link = main.at("A").first_outgoing_link();
    // In the expected text each menu item is one line, its id followed by its caption and any
    // [grayed] or [x] mark; a line with a single dash is a separator.
    struct Row {
        const char* name;
        Qx_Component* element;
        const char* expected;
    };
    // The marks follow from what was built: F1 is a synchronous AND, so 463 carries the [x], and
    // the link is a precedence link, so 467 does. B is the use with a decomposition, which is why
    // its menu ends with 455 and 457.
    const std::vector<Row> rows = {
        {"process with a decomposition", &main.at("B"),
         "319 Edit &Process...\n320 Edit &Description...\n459 Edit &Elaboration...\n"
         "321 Edit &Notes...\n323 Edit &Attachment...\n-\n460 &Objects...\n"
         "461 Edit Simulation &Info...\n490 Set Exit &Rule [grayed]\n"
         "487 &Copy Simulation Info\n488 Pas&te Simulation Info\n-\n"
         "485 Edit Analysis Info...\n489 View Analysis Summary...\n-\n"
         "259 C&ustomize Display...\n-\n455 &Show Decomp. In Place\n457 E&xpand with Decomp.\n"},
        {"junction of type 1", &main.at("F1"),
         "319 Edit &Junction...\n320 Edit &Description...\n459 Edit &Elaboration...\n"
         "321 Edit &Notes...\n323 Edit &Attachment...\n-\n"
         "461 Edit Simulation &Info...\n490 Set Exit &Rule... [grayed]\n-\n"
         "462 &Async. AND\n463 &Sync. AND [x]\n464 As&ync. OR\n465 Syn&c. OR\n466 &XOR\n-\n"
         "259 C&ustomize Display...\n"},
        {"link of type 1", link.get(),
         "319 Edit &Link...\n320 Edit &Description...\n459 Edit &Elaboration...\n-\n"
         "467 &Precedence [x]\n468 &Object Flow\n469 &Relational\n-\n"
         "259 C&ustomize Display...\n"},
        {"attached referent", &main.at("R"),
         "319 Edit &Referent...\n320 Edit &Description...\n321 Edit &Notes...\n"
         "470 &Edit Referenced Elmt...\n323 Edit &Attachment...\n-\n"
         "259 C&ustomize Display...\n"},
    };
    for (const Row& row : rows) {
        select(win, *row.element);
        TMenu* first = win.prepare_element_menu(*row.element);
        ASSERT_NE(first, nullptr) << row.name;
        // The text has to be taken before the second call. Both pointers name one menu, so a dump
        // of first made later would show the second state and the comparison would prove nothing.
        const std::string once = first->dump();
        TMenu* second = win.prepare_element_menu(*row.element);
        ASSERT_EQ(second, first) << row.name;
        EXPECT_EQ(second->dump(), row.expected) << row.name;
        EXPECT_EQ(once, second->dump()) << row.name;
    }
    // F1's menu was already prepared with item 259 in the loop, so this tests removal from an
    // existing menu and not just leaving the item out of a new one.
    options().custom_display = false;
    select(win, main.at("F1"));
    EXPECT_EQ(win.prepare_element_menu(main.at("F1"))->GetMenuState(259, MF_BYCOMMAND),
              MENU_NOT_FOUND)
        << "custom display off takes the item away again";
}

TEST_F(Commands_Test, a_right_click_selects_the_element_and_its_choice_arrives_afterwards) {
    Flow_Builder& main = flow("Main");
    main.chain("A F1 B");
    Scenario_Win& win = open(main.flow());
    // A right click is ignored while the client area lacks the focus, so without this line no
    // pop-up would be offered.
    win.client().widget()->setFocus();
    std::vector<unsigned> offered;
    // Stands in for the user at the pop-up: it records the ids offered and returns the one chosen,
    // here 466, the XOR item.
    TClient_Area::set_popup_chooser([&](const std::vector<TFrameWindow::Menu_Command>& items) {
        for (const auto& item : items) {
            offered.push_back(item.id);
        }
        return 466U;
    });
    // The handler is called directly and not followed by delivery, so that the test can look
    // between the click and the arrival of its command: F1 is selected by then but still a
    // synchronous AND.
    win.EvRButtonDown(0, centre(win, main.at("F1").id()));
    // The chooser refers to the local vector offered, so it must be taken off before the test
    // ends.
    TClient_Area::set_popup_chooser(nullptr);
    EXPECT_EQ(win.selection().single_id(), main.at("F1").id());
    EXPECT_EQ(static_cast<Qx3_Junction&>(main.at("F1")).type(), Qx3_Junction_Type::sync_and)
        << "not before the handler";
    win_app::deliver_posted();
    EXPECT_EQ(static_cast<Qx3_Junction&>(main.at("F1")).type(), Qx3_Junction_Type::exclusive_or);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 490U), 0)
        << "grayed items are not offered";
}

// The rows share one window and one flow and run in order, each starting from what the one before
// left. The junction goes from synchronous AND to asynchronous OR, exclusive OR and asynchronous
// AND, so no row picks the type already set and each check sees a real change.
TEST_F(Commands_Test, element_commands_change_the_model) {
    Flow_Builder& main = flow("Main");
    main.chain("A F1 B C");
    main.element("D");
    decompose(main.at("C"), "Sub");
    Qx_Ref<Qx3_UOB> process = static_cast<Qx3_Uob_Use&>(main.at("A")).uob();
    // Made directly in the project and attached to nothing, which gives the attach row a free
    // referent to pick.
    Qx_Ref<Qx3_Linkable> referent = project->create_referent(main.flow(), process.get(), 0);
    Scenario_Win& win = open(main.flow());
    Qx_Ref<Qx3_Link> link = main.at("A").first_outgoing_link();
    auto& junction = static_cast<Qx3_Junction&>(main.at("F1"));
    auto& c = static_cast<Qx3_Uob_Use&>(main.at("C"));
    // script queues the answers for a command that opens a dialog and is null for the others;
    // check runs once the command has been delivered and painted.
    struct Row {
        const char* name;
        Qx_Component* selected;
        unsigned command;
        std::function<void()> script;
        std::function<void()> check;
    };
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
             EXPECT_EQ(static_cast<Qx3_Referent&>(*referent).attached_element_id(),
                       main.at("B").id());
         }},
        {"show in place", &c, 455, nullptr,
         [&] {
             // C has a single decomposition, so it is taken without a dialog. Command 455 shows it
             // apart, and 457 in the next row switches the same use to plugged in.
             EXPECT_NE(c.chosen_decomposition_id(), 0U);
             EXPECT_EQ(c.plug_decomposition(), Qx3_Plug_Mode::apart);
         }},
        {"expand", &c, 457, nullptr,
         [&] { EXPECT_EQ(c.plug_decomposition(), Qx3_Plug_Mode::plugged); }},
    };
    for (const Row& row : rows) {
        select(win, *row.selected);
        // Calling an empty std::function throws, so rows without a dialog must skip this step.
        if (row.script) {
            row.script();
        }
        command(win, row.command);
        row.check();
    }
    // Zero means that no decomposition is shown, which undoes the last two rows before the
    // deletions start.
    c.set_chosen_decomposition(0);
    // Delete one: its links go first; the flow closes up around nothing.
    select(win, main.at("D"));
    // The label is formatted into the expected text here, while D still exists in the flow.
    driver.expect_message(
        "Delete item?\r\rOccurrence of Process " + format_element_label(main.at("D")), IDYES);
    command(win, diagram_cmd::delete_element, kCommandFromAccelerator);
    // The builder still hands out the element after the deletion, so its own flag can be asked.
    EXPECT_TRUE(main.at("D").is_deleted());
    EXPECT_EQ(win.selection().count(), 0);
    // Several, after the confirmation.
    win.selection().select_only(main.at("A").id());
    // Adds B to the selection that holds A. With two elements selected the question gives their
    // number instead of naming one.
    win.display()->toggle_in_selection(main.at("B").id(), win.selection());
    ASSERT_EQ(win.selection().count(), 2);
    driver.expect_message("2 elements are selected.\nDelete all selected elements?", IDYES);
    command(win, diagram_cmd::delete_element);
    EXPECT_TRUE(main.at("A").is_deleted());
    EXPECT_TRUE(main.at("B").is_deleted());
    EXPECT_EQ(win.selection().count(), 0);
}

// A, C and the two links are customized together, which runs one dialog for the boxes, 293, and
// one for the links, 294. Each is confirmed or cancelled by itself: in the second round only 293
// ends with OK, so C takes A's bitmap while the link's label stays.
TEST_F(Commands_Test, only_a_style_dialog_closed_with_ok_hands_its_style_on) {
    Flow_Builder& main = flow("Main");
    main.chain("A B C");
    Scenario_Win& win = open(main.flow());
    Qx_Ref<Qx3_Link> link = main.at("A").first_outgoing_link();
    Qx_Ref<Qx3_Link> second = main.at("B").first_outgoing_link();
    // Writes the name into the element's display record and saves it to the project. The cast is
    // to a reference, so an element without the property mixin would throw and not pass silently.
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
    // A and C start with different names, so a copied style can be told from one left alone: C
    // reads c.bmp after Cancel and a.bmp after OK.
    set_bitmap("A", "a.bmp");
    set_bitmap("C", "c.bmp");
    {
        auto record = dynamic_cast<Qx_Property_Mixin&>(*second).link_display_info(true);
        record->label = "kept";
        record->save(*project);
    }
    // A is selected first, and its style is the one handed on. select_only drops the old
    // selection, which the toggles rely on: they would take out an element that was still selected
    // when this runs a second time.
    auto select_all = [&] {
        win.selection().select_only(main.at("A").id());
        for (std::uint32_t id : {link->id(), main.at("C").id(), second->id()}) {
            win.display()->toggle_in_selection(id, win.selection());
        }
    };
    select_all();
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

// Walks from Main to Level1 and Level2 and back, first by commands and then by jumps sent from the
// frame. Going up must select the use that was entered on the way down, and Parent must be grayed
// once the root is reached.
TEST_F(Commands_Test, decompositions_are_walked_down_and_up_again) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Qx3_Process_Flow& first = decompose(main.at("A"), "Level1");
    // builders.back() is the builder of the decomposition just made. It must be fetched before the
    // next decompose call, after which back() stands for Level2.
    Flow_Builder& level1 = *builders.back();
    level1.chain("X Y");
    Qx3_Process_Flow& second = decompose(level1.at("X"), "Level2");
    builders.back()->chain("P");
    Scenario_Win& win = open(main.flow());
    // The window's own flow follows every move.
    const auto shows = [&win](const Qx3_Process_Flow& flow) {
        EXPECT_EQ(win.diagram().id(), flow.id());
        EXPECT_EQ(win.flow(), &win.diagram());
    };
    EXPECT_FALSE(enabled(win, diagram_cmd::parent_diagram));
    select(win, main.at("A"));
    command(win, scenario_cmd::open_decomp, kCommandFromAccelerator);
    shows(first);
    select(win, level1.at("X"));
    command(win, scenario_cmd::open_decomp);
    shows(second);
    EXPECT_EQ(win.selection().count(), 0);
    command(win, diagram_cmd::parent_diagram);
    shows(first);
    EXPECT_EQ(win.selection().single_id(), level1.at("X").id()) << "the left use is selected";
    command(win, diagram_cmd::parent_diagram);
    shows(main.flow());
    EXPECT_EQ(win.selection().single_id(), main.at("A").id());
    EXPECT_FALSE(enabled(win, diagram_cmd::parent_diagram));
    EXPECT_FALSE(enabled(win, diagram_cmd::root_diagram));
    // An inner diagram sent by the frame: Parent twice, then grayed.
    win.SendMessage(frame_msg::show_inner_diagram, second.id());
    paint(win);
    shows(second);
    command(win, diagram_cmd::parent_diagram);
    shows(first);
    command(win, diagram_cmd::parent_diagram);
    shows(main.flow());
    EXPECT_FALSE(enabled(win, diagram_cmd::parent_button));
    // Root from two levels down forgets the way.
    win.SendMessage(frame_msg::show_inner_diagram, second.id());
    command(win, diagram_cmd::root_diagram);
    shows(main.flow());
    // An entry left over here would offer a way up from a window that already shows the root.
    EXPECT_TRUE(win.history().empty());
    // The root's id sent by the frame goes to the root too.
    win.SendMessage(frame_msg::show_inner_diagram, second.id());
    win.SendMessage(frame_msg::show_inner_diagram, main.flow().id());
    EXPECT_TRUE(win.shows_root());
    EXPECT_TRUE(win.history().empty());
}

// Each pass creates a decomposition, which the window then shows, and leaves it without adding
// anything. Leaving by Parent removes the empty flow from the project; leaving by Root keeps it.
TEST_F(Commands_Test, an_empty_decomposition_goes_with_parent_but_stays_with_root) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    auto& a = static_cast<Qx3_Uob_Use&>(main.at("A"));
    for (const unsigned leave : {diagram_cmd::parent_diagram, diagram_cmd::root_diagram}) {
        select(win, a);
        command(win, scenario_cmd::create_decomp, kCommandFromAccelerator);
        ASSERT_FALSE(win.shows_root()) << leave;
        // The id is noted while the flow is on show, since diagram() gives the root after the
        // window has left.
        const std::uint32_t made = win.diagram().id();
        command(win, leave);
        EXPECT_TRUE(win.shows_root()) << leave;
        Qx_Ref<Qx_Component> again = project->load_component(made);
        // Both sides are true for Parent, where the load finds nothing, and both are false for
        // Root, where it finds the flow.
        EXPECT_EQ(!again, leave == diagram_cmd::parent_diagram) << leave;
    }
}

TEST_F(Commands_Test, a_decomposition_deleted_elsewhere_is_let_go_not_deleted_again) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    select(win, main.at("A"));
    command(win, scenario_cmd::create_decomp, kCommandFromAccelerator);
    const std::uint32_t made = win.diagram().id();
    // Deletes the flow through the project while the window still shows it. The window learns of
    // it with the refresh and must go back to the root without the deletion it makes when Parent
    // leaves an empty flow; the project's status would tell of a failed second attempt.
    ASSERT_EQ(project->delete_component(&win.diagram()), Qx_Status::no_error);
    win.SendMessage(frame_msg::refresh_view);
    paint(win);
    EXPECT_TRUE(win.shows_root());
    EXPECT_EQ(project->status(), Qx_Status::no_error);
    EXPECT_EQ(project->load_component(made).get(), nullptr);
    EXPECT_EQ(static_cast<Qx3_Uob_Use&>(main.at("A")).decomposition_ids().used(), 0);
}

// beta is made first but must be listed second, so the lines come in order of name and not of
// creation.
TEST_F(Commands_Test, find_lists_by_name_without_case_and_selects_only_when_asked) {
    Flow_Builder& main = flow("Main");
    main.chain("beta Alpha gamma");
    Scenario_Win& win = open(main.flow());
    std::vector<std::string> lines;
    // Runs while the dialog is open, which is the only time its list can be read. The lines are
    // copied out for the checks below, and index 2, gamma, is chosen.
    driver.script(Find_Dgm_Elmt_Dialog::kResourceId, [&](Dialog_Player& p) {
        const TListBox* list = p.dialog().list_box(Find_Dgm_Elmt_Dialog::kListId);
        for (int i = 0; i < list->GetCount(); ++i) {
            lines.push_back(list->GetString(i));
        }
        EXPECT_EQ(p.dialog().button(396)->GetCheck(), BF_CHECKED);
        p.select(Find_Dgm_Elmt_Dialog::kListId, 2);
        p.click(IDOK);
    });
    command(win, diagram_cmd::find, kCommandFromAccelerator);
    ASSERT_EQ(lines.size(), 3U);
    // Compares only the start of each line, so whatever the list puts after the name does not
    // matter.
    EXPECT_EQ(lines[0].substr(0, 5), "Alpha");
    EXPECT_EQ(lines[1].substr(0, 4), "beta");
    EXPECT_EQ(lines[2].substr(0, 5), "gamma");
    EXPECT_EQ(win.selection().single_id(), main.at("gamma").id());
    driver.script(Find_Dgm_Elmt_Dialog::kResourceId, [](Dialog_Player& p) {
        p.select(Find_Dgm_Elmt_Dialog::kListId, 0);
        // Button 397 switches from selecting the found element to just finding it. Alpha is chosen
        // at index 0, yet gamma stays selected, and OK also stores the choice in the options.
        p.click(397);
        p.click(IDOK);
    });
    command(win, diagram_cmd::find);
    EXPECT_EQ(win.selection().single_id(), main.at("gamma").id()) << "Just Find keeps it";
    EXPECT_FALSE(options().select_found_element);
    Flow_Builder& empty = flow("Empty");
    Scenario_Win& other = open(empty.flow());
    driver.expect_message("No items available.", IDOK);
    command(other, diagram_cmd::find);
}

// Copies real simulation info from Source and then offers Target damaged or missing versions of
// it. Target starts without an elaboration, so an id of 0 after each paste shows that nothing was
// created, not even in part.
TEST_F(Commands_Test, pasted_simulation_info_that_is_not_whole_changes_nothing) {
    win_clipboard::set_system_mirror(false);
    win_clipboard::empty();
    Flow_Builder& main = flow("Main");
    main.chain("Source Target");
    auto& source = static_cast<Qx3_Uob_Use&>(main.at("Source"));
    auto& target = static_cast<Qx3_Uob_Use&>(main.at("Target"));
    {
        // Gives Source's elaboration an object use, so that there is content to copy.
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
    ASSERT_NE(list_at, std::string::npos);
    struct Row {
        const char* name;
        std::optional<std::string> text;   // nullopt: nothing on the clipboard
        std::vector<const char*> messages; // message boxes instead of the reader's messages
    };
    // The last row keeps the text through the end of the heading line. With list_at at 100, the
    // search starts at 101, past the newline already found; if the next one is at 130, the first
    // 131 characters remain, and the list under the heading is missing.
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
        // Clears what the row before put there; the first row depends on finding nothing at all.
        win_clipboard::empty();
        // Tests whether there is a text, not whether it has characters: the empty string is still
        // put on the clipboard, while nullopt leaves the format absent.
        if (row.text) {
            win_clipboard::set_data(CF_DSPTEXT, *row.text);
        }
        for (const char* message : row.messages) {
            driver.expect_message(message, IDOK);
        }
        // Text that can be opened but not read is reported in dialog 286, so these rows answer
        // that dialog instead of message boxes.
        if (row.messages.empty()) {
            driver.script(286, [](Dialog_Player& p) { p.click(IDOK); });
        }
        command(win, diagram_cmd::paste_sim_info);
        EXPECT_EQ(target.elaboration_id(), 0U) << row.name;
    }
    win_clipboard::empty();
}

// Clicks once without the focus and once with it. The second click lands on A while A and B are
// both selected, and must keep the two and offer their common pop-up, not narrow the selection to
// A.
TEST_F(Commands_Test, the_right_click_needs_the_focus_and_offers_the_selection_pop_up) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    std::vector<unsigned> offered;
    int shown = 0;
    TClient_Area::set_popup_chooser([&](const std::vector<TFrameWindow::Menu_Command>& items) {
        ++shown;
        offered.clear();
        for (const auto& item : items) {
            offered.push_back(item.id);
        }
        // Zero stands for no choice, so no command follows and only the offer is tested.
        return 0U;
    });
    win.client().widget()->clearFocus();
    win.EvRButtonDown(0, centre(win, main.at("A").id()));
    EXPECT_EQ(shown, 0) << "without the focus nothing happens";
    EXPECT_EQ(win.selection().count(), 0);
    win.client().widget()->setFocus();
    win.selection().select_only(main.at("A").id());
    win.display()->toggle_in_selection(main.at("B").id(), win.selection());
    win.EvRButtonDown(0, centre(win, main.at("A").id()));
    TClient_Area::set_popup_chooser(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(offered, (std::vector<unsigned>{496, 497, 498, 259, 281}))
        << "the selection pop-up, every item offered";
    EXPECT_EQ(win.selection().count(), 2) << "the selection stays";
}

// With nothing selected, Edit and Delete each open a list of the whole flow, dialogs 520 and 291.
// A flow with no elements gets a message instead of an empty list.
TEST_F(Commands_Test, edit_and_delete_without_a_selection_list_the_flow) {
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
    driver.expect_message("No items available.", IDOK);
    command(other, diagram_cmd::edit);
}

// The command is enabled by the kind of element selected, not by whether a referent is free: A can
// be a host, so the lack of candidates is reported only when the command runs.
TEST_F(Commands_Test, attach_offers_only_free_referents) {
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

// R1 and R2 hang on the same use, so selecting R1 is not taken as final and the edit command first
// asks through dialog 260.
TEST_F(Commands_Test, a_stack_of_attached_referents_asks_which_one_is_meant) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    main.attach("R1", main.at("A"));
    main.attach("R2", main.at("A"));
    Scenario_Win& win = open(main.flow());
    select(win, main.at("R1"));
    std::string caption;
    int offered = 0;
    // Cancel must end the command here; no answer is queued for the referent editor, which is
    // dialog 357.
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
        p.select(111, 1);
        p.click(IDOK);
    });
    std::string edited;
    // The editor's title is read while it is open, and a text that is not empty proves that it ran
    // after the choice.
    driver.script(357, [&](Dialog_Player& p) {
        edited = p.dialog().GetWindowText();
        p.click(123);
    });
    command(win, diagram_cmd::edit_element);
    EXPECT_FALSE(edited.empty()) << "the referent editor ran";
}

} // namespace
