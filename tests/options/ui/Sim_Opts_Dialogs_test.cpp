/*
 * Runs the dialogs that edit simulation defaults under scripted input and checks what gets stored,
 * and when. Most values live in the simulation options record inside the shared user options,
 * while the process defaults are kept as a block of text in the project. A test prepares that
 * state, registers a script for each dialog that will open, nested ones included, and then runs
 * the outer dialog. Much of the checking concerns what survives Cancel: some choices and nested
 * editors write at once, while other fields wait for OK.
 */
#include "options/ui/Sim_Opts_Dialogs.h"
#include "options/ui/Sim_Process_Opts_Dialog.h"
#include "options/ui/UI3_Sim_Opts_Dialog.h"

#include "model/Qx_Simulation_Defaults.h"
#include "options/Options_File.h"
#include "options/UI3_Sim_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/ui/Icon_Select_Dialog.h"
#include "simulation/ui/Sim_Setup_Dialogs.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The scripts hand these texts to the driver as the message they expect from a refused OK, so a
// change of wording in a dialog has to be repeated here.
constexpr const char* batch_message = "The Batch Size value must be strictly greater than 1.";
constexpr const char* quantity_message = "The Quantity value must be strictly greater than 1.";
constexpr const char* capacity_message = "The Capacity value must be strictly greater than 1.";
constexpr const char* empty_message = "Edit fields cannot be empty.";

using Opts = UI3_Sim_Opts_Dialog;
using Entity = Sim_Entity_Opts_Dialog;
using Location = Sim_Dedicated_Opts_Dialog;
using Resource = Sim_Shared_Opts_Dialog;
using Queue = Sim_Queue_Opts_Dialog;
using Delay = Sim_Queue_Delay_Opts_Dialog;
using Process = Sim_Process_Opts_Dialog;

// The project is declared before objects, so on destruction the references in objects go before
// the project they came from. In the same way failures is declared before the driver, whose
// callback appends to it.
class Sim_Defaults : public ::testing::Test {
protected:
    // The record is replaced by a freshly built one after the copy is taken, so tests start from
    // the built-in defaults, such as batch size 1 and arrival time 8.0, whatever the user options
    // held before.
    void SetUp() override {
        saved = user_options();
        user_options().sim_options() = UI3_Sim_Options();
        project = make_idef3_memory_project(store);
        ASSERT_NE(project, nullptr);
    }
    void TearDown() override {
        // The held references have to go first: the cached count checked at the end must be 0, and
        // an object still referenced from here would spoil it.
        objects.clear();
        user_options() = saved;
        // Comes before the loop, so that anything this check reports is already in failures when
        // the list is turned into test failures.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
        EXPECT_EQ(project->cached_count(), 0) << "a component is still referenced";
    }

