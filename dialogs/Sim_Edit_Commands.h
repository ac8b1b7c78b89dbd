#pragma once

#include <memory>
#include <string>
#include <vector>

class Qx3_Junction;
class Qx3_Object;
class Qx3_Object_Data;
class Qx3_Object_Use;
class Qx3_Object_Use_Data;
class Qx3_Process_Data;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_UOB;
class Qx3_Uob_Use;
class Qx_Component;
class Sim_Object;
class TWindow;

// The simulation and costing commands of an element ("Edit Simulation Info...", "Objects...",
// the costing command): each picks the editor by the element's class, reads the element's
// record, runs the editor modally with parent as owner and stores the record only after OK.
// Records read here are deleted before the call returns.

// Process occurrence: the process simulation information (which stores on its own OK), 1.
// Junction: edit_junction_machine, 1. Object occurrence or pool object: the stored flag of
// edit_sim_object_and_store. Any other element: 0, nothing opens.
int edit_component_sim_info(Qx_Component& element, TWindow* parent);
// The logic dialog of the junction's type and fan (OR, XOR, fan-out AND, fan-in AND), which
// reads and stores the junction's machine itself; 1 whatever its result.
int edit_junction_machine(Qx3_Junction& junction, TWindow* parent);
// The object dialog of the record's class; on OK the record is stored (the pool object's
// part, and the occurrence's when it was read through one) and true answered. A null record
// answers false.
bool edit_sim_object_and_store(std::unique_ptr<Sim_Object> record, Qx3_Project& project,
                               TWindow* parent);
// The process objects dialog over the occurrence's object records; true when it answered OK
// (after a change) and every entry was stored. Objects attached or removed in the dialog stay
// so whatever the result.
bool edit_element_sim_objects(Qx3_Uob_Use& use, TWindow* parent);

// The cost editor of a process occurrence, pool process, diagram, pool object or object
// occurrence: 1 when it ended with OK (the record is then stored), else 0; 0 for any other
// class. After a pool process's cost is stored, the user is asked whether the new values go
// to its occurrences too.
int edit_component_cost(Qx_Component& element, TWindow* parent);
int edit_process_cost(Qx3_UOB& process, TWindow* parent);
int edit_diagram_cost(Qx3_Process_Flow& flow, TWindow* parent);
int edit_process_occurrence_cost(Qx3_Uob_Use& use, TWindow* parent);
int edit_object_cost(Qx3_Object& object, TWindow* parent);
int edit_object_occurrence_cost(Qx3_Object_Use& use, TWindow* parent);

// The cost dialogs over a record the caller owns and stores; true on OK.
bool run_process_cost_dialog(const std::string& name, Qx3_Process_Data& record, TWindow* parent,
                             const std::string& caption);
bool run_object_cost_dialog(const std::string& name, Qx3_Object_Data& record, TWindow* parent);
bool run_object_occurrence_cost_dialog(const std::string& name, Qx3_Object_Use_Data& record,
                                       TWindow* parent);

// The distribution-argument dialogs over the caller's values, which change on OK only (the
// discrete list changes as its Create and Delete act); the caption is the window's title.
// True on OK.
bool run_constant_dialog(double& value, TWindow* parent, const char* caption);
bool run_normal_dialog(double& std_dev, double& mean, double& minimum, double& maximum,
                       TWindow* parent, const char* caption);
bool run_triangle_dialog(double& upper, double& lower, double& mode, TWindow* parent,
                         const char* caption);
bool run_uniform_dialog(double& upper, double& lower, TWindow* parent, const char* caption);
bool run_exponential_dialog(double& lambda, double& minimum, double& maximum, TWindow* parent,
                            const char* caption);
bool run_discrete_dialog(std::vector<double>& values, TWindow* parent, const char* caption);
