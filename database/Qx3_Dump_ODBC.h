#pragma once

#include "Odbcstre/Odbcstrm.h"
#include "model/Qx_Output.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Qx3_Object;
class Qx3_Project;
class Qx3_State;
class Qx3_UOB;
class Qx_Component;
class Qx_Constraint;
class Qx_Info_Component;
class Qx_Named_Component;
class Qx_Note;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Property;
class Qx_Source;
class Sql_Row;
template <class T> class Qx_TList;

// Writes one IDEF3 project into the relational schema (the tables of database/schema) through
// a statement stream: the Project row, then the export steps in their fixed order, each
// skipped once the job's abort flag is set, then the export settings in "vorn.ini".
//
// Every row is keyed by the component's id, the project's name and the version the export
// was given, so one database holds any number of stored projects. Model texts reach the
// database only as bound parameters.
//
// The whole write is one transaction, committed however it ends. The first statement the
// database rejects stops the writer: the rows before it stay, nothing after it is written
// (nor the settings), and failure() describes it for the caller, which reports it.
class Qx3_Dump_ODBC : public Qx_Output {
public:
    // The section and keys of "vorn.ini" the export keeps.
    static constexpr const char* settings_file = "vorn.ini";
    static constexpr const char* settings_section = "Kalvex Database Export";
    // What Default_Witness_Version holds: the project model keeps no WITNESS version.
    static constexpr int default_witness_version = 0;
    static constexpr int qx_format = 3;

    Qx3_Dump_ODBC(Qx3_Project& project, odbcstream& stream, Qx_Job_Status& status,
                  std::int32_t project_version);
    ~Qx3_Dump_ODBC() override;

    void write() override;

    // The rejected statement that stopped the write, if any.
    const std::optional<TXOdbcStm>& failure() const { return failure_; }

    // The enumeration words of Object_Pool_Item; empty for a value the model does not use.
    static std::string_view simulation_kind_word(std::int32_t kind);
    static std::string_view object_role_word(std::int32_t role);

private:
    // True once the user stopped the job or a statement failed: every walk ends there.
    bool stopped() const { return aborted() || failure_.has_value(); }
    // Executes the composed statement, then counts it: the counts shown lag one behind.
    bool execute_row(Sql_Row& row);
    Sql_Row begin_row(unsigned statement_id);
    Sql_Row& key(Sql_Row& row, std::uint32_t id);

    void write_project_row();
    void save_export_settings();

    // Step 1 and its rows.
    void write_pools();
    void write_pool(Qx_Pool& pool, const char* operation);
    void write_named_element_row(Qx_Named_Component& item);
    void write_pool_item_rows(Qx_Pool_Item& item);
    void write_process_rows(Qx3_UOB& process);
    void write_process_objects(Qx3_UOB& process);
    void write_state_rows(Qx3_State& state);
    void write_state_constraints(Qx3_State& state, const char* list_name,
                                 std::unique_ptr<Qx_TList<Qx_Constraint>> constraints);
    void write_object_rows(Qx3_Object& object);
    void write_property_rows(Qx_Property& property);
    void write_data_type_rows(Qx_Property& property);
    [[nodiscard]] bool type_is_stored(std::string_view type, bool in_this_project);
    void write_key_row(unsigned statement_id, const Qx_Component& component);

    // Steps 2 and 3, and the note and source rows of every writer.
    void write_pool_annotations(Qx_Pool& pool);
    void write_annotations(Qx_Info_Component& owner);
    void write_element_notes(std::unique_ptr<Qx_TList<Qx_Note>> notes, const Qx_Component& owner);
    void write_element_sources(std::unique_ptr<Qx_TList<Qx_Source>> sources,
                               const Qx_Component& owner);

    Qx3_Project& project_;
    odbcstream& stream_;
    std::int32_t version_;
    std::string project_name_;
    std::optional<TXOdbcStm> failure_;
};
