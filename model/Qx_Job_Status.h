#pragma once

#include <cstdint>
#include <string>

// Progress and abort record of one long job. Readers and writers report their counts and
// the current operation here and read `abort` before each item; the window form shows the
// values and sets `abort` when the user presses Stop. `abort` goes from 0 to 1 at most once
// per job and nothing resets it.
class Qx_Job_Status {
public:
    Qx_Job_Status() = default;
    Qx_Job_Status(const Qx_Job_Status&) = delete;
    Qx_Job_Status& operator=(const Qx_Job_Status&) = delete;
    virtual ~Qx_Job_Status();

    virtual void set_counts(int line_count, int error_count);
    // A null text changes nothing stored.
    virtual void set_operation(const char* text);
    virtual void set_counter_label(const char* text);

    std::int32_t lines = 0;
    std::int32_t errors = 0;
    std::uint8_t abort = 0;
    std::string operation;
    std::string counter_label;
};
