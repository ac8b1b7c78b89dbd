#include "Odbcstre/Odbcstrm.h"

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "tests/support/Odbc_Test_Source.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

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
