// libFuzzer target: the IDEF3 database reader on rows with arbitrary values. The input fills the
// project, element, pool detail, description, diagram, attached-file and display tables, and the
// tables of the diagram elements, links, referents, elaborations and lanes, of a template copy
// (each cell NULL, "P" (the project name), a small number, a number of the whole 32-bit range, or a
// short text with any bytes); the whole reader then runs over them under the name-conflict and id
// options the input chooses, and the display readers, over table services of their own, run on a
// process use and a link for a small key. Every message counted must be in the session, and a
// stopped read must say why.
#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_ODBC_Display_Reader.h"
#include "database/Qx3_ODBC_Import_Qx3.h"
#include "database/Qx_ODBC_Tables.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "tests/fuzz/Fuzz_Numbers.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Odbc_Test_Source.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* tables[] = {
    "Project", "Kalvex_Element", "Process", "Object_Pool_Item", "OS_Constraint", "Description",
    "Scenario_Diagram", "OSTN_Diagram", "Attached_File", "Attached_File_in_Project", "Linkable_CDI",
    "Link_CDI",
    // The diagram elements, links, referents, elaborations and lanes.
    "Process_Use", "Object_State_Use", "Child_PFD", "OSTN_Child_Diagram", "Junction", "Link",
    "Referent", "Ref_In_Scenario", "Ref_In_OSTN", "Referenced_Kalvex_Element",
    "Ref_atch_to_Process_Use", "Ref_atch_to_Link", "Ref_atch_to_Junction",
    "Ref_atch_to_Transition_Arc", "Element_Elaboration", "Object_used_in_Elab", "Fact_used_in_Elab",
    "Constraint_used_in_Elab", "Object_Use", "Swim_Lane_CDI", "Swim_Lane_Vert_CDI"};
constexpr int columns[] = {9,  10, 4, 7, 7, 4, 14, 12, 5, 4, 22, 17, 11, 9, 10, 10, 12,
                           10, 4,  6, 6, 6, 6, 6,  6,  6, 6, 6,  6,  6,  9, 17, 17};
static_assert(std::size(tables) == std::size(columns));
constexpr std::size_t max_text = 24;
constexpr const char* dsn = "Kx Idef3 Import Fuzz";

const std::string& database_file() {
    static const std::string file = [] {
        const std::string path = odbc_test::folder() + "/idef3_import_fuzz.db";
        sqlite3* db = nullptr;
        std::ifstream in(KX_SCHEMA_FILE);
        std::stringstream schema;
        schema << in.rdbuf();
        unlink(path.c_str());
        if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, schema.str().c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            std::abort();
        }
        sqlite3_close(db);
        if (!odbc_test::add_sqlite_source(dsn, path)) {
            std::abort();
        }
        return path;
    }();
    return file;
}

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t byte() {
        if (size == 0) {
            return 0;
        }
        --size;
        return *data++;
    }
};

// One cell: NULL, "P" (the project name), a small number, a number of the whole 32-bit range,
// or a short text of any bytes.
void bind_cell(sqlite3_stmt* statement, int index, Input& in) {
    const std::uint8_t kind = in.byte() % 6;
    if (kind == 0) {
        sqlite3_bind_null(statement, index);
    } else if (kind == 1) {
        sqlite3_bind_text(statement, index, "P", -1, SQLITE_TRANSIENT);
    } else if (kind == 2) {
        sqlite3_bind_int(statement, index, in.byte() % 8);
    } else if (kind == 5) {
        sqlite3_bind_int(statement, index, fuzz_whole_number([&in] { return in.byte(); }));
    } else {
        std::string text;
        const std::size_t length = in.byte() % max_text;
        for (std::size_t i = 0; i < length && in.size > 0; ++i) {
            text += static_cast<char>(in.byte());
        }
        sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
}

void fill(Input& in) {
    sqlite3* db = nullptr;
    if (sqlite3_open(database_file().c_str(), &db) != SQLITE_OK) {
        std::abort();
    }
    for (std::size_t t = 0; t < std::size(tables); ++t) {
        (void)sqlite3_exec(db, (std::string("DELETE FROM ") + tables[t]).c_str(), nullptr, nullptr,
                           nullptr);
        std::string insert = std::string("INSERT INTO ") + tables[t] + " VALUES (";
        for (int c = 0; c < columns[t]; ++c) {
            insert += c == 0 ? "?" : ",?";
        }
        insert += ")";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, insert.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            std::abort();
        }
        const int rows = in.byte() % 4;
        for (int r = 0; r < rows; ++r) {
            for (int c = 1; c <= columns[t]; ++c) {
                bind_cell(statement, c, in);
            }
            sqlite3_step(statement);
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    const std::uint8_t mode = in.byte();
    const std::int32_t display_key = in.byte() % 8;
    fill(in);
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
    if (!succeeded(status)) {
        return 0;
    }
    Qx3_Import_Info info;
    constexpr std::int32_t name_options[] = {0, 1, 3, 0};
    info.merge_mode = name_options[mode % 4];
    info.id_conflict_mode = (mode >> 2) % 2;
    info.appending = (mode >> 3) % 2;
    info.texts[Qx_ODBC_Tables::project_name_text] = "P";
    info.texts[Qx_ODBC_Tables::project_version_text] = (mode & 0x80) != 0 ? "1x" : "1";
    if ((mode & 0x40) != 0) {
        // A namesake in every IDEF3 pool and a diagram of the same name.
        (void)project->create_uob("P");
        (void)project->create_object("P");
        (void)project->create_state("P");
    }
    Recording_Toolkit toolkit;
    Qx_Job_Status job;
    int counted = 0;
    bool stopped = false;
    {
        ODBC_Class connection(dsn, toolkit);
        if (connection.connected() == 0) {
            std::abort();
        }
        odbcstream stream(connection);
        Qx3_ODBC_Import_Qx3 reader(*project, stream, job, info);
        reader.import_own_schema();
        Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("F");
        Qx_Ref<Qx3_UOB> uob = project->create_uob("U");
        Qx_Ref<Qx3_Uob_Use> first = project->create_uob_use(*uob, *flow, false);
        Qx_Ref<Qx3_Uob_Use> second = project->create_uob_use(*uob, *flow, false);
        Qx_Ref<Qx3_PF_Link> link = project->create_pf_link(*flow, *first, *second);
        Qx_ODBC_Tables display_tables(*project, stream, job, info);
        if (first && link) {
            Qx3_ODBC_Display_Reader display(display_tables, reader.context());
            display.read_linkable_display_record(*first, display_key);
            display.read_link_display_record(*link, display_key);
        }
        counted = reader.tables().message_count() + display_tables.message_count();
        stopped = reader.tables().read_stopped() || display_tables.read_stopped();
    }
    if (counted != info.messages.count()) {
        std::abort();
    }
    bool said_why = false;
    for (auto* node = info.messages.head(); node != nullptr; node = node->next) {
        said_why = said_why || (node->item->code() == 0 && !node->item->text.empty());
    }
    if (stopped && !said_why) {
        std::abort();
    }
    return 0;
}
