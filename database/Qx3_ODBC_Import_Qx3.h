#pragma once

#include "database/Qx_ODBC_Import.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Context.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class Qx3_Import_Info;
class Qx3_Link;
class Qx3_Linkable;
class Qx3_Object;
class Qx3_Project;
enum class Qx3_Junction_Fan : std::int32_t;
enum class Qx3_Junction_Type : std::int32_t;
enum class Qx3_Link_Type : std::int32_t;
template <class T> class W_TList;
class Qx3_ODBC_Diagram_Reader;
class Qx3_ODBC_Display_Reader;
class Qx3_ODBC_Link_Reader;
class Qx3_ODBC_Planning_Link_Reader;
class Qx3_ODBC_Planning_Reader;
class Qx3_ODBC_Pool_Reader;
class Qx3_ODBC_Referent_Reader;
class Qx3_ODBC_Section;

// Reads a whole IDEF3 project stored in the relational schema back into the open project:
// the pools (matched by name under the import's name-conflict option), the scenario diagrams
// and OSTNs, the project's own texts and attached files, and the elements, links, lanes and
// display records of the diagrams.
//
// The driver runs its steps in a fixed order and looks at the job's Stop flag (and at a
// stopped read) before each one, so a stop lets the running step finish and keeps what was
// made. Every component a lookup or a creator hands out is released by its holder here.
//
// The reader is the front of its section readers (pools and elaborations, diagrams and their
// elements, display records and lanes, links, referents, and the planning tables), which share
// its import context and read through its statements.
class Qx3_ODBC_Import_Qx3 : public Qx_ODBC_Import {
public:
    Qx3_ODBC_Import_Qx3(Qx3_Project& project, odbcstream& stream, Qx_Job_Status& job_status,
                        Qx3_Import_Info& import_info);
    ~Qx3_ODBC_Import_Qx3() override;

    Qx3_Import_Context& context() { return context_; }
    Qx3_ODBC_Pool_Reader& pools() { return *pools_; }
    Qx3_ODBC_Diagram_Reader& diagrams() { return *diagrams_; }
    Qx3_ODBC_Display_Reader& display() { return *display_; }
    Qx3_ODBC_Link_Reader& links() { return *links_; }
    Qx3_ODBC_Referent_Reader& referents() { return *referents_; }
    Qx3_ODBC_Planning_Reader& planning() { return *planning_; }
    Qx3_ODBC_Planning_Link_Reader& planning_links() { return *planning_links_; }

    // --- driver steps, each by its section
    void read_scenario_diagrams();
    void read_ostns();
    void read_uses_and_junctions();
    void read_ostn_elements();
    void read_scenario_referents();
    void read_ostn_referents();
    void read_links();
    // The attachments in the scenarios, then in the OSTNs.
    void read_referent_attachments();
    void read_elaborations();
    void read_project_attached_files();

    // --- pool items
    void merge_description(Qx_Info_Component& component, std::string_view text) override;
    // The first keyword of the table that text begins with sets the object's kind or role;
    // false when none matches.
    static bool apply_object_keyword(Qx3_Object& object, std::string_view text);

    // --- display records: called by the element and link readers right after making one
    void read_linkable_display_record(Qx3_Linkable& element, std::int32_t key);
    void read_link_display_record(Qx3_Link& link, std::int32_t key);

    // --- attached files
    void read_attached_files(Qx_Property_Mixin& owner, std::int32_t key);
    // The stored paths in front of lines, the last path first, each unless empty or already
    // there (case and leading blanks ignored); lines keeps its order behind them.
    static void merge_attachment_paths(W_TList<std::string>& lines,
                                       const std::vector<std::string>& paths);

    // --- the words of the element tables
    // 0 fan-in, 1 fan-out; fan-out and message 7 for a text that names neither.
    Qx3_Junction_Fan fan_from_text(std::string_view text);
    // 0 to 4 by the logic and synchronisation words; Async. AND and message 7 otherwise.
    Qx3_Junction_Type junction_type_from_text(std::string_view logic, std::string_view synch);
    // 1 Precedence, 2 Relational, 3 Object Flow; Precedence and message 7 otherwise.
    Qx3_Link_Type link_type_from_text(std::string_view text);
    // The type of a Ref_Type text; Informational and message 7 for an unknown one.
    std::int32_t referent_type_from_text(std::string_view text);

protected:
    void read_own_schema() override;
    void read_planning_database() override;
    void read_pool_items(const ODBC_Result& result, std::size_t row, Qx_Pool& pool,
                         Qx_Import_Pair_List& pairs, const Qx_Import_Name_List& names) override;
    void read_pool_items_by_kind(const ODBC_Result& result, std::size_t row, Qx_Pool& pool,
                                 Qx_Import_Pair_List& pairs,
                                 const Qx_Import_Name_List& names) override;
    void read_class_details(Qx_Pool_Item& item, std::int32_t key) override;
    void read_class_details_alt(Qx_Pool_Item& item, std::int32_t key) override;
    void build_name_xrefs() override;

private:
    // The sections read through the reader's own statements and rows.
    friend class Qx3_ODBC_Section;
    friend class Qx3_ODBC_Pool_Reader;
    friend class Qx3_ODBC_Diagram_Reader;
    friend class Qx3_ODBC_Display_Reader;
    friend class Qx3_ODBC_Link_Reader;
    friend class Qx3_ODBC_Referent_Reader;
    friend class Qx3_ODBC_Planning_Reader;
    friend class Qx3_ODBC_Planning_Link_Reader;

    void run_step(void (Qx3_ODBC_Import_Qx3::*step)());

    Qx3_Import_Context context_;
    std::unique_ptr<Qx3_ODBC_Pool_Reader> pools_;
    std::unique_ptr<Qx3_ODBC_Diagram_Reader> diagrams_;
    std::unique_ptr<Qx3_ODBC_Display_Reader> display_;
    std::unique_ptr<Qx3_ODBC_Link_Reader> links_;
    std::unique_ptr<Qx3_ODBC_Referent_Reader> referents_;
    std::unique_ptr<Qx3_ODBC_Planning_Reader> planning_;
    std::unique_ptr<Qx3_ODBC_Planning_Link_Reader> planning_links_;
};
