// The planning-database import of a generated plan against the same SELECTs run the most direct
// way: raw ODBC, each statement shape prepared once with the plan id and the task, resource or
// outline values as bound parameters, every row fetched with every cell, in one transaction.
// Both read the same SQLite file, written once (untimed): tasks in groups of a summary task
// with nine subtasks, every third group nested one level deeper, chains of finish-to-start
// links with a fan-out and a fan-in in each group, a start-to-start and a finish-to-finish
// pair in every other group, twenty resources and one or two assignments per task. The import
// builds the model anew in each iteration; the reference only reads.
//
// KX_BENCH_SMOKE=1 shrinks the plan to a few dozen tasks.
#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_ODBC_Import_Qx3.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Odbc_Test_Source.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>
#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace {

// Builds a small planning database once per plan size and times two ways of reading it through
// ODBC. A Source writes the tables and generated rows and keeps the data source name; source_of
// hands the same Source to both benchmarks, so they time against identical data. The import case
// connects, runs the planning import into an empty project and checks the number of process uses
// against the plan size. The reference case replays a fixed list of SELECTs through Raw_Reader,
// whose cached statements last for one connection. An empty data source name marks a plan that
// could not be written, and both cases then skip.
constexpr const char* kPlanName = "Bench Plan";
constexpr int kPlanId = 1;
// Tasks per group, the summary included. It is also the distance between the uids of two
// neighbouring summaries, which the link between groups relies on, and plan sizes must be
// multiples of it.
constexpr int kGroup = 10;
constexpr int kResources = 20;

bool smoke() {
    // Only the presence of the variable counts, so KX_BENCH_SMOKE=0 also selects the small plan.
    return std::getenv("KX_BENCH_SMOKE") != nullptr;
}

// Splits the SQL file into single statements, since each is executed on its own. A statement ends
// only at a line whose very last character is a semicolon: a space or comment after it would join
// the next statement on. Text after the last such line is dropped, and an unreadable file gives an
// empty list.
std::vector<std::string> table_statements() {
    std::ifstream in(KX_PLANNING_TABLES);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> out;
    std::string statement;
    std::string line;
    while (std::getline(text, line)) {
        if (line.empty() || line.rfind("--", 0) == 0) {
            continue;
        }
        statement += " " + line;
        if (line.back() == ';') {
            // The semicolon ends the statement in the file only; it is not passed on to the
            // driver.
            statement.pop_back();
            out.push_back(statement);
            statement.clear();
        }
    }
    return out;
}

