/*
 * Constructing the model builds a whole project over a memory store, in the order its parts depend
 * on each other: elements, a flow and its uses, objects with their kinds, simulation records,
 * placements, records of single uses, then lanes, display records and attachments. The edit
 * helpers read a record, change it through a callback and write it back. The components created
 * along the way stay referenced in one list until the destructor. The clock source is static
 * state, set by the constructor and reset by the destructor, so the fixed time holds only while a
 * model is alive.
 */
#pragma once

// The simulation fixture project of the export tests: simulation records on objects and object
// uses, lanes, display records and attached files. Shared by the export and import tests.
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Time_Stamp.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace sim_fixture {

// Kind codes that object() passes to set_kind. The model makes at least one object of each; those
// of kind kTransport and kLogical are neither edited nor placed, so they exist only as pool items.
constexpr std::int32_t kEntity = 6;
constexpr std::int32_t kLocation = 7;
constexpr std::int32_t kResource = 8;
constexpr std::int32_t kQueue = 9;
constexpr std::int32_t kTransport = 10;
constexpr std::int32_t kLogical = 11;

// The same stamp on each call, so whatever takes the time from this source gives equal results
// from run to run.
inline Qx_Time_Stamp fixed_now() {
    return {7, 5, 9, 7, 3, 2001};
}

// R must be the type of record that the object's kind yields: the cast gives null for another type
// or for no record, and the test is marked failed. ASSERT_NE leaves only this helper, so the
// caller carries on without the change.
template <class R>
inline void edit_object(Qx3_Project& project, Qx3_Object& object,
                        const std::function<void(R&)>& change) {
    std::unique_ptr<Sim_Object> record = read_object_sim_info(object);
    auto* typed = dynamic_cast<R*>(record.get());
    ASSERT_NE(typed, nullptr);
    change(*typed);
    // The callback changes a record that this function owns; without this write the edit would be
    // lost when the record is destroyed.
    typed->write_to_project(project);
}

// Works like edit_object but on the record of one placement, so two uses of the same object can be
// given different values.
template <class R>
inline void edit_use(Qx3_Project& project, Qx3_Object_Use& use,
                     const std::function<void(R&)>& change) {
    std::unique_ptr<Sim_Object> record = read_object_use_sim_info(use);
    auto* typed = dynamic_cast<R*>(record.get());
    ASSERT_NE(typed, nullptr);
    change(*typed);
    typed->write_to_project(project);
}

// Takes all the lines as one string separated by line feeds; the split result is needed only for
// the length of the call.
inline void attach(Qx_Property_Mixin& owner, const char* text) {
    const auto lines = split_attachment_text(text);
    owner.set_attachment_lines(*lines);
}

// A flow of two process uses whose elaborations hold an entity, locations that allow set-ups,
// breakdowns or both, a queue and a resource; the entity is used once more in a process's own
// elaboration. Two horizontal lanes and one vertical, a placed and an automatic element, a
// referent, display records with odd values, attachments with empty lines and quotes, and an
// OSTN.
class Sim_Fixture_Model {
public:
    Sim_Fixture_Model() {
        // Set before the project is created, so that anything reading the clock during
        // construction already gets the fixed time.
        Qx_Time_Stamp::set_now_source(&fixed_now);
        Qx_Status code = Qx_Status::no_error;
        project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), code);
        // A constructor cannot hold ASSERT_ macros, because they return from the function; EXPECT_
        // records the failure and construction goes on.
        EXPECT_EQ(code, Qx_Status::no_error);
        Qx3_Project& p = *project;
        p.set_name("Plant A");
        auto assemble = hold(p.create_uob("Assemble"));
        auto paint = hold(p.create_uob("Paint"));
        auto flow = hold(p.create_process_flow("Line"));
        static_cast<Qx3_Process_Flow*>(flow)->set_parent_uob_use(nullptr);
        auto& line = *static_cast<Qx3_Process_Flow*>(flow);
        // hold returns the base pointer, so the cast restores the type that the create call made.
        // The same pattern recurs for the other components.
        auto* first = static_cast<Qx3_Uob_Use*>(
            hold(p.create_uob_use(*static_cast<Qx3_UOB*>(assemble), line, false)));
        auto* second = static_cast<Qx3_Uob_Use*>(
            hold(p.create_uob_use(*static_cast<Qx3_UOB*>(paint), line, false)));
        // Only the second use gets a row and column; the first is left as created, which gives the
        // automatic element beside the placed one.
        second->set_user_row(2);
        second->set_user_column(3);
        auto* link = static_cast<Qx3_Link*>(hold(p.create_pf_link(line, *first, *second)));
        hold(p.create_referent(line, paint, 0));

        auto* part = object("Part", kEntity);
        auto* press = object("Press", kLocation);
        auto* oven = object("Oven", kLocation);
        auto* mill = object("Mill", kLocation);
        auto* buffer = object("Buffer", kQueue);
        auto* worker = object("Worker", kResource);
        (void)object("Cart", kTransport);
        (void)object("Logic", kLogical);

        // Object records are written before any placement, so the edits of single uses further
        // down start after the objects are complete.
        edit_object<Sim_Entity>(p, *part, [](Sim_Entity& e) {
            e.set_icon(3);
            e.mode = Sim_Entity::passive;
            e.arrival_time = "Uniform(1,'2')";
            e.lot_size = "1";
            // The occurrence text numbers Variable attributes among themselves, so the
            // variable one comes first.
            auto* weight = new Sim_Attribute;
            weight->set_alias("Weight");
            weight->value_type = Sim_Variable::real_value;
            weight->attribute_type = Sim_Attribute::variable_attribute;
            weight->initial_value = "0";
            e.attributes.append(weight);
            auto* colour = new Sim_Attribute;
            colour->set_alias("Colour");
            colour->value_type = Sim_Variable::name_value;
            // The apostrophe is deliberate test data, as in "5 'min'", "Tool's change" and "2
            // 'each'": text put between single quotes has to cope with it.
            colour->initial_value = "Red's";
            colour->set_value_to = "Blue";
            e.attributes.append(colour);
        });
        // Press, Oven and Mill cover the flag pairs set-up/breakdown as 1/0, 0/1 and 1/1. Each
        // fills in only the structures that its flags allow, so changing a flag means changing the
        // matching block too.
        edit_object<Sim_Dedicated>(p, *press, [](Sim_Dedicated& l) {
            l.set_icon(4);
            l.batch_size = 1;
            l.quantity = 2;
            l.capacity = 10;
            l.buffer_kind = Sim_Dedicated::dedicated_buffer;
            l.allow_setup = 1;
            l.allow_breakdown = 0;
            l.setup.mode = Sim_Setup_Struct::part_change;
            l.setup.operations_before = 0;
            l.setup.operations_between = 5;
            l.setup.setup_time = "";
            l.setup.labor_rule = "";
            l.setup.description = "";
        });
        edit_object<Sim_Dedicated>(p, *oven, [](Sim_Dedicated& l) {
            l.allow_setup = 0;
            l.allow_breakdown = 1;
            l.buffer_kind = Sim_Dedicated::shared_buffer;
            l.breakdown.mode = Sim_Breakdown_Struct::available_time;
            l.breakdown.setup_after = 1;
            l.breakdown.down_time = "Negexp(100)";
            l.breakdown.repair_time = "5 'min'";
            l.breakdown.labor_rule = "";
        });
        edit_object<Sim_Dedicated>(p, *mill, [](Sim_Dedicated& l) {
            l.allow_setup = 1;
            l.allow_breakdown = 1;
            l.setup.mode = 7;
            l.setup.setup_time = "2.5";
            l.setup.labor_rule = "Fitter";
            l.setup.description = "Tool's change";
            l.breakdown.mode = Sim_Breakdown_Struct::by_operations;
        });
        edit_object<Sim_Queue>(p, *buffer, [](Sim_Queue& q) {
            q.delay_mode = Sim_Queue::both_delays;
            q.min_delay_time = "1";
            q.max_delay_time = "5";
        });

        auto* part_here = place(*first, *part);
        // The result is dropped here and for Oven, so those two placements get no edit of their
        // own, while the four kept pointers are edited below.
        place(*first, *press);
        auto* buffer_here = place(*first, *buffer);
        auto* worker_here = place(*first, *worker);
        place(*second, *oven);
        auto* mill_here = place(*second, *mill);
        {
            // This takes the elaboration of the process itself, where place() takes that of a
            // process use. Part therefore has two uses, and only part_here is edited. The block
            // releases the elaboration reference once the use exists.
            Qx_Ref<Qx3_Elab> elaboration = static_cast<Qx3_UOB*>(assemble)->elaboration();
            hold(p.create_object_use(*part, *elaboration));
        }
        edit_use<Sim_Entity>(p, *part_here, [](Sim_Entity& e) {
            e.cycle_time = "8.0";
            e.labor_rule = "";
            for (int i = 0; i < e.attributes.count(); ++i) {
                // Weight is found by its alias and not by index, so the order of the attributes
                // may change. The alias must match the one given to the object's record above;
                // otherwise the loop changes nothing and reports no failure.
                if (Sim_Attribute* weight = e.attributes.item_at(i); weight->alias() == "Weight") {
                    weight->set_value_at = Sim_Attribute::at_end;
                    weight->set_value_to = "";
                }
            }
        });
        edit_use<Sim_Queue>(p, *buffer_here, [](Sim_Queue& q) {
            q.input_order = Sim_Queue::front;
            q.output_order = Sim_Queue::rear;
            q.cost = "2 'each'";
        });
        edit_use<Sim_Shared>(p, *worker_here, [](Sim_Shared& r) { r.cost = "12.5"; });
        edit_use<Sim_Dedicated>(p, *mill_here, [](Sim_Dedicated& l) {
            l.cost = "3";
            l.detail_cost = 0;
            l.exit_rule = 2;
        });

        // The lanes are appended to the list first and the full list is then saved to the project.
        // The last constructor argument is false for the horizontal lanes and true for the
        // vertical one.
        auto lanes = line.swim_lanes();
        lanes->append(new Qx3_Swim_Lane("Shop's", 2, false));
        lanes->append(new Qx3_Swim_Lane("", 1, false));
        line.save_swim_lanes(p, *lanes);
        auto vertical = line.vert_swim_lanes();
        vertical->append(new Qx3_Swim_Lane("Day", 3, true));
        line.save_vert_swim_lanes(p, *vertical);

        // The changes are made on the record and handed to the project by save; if no record is
        // returned, the block is skipped.
        if (auto record = first->linkable_display_info(true)) {
            record->enabled = true;
            record->name = "part's.bmp";
            record->name_position = 7;
            record->line.style = 5;
            record->font.face = "Arial";
            record->save(p);
        }
        if (auto record = link->link_display_info(true)) {
            record->arrow_style = 0;
            record->label = "go";
            record->line.style = Qx_Line_Info::dotted;
            record->line.color = {10, 20, 30};
            record->save(p);
        }

        // Two line feeds in a row put an empty line between the two paths; the project's own text
        // below starts with an empty line instead.
        attach(*static_cast<Qx3_UOB*>(assemble), "C:\\Docs\\plan.doc\n\nC:\\Bob's\\a.txt\n");
        attach(*second, "http://example.com/paint\n");
        attach(*press, "press.pdf\n");
        const auto project_lines = split_attachment_text("\nhttp://example.com/plant\n");
        p.set_attachment_lines(*project_lines);

        auto* state = hold(p.create_state("Open"));
        auto* net = static_cast<Qx3_OSTN*>(hold(p.create_ostn("Door")));
        // Joins the state to the OSTN, so both must have been created before this call.
        hold(p.create_state_use(*static_cast<Qx3_State*>(state), *net, false));
    }

    ~Sim_Fixture_Model() {
        // Drops the references while the project still exists and before the clock source is taken
        // away.
        held.clear();
        Qx_Time_Stamp::set_now_source(nullptr);
    }

    // Declared before held: members are destroyed in reverse order, so the project outlives the
    // references to its components.
    std::unique_ptr<Qx3_Project> project;

