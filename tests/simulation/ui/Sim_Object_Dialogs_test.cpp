/*
 * Opens the edit dialogs of the simulation object records through open_sim_object_dialog, plays a
 * scripted user and compares the record's fields afterwards. OK copies the controls into the
 * record once its checks pass, and Cancel leaves the record as it was, except for what nested
 * dialogs such as icon, set-up and queue delay have already changed. Several fields and checks
 * depend on object_use_id being non-zero, meaning that the record describes an occurrence and not
 * just the pool object. A second fixture builds a small process flow for the entity's arrival
 * point. The dialogs change the record in memory; storing it in the project is a separate call.
 */
#include "simulation/ui/Sim_Object_Dialogs.h"

#include "idef3/Qx3_Referent.h"
#include "model/Qx_List.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/Select_Comp_Dialog.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/ui/Icon_Select_Dialog.h"
#include "simulation/ui/Sim_Setup_Dialogs.h"
#include "simulation/ui/Sim_Type_Change_Dialogs.h"
#include "tests/simulation/ui/Sim_Dialog_Fixture.h"

#include <algorithm>

namespace {

using namespace sim_dialog_test;

constexpr const char* shared_buffer_text =
    "A location with quantity 1 cannot have a shared buffer.";
constexpr const char* name_empty_text = "Name field cannot be empty.";
constexpr const char* batch_text = "The Batch Size value must be strictly greater than 1.";
constexpr const char* quantity_text = "The Quantity value must be strictly greater than 1.";
constexpr const char* capacity_text = "The Capacity value must be strictly greater than 1.";
constexpr const char* cost_text = "The Cost Per Unit Time field cannot be empty.";
// Only its being non-zero matters: it switches on the occurrence's controls and checks for records
// that are made directly and not read from a flow.
constexpr std::uint32_t some_occurrence = 77;

using Object_Dialogs = Sim_Dialog_Test;

// Joins both written parts of a record into one string, so that one comparison covers every field
// that gets written and not just those a test thinks of.
std::string object_text(const Sim_Object& record) {
    std::ostringstream out;
    record.write_object_part(out, nullptr);
    record.write_use_part(out);
    return out.str();
}

TEST_F(Object_Dialogs, EachRecordClassOpensItsDialog) {
    Sim_Entity entity(project.get());
    Sim_Dedicated location(project.get());
    Sim_Shared resource;
    Sim_Queue queue;
    Sim_Transport transport;
    Sim_Logical logical;
    struct Case {
        // The pointer has the base type, so the dialog has to be picked by the record's own class
        // at run time.
        Sim_Widget* record;
        int dialog;
        const char* caption;
    };
    const Case cases[] = {
        {&entity, 500, "Edit Entity"},       {&location, 501, "Edit Location"},
        {&resource, 502, "Edit Resource"},   {&queue, 503, "Edit Queue"},
        {&transport, 504, "Edit Transport"}, {&logical, 505, "Edit Logical Object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        driver.script(c.dialog, [&c](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), c.caption);
            p.click(IDCANCEL);
        });
        EXPECT_EQ(open_sim_object_dialog(*project, *c.record, nullptr), IDCANCEL);
    }
    // An attribute has no dialog here. The call then answers IDCANCEL like a cancelled dialog, so
    // the unchanged count is what shows that nothing was opened.
    Sim_Attribute attribute;
    const std::size_t before = driver.dialogs_run().size();
    EXPECT_EQ(open_sim_object_dialog(*project, attribute, nullptr), IDCANCEL);
    EXPECT_EQ(driver.dialogs_run().size(), before);
}

