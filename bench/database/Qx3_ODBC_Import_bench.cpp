// The database import of a whole stored project against the same SELECTs run the most direct
// way: raw ODBC, each statement shape prepared once with its project name, version and key as
// bound parameters, every row fetched with every cell, in one transaction. Both read the same
// SQLite file, written once (untimed) by the export from generated process flows: chains of
// process uses with nested fan-out and fan-in junctions, a few unconnected uses, and a
// referent attached to every tenth use and link. The import builds the project anew in each
// iteration; the reference only reads.
//
// KX_BENCH_SMOKE=1 shrinks the project to a few dozen uses.
#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_Dump_ODBC.h"
#include "database/Qx3_ODBC_Import_Qx3.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "tests/idef3/Flow_Generator.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Odbc_Test_Source.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kElementsPerFlow = 60;
constexpr const char* kProjectName = "Bench Plant";
constexpr std::int32_t kVersion = 1;

bool smoke() {
    return std::getenv("KX_BENCH_SMOKE") != nullptr;
}

std::unique_ptr<Qx3_Project> new_project() {
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
    return succeeded(status) ? std::move(project) : nullptr;
}

// Generated flows until the project holds at least uses process uses.
std::unique_ptr<Qx3_Project> make_project(int uses) {
    auto project = new_project();
    if (!project) {
        return nullptr;
    }
    project->set_name(kProjectName);
    int made = 0;
    for (std::uint32_t seed = 1; made < uses; ++seed) {
        Flow_Generator generator(*project, seed);
        Qx3_Process_Flow* flow = generator.build(kElementsPerFlow, 0, 2);
        (void)generator.attach_referents(10);
        made += flow->uob_uses()->count();
    }
    return project;
}

// The stored project in a template copy behind its own data source, written once.
struct Source {
    Scratch_Dir scratch;
    std::string dsn;
    int uses = 0;

    explicit Source(int size) {
        static int serial = 0;
        dsn = "Kx Import Bench " + std::to_string(++serial);
        const std::string file = scratch.file("stored.db");
        if (!odbc_test::copy_file(KX_TEMPLATE_DATABASE, file) ||
            !odbc_test::add_sqlite_source(dsn, file)) {
            dsn.clear();
            return;
        }
        auto project = make_project(size);
        uses = project->list_uob_uses()->count();
        Recording_Toolkit toolkit;
        Qx_Job_Status status;
        ODBC_Class connection(dsn.c_str(), toolkit);
        odbcstream stream(connection);
        Qx3_Dump_ODBC writer(*project, stream, status, kVersion);
        writer.write();
        if (writer.failure().has_value()) {
            dsn.clear();
        }
    }
};

Source& source_of(int size) {
    static std::map<int, std::unique_ptr<Source>> sources;
    auto& source = sources[size];
    if (!source) {
        source = std::make_unique<Source>(size);
    }
    return *source;
}

// --- the reference: raw ODBC

class Raw_Reader {
public:
    explicit Raw_Reader(const std::string& dsn) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        SQLConnect(dbc_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(dsn.c_str())), SQL_NTS,
                   nullptr, 0, nullptr, 0);
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    }
    ~Raw_Reader() {
        for (auto& [text, statement] : prepared_) {
            SQLFreeHandle(SQL_HANDLE_STMT, statement);
        }
        SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT);
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    Raw_Reader(const Raw_Reader&) = delete;
    Raw_Reader& operator=(const Raw_Reader&) = delete;

    using Rows = std::vector<std::vector<std::string>>;

    // SELECT * FROM table WHERE name_column = ? AND version_column = ? [AND key_column = ?]
    // [AND word_column = ?], prepared the first time.
    Rows select(const std::string& table, const std::string& name_column,
                const std::string& version_column, const std::string& key_column = {},
                const std::string& key = {}, const std::string& word_column = {},
                const std::string& word = {}) {
        std::string text = "SELECT * FROM " + table + " WHERE " + name_column + " = ? AND " +
                           version_column + " = ?";
        // The version is a number, as the import's statements carry it; the rest are texts.
        SQLINTEGER version = kVersion;
        std::vector<std::string> values{kProjectName};
        if (!key_column.empty()) {
            text += " AND " + key_column + " = ?";
            values.push_back(key);
        }
        if (!word_column.empty()) {
            text += " AND " + word_column + " = ?";
            values.push_back(word);
        }
        SQLHSTMT& statement = prepared_[text];
        if (statement == SQL_NULL_HSTMT) {
            SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &statement);
            SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
        }
        std::vector<SQLLEN> lengths(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Parameter 2 is the version; the texts take 1, 3 and 4.
            const auto column = static_cast<SQLUSMALLINT>(i == 0 ? 1 : i + 2);
            lengths[i] = static_cast<SQLLEN>(values[i].size());
            SQLBindParameter(statement, column, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                             values[i].size() + 1, 0, values[i].data(), lengths[i], &lengths[i]);
        }
        SQLBindParameter(statement, 2, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &version, 0,
                         nullptr);
        Rows rows;
        if (!SQL_SUCCEEDED(SQLExecute(statement))) {
            return rows;
        }
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement, &columns);
        char buffer[4096];
        while (SQL_SUCCEEDED(SQLFetch(statement))) {
            std::vector<std::string> row;
            for (SQLUSMALLINT c = 1; c <= columns; ++c) {
                std::string cell;
                SQLLEN length = 0;
                SQLRETURN got = SQL_SUCCESS;
                while ((got = SQLGetData(statement, c, SQL_C_CHAR, buffer, sizeof buffer,
                                         &length)) != SQL_NO_DATA &&
                       SQL_SUCCEEDED(got)) {
                    if (length == SQL_NULL_DATA) {
                        break;
                    }
                    const auto part = length == SQL_NO_TOTAL || length >= SQLLEN{sizeof buffer}
                                          ? sizeof buffer - 1
                                          : static_cast<std::size_t>(length);
                    cell.append(buffer, part);
                    if (got == SQL_SUCCESS) {
                        break;
                    }
                }
                row.push_back(std::move(cell));
            }
            rows.push_back(std::move(row));
        }
        SQLCloseCursor(statement);
        return rows;
    }

