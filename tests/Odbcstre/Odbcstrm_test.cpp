#include "Odbcstre/Odbcstrm.h"

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "tests/support/Odbc_Test_Source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One SQLite data source for the whole program, a table made fresh for each test.
class Odbcstrm_Test : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool added =
            odbc_test::add_sqlite_source("Kx Stream", odbc_test::folder() + "/stream.db");
        ASSERT_TRUE(added);
        connection = std::make_unique<ODBC_Class>("Kx Stream", toolkit);
        ASSERT_EQ(connection->connected(), 1);
        stream = std::make_unique<odbcstream>(*connection);
        run("DROP TABLE IF EXISTS t");
        run("CREATE TABLE t (k INTEGER PRIMARY KEY, a TEXT, b INTEGER)");
        toolkit.asked.clear();
    }

    void run(const std::string& text) {
        stream->reset_statement();
        *stream << text << non_viewable << std::ends;
        ASSERT_TRUE(stream->execute_statement()) << text;
    }

    std::unique_ptr<ODBC_Result> select(const std::string& text) {
        stream->reset_statement();
        *stream << text << viewable << std::ends;
        EXPECT_TRUE(stream->execute_statement()) << text;
        return stream->take_result();
    }

    Recording_Toolkit toolkit;
    std::unique_ptr<ODBC_Class> connection;
    std::unique_ptr<odbcstream> stream;
};

TEST(ODBC_Class, missing_data_source_shows_one_box_and_stays_unconnected) {
    odbc_test::folder();
    Recording_Toolkit toolkit;
    ODBC_Class connection("No Such Source", toolkit);
    EXPECT_EQ(connection.connected(), 0);
    ASSERT_EQ(toolkit.asked.size(), 1U);
    EXPECT_EQ(toolkit.asked[0].text, "Connection Failed!");
    EXPECT_EQ(toolkit.asked[0].caption, "");
    EXPECT_EQ(connection.execute("DELETE FROM t"), 0);
    EXPECT_EQ(toolkit.asked.size(), 1U) << "no statement is attempted";
}

TEST_F(Odbcstrm_Test, results_come_out_in_the_order_their_statements_ran) {
    stream->reset_statement();
    *stream << "SELECT 1" << viewable << std::ends;
    ASSERT_TRUE(stream->execute_statement());
    stream->reset_statement();
    stream->set_statement_kind(odbcstream::Kind::viewable);
    *stream << "SELECT 2" << std::ends;
    // reset_statement empties the queue, so compose the second without it.
    ASSERT_TRUE(stream->execute_statement());
    auto first = stream->take_result();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->value_at(0, 0), "2");
    EXPECT_EQ(stream->take_result(), nullptr);

    // Two statements on one composition: the first executed is the first taken.
    stream->reset_statement();
    *stream << "SELECT 'a'" << std::ends;
    ASSERT_TRUE(stream->execute_statement());
    ASSERT_TRUE(stream->execute_statement());
    EXPECT_EQ(stream->queued(), 2U);
    EXPECT_NE(stream->take_result(), nullptr);
    EXPECT_NE(stream->take_result(), nullptr);
    EXPECT_EQ(stream->take_result(), nullptr);
}

TEST_F(Odbcstrm_Test, reset_drops_untaken_results_and_starts_the_text_anew) {
    stream->reset_statement();
    *stream << "SELECT 1" << std::ends;
    ASSERT_TRUE(stream->execute_statement());
    stream->reset_statement();
    EXPECT_EQ(stream->queued(), 0U);
    *stream << "SELECT 7" << std::ends;
    EXPECT_EQ(stream->statement_text(), "SELECT 7");
}

TEST_F(Odbcstrm_Test, queue_holds_nineteen_and_refuses_the_twentieth_without_running_it) {
    stream->reset_statement();
    *stream << "SELECT 1" << std::ends;
    for (std::size_t i = 0; i < odbcstream::max_queued; ++i) {
        ASSERT_TRUE(stream->execute_statement());
    }
    EXPECT_FALSE(stream->execute_statement());
    EXPECT_EQ(stream->queued(), odbcstream::max_queued);
    EXPECT_TRUE(toolkit.asked.empty());
}

