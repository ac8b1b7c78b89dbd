#pragma once

#include "model/Qx_Ref.h"
#include "publish/xml/Xml_Analysis_Writer.h"
#include "publish/xml/Xml_Component_Look.h"
#include "publish/xml/Xml_Document.h"
#include "publish/xml/Xml_Flow_Writer.h"
#include "publish/xml/Xml_Ostn_Writer.h"
#include "publish/xml/Xml_Pool_Writer.h"
#include "publish/xml/Xml_Sim_Writer.h"
#include "publish/xml/Xml_Use_Writer.h"
#include "publish/xml/Xml_Words.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

class Qx_Component;
class Qx_Glossary;
class Qx_Info_Component;
class Qx_Job_Status;
class Qx_Property_Use;
class Qx3_Elab;
class Qx3_Junction;
class Qx3_Object;
class Qx3_Process_Data;
class Qx3_Project;
class Qx3_Router;
class Qx3_State;
class Qx3_Uob_Use;
struct Sim_Breakdown_Struct;
class Sim_Dedicated;
class Sim_Entity;
class Sim_Object;
class Sim_Queue;
class Sim_Shared;
struct Sim_Setup_Struct;
class UI3_XML_Options;
template <class T> class Qx_TList;
template <class T> class W_TList;

// The whole open project as one XML document against "idef3.dtd" (shipped beside the program,
// publish/xml/idef3.dtd). One object per run: the constructor creates or empties the file,
// generate() writes the document and closes it.
//
// Layout: every start tag, end tag and text element is a line of its own ending in CR LF; a
// nesting level is two blanks (fixed tags carry theirs in the literal, the use lists and the
// diagram contents go through write_indent). Ids are unsigned decimal, coordinates and
// revision numbers signed. A text element whose text is empty after escaping is left out.
//
// Texts: every text of the model goes through the XML escape (the extended escape that
// check_special_characters chooses comes out the same here), so no model text can break the
// markup. The declaration names no encoding, so the document must be pure ASCII: every byte
// above 127 is written as the character reference of its Windows-1252 character. A text ends
// at a NUL.
//
// The document is buffered (Xml_Text_Sink, then the file's own buffer) and reaches the disk at
// the end or when an abort is noticed, with the same content that line-by-line flushing would
// have left. A file that cannot be created
// or written whole is a failed run (failed()), which the command reports; the run itself
// still walks the whole project, so what it adds to the project (empty descriptions,
// glossaries and elaborations made by the accessors it reads through) does not depend on the
// disk.
//
// Abort (the job status's flag, never reset here): a pool writer seeing it writes nothing, the
// scenario list stops before its next flow and still ends; the root's end tag always follows.
//
// The work is done by sections over one Xml_Document (the run's file, sink and rules): the
// pools, the scenario list, the OSTN list, the use lists and elaborations, the simulation
// elements and the cost analysis; this class makes them, runs them in document order and
// answers for each element writer, whose contract its section's header states.
//
// Attached files are copied into the "attach" folder of the options' target path by the HTML
// site's copier, with its error log "ErrorLog.txt" in the target path.
class Qx3_XML_Generator_V2 {
public:
    using Clock = std::time_t (*)();

    Qx3_XML_Generator_V2(Qx3_Project& project, const UI3_XML_Options& options, std::string path,
                         Qx_Job_Status& status);
    Qx3_XML_Generator_V2(const Qx3_XML_Generator_V2&) = delete;
    Qx3_XML_Generator_V2& operator=(const Qx3_XML_Generator_V2&) = delete;
    // Closes the document when generate() did not.
    ~Qx3_XML_Generator_V2();

    // The whole document; the file is closed afterwards.
    void generate();
    // The document could not be created, or not every byte of it reached the disk.
    bool failed() const { return doc_.failed; }
    const std::string& path() const { return doc_.path; }
    // The wall clock of the copier's error log entries.
    void set_clock(Clock clock);
    // The folder of the project's file, for the copier's log (Qx3_HTML_Generator).
    void set_project_folder(std::string folder);

    // --- the skeleton
    void write_project();
    void write_indent(int levels) { doc_.write_indent(levels); }
    static std::string glossary_text(const Qx_Glossary* glossary) {
        return Xml_Document::glossary_text(glossary);
    }

    // --- texts, already in document form
    static const char* object_role_word(std::int32_t role) {
        return xml_words::object_role_word(role);
    }

