// The run, page names, shared page pieces, and the frameset, top, blank and summary pages.
#include "publish/html/Qx3_HTML_Generator.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "options/UI3_HTML_Options.h"
#include "publish/html/Html_Page_File.h"
#include "publish/html/Html_Site_Text.h"

#include <array>
#include <utility>

namespace {

constexpr const char* operation_text = "Generating HTML Files";
constexpr const char* target_right = " TARGET=Right";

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

std::time_t system_clock() {
    return std::time(nullptr);
}

} // namespace

const Qx3_HTML_Generator::Pool_Row Qx3_HTML_Generator::pool_rows[pool_count] = {
    {"Process Pool", "uob", &Qx3_HTML_Generator::write_uob_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.uob_pool(); }},
    {"Object State Pool", "state", &Qx3_HTML_Generator::write_state_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.state_pool(); }},
    {"Note Pool", "note", &Qx3_HTML_Generator::write_note_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.note_pool(); }},
    {"Source Pool", "source", &Qx3_HTML_Generator::write_source_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.source_pool(); }},
    {"Property Pool", "prop", &Qx3_HTML_Generator::write_property_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.property_pool(); }},
    {"Object Pool", "obj", &Qx3_HTML_Generator::write_object_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.object_pool(); }},
    {"Fact Pool", "fact", &Qx3_HTML_Generator::write_fact_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.fact_pool(); }},
    {"Constraint Pool", "cons", &Qx3_HTML_Generator::write_constraint_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.constraint_pool(); }},
    {"Unknown Pool", "unknown", &Qx3_HTML_Generator::write_unknown_page,
     [](Qx3_Project& p) -> Qx_Pool& { return p.unknown_pool(); }},
};

Qx3_HTML_Generator::Qx3_HTML_Generator(Qx3_Project& project, const UI3_HTML_Options& options,
                                       Qx_Job_Status& status, int starting_file_count)
    : project_(project), options_(options), status_(status), file_counter_(starting_file_count),
      page_extension_(options.page_extension_html == 1 ? ".html" : ".htm"), clock_(&system_clock) {}

Qx3_HTML_Generator::~Qx3_HTML_Generator() = default;