// Which messages the location's OK shows, in order, and whether it takes the values.
TEST_F(Object_Dialogs, LocationOkChecksInOrder) {
    using D = Sim_Dedicated_Dialog;
    struct Case {
        const char* name;
        bool occurrence;
        const char* alias;
        const char* quantity;
        const char* batch;
        bool shared;
        // In the order of appearance; an empty list means that OK accepts the values.
        std::vector<std::string> messages;
    };
    // The location's OK does not stop at the first failure. In the last row the shared buffer at
    // quantity 1, the empty alias and batch 0 are reported one after another. The exception is the
    // last pair: a bad batch size hides a bad quantity. The buffer check looks for exactly 1, so
    // quantity 0 gets past it, and batch and quantity are checked only with an occurrence.
    const Case cases[] = {
        {"shared buffer at quantity 1 without occurrence",
         false,
         "L",
         "1",
         "1",
         true,
         {shared_buffer_text}},
        {"shared buffer at quantity 2 passes", false, "L", "2", "1", true, {}},
        {"quantity 0 with a shared buffer is no quantity 1", false, "L", "0", "0", true, {}},
        {"empty alias after the buffer",
         false,
         "",
         "1",
         "1",
         true,
         {shared_buffer_text, name_empty_text}},
        {"without occurrence zeros are taken", false, "L", "", "x", false, {}},
        {"batch and quantity both 0 show the batch only", true, "L", "0", "0", false, {batch_text}},
        {"quantity 0 after a good batch", true, "L", "0", "2", false, {quantity_text}},
        {"quantity and batch 1 pass", true, "L", "1", "1", false, {}},
        {"every check speaks",
         true,
         "",
         "1",
         "0",
         true,
         {shared_buffer_text, name_empty_text, batch_text}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim_Dedicated location(project.get());
        // The starting values differ from what the rows type, so a value taken by mistake would
        // show up in the comparison.
        location.set_alias("Old");
        location.quantity = 5;
        location.batch_size = 5;
        location.object_use_id = c.occurrence ? some_occurrence : 0;
        const std::string before = object_text(location);
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            p.type(D::kAliasId, c.alias);
            p.type(D::kQuantityId, c.quantity);
            p.type(D::kBatchSizeId, c.batch);
            p.click(c.shared ? D::kSharedBufferId : D::kDedicatedBufferId);
            // All messages are announced before the one click on OK that raises them, in the order
            // they are expected.
            for (const std::string& m : c.messages) {
                p.expect_message(m, IDOK);
            }
            p.click(IDOK);
            // A refused OK keeps the dialog open. The script has to end it by Cancel, which also
            // gives the chance to see that nothing was taken.
            if (!c.messages.empty()) {
                EXPECT_FALSE(p.dialog().IsEnded());
                p.click(IDCANCEL);
            }
        });
        const int result = open_sim_object_dialog(*project, location, nullptr);
        if (!c.messages.empty()) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(object_text(location), before);
            continue;
        }
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(location.alias(), c.alias);
        // Matches how the dialog reads numbers: the empty quantity in the row without an
        // occurrence is stored as 0, as std::atoi gives.
        EXPECT_EQ(location.quantity, std::atoi(c.quantity));
        EXPECT_EQ(location.buffer_kind, c.shared ? 2 : 1);
    }
}

