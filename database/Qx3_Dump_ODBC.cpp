#include "database/Qx3_Dump_ODBC.h"

#include "Odbcstre/ODBC_Class.h"
#include "database/Sql_Row.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "platform/settings/Win_Profile.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr unsigned kRecordLabel = 26304;
constexpr unsigned kProjectSummary = 26301;
constexpr unsigned kProjectRow = 29025;

} // namespace

Qx3_Dump_ODBC::Qx3_Dump_ODBC(Qx3_Project& project, odbcstream& stream, Qx_Job_Status& status,
                             std::int32_t project_version)
    : Qx_Output(project, stream, status), ctx_(project, stream, status, project_version) {}

Qx3_Dump_ODBC::~Qx3_Dump_ODBC() = default;

void Qx3_Dump_ODBC::write() {
    status().set_counter_label(load_res_string(kRecordLabel));
    status().set_operation(load_res_string(kProjectSummary));
    // The walks come back to the same components again and again (a process at each of its
    // uses, both ends of every link, each diagram in the display step): read each once.
    const Qx_Load_Hold hold(ctx_.project());
    ODBC_Class& connection = ctx_.stream().connection();
    const bool transaction = connection.begin_transaction() != 0;
    write_project_row();

    // Each step shows its own operation texts, and is skipped once the job stopped.
    using Step = void (*)(Qx3_Dump_ODBC&);
    static constexpr Step steps[] = {
        [](Qx3_Dump_ODBC& dump) { dump.pools_.write_pools(); },
        [](Qx3_Dump_ODBC& dump) { dump.pools_.write_note_pool_annotations(); },
        [](Qx3_Dump_ODBC& dump) { dump.pools_.write_source_pool_annotations(); },
        [](Qx3_Dump_ODBC& dump) { dump.diagrams_.write_diagrams(); },
        [](Qx3_Dump_ODBC& dump) { dump.links_.write_links(); },
        [](Qx3_Dump_ODBC& dump) { dump.links_.write_object_links(); },
        [](Qx3_Dump_ODBC& dump) { dump.links_.write_referents(); },
        [](Qx3_Dump_ODBC& dump) { dump.links_.write_object_uses(); },
        [](Qx3_Dump_ODBC& dump) { dump.simulation_.write_simulation_info(); },
        [](Qx3_Dump_ODBC& dump) { dump.attachments_.write_attached_files(); },
        [](Qx3_Dump_ODBC& dump) { dump.display_.write_display_info(); },
    };
    for (const Step step : steps) {
        if (ctx_.stopped()) {
            break;
        }
        step(*this);
    }
    ctx_.flush_rows();
    if (transaction && connection.end_transaction() == 0 && !ctx_.failed()) {
        ctx_.fail(TXOdbcStm("The export could not be committed."));
    }
    if (!ctx_.failed()) {
        save_export_settings();
    }
}

void Qx3_Dump_ODBC::write_project_row() {
    Qx3_Project& project = ctx_.project();
    std::string description;
    if (Qx_Ref<Qx_Glossary> glossary = project.load_description()) {
        description = glossary->text();
    }
    Sql_Row row = ctx_.begin_row(kProjectRow);
    row.optional_text(project.creator())
        .optional_text(description)
        .text(ctx_.project_name())
        .optional_text(project.used_at())
        .number(default_witness_version)
        .stamp(project.created())
        .stamp(project.modified_stamp())
        .number(qx_format)
        .number(ctx_.version());
    ctx_.execute_row(row);
}

void Qx3_Dump_ODBC::save_export_settings() {
    const std::string version = std::to_string(ctx_.version());
    const std::pair<const char*, std::string> entries[] = {
        {"Project Name", ctx_.project_name()},
        {"Project Version", version},
    };
    // Nothing reads the keys back; a settings file that cannot be written costs nothing more.
    // A refused value is told: the user would otherwise look for it there.
    for (const auto& [key, value] : entries) {
        if (write_profile_string(settings_section, key, value.c_str(), settings_file) ==
            Profile_Write::refused) {
            settings_left_out_.emplace_back(key);
        }
    }
}

std::string Qx3_Dump_ODBC::settings_left_out_line(const std::vector<std::string>& keys) {
    if (keys.empty()) {
        return {};
    }
    std::string names;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            names += i + 1 == keys.size() ? " and " : ", ";
        }
        names += "\"" + keys[i] + "\"";
    }
    const bool one = keys.size() == 1;
    return std::string(one ? "The setting " : "The settings ") + names + (one ? " was" : " were") +
           " not written to " + settings_file +
           ": a line break or other control character cannot be kept there.";
}

// In the words of the dialogs that edit what is meant: a component's cost data, and the
// simulation objects of objects and of their uses in a process's elaboration alike.
std::string Qx3_Dump_ODBC::unkept_line(const Unkept& unkept) {
    std::string lines;
    if (unkept.cost_records > 0) {
        lines += "The database has no place for the cost data of " +
                 std::to_string(unkept.cost_records) +
                 (unkept.cost_records == 1 ? " process or object" : " processes and objects") +
                 ": the project file keeps it.";
    }
    const int simulation = unkept.simulation_objects + unkept.simulation_uses;
    if (simulation > 0) {
        lines += lines.empty() ? "" : "\n";
        lines += std::to_string(simulation) +
                 (simulation == 1 ? " simulation object is" : " simulation objects are") +
                 " written to the database, but a Database Import does not read " +
                 (simulation == 1 ? "it" : "them") + " back: the project file keeps " +
                 (simulation == 1 ? "it." : "them.");
    }
    return lines;
}
