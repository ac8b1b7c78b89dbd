#pragma once

#include "model/Qx_Ref.h"
#include "neutral_text/Qx_Import_Text.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class Qx3_Elab;
class Qx3_Fact;
class Qx3_Import_Info;
class Qx3_Linkable;
class Qx3_Object;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_UOB;
class Qx3_Uob_Use;
class Qx_Constraint;

// Reads the text of the sibling IDEF0 tool ("Qx0 Neutral Text") into an IDEF3 project.
// Activities become processes, concepts objects (or facts and constraints, by the concept's
// "@Tellum_Info" record), diagrams process flows and decompositions, activity boxes process
// occurrences, and the arrows of a box object occurrences and facts of the occurrence's
// elaboration. Junctions, links and elaborations come back only from the hidden records the
// sibling tool kept for this program ("@Junction_Info", "@Link_Info", "@Elab_Info"), in a final
// pass once every section is read and the objects are classified.
//
// Numbers are looked up when a line refers to them, so a text must bring activities and
// concepts before the diagrams that use them, and a parent diagram before its decompositions.
// Name lists hold the project as it was when the header was read (names cut to 50
// characters); the process list is refilled for the final pass.
class Qx3_Import_0Win : public Qx_Import_Text {
public:
    static constexpr std::string_view format_name = "Qx0 Neutral Text";
    // Texts of hidden records are read only while the messages stay within this count.
    static constexpr int record_message_limit = 25;

    Qx3_Import_0Win(Qx3_Project& project, std::istream& in, Qx_Job_Status& status,
                    Qx3_Import_Info& session);
    ~Qx3_Import_0Win() override;

    // The sections, the classification of objects, then the final pass. Answers 0; the
    // outcome is the project's components and the session's messages and conflict lists.
    int read() override;

    // Whether some property use of the component has a name that begins with prefix, letters
    // compared without regard to case.
    static bool has_use_starting(const Qx_Property_Mixin& component, std::string_view prefix);

protected:
    void read_section() override;
    void apply_description(Qx_Named_Component& component, const std::string& text) override;
    Qx_Ref<Qx_Pool_Item> find_or_make_pool_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                                Qx_Import_Name_List& names) override;
    void read_item_key(Qx_Named_Component& component) override;
    void after_name_lists() override;

private:
    // --- sections, concepts and diagram headers (Qx3_Import_0Win.cpp)
    Qx_Ref<Qx_Pool_Item> find_name_conflict(Qx_Pool& pool, std::string_view name);
    std::string affixed(const std::string& name) const;
    void convert_concepts();
    void classify_objects();
    void read_diagram_list();
    void read_diagram_entry();
    void read_diagram_keys(Qx3_Process_Flow& flow);
    void set_diagram_name(Qx3_Process_Flow& flow, const std::string& name);

    // --- diagram contents (Qx3_Import_0Win_Diagram.cpp)
    void read_activity_list(Qx3_Process_Flow& flow);
    void read_activity_occurrence(Qx3_Process_Flow& flow);
    void read_occurrence_body(Qx3_Uob_Use& occurrence, Qx3_UOB& process);
    void read_icom_list(Qx3_Uob_Use& occurrence, std::string_view keyword, int kind);
    void add_arrow_object(Qx3_Elab& elaboration, Qx3_Object& object, int kind);
    void apply_occurrence_tellum_info(Qx3_Process_Flow& flow, Qx3_Uob_Use& occurrence,
                                      Qx3_UOB& process);
    void read_concept_list();
    void read_breakdown_list(Qx3_Process_Flow& flow);
    Qx_Ref<Qx3_UOB> find_process_by_name(std::string_view text);
    Qx_Ref<Qx3_Fact> find_fact_by_text(std::string_view text);

    // --- final pass over the hidden records (Qx3_Import_0Win_Final.cpp)
    void build_elaborations();
    void apply_diagram_tellum_info(Qx3_Process_Flow& flow);
    void make_junctions(Qx3_Process_Flow& flow);
    void make_links(Qx3_Process_Flow& flow);
    // Ends are sought among the flow's own elements only: an end elsewhere would be moved
    // into this flow by the link and leave its own diagram.
    Qx_Ref<Qx3_Linkable> resolve_link_end(std::string_view line, const Qx3_Process_Flow& flow);
    void read_elaboration_text(Qx3_Elab& elaboration, const std::string& text);
    void read_object_occurrence_list(Qx3_Elab& elaboration, std::istream& in);
    void read_object_occurrence_body(Qx_Property_Mixin& occurrence, std::istream& in);
    void read_fact_list(Qx3_Elab& elaboration, std::istream& in);
    void read_constraint_list(Qx3_Elab& elaboration, std::istream& in);
    void read_text_property_list(Qx_Property_Mixin& component, std::istream& in);
    void read_text_property(Qx_Property_Use& use, std::istream& in);
    std::string read_text_lines(std::string_view keyword, std::istream& in);
    bool next_text_line(std::istream& in);
    bool text_starts_with(std::string_view keyword) const;
    bool text_is_end_of(std::string_view keyword) const;
    Qx_Ref<Qx3_Object> find_object_by_name(std::string_view text);
    Qx_Ref<Qx_Constraint> find_constraint_by_text(std::string_view text);
    Qx_Ref<Qx3_Uob_Use> find_occurrence_by_name(std::string_view text,
                                                const Qx3_Process_Flow& flow);
    Qx_Ref<Qx_Pool_Item> find_by_name_prefix(const Qx_Import_Name_List& names,
                                             std::string_view text);
    void elaborate_from_record(Qx_Property_Mixin& owner, Qx_Ref<Qx3_Elab>&& held);

    // The component of that id when it is a class_name (is_a); else empty.
    Qx_Ref<Qx_Component> load_if(std::uint32_t id, std::string_view class_name);

    Qx3_Project& project3_;
    Qx3_Import_Info& session_;

    // Pairs (new id, number of the text), newest first.
    Qx_Import_Pair_List activity_map;
    // Objects of the Concept Pool (facts and constraints once converted), arrow facts (-1)
    // and objects that elaboration texts made.
    Qx_Import_Pair_List concept_map;
    // Flows by diagram number, and concepts by their occurrence number on a diagram.
    Qx_Import_Pair_List diagram_map;
    // The first occurrence of each activity box (-1) and junctions by their number.
    Qx_Import_Pair_List element_map;
    // Objects last used as input or output (-1) or as control (-2).
    W_TList<Qx_Import_XRef> role_map{true};

    Qx_Import_Name_List process_names;
    Qx_Import_Name_List object_names;
    Qx_Import_Name_List diagram_names;

    // The line of a hidden record's text being read, trimmed.
    std::string text_line_;
};
