#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Qx_Import_Info;
class Qx_Job_Status;
class Qx_Project;
class odbcstream;

// A whole decimal number of a database cell, blanks around it allowed; nothing for any other
// text or one outside [low, high]. Every number a reader takes from a row goes through it.
std::optional<std::int64_t> cell_number(std::string_view cell, std::int64_t low, std::int64_t high);

// A key cell: a whole number of at least 1, else 0, which names nothing.
std::int32_t key_from_text(std::string_view cell);

// The root of every reader that builds model components from a database: the statement
// stream, the job's progress, the project that receives the rows and the import session
// whose message list collects what went wrong, each message with the record number at the
// time.
//
// A read that cannot go on (a statement the database rejects, a row without a column the
// reader needs, a key that is not a number) ends as a stopped import: one message naming the
// table and row, every loop ends at its next test, and what was made stays in the project.
class Qx_ODBC_Input {
public:
    // Where the import session keeps the project's name and version texts.
    static constexpr std::size_t project_name_text = 0;
    static constexpr std::size_t project_version_text = 1;
    static constexpr std::size_t project_format_text = 2;
    // The message that carries the text of a stopped read.
    static constexpr std::int32_t stopped_read_code = 0;

    Qx_ODBC_Input(Qx_Project& project, odbcstream& stream, Qx_Job_Status& job_status,
                  Qx_Import_Info& import_info);
    virtual ~Qx_ODBC_Input();
    Qx_ODBC_Input(const Qx_ODBC_Input&) = delete;
    Qx_ODBC_Input& operator=(const Qx_ODBC_Input&) = delete;

    virtual void import_own_schema();
    virtual void import_planning_database();

    void add_message(std::int32_t code, const char* text, std::int32_t severity);
    // Ends the read: the message names the place; only the first stop is reported.
    void stop_read(const std::string& text);
    bool read_stopped() const { return stopped_; }
    // True once the user pressed Stop or the read was stopped.
    bool halted() const;

    std::int32_t record_number() const { return record_number_; }
    std::int32_t message_count() const { return message_count_; }

    // The record and message counts shown in the progress box; next_record counts one more
    // record and shows them.
    void show_counts();
    void next_record();

protected:
    virtual void read_own_schema() = 0;
    virtual void read_planning_database() = 0;

    void set_up_progress();

    odbcstream& stream_;
    Qx_Job_Status& job_status_;
    Qx_Project& project_;
    Qx_Import_Info& import_info_;
    std::int32_t record_number_ = 1;
    std::int32_t message_count_ = 0;

private:
    bool stopped_ = false;
};