// The rows of a plan of about tasks tasks.
std::vector<std::string> plan_rows(int tasks) {
    const std::string plan = std::to_string(kPlanId);
    // The project name and id must match what the import case puts into its import info, hence the
    // shared constants.
    std::vector<std::string> rows{"INSERT INTO MSP_PROJECTS VALUES (" + plan + ", '" + kPlanName +
                                  "', '2026-01-05 08:00:00')"};
    auto task = [&](int uid, const std::string& number, int level) {
        rows.push_back("INSERT INTO MSP_TASKS VALUES (" + plan + ", " + std::to_string(uid) +
                       ", 'Task " + number + "', '" + number + "', " + std::to_string(level) +
                       ", " + std::to_string(uid * 600) + ", NULL)");
    };
    // Link uids run through the whole plan, starting at 1, and do not restart with each group.
    int link = 0;
    auto link_row = [&](int from, int to, int type) {
        rows.push_back("INSERT INTO MSP_LINKS VALUES (" + plan + ", " + std::to_string(++link) +
                       ", " + std::to_string(from) + ", " + std::to_string(to) + ", " +
                       std::to_string(type) + ")");
    };
    for (int r = 1; r <= kResources; ++r) {
        // The resource number and the value three times as large differ on purpose: the
        // assignments below refer to a resource by the tripled value, so resource 2 is 6 there.
        rows.push_back("INSERT INTO MSP_RESOURCES VALUES (" + plan + ", " + std::to_string(r) +
                       ", " + std::to_string(r * 3) + ", 'Resource " + std::to_string(r) + "')");
    }
    int uid = 0;
    // Only whole groups are written. A size of 45 would give 40 tasks, uids 1 to 40, while Source
    // would still record 45.
    for (int group = 1; uid + kGroup <= tasks; ++group) {
        const int summary = ++uid;
        const std::string top = std::to_string(group);
        task(summary, top, 1);
        const bool nested = group % 3 == 0;
        const int first = uid + 1;
        for (int sub = 1; sub < kGroup; ++sub) {
            // In a nested group the first subtask becomes a parent itself. Group 3 gets 3, then
            // 3.1 at level 2, then 3.1.1 to 3.1.8 at level 3; group 1 gets 1 and 1.1 to 1.9.
            const bool deeper = nested && sub > 1;
            task(++uid,
                 deeper ? top + ".1." + std::to_string(sub - 1) : top + "." + std::to_string(sub),
                 deeper ? 3 : 2);
        }
        // A fan-out from the first subtask and a fan-in into the last, a chain between.
        const int last = uid;
        // In group 1 the summary is 1, first is 2 and last is 10, so this loop links 3 to 4 and so
        // on up to 8 to 9. The two links after it add 2 to 4 and 4 to 10, which gives task 4 two
        // predecessors and two successors.
        for (int sub = first + 1; sub + 1 < last; ++sub) {
            link_row(sub, sub + 1, 1);
        }
        link_row(first, first + 2, 1);
        link_row(first + 2, last, 1);
        if (group % 2 == 0) {
            // Type 3 is start-to-start and type 0 finish-to-finish. In group 2, where first is 12,
            // these join 15 to 16 and 17 to 18, pairs the chain above already links with type 1.
            link_row(first + 3, first + 4, 3);
            link_row(first + 5, first + 6, 0);
        }
        if (group > 1) {
            // Joins neighbouring summaries: in group 2 this is 1 to 11.
            link_row(summary - kGroup, summary, 1);
        }
        // Summaries get assignments too. Task 2 gets resource value 9 in full and, being even, 30
        // at half units. The shift by 7 is less than the number of resources, so the two
        // assignments of a task never name the same one.
        for (int t = summary; t <= last; ++t) {
            rows.push_back("INSERT INTO MSP_ASSIGNMENTS VALUES (" + plan + ", " +
                           std::to_string(t) + ", " + std::to_string((t % kResources + 1) * 3) +
                           ", 1)");
            if (t % 2 == 0) {
                rows.push_back("INSERT INTO MSP_ASSIGNMENTS VALUES (" + plan + ", " +
                               std::to_string(t) + ", " +
                               std::to_string(((t + 7) % kResources + 1) * 3) + ", 0.5)");
            }
        }
    }
    return rows;
}

// The plan in its own SQLite file behind its own data source, written once.
struct Source {
    Scratch_Dir scratch;
    std::string dsn;
    int tasks = 0;

    // On any failure the constructor clears dsn instead of throwing, and the benchmarks test for
    // that. It records the requested size, not the number of rows written, so the size has to be a
    // multiple of kGroup for the import's check to hold.
    explicit Source(int size) : tasks(size) {
        static int serial = 0;
        // The counter gives each plan size its own data source name within the process.
        dsn = "Kx Planning Bench " + std::to_string(++serial);
        if (!odbc_test::add_sqlite_source(dsn, scratch.file("plan.db"))) {
            dsn.clear();
            return;
        }
        Recording_Toolkit toolkit;
        ODBC_Class connection(dsn.c_str(), toolkit);
        (void)connection.begin_transaction();
        // The tables come first because the rows are inserted into them. All of it runs between
        // one begin and one end of a transaction, rather than with a commit per row.
        for (const auto& statements : {table_statements(), plan_rows(size)}) {
            for (const std::string& statement : statements) {
                if (connection.execute(statement) != 1) {
                    dsn.clear();
                    return;
                }
            }
        }
        (void)connection.end_transaction();
    }
};