private:
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    std::map<std::string, SQLHSTMT> prepared_;
};

// The SELECTs the import runs for a project of this kind, in its order.
std::size_t reference_read(const std::string& dsn) {
    Raw_Reader raw(dsn);
    std::size_t rows = 0;
    auto count = [&rows](const Raw_Reader::Rows& got) {
        rows += got.size();
        return got;
    };
    auto element = [&](const std::string& key, bool notes_and_sources) {
        (void)count(raw.select("Description", "Project_Name", "Project_Version",
                               "Qx_Component_Hexaity", key));
        if (notes_and_sources) {
            (void)count(raw.select("Element_Note", "has_Project_Name", "has_Project_Version",
                                   "has_Qx_Component_Hexaity", key));
            (void)count(raw.select("Element_Source", "Project_Name", "Project_Version",
                                   "Qx_Component_Hexaity", key));
        }
        (void)count(raw.select("Property_of_Element", "EL_Project_Name", "EL_Project_Version",
                               "EL_Hex", key));
    };
    auto attached = [&](const std::string& key) {
        (void)count(raw.select("Attached_File", "Project_Name", "Project_Version",
                               "Qx_Component_Hexaity", key));
    };
    auto display = [&](const char* table, const std::string& key) {
        (void)count(raw.select(table, "Project_Name", "Project_Version", "Qx_Comp_Hex", key));
    };
    (void)count(raw.select("Project", "Project_Name", "Project_Version"));
    for (const char* kind : {"Process", "Object", "State", "Fact", "Constraint", "Property",
                             "Source", "Note", "Unknown"}) {
        const auto items = count(raw.select("Kalvex_Element", "Project_Name", "Project_Version", {},
                                            {}, "Kalvex_Element_Type", kind));
        for (const auto& item : items) {
            attached(item[0]);
        }
        for (const auto& item : items) {
            element(item[0], true);
            if (std::string(kind) == "Process") {
                (void)count(raw.select("Process", "Project_Name", "Project_Version",
                                       "Qx_Component_Hexaity", item[0]));
            }
        }
    }
    for (const auto& flow : count(raw.select("Scenario_Diagram", "Proj_Name", "Proj_Ver"))) {
        const std::string& key = flow[11];
        display("Swim_Lane_CDI", key);
        display("Swim_Lane_Vert_CDI", key);
        (void)count(raw.select("Kalvex_Element", "Project_Name", "Project_Version",
                               "Qx_Component_Hexaity", key));
        element(key, true);
        attached(key);
    }
    for (const auto& use : count(raw.select("Process_Use", "is_Project_Name", "is_Project_Ver"))) {
        const std::string& key = use[2];
        element(key, true);
        display("Linkable_CDI", key);
        attached(key);
        (void)count(raw.select("Child_PFD", "is_a_Project_Name", "parent_Project_Version",
                               "parent_Qx_Component_Hexaity", key));
        (void)count(raw.select("Kalvex_Element", "Project_Name", "Project_Version",
                               "Qx_Component_Hexaity", key));
    }
    for (const auto& junction : count(raw.select("Junction", "Project_Name", "Project_Version"))) {
        element(junction[6], true);
        display("Linkable_CDI", junction[6]);
        attached(junction[6]);
    }
    (void)count(raw.select("OSTN_Diagram", "Proj_Name", "Proj_Ver"));
    (void)count(raw.select("Object_State_Use", "Project_Name", "Project_Version"));
    const auto referents =
        count(raw.select("Ref_In_Scenario", "PFD_Project_Name", "PFD_Project_Version"));
    for (const auto& referent : referents) {
        const std::string& key = referent[0];
        (void)count(raw.select("Referenced_Kalvex_Element", "ref_to_Project_Name",
                               "ref_to_Project_Version", "ref_to_Qx_Comp_Hex", key));
        (void)count(
            raw.select("Referent", "Project_Name", "Project_Version", "Qx_Component_Hexaity", key));
        element(key, true);
        display("Linkable_CDI", key);
        attached(key);
    }
    (void)count(raw.select("Ref_In_OSTN", "OSTN_Project_Name", "OSTN_Project_Version"));
    for (const auto& link : count(raw.select("Link", "is_Project_Name", "is_Project_Version"))) {
        element(link[1], false);
        display("Link_CDI", link[1]);
    }
    for (const auto& referent :
         count(raw.select("Ref_In_Scenario", "PFD_Project_Name", "PFD_Project_Version"))) {
        for (const auto& [table, column] :
             {std::pair{"Ref_atch_to_Process_Use", "Attch_RefQx_Comp_Hex"},
              {"Ref_atch_to_Link", "Attch_RefQx_Component_Hexaity"},
              {"Ref_atch_to_Junction", "Attch_RefQx_Component_Hexaity"},
              {"Ref_atch_to_Transition_Arc", "Attch_RefQx_Component_Hexaity"}}) {
            if (count(raw.select(table, "Attch_RefProject_Name", "Attch_RefProject_Version", column,
                                 referent[0]))
                    .size() == 1) {
                break;
            }
        }
    }
    (void)count(raw.select("Ref_In_OSTN", "OSTN_Project_Name", "OSTN_Project_Version"));
    for (const auto& elaboration :
         count(raw.select("Element_Elaboration", "is_an_Project_Name", "is_an_Project_Version"))) {
        const std::string& key = elaboration[0];
        for (const auto& object : count(raw.select("Object_used_in_Elab", "Elem_Elab_Project_Name",
                                                   "Elem_Elab_Project_Version",
                                                   "Elem_Elab_Qx_Component_Hexaity", key))) {
            for (const auto& use : count(raw.select("Object_Use", "Obj_Pool_Item_Project_Name",
                                                    "Obj_Pool_Item_Project_Version",
                                                    "Obj_Pool_Item_Hex", object[3]))) {
                attached(use[6]);
                element(use[6], false);
            }
        }
        (void)count(raw.select("Fact_used_in_Elab", "Elem_Elab_Project_Name",
                               "Elem_Elab_Project_Version", "Elem_Elab_Qx_Comp_Hex", key));
        (void)count(raw.select("Constraint_used_in_Elab", "Elem_Elab_Project_Name",
                               "Elem_Elab_Project_Version", "Elem_Elab_Qx_Comp_Hex", key));
    }
    (void)count(raw.select("Project", "Project_Name", "Project_Version"));
    (void)count(raw.select("Attached_File_in_Project", "Project_Name", "Project_Version"));
    return rows;
}

