#pragma once

#include "model/Qx_Ref.h"
#include "neutral_text/Qx_Pool_Name_Index.h"
#include "visio/Qx_VISIO_Import.h"

#include <cstdint>
#include <string>
#include <string_view>

class Qx_Component;
class Qx_Named_Component;
class Qx3_Diagram;
class Qx3_Linkable;
class Qx3_Project;
enum class Qx3_Junction_Fan : std::int32_t;
enum class Qx3_Junction_Type : std::int32_t;
enum class Qx3_Link_Type : std::int32_t;
class Qx3_Referent;
class Qx3_UOB;
class Qx3_Uob_Use;
struct Qx3_Vs_Diagram;

// The IDEF3 importer of Visio drawing data: turns the read pages into pool items, scenario
// diagrams and OSTNs with their process uses, junctions, referents, state uses, links and
// transition arcs, through the project's own creators and link rules. Records are tied
// together by element numbers through the cross-reference lists. Positions never reach the
// model: the new diagrams are laid out automatically.
//
// A page of process uses only becomes a process flow, a page of state uses only an OSTN; a page
// with both or neither gives no diagram. Problems with single records become messages (line
// 1, severity 1) and never stop the run; "Stop" skips every step not yet started.
class Qx3_VISIO_Import_Qx3 : public Qx_VISIO_Import {
public:
    // Message codes of this road.
    static constexpr std::int32_t msg_name_missing = 6;
    static constexpr std::int32_t msg_type_invalid = 7;
    static constexpr std::int32_t msg_cannot_create = 12;
    static constexpr std::int32_t msg_key_missing = 13;
    static constexpr std::int32_t msg_no_such_item = 15;
    static constexpr std::int32_t msg_key_duplicated = 17;
    static constexpr std::int32_t msg_no_referent_target = 104;
    static constexpr std::int32_t msg_cannot_attach = 105;
    // What a drawing cannot carry, named with its page and shape; the message holds its own
    // text (the results box has none for the code).
    static constexpr std::int32_t msg_not_carried = 120;

    // The build steps, in order (the two halves of step 12 go together).
    static constexpr int step_count = 15;

    Qx3_VISIO_Import_Qx3(Qx3_Project& project, std::string file_name, Qx3_Vs_Doc* drawing,
                         Qx_Job_Status& job_status, Qx3_Import_Info& import_info);
    ~Qx3_VISIO_Import_Qx3() override;

    int read_drawing() override;
    Qx_Ref<Qx_Pool_Item> find_or_make_pool_item(std::int32_t key, std::string name, Qx_Pool& pool,
                                                Qx_Import_Pair_List& pairs,
                                                const Qx_Import_Name_List& names) override;

    // Keyword conversions; an unknown text gives message 7 and the default.
    Qx3_Junction_Fan fan_from_text(std::string_view text);
    Qx3_Junction_Type junction_type_from_text(std::string_view logic, std::string_view sync);
    Qx3_Link_Type link_type_from_text(std::string_view text);

    // Tests stop the run before a step: the abort flag is set when this step is reached.
    void set_abort_before_step(int step) { abort_before_step_ = step; }

protected:
    void build_name_xrefs() override;

private:
    void build_model();
    bool step_allowed(int step);

    // Pool-item matching.
    Qx_Ref<Qx_Pool_Item> lookup_pool_item(Qx_Pool& pool, std::string_view name);
    Qx_Ref<Qx_Pool_Item> find_name_in_other_pools(Qx_Pool& pool, std::string_view name);
    Qx_Ref<Qx_Pool_Item> make_by_first_item(Qx_Pool& pool, const std::string& name);
    void note_conflict(Qx_Ref<Qx_Pool_Item>&& conflict, Qx_Pool_Item* incoming);

    // Diagrams and their elements.
    void read_scenario_diagrams();
    void apply_diagram_name(Qx_Named_Component& diagram, std::string name);
    void read_ostns();
    void read_process_uses();
    void read_junctions();
    void read_state_uses();
    enum class Referent_Set { scenario, added, ostn };
    void read_referents(Referent_Set set);
    void make_referent(Qx3_Diagram& diagram, std::int32_t key, std::int32_t target_key,
                       std::int32_t referent_kind);
    Qx_Ref<Qx_Component> find_referenced_element(std::int32_t target_key);
    Qx_Ref<Qx_Component> make_page_ostn(std::int32_t page_number);
    // The results' notes of what the page's diagram lacks: with decompositions, that the page
    // is made a top-level scenario and which of its uses were drawn decomposed; the shapes
    // without a master.
    void note_what_the_page_cannot_carry(const Qx3_Vs_Diagram& page, bool decompositions);
    Qx_Ref<Qx3_Uob_Use> find_or_make_uob_use(Qx3_Diagram& diagram, Qx3_UOB& process);
    // The page's diagram, counted; null when the page has none.
    Qx_Ref<Qx_Component> page_diagram(const Qx3_Vs_Diagram& page);

    // Links, arcs and attachments (Qx3_VISIO_Import_Links.cpp).
    enum class Link_Set { scenario, added, ostn };
    void read_links(Link_Set set);
    bool make_link(Qx3_Diagram& diagram, Qx3_Linkable& origin, Qx3_Linkable& destination,
                   std::int32_t key, const std::string& type_text);
    void remake_over_goto(Qx3_Vs_Diagram& page, std::size_t link);
    void attach_referents(bool ostn_pages);
    void attach_referent(Qx3_Referent& referent, std::int32_t key);
    Qx_Ref<Qx_Component> find_attached(std::int32_t key, int kind);

    Qx3_Project& project3_;
    Qx_Import_Pair_List process_pairs_;
    Qx_Import_Pair_List object_pairs_;
    Qx_Import_Pair_List state_pairs_;
    Qx_Import_Pair_List fact_pairs_;
    Qx_Import_Pair_List diagram_pairs_;
    Qx_Import_Pair_List element_pairs_;
    Qx_Import_Name_List process_names_;
    Qx_Import_Name_List object_names_;
    Qx_Import_Name_List state_names_;
    Qx_Import_Name_List fact_names_;
    Qx_Import_Name_List diagram_names_;
    Qx_Pool_Name_Index name_index_{project_};
    std::uint8_t empty_project_ = 0;
    int abort_before_step_ = 0;
};