// The occurrence's cost is offered only with an occurrence; OK takes every field; the
// set-up dialog changes the location at once, and Cancel keeps that change only. The
// location dialog's picture is kept.
TEST_F(Object_Dialogs, LocationFieldsNestedSetupAndScreenshot) {
    using D = Sim_Dedicated_Dialog;
    // No occurrence is set at first, so the cost is shown but greyed. The same record gets one
    // further down for the second run.
    Sim_Dedicated location(project.get());
    location.set_alias("Lathe");
    location.quantity = 2;
    location.batch_size = 3;
    location.capacity = 4;
    location.buffer_kind = Sim_Dedicated::shared_buffer;
    location.allow_setup = 0;
    location.allow_breakdown = 1;
    location.cost = "12.5";
    location.setup.mode = Sim_Setup_Struct::part_change;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        lay_out(d);
        grab(d, "dialog_501");
        EXPECT_EQ(d.GetDlgItemText(D::kAliasId), "Lathe");
        EXPECT_EQ(d.GetDlgItemText(D::kQuantityId), "2");
        EXPECT_EQ(d.GetDlgItemText(D::kBatchSizeId), "3");
        EXPECT_EQ(d.GetDlgItemText(D::kBufferSizeId), "4");
        EXPECT_EQ(d.GetDlgItemText(D::kCostId), "12.5");
        EXPECT_TRUE(checked(d, D::kSharedBufferId));
        EXPECT_FALSE(d.control(D::kCostId)->IsWindowEnabled());
        EXPECT_FALSE(d.control(D::kCostFunctionId)->IsWindowEnabled());
        // The rules buttons follow their boxes: set-up is off in the record and breakdown is on.
        EXPECT_FALSE(d.control(D::kSetupRulesId)->IsWindowEnabled());
        EXPECT_TRUE(d.control(D::kBreakdownRulesId)->IsWindowEnabled());
        // The box has to be ticked before the button below can open the set-up dialog. The tick
        // itself is lost on Cancel, so allow_setup is still 0 after this run.
        p.click(D::kNeedsSetupId);
        EXPECT_TRUE(d.control(D::kSetupRulesId)->IsWindowEnabled());
        p.click(D::kSetupRulesId);
        // Typed only to be thrown away. The alias stays "Lathe" while the set-up mode chosen in
        // the nested dialog stays changed, which separates the two kinds of edit.
        p.type(D::kAliasId, "Mill");
        p.click(IDCANCEL);
    });
    driver.script(Sim_Setup_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(Sim_Setup_Dialog::kValueChangeId);
        p.click(IDOK);
    });
    EXPECT_EQ(open_sim_object_dialog(*project, location, nullptr), IDCANCEL);
    EXPECT_EQ(location.setup.mode, Sim_Setup_Struct::value_change);
    EXPECT_EQ(location.alias(), "Lathe");
    EXPECT_EQ(location.allow_setup, 0);

    location.object_use_id = some_occurrence;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_TRUE(d.control(D::kCostId)->IsWindowEnabled());
        p.type(D::kCostId, "Normal(3, 1)");
        // Text that is no number is not refused for the buffer size; it is read as 0.
        p.type(D::kBufferSizeId, "oops");
        p.click(D::kNoBufferId);
        // The record still has set-up off and breakdown on from the start, so one click on each
        // box turns both flags round, to 1 and 0.
        p.click(D::kNeedsSetupId);
        p.click(D::kBreakdownsId);
        p.click(IDOK);
    });
    EXPECT_EQ(open_sim_object_dialog(*project, location, nullptr), IDOK);
    EXPECT_EQ(location.cost, "Normal(3, 1)");
    EXPECT_EQ(location.capacity, 0);
    EXPECT_EQ(location.buffer_kind, Sim_Dedicated::non_dedicated_buffer);
    EXPECT_EQ(location.allow_setup, 1);
    EXPECT_EQ(location.allow_breakdown, 0);
}

// The icon chosen is the record's at once: Cancel of the object dialog keeps it.
TEST_F(Object_Dialogs, IconActsAtOnce) {
    Sim_Shared resource;
    resource.set_alias("Crew");
    resource.set_icon(30);
    driver.script(Sim_Shared_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(Sim_Object_Dialog::kIconId);
        p.type(Sim_Object_Dialog::kAliasId, "Other");
        p.click(IDCANCEL);
    });
    // Filled in by the icon script and compared after the run, so it is declared out here and
    // captured by reference.
    std::int32_t chosen = -1;
    driver.script(Icon_Select_Dialog::kResourceId, [&chosen](Dialog_Player& p) {
        auto& d = static_cast<Icon_Select_Dialog&>(p.dialog());
        lay_out(d);
        const gdi::Rect frame = d.control_rect(Icon_Select_Dialog::kFrameId);
        // An assertion that fails inside a script leaves the script only, not the test.
        ASSERT_FALSE(frame.is_empty());
        // Presses the button one pixel inside the left edge, at half height, which hits the first
        // visible picture whatever its size.
        d.HandleMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                        make_lparam(frame.left + 1, (frame.top + frame.bottom) / 2));
        // The leftmost picture shown, wherever the strip was scrolled to show the old icon.
        chosen = Icon_Select_Dialog::position_to_number(d.first_visible());
        // If the strip happened to start at the old icon, the test would pass without any change,
        // so that is ruled out.
        ASSERT_NE(chosen, 30);
        p.click(IDOK);
    });
    EXPECT_EQ(open_sim_object_dialog(*project, resource, nullptr), IDCANCEL);
    EXPECT_EQ(resource.icon(), chosen);
    EXPECT_EQ(resource.alias(), "Crew");
}

