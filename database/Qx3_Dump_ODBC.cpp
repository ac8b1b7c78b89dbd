#include "database/Qx3_Dump_ODBC.h"

#include "Odbcstre/ODBC_Class.h"
#include "database/Sql_Row.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "platform/settings/Win_Profile.h"

#include <string>
#include <vector>

namespace {

constexpr unsigned kRecordLabel = 26304;
constexpr unsigned kProjectSummary = 26301;
constexpr unsigned kProjectRow = 29025;

} // namespace

Qx3_Dump_ODBC::Qx3_Dump_ODBC(Qx3_Project& project, odbcstream& stream, Qx_Job_Status& status,
                             std::int32_t project_version)
    : Qx_Output(project, stream, status), project_(project), stream_(stream),
      version_(project_version), project_name_(project.name()) {}

Qx3_Dump_ODBC::~Qx3_Dump_ODBC() = default;

Sql_Row Qx3_Dump_ODBC::begin_row(unsigned statement_id) {
    const char* head = load_res_string(statement_id);
    return Sql_Row(stream_, head != nullptr ? head : "", std::move(spare_shape_));
}

Sql_Row Qx3_Dump_ODBC::begin_row_of(std::initializer_list<unsigned> statement_ids) {
    std::string head;
    for (const unsigned id : statement_ids) {
        const char* piece = load_res_string(id);
        head += piece != nullptr ? piece : "";
    }
    return Sql_Row(stream_, head, std::move(spare_shape_));
}

Sql_Row& Qx3_Dump_ODBC::key(Sql_Row& row, std::uint32_t id) {
    return row.key(id, project_name_, version_);
}

bool Qx3_Dump_ODBC::execute_row(Sql_Row& row, bool close) {
    if (failure_) {
        return false;
    }
    row.finish(false, close);
    const bool queued = stream_.queue_statement(row.shape(), std::move(row.values()));
    spare_shape_ = row.take_shape();
    if (!queued) {
        failure_ = stream_.failure();
        return false;
    }
    show_counts();
    end_line();
    return true;
}

bool Qx3_Dump_ODBC::flush_rows() {
    if (failure_) {
        return false;
    }
    if (!stream_.flush_queued()) {
        failure_ = stream_.failure();
        return false;
    }
    return true;
}

void Qx3_Dump_ODBC::begin_operation(const char* operation) {
    if (flush_rows()) {
        status().set_operation(operation);
    }
}

void Qx3_Dump_ODBC::write() {
    status().set_counter_label(load_res_string(kRecordLabel));
    status().set_operation(load_res_string(kProjectSummary));
    // The walks come back to the same components again and again (a process at each of its
    // uses, both ends of every link, each diagram in the display step): read each once.
    const Qx_Load_Hold hold(project_);
    ODBC_Class& connection = stream_.connection();
    const bool transaction = connection.begin_transaction() != 0;
    write_project_row();

    // Each step shows its own operation texts, and is skipped once the job stopped.
    using Step = void (Qx3_Dump_ODBC::*)();
    static constexpr Step steps[] = {
        &Qx3_Dump_ODBC::write_pools,
        &Qx3_Dump_ODBC::write_note_pool_annotations,
        &Qx3_Dump_ODBC::write_source_pool_annotations,
        &Qx3_Dump_ODBC::write_diagrams,
        &Qx3_Dump_ODBC::write_links,
        &Qx3_Dump_ODBC::write_object_links,
        &Qx3_Dump_ODBC::write_referents,
        &Qx3_Dump_ODBC::write_object_uses,
        &Qx3_Dump_ODBC::write_simulation_info,
        &Qx3_Dump_ODBC::write_attached_files,
        &Qx3_Dump_ODBC::write_display_info,
    };
    for (const Step step : steps) {
        if (stopped()) {
            break;
        }
        (this->*step)();
    }
    flush_rows();
    if (transaction && connection.end_transaction() == 0 && !failure_) {
        failure_ = TXOdbcStm("The export could not be committed.");
    }
    if (!failure_) {
        save_export_settings();
    }
}

void Qx3_Dump_ODBC::write_note_pool_annotations() {
    begin_operation("Element Notes");
    write_pool_annotations(project_.note_pool());
}

void Qx3_Dump_ODBC::write_source_pool_annotations() {
    begin_operation("Element Sources");
    write_pool_annotations(project_.source_pool());
}

void Qx3_Dump_ODBC::write_project_row() {
    std::string description;
    if (Qx_Ref<Qx_Glossary> glossary = project_.load_description()) {
        description = glossary->text();
    }
    Sql_Row row = begin_row(kProjectRow);
    row.optional_text(project_.creator())
        .optional_text(description)
        .text(project_name_)
        .optional_text(project_.used_at())
        .number(default_witness_version)
        .stamp(project_.created())
        .stamp(project_.modified_stamp())
        .number(qx_format)
        .number(version_);
    execute_row(row);
}

void Qx3_Dump_ODBC::save_export_settings() {
    const std::string version = std::to_string(version_);
    // Nothing reads the keys back; a settings file that cannot be written costs nothing more.
    (void)WritePrivateProfileString(settings_section, "Project Name", project_name_.c_str(),
                                    settings_file);
    (void)WritePrivateProfileString(settings_section, "Project Version", version.c_str(),
                                    settings_file);
}

std::string Qx3_Dump_ODBC::unkept_line(const Unkept& unkept) {
    struct Part {
        int count;
        const char* one;
        const char* many;
    };
    const Part parts[] = {
        {unkept.cost_records, "\"@ABC Data\" cost record", "\"@ABC Data\" cost records"},
        {unkept.simulation_objects, "simulation object", "simulation objects"},
        {unkept.simulation_uses, "simulation object use", "simulation object uses"},
    };
    std::vector<std::string> named;
    for (const Part& part : parts) {
        if (part.count > 0) {
            named.push_back(std::to_string(part.count) + " " +
                            (part.count == 1 ? part.one : part.many));
        }
    }
    if (named.empty()) {
        return {};
    }
    std::string line = "The database has no place for ";
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (i > 0) {
            line += i + 1 == named.size() ? " and " : ", ";
        }
        line += named[i];
    }
    return line + ": a Database Import does not bring them back.";
}