    static UI3_Sim_Options& record() { return user_options().sim_options(); }
    static bool checked(Dialog_Player& p, int id) {
        return p.dialog().button(id)->GetCheck() == BF_CHECKED;
    }
    static bool enabled(Dialog_Player& p, int id) {
        return p.dialog().control(id)->IsWindowEnabled();
    }
    static void picture(Dialog_Player& p, const char* file) {
        p.dialog().widget()->adjustSize();
        EXPECT_TRUE(p.dialog().widget()->grab().save(file)) << file;
    }
    // A refused OK: the message, the dialog still open, then Cancel.
    static void refused_ok(Dialog_Player& p, const char* message) {
        // The message is announced before the click, because it appears while OK is being handled.
        // The closing Cancel is the reason a run with a refusal returns IDCANCEL.
        p.expect_message(message, IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.click(IDCANCEL);
    }
    // Keeps a reference in objects, so the returned object stays valid until TearDown clears the
    // list. Later calls may move the list's entries as it grows, but not the objects they refer
    // to.
    Qx3_Object& object(const char* name, std::int32_t kind) {
        objects.push_back(project->create_object(name));
        objects.back()->set_kind(kind);
        return *objects.back();
    }
    // The caller names the dialog type and the arguments are forwarded to its constructor. The
    // result is the code the dialog ended with.
    template <class D, class... A> int run(A&&... args) {
        return run_and_delete_dialog(std::make_unique<D>(std::forward<A>(args)...));
    }

    UI3_User_Options saved;
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    std::vector<Qx_Ref<Qx3_Object>> objects;
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

// The version buttons: a value from an options file outside the list shows "Witness 9,"; the
// queue defaults learn the release chosen before OK; OK stores the three fields.
TEST_F(Sim_Defaults, simulation_options_versions_and_queue_flag) {
    // Version 7 and icon setting 2 are both outside what the buttons offer. They show as the last
    // version and as the count button, and OK then writes proper values in their place.
    record().witness_version = 7;
    record().entities_as_icons = 2;
    record().use_idef3_symbols = 1;
    record().queue_delay_mode = 0;
    // This dialog opens two levels down, from the queue dialog that the options dialog opens.
    // Release 6.1 has been chosen by then, so the no-delay button is greyed, and mode 0 therefore
    // has no button to show and leaves both time fields greyed as well.
    driver.script(Delay::kResourceId, [](Dialog_Player& p) {
        EXPECT_FALSE(enabled(p, Delay::kNoDelayId));
        EXPECT_TRUE(enabled(p, Delay::kMinimumId));
        EXPECT_FALSE(checked(p, Delay::kMinimumId));
        EXPECT_FALSE(enabled(p, Delay::kMinTimeId));
        EXPECT_FALSE(enabled(p, Delay::kMaxTimeId));
        p.click(IDOK);
    });
    driver.script(Queue::kResourceId, [](Dialog_Player& p) {
        p.click(Queue::kDelayId);
        p.click(IDCANCEL);
    });
    driver.script(Opts::kResourceId, [](Dialog_Player& p) {
        EXPECT_TRUE(checked(p, Opts::kWitness9Id));
        EXPECT_TRUE(checked(p, Opts::kCountId));
        EXPECT_FALSE(checked(p, Opts::kIconId));
        EXPECT_TRUE(checked(p, Opts::kIdef3SymbolsId));
        // Has to precede the click on the queue button, so that the dialogs opened from there work
        // with 6.1 and not with the version shown on opening.
        p.click(Opts::kWitness61Id);
        p.click(Opts::kQueueId);
        p.click(Opts::kIdef3SymbolsId);
        picture(p, "simulation_options.png");
        p.click(IDOK);
    });
    EXPECT_EQ(run<Opts>(*project, nullptr), IDOK);
    EXPECT_EQ(record().witness_version, 0);
    EXPECT_EQ(record().entities_as_icons, 0);
    EXPECT_EQ(record().use_idef3_symbols, 0);
    // OK in the delay dialog, with no button checked, left mode 0 alone.
    EXPECT_EQ(record().queue_delay_mode, 0);

    // The version and icon choices wait for OK, so after Cancel the record still holds the zeros
    // of the first run.
    driver.script(Opts::kResourceId, [](Dialog_Player& p) {
        p.click(Opts::kWitness8Id);
        p.click(Opts::kIconId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run<Opts>(*project, nullptr), IDCANCEL);
    EXPECT_EQ(record().witness_version, 0);
    EXPECT_EQ(record().entities_as_icons, 0);
}

// "Witness 9," and its label "Witness 2000/2001" read as one choice: the label follows the
// button's text with no more room than the layout's spacing between two controls.
TEST_F(Sim_Defaults, the_last_version_reads_as_one_label) {
    driver.script(Opts::kResourceId, [](Dialog_Player& p) {
        // Positions are not dependable until the layout has run, so the dialog is shown and its
        // layout activated before anything is measured.
        p.dialog().widget()->show();
        p.dialog().widget()->layout()->activate();
        const QWidget* button = p.dialog().control(Opts::kWitness9Id)->widget();
        const QLabel* label = nullptr;
        // The label is found by its text, as the test has no control id for it.
        for (const QLabel* each : p.dialog().widget()->findChildren<QLabel*>()) {
            if (each->text() == "Witness 2000/2001") {
                label = each;
            }
        }
        ASSERT_NE(label, nullptr);
        const QLayout* layout = button->parentWidget()->layout();
        ASSERT_NE(layout, nullptr);
        // A layout can report a spacing of -1, as a grid does when its horizontal and vertical
        // spacings differ; that counts as 0 here.
        const int spacing = std::max(0, layout->spacing());
        // Measures from where the button's text ends, using the preferred width because a layout
        // may stretch the button itself further. With the button at 10, a preferred width of 70
        // and the label at 86, the gap is 6; a spacing of 6 allows up to 8.
        const int gap =
            label->geometry().left() - button->geometry().left() - button->sizeHint().width();
        EXPECT_LE(gap, spacing + 2) << "spacing " << spacing;
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run<Opts>(*project, nullptr), IDCANCEL);
}

// The active or passive choice is written on the click and outlives Cancel, while the typed batch
// size 4 is dropped and the record keeps "1". The second run goes back to active and ends with OK.
TEST_F(Sim_Defaults, entity_arrival_mode_stored_on_each_click) {
    driver.script(Entity::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(sim_opts::alias_id), "Default");
        // These four controls have no use while defaults are being edited, so they must be greyed.
        for (const int id : {sim_opts::alias_id, Entity::kSetArrivalId, Entity::kAttributesId,
                             sim_opts::icon_id}) {
            EXPECT_FALSE(enabled(p, id)) << id;
        }
        EXPECT_EQ(p.dialog().GetDlgItemText(Entity::kArrivalTimeId), "8.0");
        EXPECT_EQ(p.dialog().GetDlgItemText(Entity::kBatchSizeId), "1");
        p.click(Entity::kPassiveId);
        EXPECT_FALSE(enabled(p, Entity::kArrivalTimeId));
        p.type(Entity::kBatchSizeId, "4");
        picture(p, "entity_defaults.png");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run<Entity>(nullptr), IDCANCEL);
    EXPECT_FALSE(record().entity_active);
    EXPECT_EQ(record().entity_batch_size, "1");

    // Ten characters longer than what is stored: of the 60 sevens, the record keeps the first 50.
    const std::string long_text(60, '7');
    driver.script(Entity::kResourceId, [&](Dialog_Player& p) {
        p.click(Entity::kActiveId);
        EXPECT_TRUE(enabled(p, Entity::kArrivalTimeId));
        p.type(Entity::kArrivalTimeId, long_text.c_str());
        p.click(IDOK);
    });
    EXPECT_EQ(run<Entity>(nullptr), IDOK);
    EXPECT_TRUE(record().entity_active);
    EXPECT_EQ(record().entity_arrival_time, long_text.substr(0, 50));
}

// Each defaults dialog's refusals, and what is stored already when it refuses.
TEST_F(Sim_Defaults, refusals_keep_what_was_stored_before) {
    // One run of a dialog: the resource id selects the dialog class further down, and the typed
    // pairs of control id and text are entered in the order given.
    struct Row {
        const char* name;
        int dialog;
        std::vector<std::pair<int, const char*>> typed;
        const char* message; // null: accepted
    };
    // Where two fields are wrong at once, the message shows which is tested first: batch before
    // quantity in the location dialog, and the number of queues before the capacity in the queue
    // dialog. The accepted row sets the lower bounds, 1 for quantity and batch and 0 for the
    // buffer size.
    const std::vector<Row> rows = {
        {"location batch 0", Location::kResourceId, {{Location::kBatchSizeId, "0"}}, batch_message},
        {"location quantity empty, batch tested first",
         Location::kResourceId,
         {{Location::kQuantityId, ""}, {Location::kBatchSizeId, "x"}},
         batch_message},
        {"location quantity empty",
         Location::kResourceId,
         {{Location::kQuantityId, ""}},
         quantity_message},
        {"location ones and buffer 0",
         Location::kResourceId,
         {{Location::kQuantityId, "1"},
          {Location::kBatchSizeId, "1"},
          {Location::kBufferSizeId, "0"}},
         nullptr},
        {"queues 0 tested before capacity",
         Queue::kResourceId,
         {{Queue::kCountId, "0"}, {Queue::kCapacityId, "0"}},
         quantity_message},
        {"queue capacity 0", Queue::kResourceId, {{Queue::kCapacityId, "0"}}, capacity_message},
        {"resource total 0",
         Resource::kResourceId,
         {{Resource::kQuantityId, "0"}, {Resource::kCostId, "12.5"}},
         quantity_message},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row starts from the defaults, so a value stored by an earlier row can't affect the
        // next. After the loop the record therefore holds what the last row left.
        record() = UI3_Sim_Options();
        driver.script(row.dialog, [&](Dialog_Player& p) {
            for (const auto& [id, text] : row.typed) {
                p.type(id, text);
            }
            if (row.message != nullptr) {
                refused_ok(p, row.message);
            } else {
                p.click(IDOK);
            }
        });
        // Picks the class that belongs to the row's resource id. An id not named here falls
        // through to the resource dialog, so a row for a further dialog needs its own branch.
        std::unique_ptr<TDialog> dialog;
        if (row.dialog == Location::kResourceId) {
            dialog = std::make_unique<Location>(*project, nullptr);
        } else if (row.dialog == Queue::kResourceId) {
            dialog = std::make_unique<Queue>(nullptr, true);
        } else {
            dialog = std::make_unique<Resource>(nullptr);
        }
        EXPECT_EQ(run_and_delete_dialog(std::move(dialog)),
                  row.message == nullptr ? IDOK : IDCANCEL);
    }
    // The last row's cost text was stored before its refusal; the quantity was not.
    EXPECT_EQ(record().resource_cost, "12.5");
    EXPECT_EQ(record().resource_quantity, 1);

    // The accepted counterpart: values typed into the location dialog arrive in the record as
    // numbers, and one click turns the set-up flag from its default to 1.
    record() = UI3_Sim_Options();
    driver.script(Location::kResourceId, [](Dialog_Player& p) {
        p.type(Location::kQuantityId, "3");
        p.type(Location::kBufferSizeId, "0");
        p.click(Location::kNeedsSetupId);
        p.click(IDOK);
    });
    EXPECT_EQ(run<Location>(*project, nullptr), IDOK);
    EXPECT_EQ(record().location_quantity, 3);
    EXPECT_EQ(record().location_buffer_size, 0);
    EXPECT_EQ(record().location_needs_setup, 1);
}

// The set-up and breakdown editors write the record when they end with OK, and that stays
// after the location dialog is cancelled; texts are cut to 50 characters.
TEST_F(Sim_Defaults, location_setup_and_breakdown_stored_at_once) {
    // Set-up starts off and breakdowns start on, so on opening the set-up rules button is greyed
    // and the breakdown one is usable.
    record().location_needs_setup = 0;
    record().location_allow_breakdowns = 1;
    const std::string long_time(70, '9');
    // Both nested scripts must be registered before the location dialog runs, because the editors
    // open in the middle of its script.
    driver.script(Sim_Setup_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(Sim_Setup_Dialog::kValueChangeId);
        p.type(Sim_Setup_Dialog::kSetupTimeId, long_time.c_str());
        p.click(IDOK);
    });
    driver.script(Sim_Breakdown_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(Sim_Breakdown_Dialog::kAvailableTimeId);
        p.click(IDOK);
    });
    driver.script(Location::kResourceId, [](Dialog_Player& p) {
        EXPECT_FALSE(enabled(p, Location::kSetupRulesId));
        EXPECT_TRUE(enabled(p, Location::kBreakdownRulesId));
        EXPECT_TRUE(checked(p, Location::kNoBufferId));
        EXPECT_FALSE(enabled(p, Location::kSharedBufferId));
        // Ticking the box is what enables the rules button, so it has to come before the click
        // that opens the set-up editor.
        p.click(Location::kNeedsSetupId);
        EXPECT_TRUE(enabled(p, Location::kSetupRulesId));
        p.click(Location::kSetupRulesId);
        p.click(Location::kBreakdownRulesId);
        picture(p, "location_defaults.png");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run<Location>(*project, nullptr), IDCANCEL);
    EXPECT_EQ(record().setup_kind, 1);
    // Of the 70 nines typed, the first 50 are stored.
    EXPECT_EQ(record().setup_time, long_time.substr(0, 50));
    EXPECT_EQ(record().breakdown_condition, 1);
    // The tick in the location dialog itself waits for OK and is lost on Cancel, unlike what the
    // two editors wrote.
    EXPECT_EQ(record().location_needs_setup, 0);
}

// The chosen icon goes into the record as soon as the chooser ends with OK, so cancelling the
// resource dialog afterwards doesn't bring icon 70 back.
TEST_F(Sim_Defaults, resource_icon_stored_when_the_chooser_ends_with_ok) {
    record().resource_icon = 70;
    std::int32_t clicked = -1; // the icon number of the first picture in view
    driver.script(Icon_Select_Dialog::kResourceId, [&clicked](Dialog_Player& p) {
        QWidget* w = p.dialog().widget();
        // The frame needs its final size before its rectangle is read. The layout is therefore
        // run, the dialog fitted to it, and the layout run again for the new size.
        w->layout()->activate();
        w->adjustSize();
        w->layout()->activate();
        const gdi::Rect frame = p.dialog().control_rect(Icon_Select_Dialog::kFrameId);
        ASSERT_FALSE(frame.is_empty());
        // Presses the mouse just inside the frame's left edge at half its height, which lands on
        // the first picture in view.
        p.dialog().HandleMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                                 make_lparam(frame.left + 1, (frame.top + frame.bottom) / 2));
        // The first visible position is turned into an icon number, since the record stores
        // numbers and not positions. The cast holds because this script is registered under the
        // chooser's own resource id.
        clicked = Icon_Select_Dialog::position_to_number(
            static_cast<Icon_Select_Dialog&>(p.dialog()).first_visible());
        p.click(IDOK);
    });
    driver.script(Resource::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(Resource::kQuantityId), "1");
        EXPECT_EQ(p.dialog().GetDlgItemText(Resource::kCostId), "10");
        p.click(sim_opts::icon_id);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run<Resource>(nullptr), IDCANCEL);
    // Makes sure the click really changed the icon; otherwise the next check could pass with the
    // starting value.
    EXPECT_NE(clicked, 70);
    EXPECT_EQ(record().resource_icon, clicked);
}

// The delay groups by mode and release, and what OK stores.
TEST_F(Sim_Defaults, delay_groups_by_mode_and_version) {
    // Which button is checked depends on mode and release together, and the two group flags tell
    // whether the minimum and maximum fields are usable.
    struct Row {
        const char* name;
        bool newer;
        std::int32_t mode;
        int shown; // 0: none checked
        bool min_group;
        bool max_group;
    };
    // Mode 3 enables both groups on a newer release, but on 6.1 it checks no button and greys both
    // groups, just as the unknown mode 9 does.
    const std::vector<Row> rows = {
        {"none, newer", true, 0, Delay::kNoDelayId, false, false},
        {"minimum, newer", true, 1, Delay::kMinimumId, true, false},
        {"maximum, newer", true, 2, Delay::kMaximumId, false, true},
        {"both, newer", true, 3, Delay::kBothId, true, true},
        {"unknown mode", true, 9, 0, false, false},
        {"minimum, 6.1", false, 1, Delay::kMinimumId, true, false},
        {"both, 6.1", false, 3, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        record().queue_delay_mode = row.mode;
        driver.script(Delay::kResourceId, [&](Dialog_Player& p) {
            for (const int id :
                 {Delay::kNoDelayId, Delay::kMinimumId, Delay::kMaximumId, Delay::kBothId}) {
                // With shown at 0 no id matches, so all four buttons are expected to be unchecked.
                EXPECT_EQ(checked(p, id), id == row.shown) << id;
            }
            EXPECT_EQ(enabled(p, Delay::kMinTimeId), row.min_group);
            EXPECT_EQ(enabled(p, Delay::kMinFunctionId), row.min_group);
            EXPECT_EQ(enabled(p, Delay::kMaxTimeId), row.max_group);
            EXPECT_EQ(enabled(p, Delay::kMaxLabelId), row.max_group);
            p.click(IDOK);
        });
        EXPECT_EQ(run<Delay>(nullptr, record(), row.newer), IDOK);
        // OK without a click keeps the mode, including 9 and the 3 that 6.1 can't show.
        EXPECT_EQ(record().queue_delay_mode, row.mode);
    }

    // The empty maximum causes the refusal, but by then mode 3 and the minimum 2.5 are in the
    // record and Cancel leaves them there. The maximum keeps its default of 8.0.
    record() = UI3_Sim_Options();
    driver.script(Delay::kResourceId, [](Dialog_Player& p) {
        p.click(Delay::kBothId);
        p.type(Delay::kMinTimeId, "2.5");
        p.type(Delay::kMaxTimeId, "");
        picture(p, "queue_delay_defaults.png");
        refused_ok(p, empty_message);
    });
    EXPECT_EQ(run<Delay>(nullptr, record(), true), IDCANCEL);
    EXPECT_EQ(record().queue_delay_mode, 3);
    EXPECT_EQ(record().queue_min_delay, "2.5");
    EXPECT_EQ(record().queue_max_delay, "8.0");
}

// The process defaults over objects of each kind, a deleted object and one whose kind changed.
TEST_F(Sim_Defaults, process_defaults_lists_and_text) {
    // Kind 6 is listed as an entity, 7 as a location, 9 as a queue and 8 as a resource. Kinds 10,
    // 11 and 0 are created to show that they turn up in none of the lists.
    Qx3_Object& truck = object("Truck", 6);
    Qx3_Object& dock = object("Dock", 7);
    Qx3_Object& bin = object("Bin", 9);
    Qx3_Object& crane = object("Crane", 8);
    object("Belt", 10);
    object("Rule", 11);
    object("Clerk", 0);
    driver.script(Process::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(Process::kProcessTimeId), "8.0");
        // Locations and queues share one list, with the kind in brackets after the name. "[None]"
        // is always entry 0, so Dock and Bin make a count of 3.
        const TComboBox* loc = p.dialog().combo_box(Process::kLocQueueId);
        ASSERT_EQ(loc->GetCount(), 3);
        EXPECT_EQ(loc->GetString(0), "[None]");
        EXPECT_EQ(loc->GetString(1), "Dock  [Location]");
        EXPECT_EQ(loc->GetString(2), "Bin  [Queue]");
        EXPECT_EQ(p.dialog().combo_box(Process::kEntityId)->GetCount(), 2);
        EXPECT_EQ(p.dialog().combo_box(Process::kResourceListId)->GetCount(), 2);
        for (const int id : {Process::kLocQueueId, Process::kEntityId, Process::kResourceListId}) {
            EXPECT_EQ(p.dialog().combo_box(id)->GetSelIndex(), 0) << id;
        }
        // Entry 2 is Bin, and entry 1 of the other two lists is Truck and Crane.
        p.select_combo(Process::kLocQueueId, 2);
        p.select_combo(Process::kEntityId, 1);
        p.select_combo(Process::kResourceListId, 1);
        p.type(Process::kProcessTimeId, "NORMAL(5,1)");
        picture(p, "process_defaults.png");
        p.click(IDOK);
    });
    EXPECT_EQ(run<Process>(*project, nullptr), IDOK);
    // Objects are written by id and not by name, and the block ends without a line feed.
    EXPECT_EQ(simulation_defaults(*project),
              "Process Defaults\nDefault Process Time: NORMAL(5,1)\nDefault Loc/Queue: " +
                  std::to_string(bin.id()) + "\nDefault Entity: " + std::to_string(truck.id()) +
                  "\nDefault Resource: " + std::to_string(crane.id()) + "\nEnd Process Defaults");

