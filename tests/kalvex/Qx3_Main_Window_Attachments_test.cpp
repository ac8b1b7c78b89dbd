/*
 * Sends commands to the frame and checks their effect on the project, the options, the toolbar,
 * the scripted dialogs and the list of opened documents. The fixture starts the frame with
 * automatic project creation off, so a test can check the state without a project before it calls
 * open_project. A dialog script or expected message is queued before the dispatch that brings it
 * up, and the fixture's TearDown has the driver check what is left and reports the failures
 * collected. Changes to the options last for one test, since TearDown puts the saved ones back.
 */
#include "kalvex/Qx3_Main_Window.h"
#include "tests/kalvex/Frame_Fixture.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "options/UI3_User_Options.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Win_App.h"
#include "shell/UI_Toolbar.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class Attachment_Frame_Test : public Frame_Test {
protected:
    Qx3_Project& open_project() {
        // Nothing has written model.tlm to the scratch folder, yet the open must succeed; the
        // tests then fill the project themselves. EXPECT is used because gtest's ASSERT macros
        // need a function returning void.
        EXPECT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
        return *frame->idef3_project();
    }
    bool enabled(unsigned id) {
        TCommandEnabler enabler(id);
        frame->CommandEnable(enabler);
        return enabler.enabled();
    }
};

// Pools by name, then each process flow with its uses, junctions and referents, the object
// uses by object name, then each OSTN with its elements. Facts and links are not listed.
TEST_F(Attachment_Frame_Test, attachable_components_come_in_the_commands_order) {
    // Without a project the frame still returns a list object, with no entries.
    EXPECT_EQ(frame->list_attachable_components()->count(), 0);
    Qx3_Project& p = open_project();
    {
        // Names are created out of order and in mixed case to pin down the sorting. Creation order
        // would put zeta before Alpha, and a plain byte comparison would put Wheel before axle;
        // the expected list has neither.
        Qx_Ref<Qx3_UOB> zeta = p.create_uob("zeta");
        Qx_Ref<Qx3_UOB> alpha = p.create_uob("Alpha");
        Qx_Ref<Qx3_Object> wheel = p.create_object("Wheel");
        Qx_Ref<Qx3_Object> axle = p.create_object("axle");
        Qx_Ref<Qx3_State> open_state = p.create_state("Open");
        (void)p.create_fact("A fact");
        Qx_Ref<Qx3_Process_Flow> flow = p.create_process_flow("Main");
        // A null parent makes this a top-level flow, not the decomposition of a use.
        flow->set_parent_uob_use(nullptr);
        Qx_Ref<Qx3_Uob_Use> use = p.create_uob_use(*zeta, *flow, false);
        Qx_Ref<Qx3_Junction> junction =
            p.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and);
        (void)p.create_pf_link(*flow, *use, *junction);
        Qx_Ref<Qx3_Elab> elab = use->elaboration();
        // Object occurrences come from the use's elaboration. Wheel is added first but expected
        // second, so these too are sorted by name.
        EXPECT_NE(elab->add_object(*wheel), 0U);
        EXPECT_NE(elab->add_object(*axle), 0U);
        Qx_Ref<Qx3_OSTN> net = p.create_ostn("Door");
        (void)p.create_state_use(*open_state, *net, false);
    }
    const std::unique_ptr<Qx_List> list = frame->list_attachable_components();
    Names kinds;
    for (int i = 0; i < list->count(); ++i) {
        kinds.push_back(list->item_at(i)->kind_text() + " " + list->item_at(i)->name_text());
    }
    // Occurrences carry the name of the pool item they use, as in "Process-Occurrence zeta", while
    // J1 is a name the test never gave.
    EXPECT_EQ(kinds, (Names{"Process Alpha", "Process zeta", "Object axle", "Object Wheel",
                            "State Open", "Process Flow Main", "Process-Occurrence zeta",
                            "Junction J1", "Object-Occurrence axle", "Object-Occurrence Wheel",
                            "OSTN Door", "State-Occurrence Open"}));
}

