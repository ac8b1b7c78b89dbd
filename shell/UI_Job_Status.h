#pragma once

#include "model/Qx_Job_Status.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI_Job_Status_Ids.h"

#include <cstdint>
#include <memory>

// The "Job Status" window (dialog 288): every command that reaches it, whatever its id (the
// Stop button, Enter, Escape, the close box), sets the bound abort byte; the window never
// closes itself and stays until its job status is destroyed.
class Abort_Op_Dialog : public TDialog {
public:
    static constexpr int kResourceId = abort_op_ids::kResourceId;
    static constexpr int kOperationId = abort_op_ids::kOperationId;
    static constexpr int kCounterLabelId = abort_op_ids::kCounterLabelId;
    static constexpr int kCountId = abort_op_ids::kCountId;
    static constexpr int kErrorsId = abort_op_ids::kErrorsId;
    static constexpr int kStopId = abort_op_ids::kStopId;

    // Clears the byte.
    Abort_Op_Dialog(TWindow* parent, int resource_id, std::uint8_t* abort);

    bool EvCommand(unsigned id, unsigned notify) override;

    // Handles every window message already waiting and returns; never waits for one.
    static void pump_messages();

private:
    std::uint8_t* abort_;
};

// A job status shown in the job-status window. Each set operation stores the value at once.
// The window is brought up to date, and the waiting window messages handled (repaint, Stop),
// at every change of operation or label and at most every kShowIntervalMs of the window
// clock for counts, so that a job reporting every item costs no more than it would without a
// window while Stop is still handled within that interval. When the window cannot be made the
// values are only stored and `abort` stays 0.
//
// While any job status lives a job is running: commands that would close, replace or free
// the project must be refused then (job_in_progress), because the job's writer or reader
// still works on it when a pumped message runs such a command.
class UI_Job_Status : public Qx_Job_Status {
public:
    UI_Job_Status(TWindow* parent, int resource_id = Abort_Op_Dialog::kResourceId);
    ~UI_Job_Status() override;

    void set_counts(int line_count, int error_count) override;
    void set_operation(const char* text) override;
    void set_counter_label(const char* text) override;
    // Brings the stored counts on screen and handles the waiting messages at once, whenever
    // the last time was: before a job puts a box in front of the window, so that the window
    // behind it shows where the job stands.
    void show_now();

    Abort_Op_Dialog* dialog() const { return dialog_.get(); }

    static constexpr std::uint64_t kShowIntervalMs = 100;

    static bool job_in_progress() { return live_count_ > 0; }

private:
    // Writes the stored counts into the window when they changed since they were last shown.
    void show_counts();
    // Handles the waiting messages and starts a new interval.
    void pump();

    std::unique_ptr<Abort_Op_Dialog> dialog_;
    std::uint64_t shown_at_ms_ = 0;
    std::int32_t shown_lines_ = 0;
    std::int32_t shown_errors_ = 0;
    static int live_count_;
};
