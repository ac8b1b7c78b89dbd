// The frame's Generate SVG (365) on a copy of the example model: dialog 653 played by control
// id, the files named both ways, each read back by xmllint.
#include "tests/kalvex/Generate_Frame_Fixture.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "model/Qx_List.h"
#include "options/UI3_SVG_Options.h"
#include "platform/ui/TControl.h"
#include "publish/ui/SVG_Generation_Dialog.h"

#include <algorithm>

namespace {

using namespace generate_test;
using D = SVG_Generation_Dialog;

constexpr unsigned kGenerateSvg = 365;
constexpr const char* kSuccess = "Success Generating SVG Files";

// Gives the rows in the order shown, so comparisons also check the order. A null list box ends the
// loop at once and reads like an empty list.
std::vector<std::string> rows_of(TDialog& dialog, int id) {
    std::vector<std::string> rows;
    const TListBox* list = dialog.list_box(id);
    for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
        rows.push_back(list->GetString(i));
    }
    return rows;
}

// Works on its own copy and puts one underscore for each character that a file name may not hold,
// so "a/b:c" becomes "a_b_c" and the length stays the same. It has to agree with the names the
// generator writes.
std::string safe_name(std::string name) {
    for (char& c : name) {
        if (c == '\\' || c == '/' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|') {
            c = '_';
        }
    }
    return name;
}

class Generate_Svg_Test : public Generate_Frame_Test {
protected:
    void SetUp() override {
        // The base comes first because the nested flows are added to the project it prepares.
        // Without them the model would not show that diagrams below a chosen one are written too.
        Generate_Frame_Test::SetUp();
        add_nested_flows();
    }
    // A path in the scratch folder that the fixture itself does not create, so a test can take its
    // absence as proof that nothing was written.
    std::string out() const { return dir.file("svg"); }

    // The expected files of every top-level flow and OSTN with the
    // diagrams below them.
    std::vector<std::string> expected_files(bool by_name) {
        std::vector<std::string> names;
        // With id 7 a flow gives "pfdgm7.svg" and an OSTN "ostn7.svg". By name the kind plays no
        // part, so a flow and an OSTN called alike would both be listed here while the folder
        // could hold one such file; the model's names must differ.
        const auto add = [&](Qx3_Diagram& d, bool ostn) {
            names.push_back(by_name ? safe_name(d.name_text()) + ".svg"
                                    : (ostn ? "ostn" : "pfdgm") + std::to_string(d.id()) + ".svg");
        };
        auto flows = project->list_process_flows(true);
        for (int f = 0; f < flows->count(); ++f) {
            Qx3_Process_Flow* flow = flows->item_at(f);
            add(*flow, false);
            auto nested = flow->collect_nested_flows(*flow);
            for (int i = 0; i < nested->count(); ++i) {
                add(*nested->item_at(i), false);
            }
        }
        auto ostns = project->list_ostns(true);
        for (int o = 0; o < ostns->count(); ++o) {
            Qx3_OSTN* ostn = ostns->item_at(o);
            add(*ostn, true);
            auto below = collect_nested_ostns(*ostn);
            for (int i = 0; i < below->count(); ++i) {
                add(*below->item_at(i), true);
            }
        }
        // Sorted because the files found on disk are sorted as well; the order in which the run
        // writes them is not tested.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Moves every eligible flow and OSTN over and ends with OK in a naming
    // mode.
    void script_choice(int naming_id, const char* shot = nullptr) {
        // The rows are counted when the dialog is open, not when the script is queued, so the
        // choice follows whatever the dialog offers then.
        driver.script(D::kResourceId, [this, naming_id, shot](Dialog_Player& p) {
            const int flows = static_cast<int>(rows_of(p.dialog(), D::kEligibleFlowsId).size());
            for (int i = 0; i < flows; ++i) {
                // The first row starts a new selection and the later ones extend it: three rows
                // are selected with false, true, true.
                p.select(D::kEligibleFlowsId, i, i > 0);
            }
            const int ostns = static_cast<int>(rows_of(p.dialog(), D::kEligibleOstnsId).size());
            for (int i = 0; i < ostns; ++i) {
                p.select(D::kEligibleOstnsId, i, i > 0);
            }
            // One click moves the selections of both lists, so flows and OSTNs must all be
            // selected before it.
            p.click(D::kAddId);
            p.type(D::kTargetPathId, out().c_str());
            p.click(naming_id);
            // Taken before OK, while the dialog is still up with its lists, path and naming filled
            // in.
            if (shot != nullptr) {
                std::filesystem::create_directories(KX_SCREENSHOT_DIR);
                (void)p.dialog().widget()->grab().save(
                    QString::fromStdString(std::string(KX_SCREENSHOT_DIR) + "/" + shot + ".png"));
            }
            p.click(IDOK);
        });
    }

    // Compares the whole folder with the expected names, so a surplus file fails as much as a
    // missing one. Whether the files are well-formed XML is checked where xmllint is installed;
    // elsewhere the test stops at the names.
    void expect_valid_svgs(const std::vector<std::string>& names) {
        std::vector<std::string> written = files_under(out());
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, names);
        if (!have_tool("xmllint")) {
            return;
        }
        for (const std::string& name : written) {
            std::string said;
            EXPECT_EQ(run_tool("xmllint --noout --nonet " + shell_quoted(out() + "/" + name), said,
                               dir.path()),
                      0)
                << name << ": " << said;
        }
    }
};

