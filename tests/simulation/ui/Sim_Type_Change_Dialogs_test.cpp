/*
 * Plays scripted input into two dialogs: one picks the output entity for each input of a process,
 * the other edits the delay of a queue. For the first, make_objects fills a list with the location
 * and then one entity record per input, and run() opens the dialog on that list. The location
 * stores pairs of input id and output id, where an output of 0 stands for the default. For the
 * second, a target is set before the dialog opens, since it decides which delay modes are offered.
 * The tests then compare the records with what OK or Cancel should have left.
 */
#include "simulation/ui/Sim_Type_Change_Dialogs.h"

#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "tests/simulation/ui/Sim_Dialog_Fixture.h"

#include <utility>

namespace {

using namespace sim_dialog_test;

constexpr const char* active_warning =
    "You have selected an output entity with active mode arrival.  In most cases, the arrival "
    "mode should be changed to passive.";
// Used as an input id that matches none of the inputs given to the dialog.
constexpr std::uint32_t gone_entity = 999999;
// Entries of the drop-down list: "Default", then Bolt, Gear, nut.
constexpr int default_entry = 0;
constexpr int bolt_entry = 1;
constexpr int gear_entry = 2;

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

class Type_Change : public Sim_Dialog_Test {
protected:
    void SetUp() override {
        // The loop and make_flow below work on the entities and the project of the base fixture,
        // so its set-up has to come first.
        Sim_Dialog_Test::SetUp();
        for (auto& e : entities) {
            // All entities start passive, so the warning about active outputs comes up just where
            // a test makes one active.
            set_mode(*e, Sim_Entity::passive);
        }
        use = make_flow(fan_out, xor_type, {"Weld"}).uses.back().get();
    }
    // Changes a record read from the object and writes it back to the project; without the write
    // the change would end with the local record. The cast needs an object that already has the
    // entity kind, so a new object gets its kind first.
    void set_mode(Qx3_Object& object, std::int32_t mode) {
        std::unique_ptr<Sim_Object> record = read_object_sim_info(object);
        static_cast<Sim_Entity&>(*record).mode = mode;
        record->write_to_project(*project);
    }
    // The process's objects: the location (with the given output pairs) and one entity
    // record per object, in order.
    Sim_Dedicated& make_objects(const std::vector<Qx3_Object*>& inputs, const Pairs& pairs) {
        auto location = std::make_unique<Sim_Dedicated>(project.get());
        for (const auto& [in, out] : pairs) {
            append_owned(location->output_list, std::make_unique<Hex_Pair>(Hex_Pair{in, out}));
        }
        // Taken before the move. The record itself stays in place on the heap, so the reference
        // remains good while the list holds the record.
        Sim_Dedicated& kept = *location;
        append_owned(objects, std::unique_ptr<Sim_Object>(std::move(location)));
        for (Qx3_Object* input : inputs) {
            append_owned(objects, read_object_sim_info(*input));
        }
        return kept;
    }
    // Keeps the stored order, so comparing the result also checks that the pairs follow the
    // inputs.
    static Pairs pairs_of(const Sim_Dedicated& location) {
        Pairs out;
        for (W_TList_Iterator<Hex_Pair> it(location.output_list);
             const Hex_Pair* p = it.next_item();) {
            out.emplace_back(p->first_id, p->second_id);
        }
        return out;
    }
    // Each call opens a new dialog on the same list, so a second run sees what the first one left
    // there.
    int run() {
        return run_and_delete_dialog(
            std::make_unique<Sim_Entity_Type_Change_Dialog>(*use, objects, nullptr));
    }
    std::uint32_t id_of(const char* name) { return entity(name).id(); }

