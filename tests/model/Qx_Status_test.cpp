/*
 * Tests the functions that turn answers of the record manager, process starts, the converter and
 * ODBC into Qx_Status, and dialog results into Qx_User_Choice. Each source has its own numbering,
 * so the same number can mean different things and needs the function of its source. For the first
 * two sources the numeric code is checked as well, because the error text is looked up by it.
 */
#include "model/Qx_Status.h"

#include "model/Qx_User_Choice.h"
#include "platform/process/Win_Process.h"

#include <gtest/gtest.h>

#include <sql.h>

namespace {

// Serves the tables whose statuses have an error text. The converter and ODBC tables do without
// shown_code.
struct Mapping {
    int from;
    Qx_Status to;
    int shown_code; // the number the error-text table knows it by
};

TEST(Qx_Status, RecordManagerAnswersKeepTheirErrorTexts) {
    // Several answers may share one status, so the original number cannot be had back from it. The
    // two buffer answers differ: 22 counts as damaged data, 97 as a record that is too large.
    // Answers without a status of their own, such as 5 and 1016, become db_manager_error.
    const Mapping rows[] = {
        {0, Qx_Status::no_error, 0},
        {2, Qx_Status::checksum_failed, 10},        // I/O error
        {22, Qx_Status::checksum_failed, 10},       // data buffer too short
        {54, Qx_Status::checksum_failed, 10},       // variable page error
        {4, Qx_Status::record_not_found, 8},        // key not found
        {12, Qx_Status::file_not_found, 3},         // file not found
        {18, Qx_Status::disk_full, 5},              // disk full
        {25, Qx_Status::disk_full, 5},              // create failed
        {20, Qx_Status::db_manager_not_loaded, 15}, // manager not active
        {30, Qx_Status::not_project_file, 1},       // not a record file
        {46, Qx_Status::database_locked, 7},        // access denied
        {85, Qx_Status::database_locked, 7},        // file locked
        {84, Qx_Status::record_locked, 6},          // record locked
        {97, Qx_Status::record_too_large, 24},      // data buffer too small
        {5, Qx_Status::db_manager_error, 16},       // duplicate key
        {1016, Qx_Status::db_manager_error, 16},    // anything else
    };
    for (const Mapping& row : rows) {
        const Qx_Status status = status_of_record_manager(row.from);
        EXPECT_EQ(status, row.to) << "record manager status " << row.from;
        // The enumerator and its number are checked apart: renumbering the enum would keep the
        // line above passing but show the user another text.
        EXPECT_EQ(status_code(status), row.shown_code) << "record manager status " << row.from;
    }
}

TEST(Qx_Status, ProcessAnswersBecomeOpenerStatuses) {
    // A program that was not found and one given by a relative path end in the same status, so the
    // user sees the same text for both.
    const Mapping rows[] = {
        {proc_status::ok, Qx_Status::no_error, 0},
        {proc_status::failed, Qx_Status::out_of_memory, 12},
        {proc_status::not_found, Qx_Status::no_application, 21},
        {proc_status::relative_path, Qx_Status::no_application, 21},
        {proc_status::empty_command, Qx_Status::empty_path, 19},
        {-1, Qx_Status::no_application, 21},
    };
    for (const Mapping& row : rows) {
        const Qx_Status status = status_of_process(row.from);
        EXPECT_EQ(status, row.to) << "process status " << row.from;
        EXPECT_EQ(status_code(status), row.shown_code) << "process status " << row.from;
    }
}

// The converter's numbers collide with the error table's (2 is also "wrong version", 3 "file
// not found", 9 a kind not handled): none of them may come out as those.
TEST(Qx_Status, ConverterAnswersGetStatusesOfTheirOwn) {
    // 13 is the case to watch: it is also the code of record_mismatch, yet from the converter it
    // means not_converted, like 1 and -5. A plain cast of the number would mix them up.
    const struct {
        int from;
        Qx_Status to;
    } rows[] = {
        {0, Qx_Status::no_error},           {2, Qx_Status::no_converter},
        {3, Qx_Status::converter_missing},  {9, Qx_Status::cancelled},
        {23, Qx_Status::converter_stopped}, {1010, Qx_Status::no_input_file},
        {1, Qx_Status::not_converted},      {13, Qx_Status::not_converted},
        {-5, Qx_Status::not_converted},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(status_of_converter(row.from), row.to) << "converter status " << row.from;
    }
    for (const Qx_Status own :
         {Qx_Status::no_converter, Qx_Status::converter_missing, Qx_Status::cancelled,
          Qx_Status::converter_stopped, Qx_Status::no_input_file, Qx_Status::not_converted}) {
        // The error table has its last text at 25, so a converter status numbered 25 or lower
        // could be shown with a message that belongs to something else.
        EXPECT_GT(status_code(own), 25)
            << "status " << status_code(own) << " would be shown as an error-table text";
    }
}

TEST(Qx_Status, CancelledIsNotRecordMismatch) {
    EXPECT_EQ(status_code(Qx_Status::record_mismatch), 13);
    EXPECT_NE(Qx_Status::cancelled, Qx_Status::record_mismatch);
    EXPECT_NE(status_code(Qx_Status::cancelled), 13);
}

TEST(Qx_Status, OdbcReturnCodes) {
    // SQL_SUCCESS_WITH_INFO counts as success, so its diagnostics do not show in the status.
    // SQL_NEED_DATA and SQL_STILL_EXECUTING are no failures in ODBC but come out as
    // db_manager_error, so code that wants to continue such a call must look at the SQLRETURN
    // itself.
    const struct {
        SQLRETURN from;
        Qx_Status to;
    } rows[] = {
        {SQL_SUCCESS, Qx_Status::no_error},
        {SQL_SUCCESS_WITH_INFO, Qx_Status::no_error},
        {SQL_NO_DATA, Qx_Status::record_not_found},
        {SQL_ERROR, Qx_Status::db_manager_error},
        {SQL_INVALID_HANDLE, Qx_Status::db_manager_error},
        {SQL_NEED_DATA, Qx_Status::db_manager_error},
        {SQL_STILL_EXECUTING, Qx_Status::db_manager_error},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(status_of_odbc(row.from), row.to) << "SQLRETURN " << row.from;
    }
}

TEST(Qx_User_Choice, DialogResults) {
    // Results without a choice of their own (0, 3, 5 and -1) become cancel, so an unexpected
    // answer is not taken for agreement.
    const struct {
        int result;
        Qx_User_Choice choice;
    } rows[] = {
        {1, Qx_User_Choice::ok},    {2, Qx_User_Choice::cancel}, {6, Qx_User_Choice::yes},
        {7, Qx_User_Choice::no},    {0, Qx_User_Choice::cancel}, {3, Qx_User_Choice::cancel},
        {4, Qx_User_Choice::retry}, {5, Qx_User_Choice::cancel}, {-1, Qx_User_Choice::cancel},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(user_choice_of(row.result), row.choice) << "dialog result " << row.result;
    }
}

} // namespace