TEST_F(Object_Dialogs, ResourceOkStopsAtTheFirstFailedCheck) {
    using D = Sim_Shared_Dialog;
    struct Case {
        const char* name;
        const char* alias;
        const char* cost;
        const char* quantity;
        const char* message; // null: accepted
    };
    // Here the first failure ends the checks, in the order alias, cost, quantity. The first row
    // has all three wrong and still expects a single message. Unlike the location, the resource
    // has its quantity checked although no object_use_id is set.
    const Case cases[] = {
        {"empty alias first", "", "", "0", name_empty_text},
        {"empty cost", "Crew", "", "0", cost_text},
        {"quantity 0", "Crew", "5", "0", quantity_text},
        {"letters read as 0", "Crew", "5", "two", quantity_text},
        {"quantity 1 passes", "Crew", "5", "1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim_Shared resource;
        resource.set_alias("Old");
        resource.cost = "9";
        resource.quantity = 3;
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetDlgItemText(D::kQuantityId), "3");
            p.type(D::kAliasId, c.alias);
            p.type(D::kCostId, c.cost);
            p.type(D::kQuantityId, c.quantity);
            if (c.message != nullptr) {
                p.expect_message(c.message, IDOK);
            }
            p.click(IDOK);
            if (c.message != nullptr) {
                p.click(IDCANCEL);
            }
        });
        const int result = open_sim_object_dialog(*project, resource, nullptr);
        // A refusal at any point must leave all three fields alone, including those that had
        // already passed. In the quantity rows the good alias "Crew" is not taken either.
        EXPECT_EQ(result, c.message == nullptr ? IDOK : IDCANCEL);
        EXPECT_EQ(resource.alias(), c.message == nullptr ? "Crew" : "Old");
        EXPECT_EQ(resource.quantity, c.message == nullptr ? 1 : 3);
        EXPECT_EQ(resource.cost, c.message == nullptr ? "5" : "9");
    }
}

TEST_F(Object_Dialogs, QueueOccurrenceValuesAreCheckedInOrder) {
    using D = Sim_Queue_Dialog;
    struct Case {
        const char* name;
        const char* alias;
        const char* queues;
        const char* capacity;
        const char* message;
    };
    // The checks run alias, quantity, capacity and stop at the first failure, so each row repairs
    // one more field than the row before it until the last one passes.
    const Case cases[] = {
        {"empty alias", "", "0", "0", name_empty_text},
        {"no queues", "Q", "0", "0", quantity_text},
        {"capacity 0", "Q", "1", "0", capacity_text},
        {"ones pass", "Q", "1", "1", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim_Queue queue;
        queue.set_alias("Old");
        queue.quantity = 4;
        queue.capacity = 6;
        queue.input_order = Sim_Queue::front;
        // Without this the quantity, capacity and order controls would be greyed and empty, and
        // their values would not be checked.
        queue.object_use_id = some_occurrence;
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetDlgItemText(D::kQuantityId), "4");
            EXPECT_EQ(p.dialog().GetDlgItemText(D::kCapacityId), "6");
            EXPECT_TRUE(checked(p.dialog(), D::kFrontId));
            p.type(D::kAliasId, c.alias);
            p.type(D::kQuantityId, c.queues);
            p.type(D::kCapacityId, c.capacity);
            // Moves the order away from the stored front setting, so the input order too shows
            // whether the values were taken or dropped.
            p.click(D::kRearId);
            if (c.message != nullptr) {
                p.expect_message(c.message, IDOK);
            }
            p.click(IDOK);
            if (c.message != nullptr) {
                p.click(IDCANCEL);
            }
        });
        open_sim_object_dialog(*project, queue, nullptr);
        const bool taken = c.message == nullptr;
        EXPECT_EQ(queue.alias(), taken ? "Q" : "Old");
        EXPECT_EQ(queue.quantity, taken ? 1 : 4);
        EXPECT_EQ(queue.capacity, taken ? 1 : 6);
        EXPECT_EQ(queue.input_order, taken ? Sim_Queue::rear : Sim_Queue::front);
    }
}

