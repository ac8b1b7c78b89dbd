#include "dialogs/Resolve_Conflicts_Dialog.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property_Use.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <memory>
#include <string>

namespace {

using D = Resolve_Conflicts_Dialog;
constexpr const char* kStillConflicts =
    "There are still items with name conflicts.  \n\nAre you sure you want to close this dialog?";

class Name_Conflicts : public Scripted_Dialog_Test {
protected:
    // Records a conflict pair; the lists take the creation references.
    void pair(Qx_Ref<Qx_Pool_Item>&& existing, Qx_Ref<Qx_Pool_Item>&& incoming) {
        info.existing_conflicts.append(std::move(existing));
        info.incoming_conflicts().append(std::move(incoming));
    }
    int run() { return run_and_delete_dialog(std::make_unique<D>(nullptr, info)); }
    std::string name_of(std::uint32_t id) {
        Qx_Ref<Qx_Component> item = project->load_component(id);
        return item ? item->name_text() : "<gone>";
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    Qx3_Import_Info info;
};

TEST_F(Name_Conflicts, rename_puts_the_affix_on_the_chosen_side) {
    struct Row {
        const char* affix;
        int side;
        const char* name;
    };
    const Row rows[] = {
        {"_", D::kAppendingId, "Drill_"},
        {"_", D::kPrependingId, "_Drill"},
        {"", D::kAppendingId, "Drill"},
    };
    for (const Row& row : rows) {
        Qx_Ref<Qx3_UOB> incoming = project->create_uob("Drill");
        const std::uint32_t incoming_id = incoming->id();
        Qx_Ref<Qx3_UOB> existing = project->create_uob("Drill");
        const std::uint32_t existing_id = existing->id();
        pair(std::move(existing), std::move(incoming));
        driver.script(D::kResourceId, [&row](Dialog_Player& p) {
            EXPECT_EQ(list_lines(p.dialog(), D::kExistingId),
                      std::vector<std::string>{"Drill (Process)"});
            EXPECT_EQ(list_lines(p.dialog(), D::kIncomingId),
                      std::vector<std::string>{"Drill (Process)"});
            EXPECT_EQ(p.dialog().GetDlgItemText(D::kRenameTextId), "_");
            EXPECT_EQ(p.dialog().button(D::kAppendingId)->GetCheck(), BF_CHECKED);
            p.type(D::kRenameTextId, row.affix);
            p.click(row.side);
            p.click(D::kRenameId);
            EXPECT_TRUE(list_lines(p.dialog(), D::kIncomingId).empty());
            EXPECT_TRUE(list_lines(p.dialog(), D::kExistingId).empty());
            p.click(D::kDoneId);
        });
        EXPECT_EQ(run(), IDOK);
        EXPECT_EQ(name_of(incoming_id), row.name) << row.affix << row.side;
        EXPECT_EQ(name_of(existing_id), "Drill");
        EXPECT_EQ(info.rename_affix, row.affix);
        EXPECT_EQ(info.existing_conflicts.count(), 0);
        EXPECT_EQ(info.incoming_conflicts().count(), 0);
        info.rename_affix = "_";
    }
}

TEST_F(Name_Conflicts, the_lists_keep_their_pairs_aligned) {
    pair(project->create_uob("Drill"), project->create_uob("Drill"));
    pair(project->create_object("Drill"), project->create_object("Drill"));
    pair(project->create_fact("Hot"), project->create_uob("Hot"));
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        const TListBox* existing = p.dialog().list_box(D::kExistingId);
        const TListBox* incoming = p.dialog().list_box(D::kIncomingId);
        EXPECT_EQ(list_lines(p.dialog(), D::kIncomingId)[1], "Drill (Object)");
        p.select(D::kIncomingId, 1);
        EXPECT_EQ(existing->GetSelIndex(), 1);
        EXPECT_TRUE(p.dialog().control(D::kCombineId)->IsWindowEnabled());
        // A process cannot be combined with a fact.
        p.select(D::kExistingId, 2);
        EXPECT_EQ(incoming->GetSelIndex(), 2);
        EXPECT_FALSE(p.dialog().control(D::kCombineId)->IsWindowEnabled());
        p.expect_message(kStillConflicts, IDNO);
        p.click(D::kDoneId);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.expect_message(kStillConflicts, IDYES);
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(info.incoming_conflicts().count(), 3);
}

TEST_F(Name_Conflicts, combining_facts_keeps_the_existing_one_where_the_incoming_was_used) {
    Qx_Ref<Qx3_UOB> process = project->create_uob("Weld");
    Qx_Ref<Qx3_Elab> elaboration = process->elaboration();
    ASSERT_TRUE(elaboration);
    Qx_Ref<Qx3_Fact> existing = project->create_fact("Hot");
    Qx_Ref<Qx3_Fact> incoming = project->create_fact("Hot");
    const std::uint32_t existing_id = existing->id();
    const std::uint32_t incoming_id = incoming->id();
    ASSERT_EQ(elaboration->add_fact(*incoming), 0);
    pair(std::move(existing), std::move(incoming));
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.click(D::kCombineId);
        EXPECT_TRUE(list_lines(p.dialog(), D::kExistingId).empty());
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_GE(elaboration->fact_ids().index_of(existing_id, true), 0);
    EXPECT_EQ(name_of(incoming_id), "<gone>");
    EXPECT_EQ(name_of(existing_id), "Hot");
}

TEST_F(Name_Conflicts, an_incoming_item_that_cannot_go_is_shown) {
    Qx_Ref<Qx3_Fact> existing = project->create_fact("Hot");
    Qx_Ref<Qx3_Fact> incoming = project->create_fact("Hot");
    const std::uint32_t incoming_id = incoming->id();
    store->failing_deletes[incoming_id] = Qx_Status::disk_full;
    pair(std::move(existing), std::move(incoming));
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.expect_message("Disk full.", IDOK);
        p.click(D::kCombineId);
        // The pair is still offered, so Done asks.
        EXPECT_EQ(list_lines(p.dialog(), D::kIncomingId), std::vector<std::string>{"Hot (Fact)"});
        p.expect_message(kStillConflicts, IDYES);
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run(), IDOK);
    store->failing_deletes.clear();
    EXPECT_EQ(name_of(incoming_id), "Hot");
}

TEST_F(Name_Conflicts, combining_joins_descriptions_up_to_the_limit_and_takes_the_info) {
    struct Row {
        std::size_t existing_length;
        std::size_t incoming_length;
        std::size_t incoming_kept; // characters of the incoming text in the result
        bool separator;
    };
    const Row rows[] = {
        {30000, 2000, 716, true},
        {10, 20, 20, true},
        {30716, 5, 0, false}, // no room: the existing text stays alone
    };
    for (const Row& row : rows) {
        Qx_Ref<Qx3_Object> existing = project->create_object("Pipe");
        Qx_Ref<Qx3_Object> incoming = project->create_object("Pipe");
        const std::string old_text(row.existing_length, 'e');
        const std::string new_text(row.incoming_length, 'i');
        existing->description()->replace_text(old_text);
        incoming->description()->replace_text(new_text);
        existing->value_glossary_for("@Attachment Information")->replace_text("a.txt\n");
        incoming->value_glossary_for("@Attachment Information")->replace_text("b.txt\n");
        incoming->value_glossary_for("Colour")->replace_text("red");
        Qx_Ref<Qx_Note> note = project->create_note("Check seals");
        ASSERT_EQ(incoming->add_note(note.get()), 0);
        const Qx_Ref<Qx3_Object> kept = existing;
        pair(std::move(existing), std::move(incoming));
        driver.script(D::kResourceId, [](Dialog_Player& p) {
            p.click(D::kCombineId);
            p.click(D::kDoneId);
        });
        EXPECT_EQ(run(), IDOK);
        const std::string expected =
            old_text + (row.separator ? "\r\n\r\n" : "") + new_text.substr(0, row.incoming_kept);
        const std::string joined = kept->description()->text();
        // Compared whole, reported by length: the texts run to thousands of characters.
        EXPECT_TRUE(joined == expected)
            << row.existing_length << ": " << joined.size() << " for " << expected.size();
        EXPECT_LE(expected.size(), Qx_Glossary::text_limit);
        EXPECT_EQ(kept->find_value_glossary("@Attachment Information")->text(), "a.txt\nb.txt\n");
        EXPECT_EQ(kept->find_value_glossary("Colour")->text(), "red");
        EXPECT_GE(kept->note_ids().index_of(note->id(), true), 0);
    }
}

} // namespace
