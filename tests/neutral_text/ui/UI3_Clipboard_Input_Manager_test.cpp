/*
 * Copies the simulation objects of one process occurrence to the clipboard, pastes them onto
 * another, and compares the lists of object names. The fixture turns off the system mirror and
 * empties the clipboard first, so a test starts with nothing to paste. Messages are answered by a
 * scripted driver whose complaints become test failures at tear-down.
 */
#include "neutral_text/ui/UI3_Clipboard_Input_Manager.h"

#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/ui/UI3_Clipboard_Output_Manager.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_Clipboard.h"
#include "platform/ui/Win_Defs.h"
#include "tests/neutral_text/Dump_Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The objects of the occurrence's elaboration, in its order.
std::vector<std::string> simulation_objects(Qx3_Uob_Use& use) {
    std::vector<std::string> found;
    Qx_Ref<Qx3_Elab> elab = use.elaboration();
    if (!elab) {
        return found;
    }
    const auto uses = elab->object_uses();
    for (int i = 0; i < uses->count(); ++i) {
        Qx_Ref<Qx3_Object> object = uses->item_at(i)->object();
        // A use without an object still adds an empty string, so two lists stay comparable in
        // length and order.
        found.push_back(object ? object->name() : "");
    }
    return found;
}

class Clipboard_Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(model.project, nullptr);
        win_clipboard::set_system_mirror(false);
        win_clipboard::empty();
    }
    void TearDown() override {
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }

    // Declared before the driver, whose callback writes into it, so it is still alive while the
    // driver is destroyed.
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    Two_Diagram_Model model;
    Qx3_Import_Info info;
};

TEST_F(Clipboard_Test, copied_simulation_objects_paste_onto_another_occurrence) {
    const auto copied = simulation_objects(*model.first);
    // Two empty lists would compare equal, and the test would then pass without a paste.
    ASSERT_FALSE(copied.empty());
    {
        UI3_Clipboard_Output_Manager copy(*model.project, nullptr, *model.first);
        ASSERT_TRUE(copy.run());
    }
    UI3_Clipboard_Input_Manager paste(*model.project, nullptr, *model.second, info);
    EXPECT_TRUE(paste.run());
    EXPECT_EQ(simulation_objects(*model.second), copied);
    EXPECT_EQ(simulation_objects(*model.first), copied);
}

TEST_F(Clipboard_Test, an_empty_clipboard_reads_nothing) {
    driver.expect_message("The clipboard does not contain the requested format.", IDOK);
    driver.expect_message("Unable to open the input file.", IDOK);
    UI3_Clipboard_Input_Manager paste(*model.project, nullptr, *model.second, info);
    EXPECT_FALSE(paste.run());
    EXPECT_TRUE(simulation_objects(*model.second).empty());
}

} // namespace
