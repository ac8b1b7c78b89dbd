/*
 * Checks the pop-up menus of a scenario window from their preparation to the command they cause. A
 * right click selects the element under the pointer, unless it already belongs to a larger
 * selection, and prepares a menu. A chooser function stands in for the user, receiving the offered
 * items and returning the id to run. That command is posted and not run at once, so the model
 * changes only when posted messages are delivered. The chooser is shared by all client areas and
 * has to be removed again by the test that set it.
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

// The pop-ups of a scenario window on the real frame: each prepared for the element under
// a right click, the selection pop-up, and the choice arriving after the click.
class Popup_Commands_Test : public Command_Window_Test {};

// Prepares the menu for four kinds of element and compares its full text. Items added during
// preparation must replace those of the time before, or they would pile up with each right click.
TEST_F(Popup_Commands_Test, each_pop_up_shows_its_dynamic_items_once_however_often_prepared) {
    Flow_Builder& main = flow("Main");
    main.chain("A F1 B");
    main.attach("R", main.at("A"));
    decompose(main.at("B"), "Sub");
    Scenario_Win& win = open(main.flow());
    Qx_Ref<Qx3_Link> link = main.at("A").first_outgoing_link();
    struct Row {
        const char* name;
        Qx_Component* element;
        const char* expected;
    };
    // In the expected text a line holds an item's id and caption, a lone dash is a separator, [x]
    // marks a checked item and [grayed] a disabled one. The junction row has its mark on 463, the
    // type F1 starts with.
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
        TMenu* first = win.popup_commands().prepare_element_menu(*row.element);
        ASSERT_NE(first, nullptr) << row.name;
        // The text is copied before the second preparation, since both calls return the same menu
        // object and the second may change it.
        const std::string once = first->dump();
        TMenu* second = win.popup_commands().prepare_element_menu(*row.element);
        ASSERT_EQ(second, first) << row.name;
        EXPECT_EQ(second->dump(), row.expected) << row.name;
        EXPECT_EQ(once, second->dump()) << row.name;
    }
    // The options are read again at each preparation, so an item can also vanish from a menu that
    // had it before.
    options().custom_display = false;
    select(win, main.at("F1"));
    EXPECT_EQ(
        win.popup_commands().prepare_element_menu(main.at("F1"))->GetMenuState(259, MF_BYCOMMAND),
        MENU_NOT_FOUND)
        << "custom display off takes the item away again";
}

// Follows a single right click on F1 through its two stages: selection during the click, type
// change after delivery.
TEST_F(Popup_Commands_Test, a_right_click_selects_the_element_and_its_choice_arrives_afterwards) {
    Flow_Builder& main = flow("Main");
    main.chain("A F1 B");
    Scenario_Win& win = open(main.flow());
    // Without the focus the window ignores a right click, as the next test shows.
    win.client().widget()->setFocus();
    std::vector<unsigned> offered;
    TClient_Area::set_popup_chooser([&](const std::vector<TFrameWindow::Menu_Command>& items) {
        for (const auto& item : items) {
            offered.push_back(item.id);
        }
        // Picks XOR. The command reaches the window as a posted message and not as a direct call.
        return 466U;
    });
    win.EvRButtonDown(0, centre(win, main.at("F1").id()));
    // The function refers to local variables of this test, so it must not stay installed after
    // them.
    TClient_Area::set_popup_chooser(nullptr);
    EXPECT_EQ(win.selection().single_id(), main.at("F1").id());
    EXPECT_EQ(static_cast<Qx3_Junction&>(main.at("F1")).type(), Qx3_Junction_Type::sync_and)
        << "not before the handler";
    // Until here the junction keeps its old type. Delivering the posted command changes it from
    // sync AND to XOR.
    win_app::deliver_posted();
    EXPECT_EQ(static_cast<Qx3_Junction&>(main.at("F1")).type(), Qx3_Junction_Type::exclusive_or);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), 490U), 0)
        << "grayed items are not offered";
}

// Covers the two conditions that decide what a right click does: whether the client area has the
// focus, and whether the click falls on one of several selected elements.
TEST_F(Popup_Commands_Test, the_right_click_needs_the_focus_and_offers_the_selection_pop_up) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    std::vector<unsigned> offered;
    int shown = 0;
    TClient_Area::set_popup_chooser([&](const std::vector<TFrameWindow::Menu_Command>& items) {
        ++shown;
        // Only the items of the latest pop-up are kept, while shown counts how often one appeared.
        offered.clear();
        for (const auto& item : items) {
            offered.push_back(item.id);
        }
        // 0 stands for closing the menu without a choice, so no command follows.
        return 0U;
    });
    win.client().widget()->clearFocus();
    win.EvRButtonDown(0, centre(win, main.at("A").id()));
    EXPECT_EQ(shown, 0) << "without the focus nothing happens";
    EXPECT_EQ(win.selection().count(), 0);
    win.client().widget()->setFocus();
    // The click on A below falls inside a selection of two. It must bring the menu for the whole
    // selection and not reduce it to A.
    win.select_only(main.at("A").id());
    win.toggle_selected(main.at("B").id());
    win.EvRButtonDown(0, centre(win, main.at("A").id()));
    TClient_Area::set_popup_chooser(nullptr);
    EXPECT_EQ(shown, 1);
    // The order of the ids is compared too, so moving an item in the menu fails here.
    EXPECT_EQ(offered, (std::vector<unsigned>{496, 497, 498, 259, 281}))
        << "the selection pop-up, every item offered";
    EXPECT_EQ(win.selection().count(), 2) << "the selection stays";
}

} // namespace
