// libFuzzer target: the database import's row readers on rows with arbitrary values. The input
// fills the Project, Kalvex_Element, Description, Element_Note, Element_Source and
// Property_of_Element tables of a template copy (each cell NULL, a small number, a number of the
// whole 32-bit range, or a short text with any bytes); a reader of the generic pools and the
// Unknowns then runs over it. Every message counted must be in the session, and a stopped read must
// say why.
#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx_ODBC_Import.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "tests/fuzz/Fuzz_Numbers.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Odbc_Test_Source.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using Pool_Kind = Qx_ODBC_Tables::Pool_Kind;

constexpr const char* tables[] = {"Project",      "Kalvex_Element", "Description",
                                  "Element_Note", "Element_Source", "Property_of_Element"};
// Entry t is the column count of tables[t], so both arrays must keep the same order and length.
// The INSERT built in fill() names no columns, so a count that differs from the schema makes its
// prepare fail and the target abort.
constexpr int columns[] = {9, 10, 4, 6, 6, 11};
constexpr std::size_t max_text = 24;
constexpr const char* dsn = "Kx Import Fuzz";

// Supplies the import's hooks with the least they need: the schema read covers the project
// summary, three generic pools and the Unknowns, while the planning database and the items by kind
// stay empty.
class Fuzz_Reader : public Qx_ODBC_Import {
public:
    using Qx_ODBC_Import::Qx_ODBC_Import;

protected:
    void read_own_schema() override {
        // Any format other than 3 ends the read here with the pools untouched; the checks on
        // messages and stopping still run afterwards.
        if (read_project_format() != 3) {
            return;
        }
        build_name_xref_lists();
        read_project_summary();
        read_pool(project_.source_pool(), tables_.pairs(Pool_Kind::source),
                  tables_.names(Pool_Kind::source), "Source", "Source Pool");
        read_pool(project_.note_pool(), tables_.pairs(Pool_Kind::note),
                  tables_.names(Pool_Kind::note), "Note", "Note Pool");
        read_pool(project_.property_pool(), tables_.pairs(Pool_Kind::property),
                  tables_.names(Pool_Kind::property), "Property", "Property Pool");
        read_unknowns("Unknown", "Unknown Pool");
    }
    void read_planning_database() override {}
    void read_pool_items(const ODBC_Result& result, std::size_t row, Qx_Pool& pool,
                         Qx_Import_Pair_List& pairs, const Qx_Import_Name_List& names) override {
        // Column 0 holds the item's key. A row whose cell yields no key is skipped, so arbitrary
        // cells need no other guard here.
        if (const auto key = tables_.cell_key(result, "Kalvex_Element", row, 0)) {
            (void)tables_.find_or_make_pool_item(*key, pool, pairs, names);
        }
    }
    void read_pool_items_by_kind(const ODBC_Result&, std::size_t, Qx_Pool&, Qx_Import_Pair_List&,
                                 const Qx_Import_Name_List&) override {}
};

const std::string& database_file() {
    // The static's initializer runs once per process, so the file is built and registered as a
    // data source on the first call only. Later inputs reuse it, and fill() replaces its rows.
    static const std::string file = [] {
        const std::string path = odbc_test::folder() + "/import_fuzz.db";
        sqlite3* db = nullptr;
        std::ifstream in(KX_SCHEMA_FILE);
        std::stringstream schema;
        schema << in.rdbuf();
        // A file left by an earlier run would be opened with its tables still in it, and the
        // schema would then run on top of them.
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
    // Gives 0 once the input is used up, so an input of any length is valid: the cells left in a
    // row become NULL and the tables that follow get no rows.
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
    // Kinds 3 and 4 both fall through to the text branch, which makes text twice as likely as any
    // other kind.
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
        // Length is 0 to 23: a byte of 50 asks for 50 % 24 = 2 characters. The loop stops sooner
        // if the input runs out.
        const std::size_t length = in.byte() % max_text;
        for (std::size_t i = 0; i < length && in.size > 0; ++i) {
            text += static_cast<char>(in.byte());
        }
        // The explicit size keeps NUL bytes inside the text, and SQLITE_TRANSIENT makes SQLite
        // take its own copy, needed because text is gone before the statement is stepped.
        sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
}

void fill(Input& in) {
    sqlite3* db = nullptr;
    if (sqlite3_open(database_file().c_str(), &db) != SQLITE_OK) {
        std::abort();
    }
    // Each table is emptied before it is refilled, so rows of the previous input do not carry over
    // into this one.
    for (std::size_t t = 0; t < std::size(tables); ++t) {
        (void)sqlite3_exec(db, (std::string("DELETE FROM ") + tables[t]).c_str(), nullptr, nullptr,
                           nullptr);
        std::string insert = std::string("INSERT INTO ") + tables[t] + " VALUES (";
        // Builds one placeholder per column; Description, with 4, gives "VALUES (?,?,?,?)".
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
            // The result is not checked: a row the schema refuses is left out and the loop goes
            // on. The reset must come before the next binding, as SQLite rejects binds on a
            // statement still in progress.
            sqlite3_step(statement);
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
        // Finalizing comes first because sqlite3_close refuses to close a connection that still
        // has open statements.
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    // Taken before fill() so that the first byte sets the options and the rest becomes rows. Its
    // low two bits give the merge mode and its top bit the version text: 0x83 means mode 3 and
    // "1x".
    const std::uint8_t mode = in.byte();
    fill(in);
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
    if (!succeeded(status)) {
        return 0;
    }
    Qx_Import_Info info;
    info.merge_mode = mode % 4;
    // The same "P" that bind_cell writes for kind 1, so a generated Project row can match the name
    // asked for.
    info.texts[Qx_ODBC_Tables::project_name_text] = "P";
    info.texts[Qx_ODBC_Tables::project_version_text] = (mode & 0x80) != 0 ? "1x" : "1";
    Recording_Toolkit toolkit;
    Qx_Job_Status job;
    int counted = 0;
    bool stopped = false;
    {
        // The block ends the reader, the stream and the connection, in that order, before the
        // checks; the count and the stop flag are therefore copied out first.
        ODBC_Class connection(dsn, toolkit);
        if (connection.connected() == 0) {
            std::abort();
        }
        odbcstream stream(connection);
        Fuzz_Reader reader(*project, stream, job, info);
        reader.import_own_schema();
        counted = reader.tables().message_count();
        stopped = reader.tables().read_stopped();
    }
    if (counted != info.messages.count()) {
        std::abort();
    }
    bool said_why = false;
    for (auto* node = info.messages.head(); node != nullptr; node = node->next) {
        // A reason is a message with code 0 and some text. It is required only when the read
        // stopped; a finished read may have none.
        said_why = said_why || (node->item->code() == 0 && !node->item->text.empty());
    }
    if (stopped && !said_why) {
        std::abort();
    }
    info.unknowns.clear();
    info.changed_descriptions.clear();
    return 0;
}
