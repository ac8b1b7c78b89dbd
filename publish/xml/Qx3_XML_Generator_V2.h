#pragma once

#include "model/Qx_Ref.h"
#include "publish/xml/Xml_Text_Sink.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

class Qx_Component;
class Qx_Glossary;
class Qx_Info_Component;
class Qx_Job_Status;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Property_Mixin;
class Qx_Property_Use;
class Qx3_Elab;
class Qx3_HTML_Generator;
class Qx3_Junction;
enum class Qx3_Junction_Fan : std::int32_t;
enum class Qx3_Junction_Type : std::int32_t;
enum class Qx3_Link_Type : std::int32_t;
class Qx3_Link;
class Qx3_OSTN;
class Qx3_Object;
class Qx3_Process_Data;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_Router;
class Qx3_Routable;
class Qx3_State;
class Qx3_Uob_Use;
class Report_File;
class Sim_Assembly_Mach;
struct Sim_Breakdown_Struct;
class Sim_Dedicated;
class Sim_Entity;
class Sim_Object;
class Sim_Production_Mach;
class Sim_Queue;
class Sim_Shared;
class Sim_Single_Mach;
class Sim_Widget;
struct Sim_Setup_Struct;
class UI3_HTML_Options;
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
    bool failed() const { return failed_; }
    const std::string& path() const { return path_; }
    // The wall clock of the copier's error log entries.
    void set_clock(Clock clock);

    // --- the skeleton
    void write_project();
    // Two blanks per level, no line end.
    void write_indent(int levels);
    static std::string glossary_text(const Qx_Glossary* glossary);

    // --- texts, already in document form
    // The escape the options choose; both come out as markup_safe.
    std::string escaped(std::string_view text) const;
    // The XML escape, every byte above 127 as "&#N;", N its Windows-1252 character's code
    // point.
    static std::string markup_safe(std::string_view text);

    // --- words of the model's numbers; null (or "" where the document writes an empty
    // value) for a number outside their table
    static const char* object_role_word(std::int32_t role);
    static const char* referent_type_word(std::int32_t type);
    static const char* logic_type_word(Qx3_Junction_Type logic);
    static const char* fan_type_word(Qx3_Junction_Fan fan);
    static const char* synch_type_word(bool synchronous);
    static const char* link_type_word(Qx3_Link_Type type);

    // --- pools (publish/xml/Qx3_XML_Generator_V2_Pools.cpp)
    void write_process_pool();
    void write_object_pool();
    void write_state_pool();
    void write_fact_pool();
    void write_constraint_pool();
    void write_property_pool();
    void write_note_pool();
    void write_source_pool();
    void write_unknown_pool();
    // Each takes over the list and deletes it.
    void write_property_uses(std::unique_ptr<Qx_TList<Qx_Property_Use>> uses);
    // The owner's note and source uses; an owner with none makes no list.
    void write_note_uses(const Qx_Info_Component& owner);
    void write_source_uses(const Qx_Info_Component& owner);
    void write_property_use(std::uint32_t id);
    void write_state_constraints(const Qx3_State* state);

    // --- process flows (publish/xml/Qx3_XML_Generator_V2_Flows.cpp)
    void write_scenario_list();
    void write_process_uses(const Qx3_Router& router);
    // The referents attached to an element or link first, then those placed on their own.
    void write_referents(const Qx3_Router& router);
    void write_junctions(const Qx3_Router& router);
    void write_links(std::uint32_t flow_id);
    void write_lanes(const Qx3_Router& router);
    // Takes over the reference on elaboration (may be null: nothing).
    void write_elaboration(Qx_Ref<Qx3_Elab>&& held);
    void write_link(Qx3_Link& link);

    // --- attachments; takes over the list (may be null) and deletes it
    void write_attachments(std::unique_ptr<W_TList<std::string>> lines);
    // The lines owner.attachment_lines(true) answers, written, the glossary of its attachment
    // use looked at as stored_glossary_text looks at one.
    void write_attachments_of(Qx_Property_Mixin& owner);
    // The same where the attachment use's value glossary id was found already (nullopt: owner
    // has no such use).
    void write_attachments_of(Qx_Property_Mixin& owner, std::optional<std::uint32_t> glossary_id);

    // --- the OSTN list (publish/xml/Qx3_XML_Generator_V2_Ostns.cpp)
    // Always its start and end tags; the abort flag is tested before each OSTN.
    void write_ostn_list();
    void write_state_uses(const Qx3_Router& router);
    void write_arcs(std::uint32_t ostn_id);

    // --- simulation elements (publish/xml/Qx3_XML_Generator_V2_Simulation.cpp). They read the
    // model's simulation texts and never write them back; every simulation text is escaped.
    // The element of the object's simulation kind (6 to 11); nothing for other kinds.
    void write_object_sim_info(Qx3_Object& object);
    void write_entity_sim_info(const Sim_Entity& entity);
    void write_location_sim_info(const Sim_Dedicated& location);
    void write_resource_sim_info(const Sim_Shared& resource);
    void write_queue_sim_info(const Sim_Queue& queue);
    void write_transport_sim_info(const Sim_Object& transport);
    void write_logical_sim_info(const Sim_Object& logical);
    void write_setup(const Sim_Setup_Struct& setup);
    void write_breakdown(const Sim_Breakdown_Struct& breakdown);
    // sim_info: one child per object use of the use's elaboration.
    void write_use_sim_info(Qx3_Uob_Use& use);
    // sim_info of a use whose elaboration has no object uses.
    void write_empty_use_sim_info();
    // The machine element of the junction; nothing for null.
    void write_junction_sim_info(Qx3_Junction* junction);

    // --- cost analysis and random variables (publish/xml/Qx3_XML_Generator_V2_Analysis.cpp)
    // analysis_info when the component carries an "@ABC Data" record; nothing otherwise (and
    // nothing is made on it).
    void write_analysis_info(Qx_Component& component);
    // The same where the cost record's glossary id was found already (nullopt: no use).
    void write_analysis_info(std::uint32_t component_id, std::optional<std::uint32_t> glossary_id);
    void write_duration(std::int32_t type, const Qx3_Process_Data& data);
    void write_analysis_cost(std::int32_t type, const Qx3_Process_Data& data);
    void write_value(std::int32_t type, const Qx3_Process_Data& data);
    void write_stoch_name(std::int32_t type);
    // One stoch_function element of a simulation distribution text such as "Normal(5, 2, 1)".
    void write_sim_distribution(std::string_view text);
    // A number in the stream's default form: at most six significant digits, "." always.
    static std::string number_text(double value);

