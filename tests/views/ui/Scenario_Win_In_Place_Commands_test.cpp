#include "views/ui/Scenario_Win_In_Place_Commands.h"

#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Router.h"
#include "idef3/Qx3_Uob_Use.h"
#include "platform/ui/TDialog.h"
#include "tests/views/ui/Window_Fixture.h"

#include <string>

namespace {

// Decompositions shown in place in a scenario window on the real frame.
class In_Place_Test : public Window_Test {};

// The decomposition picked becomes the use's shown one, apart for Show and plugged in for
// Expand; a single one is taken without asking. Hide, on an element of the shown
// decomposition, lets it go again.
TEST_F(In_Place_Test, show_expand_and_hide_set_the_uses_shown_decomposition) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    decompose(main.at("A"), "First");
    Qx3_Process_Flow& second = decompose(main.at("A"), "Second");
    Flow_Builder& inner = *builders.back();
    inner.chain("X");
    Qx3_Process_Flow& only = decompose(main.at("B"), "Only");
    Scenario_Win& win = open(main.flow());
    Qx3_Linkable& a = main.at("A");
    Qx3_Linkable& b = main.at("B");
    win.select_only(a.id());
    driver.script(260, [](Dialog_Player& p) {
        p.select(111, 1); // in the order made
        p.click(IDOK);
    });
    win.EvCommand(diagram_cmd::show_decomp_in_place, kCommandFromMenu);
    EXPECT_EQ(a.chosen_decomposition_id(), second.id());
    EXPECT_EQ(a.plug_decomposition(), Qx3_Plug_Mode::apart);
    win.select_only(b.id());
    win.in_place_commands().show_decomposition_in_place(Qx3_Plug_Mode::plugged);
    EXPECT_EQ(b.chosen_decomposition_id(), only.id());
    EXPECT_EQ(b.plug_decomposition(), Qx3_Plug_Mode::plugged);
    EXPECT_EQ(driver.dialogs_run().size(), 1U) << "one decomposition: no picker";
    win.select_only(inner.at("X").id());
    win.EvCommand(diagram_cmd::hide_decomp, kCommandFromMenu);
    EXPECT_EQ(a.chosen_decomposition_id(), 0U);
    EXPECT_EQ(b.chosen_decomposition_id(), only.id());
}

// Shown apart while presentation mode replaces marked elements, on a router that lays the
// decomposition out in place, its two loose ends meet in an exit without a component, which
// the user cannot place: presentation mode goes off, with a word why.
TEST_F(In_Place_Test, a_decomposition_shown_apart_ends_presentation_mode) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    decompose(main.at("A"), "Sub");
    builders.back()->element("X");
    builders.back()->element("Y");
    options().presentation_mode = true;
    options().replace_marked_with_decomps = true;
    Scenario_Win& win = open(main.flow());
    win.display()->router().set_expand_decompositions(true);
    win.select_only(main.at("A").id());
    driver.expect_message("This diagram has one or more decomps shown in place.\n"
                          "Unable to display the diagram in presentation mode.",
                          IDOK);
    win.EvCommand(diagram_cmd::show_decomp_in_place, kCommandFromMenu);
    EXPECT_FALSE(options().presentation_mode);
}

} // namespace
