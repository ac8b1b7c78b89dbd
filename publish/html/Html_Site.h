#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>

class Html_Page_File;
class Qx_Component;
class Qx_Job_Status;
class Qx_Op_Toolkit;
class Qx3_Project;
class UI3_HTML_Options;

// Loads the component of id, writes its whole page and releases it; nothing when the id loads
// no component of the writer's kind.
using Html_Page_Writer = std::function<void(std::uint32_t id)>;

// What every section of one HTML site run reads and writes: the project and options, the page
// files and their bookkeeping (counts, failures, the texts already written), the index tree
// streams, and the page heads every page writer uses. The generator owns it for the run; each
// section holds it by reference and knows no section but those it is given.
class Html_Site {
public:
    using Clock = std::time_t (*)();

    Html_Site(Qx3_Project& for_project, const UI3_HTML_Options& with_options,
              Qx_Job_Status& job_status, int starting_file_count);
    Html_Site(const Html_Site&) = delete;
    Html_Site& operator=(const Html_Site&) = delete;
    ~Html_Site();

    // "note", "source", "prop", "propuse", "uob", "obj", "state", "fact", "uobuse", "objuse",
    // "stateuse", "junc", "ref", "dgm", "cons", "unknown" by class (tested in that order);
    // empty for any other class and for null.
    static std::string_view page_prefix(const Qx_Component* component);
    // prefix + id in decimal + page extension.
    std::string page_name(std::string_view prefix, std::uint32_t id) const;
    const std::string& output_folder() const;
    // Opens a page file of the output folder and counts it: the count before it is reported,
    // then raised. A file that cannot be created is counted failed and gives a dropping stream.
    std::unique_ptr<Html_Page_File> open_page(std::string_view name);
    // Closes the page once; a page that did not reach the disk whole is counted failed.
    void close_page(Html_Page_File& page);
    void note_failed_file(const std::string& path);
    bool aborted() const;
    // "<HTML>", the style-sheet link with the model-page style sheet, "<BODY>".
    void write_model_page_head(std::ostream& out) const;
    void write_index_page_head(std::ostream& out) const;
    static void write_style_sheet_link(std::ostream& out, const std::string& name);
    void write_both_trees(std::string_view text) const;
    // The frame the JavaScript tree's links open in: the first word of target_attribute.
    std::string target_token() const;
    // The folder of the tree template and of "Bitmaps/": chosen_program_folder, or the
    // running program's folder.
    std::string program_folder() const;

    Qx3_Project& project;
    const UI3_HTML_Options& options;
    Qx_Job_Status& status;
    int file_counter;
    int tree_depth = 0;
    std::string target_attribute;
    std::string index_style_sheet_name;
    std::string model_style_sheet_name;
    std::string page_extension;
    std::unique_ptr<Html_Page_File> collapsed_stream;
    std::unique_ptr<Html_Page_File> expanded_stream;
    std::unique_ptr<Html_Page_File> javascript_stream;
    std::unique_ptr<Html_Page_File> help_project_stream;
    std::unique_ptr<Html_Page_File> help_contents_stream;
    std::unique_ptr<Html_Page_File> help_map_stream;
    std::unique_ptr<Html_Page_File> help_alias_stream;
    std::unique_ptr<Html_Page_File> help_index_stream;
    int failed_files = 0;
    std::string first_failed_path;
    // Per target folder: the names given out in this run, each with the source it holds.
    std::map<std::string, std::map<std::string, std::string>> copied_names;
    Clock clock;
    std::string chosen_program_folder;
    // The folder of the project's file (ends with "/"); empty for a project never saved.
    std::string project_folder;
    Qx_Op_Toolkit* toolkit = nullptr;
    // Per page path: the text (LF line ends) its file last received whole in this run.
    std::unordered_map<std::string, std::string> written_pages;
};