std::string_view Qx3_HTML_Generator::page_prefix(const Qx_Component* component) {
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

std::string Qx3_HTML_Generator::page_name(std::string_view prefix, std::uint32_t id) const {
    std::string name(prefix);
    name += std::to_string(id);
    name += page_extension_;
    return name;
}

const std::string& Qx3_HTML_Generator::output_folder() const {
    return options_.target_folder;
}

bool Qx3_HTML_Generator::aborted() const {
    return status_.abort != 0;
}

// Every pool item's page is written by its pool's list and again by the tree, and an element's
// page once per reference: the hold reads each component from the record store once.
void Qx3_HTML_Generator::generate() {
    const Qx_Load_Hold hold(project_);
    status_.set_operation(operation_text);
    if (options_.frames == 1 || options_.frames == 2) {
        target_attribute_ = target_right;
        collapsed_stream_ = open_page("TOC" + page_extension_);
    } else {
        target_attribute_.clear();
        collapsed_stream_ = open_page(options_.start_page + page_extension_);
    }
    // The expanded tree is the one page the progress count leaves out.
    expanded_stream_ = Html_Page_File::create(output_folder() + "/TOC_Hier" + page_extension_);
    if (!expanded_stream_->created()) {
        note_failed_file(expanded_stream_->path());
    }
    if (options_.index_style_sheet_on && !options_.index_style_sheet.empty()) {
        index_style_sheet_name_ = copy_into_site(options_.index_style_sheet, false);
    }
    if (options_.model_style_sheet_on && !options_.model_style_sheet.empty()) {
        model_style_sheet_name_ = copy_into_site(options_.model_style_sheet, false);
    }
    write_start_and_index_pages();
    if (options_.frames != 0) {
        write_javascript_tree();
    }
    for (std::unique_ptr<Html_Page_File>* stream :
         {&collapsed_stream_, &expanded_stream_, &javascript_stream_}) {
        if (*stream != nullptr) {
            close_page(**stream);
        }
    }
    if (options_.help_project_on && !options_.help_project_name.empty()) {
        write_help_project();
    }
}

std::unique_ptr<Html_Page_File> Qx3_HTML_Generator::open_page(std::string_view name) {
    std::string path = output_folder() + "/" + std::string(name);
    // An entry is never erased, so the page may keep pointing at it; "" stands for no text.
    const auto earlier = written_pages_.find(path);
    const bool known = earlier != written_pages_.end() && !earlier->second.empty();
    std::unique_ptr<Html_Page_File> page =
        Html_Page_File::create_page(path, known ? &earlier->second : nullptr);
    status_.set_counts(file_counter_, 0);
    ++file_counter_;
    if (!page->created()) {
        note_failed_file(page->path());
    }
    return page;
}

void Qx3_HTML_Generator::close_page(Html_Page_File& page) {
    if (page.closed()) {
        return;
    }
    // A page that was never created is counted when its creation failed.
    if (!page.close()) {
        if (page.created()) {
            note_failed_file(page.path());
        }
        // What the file holds now is not known.
        if (const auto entry = written_pages_.find(page.path()); entry != written_pages_.end()) {
            entry->second.clear();
        }
        return;
    }
    std::string text = page.take_text();
    if (!text.empty()) {
        written_pages_[page.path()] = std::move(text);
    }
}

void Qx3_HTML_Generator::note_failed_file(const std::string& path) {
    if (failed_files_ == 0) {
        first_failed_path_ = path;
    }
    ++failed_files_;
}

void Qx3_HTML_Generator::write_style_sheet_link(std::ostream& out, const std::string& name) {
    if (name.empty()) {
        return;
    }
    out << "<Link rel=\"stylesheet\" href=\"" << href_file_name(name) << "\">\n";
}

void Qx3_HTML_Generator::write_index_page_head(std::ostream& out) const {
    out << "<HTML>\n";
    if (options_.index_style_sheet_on) {
        write_style_sheet_link(out, index_style_sheet_name_);
    }
    out << "<HEAD>\n"
        << "<SCRIPT LANGUAGE = \"JavaScript\"> </SCRIPT>\n";
    if (options_.frames == 0) {
        out << "<TITLE>" << html_text(project_.name()) << "</TITLE>\n";
    }
    out << "</HEAD>\n"
        << "\n"
        << "<BODY>\n";
}

void Qx3_HTML_Generator::write_model_page_head(std::ostream& out) const {
    out << "<HTML>\n";
    if (options_.model_style_sheet_on) {
        write_style_sheet_link(out, model_style_sheet_name_);
    }
    out << "<BODY>\n";
}

void Qx3_HTML_Generator::write_model_page_foot(std::ostream& out, const Qx_Component* component) {
    if (!options_.email.empty() && !options_.feedback_scope) {
        write_feedback_block(out, component);
    }
    out << "</BODY>\n"
        << "</HTML>\n";
}

void Qx3_HTML_Generator::write_both_trees(std::string_view text) {
    collapsed_stream_->out() << text;
    expanded_stream_->out() << text;
}

void Qx3_HTML_Generator::write_start_and_index_pages() {
    const bool frames = options_.frames == 1 || options_.frames == 2;
    if (frames) {
        write_frameset_page();
        write_blank_page();
    }
    write_index_page_head(collapsed_stream_->out());
    write_index_page_head(expanded_stream_->out());
    if (options_.frames == 2) {
        write_top_page();
    } else {
        write_both_trees("<NOBR><H1>" + html_text(project_.name()) + "</H1></NOBR>\n");
    }
    write_summary_page();
    write_tree_entries();
    if (options_.pool_list_style == 1) {
        write_static_pool_lists();
    } else if (options_.pool_list_style == 2) {
        write_pool_drop_downs();
    }
    if (!options_.email.empty()) {
        write_feedback_block(collapsed_stream_->out(), nullptr);
        write_feedback_block(expanded_stream_->out(), nullptr);
    }
    write_both_trees("</BODY>\n</HTML>\n");
    close_page(*collapsed_stream_);
    close_page(*expanded_stream_);
}

void Qx3_HTML_Generator::write_frameset_page() {
    const std::unique_ptr<Html_Page_File> page = open_page(options_.start_page + page_extension_);
    std::ostream& out = page->out();
    const std::string& ext = page_extension_;
    out << "<HTML>\n";
    if (options_.index_style_sheet_on) {
        write_style_sheet_link(out, index_style_sheet_name_);
    }
    out << "<HEAD>\n"
        << "<TITLE>" << html_text(project_.name()) << "</TITLE>\n"
        << "<SCRIPT LANGUAGE = \"JavaScript\"> </SCRIPT>\n"
        << "</HEAD>\n";
    if (options_.frames == 2) {
        out << "<FRAMESET ROWS=10%,90%>\n"
            << " <FRAME NAME=Top SRC=Top" << ext << " SCROLLING=no>\n"
            << " <FRAMESET COLS=25%,75%>\n"
            << " <FRAME NAME=Left SRC=TOC" << ext << " SCROLLING=yes>\n"
            << " <FRAME NAME=Right SRC=Blank" << ext << " SCROLLING=yes>\n"
            << " </FRAMESET>\n";
    } else {
        out << "<FRAMESET COLS=25%,75%>\n"
            << "<FRAME NAME=Left SRC=TOC" << ext << " SCROLLING=yes>\n"
            << "<FRAME NAME=Right SRC=Blank" << ext << " SCROLLING=yes>\n";
    }
    out << "</FRAMESET>\n"
        << "</HTML>\n";
    close_page(*page);
}

void Qx3_HTML_Generator::write_blank_page() {
    const std::unique_ptr<Html_Page_File> page = open_page("Blank" + page_extension_);
    page->out() << "<HTML>\n<HEAD>\n</HEAD>\n</HTML>\n";
    close_page(*page);
}

void Qx3_HTML_Generator::write_top_page() {
    const std::unique_ptr<Html_Page_File> page = open_page("Top" + page_extension_);
    page->out() << "<HTML>\n<BODY>\n<H1>" << html_text(project_.name()) << "</H1>\n"
                << "</BODY>\n</HTML>\n";
    close_page(*page);
}

void Qx3_HTML_Generator::write_summary_page() {
    const std::unique_ptr<Html_Page_File> page = open_page("summary" + page_extension_);
    std::ostream& out = page->out();
    write_model_page_head(out);
    out << "<BOLD><H2>Project: " << html_text(project_.name()) << "</H2>\n"
        << "<B>Creator: </B>" << html_text(project_.creator()) << "<br>\n";
    write_glossary_line(out, project_.get_or_create_description(), nullptr);
    write_attachments_section(out, project_.attachment_lines(true));
    if (!options_.email.empty() && !options_.feedback_scope) {
        out << "<br>";
        if (options_.email_subject) {
            out << "<center><A HREF=\"mailto:" << html_text(options_.email)
                << "?subject=Re:Process Modeling Project '" << html_text(project_.name())
                << "'\">Send Feedback</A></center>\n";
        } else {
            out << "<center><A HREF=mailto:" << href_value(options_.email)
                << ">Send Feedback</A></center>\n";
        }
    }
    // The page ends without a line end after its last tag.
    out << "</BODY>\n"
        << "</HTML>";
    close_page(*page);
}
