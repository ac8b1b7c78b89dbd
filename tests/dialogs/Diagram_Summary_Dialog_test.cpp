/*
 * Checks the summary dialog of a diagram: what it shows on opening, how its fields are written
 * back, and how its three descriptive texts come into being. The tests queue scripts, open the
 * dialog through the class dispatcher or the summary's own function, and then compare the returned
 * value with the diagram's fields and modified flag. The returned value and the flag can disagree:
 * a text made from within the summary marks the diagram even if the summary is then cancelled and
 * 0 comes back.
 */
#include "dialogs/Diagram_Summary_Dialog.h"

#include "model/Qx_Glossary.h"
#include "shell/Edit_Glossary_Dialog.h"
#include "tests/dialogs/Element_Editor_Test_Support.h"

#include <cstdint>
#include <string>

namespace {

using S = Diagram_Summary_Dialog;

using Diagram_Summary = Element_Editor_Test;

// A decomposition names the process of the use it decomposes; a top-level flow names none.
TEST_F(Diagram_Summary, opens_with_the_diagram_fields_and_its_parent_element) {
    Fan_Flow flow(*project);
    Qx_Ref<Qx3_Process_Flow> decomposition = project->create_process_flow("Inner");
    // Setting a parent use is what makes this flow a decomposition; the caption and the parent
    // field checked below both follow from it.
    decomposition->set_parent_uob_use(flow.uses[1].get());
    decomposition->set_creator("Ann");
    decomposition->set_revision_number(42);
    decomposition->set_review_status(2);
    driver.script(S::kResourceId, [&decomposition](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Process Decomposition Summary");
        EXPECT_EQ(d.GetDlgItemText(S::kParentId), " Work [1]");
        EXPECT_EQ(d.GetDlgItemText(S::kNumberId), std::to_string(decomposition->number()));
        EXPECT_EQ(d.GetDlgItemText(S::kNameId), "Inner");
        EXPECT_EQ(d.GetDlgItemText(S::kCreatorId), "Ann");
        EXPECT_EQ(d.GetDlgItemText(S::kRevisionId), "42");
        EXPECT_EQ(d.edit(S::kRevisionId)->GetLimit(), 10);
        EXPECT_EQ(d.edit(S::kNameId)->GetLimit(), 50);
        const TComboBox* status = d.combo_box(S::kReviewStatusId);
        // The count is asserted before single lines are read, so a shorter list stops the script
        // here rather than at an index that does not exist.
        ASSERT_EQ(status->GetCount(), 4);
        EXPECT_EQ(status->GetString(0), "Working");
        EXPECT_EQ(status->GetString(3), "Publication");
        // The stored review status is the index of the line: status 2 selects the third of the
        // four lines.
        EXPECT_EQ(status->GetSelIndex(), 2);
        save_dialog_picture(d, "diagram_summary.png");
        // No field was touched, so OK closes the dialog with the cancel result and the dispatcher
        // answers 0.
        p.click(IDOK);
        EXPECT_EQ(d.Result(), IDCANCEL);
    });
    EXPECT_EQ(edit_component_by_class(*decomposition, nullptr), 0);

    // The flow made by the fixture helper has no parent use, so the same dialog shows the scenario
    // caption and an empty parent field.
    driver.script(S::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Scenario Summary");
        EXPECT_EQ(p.dialog().GetDlgItemText(S::kParentId), "");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(edit_diagram_summary(*flow.flow, nullptr), 0);
}

// The revision field as the user leaves it: whatever is not an unsigned number reads 0. OK
// ends with OK only when a field was written, and only then is the diagram marked.
TEST_F(Diagram_Summary, the_revision_text_is_read_as_an_unsigned_number) {
    struct Row {
        const char* name;
        const char* typed;
        std::uint32_t revision;
        int result;
    };
    // The rows start from revision 3, so typing 3 again is no change. Text is taken whole or not
    // at all: "12x" gives 0, not 12, and "-5" gives 0 rather than wrapping to a large number.
    // 4294967295 is the largest value that fits 32 bits; one more gives 0 instead of being held at
    // the maximum.
    const Row rows[] = {
        {"unchanged", "3", 3, 0},
        {"a number", "17", 17, 1},
        {"blanks around", " 8 ", 8, 1},
        {"letters", "abc", 0, 1},
        {"digits then letters", "12x", 0, 1},
        {"empty", "", 0, 1},
        {"negative", "-5", 0, 1},
        {"above 32 bits", "4294967296", 0, 1},
        {"largest", "4294967295", 4294967295U, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new OSTN for each row keeps one row's revision out of the next. The flag is cleared
        // last, so that a set flag afterwards can only come from the dialog.
        Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("Life");
        ostn->set_revision_number(3);
        ostn->set_modified_flag(false);
        driver.script(S::kResourceId, [&row](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), "OSTN Summary");
            p.type(S::kRevisionId, row.typed);
            p.click(IDOK);
        });
        EXPECT_EQ(edit_diagram_summary(*ostn, nullptr), row.result);
        EXPECT_EQ(ostn->revision_number(), row.revision);
        // The modified flag must agree with the result in both directions: the unchanged row
        // leaves it clear, the others set it.
        EXPECT_EQ(ostn->is_modified(), row.result == 1);
    }
}

// Unlike the element editors, the summary takes an empty name; each field counts as one
// change, and the review status is the chosen line.
TEST_F(Diagram_Summary, an_empty_name_creator_and_review_status_are_written) {
    Fan_Flow flow(*project);
    driver.script(S::kResourceId, [](Dialog_Player& p) {
        p.type(S::kNameId, "");
        p.type(S::kCreatorId, "Bo");
        p.select_combo(S::kReviewStatusId, 3);
        p.click(IDOK);
        EXPECT_EQ(p.dialog().Result(), IDOK);
    });
    // Three fields were written and the result is 1, so it tells that something changed, not how
    // many fields did.
    EXPECT_EQ(edit_diagram_summary(*flow.flow, nullptr), 1);
    EXPECT_EQ(flow.flow->name(), "");
    EXPECT_EQ(flow.flow->creator(), "Bo");
    EXPECT_EQ(flow.flow->review_status(), 3);
}

// Purpose, Viewpoint and Context are made the first time their button is pressed and kept
// even when their editor and then the summary are cancelled; the next press edits the same
// text.
TEST_F(Diagram_Summary, purpose_viewpoint_and_context_texts_are_made_on_first_use) {
    // The member pointer lets one loop read the matching id of the diagram for each button.
    struct Row {
        int button;
        const char* title;
        std::uint32_t (Qx3_Diagram::*id)() const;
    };
    const Row rows[] = {
        {S::kPurposeId, "Diagram Purpose", &Qx3_Diagram::purpose_id},
        {S::kViewpointId, "Diagram Viewpoint", &Qx3_Diagram::viewpoint_id},
        {S::kContextId, "Diagram Context", &Qx3_Diagram::context_id},
    };
    Fan_Flow flow(*project);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        // An id of 0 means the diagram has no such text yet.
        ASSERT_EQ((flow.flow.get()->*row.id)(), 0U);
        // The previous row marked the diagram, so the flag is cleared to show that this row's
        // button marks it again.
        flow.flow->set_modified_flag(false);
        driver.script(Edit_Glossary_Dialog::kResourceId, [&row](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), row.title);
            p.click(IDCANCEL);
        });
        driver.script(S::kResourceId, [&row](Dialog_Player& p) {
            p.click(row.button);
            p.click(IDCANCEL);
        });
        // Cancelling the summary answers 0, yet the new text's id and the modified flag remain on
        // the diagram.
        EXPECT_EQ(edit_diagram_summary(*flow.flow, nullptr), 0);
        const std::uint32_t made = (flow.flow.get()->*row.id)();
        ASSERT_NE(made, 0U);
        EXPECT_TRUE(flow.flow->is_modified());

        // Second round: the text editor is accepted this time while the summary is cancelled
        // again. The id must stay the same, and the text loaded by that id must hold the typed
        // words.
        driver.script(Edit_Glossary_Dialog::kResourceId, [](Dialog_Player& p) {
            p.type(Edit_Glossary_Dialog::kTextId, "Why we draw it");
            p.click(IDOK);
        });
        driver.script(S::kResourceId, [&row](Dialog_Player& p) {
            p.click(row.button);
            p.click(IDCANCEL);
        });
        EXPECT_EQ(edit_diagram_summary(*flow.flow, nullptr), 0);
        EXPECT_EQ((flow.flow.get()->*row.id)(), made);
        Qx_Ref<Qx_Glossary> text = project->load_glossary(made);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), "Why we draw it");
    }
    // The rows type the same words, so the text alone would not show whether two buttons shared
    // one glossary; comparing ids does.
    EXPECT_NE(flow.flow->purpose_id(), flow.flow->context_id());
}

} // namespace