TEST_F(Attachment_Frame_Test, verify_and_summary_report_on_the_open_project) {
    frame->dispatch_command(256, kCommandFromMenu); // no project: nothing
    frame->dispatch_command(257, kCommandFromMenu);
    Qx3_Project& p = open_project();
    driver.expect_message("There are no attachment files.", IDOK);
    frame->dispatch_command(256, kCommandFromMenu);
    driver.expect_message("There are no attachment files.", IDOK);
    frame->dispatch_command(257, kCommandFromMenu);
    {
        Qx_Ref<Qx3_Object> object = p.create_object("Crate");
        auto lines = std::make_unique<W_TList<std::string>>();
        // The path points into the scratch folder, where no such file is created, so the check has
        // something unreachable to report.
        lines->append(new std::string(dir.file("missing.pdf")));
        object->set_attachment_lines(*lines);
    }
    std::vector<std::string> shown;
    // The rows are copied out while the dialog is up, because the list box is reached through the
    // running dialog.
    driver.script(299, [&](Dialog_Player& d) {
        for (int i = 0; i < d.dialog().list_box(111)->GetCount(); ++i) {
            shown.push_back(d.dialog().list_box(111)->GetString(i));
        }
        d.click(123);
    });
    frame->dispatch_command(256, kCommandFromMenu);
    // The match is exact, including the two spaces after Crate.
    EXPECT_EQ(shown, (Names{"File " + dir.file("missing.pdf") +
                            " Attached to Object Crate  is unreachable."}));
}

TEST_F(Attachment_Frame_Test, project_summary_and_about_open_their_dialogs) {
    EXPECT_FALSE(enabled(267));
    frame->dispatch_command(267, kCommandFromMenu); // no project: nothing
    open_project();
    EXPECT_TRUE(enabled(267));
    driver.script(254, [](Dialog_Player& d) {
        d.type(112, "Renamed");
        d.click(IDOK);
    });
    frame->dispatch_command(267, kCommandFromAccelerator);
    EXPECT_EQ(frame->project()->name(), "Renamed");
    driver.script(302, [](Dialog_Player& d) {
        d.click(231);
        d.click(IDOK);
    });
    frame->dispatch_command(310, kCommandFromMenu);
    // Stops the test before opened[0] is read if the click in the dialog opened no page.
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_NE(opened[0].find("382.html"), std::string::npos);
}

TEST_F(Attachment_Frame_Test, option_commands_and_the_quick_detailing_button) {
    open_project();
    UI_Toolbar& bar = *frame->button_bar();
    // Sets a known start through the frame's own options object: the first dispatch then takes
    // true to false, the second back to true, and the button must follow each time.
    options->quick_detailing = true;
    frame->dispatch_command(342, kCommandFromMenu);
    EXPECT_FALSE(options->quick_detailing);
    EXPECT_FALSE(bar.button_down(342));
    frame->dispatch_command(342, kCommandFromMenu);
    EXPECT_TRUE(options->quick_detailing);
    EXPECT_TRUE(bar.button_down(342));

    // The same option changed in a dialog: Cancel must drop the click and leave the button down,
    // while OK in the next run applies it and releases the button.
    driver.script(272, [](Dialog_Player& d) {
        d.click(132);
        d.click(IDCANCEL);
    });
    frame->dispatch_command(296, kCommandFromMenu);
    EXPECT_TRUE(bar.button_down(342));
    driver.script(272, [](Dialog_Player& d) {
        d.click(132);
        d.click(IDOK);
    });
    frame->dispatch_command(296, kCommandFromMenu);
    EXPECT_FALSE(options->quick_detailing);
    EXPECT_FALSE(bar.button_down(342));

    driver.script(270, [](Dialog_Player& d) { d.click(IDOK); });
    frame->dispatch_command(295, kCommandFromMenu);
    driver.script(298, [](Dialog_Player& d) { d.click(IDCANCEL); });
    frame->dispatch_command(297, kCommandFromMenu);
    // The cancelled run counts too, so 272 appears twice; command 342 flips its option without a
    // dialog and adds nothing.
    EXPECT_EQ(driver.dialogs_run(), (std::vector<int>{272, 272, 270, 298}));
}

TEST_F(Attachment_Frame_Test, option_commands_answer_context_help) {
    const std::vector<std::pair<unsigned, const char*>> rows = {
        {267, "215.html"}, {295, "361.html"}, {296, "362.html"}, {297, "366.html"}};
    open_project();
    for (const auto& [command, page] : rows) {
        opened.clear();
        // Set again for each row because a command that answers with its page also ends the mode.
        // No dialog is scripted, as the page is to open in place of the command's usual action.
        frame->set_context_help_mode(true);
        frame->dispatch_command(command, kCommandFromMenu);
        ASSERT_EQ(opened.size(), 1U) << command;
        EXPECT_NE(opened[0].find(page), std::string::npos) << opened[0];
    }
}

} // namespace
