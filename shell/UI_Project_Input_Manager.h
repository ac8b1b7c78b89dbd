#pragma once

#include "model/Qx_Status.h"
#include "shell/UI_Input_Manager.h"

#include <memory>
#include <string>

class Database_Interface;
class UI_Dump_Options;

// Brings a neutral text of any known kind, a save file of the program or a file a converter
// plug-in understands into the open project; every road ends in one text read. Converter
// plug-ins are shared libraries in the program's plug-in folder, loaded by absolute path
// only, exporting
//   extern "C" int CVT_TO_TXT(void* parent, char* buffer, int size);
// where buffer holds the input path on entry and the written text's path on return; the
// answer is 0 converted, 23 stop (no further converter, no message), anything else not
// converted (status_of_converter says what each answer means here). The derived manager lists the
// converters and supplies the options dialog, the project over a record store and the dump of an
// opened save file.
class UI_Project_Input_Manager : public UI_File_Input_Manager {
public:
    static constexpr int converter_buffer_size = 260;

    // options is the user's import options record (not owned); plugin_folder the absolute
    // folder the converters are loaded from.
    UI_Project_Input_Manager(Qx_Project& project, TWindow* parent, Qx_Import_Info& import_info,
                             UI_Dump_Options& options, std::string plugin_folder);
    ~UI_Project_Input_Manager() override;

    // The Import command: no_error imported, no_input_file when the chosen path names no
    // file, cancelled, the store's refusal of the read (shown, the read taken back), else the
    // conversion's status.
    virtual Qx_Status run_import();
    // The same for a file given by name; ask: confirm the kind with the user first.
    Qx_Status import_or_convert(const std::string& path, bool ask);

    // The Import command's other form: the chosen file is read as the options' kind, or,
    // with the save-file choice, a save file is dumped (an older one converted) and read.
    // True when a reader ran and nothing was cancelled.
    virtual bool run_open();

    std::unique_ptr<Qx_Input> create_reader(std::istream& in, Qx_Job_Status& status) override;
    void close_input() override;
    unsigned filter_text_id() const override;
    unsigned file_name_text_id() const override;
    unsigned default_ext_text_id() const override;

protected:
    virtual void ask_options();
    virtual void detect_kind();
    bool is_known_kind() const;
    virtual bool confirm_import();
    virtual int converter_count() const = 0;
    virtual void converter_entry(int index, std::string& library,
                                 std::string& export_name) const = 0;
    // True when the user cancelled.
    virtual bool run_options_dialog() = 0;
    // Writes the opened save file as neutral text at path; cancelled when the user stopped
    // it.
    virtual Qx_Status dump_project(Qx_Project& project, const std::string& path) = 0;
    virtual std::unique_ptr<Qx_Project> make_project(std::unique_ptr<Database_Interface> store,
                                                     Qx_Status& status) = 0;

    // Older save files go through this converter of the plug-in folder.
    static constexpr const char* old_store_converter = "vuze2151.so";
    Qx_Status convert_save_file_by_library(const std::string& path, std::string& out);
    Qx_Status open_save_file();
    bool import_text_file(const std::string& path, bool ask);
    Qx_Status convert_file(const std::string& path_given);
    Qx_Status dump_save_file(const std::string& path, std::string& out);
    Qx_Status try_converters(const std::string& path, std::string& out);
    Qx_Status call_converter(const std::string& path, std::string& out, const std::string& library,
                             const std::string& export_name);

    UI_Dump_Options& options_;
    bool report_success_ = true;

private:
    Qx_Status make_reading_project(std::unique_ptr<Qx_Project>& project);
    void show_failure(Qx_Status status) const;
    int info_box(const char* text, unsigned style) const;
    bool read_without_messages() const;

    std::string plugin_folder_;
};