TEST_F(Odbcstrm_Test, non_viewable_statements_queue_nothing) {
    run("INSERT INTO t (a, b) VALUES ('x', 1)");
    EXPECT_EQ(stream->queued(), 0U);
    EXPECT_EQ(select("SELECT count(*) FROM t")->value_at(0, 0), "1");
}

TEST(odbcstream_manipulators, change_nothing_on_other_streams) {
    std::ostringstream plain;
    plain << "INSERT " << viewable << non_viewable << odbc_text{"Joe's"};
    EXPECT_EQ(plain.str(), "INSERT 'Joe''s'");
}

TEST_F(Odbcstrm_Test, null_cells_read_empty_and_out_of_range_reads_nothing) {
    run("INSERT INTO t (a, b) VALUES (NULL, 5)");
    auto result = select("SELECT a, b FROM t");
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->row_count(), 1U);
    ASSERT_EQ(result->column_count(), 2U);
    EXPECT_EQ(result->value_at(0, 0), "");
    EXPECT_EQ(result->value_at(0, 1), "5");
    EXPECT_FALSE(result->value_at(0, 2).has_value());
    EXPECT_FALSE(result->value_at(1, 0).has_value());
    EXPECT_EQ(result->labels()[1].name, "b");

    auto empty = select("SELECT a, b FROM t WHERE b = 6");
    EXPECT_EQ(empty->column_count(), 2U);
    EXPECT_EQ(empty->row_count(), 0U);
    EXPECT_FALSE(empty->value_at(0, 0).has_value());
}

TEST_F(Odbcstrm_Test, rejected_insert_shows_its_boxes_and_fails_with_a_located_text) {
    stream->reset_statement();
    *stream << "INSERT INTO missing (a, b) VALUES (" << odbc_text{"Joe's; --"} << ",3)"
            << non_viewable << std::ends;
    EXPECT_FALSE(stream->execute_statement());
    ASSERT_EQ(toolkit.captions(), (std::vector<std::string>{"SQL Error", "Error String"}));
    EXPECT_NE(toolkit.asked[0].text.find("SQL Error State:"), std::string::npos);
    EXPECT_NE(toolkit.asked[0].style & qx_ask::icon_information, 0U);
    EXPECT_EQ(toolkit.asked[1].text, "INSERT INTO missing (a, b) VALUES ('Joe''s; --',3)");
    EXPECT_EQ(stream->failure().text(),
              "Odbcstre\\Odbcstrm[290] --> Failed on non-viewable, non-DBMS ODBC operation.");

    toolkit.asked.clear();
    stream->reset_statement();
    *stream << "SELECT * FROM missing" << std::ends;
    EXPECT_FALSE(stream->execute_statement());
    EXPECT_EQ(stream->queued(), 0U);
    EXPECT_EQ(stream->failure().text(),
              "Odbcstre\\Odbcstrm[256] --> Failed on viewable, non-DBMS ODBC operation.");
    // The stream is usable again after a failure.
    run("INSERT INTO t (a) VALUES ('ok')");
}

TEST_F(Odbcstrm_Test, values_are_bound_stored_as_utf8_and_read_back_as_the_models_text) {
    // Windows-1252: a umlaut, e acute, sharp s, the euro sign.
    const std::string text = "Joe's \xE4\xE9\xDF \x80; DROP TABLE t; --";
    stream->reset_statement();
    *stream << "INSERT INTO t (a) VALUES (" << odbc_text{text} << ")" << non_viewable << std::ends;
    ASSERT_TRUE(stream->execute_statement());
    auto result = select("SELECT a, hex(a) FROM t");
    ASSERT_EQ(result->row_count(), 1U);
    EXPECT_EQ(result->value_at(0, 0), text);
    // "Joe's " then the four letters in UTF-8, then the rest.
    EXPECT_EQ(result->value_at(0, 1), "4A6F65277320"
                                      "C3A4C3A9C39F"
                                      "20"
                                      "E282AC"
                                      "3B2044524F50205441424C4520743B202D2D");
}

