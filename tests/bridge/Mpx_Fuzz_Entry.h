#pragma once

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Mpx_Conversion.h"
#include "bridge/to_plan/Interim_Db.h"
#include "platform/ado/Recordset.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// One entry for the fuzz target and the corpus test: the first byte chooses overwriting or
// merging, the rest is the MPX file, loaded into a copy of a prepared interim database,
// translated, and written out as the neutral text. Whatever the file, the conversion either
// succeeds with the project's row in place and a text that holds its scenario list, or fails
// (or refuses a name) with every table as it was and nothing written, or fails in the text
// writer after the tables were committed (the text then has begun); when the element numbers
// ran out no text is left. The answer is false when that does not hold.
namespace mpx_fuzz {

inline constexpr const char* watched_tables[] = {"MSP_PROJECTS",  "MSP_TASKS",      "MSP_RESOURCES",
                                                 "Activity_Pool", "P_Misc",         "ProjectRes",
                                                 "ProjectAct",    "ProjectResReqts"};

// Row counts and the project row's counters, as one text.
inline std::string fingerprint(const ado::Connection_Ref& connection) {
    std::string out;
    for (const char* table : watched_tables) {
        ado::Recordset rows;
        if (rows.Open(std::string("SELECT * FROM ") + table, connection, ado::adOpenStatic) !=
            ado::ok) {
            return "unreadable";
        }
        out += std::to_string(rows.RecordCount()) + " ";
    }
    ado::Recordset project;
    if (project.Open("SELECT Qx3_PROJ_Max_Use_ID, Qx3_PROJ_Max_Act_ID FROM MSP_PROJECTS",
                     connection, ado::adOpenStatic) != ado::ok) {
        return "unreadable";
    }
    while (!project.Eof()) {
        ado::Variant use;
        ado::Variant act;
        (void)project.get(0, use);
        (void)project.get(1, act);
        out += use.text_or_empty() + "/" + act.text_or_empty() + " ";
        (void)project.MoveNext();
    }
    return out;
}

inline bool has_project_row(const ado::Connection_Ref& connection) {
    ado::Recordset rows;
    return rows.Open("SELECT * FROM MSP_PROJECTS WHERE PROJ_ID = 1", connection,
                     ado::adOpenStatic) == ado::ok &&
           rows.RecordCount() == 1;
}

// `prepared` is the database every input starts from; `folder` a scratch folder of the run.
inline bool load_input(const std::uint8_t* data, std::size_t size, const std::string& prepared,
                       const std::string& folder) {
    const bool merge = size > 0 && (data[0] & 1) != 0;
    const std::string db = folder + "/interim.mdb";
    const std::string mpx = folder + "/plan.mpx";
    const std::string text = folder + "/model.txt";
    std::filesystem::remove(text);
    std::filesystem::copy_file(prepared, db, std::filesystem::copy_options::overwrite_existing);
    std::ofstream(mpx, std::ios::binary)
        .write(reinterpret_cast<const char*>(size > 0 ? data + 1 : data),
               static_cast<std::streamsize>(size > 0 ? size - 1 : 0));
    fw::Conversion_State& state = fw::conversion_state();
    state.project_id = 1;
    state.interim_connection = ado::make_connection();
    if (state.interim_connection->Open(fw::access_connection_text(db)) != ado::ok) {
        return false;
    }
    const std::string before = fingerprint(state.interim_connection);
    if (state.output_file.open_output(text) != ado::ok) {
        return false;
    }
    const ado::Status status = fw::convert_mpx_to_neutral_text(mpx, merge, fw::Mpx_Stage::complete);
    (void)state.output_file.close();
    std::error_code error;
    const bool text_left = std::filesystem::exists(text, error);
    const std::uintmax_t written = text_left ? std::filesystem::file_size(text, error) : 0;
    std::string whole_text;
    if (text_left) {
        std::ifstream in(text, std::ios::binary);
        whole_text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    auto checker = ado::make_connection();
    if (checker->Open(fw::access_connection_text(db)) != ado::ok) {
        return false;
    }
    bool held = false;
    if (!state.number_failure.empty()) {
        held = !text_left;
    } else if (status == ado::ok) {
        held = has_project_row(checker) &&
               whole_text.find("\r\nScenario List\r\n") != std::string::npos;
    } else {
        held =
            written > 0 || (fingerprint(checker) == before && !state.interim_connection->is_open());
    }
    (void)checker->Close();
    if (state.interim_connection->is_open()) {
        (void)state.interim_connection->Close();
    }
    state.interim_connection.reset();
    return held;
}

} // namespace mpx_fuzz