TEST_F(Generate_Svg_Test, chosen_and_nested_diagrams_in_both_naming_modes) {
    script_choice(D::kDiagramNameId, "dialog_653");
    driver.expect_message(kSuccess, IDOK);
    run_command(kGenerateSvg);
    const std::vector<std::string> by_name = expected_files(true);
    expect_valid_svgs(by_name);
    // These names are spelled out because the expected list is computed from the same project as
    // the run: a nested diagram lost on both sides would otherwise go unnoticed. Two of them also
    // show characters replaced by underscores.
    EXPECT_TRUE(std::find(by_name.begin(), by_name.end(), "Second_Flow_ A.svg") != by_name.end());
    EXPECT_TRUE(std::find(by_name.begin(), by_name.end(), "Grand.svg") != by_name.end());
    EXPECT_TRUE(std::find(by_name.begin(), by_name.end(), "Door _Detail_.svg") != by_name.end());
    EXPECT_NE(read_file_bytes(out() + "/Second_Flow_ A.svg").find(">Inspect<"), std::string::npos);
    EXPECT_NE(read_file_bytes(out() + "/Door States.svg").find(">Open<"), std::string::npos);
    EXPECT_EQ(options->svg_options().naming_mode, UI3_SVG_Options::name_by_diagram);
    EXPECT_EQ(options->svg_options().target_path, out());

    // The files of the first run would count as surplus in the second comparison, so the folder
    // goes first.
    std::filesystem::remove_all(out());
    script_choice(D::kPrefixId);
    driver.expect_message(kSuccess, IDOK);
    run_command(kGenerateSvg);
    expect_valid_svgs(expected_files(false));
    EXPECT_EQ(options->svg_options().naming_mode, UI3_SVG_Options::name_by_prefix_and_id);
}

// Stop after the first diagram: the run ends on its own message, not on success, and writes
// no further file.
TEST_F(Generate_Svg_Test, a_stop_after_the_first_diagram_says_the_run_was_canceled) {
    script_choice(D::kPrefixId);
    driver.expect_message("SVG Generation Canceled", IDOK);
    EXPECT_TRUE(run_command_stopped_after_one(kGenerateSvg));
    EXPECT_LT(files_under(out()).size(), expected_files(false).size());
}

// The lists: only top-level diagrams are eligible; moves keep rows and ids paired and put a
// diagram moved back at the end; the record opens with its naming; an empty path warns and a
// cancelled folder chooser keeps the field. Cancel writes nothing.
TEST_F(Generate_Svg_Test, the_dialog_moves_warns_and_cancels_without_writing) {
    options->svg_options().naming_mode = 7;
    options->svg_options().target_path = out();
    auto top = project->list_process_flows(true);
    ASSERT_GE(top->count(), 1);
    // Makes sure the model does hold nested flows; otherwise the check that the dialog offers
    // top-level ones would prove nothing.
    EXPECT_LT(top->count(), project->list_all_process_flows()->count());
    std::vector<std::string> eligible;
    for (int i = 0; i < top->count(); ++i) {
        eligible.push_back(top->item_at(i)->name_text());
    }
    driver.script(D::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().button(D::kPrefixId)->GetCheck(), BF_CHECKED);
        EXPECT_EQ(rows_of(p.dialog(), D::kEligibleFlowsId), eligible);
        EXPECT_TRUE(rows_of(p.dialog(), D::kChosenFlowsId).empty());
        p.select(D::kEligibleFlowsId, 0);
        p.click(D::kAddId);
        EXPECT_EQ(rows_of(p.dialog(), D::kChosenFlowsId),
                  std::vector<std::string>{eligible.front()});
        // With rows A, B, C, moving A over and back gives B, C, A. A single row would look the
        // same wherever it was put back, so the step needs at least two.
        if (eligible.size() > 1) {
            p.select(D::kChosenFlowsId, 0);
            p.click(D::kRemoveId);
            std::vector<std::string> moved(eligible.begin() + 1, eligible.end());
            moved.push_back(eligible.front());
            EXPECT_EQ(rows_of(p.dialog(), D::kEligibleFlowsId), moved);
        }
        // No value stands for a cancelled folder chooser; it must be queued before the click that
        // opens the chooser.
        driver.answer_folder(std::nullopt);
        p.click(D::kBrowseFolderId);
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kTargetPathId), out());
        p.type(D::kTargetPathId, "");
        // The warning leaves the dialog open, which is why Cancel is still needed to end it.
        p.expect_message("Target Path Empty", IDOK);
        p.click(IDOK);
        p.click(IDCANCEL);
    });
    run_command(kGenerateSvg);
    EXPECT_FALSE(std::filesystem::exists(out()));
    // The field was emptied in the dialog, but Cancel must leave the stored path as it was.
    EXPECT_EQ(options->svg_options().target_path, out());
    // No dialog is scripted for this second run: in help mode the same command must open one help
    // page instead.
    frame->set_context_help_mode(true);
    run_command(kGenerateSvg);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_NE(opened.front().find("1110"), std::string::npos) << opened.front();
}

TEST_F(Generate_Svg_Test, files_that_cannot_be_written_are_reported_instead_of_success) {
    // A plain file stands where the target path needs a folder, so nothing can be created below
    // it.
    ASSERT_TRUE(write_file_bytes(dir.file("blocker"), "x"));
    driver.script(D::kResourceId, [this](Dialog_Player& p) {
        p.select(D::kEligibleFlowsId, 0);
        p.click(D::kAddId);
        p.type(D::kTargetPathId, dir.file("blocker/svg").c_str());
        p.click(D::kPrefixId);
        p.click(IDOK);
    });
    auto top = project->list_process_flows(true);
    // The first eligible row is the first top-level flow, so its id gives the file name: id 7 ends
    // in "/pfdgm7.svg". The success message is not queued, as the failure must take its place.
    driver.expect_message("Unable to open the output file.\n" + dir.file("blocker/svg") + "/pfdgm" +
                              std::to_string(top->item_at(0)->id()) + ".svg",
                          IDOK);
    run_command(kGenerateSvg);
}

} // namespace