private:
    using Item_Writer = void (Qx3_XML_Generator_V2::*)(Qx_Pool_Item& item);

    Xml_Text_Sink& out() { return sink_; }

    // --- components the document looks at once. Most glossaries and elaborations are read
    // for one look; made, cached and destroyed for it, each would cost more than reading its
    // record. One that is cached is looked at there; any other is read into one made for the
    // look, which is never cached.
    // The text of glossary id as loading it would find it ("" when it cannot be loaded).
    std::string stored_glossary_text(std::uint32_t id);
    // The same; nullopt where loading the glossary would answer null.
    std::optional<std::string> look_at_glossary_text(std::uint32_t id);
    // The text of the glossary field names, or with none yet (field 0) of the one obtain (the
    // owner's accessor, which makes it) answers.
    template <class Obtain> std::string field_glossary_text(std::uint32_t field, Obtain obtain) {
        return field != 0 ? stored_glossary_text(field) : loaded_glossary_text(obtain());
    }
    // The text of a glossary just loaded (may be null: ""); its reference is given back.
    static std::string loaded_glossary_text(Qx_Ref<Qx_Glossary>&& glossary);
    // The text of owner's description, as owner.description() would answer it.
    std::string stored_description(Qx_Info_Component& owner);
    // As write_elaboration(load_elab(id)); an empty elaboration is only looked at.
    void write_stored_elaboration(std::uint32_t id);
    // As write_elaboration(owner.elaboration()), which makes the elaboration when there is
    // none; one that exists is looked at as write_stored_elaboration looks.
    template <class Owner> void write_elaboration_of(Owner& owner) {
        if (owner.elaboration_id() != 0) {
            write_stored_elaboration(owner.elaboration_id());
        } else {
            write_elaboration(owner.elaboration());
        }
    }
    // What a look at elaboration id finds: none where a load would find none.
    enum class Elaboration_Look { none, empty, with_uses };
    Elaboration_Look look_at_elaboration(std::uint32_t id);
    // The value glossary id of owner's first use named name, as owner.find_use(name) would
    // find the use (each use looked at); nullopt when there is no such use.
    std::optional<std::uint32_t> use_glossary_id(const Qx_Property_Mixin& owner,
                                                 std::string_view name);
    // A process use's property uses as the document reads them, each looked at once, in the
    // order of the owner's ids; those that cannot be loaded are left out, as
    // owner.property_uses() leaves them out.
    struct Uses_Look {
        // The uses whose names are not hidden.
        std::vector<std::uint32_t> shown_ids;
        // The value glossary ids of the first use of the cost record and of the first use of
        // the attachments, as use_glossary_id finds them (nullopt: no such use).
        std::optional<std::uint32_t> cost_glossary_id;
        std::optional<std::uint32_t> attachment_glossary_id;
    };
    Uses_Look look_at_uses(const Qx_Property_Mixin& owner);
    // A use whose name begins with "@" holds a record of the model's own: no property_use.
    static bool is_hidden_use_name(std::string_view name);

    // Tests the abort flag; the first time it is found set, what is buffered goes to the disk.
    bool aborted();
    void close_document();
    // markup_safe(text), written without a copy.
    Xml_Text_Sink& write_markup_safe(std::string_view text);
    // literal + text + end, one line; nothing when text is empty.
    void write_text_line(std::string_view literal, const std::string& text, std::string_view end);
    // The pool family: nothing after an abort; start tag, one item per slot that loads, end.
    void write_pool(Qx_Pool& pool, std::string_view tag, Item_Writer writer);
    void write_item_start(std::string_view tag, std::uint32_t id);
    void write_item_end(std::string_view tag);
    void write_common_texts(const std::string& name, const std::string& creator,
                            const std::string& description);
    void write_process_item(Qx_Pool_Item& item);
    void write_object_item(Qx_Pool_Item& item);
    void write_state_item(Qx_Pool_Item& item);
    void write_fact_item(Qx_Pool_Item& item);
    void write_constraint_item(Qx_Pool_Item& item);
    void write_property_item(Qx_Pool_Item& item);
    void write_note_item(Qx_Pool_Item& item);
    void write_source_item(Qx_Pool_Item& item);
    void write_unknown_item(Qx_Pool_Item& item);
    // The uses of a list the caller holds, as the owning overload writes them.
    void write_property_uses(const Qx_TList<Qx_Property_Use>& uses);
    void write_property_uses(const std::vector<std::uint32_t>& shown_ids);
    // An item whose element holds only name, creator and description.
    void write_described_item(Qx_Ref<Qx_Pool_Item>&& item, std::string_view tag);

    void write_flow(std::uint32_t flow_id);
    // Routes the flow and writes its uses, referents, junctions, links and lanes.
    void write_flow_contents(Qx3_Process_Flow& flow);
    // The coordinate attributes: xcoor, ycoor, and the user's placement when both values are
    // 0 or more.
    void write_placement(const Qx3_Routable& item, std::int32_t user_column, std::int32_t user_row);
    void write_process_use(const Qx3_Routable& item);
    void write_referent(const Qx3_Routable& item, bool attached_pass);
    void write_junction(const Qx3_Routable& item);

    void write_ostn(Qx3_OSTN& ostn);
    // An elaboration without object uses, facts and constraints; its element.
    static bool is_empty(Qx3_Elab& elaboration);
    void write_empty_elaboration();

    // blanks leading blanks; the stream for the rest of the line.
    Xml_Text_Sink& at(int blanks);
    void write_alias_and_icon(const Sim_Widget& record);
    void write_sim_object_use(const Sim_Object& record);
    void write_single_machine(Sim_Single_Mach& machine, Qx3_Junction& junction,
                              const std::vector<std::uint32_t>& branches);
    void write_probability_logic(Sim_Single_Mach& machine, Qx3_Junction& junction,
                                 const std::vector<std::uint32_t>& branches);
    void write_entity_condition_logic(const Sim_Single_Mach& machine,
                                      const std::vector<std::uint32_t>& branches);
    void write_sequence_logic(const Sim_Single_Mach& machine, std::vector<std::uint32_t> branches);
    void write_production_machine(const Sim_Production_Mach& machine,
                                  const std::vector<std::uint32_t>* branches);
    void write_assembly_machine(const Sim_Assembly_Mach& machine);
    // The ids of the project's entity objects, listed once per run.
    const std::vector<std::uint32_t>& entity_ids();
    bool is_entity(std::uint32_t id);
    void write_cost_distribution(std::string_view tag, std::int32_t type,
                                 const Qx3_Process_Data& data, int quantity);
    void write_param(int blanks, std::string_view name, std::string_view value);

    Qx3_Project& project_;
    const UI3_XML_Options& options_;
    std::string path_;
    Qx_Job_Status& status_;
    std::unique_ptr<Report_File> file_;
    // Without a file its blocks are dropped.
    Xml_Text_Sink sink_{nullptr};
    bool failed_ = false;
    bool abort_seen_ = false;
    // The HTML site's copier, pointed at the target path.
    std::unique_ptr<UI3_HTML_Options> copier_options_;
    std::unique_ptr<Qx3_HTML_Generator> copier_;
    std::optional<std::vector<std::uint32_t>> entity_ids_;
    // The attachment property's name, which every element's attachments are found by.
    std::string attachment_name_;
};
