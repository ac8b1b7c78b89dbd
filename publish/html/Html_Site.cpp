// The shared state of one HTML site run: page names, page files and their bookkeeping, and the
// heads and feet every page shares.
#include "publish/html/Html_Site.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Note.h"
#include "model/Qx_Op_Toolkit.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "options/UI3_HTML_Options.h"
#include "platform/process/Program_Folder.h"
#include "publish/html/Html_Page_File.h"
#include "publish/html/Html_Site_Text.h"

#include <array>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

// Holds what one site run shares: the naming rule for pages, the tree streams, the file counter
// and the record of failures. The table built from this row type maps a component's class to a
// prefix, and prefix, id and extension make the name used by links and files alike. open_page and
// close_page frame each page: the first hands over the text last written to that path, the second
// stores the new text or forgets the old one when the close fails. Failed files are counted and
// the first path is kept.
struct Prefix_Row {
    std::string_view class_name;
    std::string_view prefix;
};

// Tested in this order: the first class the component is gives the prefix.
constexpr std::array prefix_rows = std::to_array<Prefix_Row>({
    {Qx_Note::type_name, "note"},
    {Qx_Source::type_name, "source"},
    {Qx_Property::type_name, "prop"},
    {Qx_Property_Use::type_name, "propuse"},
    {Qx3_UOB::type_name, "uob"},
    {Qx3_Object::type_name, "obj"},
    {Qx3_State::type_name, "state"},
    {Qx3_Fact::type_name, "fact"},
    {Qx3_Uob_Use::type_name, "uobuse"},
    {Qx3_Object_Use::type_name, "objuse"},
    {Qx3_State_Use::type_name, "stateuse"},
    {Qx3_Junction::type_name, "junc"},
    {Qx3_Referent::type_name, "ref"},
    {Qx3_Diagram::type_name, "dgm"},
    {Qx_Constraint::type_name, "cons"},
    {Qx_Unknown::type_name, "unknown"},
});

// std::time wants an argument, so this wrapper gives the clock member a function that can be
// called without one.
std::time_t system_clock() {
    return std::time(nullptr);
}

// The target attribute as the records carry it: cut to this many characters, leading blanks
// dropped.
constexpr std::size_t target_token_length = 15;

} // namespace

// Only the value 1 selects ".html"; any other gives ".htm". The file counter goes on from the
// number the caller passes in.
Html_Site::Html_Site(Qx3_Project& for_project, const UI3_HTML_Options& with_options,
                     Qx_Job_Status& job_status, int starting_file_count)
    : project(for_project), options(with_options), status(job_status),
      file_counter(starting_file_count),
      page_extension(with_options.page_extension_html == 1 ? ".html" : ".htm"),
      clock(&system_clock) {}

Html_Site::~Html_Site() = default;

// Null and a component of no listed class both give an empty prefix. The view points at a literal
// in the static table, so it stays valid for the whole run.
std::string_view Html_Site::page_prefix(const Qx_Component* component) {
    if (component == nullptr) {
        return {};
    }
    for (const Prefix_Row& row : prefix_rows) {
        if (component->is_a(row.class_name)) {
            return row.prefix;
        }
    }
    return {};
}

// Prefix "note" with id 12 and extension ".htm" gives note12.htm. No separator is needed, because
// the table's prefixes are distinct and made of letters only, so two different pairs cannot yield
// the same name.
std::string Html_Site::page_name(std::string_view prefix, std::uint32_t id) const {
    std::string name(prefix);
    name += std::to_string(id);
    name += page_extension;
    return name;
}

const std::string& Html_Site::output_folder() const {
    return options.target_folder;
}

// Reads the job status anew on each call, so an abort set during the run is noticed at the next
// check.
bool Html_Site::aborted() const {
    return status.abort != 0;
}

