// Test-only driver of Ferrowind's conversions from the command line:
//   fw_convert from-db DB PROJ_ID OUT            neutral text of a planning project
//   fw_convert read-text TEXT DB PROJ_ID [--append] [--translate] [--choose NAME]...
//                                                 a model's neutral text into the interim
//                                                 database (made from the template when missing);
//                                                 --translate goes on to the outline, the path
//                                                 choices, the scenario choice and the task
//                                                 numbers, and stops before writing; the chooser
//                                                 takes the --choose names in order (an empty one
//                                                 closes it without a choice; none left cancels)
//   fw_convert to-plan TEXT DB [MPX] [--choose NAME]... [--today DATE]
//                                                 the whole model-to-plan conversion into a new
//                                                 planning database (made from the template) and,
//                                                 when named, an MPX file; --today fixes the date
//                                                 of the MPX project record
//   fw_convert load-mpx MPX DB [--merge PROJ_ID] [--translate]
//                                                 a plan's MPX file into the interim planning
//                                                 tables, up to the project's id counters
//                                                 (overwriting project 1 without --merge);
//                                                 --translate goes on to the tasks' occurrences
//                                                 and the model's links, junctions and object
//                                                 occurrences and stops there
//   fw_convert from-mpx MPX DB OUT [--merge PROJ_ID]
//                                                 the whole return trip: the plan into the
//                                                 interim database (made from the template when
//                                                 missing) and the model's neutral text into OUT;
//                                                 what the model cannot hold and was left out is
//                                                 said on standard output
// Messages the conversion would show go to standard error; the exit status is 0 when the
// conversion answered success, 1 when it failed, 2 for a wrong call.
#include "bridge/Fw_User.h"
#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Mpx_Conversion.h"
#include "bridge/to_model/Project_To_Text.h"
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Plan_Translation.h"
#include "bridge/to_plan/Plan_Writer.h"
#include "bridge/to_plan/Text_To_Interim.h"
#include "platform/ado/Vb_Text.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

constexpr int exit_failed = 1;
constexpr int exit_usage = 2;

class Console_User : public fw::Fw_User {
public:
    int message_box(std::string_view text, std::string_view title, unsigned) override {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(title.size()), title.data(),
                     static_cast<int>(text.size()), text.data());
        return fw::id_ok;
    }
    void beep() override {}
    int mouse_pointer() const override { return pointer_; }
    void set_mouse_pointer(int pointer) override { pointer_ = pointer; }
    ado::Status choose_from_list(std::string_view headline, std::string_view request,
                                 std::span<const std::string> items, std::string& chosen) override {
        std::fprintf(stderr, "Select Scenario: %.*s %.*s\n", static_cast<int>(headline.size()),
                     headline.data(), static_cast<int>(request.size()), request.data());
        for (const std::string& item : items) {
            std::fprintf(stderr, "  %s\n", item.c_str());
        }
        if (choices.empty()) {
            return fw::end_program;
        }
        chosen = choices.front();
        choices.pop_front();
        return ado::ok;
    }

    std::deque<std::string> choices;

private:
    int pointer_ = fw::pointer_default;
};

int usage() {
    std::fprintf(stderr, "usage: fw_convert from-db DB PROJ_ID OUT\n"
                         "       fw_convert read-text TEXT DB PROJ_ID [--append] [--translate] "
                         "[--choose NAME]...\n"
                         "       fw_convert to-plan TEXT DB [MPX] [--choose NAME]... "
                         "[--today DATE]\n"
                         "       fw_convert load-mpx MPX DB [--merge PROJ_ID] [--translate]\n"
                         "       fw_convert from-mpx MPX DB OUT [--merge PROJ_ID]\n");
    return exit_usage;
}