    // Not owned: it points to the single use in the flow made by SetUp.
    Qx3_Uob_Use* use = nullptr;
    // The location is at index 0 and the entity records follow from index 1, in the order of the
    // inputs.
    W_TList<Sim_Object> objects{true};
};

// Pairs for entities no longer among the inputs go; each input keeps its output.
TEST_F(Type_Change, OutputListIsRebuiltFromTheCurrentInputs) {
    using D = Sim_Entity_Type_Change_Dialog;
    // The first pair belongs to an input that is gone and must disappear. Gear already turns into
    // Bolt, and nut has no pair, so it opens as "[Default]".
    Sim_Dedicated& location =
        make_objects({&entity("Gear"), &entity("nut")},
                     {{gone_entity, id_of("Gear")}, {id_of("Gear"), id_of("Bolt")}});
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(lines_of(d, D::kInputsId), (std::vector<std::string>{"Gear", "nut"}));
        EXPECT_EQ(lines_of(d, D::kOutputsId), (std::vector<std::string>{"Bolt", "[Default]"}));
        EXPECT_EQ(d.combo_box(D::kEntitiesId)->GetString(default_entry), "Default");
        lay_out(d);
        grab(d, "dialog_555");
        // No line is selected yet, so Change has no input to work on and says so.
        p.expect_message("No item selected.", IDOK);
        p.click(D::kChangeId);
        p.select(D::kOutputsId, 1);
        // Selecting a line in the outputs selects the same line in the inputs, so both lists stay
        // on one input.
        EXPECT_EQ(d.list_box(D::kInputsId)->GetSelIndex(), 1);
        p.select_combo(D::kEntitiesId, gear_entry);
        p.click(D::kChangeId);
        EXPECT_EQ(lines_of(d, D::kOutputsId), (std::vector<std::string>{"Bolt", "Gear"}));
        EXPECT_EQ(d.list_box(D::kOutputsId)->GetSelIndex(), 1);
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    // nut has a pair now although none was stored for it: the list gets one pair per input, in
    // input order.
    EXPECT_EQ(pairs_of(location),
              (Pairs{{id_of("Gear"), id_of("Bolt")}, {id_of("nut"), id_of("Gear")}}));
}

// Any output entity arriving actively is warned about; Cancel keeps the dialog open.
TEST_F(Type_Change, ActiveOutputEntityIsWarnedAbout) {
    using D = Sim_Entity_Type_Change_Dialog;
    set_mode(entity("Bolt"), Sim_Entity::active);
    Sim_Dedicated& location = make_objects({&entity("nut"), &entity("Gear"), &entity("Bolt")}, {});
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.select(D::kInputsId, 2);
        p.select_combo(D::kEntitiesId, bolt_entry);
        p.click(D::kChangeId);
        p.expect_message(active_warning, IDCANCEL);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        // The second argument is the answer to the message: with IDOK the same click goes on,
        // stores the pairs and ends the dialog.
        p.expect_message(active_warning, IDOK);
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    // Inputs left at the default are stored too, with 0 as their output.
    EXPECT_EQ(pairs_of(location),
              (Pairs{{id_of("nut"), 0}, {id_of("Gear"), 0}, {id_of("Bolt"), id_of("Bolt")}}));
}

// An entity record whose object is no entity object has no row; the rows after it still
// change their own inputs.
TEST_F(Type_Change, InputsWithoutAnEntityObjectHaveNoRow) {
    using D = Sim_Entity_Type_Change_Dialog;
    Qx_Ref<Qx3_Object> stray = project->create_object("Stray");
    Sim_Dedicated& location = make_objects({&entity("Gear"), &entity("Bolt")}, {});
    // Index 0 is the location, so index 1 is Gear's record. Pointing it to the stray object leaves
    // a record without an entity object behind it.
    auto* first_entity = static_cast<Sim_Entity*>(objects.item_at(1));
    first_entity->object_id = stray->id();
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(lines_of(p.dialog(), D::kInputsId), (std::vector<std::string>{"Bolt"}));
        p.select(D::kInputsId, 0);
        p.select_combo(D::kEntitiesId, gear_entry);
        p.click(D::kChangeId);
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    // The input without a line still gets its pair, with output 0, and Bolt's change lands in the
    // second one.
    EXPECT_EQ(pairs_of(location), (Pairs{{stray->id(), 0}, {id_of("Bolt"), id_of("Gear")}}));
}

// More entities than the first table sizes: every input keeps its slot.
TEST_F(Type_Change, ManyInputsKeepTheirOutputs) {
    using D = Sim_Entity_Type_Change_Dialog;
    constexpr int count = 25;
    std::vector<Qx3_Object*> inputs;
    Pairs stored;
    for (int i = 0; i < count; ++i) {
        // The names run from E100 to E124, all of one length, so their order by name is also the
        // order in which they are made.
        const std::string name = "E" + std::to_string(100 + i);
        // The fixture's list holds the references, while the inputs vector has bare pointers that
        // rely on it.
        entities.push_back(project->create_object(name.c_str()));
        sim_test::set_object_kind(*entities.back(), entity_kind);
        set_mode(*entities.back(), Sim_Entity::passive);
        inputs.push_back(entities.back().get());
        stored.emplace_back(entities.back()->id(), id_of("Bolt"));
    }
    Sim_Dedicated& location = make_objects(inputs, stored);
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(lines_of(p.dialog(), D::kOutputsId), std::vector<std::string>(count, "Bolt"));
        p.select(D::kInputsId, count - 1);
        p.select_combo(D::kEntitiesId, default_entry);
        p.click(D::kChangeId);
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    // The script sets the last input, index 24, back to the default. Just that output becomes 0
    // and the other 24 stay at Bolt.
    stored.back().second = 0;
    EXPECT_EQ(pairs_of(location), stored);
}

TEST_F(Type_Change, ClosesAtOnceWithoutExactlyOneLocationAndCancelsWhenUnchanged) {
    using D = Sim_Entity_Type_Change_Dialog;
    Sim_Dedicated& location = make_objects({&entity("Gear")}, {{gone_entity, 0}});
    // With a single location the dialog opens, but OK without a change ends with IDCANCEL and does
    // not rebuild the list: the pair for the entity that is gone stays.
    driver.script(D::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_EQ(pairs_of(location), (Pairs{{gone_entity, 0}}));

    // A queue next to the dedicated location makes the dialog close before its script can play.
    append_owned(objects, std::unique_ptr<Sim_Object>(std::make_unique<Sim_Queue>()));
    driver.script(D::kResourceId, [](Dialog_Player& p) { p.fail("should have closed"); });
    EXPECT_EQ(run(), IDCANCEL);

    // A queue on its own, without a dedicated location, closes the dialog in the same way.
    W_TList<Sim_Object> queue_only{true};
    append_owned(queue_only, std::unique_ptr<Sim_Object>(std::make_unique<Sim_Queue>()));
    driver.script(D::kResourceId, [](Dialog_Player& p) { p.fail("should have closed"); });
    EXPECT_EQ(run_and_delete_dialog(
                  std::make_unique<Sim_Entity_Type_Change_Dialog>(*use, queue_only, nullptr)),
              IDCANCEL);
}

TEST_F(Type_Change, CancelLeavesTheLocation) {
    using D = Sim_Entity_Type_Change_Dialog;
    Sim_Dedicated& location = make_objects({&entity("Gear")}, {{gone_entity, id_of("Bolt")}});
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.select(D::kInputsId, 0);
        p.select_combo(D::kEntitiesId, bolt_entry);
        p.click(D::kChangeId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
    // Even the pair for the entity that is gone remains: neither opening the dialog nor a Change
    // click touches the stored list.
    EXPECT_EQ(pairs_of(location), (Pairs{{gone_entity, id_of("Bolt")}}));
}

class Queue_Delay : public Sim_Dialog_Test {
protected:
    // "2" and "9" are the texts that the tests expect back wherever a typed one is not taken.
    static Sim_Queue a_queue(std::int32_t mode) {
        Sim_Queue queue;
        queue.delay_mode = mode;
        queue.min_delay_time = "2";
        queue.max_delay_time = "9";
        return queue;
    }
    int run(Sim_Queue& queue) {
        return run_and_delete_dialog(
            std::make_unique<Sim_Queue_Delay_Dialog>(*project, queue, nullptr));
    }
};

// For WITNESS 6.1 a queue without delay opens with the minimum delay, which it keeps even
// after Cancel.
TEST_F(Queue_Delay, OldTargetOffersTheMinimumOnly) {
    using D = Sim_Queue_Delay_Dialog;
    // Has to stand before the dialog opens, because the target decides which buttons are enabled.
    const Witness_Target old(0);
    Sim_Queue queue = a_queue(Sim_Queue::no_delay);
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_TRUE(checked(d, D::kMinimumId));
        for (const int id : {D::kNoDelayId, D::kMaximumId, D::kBothId, D::kMaxLabelId,
                             D::kMaxTimeId, D::kMaxFunctionId}) {
            EXPECT_FALSE(d.control(id)->IsWindowEnabled()) << id;
        }
        for (const int id : {D::kMinLabelId, D::kMinTimeId, D::kMinFunctionId}) {
            EXPECT_TRUE(d.control(id)->IsWindowEnabled()) << id;
        }
        lay_out(d);
        grab(d, "dialog_561");
        p.type(D::kMinTimeId, "5");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(queue), IDCANCEL);
    EXPECT_EQ(queue.delay_mode, Sim_Queue::min_delay);
    // The typed 5 is dropped by Cancel; the mode put in on opening is all that changed.
    EXPECT_EQ(queue.min_delay_time, "2");
}

// A refused OK changes nothing, so Cancel afterwards leaves the queue as it was; an accepted
// one takes the mode and only the texts the mode uses.
TEST_F(Queue_Delay, OkChecksBeforeItChangesTheQueue) {
    using D = Sim_Queue_Delay_Dialog;
    const Witness_Target later(2);
    struct Case {
        const char* name;
        std::int32_t mode_before;
        int click;
        const char* min_text;
        const char* max_text;
        bool refused;
        std::int32_t mode_after;
        const char* min_after;
        const char* max_after;
    };
    // Mode 0 is no delay, 2 the maximum only and 3 both. OK checks and takes the texts of the
    // chosen mode: with the maximum only, typing "4" and "7" leaves "2" and "7". Mode 7 matches no
    // button, so empty texts pass and the 7 stays.
    const Case cases[] = {
        {"both empty", 0, D::kBothId, "", "", true, 0, "2", "9"},
        {"both with the maximum empty", 1, D::kBothId, "4", "", true, 1, "2", "9"},
        {"minimum empty", 2, D::kMinimumId, "", "7", true, 2, "2", "9"},
        {"maximum only takes its text", 0, D::kMaximumId, "4", "7", false, 2, "2", "7"},
        {"both take both", 0, D::kBothId, "4", "7", false, 3, "4", "7"},
        {"no delay takes nothing", 3, D::kNoDelayId, "", "", false, 0, "2", "9"},
        {"unknown mode checks nothing", 7, 0, "", "", false, 7, "2", "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim_Queue queue = a_queue(c.mode_before);
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            // The case without a click is the unknown mode, which enables neither time field.
            if (c.click != 0) {
                p.click(c.click);
            } else {
                EXPECT_FALSE(p.dialog().control(D::kMinTimeId)->IsWindowEnabled());
                EXPECT_FALSE(p.dialog().control(D::kMaxTimeId)->IsWindowEnabled());
            }
            // Both texts are typed whatever the mode, so a text that the mode does not use can be
            // seen to be left out.
            p.type(D::kMinTimeId, c.min_text);
            p.type(D::kMaxTimeId, c.max_text);
            if (c.refused) {
                p.expect_message("Edit fields cannot be empty.", IDOK);
            }
            p.click(IDOK);
            if (c.refused) {
                p.click(IDCANCEL);
            }
        });
        EXPECT_EQ(run(queue), c.refused ? IDCANCEL : IDOK);
        EXPECT_EQ(queue.delay_mode, c.mode_after);
        // With both chosen and the maximum empty, the good minimum "4" is not stored either: one
        // empty field refuses the whole OK.
        EXPECT_EQ(queue.min_delay_time, c.min_after);
        EXPECT_EQ(queue.max_delay_time, c.max_after);
    }
}

} // namespace