// A queue read from its pool object: the occurrence's controls are empty and disabled and OK
// stores the alias alone; the delay options change the queue at once.
TEST_F(Object_Dialogs, QueueFromAPoolObjectStoresOnlyItsAlias) {
    using D = Sim_Queue_Dialog;
    Qx_Ref<Qx3_Object> object = project->create_object("Buffer");
    // The kind has to be set before the record is read, because the record's class depends on it.
    // Kind 9 gives the Sim_Queue that the unchecked cast below relies on.
    sim_test::set_object_kind(*object, 9);
    std::unique_ptr<Sim_Object> record = read_object_sim_info(*object);
    auto& queue = static_cast<Sim_Queue&>(*record);
    // Given values so that the end of the test can tell "not touched" from "read from an empty
    // control", which would have made them 0.
    queue.quantity = 4;
    queue.capacity = 6;
    queue.delay_mode = Sim_Queue::no_delay;
    const Witness_Target later(2);
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        for (const int id : {D::kQuantityId, D::kCapacityId, D::kFrontId, D::kRearId}) {
            EXPECT_FALSE(d.control(id)->IsWindowEnabled()) << id;
        }
        EXPECT_EQ(d.GetDlgItemText(D::kQuantityId), "");
        EXPECT_EQ(d.GetDlgItemText(D::kCapacityId), "");
        p.click(D::kDelayId);
        p.type(D::kAliasId, "Store room");
        p.click(IDOK);
    });
    // Takes effect when its own OK is pressed, while the queue dialog is still open. The alias, by
    // contrast, waits for the outer OK.
    driver.script(Sim_Queue_Delay_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(Sim_Queue_Delay_Dialog::kMaximumId);
        p.type(Sim_Queue_Delay_Dialog::kMaxTimeId, "7.5");
        p.click(IDOK);
    });
    EXPECT_EQ(open_sim_object_dialog(*project, queue, nullptr), IDOK);
    EXPECT_EQ(queue.alias(), "Store_room");
    EXPECT_EQ(queue.quantity, 4);
    EXPECT_EQ(queue.capacity, 6);
    EXPECT_EQ(queue.delay_mode, Sim_Queue::max_delay);
    EXPECT_EQ(queue.max_delay_time, "7.5");
}