private:
    // Takes a raw pointer into held and returns it as a plain pointer, which stays usable while
    // the model lives. The overload below does the same for a create call that returns a Qx_Ref.
    template <class T> Qx_Component* hold(T* component) {
        EXPECT_NE(component, nullptr);
        held.push_back(Qx_Ref<Qx_Component>::adopt(component));
        return component;
    }
    template <class T> Qx_Component* hold(Qx_Ref<T>&& component) {
        EXPECT_TRUE(component);
        // Read before the move, since the moved-from reference can no longer be relied on for the
        // pointer.
        T* held_component = component.get();
        held.emplace_back(std::move(component));
        return held_component;
    }
    // Sets the kind before returning, so it is in place when edit_object later reads the object's
    // record. Needs project to be set.
    Qx3_Object* object(const char* name, std::int32_t kind) {
        auto* made = static_cast<Qx3_Object*>(hold(project->create_object(name)));
        made->set_kind(kind);
        return made;
    }
    // Puts an object into the elaboration of one process use and returns the new placement for
    // edit_use.
    Qx3_Object_Use* place(Qx3_Uob_Use& holder, Qx3_Object& item) {
        Qx_Ref<Qx3_Elab> elaboration = holder.elaboration();
        return static_cast<Qx3_Object_Use*>(hold(project->create_object_use(item, *elaboration)));
    }

    std::vector<Qx_Ref<Qx_Component>> held;
};

} // namespace sim_fixture
