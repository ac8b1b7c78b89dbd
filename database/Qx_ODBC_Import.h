#pragma once

#include "database/Qx_ODBC_Input.h"
#include "neutral_text/Qx_Import_Pair_List.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class ODBC_Result;
class Qx_Info_Component;
class Qx_Pool;
class Qx_Pool_Item;

// The steps shared by every database import: the project row, element rows of a pool kind
// with each element's description, notes, sources and property uses, the Unknowns, and the
// planning database's tasks, start date and resources; the format reader derived from it
// supplies the pool items of a row and the details of its own kinds. Every step reads
// through the table services the reader owns (tables_), which its sections are given too.
class Qx_ODBC_Import : public Qx_ODBC_Input {
public:
    Qx_ODBC_Import(Qx_Project& project, odbcstream& stream, Qx_Job_Status& job_status,
                   Qx_Import_Info& import_info);
    ~Qx_ODBC_Import() override;

    // The rule for an incoming description of a pool item: the import's option, a differing
    // text under "prompt" kept aside for the user's choice.
    virtual void merge_description(Qx_Info_Component& component, std::string_view text);

    // The byte of exactly two characters 0-9 / A-F; -1 for any other text.
    static int hex_pair_value(std::string_view text);
    // The description of task notes stored as hexadecimal RTF: the text between the body
    // marker and the last closing brace, cut at every paragraph mark; what follows the last
    // mark is dropped. Empty when the notes hold no marker or no brace after it. Nothing
    // when a pair is not hexadecimal.
    static std::optional<std::string> task_notes_text(std::string_view hex);
    // The start-date property's description around the joined start dates.
    static std::string start_date_description(std::string_view dates);
    static std::string resource_simulation_text(std::string_view name);

protected:
    // --- the steps a format reader runs
    int read_project_format();
    void read_project_summary();
    // The generic pools' name lists, then the reader's own (build_name_xrefs).
    void build_name_xref_lists();
    void read_pool(Qx_Pool& pool, Qx_Import_Pair_List& pairs, const Qx_Import_Name_List& names,
                   std::string_view kind_word, const char* operation);
    void read_unknowns(std::string_view kind_word, const char* operation);
    // Planning databases: the chosen plan's PROJ_ID is the session's version text.
    void read_planning_pool(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                            const Qx_Import_Name_List& names, std::string_view kind_word,
                            const char* operation);

    // --- what the format reader supplies
    // Makes or finds the pool item of one element row and pairs it with the row's key.
    virtual void read_pool_items(const ODBC_Result& result, std::size_t row, Qx_Pool& pool,
                                 Qx_Import_Pair_List& pairs, const Qx_Import_Name_List& names) = 0;
    virtual void read_class_details(Qx_Pool_Item& item, std::int32_t key);
    virtual void build_name_xrefs() {}

    virtual void read_pool_items_by_kind(const ODBC_Result& result, std::size_t row, Qx_Pool& pool,
                                         Qx_Import_Pair_List& pairs,
                                         const Qx_Import_Name_List& names) = 0;
    virtual void read_class_details_alt(Qx_Pool_Item& item, std::int32_t key);

private:
    void read_pool_details(Qx_Pool& pool, Qx_Import_Pair_List& pairs);
    void read_item_details(Qx_Pool_Item& item, const Qx_Import_Pair_List& pairs);
    void read_description(Qx_Info_Component& component, std::int32_t key);
    void merge_description_alt(Qx_Info_Component& component, std::string_view text);
    void read_planning_pool_details(Qx_Pool& pool, std::string_view kind_word,
                                    Qx_Import_Pair_List& pairs);
    void read_planning_item_details(Qx_Pool_Item& item, std::string_view kind_word,
                                    const Qx_Import_Pair_List& pairs);
    void read_planning_description(Qx_Pool_Item& item, std::string_view kind_word,
                                   std::int32_t key);
    std::string planning_description_text(Qx_Pool_Item& item, std::string_view kind_word,
                                          std::int32_t key);
};
