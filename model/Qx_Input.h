#pragma once

#include <cstdint>
#include <istream>

class Qx_Import_Info;
class Qx_Job_Status;
class Qx_Project;

// The base of the text readers. A reader is made by an input manager over an open stream,
// run once under a job status and deleted; the stream, job status, project and import info
// belong to the manager. Readers count every line before reading it and every message they
// add, and stop when the job status's `abort` is set.
class Qx_Input {
public:
    Qx_Input(Qx_Project& project, std::istream& in, Qx_Job_Status& status,
             Qx_Import_Info& import_info);
    Qx_Input(const Qx_Input&) = delete;
    Qx_Input& operator=(const Qx_Input&) = delete;
    virtual ~Qx_Input();

    // Status texts "Lines parsed:" and "Searching", the counts, then `read`; answers what
    // `read` answers (the managers take the outcome from the import info and job status).
    virtual int run();
    virtual int read() = 0;

    int line_counter() const { return line_counter_; }
    int message_count() const { return message_count_; }

protected:
    std::istream& in() { return in_; }
    Qx_Job_Status& status() { return status_; }
    Qx_Project& project() { return project_; }
    Qx_Import_Info& import_info() { return import_info_; }
    void count_line() { ++line_counter_; }
    void count_message() { ++message_count_; }
    void show_counts();

private:
    std::istream& in_;
    Qx_Job_Status& status_;
    Qx_Project& project_;
    Qx_Import_Info& import_info_;
    std::int32_t line_counter_ = 1;
    std::int32_t message_count_ = 0;
};