TEST_F(Odbcstrm_Test, long_texts_and_many_rows_are_read_whole) {
    std::string long_text(40000, 'x');
    for (std::size_t i = 0; i < long_text.size(); i += 1000) {
        long_text[i] = '\xE4';
    }
    long_text.back() = 'E';
    stream->reset_statement();
    *stream << "INSERT INTO t (a) VALUES (" << odbc_text{long_text} << ")" << non_viewable
            << std::ends;
    ASSERT_TRUE(stream->execute_statement());
    auto cell = select("SELECT a FROM t");
    EXPECT_EQ(cell->value_at(0, 0), long_text);

    auto rows = select("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c "
                       "WHERE x < 40000) SELECT x FROM c");
    ASSERT_EQ(rows->row_count(), 40000U);
    EXPECT_EQ(rows->value_at(32767, 0), "32768");
    EXPECT_EQ(rows->value_at(39999, 0), "40000");
}

// Cells of every kind side by side, so that each must end where it should and the next begin
// there: empty and NULL cells, a cell longer than one read piece, non-ASCII text mid-row.
TEST_F(Odbcstrm_Test, every_cell_of_a_mixed_result_reads_as_it_was_stored) {
    std::string long_text(9000, 'y');
    long_text[4095] = '\xE9';
    long_text.back() = 'Z';
    const std::vector<std::vector<std::string>> stored = {
        {"1", "", "7"},
        {"2", long_text, ""},
        {"3", "\x80 \xE4", "-4"},
        {"4", "", ""},
    };
    run("INSERT INTO t (k, a, b) VALUES (1, '', 7)");
    stream->reset_statement();
    *stream << "INSERT INTO t (k, a, b) VALUES (2, " << odbc_text{long_text} << ", NULL)"
            << non_viewable << std::ends;
    ASSERT_TRUE(stream->execute_statement());
    stream->reset_statement();
    *stream << "INSERT INTO t (k, a, b) VALUES (3, " << odbc_text{"\x80 \xE4"} << ", -4)"
            << non_viewable << std::ends;
    ASSERT_TRUE(stream->execute_statement());
    run("INSERT INTO t (k, a, b) VALUES (4, NULL, NULL)");

    auto result = select("SELECT k, a, b FROM t ORDER BY k");
    ASSERT_EQ(result->row_count(), stored.size());
    ASSERT_EQ(result->column_count(), 3U);
    for (std::size_t row = 0; row < stored.size(); ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            EXPECT_EQ(result->value_at(row, column), stored[row][column])
                << "row " << row << ", column " << column;
        }
    }
    EXPECT_FALSE(result->value_at(4, 0).has_value());
    EXPECT_FALSE(result->value_at(3, 3).has_value());
}

TEST_F(Odbcstrm_Test, a_transaction_keeps_the_rows_before_a_failure) {
    ASSERT_EQ(connection->begin_transaction(), 1);
    run("INSERT INTO t (a) VALUES ('kept')");
    stream->reset_statement();
    *stream << "INSERT INTO missing VALUES (1)" << non_viewable << std::ends;
    EXPECT_FALSE(stream->execute_statement());
    EXPECT_EQ(connection->end_transaction(), 1);
    EXPECT_EQ(select("SELECT a FROM t")->value_at(0, 0), "kept");
}

} // namespace

namespace {

TEST_F(Odbcstrm_Test, an_update_that_matches_no_row_succeeds) {
    stream->reset_statement();
    *stream << "UPDATE t SET b = 1 WHERE a = " << odbc_text{"none"} << non_viewable << std::ends;
    EXPECT_TRUE(stream->execute_statement());
    EXPECT_TRUE(toolkit.asked.empty());
}

} // namespace

