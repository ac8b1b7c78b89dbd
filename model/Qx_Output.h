#pragma once

#include "model/W_TList.h"

#include <cstdint>
#include <ostream>
#include <string>

class Qx_Job_Status;
class Qx_Message;
class Qx_Project;

// The base of every writer that runs under an output manager. A writer streams the project
// to `out`, ends every line with `end_line()` (so `lines` counts exactly the lines written),
// reports to the job status after each item and stops when its `abort` is set. The stream,
// project and job status belong to the manager.
class Qx_Output {
public:
    using Manipulator = std::ostream& (*)(std::ostream&);

    Qx_Output(Qx_Project& project, std::ostream& out, Qx_Job_Status& status);
    Qx_Output(const Qx_Output&) = delete;
    Qx_Output& operator=(const Qx_Output&) = delete;
    virtual ~Qx_Output();

    // Status texts "Line #:" and "Searching", the counts, `write`, the counts again; answers
    // the messages gathered (still owned by the writer).
    virtual W_TList<Qx_Message>& run();
    virtual void write() = 0;

    // Counts a line and answers the manipulator that ends it: line_end.
    Manipulator end_line() {
        ++lines_;
        return &line_end;
    }
    // A line feed, then a flush.
    static std::ostream& line_end(std::ostream& os);
    // count blanks (none for count <= 0), for the indentation of nested blocks.
    static std::string blank_string(int count);

    int lines() const { return lines_; }
    int errors() const { return errors_; }
    W_TList<Qx_Message>& messages() { return messages_; }

protected:
    std::ostream& out() { return out_; }
    Qx_Project& project() { return project_; }
    Qx_Job_Status& status() { return status_; }
    void show_counts();
    void count_error() { ++errors_; }
    // True once the user asked the job to stop.
    bool aborted() const;

private:
    std::ostream& out_;
    std::int32_t lines_ = 0;
    std::int32_t errors_ = 0;
    Qx_Project& project_;
    Qx_Job_Status& status_;
    W_TList<Qx_Message> messages_{true};
};