int read_text(const std::string& text, const std::string& db, const std::string& project,
              bool append, bool translate) {
    const auto id = vb_text::parse_number(project);
    if (!id || *id != static_cast<std::int16_t>(*id)) {
        std::fprintf(stderr, "fw_convert: PROJ_ID must be a 16-bit whole number: %s\n",
                     project.c_str());
        return exit_usage;
    }
    std::error_code error;
    if (!std::filesystem::exists(db) &&
        !std::filesystem::copy_file(KX_FERROWIND_TEMPLATE, db, error)) {
        std::fprintf(stderr, "fw_convert: cannot copy the template to %s\n", db.c_str());
        return exit_failed;
    }
    fw::Interim_State& state = fw::interim_state();
    state.overwrite_database = !append;
    state.planning_project_id = static_cast<std::int16_t>(*id);
    state.data_source_path = db;
    if (fw::clear_interim_tables(db) != ado::ok) {
        std::fprintf(stderr, "fw_convert: %s\n", ado::err().description.c_str());
        return exit_failed;
    }
    const ado::Status status =
        translate ? fw::read_and_translate(text) : fw::read_neutral_text(text);
    (void)state.interim_connection->Close();
    state.interim_connection.reset();
    return status == ado::ok ? 0 : exit_failed;
}

bool make_from_template(const std::string& db) {
    std::error_code error;
    if (std::filesystem::exists(db) ||
        std::filesystem::copy_file(KX_FERROWIND_TEMPLATE, db, error)) {
        return true;
    }
    std::fprintf(stderr, "fw_convert: cannot copy the template to %s\n", db.c_str());
    return false;
}

int load_mpx(const std::string& mpx, const std::string& db, const char* merge_project,
             fw::Mpx_Stage last, const char* out = nullptr) {
    std::int32_t project = 1;
    if (merge_project != nullptr) {
        const auto id = vb_text::parse_number(merge_project);
        if (!id || *id != static_cast<std::int32_t>(*id)) {
            std::fprintf(stderr, "fw_convert: PROJ_ID must be a whole number: %s\n", merge_project);
            return exit_usage;
        }
        project = static_cast<std::int32_t>(*id);
    }
    if (!make_from_template(db)) {
        return exit_failed;
    }
    fw::Conversion_State& state = fw::conversion_state();
    if (out != nullptr && state.output_file.open_output(out) != ado::ok) {
        std::fprintf(stderr, "fw_convert: %s\n", ado::err().description.c_str());
        return exit_failed;
    }
    state.project_id = project;
    state.merge_flag = merge_project != nullptr;
    state.interim_connection = ado::make_connection();
    if (state.interim_connection->Open(fw::access_connection_text(db)) != ado::ok) {
        std::fprintf(stderr, "fw_convert: %s\n", ado::err().description.c_str());
        return exit_failed;
    }
    const ado::Status status = fw::convert_mpx_to_neutral_text(mpx, state.merge_flag, last);
    if (state.interim_connection->is_open()) {
        (void)state.interim_connection->Close();
    }
    state.interim_connection.reset();
    // What the model cannot hold, as the conversion window says it after success.
    if (const std::string left_out = fw::mpx_left_out_line();
        status == ado::ok && !left_out.empty()) {
        std::printf("%s\n", left_out.c_str());
    }
    return status == ado::ok ? 0 : exit_failed;
}

std::string& fixed_today() {
    static std::string today;
    return today;
}

int to_plan(const std::string& text, const std::string& db, const std::string& mpx) {
    std::error_code error;
    std::filesystem::remove(db, error);
    if (!std::filesystem::copy_file(KX_FERROWIND_TEMPLATE, db, error)) {
        std::fprintf(stderr, "fw_convert: cannot copy the template to %s\n", db.c_str());
        return exit_failed;
    }
    fw::Interim_State& state = fw::interim_state();
    state.overwrite_database = true;
    state.planning_project_id = 1;
    state.data_source_path = db;
    if (fw::clear_interim_tables(db) != ado::ok) {
        std::fprintf(stderr, "fw_convert: %s\n", ado::err().description.c_str());
        return exit_failed;
    }
    if (!fixed_today().empty()) {
        fw::plan_writer_state().today = [] { return fixed_today(); };
    }
    const ado::Status status = fw::convert_model_to_plan(text, mpx);
    state.interim_connection.reset();
    return status == ado::ok ? 0 : exit_failed;
}

