#include "dialogs/Edit_Elab_Dialog.h"
#include "dialogs/Resolve_Conflicts_Dialog.h"
#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "idef3/UOB_Object_Matrix.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kStillConflicts =
    "There are still items with name conflicts.  \n\nAre you sure you want to close this dialog?";

// A flow Cut -> Weld -> Paint. Weld's process elaborates with Rod and Torch; Paint's with a
// second "Rod" that came in by an import (with a description) and clashes with the first.
// Only what a command is handed stays held; the rest lies in the store.
struct Shop {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    std::uint32_t flow_id = 0;
    std::uint32_t weld_use_id = 0;
    std::uint32_t weld_elab_id = 0;
    Qx_Ref<Qx3_Object> rod;
    Qx_Ref<Qx3_Object> incoming_rod;

    Shop() {
        Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("Line");
        flow->set_parent_uob_use(nullptr);
        flow_id = flow->id();
        rod = project->create_object("Rod");
        incoming_rod = project->create_object("Rod");
        Qx_Ref<Qx3_Object> torch = project->create_object("Torch");
        std::vector<Qx_Ref<Qx3_Uob_Use>> uses;
        for (const char* name : {"Cut", "Weld", "Paint"}) {
            Qx_Ref<Qx3_UOB> process = project->create_uob(name);
            uses.push_back(project->create_uob_use(*process, *flow, false));
        }
        (void)project->create_pf_link(*flow, *uses[0], *uses[1]);
        (void)project->create_pf_link(*flow, *uses[1], *uses[2]);
        weld_use_id = uses[1]->id();
        Qx_Ref<Qx3_Elab> weld = uses[1]->uob()->elaboration();
        weld->add_object(*rod);
        weld->add_object(*torch);
        weld_elab_id = weld->id();
        Qx_Ref<Qx3_Elab> paint = uses[2]->uob()->elaboration();
        paint->add_object(*incoming_rod);
        incoming_rod->description()->replace_text("Steel");
    }

    std::string text() {
        std::ostringstream out;
        Qx_Job_Status status;
        Qx3_Dump_Qx3 writer(*project, out, status);
        (void)writer.run();
        return out.str();
    }
};

class Refused_Delete : public Scripted_Dialog_Test {
protected:
    // Runs the command on the shop; refused tells whether a delete is refused on the way. A
    // command that shows no message of its own answers the status its window shows.
    using Command = std::function<Qx_Status(Refused_Delete&, Shop&, bool refused)>;

    static Qx_Status delete_one_element(Refused_Delete&, Shop& shop, bool) {
        Qx_Ref<Qx_Component> weld = shop.project->load_component(shop.weld_use_id);
        return unlink_and_delete(*weld);
    }

    static Qx_Status clear_matrix_cell(Refused_Delete&, Shop& shop, bool) {
        Qx_Ref<Qx3_Process_Flow> flow = shop.project->load_process_flow(shop.flow_id);
        UOB_Object_Matrix matrix(*flow);
        matrix.reload();
        // Rows sort by process name: Weld is row 2.
        int column = 0;
        while (column < matrix.columns().count() &&
               matrix.columns().item_at(column)->id() != shop.rod->id()) {
            ++column;
        }
        EXPECT_TRUE(matrix.is_cell_set(2, column));
        return matrix.toggle_cell(2, column);
    }

    static Qx_Status remove_from_elaboration(Refused_Delete& test, Shop& shop, bool refused) {
        Qx_Ref<Qx3_Elab> elaboration = shop.project->load_elab(shop.weld_elab_id);
        test.driver.script(Edit_Elab_Dialog::kResourceId, [refused](Dialog_Player& p) {
            p.select(Edit_Elab_Dialog::kObjectsId, 0);
            if (refused) {
                p.expect_message("Disk full.", IDOK);
            }
            p.click(Edit_Elab_Dialog::kRemoveObjectId);
            EXPECT_EQ(list_lines(p.dialog(), Edit_Elab_Dialog::kObjectsId).size(),
                      refused ? 2U : 1U);
            p.click(Edit_Elab_Dialog::kDoneId);
        });
        std::int32_t changed = 0;
        run_and_delete_dialog(
            std::make_unique<Edit_Elab_Dialog>(*elaboration, &changed, nullptr, nullptr));
        EXPECT_EQ(changed, refused ? 0 : 1);
        return Qx_Status::no_error;
    }

    static Qx_Status combine_conflict(Refused_Delete& test, Shop& shop, bool refused) {
        Qx3_Import_Info info;
        info.existing_conflicts.append(std::move(shop.rod));
        info.incoming_conflicts().append(std::move(shop.incoming_rod));
        using D = Resolve_Conflicts_Dialog;
        test.driver.script(D::kResourceId, [refused](Dialog_Player& p) {
            if (refused) {
                p.expect_message("Disk full.", IDOK);
            }
            p.click(D::kCombineId);
            EXPECT_EQ(list_lines(p.dialog(), D::kIncomingId).size(), refused ? 1U : 0U);
            if (refused) {
                p.expect_message(kStillConflicts, IDYES);
            }
            p.click(D::kDoneId);
        });
        run_and_delete_dialog(std::make_unique<D>(nullptr, info));
        return Qx_Status::no_error;
    }
};

// Each command changes the shop; with the store refusing each of the deletes it asks for, in
// turn, the model's neutral text is as before and the refusal is shown once (or answered, where
// the window shows it).
TEST_F(Refused_Delete, every_command_completes_or_leaves_the_model_as_it_was) {
    struct Row {
        const char* name;
        Command run;
        bool shows_message;
    };
    const Row rows[] = {
        {"Delete of one element", &Refused_Delete::delete_one_element, false},
        {"Clear a set matrix cell", &Refused_Delete::clear_matrix_cell, false},
        {"Edit Elaboration, Remove", &Refused_Delete::remove_from_elaboration, true},
        {"Combine Items", &Refused_Delete::combine_conflict, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::uint32_t> deleted;
        {
            Shop shop;
            const std::string before = shop.text();
            shop.store->deletes.clear();
            EXPECT_EQ(row.run(*this, shop, false), Qx_Status::no_error);
            EXPECT_NE(shop.text(), before);
            deleted = shop.store->deletes;
        }
        ASSERT_FALSE(deleted.empty());
        for (const std::uint32_t key : std::set<std::uint32_t>(deleted.begin(), deleted.end())) {
            SCOPED_TRACE("refused delete of " + std::to_string(key));
            Shop shop;
            const std::string before = shop.text();
            shop.store->failing_deletes[key] = Qx_Status::disk_full;
            const std::size_t shown = driver.messages_shown().size();
            const Qx_Status answered = row.run(*this, shop, true);
            EXPECT_EQ(answered, row.shows_message ? Qx_Status::no_error : Qx_Status::disk_full);
            const std::vector<std::string>& messages = driver.messages_shown();
            EXPECT_EQ(std::count(messages.begin() + static_cast<std::ptrdiff_t>(shown),
                                 messages.end(), "Disk full."),
                      row.shows_message ? 1 : 0);
            EXPECT_EQ(shop.text(), before);
            shop.store->failing_deletes.clear();
        }
    }
}

} // namespace