namespace {

// Inside a transaction the same SELECT text runs again on a kept statement: each run must see
// its own values, whole results with their labels, also after a failing statement, after more
// texts than are kept at once, and after the transaction has ended.
TEST_F(Odbcstrm_Test, repeated_selects_in_a_transaction_each_see_their_own_values) {
    for (const char* text : {"one", "two", "thr\xE9\xE9"}) {
        stream->reset_statement();
        *stream << "INSERT INTO t (a, b) VALUES (" << odbc_text{text} << ", 7)" << non_viewable
                << std::ends;
        ASSERT_TRUE(stream->execute_statement());
    }
    const auto select_a = [this](const std::string& a) {
        stream->reset_statement();
        *stream << "SELECT a, b FROM t WHERE a = " << odbc_text{a} << viewable << std::ends;
        EXPECT_TRUE(stream->execute_statement()) << a;
        return stream->take_result();
    };
    ASSERT_EQ(connection->begin_transaction(), 1);
    for (int round = 0; round < 3; ++round) {
        for (const std::string a : {"two", "one", "none", "thr\xE9\xE9"}) {
            const auto result = select_a(a);
            ASSERT_EQ(result->column_count(), 2U) << a;
            EXPECT_EQ(result->labels()[0].name, "a");
            if (a == "none") {
                EXPECT_EQ(result->row_count(), 0U);
                continue;
            }
            ASSERT_EQ(result->row_count(), 1U) << a;
            EXPECT_EQ(result->value_at(0, 0), a);
            EXPECT_EQ(result->value_at(0, 1), "7");
        }
        // A statement the database refuses, then more distinct texts than are kept at once.
        stream->reset_statement();
        *stream << "SELECT * FROM missing WHERE a = " << odbc_text{"x"} << viewable << std::ends;
        EXPECT_FALSE(stream->execute_statement());
        for (int k = 0; k < 70; ++k) {
            stream->reset_statement();
            *stream << "SELECT " << k << " FROM t WHERE a = " << odbc_text{"one"} << viewable
                    << std::ends;
            ASSERT_TRUE(stream->execute_statement()) << k;
            EXPECT_EQ(stream->take_result()->value_at(0, 0), std::to_string(k));
        }
    }
    EXPECT_EQ(connection->end_transaction(), 1);
    EXPECT_EQ(select_a("one")->value_at(0, 0), "one");
}

} // namespace

namespace {

using Kind = ODBC_Queued_Value::Kind;

// A row statement in both forms: its text as it runs alone (texts from the model as
// parameters, the others as literals) and its shape with every value a "?".
struct Row_Case {
    std::string text;
    std::vector<std::string> parameters;
    std::string shape;
    std::vector<ODBC_Queued_Value> values;
};

Row_Case insert_t(std::int64_t k, const char* a, std::int64_t b) {
    const std::string key = "'" + std::to_string(k) + "'";
    if (a == nullptr) {
        return {"INSERT INTO t (k, a, b) VALUES (" + key + ",NULL," + std::to_string(b) + ")",
                {},
                "INSERT INTO t (k, a, b) VALUES (?,?,?)",
                {{Kind::text, std::to_string(k), 0}, {Kind::null, {}, 0}, {Kind::integer, {}, b}}};
    }
    return {"INSERT INTO t (k, a, b) VALUES (" + key + ",?," + std::to_string(b) + ")",
            {a},
            "INSERT INTO t (k, a, b) VALUES (?,?,?)",
            {{Kind::text, std::to_string(k), 0}, {Kind::text, a, 0, true}, {Kind::integer, {}, b}}};
}

Row_Case insert_u(const char* word, std::int64_t n) {
    return {"INSERT INTO u (w, n) VALUES ('" + std::string(word) + "'," + std::to_string(n) + ")",
            {},
            "INSERT INTO u (w, n) VALUES (?,?)",
            {{Kind::text, word, 0}, {Kind::integer, {}, n}}};
}

// The other column order, the word NULL when there is none.
Row_Case insert_u_backwards(std::int64_t n, const char* word) {
    const std::string value = word != nullptr ? "'" + std::string(word) + "'" : "NULL";
    return {"INSERT INTO u (n, w) VALUES (" + std::to_string(n) + "," + value + ")",
            {},
            "INSERT INTO u (n, w) VALUES (?,?)",
            {{Kind::integer, {}, n},
             word != nullptr ? ODBC_Queued_Value{Kind::text, word, 0}
                             : ODBC_Queued_Value{Kind::null, {}, 0}}};
}

Row_Case update_t(std::int64_t b, std::int64_t k) {
    return {"UPDATE t SET b = " + std::to_string(b) + " WHERE k = '" + std::to_string(k) + "'",
            {},
            "UPDATE t SET b = ? WHERE k = ?",
            {{Kind::integer, {}, b}, {Kind::text, std::to_string(k), 0}}};
}

class Queued_Rows_Test : public Odbcstrm_Test {
protected:
    void SetUp() override {
        Odbcstrm_Test::SetUp();
        run("DROP TABLE IF EXISTS u");
        run("CREATE TABLE u (w TEXT, n INTEGER)");
    }

