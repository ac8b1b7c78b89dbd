/*
 * Checks the record lists that a generation builds from a flow (machines, locations, buffers,
 * parts and attributes) and that the project is left as it was. Some tests run the sections
 * through Section_Run and read the lists in its context; others run the whole generator and read
 * its text. During a run helper elements are added to the project itself, so several tests take a
 * Project_Snapshot before and compare it afterwards. A job status serves as the hook for looking
 * into a run or stopping it midway.
 */
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Virtual_Property.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/simulation/witness/Project_Snapshot.h"
#include "tests/simulation/witness/Wcl_Structure.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

using namespace witness_test;

// Changes the record of the object itself, not that of one use, and has to be called before the
// generation that is to see it.
void set_location(Witness_Model& model, Qx3_Object& object,
                  const std::function<void(Sim_Dedicated&)>& change) {
    model.edit_object<Sim_Dedicated>(object, change);
}

// A status that runs a check when a given progress text is shown.
class Watching_Status : public Qx_Job_Status {
public:
    Watching_Status(std::string step, std::function<void()> check)
        : step_(std::move(step)), check_(std::move(check)) {}
    void set_operation(const char* text) override {
        Qx_Job_Status::set_operation(text);
        // The flag is set before the check runs, so the check happens once even if the same text
        // is shown again, also from within the check. A null text is passed to the base class but
        // never compared.
        if (text != nullptr && step_ == text && !done_) {
            done_ = true;
            check_();
        }
    }

private:
    std::string step_;
    std::function<void()> check_;
    bool done_ = false;
};

// Collects the list's items in order until the iterator returns null. The pointers still refer to
// the list's own items, so the list has to outlive the result.
template <class T> std::vector<const T*> records_of(const W_TList<T>& list) {
    std::vector<const T*> result;
    for (W_TList_Iterator<T> it(list); const T* item = it.next_item();) {
        result.push_back(item);
    }
    return result;
}

// Dummies stand in the same list as the other machines and are told apart by their dynamic type.
std::vector<const Sim_Dummy_Mach*> dummies_of(const Section_Run& run) {
    std::vector<const Sim_Dummy_Mach*> result;
    for (const Sim_Machine* m : records_of(run.ctx.machines)) {
        if (const auto* dummy = dynamic_cast<const Sim_Dummy_Mach*>(m)) {
            result.push_back(dummy);
        }
    }
    return result;
}

