#include "database/Qx_ODBC_Input.h"

#include "model/Qx_Import_Info.h"
#include "model/Qx_Job_Status.h"

#include <charconv>
#include <limits>
#include <memory>

std::optional<std::int64_t> cell_number(std::string_view cell, std::int64_t low,
                                        std::int64_t high) {
    while (!cell.empty() && (cell.front() == ' ' || cell.front() == '\t')) {
        cell.remove_prefix(1);
    }
    while (!cell.empty() && (cell.back() == ' ' || cell.back() == '\t')) {
        cell.remove_suffix(1);
    }
    if (!cell.empty() && cell.front() == '+') {
        cell.remove_prefix(1);
    }
    std::int64_t value = 0;
    const char* end = cell.data() + cell.size();
    const auto [at, error] = std::from_chars(cell.data(), end, value);
    if (cell.empty() || error != std::errc() || at != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::int32_t key_from_text(std::string_view cell) {
    return static_cast<std::int32_t>(
        cell_number(cell, 0, std::numeric_limits<std::int32_t>::max()).value_or(0));
}

Qx_ODBC_Input::Qx_ODBC_Input(Qx_Project& project, odbcstream& stream, Qx_Job_Status& job_status,
                             Qx_Import_Info& import_info)
    : stream_(stream), job_status_(job_status), project_(project), import_info_(import_info) {}

Qx_ODBC_Input::~Qx_ODBC_Input() = default;

void Qx_ODBC_Input::set_up_progress() {
    job_status_.set_counter_label("Records read:");
    job_status_.set_operation("Searching");
    show_counts();
}

void Qx_ODBC_Input::import_own_schema() {
    set_up_progress();
    read_own_schema();
}

void Qx_ODBC_Input::import_planning_database() {
    set_up_progress();
    read_planning_database();
}

void Qx_ODBC_Input::add_message(std::int32_t code, const char* text, std::int32_t severity) {
    import_info_.messages.append(
        std::make_unique<Qx_Import_Msg>(code, text, severity, record_number_).release());
    ++message_count_;
}

void Qx_ODBC_Input::stop_read(const std::string& text) {
    if (stopped_) {
        return;
    }
    stopped_ = true;
    add_message(stopped_read_code, text.c_str(), 1);
    show_counts();
}

bool Qx_ODBC_Input::halted() const {
    return stopped_ || job_status_.abort != 0;
}

void Qx_ODBC_Input::show_counts() {
    job_status_.set_counts(record_number_, message_count_);
}

void Qx_ODBC_Input::next_record() {
    ++record_number_;
    show_counts();
}