// Builds the plan for a size at the first request and keeps it until the program ends. A Source
// that failed is kept as well, so the write is not tried again. The unique_ptr keeps the returned
// reference valid while other sizes are added.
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
        // ODBC wants the version set on the environment before a connection handle is allocated
        // from it.
        SQLSetEnvAttr(env_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, env_, &dbc_);
        SQLConnect(dbc_, reinterpret_cast<SQLCHAR*>(const_cast<char*>(dsn.c_str())), SQL_NTS,
                   nullptr, 0, nullptr, 0);
        // With autocommit off, the first SELECT opens a transaction that stays open until the
        // destructor commits it.
        SQLSetConnectAttr(dbc_, SQL_ATTR_AUTOCOMMIT,
                          reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    }
    ~Raw_Reader() {
        // The order matters: statements belong to the connection, and SQLDisconnect refuses while
        // a manual-commit transaction is open, so the commit comes before it. The environment goes
        // last.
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

    // A value of a statement: a number for the integer columns, a text for the text ones.
    using Value = std::variant<std::int64_t, std::string>;

    // The statement, prepared the first time, with its values bound in order, each with the
    // type of the column it is compared with (as the import's own statements carry them: the
    // numbers as numbers, the outline number as text).
    Rows select(const std::string& text, std::vector<Value> values) {
        // A new text gets a null handle here, which is the sign that it still has to be prepared.
        // The key is the exact text, so a difference in spacing would make a second statement.
        SQLHSTMT& statement = prepared_[text];
        if (statement == SQL_NULL_HSTMT) {
            SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &statement);
            SQLPrepare(statement, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                       SQL_NTS);
        }
        // Binding stores addresses, not values. Both values and lengths must therefore stay in
        // place until SQLExecute, which is why lengths gets its full size up front. Each call
        // binds again, replacing addresses from the previous call.
        std::vector<SQLLEN> lengths(values.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto column = static_cast<SQLUSMALLINT>(i + 1);
            if (auto* number = std::get_if<std::int64_t>(&values[i])) {
                SQLBindParameter(statement, column, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0,
                                 0, number, 0, nullptr);
                continue;
            }
            std::string& value = std::get<std::string>(values[i]);
            lengths[i] = static_cast<SQLLEN>(value.size());
            // The column size is one more than the text length, so an empty text does not declare
            // a size of zero.
            SQLBindParameter(statement, column, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                             value.size() + 1, 0, value.data(), lengths[i], &lengths[i]);
        }
        Rows rows;
        // A failed execute returns no rows, which the caller sees just like a query without
        // matches.
        if (!SQL_SUCCEEDED(SQLExecute(statement))) {
            return rows;
        }
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement, &columns);
        char buffer[4096];
        while (SQL_SUCCEEDED(SQLFetch(statement))) {
            std::vector<std::string> row;
            for (SQLUSMALLINT c = 1; c <= columns; ++c) {
                SQLLEN length = 0;
                // Each cell is fetched once as text, so at most 4095 characters of it are kept.
                // NULL becomes an empty string.
                const SQLRETURN got =
                    SQLGetData(statement, c, SQL_C_CHAR, buffer, sizeof buffer, &length);
                row.emplace_back(SQL_SUCCEEDED(got) && length != SQL_NULL_DATA ? buffer : "");
            }
            rows.push_back(std::move(row));
        }
        // Closing the cursor keeps the statement prepared; with the cursor still open it could not
        // be executed again.
        SQLCloseCursor(statement);
        return rows;
    }

private:
    SQLHENV env_ = SQL_NULL_HENV;
    SQLHDBC dbc_ = SQL_NULL_HDBC;
    std::map<std::string, SQLHSTMT> prepared_;
};