// J1 (fan out) feeds A and B, both uses of location Lathe (batch size 3).
struct Shared_Lathe {
    Witness_Model model;
    // Points at an object held by model, so it is valid as long as the fixture is.
    Qx3_Object* lathe = nullptr;
    Shared_Lathe() {
        Qx3_Uob_Use& start = model.use("Start");
        Qx3_Uob_Use& a = model.use("A");
        Qx3_Uob_Use& b = model.use("B");
        lathe = &model.object("Lathe", location_kind);
        model.place(a, *lathe);
        model.place(b, *lathe);
        Qx3_Junction& split =
            model.junction(Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
        model.link(start, split);
        model.link(split, a);
        model.link(split, b);
        // Set on the object, so it counts for both A and B; the test below finds 3 on each dummy.
        set_location(model, *lathe, [](Sim_Dedicated& l) { l.batch_size = 3; });
    }
};

TEST(Witness_Lists, UsesOfOneLocationFedByOneJunctionGetADummyEach) {
    Shared_Lathe fixture;
    // Has to be taken before the run, which puts its dummies into the project.
    const Project_Snapshot before(fixture.model);
    Section_Run run(fixture.model, 1);
    run.generate();
    const std::ostringstream& out = run.text;
    const auto dummies = dummies_of(run);
    ASSERT_EQ(dummies.size(), 2U);
    // A set, because the order of the dummies in the list is not part of what is checked.
    std::set<std::string> names;
    for (const Sim_Dummy_Mach* dummy : dummies) {
        names.insert(dummy->alias());
        EXPECT_EQ(dummy->batch_size, 3);
    }
    // Dummies and the array draw on one sequence of numbers: 2500 and 2501 go to the dummies, so
    // the array becomes var2502. Another generated name before it would shift these texts.
    EXPECT_EQ(names, (std::set<std::string>{"DM2500", "DM2501"}));
    EXPECT_NE(out.str().find("  Machine:DM2500,1,Batch,0,0;\n"), std::string::npos);
    // The next generated name follows on: the poisson array.
    EXPECT_NE(out.str().find("Attribute:var2502,"), std::string::npos);
    EXPECT_TRUE(Project_Snapshot(fixture.model) == before);
}

TEST(Witness_Lists, UsesOfOneLocationInAChainMakeOneGeneralMachine) {
    Witness_Model model;
    Qx3_Object& lathe = model.object("Lathe", location_kind);
    Qx3_Uob_Use& a = model.use("A");
    Qx3_Uob_Use& b = model.use("B");
    model.place(a, lathe);
    model.place(b, lathe);
    // A follows B's location directly with no junction between, and this case needs no dummies:
    // both records get machine_kind 1, which is written as General.
    model.link(a, b);
    Section_Run run(model, 1);
    run.generate();
    std::ostringstream& out = run.text;
    EXPECT_TRUE(dummies_of(run).empty());
    const auto locations = records_of(run.ctx.locations);
    ASSERT_EQ(locations.size(), 2U);
    for (const Sim_Dedicated* l : locations) {
        EXPECT_EQ(l->machine_kind, 1);
    }
    EXPECT_NE(out.str().find("  Machine:Lathe,1,General,0,0;\n"), std::string::npos);
}

TEST(Witness_Lists, SharedBufferStandsBeforeItsLocationDuringTheRun) {
    Witness_Model model;
    Qx3_Uob_Use& feed = model.use("Feed");
    Qx3_Uob_Use& paint = model.use("Paint");
    Qx3_Object& booth = model.object("Booth", location_kind);
    model.place(paint, booth);
    model.link(feed, paint);
    set_location(model, booth, [](Sim_Dedicated& l) {
        l.buffer_kind = Sim_Dedicated::shared_buffer;
        l.capacity = 25;
    });
    const Project_Snapshot before(model);
    std::ostringstream out;
    bool seen = false;
    // The added elements can be seen only while the run lasts, so the check is hung on a progress
    // text shown after they are made. It reads the pools and links of the live project.
    Watching_Status status("Building Header", [&] {
        seen = true;
        Qx3_Project& p = *model.project;
        std::vector<std::string> processes;
        for (std::uint32_t id : sorted_ids(p.uob_pool().ids())) {
            Qx_Ref<Qx3_UOB> uob = p.load_uob(id);
            processes.push_back(uob->name_text());
        }
        EXPECT_NE(std::find(processes.begin(), processes.end(), "DM2500"), processes.end());
        // Feed -> DM2500 -> Paint.
        Qx_Ref<Qx3_Linkable> after_feed = feed.first_successor();
        // ASSERT leaves only this lambda, not the test, but it does keep the next line from using
        // an empty reference.
        ASSERT_TRUE(after_feed);
        EXPECT_EQ(after_feed->name_text(), "DM2500");
        Qx_Ref<Qx3_Linkable> after_dummy = after_feed->first_successor();
        ASSERT_TRUE(after_dummy);
        EXPECT_EQ(after_dummy->id(), paint.id());
        std::vector<std::string> objects;
        for (std::uint32_t id : sorted_ids(p.object_pool().ids())) {
            Qx_Ref<Qx3_Object> object = p.load_object(id);
            objects.push_back(object->name_text());
            // In the project the buffer is named after the process Paint, while the generated text
            // names it after the location: SB_Booth.
            if (object->name_text() == "Shared_buffer for Paint") {
                EXPECT_EQ(object->object_kind(), queue_kind);
            }
        }
        EXPECT_NE(std::find(objects.begin(), objects.end(), "Shared_buffer for Paint"),
                  objects.end());
    });
    Qx3_Dump_Witness generator(*model.flow, out, status, 1, "", 2, 1);
    (void)generator.run();
    // Without this the test would pass unnoticed if the progress text changed and the check never
    // ran.
    EXPECT_TRUE(seen);
    EXPECT_NE(out.str().find("  Buffer:SB_Booth,1,25;\n"), std::string::npos);
    // The dummy, its links and the buffer object must all be gone again once run has returned.
    EXPECT_TRUE(Project_Snapshot(model) == before);
    // The buffer's record, from a second generation: the run left the project as it found it.
    Section_Run run(model);
    run.generate();
    const Sim_Queue* buffer = run.ctx.queues.item_at(0);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->alias(), "SB_Booth");
    EXPECT_EQ(buffer->capacity, 25);
    EXPECT_EQ(buffer->quantity, 1);
}