int from_db(const std::string& db, const std::string& project, const std::string& out) {
    const auto id = vb_text::parse_number(project);
    if (!id || *id != static_cast<std::int32_t>(*id)) {
        std::fprintf(stderr, "fw_convert: PROJ_ID must be a whole number: %s\n", project.c_str());
        return exit_usage;
    }
    fw::Conversion_State& state = fw::conversion_state();
    state.project_id = static_cast<std::int32_t>(*id);
    if (state.output_file.open_output(out) != ado::ok) {
        std::fprintf(stderr, "fw_convert: %s\n", ado::err().description.c_str());
        return exit_failed;
    }
    state.connection = ado::make_connection();
    if (state.connection->Open("Driver={Microsoft Access Driver (*.mdb)};DBQ=" + db) != ado::ok) {
        std::fprintf(stderr, "fw_convert: %s\n", ado::err().description.c_str());
        return exit_failed;
    }
    return fw::write_planning_neutral_text() ? 0 : exit_failed;
}

} // namespace

int main(int argc, char** argv) {
    Console_User console;
    fw::set_user(&console);
    fw::read_oem_code_page();
    const std::string_view command = argc > 1 ? argv[1] : "";
    int status = exit_usage;
    if (argc == 5 && command == "from-db") {
        status = from_db(argv[2], argv[3], argv[4]);
    } else if (argc >= 4 && command == "to-plan") {
        std::string mpx;
        bool understood = true;
        for (int i = 4; i < argc && understood; ++i) {
            const std::string_view option = argv[i];
            if (option == "--choose" && i + 1 < argc) {
                console.choices.emplace_back(argv[++i]);
            } else if (option == "--today" && i + 1 < argc) {
                fixed_today() = argv[++i];
            } else if (i == 4 && !option.starts_with("--")) {
                mpx = argv[i];
            } else {
                understood = false;
            }
        }
        status = understood ? to_plan(argv[2], argv[3], mpx) : usage();
    } else if (argc >= 5 && command == "read-text") {
        bool append = false;
        bool translate = false;
        bool understood = true;
        for (int i = 5; i < argc && understood; ++i) {
            const std::string_view option = argv[i];
            if (option == "--append") {
                append = true;
            } else if (option == "--translate") {
                translate = true;
            } else if (option == "--choose" && i + 1 < argc) {
                console.choices.emplace_back(argv[++i]);
            } else {
                understood = false;
            }
        }
        status = understood ? read_text(argv[2], argv[3], argv[4], append, translate) : usage();
    } else if (argc >= 4 && command == "load-mpx") {
        const char* merge_project = nullptr;
        fw::Mpx_Stage last = fw::Mpx_Stage::load;
        bool understood = true;
        for (int i = 4; i < argc && understood; ++i) {
            const std::string_view option = argv[i];
            if (option == "--merge" && i + 1 < argc && merge_project == nullptr) {
                merge_project = argv[++i];
            } else if (option == "--translate") {
                last = fw::Mpx_Stage::translate;
            } else {
                understood = false;
            }
        }
        status = understood ? load_mpx(argv[2], argv[3], merge_project, last) : usage();
    } else if (command == "from-mpx" &&
               (argc == 5 || (argc == 7 && std::string_view(argv[5]) == "--merge"))) {
        status = load_mpx(argv[2], argv[3], argc == 7 ? argv[6] : nullptr, fw::Mpx_Stage::complete,
                          argv[4]);
    } else {
        status = usage();
    }
    fw::set_user(nullptr);
    return status;
}
