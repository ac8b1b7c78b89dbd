// The database export against the same rows inserted the most direct way: raw ODBC, one
// prepared insert per table with parameter arrays of up to 1,000 rows, one transaction. The
// reference's rows are those a first export left (read back untimed), so both write exactly
// the same rows into a fresh copy of the template database through the SQLite driver.
//
// The flows have a second reference that sends the statements the export must send, each the
// most direct way: the rows inserted without the precedence numbers and layout positions,
// which arrayed updates then set where the export sets them (Staged_Rows).
//
// Two projects: pool items only (processes, sources, notes, unknowns), and whole process
// flows (chains of process uses with a fan-out and a fan-in junction, links and a referent).
// KX_BENCH_SMOKE=1 shrinks both to a few dozen items.
//
// The _pg cases do the same into a PostgreSQL 15 server the program starts at first use (a
// fresh cluster in a scratch folder, by the tests' own tests/support/pg_test_server) and stops
// at its end; each iteration gets a fresh database with the schema, made untimed.
#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "bench/database/Pg_Bench_Server.h"
#include "database/Qx3_Dump_ODBC.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Odbc_Test_Source.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kArrayRows = 1000;
constexpr int kUsesPerFlow = 10;
constexpr std::int32_t kVersion = 1;

bool smoke() {
    return std::getenv("KX_BENCH_SMOKE") != nullptr;
}

std::unique_ptr<Qx3_Project> new_project() {
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
    if (!succeeded(status)) {
        return nullptr;
    }
    project->set_name("Bench Plant");
    return project;
}

// count items, a quarter each of processes, sources, notes and unknowns.
std::unique_ptr<Qx3_Project> make_pool_project(int count) {
    auto project = new_project();
    for (int i = 0; project && i < count / 4; ++i) {
        const std::string n = std::to_string(i);
        Qx_Ref<Qx3_UOB> uob = project->create_uob(("Process " + n).c_str());
        uob->set_uob_number(i + 1);
        uob->set_idef0_ref(("A" + n).c_str());
        (void)project->create_source(("Source " + n).c_str());
        (void)project->create_note(("Note " + n).c_str());
        (void)project->create_unknown(("Unknown " + n).c_str());
    }
    return project;
}

// uses process uses in flows of ten: a chain with a fan-out junction after its third use and
// a fan-in junction before its last, and a referent to the next flow's first process on the
// flow's first use.
std::unique_ptr<Qx3_Project> make_flow_project(int uses) {
    auto project = new_project();
    if (!project) {
        return nullptr;
    }
    Qx3_Project& p = *project;
    std::vector<Qx_Ref<Qx3_UOB>> processes;
    for (int i = 0; i < kUsesPerFlow * 2; ++i) {
        processes.push_back(p.create_uob(("Step " + std::to_string(i)).c_str()));
    }
    for (int f = 0; f < uses / kUsesPerFlow; ++f) {
        Qx_Ref<Qx3_Process_Flow> flow =
            p.create_process_flow(("Flow " + std::to_string(f)).c_str());
        flow->set_parent_uob_use(nullptr);
        std::vector<Qx_Ref<Qx3_Linkable>> chain;
        for (int u = 0; u < kUsesPerFlow; ++u) {
            Qx3_UOB& uob = *processes[static_cast<std::size_t>((f + u) % processes.size())];
            chain.push_back(p.create_uob_use(uob, *flow, false));
            if (u == 2) {
                chain.push_back(
                    p.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::async_and));
            } else if (u == kUsesPerFlow - 2) {
                chain.push_back(
                    p.create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::async_and));
            }
        }
        for (std::size_t i = 1; i < chain.size(); ++i) {
            (void)p.create_pf_link(*flow, *chain[i - 1], *chain[i]);
        }
        Qx_Ref<Qx3_Referent> referent = p.create_referent(
            *flow, processes[static_cast<std::size_t>(f + 1) % processes.size()].get(), 2);
        (void)referent->attach_to(*chain.front());
    }
    return project;
}

// A fresh template copy behind its own data source.
struct Target {
    Scratch_Dir scratch;
    std::string dsn;
    std::string file;

    Target() {
        static int serial = 0;
        dsn = "Kx Bench " + std::to_string(++serial);
        file = scratch.file("bench.mdb");
        if (!odbc_test::copy_file(KX_TEMPLATE_DATABASE, file) ||
            !odbc_test::add_sqlite_source(dsn, file)) {
            dsn.clear();
        }
    }
};