TEST(Witness_Lists, OneUseGivesOneLocationAndPartsDefaultToDefPart) {
    Witness_Model model;
    Qx3_Uob_Use& cut = model.use("Cut");
    model.place(cut, model.object("Saw", location_kind));
    // A second location in the same use yields no record of its own: the one placed first, Saw, is
    // the one taken.
    model.place(cut, model.object("Band Saw", location_kind));
    Section_Run run(model, 1);
    run.generate();
    const auto locations = records_of(run.ctx.locations);
    ASSERT_EQ(locations.size(), 1U);
    EXPECT_EQ(locations[0]->alias(), "Saw");
    // The model has no part at all, so a single active Def_Part is made to give the machines
    // something to work on.
    const auto parts = records_of(run.ctx.entities);
    ASSERT_EQ(parts.size(), 1U);
    EXPECT_EQ(parts[0]->alias(), "Def_Part");
    EXPECT_EQ(parts[0]->mode, Sim_Entity::active);
    // The first machine of the flow: the use routed at row 0, column 0.
    EXPECT_EQ(parts[0]->arrival_point_id, locations[0]->owner_id());
    EXPECT_TRUE(run.ctx.machines.count() == 0);
}

TEST(Witness_Lists, TwoUsesOfOnePartCountOneType) {
    Witness_Model model;
    Qx3_Object& widget = model.object("Widget", entity_kind);
    model.place(model.use("A"), widget);
    model.place(model.use("B"), widget);
    Section_Run run(model, 1);
    run.generate();
    // There is one record for each use of the part, but the type count looks at the part itself,
    // so Widget counts once.
    EXPECT_EQ(run.ctx.entities.count(), 2);
    EXPECT_EQ(run.ctx.entity_type_count, 1);
}