    // --- the element writers, each done by its section
    void write_process_pool() { pools_.write_process_pool(); }
    void write_object_pool() { pools_.write_object_pool(); }
    void write_state_pool() { pools_.write_state_pool(); }
    void write_fact_pool() { pools_.write_fact_pool(); }
    void write_constraint_pool() { pools_.write_constraint_pool(); }
    void write_property_pool() { pools_.write_property_pool(); }
    void write_note_pool() { pools_.write_note_pool(); }
    void write_source_pool() { pools_.write_source_pool(); }
    void write_unknown_pool() { pools_.write_unknown_pool(); }

    void write_property_uses(std::unique_ptr<Qx_TList<Qx_Property_Use>> uses);
    void write_property_use(std::uint32_t id) { uses_.write_property_use(id); }
    void write_note_uses(const Qx_Info_Component& owner) { uses_.write_note_uses(owner); }
    void write_source_uses(const Qx_Info_Component& owner) { uses_.write_source_uses(owner); }
    void write_state_constraints(const Qx3_State* state) { uses_.write_state_constraints(state); }
    void write_attachments(std::unique_ptr<W_TList<std::string>> lines);
    void write_elaboration(Qx_Ref<Qx3_Elab>&& held) { uses_.write_elaboration(std::move(held)); }

    void write_scenario_list() { flows_.write_scenario_list(); }
    void write_process_uses(const Qx3_Router& router) { flows_.write_process_uses(router); }
    void write_referents(const Qx3_Router& router) { flows_.write_referents(router); }
    void write_junctions(const Qx3_Router& router) { flows_.write_junctions(router); }
    void write_links(std::uint32_t flow_id) { flows_.write_links(flow_id); }
    void write_lanes(const Qx3_Router& router) { flows_.write_lanes(router); }

    void write_ostn_list() { ostns_.write_ostn_list(); }
    void write_state_uses(const Qx3_Router& router) { ostns_.write_state_uses(router); }
    void write_arcs(std::uint32_t ostn_id) { ostns_.write_arcs(ostn_id); }

    void write_object_sim_info(Qx3_Object& object) { sim_.write_object_sim_info(object); }
    void write_entity_sim_info(const Sim_Entity& entity) { sim_.write_entity_sim_info(entity); }
    void write_location_sim_info(const Sim_Dedicated& location) {
        sim_.write_location_sim_info(location);
    }
    void write_resource_sim_info(const Sim_Shared& resource) {
        sim_.write_resource_sim_info(resource);
    }
    void write_queue_sim_info(const Sim_Queue& queue) { sim_.write_queue_sim_info(queue); }
    void write_transport_sim_info(const Sim_Object& transport) {
        sim_.write_transport_sim_info(transport);
    }
    void write_logical_sim_info(const Sim_Object& logical) { sim_.write_logical_sim_info(logical); }
    void write_setup(const Sim_Setup_Struct& setup) { sim_.write_setup(setup); }
    void write_breakdown(const Sim_Breakdown_Struct& breakdown) { sim_.write_breakdown(breakdown); }
    void write_use_sim_info(Qx3_Uob_Use& use) { sim_.write_use_sim_info(use); }
    void write_junction_sim_info(Qx3_Junction* junction) { sim_.write_junction_sim_info(junction); }

    void write_analysis_info(Qx_Component& component) { analysis_.write_analysis_info(component); }
    void write_duration(std::int32_t type, const Qx3_Process_Data& data) {
        analysis_.write_duration(type, data);
    }
    void write_analysis_cost(std::int32_t type, const Qx3_Process_Data& data) {
        analysis_.write_analysis_cost(type, data);
    }
    void write_value(std::int32_t type, const Qx3_Process_Data& data) {
        analysis_.write_value(type, data);
    }
    void write_stoch_name(std::int32_t type) { analysis_.write_stoch_name(type); }
    void write_sim_distribution(std::string_view text) { analysis_.write_sim_distribution(text); }

private:
    // Declared in the order they are made: each section holds those above it.
    Xml_Document doc_;
    Xml_Component_Look look_{doc_};
    Xml_Use_Writer uses_{doc_, look_};
    Xml_Analysis_Writer analysis_{doc_, look_};
    Xml_Sim_Writer sim_{doc_, analysis_};
    Xml_Pool_Writer pools_{doc_, look_, uses_, sim_};
    Xml_Flow_Writer flows_{doc_, look_, uses_, analysis_, sim_};
    Xml_Ostn_Writer ostns_{doc_, uses_, flows_};
};