TEST_F(Object_Dialogs, TransportAndLogicalTakeTheAliasRule) {
    Sim_Transport transport;
    Sim_Logical logical;
    // The casts give both list elements one type; a braced list of two different pointer types
    // would not compile in this loop.
    for (Sim_Object* record :
         {static_cast<Sim_Object*>(&transport), static_cast<Sim_Object*>(&logical)}) {
        SCOPED_TRACE(std::string(record->class_name()));
        const int id = record == &transport ? Sim_Transport_Dialog::kResourceId
                                            : Sim_Logical_Dialog::kResourceId;
        // One run covers refusal and correction: the empty name is reported, the dialog stays
        // open, and the second OK goes through.
        driver.script(id, [](Dialog_Player& p) {
            p.type(Sim_Object_Dialog::kAliasId, "");
            p.expect_message(name_empty_text, IDOK);
            p.click(IDOK);
            p.type(Sim_Object_Dialog::kAliasId, "Fork lift, no. 2 (east) hall");
            p.click(IDOK);
        });
        EXPECT_EQ(open_sim_object_dialog(*project, *record, nullptr), IDOK);
        // Space, comma, full stop and bracket each turn into one underscore and 21 characters are
        // kept, so "(east)" is cut after "eas".
        EXPECT_EQ(record->alias(), "Fork_lift__no__2__eas");
    }
}

// A flow whose uses A and D and junction J2 have no incoming link: A -> J1 -> B, J2 -> C, a
// referent; the entity "Part" is used in A's elaboration.
class Arrival_Point : public Sim_Dialog_Test {
protected:
    // The base class comes first because it supplies the project in which everything below is
    // created.
    void SetUp() override {
        Sim_Dialog_Test::SetUp();
        flow = project->create_process_flow("Cell");
        flow->set_parent_uob_use(nullptr);
        for (const char* name : {"A", "B", "C", "D"}) {
            // The two lists grow together, so index 0 is A, 1 is B, 2 is C and 3 is D in both. The
            // tests address the uses by these numbers.
            uobs.push_back(project->create_uob(name));
            uses.push_back(project->create_uob_use(*uobs.back(), *flow, false));
        }
        j1 = project->create_junction(*flow, fan_out, xor_type);
        j2 = project->create_junction(*flow, fan_out, xor_type);
        // The three links enter J1, B and C. What is left without an incoming link is A, D and J2.
        link(*uses[0], *j1);
        link(*j1, *uses[1]);
        link(*j2, *uses[2]);
        // Attached to D to show two things: it is no candidate itself, and its attachment does not
        // count as a link into D.
        referent = project->create_referent(*flow, uobs[0].get(), 1);
        (void)referent->attach_to(*uses[3]);
        part = std::make_unique<sim_test::Placed_Object>(*project, *uses[0], "Part", entity_kind);
    }
    // Drops the references before the base class takes the project down, in roughly the reverse
    // order of creation: the placed object and the referent first, then the links, and the
    // elements they join after them.
    void TearDown() override {
        part.reset();
        referent = {};
        links.clear();
        j1 = {};
        j2 = {};
        uses.clear();
        uobs.clear();
        flow = {};
        Sim_Dialog_Test::TearDown();
    }
    void link(Qx3_Linkable& from, Qx3_Linkable& to) {
        links.push_back(project->create_pf_link(*flow, from, to));
    }
    // Reads a new record on each call, so a second call sees only what was written to the project
    // in between. Ownership moves over by release, as a unique_ptr to the base does not convert to
    // one of the derived class.
    std::unique_ptr<Sim_Entity> occurrence_record() {
        std::unique_ptr<Sim_Object> record = read_object_use_sim_info(*part->use);
        EXPECT_TRUE(record && record->is_a("Sim_Entity"));
        return std::unique_ptr<Sim_Entity>(static_cast<Sim_Entity*>(record.release()));
    }

    Qx_Ref<Qx3_Process_Flow> flow;
    std::vector<Qx_Ref<Qx3_UOB>> uobs;
    std::vector<Qx_Ref<Qx3_Uob_Use>> uses;
    Qx_Ref<Qx3_Junction> j1;
    Qx_Ref<Qx3_Junction> j2;
    std::vector<Qx_Ref<Qx3_PF_Link>> links;
    Qx_Ref<Qx3_Referent> referent;
    // Offers both views of "Part": its use inside A for the occurrence record and its object for
    // the pool record.
    std::unique_ptr<sim_test::Placed_Object> part;
};