// The same project before and after a run, whether the run ends normally or is stopped at any
// of its progress steps; the model has dummies before and after shared uses, a shared buffer
// with no predecessor and an assembly fed straight by a fan-out junction.
TEST(Witness_Lists, ProjectIsUnchangedAfterARunStoppedAtAnyStep) {
    // 0 lets the run finish, which takes 10 progress texts; 1 to 9 stop it at each text before the
    // last. Every round builds its own model, so a stopped run cannot affect the next one.
    for (int stop_at = 0; stop_at <= 9; ++stop_at) {
        Shared_Lathe fixture;
        Witness_Model& model = fixture.model;
        Qx3_Uob_Use& first = model.use("Intake");
        Qx3_Object& dock = model.object("Dock", location_kind);
        model.place(first, dock);
        // Intake has no predecessor, so the buffer in front of Dock has to be put in, and taken
        // out again, without a link to split.
        set_location(model, dock,
                     [](Sim_Dedicated& l) { l.buffer_kind = Sim_Dedicated::shared_buffer; });
        Qx3_Uob_Use& c = model.use("C");
        Qx3_Junction& fork = model.junction(Qx3_Junction::fan_out, Qx3_Junction_Type::async_and);
        Qx3_Junction& merge = model.junction(Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
        model.link(c, fork);
        // The fork feeds the merge with no process between them, which is the assembly case named
        // above.
        model.link(fork, merge);
        model.link(fork, model.use("D"));
        model.link(merge, model.use("E"));
        const Project_Snapshot before(model);
        Stopping_Status status(stop_at);
        const std::string text = model.generate_with(status, 2);
        EXPECT_TRUE(Project_Snapshot(model) == before) << "stopped at step " << stop_at;
        // A run stopped at one of the first three steps has written nothing yet. For later stops
        // only the project is compared, as part of the text may already be out.
        if (stop_at > 0 && stop_at <= 3) {
            EXPECT_EQ(text, "") << "stopped at step " << stop_at;
        }
        if (stop_at == 0) {
            EXPECT_EQ(status.steps.size(), 10U);
            EXPECT_EQ(check_wcl(text, {21, true}), std::vector<std::string>());
        }
    }
}

} // namespace

namespace {

// A part carried by a use whose object use has user-defined properties: typed ones with a value
// become attributes; a String one is a Name attribute for WITNESS 6.1.
TEST(Witness_Lists, PropertiesOfPartUsesBecomeAttributes) {
    struct Case {
        std::int32_t version;
        const char* colour_line;
    };
    // Only the type word differs: version 0 writes the String property as Name, version 2 as
    // String.
    const Case cases[] = {{0, "  Attribute:Colour,1,Name,1;\n"},
                          {2, "  Attribute:Colour,1,String,1;\n"}};
    for (const Case& c : cases) {
        Witness_Model model;
        Qx3_Object& widget = model.object("Widget", entity_kind);
        // The properties hang on the object use, not on Widget itself, so they belong to the part
        // as carried by Paint.
        Qx3_Object_Use& placed = model.place(model.use("Paint"), widget);
        auto* mixin =
            static_cast<Qx_Property_Mixin*>(placed.as_class(Qx_Property_Mixin::type_name));
        ASSERT_NE(mixin, nullptr);
        // Builds a property in the order its parts need: the property first, since its id goes
        // into the definition that carries the type, then the use of it on the mixin, and last the
        // value in that use's glossary.
        const auto give = [&](const char* name, const char* type, const char* value) {
            Qx_Property& property = model.hold(model.project->create_property(name));
            Qx_Virtual_Property definition;
            definition.set_name(name);
            definition.set_type(type);
            definition.set_property_id(property.id());
            definition.write_to_project(*model.project);
            Qx_Property_Use& use =
                model.hold(model.project->create_property_use_for(*mixin, name, &property));
            Qx_Ref<Qx_Glossary> glossary = use.value_glossary();
            ASSERT_TRUE(glossary);
            // The value is stored as text between a Value line and an "End  Value" line with two
            // blanks. An empty value still gets both lines, with an empty line between them.
            glossary->replace_text(std::string("Value\r\n") + value + "\r\nEnd  Value\r\n");
        };
        give("Colour", "String", "red");
        give("Weight", "Real", "2.5");
        // Note has a value but the type Text, and Count has a fitting type but no value. Each
        // fails one of the two conditions, so neither may appear as an attribute.
        give("Note", "Text", "free");
        give("Count", "Integer", "");
        const std::string text = model.generate(c.version);
        EXPECT_NE(text.find(c.colour_line), std::string::npos) << c.version;
        EXPECT_NE(text.find("  Attribute:Weight,1,Real,1;\n"), std::string::npos);
        EXPECT_EQ(text.find("Attribute:Note"), std::string::npos);
        EXPECT_EQ(text.find("Attribute:Count"), std::string::npos);
    }
}

} // namespace