using pg_bench::Pg_Target;

bool run_export(Qx3_Project& project, const std::string& dsn) {
    Recording_Toolkit toolkit;
    Qx_Job_Status status;
    ODBC_Class connection(dsn.c_str(), toolkit);
    odbcstream stream(connection);
    Qx3_Dump_ODBC writer(project, stream, status, kVersion);
    writer.write();
    return !writer.failure().has_value();
}

// The schema's table names, from the template itself.
std::vector<std::string> table_names(const std::string& dsn) {
    Recording_Toolkit toolkit;
    ODBC_Class connection(dsn.c_str(), toolkit);
    ODBC_Result result;
    std::vector<std::string> names;
    if (connection.fetch_text(result, "SELECT name FROM sqlite_master WHERE type = 'table' "
                                      "ORDER BY name") == 0) {
        return names;
    }
    for (std::size_t r = 0; r < result.row_count(); ++r) {
        names.emplace_back(*result.value_at(r, 0));
    }
    return names;
}

struct Table_Rows {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
};

std::string sql_name(const std::string& name) {
    return name == "Constraint" ? "\"Constraint\"" : name;
}

// Every row of the tables named that holds any, read back through ODBC (NULL cells as empty
// texts, which the references send as NULL).
std::vector<Table_Rows> rows_of(const std::string& dsn, const std::vector<std::string>& names) {
    std::vector<Table_Rows> tables;
    Recording_Toolkit toolkit;
    ODBC_Class connection(dsn.c_str(), toolkit);
    for (const std::string& name : names) {
        ODBC_Result result;
        if (connection.fetch_text(result, "SELECT * FROM " + sql_name(name)) == 0 ||
            result.row_count() == 0) {
            continue;
        }
        Table_Rows table{name, {}, {}};
        for (const RowLabels& label : result.labels()) {
            table.columns.push_back(label.name == "Constraint" ? "\"Constraint\"" : label.name);
        }
        for (std::size_t r = 0; r < result.row_count(); ++r) {
            std::vector<std::string> row;
            for (std::size_t c = 0; c < result.column_count(); ++c) {
                row.emplace_back(*result.value_at(r, c));
            }
            table.rows.push_back(std::move(row));
        }
        tables.push_back(std::move(table));
    }
    return tables;
}

// Every row an export left, per table.
std::vector<Table_Rows> exported_rows(const std::string& dsn) {
    return rows_of(dsn, table_names(dsn));
}

// Whether two databases hold the same rows, table by table, in any order.
bool same_rows(std::vector<Table_Rows> left, std::vector<Table_Rows> right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (std::size_t t = 0; t < left.size(); ++t) {
        std::sort(left[t].rows.begin(), left[t].rows.end());
        std::sort(right[t].rows.begin(), right[t].rows.end());
        if (left[t].name != right[t].name || left[t].rows != right[t].rows) {
            return false;
        }
    }
    return true;
}

using Rows = std::vector<std::vector<std::string>>;

