#pragma once

#include "database/Qx_ODBC_Project_Rows.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx_Import_Pair_List.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ODBC_Result;
class Qx_Glossary;
class Qx_Import_Info;
class Qx_Info_Component;
class Qx_Job_Status;
class Qx_Named_Component;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Project;
class Qx_Property_Mixin;
class Qx_Property_Use;
class odbcstream;

// A whole decimal number of a database cell, blanks around it allowed; nothing for any other
// text or one outside [low, high]. Every number a reader takes from a row goes through it.
std::optional<std::int64_t> cell_number(std::string_view cell, std::int64_t low, std::int64_t high);

// A key cell: a whole number of at least 1, else 0, which names nothing.
std::int32_t key_from_text(std::string_view cell);

// What a database import and each of its section readers read through: the statements and
// rows of our own schema for the project, the numbers and keyword tests of its cells, the
// messages of the import session with the record count shown in the progress box, the name
// lists and id pairs of the generic pools, and the element details every element row has
// (description, notes, sources and property uses). The reader owns one and hands it to its
// sections; it knows neither of them.
//
// Statements name only tables and columns of our own schema; the project name goes in as a
// bound parameter, the version and every key as numbers printed by the program. A version
// text that is not a whole number of at least 1 stops the read before any statement runs.
//
// A read that cannot go on (a statement the database rejects, a row without a column the
// reader needs, a key that is not a number) ends as a stopped import: one message naming the
// table and row, every loop ends at its next test, and what was made stays in the project.
class Qx_ODBC_Tables : public Qx_Pool_Lists {
public:
    // Where the import session keeps the project's name and version texts.
    static constexpr std::size_t project_name_text = 0;
    static constexpr std::size_t project_version_text = 1;
    static constexpr std::size_t project_format_text = 2;
    // The message that carries the text of a stopped read.
    static constexpr std::int32_t stopped_read_code = 0;

    Qx_ODBC_Tables(Qx_Project& project, odbcstream& stream, Qx_Job_Status& job_status,
                   Qx_Import_Info& import_info);
    ~Qx_ODBC_Tables();
    Qx_ODBC_Tables(const Qx_ODBC_Tables&) = delete;
    Qx_ODBC_Tables& operator=(const Qx_ODBC_Tables&) = delete;

    // --- messages: each with the record number at the time
    void add_message(std::int32_t code, const char* text, std::int32_t severity);
    // Ends the read: the message names the place; only the first stop is reported.
    void stop_read(const std::string& text);
    bool read_stopped() const { return stopped_; }
    // True once the user pressed Stop or the read was stopped.
    bool halted() const;
    std::int32_t message_count() const { return message_count_; }
    // The record and message counts shown in the progress box; next_record counts one more
    // record and shows them.
    void show_counts();
    void next_record();

    // --- numbers and words
    // Keyword prefix test: leading blanks skipped, letters compared without case.
    static bool starts_with_keyword(std::string_view keyword, std::string_view text);
    // 1 "Draft", 2 "Recommended", 3 "Publication", else 0.
    static int status_code_from_text(std::string_view text);
    // The project's version parsed once; nothing (and the read stopped) when it is not a
    // whole number of at least 1.
    std::optional<std::int32_t> project_version(std::string_view table = "Project");
    const std::string& project_name() const;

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
    // The stream with its statement reset, for a statement the caller composes from our own
    // words and numbers and runs with run_select.
    odbcstream& new_statement();
    // Runs the statement composed on the stream; the same failure handling.
    std::unique_ptr<ODBC_Result> run_select(std::string_view table);
    // Cells of a row: text, or a number through cell_number; a missing cell or a number out
    // of range stops the read naming table, row and column, and answers nothing.
    std::optional<std::string> cell_text(const ODBC_Result& result, std::string_view table,
                                         std::size_t row, std::size_t column);
    std::optional<std::int32_t> cell_key(const ODBC_Result& result, std::string_view table,
                                         std::size_t row, std::size_t column);
    // The first count cells of a row, or nothing when one is missing (the read is then stopped).
    std::optional<std::vector<std::string>> row_texts(const ODBC_Result& result,
                                                      std::string_view table, std::size_t row,
                                                      std::size_t count);
    // The creator, label and name of a Kalvex_Element row; nothing when one is missing.
    struct Element_Row {
        std::string creator;
        std::string label;
        std::string name;
    };
    std::optional<Element_Row> element_row(const ODBC_Result& result, std::size_t row);

    // --- cross references: the found or linked component comes as a handle
    Qx_Ref<Qx_Pool_Item> find_component_by_key(const Qx_Import_Pair_List& pairs,
                                               std::int32_t old_key);
    Qx_Ref<Qx_Pool_Item> link_named_item(const Qx_Import_Name_List& names, std::string_view name,
                                         Qx_Import_Pair_List& pairs, std::int32_t old_key);
    Qx_Ref<Qx_Pool_Item> find_or_make_pool_item(std::int32_t key, Qx_Pool& pool,
                                                Qx_Import_Pair_List& pairs,
                                                const Qx_Import_Name_List& names);
    // Names a component from its element row unless the key's component or one of that name
    // is known already, then reads its details.
    void read_element_into(Qx_Named_Component& component, std::int32_t key,
                           Qx_Import_Pair_List& pairs, const Qx_Import_Name_List& names);
    int read_element_id(std::int32_t key);
    // The same number without a message: nothing unless exactly one element row holds a number.
    std::optional<std::int32_t> stored_element_id(std::int32_t key);

    // --- element details
    void read_component_details(Qx_Info_Component& component, std::int32_t key);
    std::string read_description_text(std::int32_t key);
    void read_description_plain(Qx_Info_Component& component, std::int32_t key);
    // The import's option applied to an incoming description; with conflict_notes a pool
    // item whose differing text waits for the user's choice is listed in the session.
    void merge_description(Qx_Info_Component& component, std::string_view text,
                           bool conflict_notes);
    void read_notes(Qx_Info_Component& component, std::int32_t key);
    void read_sources(Qx_Info_Component& component, std::int32_t key);
    void read_element_properties(Qx_Property_Mixin& owner, std::int32_t key);
    void copy_attachment_information(Qx_Property_Mixin& owner, Qx_Property_Use& use,
                                     const std::string& earlier) const;
    void set_glossary_text(Qx_Ref<Qx_Glossary>&& held, std::string_view text);

private:
    void read_uses(Qx_Info_Component& component, std::int32_t key, bool notes);

    odbcstream& stream_;
    Qx_Job_Status& job_status_;
    Qx_Project& project_;
    Qx_Import_Info& import_info_;
    std::int32_t record_number_ = 1;
    std::int32_t message_count_ = 0;
    bool stopped_ = false;
    std::optional<std::optional<std::int32_t>> version_;
    Qx_ODBC_Project_Rows project_rows_;
};