// The SELECTs the planning import runs, in its order.
std::size_t reference_read(const std::string& dsn) {
    Raw_Reader raw(dsn);
    const std::int64_t plan = kPlanId;
    // Cells arrive as text; turning uids back into integers makes select bind them as numbers.
    const auto number = [](const std::string& cell) -> Raw_Reader::Value {
        return std::int64_t{std::atoll(cell.c_str())};
    };
    std::size_t rows = 0;
    // Adds to the total and passes the rows on, so a call can be counted and looped over in one
    // expression.
    auto count = [&rows](Raw_Reader::Rows got) {
        rows += got.size();
        return got;
    };
    const auto tasks =
        count(raw.select("SELECT TASK_UID, TASK_NAME FROM MSP_TASKS WHERE TASK_UID > 0 AND "
                         "PROJ_ID = ? ORDER BY TASK_UID",
                         {plan}));
    for (const auto& task : tasks) {
        (void)count(
            raw.select("SELECT TASK_RTF_NOTES FROM MSP_TASKS WHERE TASK_UID = ? AND PROJ_ID = ?",
                       {number(task[0]), plan}));
    }
    for (int twice = 0; twice < 2; ++twice) {
        (void)count(
            raw.select("SELECT PROJ_INFO_START_DATE FROM MSP_PROJECTS WHERE PROJ_ID = ?", {plan}));
    }
    for (const auto& resource :
         count(raw.select("SELECT RES_NAME, RES_UID FROM MSP_RESOURCES WHERE RES_ID > 0 AND "
                          "PROJ_ID = ? ORDER BY RES_UID",
                          {plan}))) {
        (void)count(
            raw.select("SELECT RES_UID FROM MSP_RESOURCES WHERE RES_UID = ? AND PROJ_ID = ?",
                       {number(resource[1]), plan}));
    }
    const std::string outline = "SELECT TASK_UID, TASK_NAME, TASK_OUTLINE_NUM, TASK_OUTLINE_LEVEL "
                                "FROM MSP_TASKS WHERE TASK_UID > 0 AND PROJ_ID = ? ORDER BY "
                                "TASK_UID";
    std::vector<std::string> parents;
    for (const auto& row : count(raw.select(outline, {plan}))) {
        // The parent's number is everything before the last dot: 3.1.4 gives 3.1. A top-level
        // number has no dot and would give itself, but the level test keeps it out. Each parent is
        // listed once, in the order first met, so group 3 adds 3 and then 3.1.
        const std::string parent = row[2].substr(0, row[2].rfind('.'));
        if (std::atoi(row[3].c_str()) > 1 &&
            std::find(parents.begin(), parents.end(), parent) == parents.end()) {
            parents.push_back(parent);
        }
    }
    for (const std::string& parent : parents) {
        (void)count(raw.select("SELECT TASK_NAME, TASK_UID FROM MSP_TASKS WHERE TASK_UID > 0 AND "
                               "PROJ_ID = ? AND TASK_OUTLINE_NUM = ? ORDER BY TASK_UID",
                               {plan, parent}));
    }
    (void)count(raw.select(outline, {plan}));
    for (const auto& task : tasks) {
        (void)count(raw.select("SELECT RES_UID FROM MSP_ASSIGNMENTS WHERE TASK_UID = ? AND "
                               "PROJ_ID = ? ORDER BY RES_UID",
                               {number(task[0]), plan}));
        (void)count(raw.select("SELECT  TASK_DUR FROM MSP_TASKS WHERE TASK_UID = ? AND PROJ_ID = ?",
                               {number(task[0]), plan}));
        (void)count(raw.select("SELECT RES_UID, ASSN_UNITS FROM MSP_ASSIGNMENTS WHERE TASK_UID = ? "
                               "AND PROJ_ID = ? ORDER BY RES_UID, ASSN_UNITS",
                               {number(task[0]), plan}));
    }
    const std::string links = "SELECT LINK_UID, LINK_PRED_UID, LINK_SUCC_UID FROM MSP_LINKS WHERE ";
    // Type 1 links are read per task from both ends and then once more for the whole plan, so each
    // counts three times. The plan of 40 tasks has 35 of them, eight in each of four groups and
    // three between groups, which makes 105 rows.
    for (const char* end : {"LINK_PRED_UID", "LINK_SUCC_UID"}) {
        for (const auto& task : tasks) {
            (void)count(raw.select(links + "PROJ_ID = ? AND " + end +
                                       " = ? AND LINK_TYPE = ? ORDER BY LINK_UID",
                                   {plan, number(task[0]), std::int64_t{1}}));
        }
    }
    (void)count(
        raw.select(links + "LINK_UID > 0 AND PROJ_ID = ? AND LINK_TYPE = ? ORDER BY LINK_UID",
                   {plan, std::int64_t{1}}));
    // The other two link types are read once each for the whole plan, not per task.
    for (const std::int64_t type : {3, 0}) {
        (void)count(
            raw.select(links + "PROJ_ID = ? AND LINK_TYPE = ? ORDER BY LINK_UID", {plan, type}));
    }
    return rows;
}