// A prepared statement whose parameters are bound column-wise as arrays of up to kArrayRows
// rows, every value a text and an empty text NULL. The buffers are sized once for the rows it
// will be given, so one statement serves every run of them.
class Array_Statement {
public:
    Array_Statement(SQLHDBC connection, std::string sql, const Rows& rows)
        : capacity_(std::max<std::size_t>(1, std::min(kArrayRows, rows.size()))) {
        const std::size_t columns = rows.empty() ? 0 : rows.front().size();
        width_.assign(columns, 1);
        for (const auto& row : rows) {
            for (std::size_t c = 0; c < columns; ++c) {
                width_[c] = std::max(width_[c], row[c].size() + 1);
            }
        }
        cells_.resize(columns);
        lengths_.assign(columns, std::vector<SQLLEN>(capacity_));
        ok_ = SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &statement_)) &&
              SQL_SUCCEEDED(
                  SQLPrepare(statement_, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS)) &&
              SQL_SUCCEEDED(SQLSetStmtAttr(statement_, SQL_ATTR_PARAM_BIND_TYPE,
                                           reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN),
                                           0));
        for (std::size_t c = 0; ok_ && c < columns; ++c) {
            cells_[c].resize(width_[c] * capacity_);
            ok_ = SQL_SUCCEEDED(
                SQLBindParameter(statement_, static_cast<SQLUSMALLINT>(c + 1), SQL_PARAM_INPUT,
                                 SQL_C_CHAR, SQL_VARCHAR, width_[c], 0, cells_[c].data(),
                                 static_cast<SQLLEN>(width_[c]), lengths_[c].data()));
        }
    }
    ~Array_Statement() {
        if (statement_ != SQL_NULL_HSTMT) {
            SQLFreeHandle(SQL_HANDLE_STMT, statement_);
        }
    }
    Array_Statement(const Array_Statement&) = delete;
    Array_Statement& operator=(const Array_Statement&) = delete;

    // Runs rows [first, first + count), which must be among those the statement was made for.
    bool execute(const Rows& rows, std::size_t first, std::size_t count) {
        for (std::size_t done = 0; ok_ && done < count; done += capacity_) {
            const std::size_t run = std::min(capacity_, count - done);
            for (std::size_t r = 0; r < run; ++r) {
                const auto& row = rows[first + done + r];
                for (std::size_t c = 0; c < width_.size(); ++c) {
                    std::memcpy(&cells_[c][r * width_[c]], row[c].data(), row[c].size());
                    lengths_[c][r] =
                        row[c].empty() ? SQL_NULL_DATA : static_cast<SQLLEN>(row[c].size());
                }
            }
            ok_ = SQL_SUCCEEDED(SQLSetStmtAttr(statement_, SQL_ATTR_PARAMSET_SIZE,
                                               reinterpret_cast<SQLPOINTER>(run), 0)) &&
                  SQL_SUCCEEDED(SQLExecute(statement_));
        }
        return ok_;
    }

private:
    std::size_t capacity_;
    SQLHSTMT statement_ = SQL_NULL_HSTMT;
    std::vector<std::size_t> width_;
    std::vector<std::vector<char>> cells_;
    std::vector<std::vector<SQLLEN>> lengths_;
    bool ok_ = false;
};

std::string insert_sql(const Table_Rows& table) {
    std::string sql = "INSERT INTO " + sql_name(table.name) + " (";
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        sql += (c == 0 ? "" : ",") + table.columns[c];
    }
    sql += ") VALUES (";
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        sql += c == 0 ? "?" : ",?";
    }
    return sql + ")";
}

// One prepared insert per table, parameters bound column-wise as arrays.
bool insert_table(SQLHDBC connection, const Table_Rows& table) {
    Array_Statement insert(connection, insert_sql(table), table.rows);
    return insert.execute(table.rows, 0, table.rows.size());
}

// A connection in manual commit, closed (after a rollback of whatever was not committed) at
// the end of its scope.
class Raw_Connection {
public:
    explicit Raw_Connection(const std::string& dsn) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env_);
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        ok_ = SQL_SUCCEEDED(SQLConnect(dbc_,
                                       reinterpret_cast<SQLCHAR*>(const_cast<char*>(dsn.c_str())),
                                       SQL_NTS, nullptr, 0, nullptr, 0)) &&
              SQL_SUCCEEDED(SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                                              reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
    }
    ~Raw_Connection() {
        if (!committed_) {
            SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_ROLLBACK);
        }
        SQLDisconnect(dbc_);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
        SQLFreeHandle(SQL_HANDLE_ENV, env_);
    }
    Raw_Connection(const Raw_Connection&) = delete;
    Raw_Connection& operator=(const Raw_Connection&) = delete;

    SQLHDBC handle() const { return dbc_; }
    bool ok() const { return ok_; }
    bool commit() {
        committed_ = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, dbc_, SQL_COMMIT));
        return committed_;
    }

private:
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    bool ok_ = false;
    bool committed_ = false;
};

bool insert_reference_rows(const std::string& dsn, const std::vector<Table_Rows>& tables) {
    Raw_Connection connection(dsn);
    bool ok = connection.ok();
    for (const Table_Rows& table : tables) {
        ok = ok && insert_table(connection.handle(), table);
    }
    return ok && connection.commit();
}

// The statements of the second reference: every row inserted without the columns that only
// updates write, then those columns set by updates as the export orders them: each diagram's
// layout positions after that diagram's Linkable_CDI rows, the precedence numbers after the
// Process_Use rows.
struct Update_Rows {
    std::string sql;
    Rows rows; // the set values, then the key's
};