TEST_F(Arrival_Point, CandidatesAreTheElementsNoLinkEnters) {
    std::unique_ptr<Sim_Entity> entity = occurrence_record();
    // The candidates are looked for only with an occurrence, so a zero here would make the rest of
    // the test meaningless.
    ASSERT_NE(entity->object_use_id, 0U);
    const std::unique_ptr<Qx_List> candidates = arrival_point_candidates(*project, *entity);
    ASSERT_TRUE(candidates);
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < candidates->count(); ++i) {
        ids.push_back(candidates->item_at(i)->id());
    }
    // The flow's own order, uses before junctions, of the three elements no link enters.
    const std::vector<std::uint32_t> free_elements = {uses[0]->id(), uses[3]->id(), j2->id()};
    std::vector<std::uint32_t> expected;
    // Filters the flow's complete list down to the free elements. The expected IDs thus come in
    // the flow's own order without that order being written into the test.
    const std::unique_ptr<Qx_List> all = flow->linkables(false);
    for (int i = 0; i < all->count(); ++i) {
        const std::uint32_t id = all->item_at(i)->id();
        if (std::find(free_elements.begin(), free_elements.end(), id) != free_elements.end()) {
            expected.push_back(id);
        }
    }
    // Guards the filter itself: an element absent from the flow's list would otherwise vanish from
    // both sides unnoticed.
    ASSERT_EQ(expected.size(), 3U);
    EXPECT_EQ(expected.back(), j2->id());
    EXPECT_EQ(ids, expected);
    // Without an occurrence there is no flow to search, and the result is a null pointer, not an
    // empty list.
    entity->object_use_id = 0;
    EXPECT_FALSE(arrival_point_candidates(*project, *entity));
}

TEST_F(Arrival_Point, ChosenPointIsShownAndPassiveClearsIt) {
    using D = Sim_Entity_Dialog;
    std::unique_ptr<Sim_Entity> entity = occurrence_record();
    // The point can be set in active mode only, so the mode is put in place before the dialog
    // opens.
    entity->mode = Sim_Entity::active;
    entity->arrival_time = "NegExp(4)";
    const std::string d_name = uses[3]->name_text();
    driver.script(D::kResourceId, [&](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetDlgItemText(D::kPointNameId), "[Default]");
        EXPECT_TRUE(d.control(D::kSetPointId)->IsWindowEnabled());
        // Opens the selection dialog scripted below. By the time the click returns that dialog has
        // closed, and the new name can be checked at once.
        p.click(D::kSetPointId);
        EXPECT_EQ(d.GetDlgItemText(D::kPointNameId), d_name);
        p.click(IDOK);
    });
    driver.script(Select_Comp_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Select Arrival Point");
        const std::vector<std::string> lines = lines_of(p.dialog(), Select_Comp_Dialog::kListId);
        ASSERT_EQ(lines.size(), 3U);
        // The line is found by its text, so the script does not depend on the order of the
        // candidates.
        const auto d_line = std::find(lines.begin(), lines.end(), "D");
        ASSERT_NE(d_line, lines.end());
        p.select(Select_Comp_Dialog::kListId, static_cast<int>(d_line - lines.begin()));
        p.click(IDOK);
    });
    EXPECT_EQ(open_sim_object_dialog(*project, *entity, nullptr), IDOK);
    EXPECT_EQ(entity->arrival_point_id, uses[3]->id());
    // The dialog changed the record in memory alone. Writing it and reading a new one below shows
    // that the point also survives storage.
    entity->write_to_project(*project);

    entity = occurrence_record();
    EXPECT_EQ(entity->arrival_point_id, uses[3]->id());
    driver.script(D::kResourceId, [&](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetDlgItemText(D::kPointNameId), d_name);
        // Passive greys both arrival controls, but OK treats their values differently: the point
        // is reset to 0 and the time expression is kept.
        p.click(D::kPassiveId);
        EXPECT_FALSE(d.control(D::kSetPointId)->IsWindowEnabled());
        EXPECT_FALSE(d.control(D::kArrivalTimeId)->IsWindowEnabled());
        p.click(IDOK);
    });
    EXPECT_EQ(open_sim_object_dialog(*project, *entity, nullptr), IDOK);
    EXPECT_EQ(entity->mode, Sim_Entity::passive);
    EXPECT_EQ(entity->arrival_point_id, 0U);
    EXPECT_EQ(entity->arrival_time, "NegExp(4)");
}