int size_of(const benchmark::State& state) {
    return smoke() ? 40 : static_cast<int>(state.range(0));
}

void BM_import(benchmark::State& state) {
    Source& source = source_of(size_of(state));
    if (source.dsn.empty()) {
        state.SkipWithError("the stored project could not be written");
        return;
    }
    Recording_Toolkit toolkit;
    for (auto _ : state) {
        state.PauseTiming();
        auto target = new_project();
        auto info = std::make_unique<Qx3_Import_Info>();
        info->texts[Qx_ODBC_Input::project_name_text] = kProjectName;
        info->texts[Qx_ODBC_Input::project_version_text] = std::to_string(kVersion);
        state.ResumeTiming();
        {
            Qx_Job_Status status;
            ODBC_Class connection(source.dsn.c_str(), toolkit);
            odbcstream stream(connection);
            Qx3_ODBC_Import_Qx3 reader(*target, stream, status, *info);
            reader.import_own_schema();
        }
        state.PauseTiming();
        if (info->messages.count() != 0 || target->list_uob_uses()->count() != source.uses) {
            state.SkipWithError("the import did not give the project back");
        }
        info.reset();
        target.reset();
        state.ResumeTiming();
    }
    state.counters["uses"] = source.uses;
}

void BM_reference_selects(benchmark::State& state) {
    Source& source = source_of(size_of(state));
    if (source.dsn.empty()) {
        state.SkipWithError("the stored project could not be written");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = reference_read(source.dsn);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["uses"] = source.uses;
}

BENCHMARK(BM_import)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_selects)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