struct Staged_Rows {
    std::vector<Table_Rows> inserts;
    Update_Rows precedence;
    Update_Rows positions;
    // Per diagram, in the export's order: its Linkable_CDI rows and how many of them get a
    // position.
    std::vector<std::pair<std::size_t, std::size_t>> diagrams;
};

const char* const kPrecedenceTable = "Process_Use";
const char* const kLayoutTable = "Linkable_CDI";

std::size_t column_of(const Table_Rows& table, const std::string& name) {
    return static_cast<std::size_t>(std::find(table.columns.begin(), table.columns.end(), name) -
                                    table.columns.begin());
}

// The table without the columns set, and the update of each row whose first set column holds a
// value.
Update_Rows split_update(Table_Rows& table, const std::vector<std::string>& set,
                         const std::vector<std::string>& keys) {
    Update_Rows update;
    update.sql = "UPDATE " + sql_name(table.name) + " SET ";
    for (std::size_t i = 0; i < set.size(); ++i) {
        update.sql += (i == 0 ? "" : ", ") + set[i] + " = ?";
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        update.sql += (i == 0 ? " WHERE " : " AND ") + keys[i] + " = ?";
    }
    std::vector<std::size_t> picked;
    for (const auto& name : set) {
        picked.push_back(column_of(table, name));
    }
    for (const auto& name : keys) {
        picked.push_back(column_of(table, name));
    }
    for (const auto& row : table.rows) {
        if (!row[picked.front()].empty()) {
            std::vector<std::string> values;
            for (const std::size_t c : picked) {
                values.push_back(row[c]);
            }
            update.rows.push_back(std::move(values));
        }
    }
    Table_Rows kept{table.name, {}, {}};
    std::vector<std::size_t> kept_columns;
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        if (std::find(set.begin(), set.end(), table.columns[c]) == set.end()) {
            kept.columns.push_back(table.columns[c]);
            kept_columns.push_back(c);
        }
    }
    for (const auto& row : table.rows) {
        std::vector<std::string> values;
        for (const std::size_t c : kept_columns) {
            values.push_back(row[c]);
        }
        kept.rows.push_back(std::move(values));
    }
    table = std::move(kept);
    return update;
}

// Linkable_CDI rows of each diagram, in the order the export writes them: every process flow,
// then every object state network, each its placed elements.
std::vector<std::size_t> linkables_per_diagram(Qx3_Project& project) {
    std::vector<std::size_t> counts;
    const auto count = [&counts](Qx_Component* item) {
        auto* diagram = element_as<Qx3_Diagram>(item);
        if (diagram == nullptr) {
            return;
        }
        std::size_t n = 0;
        auto elements = diagram->linkables(false);
        for (Qx_List_Iterator it(*elements); !it.at_end(); it.next_item()) {
            n += element_as<Qx3_Linkable>(it.current_item()) != nullptr ? 1 : 0;
        }
        counts.push_back(n);
    };
    auto flows = project.list_all_process_flows();
    for (Qx_List_Iterator it(*flows); !it.at_end(); it.next_item()) {
        count(it.current_item());
    }
    auto ostns = project.list_all_ostns();
    for (Qx_List_Iterator it(*ostns); !it.at_end(); it.next_item()) {
        count(it.current_item());
    }
    return counts;
}

// The rows a first export left, staged as the second reference sends them; an empty stage when
// the diagrams do not account for the Linkable_CDI rows.
Staged_Rows staged_rows(Qx3_Project& project, std::vector<Table_Rows> tables) {
    Staged_Rows staged;
    for (Table_Rows& table : tables) {
        if (table.name == kPrecedenceTable) {
            staged.precedence =
                split_update(table, {"Precedence_Sequence"},
                             {"is_Qx_Component_Hex", "is_Project_Name", "is_Project_Ver"});
        } else if (table.name == kLayoutTable) {
            // Which rows got a position, before the split drops the columns.
            const std::size_t position = column_of(table, "Qx3_Router_Row");
            std::vector<bool> placed;
            for (const auto& row : table.rows) {
                placed.push_back(!row[position].empty());
            }
            std::size_t first = 0;
            for (const std::size_t rows : linkables_per_diagram(project)) {
                if (first + rows > placed.size()) {
                    return {};
                }
                const auto begin = placed.begin() + static_cast<std::ptrdiff_t>(first);
                staged.diagrams.emplace_back(
                    rows, static_cast<std::size_t>(
                              std::count(begin, begin + static_cast<std::ptrdiff_t>(rows), true)));
                first += rows;
            }
            if (first != placed.size()) {
                return {};
            }
            staged.positions = split_update(table, {"Qx3_Router_Row", "Qx3_Router_Col"},
                                            {"Qx_Comp_Hex", "Project_Name", "Project_Version"});
        }
        staged.inserts.push_back(std::move(table));
    }
    return staged;
}

