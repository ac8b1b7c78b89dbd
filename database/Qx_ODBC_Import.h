#pragma once

#include "database/Qx_ODBC_Input.h"
#include "database/Qx_ODBC_Project_Rows.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx_Import_Pair_List.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class ODBC_Result;
class Qx_Component;
class Qx_Glossary;
class Qx_Info_Component;
class Qx_Named_Component;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Property_Mixin;
class Qx_Property_Use;

// The table readers shared by every database import: the project row, element rows of a
// pool kind, and each element's description, notes, sources and property uses, tied to the
// components that now stand for them through name lists (existing items of the same name)
// and id pairs (the database's key of an element -> the id of its component).
//
// Statements name only tables and columns of our own schema; the project name goes in as a
// bound parameter, the version and every key as numbers printed by the program. A version
// text that is not a whole number of at least 1 stops the read before any statement runs.
class Qx_ODBC_Import : public Qx_ODBC_Input {
public:
    // Glossary texts longer than this get message 8.
    static constexpr std::size_t glossary_limit = 30720;

    Qx_ODBC_Import(Qx_Project& project, odbcstream& stream, Qx_Job_Status& job_status,
                   Qx_Import_Info& import_info);
    ~Qx_ODBC_Import() override;

    // Keyword prefix test: leading blanks skipped, letters compared without case.
    static bool starts_with_keyword(std::string_view keyword, std::string_view text);
    // 1 "Draft", 2 "Recommended", 3 "Publication", else 0.
    static int status_code_from_text(std::string_view text);

    // The pool's lists, in the order properties, constraints, sources, notes.
    enum class Pool_Kind : int { property = 0, constraint = 1, source = 2, note = 3 };
    Qx_Import_Pair_List& pairs(Pool_Kind kind) { return pairs_[static_cast<int>(kind)]; }
    Qx_Import_Name_List& names(Pool_Kind kind) { return names_[static_cast<int>(kind)]; }

    // The project's version parsed once; nothing (and the read stopped) when it is not a
    // whole number of at least 1.
    std::optional<std::int32_t> project_version(std::string_view table = "Project");
    const std::string& project_name() const;

    // Cross references. The found or linked component comes as a handle.
    Qx_Ref<Qx_Pool_Item> find_component_by_key(const Qx_Import_Pair_List& pairs,
                                               std::int32_t old_key);
    Qx_Ref<Qx_Pool_Item> link_named_item(const Qx_Import_Name_List& names, std::string_view name,
                                         Qx_Import_Pair_List& pairs, std::int32_t old_key);
    void build_name_xref_lists();

    // The project row and element rows.
    int read_project_format();
    void read_project_summary();
    void read_pool(Qx_Pool& pool, Qx_Import_Pair_List& pairs, const Qx_Import_Name_List& names,
                   std::string_view kind_word, const char* operation);
    void read_pool_details(Qx_Pool& pool, Qx_Import_Pair_List& pairs);
    virtual Qx_Ref<Qx_Pool_Item> find_or_make_pool_item(std::int32_t key, Qx_Pool& pool,
                                                        Qx_Import_Pair_List& pairs,
                                                        const Qx_Import_Name_List& names);
    void read_element_into(Qx_Named_Component& component, std::int32_t key,
                           Qx_Import_Pair_List& pairs, const Qx_Import_Name_List& names);
    void read_unknowns(std::string_view kind_word, const char* operation);
    int read_element_id(std::int32_t key);
    // The same number without a message: nothing unless exactly one element row holds a number.
    std::optional<std::int32_t> stored_element_id(std::int32_t key);

    // Element details.
    void read_item_details(Qx_Pool_Item& item, const Qx_Import_Pair_List& pairs);
    void read_component_details(Qx_Info_Component& component, std::int32_t key);
    std::string read_description_text(std::int32_t key);
    void read_description(Qx_Info_Component& component, std::int32_t key);
    void read_description_plain(Qx_Info_Component& component, std::int32_t key);
    virtual void merge_description(Qx_Info_Component& component, std::string_view text);
    virtual void merge_description_alt(Qx_Info_Component& component, std::string_view text);
    void merge_description_plain(Qx_Info_Component& component, std::string_view text);
    virtual void read_notes(Qx_Info_Component& component, std::int32_t key);
    virtual void read_sources(Qx_Info_Component& component, std::int32_t key);
    void read_element_properties(Qx_Property_Mixin& owner, std::int32_t key);
    void copy_attachment_information(Qx_Property_Mixin& owner, Qx_Property_Use& use,
                                     const std::string& earlier);
    void set_glossary_text(Qx_Ref<Qx_Glossary>&& held, std::string_view text);

    // Planning databases: the chosen plan's PROJ_ID is the session's version text.
    void read_planning_pool(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                            const Qx_Import_Name_List& names, std::string_view kind_word,
                            const char* operation);
    void read_planning_pool_details(Qx_Pool& pool, std::string_view kind_word,
                                    Qx_Import_Pair_List& pairs);
    void read_planning_item_details(Qx_Pool_Item& item, std::string_view kind_word,
                                    const Qx_Import_Pair_List& pairs);
    void read_planning_description(Qx_Pool_Item& item, std::string_view kind_word,
                                   std::int32_t key);
    std::string planning_description_text(Qx_Pool_Item& item, std::string_view kind_word,
                                          std::int32_t key);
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

    // --- statements and rows
    // The rows of "SELECT * FROM table WHERE ..." under the caller's conditions, in the order
    // the database gives them; null when the statement yields nothing or failed (then the read
    // is stopped, naming the table). The table is read once per import under its project
    // columns and the rows of a key or word are picked from what was read.
    struct Where {
        std::string_view name_column;
        std::string_view version_column;
        std::string_view key_column; // empty: no key condition
        std::int32_t key = 0;
        std::string_view word_column; // empty: no word condition
        std::string_view word;
    };
    std::unique_ptr<ODBC_Result> select_rows(std::string_view table, const Where& where);
    // Runs a statement the caller composed from our own words and numbers on the stream (the
    // stream is reset first by the caller); the same failure handling.
    std::unique_ptr<ODBC_Result> run_select(std::string_view table);
    // Cells of a row: text, or a number through cell_number; a missing cell or a number out
    // of range stops the read naming table, row and column, and answers nothing.
    std::optional<std::string> cell_text(const ODBC_Result& result, std::string_view table,
                                         std::size_t row, std::size_t column);
    std::optional<std::int32_t> cell_key(const ODBC_Result& result, std::string_view table,
                                         std::size_t row, std::size_t column);

protected:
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
    struct Element_Row {
        std::string creator;
        std::string label;
        std::string name;
    };
    std::optional<Element_Row> element_row(const ODBC_Result& result, std::size_t row);
    void merge_description_mode(Qx_Info_Component& component, std::string_view text,
                                bool conflict_notes);
    void read_uses(Qx_Info_Component& component, std::int32_t key, bool notes);

    Qx_Import_Pair_List pairs_[4];
    Qx_Import_Name_List names_[4];
    std::optional<std::optional<std::int32_t>> version_;
    Qx_ODBC_Project_Rows project_rows_;
};
