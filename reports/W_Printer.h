#pragma once

#include "platform/gdi/Print_Job.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class TWindow;

// The page-setting part of a printer's mode record: which fields the record changes and the
// orientation (1 portrait, 2 landscape).
struct Printer_Mode {
    static constexpr std::uint32_t field_orientation = 0x1;
    std::uint32_t fields = 0;
    int orientation = gdi::DMORIENT_PORTRAIT;
};

// What the print set-up chose: driver, device, output port and the mode record. The output
// port of the PDF printer is the file the pages go to.
struct Print_Data {
    std::string driver;
    std::string device;
    std::string port;
    std::optional<Printer_Mode> mode;
};

// The main window's printer. A printer may have no print data (nothing was set up and no
// default printer exists); it then makes no print job.
class W_Printer {
public:
    // Makes the job for the print data; the default writes a PDF file at the output port.
    using Job_Maker = std::function<std::unique_ptr<gdi::Print_Job>(const Print_Data&)>;
    // The print set-up dialog (run_printer_setup, reports/ui): answers the print data the user
    // chose, or nothing when cancelled. Empty: the program's, Qt's print dialog; tests give
    // the printer a scripted one.
    using Setup_Runner = std::function<std::optional<Print_Data>(
        TWindow* parent, const std::optional<Print_Data>& current)>;

    W_Printer() = default;

    const std::optional<Print_Data>& print_data() const { return data_; }
    void set_print_data(std::optional<Print_Data> data) { data_ = std::move(data); }
    void set_job_maker(Job_Maker maker) { maker_ = std::move(maker); }
    void set_setup_runner(Setup_Runner runner) { setup_runner_ = std::move(runner); }
    const Setup_Runner& setup_runner() const { return setup_runner_; }

    // The job on the chosen printer, turned to the mode record's orientation; null when
    // there is no print data or the job cannot be made.
    std::unique_ptr<gdi::Print_Job> create_dc() const;
    // 1 or 2; 1 without print data or mode record.
    int orientation() const;
    // Changes the mode record only: the next page of a job takes it up (reset_job). Nothing
    // without print data or mode record.
    void set_orientation(int orientation);
    // Applies the mode record's orientation to a running job, from its next page on.
    void reset_job(gdi::Print_Job& job) const;

private:
    std::optional<Print_Data> data_;
    Job_Maker maker_;
    Setup_Runner setup_runner_;
};
