#pragma once

#include "model/Qx_Ref.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class Qx_Component;
class Qx_Glossary;
class Qx3_Junction;
class Sim_Assembly_Mach;
class Sim_Machine;
class Sim_Model;
class Sim_Production_Mach;
class Sim_Single_Mach;
class Sim_Widget;
struct Sim_Element_Facts;

// Name of the hidden property whose value glossary holds an element's simulation record.
inline constexpr std::string_view sim_info_property = "@Simulation Information";

// The value glossary of the component's "@Simulation Information" with one reference for the
// caller; null when the component has none (nothing is made: reading leaves the model as it
// was) or carries no property uses.
Qx_Ref<Qx_Glossary> sim_info_glossary(Qx_Component& component);
// The same for writing: property use and glossary are made when missing.
Qx_Ref<Qx_Glossary> sim_info_glossary_for_write(Qx_Component& component);
// Fills record from the component's text (see load); the record keeps the glossary's id so that
// save writes it back. A component without text leaves the record's defaults and glossary id 0
// (Sim_Widget::write_to_project then makes the property on the record's owner).
void load_sim_info(Sim_Widget& record, Qx_Component& component);

// A new model-settings record of a process-flow diagram, filled from its text.
std::unique_ptr<Sim_Model> read_model_sim_info(Qx_Component& component);

// What a machine takes from the element: id, project, display name, referent flag and, for a
// junction, its type, fan and number of branch elements.
Sim_Element_Facts element_facts(Qx_Component& element);

// A new machine of the junction's kind filled from its text: a production machine for an AND
// fanning out, an assembly machine for an AND fanning in, a single machine for an XOR, and for
// an OR the kind its text names (read_or_junction_machine). Null only without memory.
std::unique_ptr<Sim_Machine> read_junction_sim_machine(Qx3_Junction& junction);
// The machine of an OR junction by the kind word of its stored text, not yet filled: production
// when the text names "Production" and the junction fans out, assembly when it names "Assembly"
// and the junction fans in, single otherwise (also without text).
std::unique_ptr<Sim_Machine> read_or_junction_machine(Qx3_Junction& junction);
// The first of "Single", "Production", "Assembly" that begins a line of the text (leading
// blanks skipped, any letter case); empty when none does.
std::string stored_machine_kind(std::istream& in);
// Machines of the given kind whatever the junction's type, filled from its text.
std::unique_ptr<Sim_Single_Mach> read_junction_single_machine(Qx3_Junction& junction);
std::unique_ptr<Sim_Production_Mach> read_junction_production_machine(Qx3_Junction& junction);
std::unique_ptr<Sim_Assembly_Mach> read_junction_assembly_machine(Qx3_Junction& junction);