    // Queues each row, its text (which a failure shows and the oracle runs) being the one
    // the connection composes from its shape and values.
    void queue_all(const std::vector<Row_Case>& rows) {
        for (const Row_Case& row : rows) {
            std::string text = "left over";
            std::vector<std::string> parameters = {"left over"};
            ODBC_Class::compose(row.shape, row.values, text, parameters);
            ASSERT_EQ(text, row.text);
            ASSERT_EQ(parameters, row.parameters) << row.text;
            ASSERT_EQ(connection->queue(row.shape, row.values), 1) << row.text;
        }
    }

    // Both tables with each cell's storage class: what the rows left, read the plain way.
    std::vector<std::string> contents() {
        std::vector<std::string> lines;
        for (const char* sql : {"SELECT k, typeof(k), a, typeof(a), b, typeof(b) FROM t ORDER BY k",
                                "SELECT w, typeof(w), n, typeof(n) FROM u ORDER BY rowid"}) {
            auto result = select(sql);
            for (std::size_t r = 0; r < result->row_count(); ++r) {
                std::string line;
                for (std::size_t c = 0; c < result->column_count(); ++c) {
                    const auto cell = result->value_at(r, c);
                    line += cell ? std::string(*cell) : std::string("<null>");
                    line += '|';
                }
                lines.push_back(line);
            }
        }
        return lines;
    }
};

// Interleaved rows of two tables, of two shapes into one table (whose rows must keep their
// order), NULL among values, updates between them, a read in the middle: queued in a
// transaction, the database ends as when each row ran alone, storage classes included.
TEST_F(Queued_Rows_Test, queued_rows_leave_what_running_them_one_by_one_leaves) {
    const std::vector<Row_Case> rows = {
        insert_t(1, "one", 10),
        insert_u("alpha", -5),
        insert_t(2, nullptr, 20),
        update_t(11, 1),
        update_t(12, 1),
        insert_u("beta", 0),
        insert_t(3, "Joe's \xE4\xE9\x80; --", 30),
        update_t(31, 3),
        insert_t(40, "", 9000000000),
        insert_u("gamma", 7),
        insert_u_backwards(8, nullptr),
        insert_u("delta", 9),
        insert_u_backwards(10, "eps"),
        insert_u_backwards(11, nullptr),
    };
    for (const Row_Case& row : rows) {
        ASSERT_EQ(connection->execute(row.text, row.parameters), 1) << row.text;
    }
    const std::vector<std::string> expected = contents();
    ASSERT_EQ(expected.size(), 11U);
    run("DELETE FROM t");
    run("DELETE FROM u");

    ASSERT_EQ(connection->begin_transaction(), 1);
    queue_all({rows.begin(), rows.begin() + 3});
    EXPECT_EQ(connection->queued_rows(), 3U);
    // A read runs the queue first.
    EXPECT_EQ(select("SELECT COUNT(*) FROM t")->value_at(0, 0), "2");
    EXPECT_EQ(connection->queued_rows(), 0U);
    queue_all({rows.begin() + 3, rows.end()});
    ASSERT_EQ(connection->end_transaction(), 1);
    EXPECT_EQ(contents(), expected);
    EXPECT_TRUE(toolkit.asked.empty());
}

// A rejected row: the rows queued before it stay, none queued after it runs (in either table),
// and it shows its boxes as a statement run alone does.
TEST_F(Queued_Rows_Test, a_rejected_row_keeps_the_rows_before_it_and_runs_none_after) {
    ASSERT_EQ(connection->begin_transaction(), 1);
    queue_all({insert_t(1, "one", 1), insert_u("alpha", 1), insert_t(2, "two", 2),
               insert_t(1, "again", 3), insert_u("beta", 2), insert_t(3, "three", 3)});
    EXPECT_EQ(connection->flush_queued(), 0);
    ASSERT_EQ(toolkit.captions(), (std::vector<std::string>{"SQL Error", "Error String"}));
    EXPECT_EQ(toolkit.asked[1].text, "INSERT INTO t (k, a, b) VALUES ('1','again',3)");
    EXPECT_EQ(connection->end_transaction(), 1);
    EXPECT_EQ(contents(),
              (std::vector<std::string>{"1|integer|one|text|1|integer|",
                                        "2|integer|two|text|2|integer|", "alpha|text|1|integer|"}));

    // The same through the stream, the failure found when the transaction ends.
    toolkit.asked.clear();
    ASSERT_EQ(connection->begin_transaction(), 1);
    const Row_Case again = insert_t(2, "again", 3);
    EXPECT_TRUE(stream->queue_statement(again.shape, again.values));
    EXPECT_FALSE(stream->flush_queued());
    EXPECT_EQ(stream->failure().text(),
              "Odbcstre\\Odbcstrm[290] --> Failed on non-viewable, non-DBMS ODBC operation.");
    EXPECT_EQ(connection->end_transaction(), 1);
    EXPECT_EQ(toolkit.captions(), (std::vector<std::string>{"SQL Error", "Error String"}));
}

// The statement of a shape serves many flushes: rows of one shape queued again after a flush,
// after a rejected row and after their table was made anew land as running them alone would.
TEST_F(Queued_Rows_Test, a_shape_runs_again_after_flushes_failures_and_a_new_table) {
    ASSERT_EQ(connection->begin_transaction(), 1);
    for (std::int64_t k = 1; k <= 3; ++k) {
        queue_all({insert_t(k, "x", k), insert_u("w", k)});
        ASSERT_EQ(connection->flush_queued(), 1) << k;
    }
    queue_all({insert_t(1, "again", 9)});
    EXPECT_EQ(connection->flush_queued(), 0);
    queue_all({insert_t(4, nullptr, 4), insert_u("w", 4)});
    EXPECT_EQ(connection->end_transaction(), 1);
    EXPECT_EQ(contents(),
              (std::vector<std::string>{
                  "1|integer|x|text|1|integer|", "2|integer|x|text|2|integer|",
                  "3|integer|x|text|3|integer|", "4|integer||null|4|integer|", "w|text|1|integer|",
                  "w|text|2|integer|", "w|text|3|integer|", "w|text|4|integer|"}));
    ASSERT_EQ(toolkit.captions(), (std::vector<std::string>{"SQL Error", "Error String"}));

    toolkit.asked.clear();
    ASSERT_EQ(connection->begin_transaction(), 1);
    ASSERT_EQ(connection->execute("DROP TABLE u"), 1);
    ASSERT_EQ(connection->execute("CREATE TABLE u (n TEXT, w TEXT)"), 1);
    queue_all({insert_u("v", 5)});
    EXPECT_EQ(connection->end_transaction(), 1);
    EXPECT_EQ(contents().back(), "v|text|5|text|");
    EXPECT_TRUE(toolkit.asked.empty());
}

// An UPDATE setting one integer column where a text column has a value, as spelled.
Row_Case update_where(const std::string& head, const char* set, std::int64_t value,
                      const char* where, const std::string& key) {
    const std::string start = head + " SET " + set + " = ";
    const std::string middle = std::string(" WHERE ") + where + " = ";
    return {start + std::to_string(value) + middle + "'" + key + "'",
            {},
            start + "?" + middle + "?",
            {{Kind::integer, {}, value}, {Kind::text, key, 0}}};
}

// Updates among the rows of other tables: a plain one follows every row of its table queued
// before it, however the statements spell the table, and precedes those after; one that reads
// another table (or names it with its schema) keeps its place among every row. The oracle is
// the same statements run one by one; a rejected update keeps the rows before it and runs none
// after, in any table.
TEST_F(Queued_Rows_Test, updates_keep_their_place_among_the_rows_of_their_table) {
    const Row_Case count_u = {"UPDATE t SET b = (SELECT COUNT(*) FROM u) WHERE k = '2'",
                              {},
                              "UPDATE t SET b = (SELECT COUNT(*) FROM u) WHERE k = ?",
                              {{Kind::text, "2", 0}}};
    const auto into_main_u = [](const char* word) {
        return Row_Case{"INSERT INTO main.u (w, n) VALUES ('" + std::string(word) + "',1)",
                        {},
                        "INSERT INTO main.u (w, n) VALUES (?,?)",
                        {{Kind::text, word, 0}, {Kind::integer, {}, 1}}};
    };
    const std::vector<Row_Case> rows = {
        update_where("UPDATE U", "n", 5, "w", "x"),
        insert_t(1, "one", 10),
        insert_u("alpha", 1),
        update_where("UPDATE T", "b", 11, "k", "1"),
        into_main_u("x"),
        insert_t(2, "two", 20),
        update_where("update \"u\"", "n", 6, "w", "x"),
        count_u,
        insert_u("beta", 2),
        update_where("UPDATE main.t", "b", 21, "k", "2"),
        insert_u("gamma", 3),
        update_where("UPDATE t", "b", 22, "k", "2"),
        update_where("UPDATE U", "n", 7, "w", "gamma"),
        into_main_u("y"),
        update_where("UPDATE u", "n", 8, "w", "y"),
        insert_t(3, "three", 30),
    };
    for (const Row_Case& row : rows) {
        ASSERT_EQ(connection->execute(row.text, row.parameters), 1) << row.text;
    }
    const std::vector<std::string> expected = contents();
    ASSERT_EQ(expected.size(), 8U);
    EXPECT_EQ(expected[0], "1|integer|one|text|11|integer|");
    EXPECT_EQ(expected[4], "x|text|6|integer|");
    run("DELETE FROM t");
    run("DELETE FROM u");

    ASSERT_EQ(connection->begin_transaction(), 1);
    queue_all(rows);
    ASSERT_EQ(connection->end_transaction(), 1);
    EXPECT_EQ(contents(), expected);
    EXPECT_TRUE(toolkit.asked.empty());

    run("DELETE FROM t");
    run("DELETE FROM u");
    ASSERT_EQ(connection->begin_transaction(), 1);
    queue_all({insert_t(1, "one", 1), insert_u("alpha", 1), insert_t(2, "two", 2),
               update_where("UPDATE u", "n", 9, "w", "alpha"),
               update_where("UPDATE t", "k", 1, "k", "2"), insert_u("beta", 2),
               update_where("UPDATE u", "n", 8, "w", "alpha"), insert_t(3, "three", 3)});
    EXPECT_EQ(connection->end_transaction(), 0);
    ASSERT_EQ(toolkit.captions(), (std::vector<std::string>{"SQL Error", "Error String"}));
    EXPECT_EQ(toolkit.asked[1].text, "UPDATE t SET k = 1 WHERE k = '2'");
    EXPECT_EQ(contents(),
              (std::vector<std::string>{"1|integer|one|text|1|integer|",
                                        "2|integer|two|text|2|integer|", "alpha|text|9|integer|"}));
}

// An INSERT naming some of the table's columns, k and b always, a only when given: into
// "v" (no defaults) and "w" (a has one).
Row_Case insert_some(const char* table, std::int64_t k, const char* a, std::int64_t b) {
    const std::string head = std::string("INSERT INTO ") + table;
    const ODBC_Queued_Value key{Kind::text, std::to_string(k), 0};
    const ODBC_Queued_Value number{Kind::integer, {}, b};
    if (a == nullptr) {
        return {head + " (b, k) VALUES (" + std::to_string(b) + ",'" + std::to_string(k) + "')",
                {},
                head + " (b, k) VALUES (?,?)",
                {number, key}};
    }
    return {head + " (k, a, b) VALUES ('" + std::to_string(k) + "',?," + std::to_string(b) + ")",
            {a},
            head + " (k, a, b) VALUES (?,?,?)",
            {key, {Kind::text, a, 0, true}, number}};
}

// Rows of one table naming different columns share runs only where leaving a column out and
// binding NULL there come to the same: the rows land as when each ran alone, a column's
// default included, in their order; a rejected row among them keeps the rows before it.
TEST_F(Queued_Rows_Test, rows_naming_fewer_columns_land_as_when_run_alone) {
    run("DROP TABLE IF EXISTS v");
    run("DROP TABLE IF EXISTS w");
    run("CREATE TABLE v (k TEXT UNIQUE, a TEXT, b INTEGER)");
    run("CREATE TABLE w (k TEXT, a TEXT DEFAULT 'given', b INTEGER)");
    std::vector<Row_Case> rows;
    for (const char* table : {"v", "w"}) {
        rows.push_back(insert_some(table, 1, nullptr, 10));
        rows.push_back(insert_some(table, 2, "two", 20));
        rows.push_back(insert_some(table, 3, nullptr, 30));
        rows.push_back(insert_some(table, 4, "", 40));
        rows.push_back(insert_some(table, 5, nullptr, 50));
    }
    const auto read = [this] {
        std::vector<std::string> lines;
        for (const char* sql : {"SELECT k, a, typeof(a), b, typeof(b) FROM v ORDER BY rowid",
                                "SELECT k, a, typeof(a), b, typeof(b) FROM w ORDER BY rowid"}) {
            auto result = select(sql);
            for (std::size_t r = 0; r < result->row_count(); ++r) {
                std::string line;
                for (std::size_t c = 0; c < result->column_count(); ++c) {
                    line += std::string(result->value_at(r, c).value_or("<null>")) + '|';
                }
                lines.push_back(line);
            }
        }
        return lines;
    };
    for (const Row_Case& row : rows) {
        ASSERT_EQ(connection->execute(row.text, row.parameters), 1) << row.text;
    }
    const std::vector<std::string> expected = read();
    ASSERT_EQ(expected.size(), 10U);
    EXPECT_EQ(expected[5], "1|given|text|10|integer|");
    run("DELETE FROM v");
    run("DELETE FROM w");

    ASSERT_EQ(connection->begin_transaction(), 1);
    queue_all(rows);
    ASSERT_EQ(connection->end_transaction(), 1);
    EXPECT_EQ(read(), expected);
    EXPECT_TRUE(toolkit.asked.empty());

    run("DELETE FROM v");
    ASSERT_EQ(connection->begin_transaction(), 1);
    queue_all({insert_some("v", 1, nullptr, 1), insert_some("v", 2, "two", 2),
               insert_some("v", 1, nullptr, 3), insert_some("v", 4, "four", 4)});
    EXPECT_EQ(connection->end_transaction(), 0);
    ASSERT_EQ(toolkit.captions(), (std::vector<std::string>{"SQL Error", "Error String"}));
    EXPECT_EQ(toolkit.asked[1].text, "INSERT INTO v (b, k) VALUES (3,'1')");
    EXPECT_EQ(read().size(), 7U);
    EXPECT_EQ(read()[1], "2|two|text|2|integer|");
}

} // namespace
