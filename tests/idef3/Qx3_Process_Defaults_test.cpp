/*
 * Covers the process defaults, a text kept with the project whose lines name a time and three
 * objects by id. The text is split into slots by position, new processes get the named objects
 * placed in their elaboration, and deleting such an object blanks its slot.
 */
#include "idef3/Qx3_Process_Defaults.h"

#include "idef3/Qx3_Elab.h"
#include "model/Qx_Simulation_Defaults.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

namespace {

std::string defaults_text(std::uint32_t loc, std::uint32_t entity, std::uint32_t resource) {
    return "Process Defaults\nDefault Process Time: 8.0\nDefault Loc/Queue: " +
           std::to_string(loc) + "\nDefault Entity: " + std::to_string(entity) +
           "\nDefault Resource: " + std::to_string(resource) + "\nEnd Process Defaults";
}

TEST(Qx3_Process_Defaults, SlotsAreTakenByPosition) {
    // A line without a colon takes no slot, so "c" fills the third one. The value starts after the
    // first colon, which keeps "x:y" whole, and loses its blanks and carriage return. Missing
    // slots stay empty, and a sixth line is ignored.
    const struct {
        const char* text;
        Qx3_Default_Slots slots;
    } rows[] = {
        {"", {}},
        {"a: 1\nb:\nno colon\nc:  x:y\r\nd:4", {"1", "", "x:y", "4", ""}},
        {"a:1\nb:2\nc:3\nd:4\ne:5\nf:6", {"1", "2", "3", "4", "5"}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(parse_process_default_slots(row.text), row.slots) << row.text;
    }
}

TEST(Qx3_Process_Defaults, DeletingTheDefaultLocationEmptiesItsSlotOnly) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_Object> loc = project->create_object("Queue");
    Qx_Ref<Qx3_Object> entity = project->create_object("Part");
    Qx_Ref<Qx3_Object> resource = project->create_object("Crane");
    set_simulation_defaults(*project,
                            defaults_text(loc->id(), entity->id(), resource->id()) + "\nExtra: 6");
    const std::uint32_t loc_id = loc->id();
    ASSERT_EQ(project->delete_component(loc.get()), Qx_Status::no_error);
    // The text is written anew, so the "Extra" line is gone too.
    EXPECT_EQ(simulation_defaults(*project),
              "Process Defaults\nDefault Process Time: 8.0\nDefault Loc/Queue: \n"
              "Default Entity: " +
                  std::to_string(entity->id()) + "\nDefault Resource: " +
                  std::to_string(resource->id()) + "\nEnd Process Defaults");
    EXPECT_NE(loc_id, 0U);

    Qx_Ref<Qx3_UOB> uob = project->create_uob("Make");
    Qx_Ref<Qx3_Elab> elab = uob->elaboration();
    // Two, because the emptied location slot adds nothing.
    EXPECT_EQ(elab->object_use_ids().used(), 2);
    EXPECT_TRUE(elab->has_object(*entity));
    EXPECT_TRUE(elab->has_object(*resource));
}

TEST(Qx3_Process_Defaults, DefaultsNamingAProcessAddNothing) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_UOB> process = project->create_uob("P");
    // None of the three ids names an object, so the new process does not even get an elaboration.
    set_simulation_defaults(*project, defaults_text(process->id(), 999, 0));
    Qx_Ref<Qx3_UOB> uob = project->create_uob("Q");
    EXPECT_EQ(uob->elaboration_id(), 0U);
}

} // namespace
