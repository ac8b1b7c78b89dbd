#pragma once

#include <cstdint>
#include <istream>

class Qx_Import_Info;
class Qx_Job_Status;
class Qx_Project;

// What a reader has counted: every line before it is read (the first line is line 1) and
// every message it added. Whoever reads the lines keeps the reader's counts.
struct Qx_Read_Counts {
    std::int32_t lines = 1;
    std::int32_t messages = 0;

    // The counts onto the job status's progress.
    void show(Qx_Job_Status& status) const;
};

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

    int line_counter() const { return counts_.lines; }
    int message_count() const { return counts_.messages; }

protected:
    std::istream& in() { return in_; }
    Qx_Job_Status& status() { return status_; }
    Qx_Project& project() { return project_; }
    Qx_Import_Info& import_info() { return import_info_; }
    void count_line() { ++counts_.lines; }
    void count_message() { ++counts_.messages; }
    void show_counts();
    Qx_Read_Counts& counts() { return counts_; }

private:
    std::istream& in_;
    Qx_Job_Status& status_;
    Qx_Project& project_;
    Qx_Import_Info& import_info_;
    Qx_Read_Counts counts_;
};