    // The entity's kind changed and the resource line has no line feed after it: both show
    // "[None]" and are written back as 0; the queue is shown again.
    truck.set_kind(8);
    // The truck is now of kind 8, so its id no longer fits the entity list although the object
    // still exists.
    set_simulation_defaults(*project, "Process Defaults\nDefault Process Time: NORMAL(5,1)\n"
                                      "Default Loc/Queue: " +
                                          std::to_string(bin.id()) +
                                          "\nDefault Entity: " + std::to_string(truck.id()) +
                                          "\nDefault Resource: " + std::to_string(crane.id()));
    (void)dock;
    driver.script(Process::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(Process::kProcessTimeId), "NORMAL(5,1)");
        EXPECT_EQ(p.dialog().combo_box(Process::kLocQueueId)->GetSelIndex(), 2);
        EXPECT_EQ(p.dialog().combo_box(Process::kEntityId)->GetSelIndex(), 0);
        EXPECT_EQ(p.dialog().combo_box(Process::kResourceListId)->GetSelIndex(), 0);
        p.click(IDOK);
    });
    EXPECT_EQ(run<Process>(*project, nullptr), IDOK);
    // OK writes the whole block anew, closing line included, with 0 for the two choices that
    // showed "[None]".
    EXPECT_EQ(simulation_defaults(*project),
              "Process Defaults\nDefault Process Time: NORMAL(5,1)\nDefault Loc/Queue: " +
                  std::to_string(bin.id()) +
                  "\nDefault Entity: 0\nDefault Resource: 0\nEnd Process Defaults");
}

// An id that fits no entry in the list shows as "[None]", as if nothing had been chosen. The empty
// time is then refused, and a refused OK must leave the project's text untouched.
TEST_F(Sim_Defaults, process_defaults_refuse_an_empty_time_and_forget_deleted_objects) {
    Qx3_Object& dock = object("Dock", 7);
    const std::uint32_t dock_id = dock.id();
    // Adding 1000 to the only object's id gives a number that stands for an object no longer
    // there.
    set_simulation_defaults(*project, "Process Defaults\nDefault Process Time: 3\n"
                                      "Default Loc/Queue: " +
                                          std::to_string(dock_id + 1000) +
                                          "\nDefault Entity: 0\nDefault Resource: 0\nEnd");
    // Read back before the dialog runs, so the final check compares stored text with stored text.
    // The id that was not found must still be in it and not have become 0.
    const std::string before = simulation_defaults(*project);
    driver.script(Process::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().combo_box(Process::kLocQueueId)->GetSelIndex(), 0);
        p.type(Process::kProcessTimeId, "");
        refused_ok(p, empty_message);
    });
    EXPECT_EQ(run<Process>(*project, nullptr), IDCANCEL);
    EXPECT_EQ(simulation_defaults(*project), before);
}

} // namespace
