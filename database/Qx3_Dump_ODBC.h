#pragma once

#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_ODBC_Attachment_Writer.h"
#include "database/Qx3_ODBC_Diagram_Writer.h"
#include "database/Qx3_ODBC_Display_Writer.h"
#include "database/Qx3_ODBC_Element_Writer.h"
#include "database/Qx3_ODBC_Export_Context.h"
#include "database/Qx3_ODBC_Link_Writer.h"
#include "database/Qx3_ODBC_Pool_Writer.h"
#include "database/Qx3_ODBC_Sim_Writer.h"
#include "model/Qx_Output.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Qx3_Project;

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
//
// The rows are written by table writers over one export context (the project, the stream,
// the key, the job status and the first failure), made here in the order they call each
// other. The context counts the rows and shows that count on the job status; the line count
// this writer inherits stays 0.
class Qx3_Dump_ODBC : public Qx_Output {
public:
    // The section and keys of "vorn.ini" the export keeps.
    static constexpr const char* settings_file = "vorn.ini";
    static constexpr const char* settings_section = "Kalvex Database Export";
    // What Default_Witness_Version holds: the project model keeps no WITNESS version.
    static constexpr int default_witness_version = 0;
    static constexpr int qx_format = 3;

    using Unkept = Qx3_ODBC_Export_Context::Unkept;

    Qx3_Dump_ODBC(Qx3_Project& project, odbcstream& stream, Qx_Job_Status& status,
                  std::int32_t project_version);
    ~Qx3_Dump_ODBC() override;

    void write() override;

    // The rejected statement that stopped the write, if any.
    const std::optional<TXOdbcStm>& failure() const { return ctx_.failure(); }
    // What the write met that the database keeps no place for.
    const Unkept& unkept() const { return ctx_.unkept(); }
    // A line for the cost data the database does not keep and one for the simulation objects
    // it does not give back, with their counts; empty when there is nothing.
    static std::string unkept_line(const Unkept& unkept);
    // The keys of the export settings not written because their value holds a control
    // character (a project's name with a line feed).
    const std::vector<std::string>& settings_left_out() const { return settings_left_out_; }
    // One line naming the settings keys left out; empty when there are none.
    static std::string settings_left_out_line(const std::vector<std::string>& keys);

private:
    void write_project_row();
    void save_export_settings();

    // Declared in the order they are made: each writer holds those above it that it calls.
    Qx3_ODBC_Export_Context ctx_;
    Qx3_ODBC_Element_Writer elements_{ctx_};
    Qx3_ODBC_Pool_Writer pools_{ctx_, elements_};
    Qx3_ODBC_Diagram_Writer diagrams_{ctx_, elements_};
    Qx3_ODBC_Link_Writer links_{ctx_, elements_};
    Qx3_ODBC_Sim_Writer simulation_{ctx_};
    Qx3_ODBC_Attachment_Writer attachments_{ctx_};
    Qx3_ODBC_Display_Writer display_{ctx_};
    std::vector<std::string> settings_left_out_;
};