bool insert_staged_rows(const std::string& dsn, const Staged_Rows& staged) {
    Raw_Connection connection(dsn);
    bool ok = connection.ok();
    for (const Table_Rows& table : staged.inserts) {
        if (!ok) {
            break;
        }
        if (table.name == kLayoutTable) {
            Array_Statement insert(connection.handle(), insert_sql(table), table.rows);
            Array_Statement update(connection.handle(), staged.positions.sql,
                                   staged.positions.rows);
            std::size_t row = 0;
            std::size_t placed = 0;
            for (const auto& [rows, positions] : staged.diagrams) {
                ok = ok && insert.execute(table.rows, row, rows) &&
                     update.execute(staged.positions.rows, placed, positions);
                row += rows;
                placed += positions;
            }
        } else {
            ok = insert_table(connection.handle(), table);
            if (ok && table.name == kPrecedenceTable) {
                Array_Statement update(connection.handle(), staged.precedence.sql,
                                       staged.precedence.rows);
                ok = update.execute(staged.precedence.rows, 0, staged.precedence.rows.size());
            }
        }
    }
    return ok && connection.commit();
}

// The rows of the tables named, counted on the database.
std::size_t counted_rows(const std::string& dsn, const std::vector<std::string>& tables) {
    Recording_Toolkit toolkit;
    ODBC_Class connection(dsn.c_str(), toolkit);
    std::size_t rows = 0;
    for (const std::string& name : tables) {
        ODBC_Result result;
        if (connection.fetch_text(result, "SELECT COUNT(*) FROM " + sql_name(name)) != 0 &&
            result.row_count() == 1) {
            rows += std::stoul(std::string(*result.value_at(0, 0)));
        }
    }
    return rows;
}

std::size_t row_count(const std::vector<Table_Rows>& tables) {
    std::size_t rows = 0;
    for (const Table_Rows& table : tables) {
        rows += table.rows.size();
    }
    return rows;
}

using Make_Project = std::unique_ptr<Qx3_Project> (*)(int);

