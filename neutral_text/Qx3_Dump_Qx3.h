#pragma once

#include "model/Qx_Ref.h"
#include "neutral_text/Qx_Dump_Text.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class Qx3_Diagram;
class Qx3_Elab;
class Qx3_Junction;
enum class Qx3_Junction_Fan : std::int32_t;
enum class Qx3_Junction_Type : std::int32_t;
enum class Qx3_Link_Type : std::int32_t;
class Qx3_Link;
class Qx3_OSTN;
class Qx3_Object_Use;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_Referent;
class Qx3_State;
class Qx3_State_Use;
class Qx3_Uob_Use;

// Writes a whole IDEF3 project as neutral text: header, project summary, project properties,
// the process, object, state and fact pools, the five generic pools, then the scenario list
// and the OSTN list. Writing creates what the text always carries and the project lacks
// (descriptions, elaborations, value texts); those stay in the project, marked modified.
//
// Once the job is stopped the writer finishes the item or diagram in progress, closes the
// blocks that are open and writes nothing more.
class Qx3_Dump_Qx3 : public Qx_Dump_Text {
public:
    Qx3_Dump_Qx3(Qx3_Project& project, std::ostream& out, Qx_Job_Status& status);
    ~Qx3_Dump_Qx3() override;

    // The words of the stored values; null outside the tables.
    static const char* object_role_word(long role);
    static const char* object_kind_word(long kind);
    static const char* referent_type_word(long type);
    static const char* link_type_word(Qx3_Link_Type type);
    static const char* fan_word(Qx3_Junction_Fan fan);
    static const char* junction_type_word(Qx3_Junction_Type type);
    static const char* review_status_word(long status);
    static const char* flow_view_word(long view);
    // By the element's class; null for a class without a word.
    static const char* kind_word(const Qx_Component& element);

protected:
    void write_header() override;
    void write_body() override;
    void write_pools() override;
    void write_item_details(Qx_Pool_Item& item) override;
    virtual void write_models();
    virtual void write_referent(Qx3_Referent& referent);

    Qx3_Project& idef3_project() { return project3_; }

    void write_elaboration(Qx_Ref<Qx3_Elab>&& held, int indent);
    void write_object_occurrences(std::unique_ptr<Qx_TList<Qx3_Object_Use>> uses, int indent);
    void write_state_constraints(Qx3_State& state, int indent);
    void write_scenario_list();
    void write_ostn_list();
    void write_diagram_family(Qx3_Diagram& diagram, std::string_view word);
    void write_diagrams(Qx_TList<Qx3_Diagram>& diagrams, std::string_view word);
    void write_diagram(Qx3_Diagram& diagram, std::string_view word);
    // A list tag line opened by an empty line, used by the partial writers' model sections.
    void open_model_list(std::string_view tag, unsigned operation_text);
    void close_model_list(std::string_view tag);

    // A diagram's element lists, its links or arcs last.
    void write_flow_lists(Qx3_Process_Flow& flow);
    void write_ostn_lists(Qx3_OSTN& ostn);
    void write_process_occurrence_list(const Qx_TList<Qx3_Uob_Use>& uses);
    void write_junction_list(const Qx_TList<Qx3_Junction>& junctions);
    void write_referent_list(const Qx_TList<Qx3_Referent>& referents);
    void write_link_list(Qx3_Diagram& diagram);
    void write_state_occurrence_list(const Qx_TList<Qx3_State_Use>& uses);
    void write_transition_arc_list(Qx3_OSTN& ostn);

private:
    void write_parent_lines(Qx3_Diagram& diagram);
    // Releases glossary; an empty text for null.
    void write_diagram_text(Qx_Ref<Qx_Glossary>&& glossary, std::string_view tag);
    void write_process_occurrence(Qx3_Uob_Use& use, const Qx_Component& process);
    void write_junction(Qx3_Junction& junction);
    void write_link(Qx3_Link& link, std::string_view word);
    void write_link_end(std::string_view key, std::uint32_t id);
    void write_referenced_element(Qx3_Referent& referent);
    void write_placement(int column, int row, int indent);
    void write_model_list(bool ostns);

    Qx3_Project& project3_;
    // While the whole-project lists are written: the ascending ids of the occurrences that some
    // diagram decomposes (the only ones whose decompositions need looking up).
    std::unique_ptr<std::vector<std::uint32_t>> parent_use_ids_;
};
