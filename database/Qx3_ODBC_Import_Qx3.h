#pragma once

#include "database/Qx_ODBC_Import.h"
#include "neutral_text/Qx3_Import_Context.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

class Qx3_Import_Info;
class Qx3_ODBC_Diagram_Reader;
class Qx3_ODBC_Display_Reader;
class Qx3_ODBC_Link_Reader;
class Qx3_ODBC_Planning_Link_Reader;
class Qx3_ODBC_Planning_Reader;
class Qx3_ODBC_Pool_Reader;
class Qx3_ODBC_Referent_Reader;
class Qx3_Project;

// Reads a whole IDEF3 project stored in the relational schema back into the open project:
// the pools (matched by name under the import's name-conflict option), the scenario diagrams
// and OSTNs, the project's own texts and attached files, and the elements, links, lanes and
// display records of the diagrams.
//
// The driver runs its steps in a fixed order and looks at the job's Stop flag (and at a
// stopped read) before each one, so a stop lets the running step finish and keeps what was
// made. Every component a lookup or a creator hands out is released by its holder here.
//
// The reader owns its section readers (display records, lanes and attached files; pools and
// elaborations; diagrams and their elements; links; referents; the planning tables and the
// planning links) and runs them in order. Each section is made with the table services it
// reads through (the reader's own, tables_), the import context, the job's progress and the
// sections it calls, each made before it; none of them knows this reader.
class Qx3_ODBC_Import_Qx3 : public Qx_ODBC_Import {
public:
    Qx3_ODBC_Import_Qx3(Qx3_Project& project, odbcstream& stream, Qx_Job_Status& job_status,
                        Qx3_Import_Info& import_info);
    ~Qx3_ODBC_Import_Qx3() override;

    // The import context the sections fill: the name lists and id pairs of the IDEF3 kinds.
    Qx3_Import_Context& context() { return context_; }

    // The IDEF3 rule for an incoming description of a pool item: an empty text changes
    // nothing; under "combine", and for notes and sources under "use incoming", it joins the
    // text there after a line break; otherwise "use incoming" and "prompt" replace it and the
    // other options keep it.
    void merge_description(Qx_Info_Component& component, std::string_view text) override;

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
    // The planning steps after the name lists: pools, scenarios, flow elements and links.
    void read_planning_tables();

    Qx3_Import_Context context_;
    // In the order they are made: each after the sections it is given.
    std::unique_ptr<Qx3_ODBC_Display_Reader> display_;
    std::unique_ptr<Qx3_ODBC_Pool_Reader> pools_;
    std::unique_ptr<Qx3_ODBC_Diagram_Reader> diagrams_;
    std::unique_ptr<Qx3_ODBC_Link_Reader> links_;
    std::unique_ptr<Qx3_ODBC_Referent_Reader> referents_;
    std::unique_ptr<Qx3_ODBC_Planning_Reader> planning_;
    std::unique_ptr<Qx3_ODBC_Planning_Link_Reader> planning_links_;
};
