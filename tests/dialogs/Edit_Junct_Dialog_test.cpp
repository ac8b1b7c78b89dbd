/*
 * Drives the junction dialogs with scripted clicks and checks the result code, the stored junction
 * and the nested dialog that opens. Each test queues its scripts by dialog resource id first and
 * then makes the call that runs the dialog, so a nested dialog's script must be waiting before the
 * outer one is started. Expectations inside a script look at the open dialog, those after the call
 * at what was stored. The buttons are addressed by their plain numbers 975 to 979, which follow
 * the stored types 0 to 4.
 */
#include "dialogs/Edit_Junct_Dialog.h"

#include "dialogs/Create_Junct_Dialog.h"
#include "dialogs/Edit_Elab_Dialog.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Stored_Code.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/ui/Sim_Junction_Dialogs.h"
#include "tests/dialogs/Element_Editor_Test_Support.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

using J = Edit_Junct_Dialog;

// Read in binary, so line ends are compared byte for byte. Without KX_TEST_FIXTURES the path is
// relative and depends on the working directory. A file that can't be opened gives an empty
// string, which shows up as a failed comparison in the test.
std::string fixture(const std::string& name) {
    const char* folder = std::getenv("KX_TEST_FIXTURES");
    std::ifstream in(std::string(folder != nullptr ? folder : "tests/fixtures") + "/dialogs/" +
                         name,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A component without a simulation glossary and one with an empty text both give "".
std::string sim_text(Qx_Component& component) {
    Qx_Ref<Qx_Glossary> glossary = sim_info_glossary(component);
    return glossary ? glossary->text() : std::string();
}

class Junction_Editor : public Element_Editor_Test {
protected:
    // Tries the ids in rising order and returns the first checked one. 0 means that none is
    // checked, so it can't equal a button number expected in a test.
    static int checked_button(TDialog& dialog) {
        for (int id = junction_type_button::first; id <= junction_type_button::last; ++id) {
            if (dialog.button(id)->GetCheck() == BF_CHECKED) {
                return id;
            }
        }
        return 0;
    }
};

TEST_F(Junction_Editor, opens_with_the_stored_type_and_ok_without_change_is_cancel) {
    Fan_Flow flow(*project);
    struct Row {
        std::int32_t type; // the stored number; 7 is no known type
        int button;
    };
    // Type 7 gets the same button as type 4, the last one, so the dialog opens with a choice even
    // for a number it doesn't know.
    const Row rows[] = {{0, 975}, {1, 976}, {2, 977}, {3, 978}, {4, 979}, {7, 979}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        flow.fan_out->set_type(of_stored_code<Qx3_Junction_Type>(row.type));
        driver.script(J::kResourceId, [&row](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetDlgItemText(J::kNumberId), "J1");
            EXPECT_EQ(p.dialog().GetDlgItemText(J::kFanId), "Fan Out");
            EXPECT_EQ(checked_button(p.dialog()), row.button);
            p.click(IDOK);
            // OK counts as a change only if the checked type differs from the stored one. For
            // types 0 to 4 they agree and the dialog ends as if cancelled; for 7 the checked
            // button stands for another type, so OK stores it.
            EXPECT_EQ(p.dialog().Result(), row.type == 7 ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(edit_junction(*flow.fan_out, nullptr), row.type == 7 ? 1 : 0);
    }
    // The last row stored 7, so this value can only come from the OK of that row.
    EXPECT_EQ(flow.fan_out->type(), Qx3_Junction_Type::exclusive_or);
}

// From XOR to Sync AND on a fan-out junction: the stored text becomes the production
// machine's, keeping the alias the single machine had.
TEST_F(Junction_Editor, a_type_change_rewrites_the_simulation_machine) {
    Fan_Flow flow(*project);
    flow.fan_out->set_type(Qx3_Junction_Type::exclusive_or);
    {
        // The block drops this machine before the dialog runs, so the alias can reach the new
        // machine only through what save wrote.
        std::unique_ptr<Sim_Machine> machine = read_junction_sim_machine(*flow.fan_out);
        machine->set_alias("Split");
        machine->save(*project);
    }
    // Searching backwards from position 0 can match only at the start, so this is a "begins with"
    // test. It asserts because the rewrite proves nothing unless the text began as a single
    // machine.
    ASSERT_EQ(sim_text(*flow.fan_out).rfind("Single", 0), 0U);
    driver.script(J::kResourceId, [](Dialog_Player& p) {
        save_dialog_picture(p.dialog(), "edit_junction.png");
        p.click(976);
        p.click(IDOK);
    });
    EXPECT_EQ(edit_junction(*flow.fan_out, nullptr), 1);
    EXPECT_EQ(flow.fan_out->type(), Qx3_Junction_Type::sync_and);
    EXPECT_EQ(sim_text(*flow.fan_out), fixture("junction_xor_to_sync_and.txt"));
}

// The simulation dialog follows the button checked on screen; Cancel afterwards keeps the
// stored type.
TEST_F(Junction_Editor, sim_info_follows_the_checked_type) {
    Fan_Flow flow(*project);
    flow.fan_in->set_type(Qx3_Junction_Type::exclusive_or);
    struct Row {
        int button;
        int dialog;
    };
    const Row rows[] = {
        {977, Sim_OR_Dialog::kResourceId},
        {978, Sim_OR_Dialog::kResourceId},
        {979, Sim_Single_Dialog::kResourceId},
        {975, Sim_Assembly_Dialog::kResourceId},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        // Queued before the junction dialog's script although it plays second: the click on
        // kSimInfoId opens this dialog while the outer script is still running.
        driver.script(row.dialog, [](Dialog_Player& p) { p.click(IDCANCEL); });
        driver.script(J::kResourceId, [&row](Dialog_Player& p) {
            p.click(row.button);
            p.click(J::kSimInfoId);
            p.click(IDCANCEL);
        });
        EXPECT_EQ(edit_junction(*flow.fan_in, nullptr), 0);
        // The simulation dialog starts after the junction dialog that opens it, so it is the last
        // entry.
        EXPECT_EQ(driver.dialogs_run().back(), row.dialog);
    }
    EXPECT_EQ(flow.fan_in->type(), Qx3_Junction_Type::exclusive_or);

    // Button 976 is tried on the fan-out junction, where it leads to the production dialog.
    driver.script(Sim_Production_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDCANCEL); });
    driver.script(J::kResourceId, [](Dialog_Player& p) {
        p.click(976);
        p.click(J::kSimInfoId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(edit_junction(*flow.fan_out, nullptr), 0);
}

TEST_F(Junction_Editor, the_elaboration_is_titled_by_the_junction) {
    Fan_Flow flow(*project);
    driver.script(Edit_Elab_Dialog::kResourceId, [](Dialog_Player& p) {
        // The fan-in junction of Fan_Flow is J2, and the caption has to carry that name.
        EXPECT_EQ(p.dialog().GetCaption(), "Edit Elaboration for: Junction J2");
        p.click(Edit_Elab_Dialog::kDoneId);
    });
    driver.script(J::kResourceId, [](Dialog_Player& p) {
        p.click(J::kElaborationId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(edit_junction(*flow.fan_in, nullptr), 0);
}

TEST_F(Junction_Editor, the_type_prompt_answers_the_checked_type_or_none) {
    struct Row {
        const char* name;
        int click; // 0: none
        int close;
        std::optional<Qx3_Junction_Type> type;
    };
    const Row rows[] = {
        {"OK at once", 0, IDOK, Qx3_Junction_Type::exclusive_or},
        {"Sync AND", 976, IDOK, Qx3_Junction_Type::sync_and},
        {"Async AND", 975, IDOK, Qx3_Junction_Type::async_and},
        {"cancelled", 977, IDCANCEL, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        driver.script(Junction_Prompt_Dialog::kResourceId, [&row](Dialog_Player& p) {
            // Holds in each row, also after a run that answered Sync AND: the prompt starts from
            // XOR and remembers no earlier answer.
            EXPECT_EQ(p.dialog().button(979)->GetCheck(), BF_CHECKED);
            if (row.click != 0) {
                p.click(row.click);
            }
            p.click(row.close);
        });
        // In the cancelled row 977 was clicked first, yet the answer is empty rather than that
        // type.
        EXPECT_EQ(prompt_junction_type(nullptr), row.type);
    }
}

TEST_F(Junction_Editor, add_junction_keeps_its_choice_between_runs) {
    // The dialog works on this variable by reference. It is deleted before run_and_delete_dialog
    // returns, so the choice is the one place to read the outcome from.
    Junction_Choice choice{Qx3_Junction_Type::sync_or, Qx3_Junction_Fan::out};
    driver.script(Create_Junct_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().button(978)->GetCheck(), BF_CHECKED);
        EXPECT_EQ(p.dialog().button(Create_Junct_Dialog::kFanOutId)->GetCheck(), BF_CHECKED);
        p.click(Create_Junct_Dialog::kCreateId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Create_Junct_Dialog>(choice, nullptr)), IDOK);
    EXPECT_EQ(choice.type, Qx3_Junction_Type::sync_or);
    EXPECT_EQ(choice.fan, Qx3_Junction_Fan::out);

    driver.script(Create_Junct_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(975);
        p.click(Create_Junct_Dialog::kFanInId);
        p.click(Create_Junct_Dialog::kCreateId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Create_Junct_Dialog>(choice, nullptr)), IDOK);
    EXPECT_EQ(choice.type, Qx3_Junction_Type::async_and);
    EXPECT_EQ(choice.fan, Qx3_Junction_Fan::in);

    // Done after a click on 979 leaves the choice of the second run in place; only Create writes
    // it.
    driver.script(Create_Junct_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(979);
        p.click(Create_Junct_Dialog::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Create_Junct_Dialog>(choice, nullptr)),
              IDCANCEL);
    EXPECT_EQ(choice.type, Qx3_Junction_Type::async_and);
}

} // namespace
