#pragma once

#include "platform/gdi/Print_Job.h"

#include <cstdint>
#include <memory>

class TWindow;
class UI_Job_Status;
class W_Printer;

// One print job: the printer's job, the "Job Status" box (288) with its Stop button, and an
// abort procedure that the job calls at every page call. While the job runs its parent is
// disabled and the box's abort flag is the program-wide one the procedure reads; only one job
// runs at a time.
class UI_Print_Operation {
public:
    UI_Print_Operation();
    ~UI_Print_Operation();
    UI_Print_Operation(const UI_Print_Operation&) = delete;
    UI_Print_Operation& operator=(const UI_Print_Operation&) = delete;

    // The job's document number, or -1 when no job could be made or started (nothing is then
    // left running: no box, parent enabled). A printer without print data runs the printer
    // set-up first; its cancel answers -1 silently, any other failure to start tells the user.
    [[nodiscard]] int begin_document(TWindow* parent, W_Printer& printer);
    // Ends the document and the job; nothing when none runs.
    void end_document();

    // The job as the formatter uses it (page calls go through the abort procedure); null when
    // no job runs.
    gdi::Print_Job* job() const;
    gdi::Dc* dc() const;
    UI_Job_Status* job_status() const { return status_.get(); }

    // Handles the waiting window messages, then answers true ("continue") exactly when
    // `error` is 0 and the running job was not stopped.
    static bool print_abort_procedure(int error);
    static bool print_job_stopped();

private:
    class Guarded_Job;

    std::unique_ptr<Guarded_Job> job_;
    std::unique_ptr<UI_Job_Status> status_;
    TWindow* parent_ = nullptr;
};
