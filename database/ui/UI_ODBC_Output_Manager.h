#pragma once

#include "shell/UI_Output_Manager.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ODBC_Class;
class Qx_Main_Window;
class Qx_Op_Toolkit;
class odbcstream;

// Drives one database export of the open project: the target ("Target Database", which hands
// over the connection and the target settings), the name and version to store it under, the
// writer under the job-status window, the export settings in "vorn.ini", and the closing step.
//
// The manager owns the connection and the statement stream over it. Every way out of run()
// closes both and removes the data source "Kalvex 32-bit Database Export" when this export
// registered it; a data source the user chose by name stays. A statement the database rejects
// ends the export: the manager shows the failure, writes no settings and shows no success.
class UI_ODBC_Output_Manager : public UI_Output_Manager {
public:
    static constexpr const char* target_dsn = "DSN";
    static constexpr const char* target_database = "DATABASE";
    static constexpr std::size_t max_data_source_name = 32;
    static constexpr std::size_t max_database_path = 256;
    static constexpr std::size_t max_target_type = 9;

    // main_window gives the open project's file (may be null: the current folder then).
    UI_ODBC_Output_Manager(Qx_Project& project, Qx_Main_Window* main_window, TWindow* parent);
    ~UI_ODBC_Output_Manager() override;

    bool run() override;
    void open_output() override;
    void close_output() override;
    void save_export_settings();
    // Answers false after "Unable to remove the ODBC data source.".
    bool remove_data_source(const std::string& name);

    // What the target dialog hands over; the texts are cut to their field sizes.
    void set_target(std::unique_ptr<ODBC_Class> connection, std::string target_type,
                    std::string data_source_name, std::string database_path);
    // The data source the target dialog registered for this export.
    void set_temporary_source(std::string name);

    // "Kalvex 32-bit Database Export" and "Microsoft Access Driver (*.mdb)".
    static std::string export_source_name();
    static std::string_view access_driver_name();
    // The description of the first installed driver whose description holds "*.mdb".
    virtual std::optional<std::string> find_access_driver() const;
    // The template database: the program's folder and "KalxDB32.TTE", unless set.
    std::string template_file() const;
    void set_template_file(std::string path) { template_file_ = std::move(path); }
    virtual std::string project_file() const;

    // The boxes of the connection (the driver's messages and the rejected statement).
    Qx_Op_Toolkit& toolkit() { return *toolkit_; }
    void set_toolkit(std::unique_ptr<Qx_Op_Toolkit> toolkit);
    odbcstream* stream() const { return stream_; }
    bool connected() const { return connected_; }
    bool has_connection() const { return connection_ != nullptr; }
    const std::string& target_type() const { return target_type_; }
    const std::string& data_source_name() const { return data_source_name_; }
    const std::string& database_path() const { return database_path_; }
    // The version the project is stored under; 0 until the name dialog chose one.
    std::int32_t version() const { return version_; }
    // The statement that ended the export, when one did.
    const std::optional<std::string>& failure() const { return failure_; }
    // The lines that name what the database does not keep or give back; empty when nothing.
    const std::string& unkept_line() const { return unkept_line_; }
    // The settings keys not written because their value holds a control character.
    const std::vector<std::string>& settings_left_out() const { return settings_left_out_; }

protected:
    void show_success();
    virtual bool run_target_dialog();
    virtual bool run_name_dialog();

    Qx_Main_Window* main_window_;
    std::unique_ptr<Qx_Op_Toolkit> toolkit_;
    std::unique_ptr<ODBC_Class> connection_;
    odbcstream* stream_ = nullptr; // held by out_
    bool connected_ = false;
    std::string data_source_name_;
    std::string database_path_;
    std::string target_type_;
    std::string temporary_source_;
    std::string template_file_;
    std::int32_t version_ = 0;
    std::optional<std::string> failure_;
    std::string unkept_line_;
    std::vector<std::string> settings_left_out_;
};