int size_of(const benchmark::State& state) {
    // In smoke mode the registered argument is ignored, so all cases share one plan of 40 tasks,
    // which is four whole groups.
    return smoke() ? 40 : static_cast<int>(state.range(0));
}

void BM_planning_import(benchmark::State& state) {
    // Writing the plan happens here, ahead of the timed loop.
    Source& source = source_of(size_of(state));
    if (source.dsn.empty()) {
        state.SkipWithError("the plan could not be written");
        return;
    }
    Recording_Toolkit toolkit;
    int uses = 0;
    int messages = 0;
    for (auto _ : state) {
        // The empty project and the import info are prepared with the clock stopped; the timed
        // part starts at the connection.
        state.PauseTiming();
        Qx_Status made = Qx_Status::no_error;
        auto target = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), made);
        auto info = std::make_unique<Qx3_Import_Info>();
        info->texts[Qx_ODBC_Tables::project_name_text] = kPlanName;
        info->texts[Qx_ODBC_Tables::project_version_text] = std::to_string(kPlanId);
        state.ResumeTiming();
        {
            // The inner block makes the reader, stream and connection end, in that order, while
            // the clock still runs, matching the reference, which also disconnects inside its
            // timed call. The project and info are declared outside it because they are inspected
            // afterwards.
            Qx_Job_Status status;
            ODBC_Class connection(source.dsn.c_str(), toolkit);
            // One read transaction, as the reference has.
            (void)connection.begin_transaction();
            odbcstream stream(connection);
            Qx3_ODBC_Import_Qx3 reader(*target, stream, status, *info);
            reader.import_planning_database();
            (void)connection.end_transaction();
        }
        state.PauseTiming();
        uses = target->list_uob_uses()->count();
        messages = info->messages.count();
        // Every task, summaries included, has to turn into one process use; otherwise the time
        // would describe an incomplete import and the case is reported as an error.
        if (uses != source.tasks) {
            state.SkipWithError("the import did not give the plan's model");
        }
        // The model is freed with the clock stopped, so the result covers building it but not
        // tearing it down.
        info.reset();
        target.reset();
        state.ResumeTiming();
    }
    // Both counters hold the values of the last iteration, not sums or averages.
    state.counters["uses"] = uses;
    // Links the model's rules refuse (a start-to-start pair inside a chain) are part of the work.
    state.counters["messages"] = messages;
}

void BM_planning_reference_selects(benchmark::State& state) {
    Source& source = source_of(size_of(state));
    if (source.dsn.empty()) {
        state.SkipWithError("the plan could not be written");
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        // Each iteration opens a fresh connection, so no prepared statement carries over from the
        // one before.
        rows = reference_read(source.dsn);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The arguments are plan sizes in tasks. New ones must be multiples of ten: 505 would write 500
// tasks and fail the count check in the import case.
BENCHMARK(BM_planning_import)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_planning_reference_selects)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