std::unique_ptr<Html_Page_File> Html_Site::open_page(std::string_view name) {
    std::string path = output_folder() + "/" + std::string(name);
    // An entry is never erased, so the page may keep pointing at it; "" stands for no text.
    const auto earlier = written_pages.find(path);
    // An empty stored text counts as unknown, so the page is then given null instead of a text to
    // go by.
    const bool known = earlier != written_pages.end() && !earlier->second.empty();
    std::unique_ptr<Html_Page_File> page =
        Html_Page_File::create_page(path, known ? &earlier->second : nullptr);
    // The count is reported before it is raised: with a starting count of 5 the first page reports
    // 5 and leaves 6. Pages whose creation fails are counted too.
    status.set_counts(file_counter, 0);
    ++file_counter;
    // The page is returned even if its file could not be created. Callers write to it without a
    // check, and the failure is recorded only here.
    if (!page->created()) {
        note_failed_file(page->path());
    }
    return page;
}

void Html_Site::close_page(Html_Page_File& page) {
    // Makes a second close of the same page do nothing, so neither its failure nor its text is
    // recorded twice.
    if (page.closed()) {
        return;
    }
    // A page that was never created is counted when its creation failed.
    if (!page.close()) {
        if (page.created()) {
            note_failed_file(page.path());
        }
        // What the file holds now is not known.
        if (const auto entry = written_pages.find(page.path()); entry != written_pages.end()) {
            // With the text emptied, the next open_page for this path passes null instead of a
            // text the file may no longer hold.
            entry->second.clear();
        }
        return;
    }
    std::string text = page.take_text();
    // An empty text is not stored, and an earlier entry for the path then stays as it was.
    if (!text.empty()) {
        written_pages[page.path()] = std::move(text);
    }
}

void Html_Site::note_failed_file(const std::string& path) {
    // Only the first failure sets the path. After three failures the count is 3 and the path is
    // still that of the first.
    if (failed_files == 0) {
        first_failed_path = path;
    }
    ++failed_files;
}

void Html_Site::write_style_sheet_link(std::ostream& out, const std::string& name) {
    if (name.empty()) {
        return;
    }
    out << "<Link rel=\"stylesheet\" href=\"" << href_file_name(name) << "\">\n";
}

void Html_Site::write_index_page_head(std::ostream& out) const {
    out << "<HTML>\n";
    if (options.index_style_sheet_on) {
        write_style_sheet_link(out, index_style_sheet_name);
    }
    out << "<HEAD>\n"
        << "<SCRIPT LANGUAGE = \"JavaScript\"> </SCRIPT>\n";
    // The title is written only for a site without frames.
    if (options.frames == 0) {
        out << "<TITLE>" << html_text(project.name()) << "</TITLE>\n";
    }
    out << "</HEAD>\n"
        << "\n"
        << "<BODY>\n";
}

void Html_Site::write_model_page_head(std::ostream& out) const {
    out << "<HTML>\n";
    if (options.model_style_sheet_on) {
        write_style_sheet_link(out, model_style_sheet_name);
    }
    out << "<BODY>\n";
}

// Both streams are used unchecked, so the two tree pages must have been opened before the first
// call.
void Html_Site::write_both_trees(std::string_view text) const {
    collapsed_stream->out() << text;
    expanded_stream->out() << text;
}

std::string Html_Site::program_folder() const {
    if (!chosen_program_folder.empty()) {
        return chosen_program_folder;
    }
    // The leading colons pick the free function. Without them the name would mean this method,
    // which would call itself without end.
    return ::program_folder();
}

std::string Html_Site::target_token() const {
    // The cut comes before the blanks are dropped, so leading blanks count towards the 15
    // characters. " TARGET=Right" has 13, is kept whole and then loses its blank.
    std::string token = target_attribute.substr(0, target_token_length);
    // If there is nothing but blanks, the search gives npos and the erase empties the token.
    token.erase(0, token.find_first_not_of(" \t"));
    return token;
}