void export_case(benchmark::State& state, Make_Project make, int smoke_size) {
    auto project = make(smoke() ? smoke_size : static_cast<int>(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Target target;
        state.ResumeTiming();
        if (!run_export(*project, target.dsn)) {
            state.SkipWithError("the export failed");
            break;
        }
        state.PauseTiming();
        rows = row_count(exported_rows(target.dsn));
        // KX_BENCH_KEEP_EXPORT names a file that receives a copy of the exported database,
        // for comparing the tables two builds leave.
        if (const char* keep = std::getenv("KX_BENCH_KEEP_EXPORT"); keep != nullptr) {
            (void)odbc_test::copy_file(target.file, keep);
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// Which reference: the rows alone, one insert per table, or the statements the export sends,
// the columns that updates write set by updates (Staged_Rows).
enum class Reference { rows, statements };

// The rows a first export into the template left, and as the second reference sends them.
struct Reference_Rows {
    std::vector<Table_Rows> tables;
    std::vector<std::string> names;
    Staged_Rows staged;
};

bool reference_rows(benchmark::State& state, Qx3_Project& project, Reference kind,
                    Reference_Rows& out) {
    Target first;
    if (!run_export(project, first.dsn)) {
        state.SkipWithError("the export failed");
        return false;
    }
    out.tables = exported_rows(first.dsn);
    for (const Table_Rows& table : out.tables) {
        out.names.push_back(table.name);
    }
    if (kind == Reference::statements) {
        out.staged = staged_rows(project, out.tables);
        if (out.staged.inserts.empty()) {
            state.SkipWithError("the diagrams do not account for the Linkable_CDI rows");
            return false;
        }
    }
    return true;
}

bool insert_reference(const std::string& dsn, const Reference_Rows& rows, Reference kind) {
    return kind == Reference::rows ? insert_reference_rows(dsn, rows.tables)
                                   : insert_staged_rows(dsn, rows.staged);
}

// Whether the reference left what the export left: every row for the plain rows; every row
// with the same values for the statements, whose updates could miss.
bool reference_whole(const std::string& dsn, const Reference_Rows& rows, Reference kind,
                     bool sqlite) {
    if (kind == Reference::statements) {
        return same_rows(rows_of(dsn, rows.names), rows.tables);
    }
    return (sqlite ? row_count(exported_rows(dsn)) : counted_rows(dsn, rows.names)) ==
           row_count(rows.tables);
}

void reference_case(benchmark::State& state, Make_Project make, int smoke_size,
                    Reference kind = Reference::rows) {
    auto project = make(smoke() ? smoke_size : static_cast<int>(state.range(0)));
    Reference_Rows rows;
    if (!reference_rows(state, *project, kind, rows)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Target target;
        state.ResumeTiming();
        const bool inserted = insert_reference(target.dsn, rows, kind);
        state.PauseTiming();
        if (!inserted || !reference_whole(target.dsn, rows, kind, true)) {
            state.SkipWithError("the reference did not leave the export's rows");
            break;
        }
        // KX_BENCH_KEEP_REFERENCE names a file that receives a copy of the reference's database.
        if (const char* keep = std::getenv("KX_BENCH_KEEP_REFERENCE"); keep != nullptr) {
            (void)odbc_test::copy_file(target.file, keep);
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(row_count(rows.tables));
}

// The same on the server: the reference inserts the rows a first export into the template left.
void export_pg_case(benchmark::State& state, Make_Project make, int smoke_size) {
    auto project = make(smoke() ? smoke_size : static_cast<int>(state.range(0)));
    std::vector<std::string> tables;
    {
        const Target names;
        tables = table_names(names.dsn);
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Pg_Target target;
        if (target.dsn.empty()) {
            state.SkipWithError("no PostgreSQL 15 server could be started");
            break;
        }
        state.ResumeTiming();
        if (!run_export(*project, target.dsn)) {
            state.SkipWithError("the export failed");
            break;
        }
        state.PauseTiming();
        rows = counted_rows(target.dsn, tables);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void reference_pg_case(benchmark::State& state, Make_Project make, int smoke_size,
                       Reference kind = Reference::rows) {
    auto project = make(smoke() ? smoke_size : static_cast<int>(state.range(0)));
    Reference_Rows rows;
    if (!reference_rows(state, *project, kind, rows)) {
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const Pg_Target target;
        if (target.dsn.empty()) {
            state.SkipWithError("no PostgreSQL 15 server could be started");
            break;
        }
        state.ResumeTiming();
        const bool inserted = insert_reference(target.dsn, rows, kind);
        state.PauseTiming();
        if (!inserted || !reference_whole(target.dsn, rows, kind, false)) {
            state.SkipWithError("the reference did not leave the export's rows");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(row_count(rows.tables));
}

void BM_export_pool_step(benchmark::State& state) {
    export_case(state, make_pool_project, 40);
}
void BM_reference_pool_rows(benchmark::State& state) {
    reference_case(state, make_pool_project, 40);
}
void BM_export_flows(benchmark::State& state) {
    export_case(state, make_flow_project, 20);
}
void BM_reference_flow_rows(benchmark::State& state) {
    reference_case(state, make_flow_project, 20);
}

// The flows' rows inserted without their precedence numbers and layout positions, which
// updates then set as the export orders them.
void BM_reference_flow_statements(benchmark::State& state) {
    reference_case(state, make_flow_project, 20, Reference::statements);
}

void BM_export_pool_step_pg(benchmark::State& state) {
    export_pg_case(state, make_pool_project, 40);
}
void BM_reference_pool_rows_pg(benchmark::State& state) {
    reference_pg_case(state, make_pool_project, 40);
}
void BM_export_flows_pg(benchmark::State& state) {
    export_pg_case(state, make_flow_project, 20);
}
void BM_reference_flow_rows_pg(benchmark::State& state) {
    reference_pg_case(state, make_flow_project, 20);
}
void BM_reference_flow_statements_pg(benchmark::State& state) {
    reference_pg_case(state, make_flow_project, 20, Reference::statements);
}

BENCHMARK(BM_export_pool_step)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_pool_rows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_export_flows)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_flow_rows)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_flow_statements)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_export_pool_step_pg)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_pool_rows_pg)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_export_flows_pg)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_flow_rows_pg)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_reference_flow_statements_pg)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