// From the pool object the point cannot be set in either mode, but one set before is still
// shown; one whose element is gone is shown as "[Default]" and cleared at once.
TEST_F(Arrival_Point, PoolObjectAndStalePoints) {
    using D = Sim_Entity_Dialog;
    std::unique_ptr<Sim_Object> record = read_object_sim_info(*part->object);
    auto& entity = static_cast<Sim_Entity&>(*record);
    entity.mode = Sim_Entity::active;
    entity.arrival_point_id = uses[0]->id();
    const std::string a_name = uses[0]->name_text();
    driver.script(D::kResourceId, [&](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetDlgItemText(D::kPointNameId), a_name);
        EXPECT_FALSE(d.control(D::kSetPointId)->IsWindowEnabled());
        // Goes to passive and back, because a change of mode updates the arrival controls and must
        // not enable the button for a pool record.
        p.click(D::kPassiveId);
        EXPECT_FALSE(d.control(D::kSetPointId)->IsWindowEnabled());
        p.click(D::kActiveId);
        EXPECT_FALSE(d.control(D::kSetPointId)->IsWindowEnabled());
        p.click(IDCANCEL);
    });
    EXPECT_EQ(open_sim_object_dialog(*project, entity, nullptr), IDCANCEL);
    EXPECT_EQ(entity.arrival_point_id, uses[0]->id());

    // An ID no element has. It is cleared while the dialog opens, so it is 0 afterwards even
    // though the script cancels, whereas the valid point above outlived its Cancel.
    entity.arrival_point_id = 999999;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kPointNameId), "[Default]");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(open_sim_object_dialog(*project, entity, nullptr), IDCANCEL);
    EXPECT_EQ(entity.arrival_point_id, 0U);
}

TEST_F(Arrival_Point, EntityOkTakesAliasLotSizeAndTime) {
    using D = Sim_Entity_Dialog;
    std::unique_ptr<Sim_Entity> entity = occurrence_record();
    // Starts passive, so the greyed time field and its release by the active button can both be
    // seen in one run.
    entity->mode = Sim_Entity::passive;
    entity->arrival_time = "5";
    entity->lot_size = "1";
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_TRUE(checked(d, D::kPassiveId));
        EXPECT_FALSE(d.control(D::kArrivalTimeId)->IsWindowEnabled());
        p.type(D::kAliasId, "");
        p.expect_message(name_empty_text, IDOK);
        p.click(IDOK);
        p.type(D::kAliasId, "Left door");
        p.type(D::kLotSizeId, "Uniform(1, 4)");
        // Has to come before the time is typed, because that field is disabled while the entity is
        // passive.
        p.click(D::kActiveId);
        EXPECT_TRUE(d.control(D::kArrivalTimeId)->IsWindowEnabled());
        p.type(D::kArrivalTimeId, "NegExp(8)");
        p.click(IDOK);
    });
    EXPECT_EQ(open_sim_object_dialog(*project, *entity, nullptr), IDOK);
    EXPECT_EQ(entity->alias(), "Left_door");
    // Lot size and arrival time are kept as typed, with their brackets, comma and space; the
    // replacement of characters applies to the alias.
    EXPECT_EQ(entity->lot_size, "Uniform(1, 4)");
    EXPECT_EQ(entity->mode, Sim_Entity::active);
    EXPECT_EQ(entity->arrival_time, "NegExp(8)");
}

} // namespace
