#pragma once

#include "idef3/Qx3_PF_Router.h"
#include "model/Qx_Id_Map.h"
#include "model/Qx_Ref.h"
#include "model/W_TArray.h"
#include "model/W_TList.h"
#include "neutral_text/Qx_Dump_Text.h"
#include "simulation/records/Sim_Object_Lists.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Qx_Job_Status;
class Qx_Virtual_Property;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_UOB;
class Sim_Attribute;
class Sim_Dedicated;
class Sim_Entity;
class Sim_Machine;
class Sim_Model;
class Sim_Object;
class Sim_Queue;
class Sim_Shared;
class Sim_Simple_Var;
class Sim_Variable;

// The state of one generation, the one place the sections keep what they share: the output
// they write to, the flow and its prepared model (the working lists of record copies, the ids
// of the temporary components, the counters of generated names and random streams). The
// indexes over the lists are the look-up section's own. Made by the front for one run.
struct Witness_Context {
    // The counter of the generated "DM" and "var" names starts here in every file.
    static constexpr std::int32_t first_generated_number = 2500;

    Witness_Context(Qx3_Process_Flow& diagram, Qx_Dump_Text::Line_Buffer& out_line,
                    Qx_Output& writer, Qx_Job_Status& job_status, std::int32_t main_file,
                    std::string_view install_folder, std::int32_t target,
                    std::int32_t parts_display);
    ~Witness_Context();
    Witness_Context(const Witness_Context&) = delete;
    Witness_Context& operator=(const Witness_Context&) = delete;

    // The most machines of a location or buffers of a queue a file is written for: the display
    // section writes a line for each, a location's "SEQUENCE/NEXT" rule names each, so a larger
    // quantity (up to 2147483647 in a crafted model) would write gigabytes.
    static constexpr std::int32_t max_element_quantity = 10000;

    // True once the user asked the job to stop, or a count was refused.
    bool aborted() const;
    // Stops the run over a count its output cannot hold; text names the item and its value.
    // The first refusal is kept.
    void refuse(std::string text);
    // Lines counted for the job status: one more than the lines written, as the box shows it.
    int line_count() const { return output.lines() + 1; }
    // Every change of the entity list calls this, so that the look-ups over it read it again.
    void entities_changed() { ++entity_changes; }
    // Marks the layout out of date after the flow changed; it is routed again at its next use.
    void route_flow() { route_pending = true; }
    const Qx3_PF_Router& routed_flow();
    // Only the run's own objects (shared buffers) change the project's objects during a run.
    bool kept_objects_current() const;

    // The front's line in progress and line counter, and the job status of the run.
    Qx_Dump_Text::Line_Buffer& line;
    Qx_Output& output;
    Qx_Job_Status& status;

    Qx3_Project* qx3_project;
    Qx3_Process_Flow* flow;
    std::unique_ptr<Sim_Model> sim_model;
    // The layout of the flow, routed when it is first asked for after route_flow() (placing
    // several dummies asks for no layout in between); empty until the first route_flow().
    Qx3_PF_Router router;
    bool route_pending = false;
    W_TList<Sim_Machine> machines{true};
    W_TList<Sim_Entity> entities{true};
    W_TList<Sim_Queue> queues{true};
    W_TList<Sim_Dedicated> locations{true};
    W_TList<Sim_Queue> other_queues{true};
    W_TList<Sim_Dedicated> other_locations{true};
    W_TList<Sim_Shared> resources{true};
    W_TList<Sim_Variable> variables{true};
    W_TList<Sim_Variable> location_metric_vars{true};
    W_TList<Sim_Simple_Var> property_attributes{true};
    Id_Array entity_object_ids{25, 50, 0};
    Id_Array poisson_ids{10, 10, 0};
    Id_Array temp_process_ids{10, 10, 0};
    // The temporary processes stay loaded until they are deleted, so that the changes their uses
    // make to them are never written to the record store only to be deleted there again.
    std::vector<Qx_Ref<Qx3_UOB>> temp_processes;
    Id_Array temp_object_ids{10, 10, 0};
    W_TList<Qx_Virtual_Property> use_properties{true};
    // Each object's own record, read once in the run: the run changes no text of an object it
    // did not make.
    Sim_Object_Cache object_records;
    // From the read of the project's simulation objects that gives the entities and resources,
    // in its order: the locations and queues, and copies of the entities' attributes. They stand
    // for later reads while the run has made no objects (kept_objects_current()).
    W_TList<Sim_Object> project_places{true};
    W_TList<Sim_Attribute> project_attributes{true};
    bool project_objects_read = false;
    // Whether the objects of a process use's elaboration hold a resource, by use id: learnt
    // when the object lists read them, so the use's labor does not read them again
    // (resource_unknown for a use they did not read).
    enum Resource_Known : std::uint8_t { resource_unknown, resource_absent, resource_present };
    Qx_Id_Map<Resource_Known> use_has_resource;
    std::int32_t next_number = first_generated_number;
    std::int32_t entity_type_count = 0;
    std::int32_t next_random_stream = 2;
    std::int32_t rand_var_count = 0;
    std::int32_t is_main_file;
    std::uint32_t report_flags = 0;
    std::string icon_folder;
    std::int32_t version_code;
    std::int32_t entity_display;
    // Counts the changes of the entity list, so that an index over it knows when it is stale.
    std::uint64_t entity_changes = 0;
    // Why the run stopped over a count; empty while none was refused.
    std::string refusal;
};
