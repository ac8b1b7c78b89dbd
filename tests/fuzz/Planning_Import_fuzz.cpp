// libFuzzer target: the IDEF3 database reader on planning tables with arbitrary rows. The input
// fills the five planning tables (each cell NULL, a small number, a number of the whole 32-bit
// range, an outline number, or a short text with any bytes) and the plan id; the whole planning
// import then runs under the name-conflict option the input chooses. Every message counted must be
// in the session, and a stopped read must say why.
#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_ODBC_Import_Qx3.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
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

constexpr const char* tables[] = {"MSP_PROJECTS", "MSP_TASKS", "MSP_RESOURCES", "MSP_ASSIGNMENTS",
                                  "MSP_LINKS"};
// Column counts, in the order of the table names. The INSERT in fill names no columns, so SQLite
// refuses to prepare it when a count differs from the schema file, and fill aborts.
constexpr int columns[] = {3, 7, 4, 4, 5};
static_assert(std::size(tables) == std::size(columns));
// "1.10" and "1.1" differ as text but are equal when read as fractions; the last two entries hold
// no digit at all.
constexpr const char* outline_numbers[] = {"1", "1.1", "1.1.1", "1.10", "2", "2.1", "", "."};
constexpr std::size_t max_text = 24;
constexpr const char* dsn = "Kx Planning Import Fuzz";

// Builds the database and registers it under dsn on the first call only; later inputs reuse the
// file and replace its rows.
const std::string& database_file() {
    static const std::string file = [] {
        const std::string path = odbc_test::folder() + "/planning_import_fuzz.db";
        sqlite3* db = nullptr;
        std::ifstream in(KX_PLANNING_TABLES);
        std::stringstream schema;
        schema << in.rdbuf();
        // sqlite3_open would open an existing file with its old tables, so the path is cleared
        // first.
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

// Reading moves data forward and shrinks size. Once it is empty each byte is 0, which bind_cell
// turns into NULL and fill into a row count of 0.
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

// One cell: NULL, a small number (mostly plan 1), a number of the whole 32-bit range, an
// outline number, or a short text.
void bind_cell(sqlite3_stmt* statement, int index, Input& in) {
    const std::uint8_t kind = in.byte() % 6;
    if (kind == 0) {
        sqlite3_bind_null(statement, index);
    } else if (kind == 1) {
        sqlite3_bind_int(statement, index, in.byte() % 8);
    } else if (kind == 2) {
        sqlite3_bind_int(statement, index, fuzz_whole_number([&in] { return in.byte(); }));
    } else if (kind == 3) {
        sqlite3_bind_text(statement, index, outline_numbers[in.byte() % std::size(outline_numbers)],
                          -1, SQLITE_TRANSIENT);
    } else if (kind == 4) {
        // Takes no further byte: a kind byte of 10 gives 4, and the cell is 1.
        sqlite3_bind_int(statement, index, 1);
    } else {
        std::string text;
        const std::size_t length = in.byte() % max_text;
        for (std::size_t i = 0; i < length && in.size > 0; ++i) {
            text += static_cast<char>(in.byte());
        }
        // The length is passed so that zero bytes inside the text are kept. SQLITE_TRANSIENT makes
        // SQLite copy it, as the string is gone before the statement is stepped.
        sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
    }
}

void fill(Input& in) {
    sqlite3* db = nullptr;
    if (sqlite3_open(database_file().c_str(), &db) != SQLITE_OK) {
        std::abort();
    }
    // The file is shared by all inputs, so each table is emptied before its new rows go in. Tables
    // reached after the input has ended stay empty.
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
        const int rows = in.byte() % 8;
        for (int r = 0; r < rows; ++r) {
            // SQLite numbers parameters from 1.
            for (int c = 1; c <= columns[t]; ++c) {
                bind_cell(statement, c, in);
            }
            // The result is ignored, so a row the table refuses is left out. The reset must
            // follow, because SQLite does not accept new bindings on a statement that has been
            // stepped and not reset.
            sqlite3_step(statement);
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        }
        sqlite3_finalize(statement);
    }
    // Closed here, before the target opens the same file through ODBC.
    sqlite3_close(db);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    // The mode comes first, ahead of the table rows, and its bits are used only after fill has
    // taken the rest.
    const std::uint8_t mode = in.byte();
    fill(in);
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
    if (!succeeded(status)) {
        return 0;
    }
    Qx3_Import_Info info;
    // Mode 0x82 gives remainder 2 and so option 3, and its top bit makes the plan id "1x", which
    // starts like a number but is not one. Remainders 0 and 3 both give option 0.
    constexpr std::int32_t name_options[] = {0, 1, 3, 0};
    info.merge_mode = name_options[mode % 4];
    info.texts[Qx_ODBC_Tables::project_name_text] = "P";
    info.texts[Qx_ODBC_Tables::project_version_text] = (mode & 0x80) != 0 ? "1x" : "1";
    Recording_Toolkit toolkit;
    Qx_Job_Status job;
    int counted = 0;
    bool stopped = false;
    {
        // The reader, stream and connection live only in this block, so the count and the stopped
        // flag are copied out before it ends. The messages stay in info and are checked
        // afterwards.
        ODBC_Class connection(dsn, toolkit);
        if (connection.connected() == 0) {
            std::abort();
        }
        odbcstream stream(connection);
        Qx3_ODBC_Import_Qx3 reader(*project, stream, job, info);
        reader.import_planning_database();
        counted = reader.tables().message_count();
        stopped = reader.tables().read_stopped();
    }
    if (counted != info.messages.count()) {
        std::abort();
    }
    bool said_why = false;
    for (auto* node = info.messages.head(); node != nullptr; node = node->next) {
        // One message with code 0 and some text is enough to count as the reason.
        said_why = said_why || (node->item->code() == 0 && !node->item->text.empty());
    }
    if (stopped && !said_why) {
        std::abort();
    }
    return 0;
}
