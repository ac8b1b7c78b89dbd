// The JavaScript tree "TOC_js": the template's head and script, then one record per node of
// the tree, which the template's script turns into a folding tree; and the tree's icons.
#include "publish/html/Qx3_HTML_Generator.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_List.h"
#include "model/Qx_Op_Toolkit.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "options/UI3_HTML_Options.h"
#include "publish/html/Html_Page_File.h"
#include "publish/html/Html_Site_Text.h"

#include <unistd.h>

#include <array>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* template_name = "kalvex_jsindex.tte";
// The slash at the end is needed because file names are appended directly.
constexpr const char* icon_folder = "Bitmaps/";
// The size must match the number of names. A larger size would fill the rest with null pointers,
// which the string joins in copy_tree_icons cannot take.
constexpr std::array<const char*, 11> icon_names = {
    "uob.gif",    "uob+.gif",   "diagram_pfd.gif",  "diagram_pfd+.gif",
    "state.gif",  "state+.gif", "diagram_ostn.gif", "diagram_ostn+.gif",
    "expand.gif", "fixed.gif",  "leaf.gif",
};
// The target attribute as the records carry it: cut to this many characters, leading blanks
// dropped.
constexpr std::size_t target_token_length = 15;
constexpr std::size_t path_max = 4096;

// A null list counts as empty. The cast to T is unchecked, so the nodes must really hold objects
// of the list's type. A return inside the callback skips one item and does not end the walk.
template <class T, class F> void for_each_item(const std::unique_ptr<Qx_TList<T>>& list, F&& f) {
    if (list == nullptr) {
        return;
    }
    for (W_TNode<Qx_Component>* node = list->nodes().head(); node != nullptr; node = node->next) {
        f(static_cast<T&>(*node->item));
    }
}

// The template's text with LF line ends; the page file writes each as CR LF. Empty with
// `found` false when the file cannot be read.
std::string template_text(const std::string& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    found = static_cast<bool>(in);
    if (!found) {
        return {};
    }
    std::ostringstream bytes;
    // An empty file inserts no characters and sets the fail bit on bytes, which does no harm:
    // str() then gives an empty text while found stays true.
    bytes << in.rdbuf();
    std::string text;
    for (const char c : bytes.str()) {
        // Every CR is dropped, not just those before an LF, so "a\r\nb" becomes "a\nb". A CR left
        // in would be doubled when the page file adds its own.
        if (c != '\r') {
            text += c;
        }
    }
    return text;
}

} // namespace

// A folder set beforehand wins over the place of the running program. Callers append names without
// adding a slash, so the result has to end with one.
std::string Qx3_HTML_Generator::program_folder() const {
    if (!program_folder_.empty()) {
        return program_folder_;
    }
    std::array<char, path_max> buffer{};
    // readlink does not terminate the text with a zero, so the length it returns marks the end of
    // the path.
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) {
        // With an empty folder the callers' paths become relative, such as "Bitmaps/uob.gif", and
        // are looked up in the working directory.
        return {};
    }
    return folder_of(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
}

// The records put an "I" directly before this token, so a leading blank would split the attribute
// name. The cut comes first: with one leading blank, at most 14 characters remain. An attribute of
// blanks alone gives an empty token.
std::string Qx3_HTML_Generator::target_token() const {
    std::string token = target_attribute_.substr(0, target_token_length);
    token.erase(0, token.find_first_not_of(" \t"));
    return token;
}

// The target is recorded as failed even when there is no toolkit to show the message. The answer
// is ignored because OK is the only choice.
void Qx3_HTML_Generator::report_copy_failure(const std::string& name, const std::string& target) {
    note_failed_file(target);
    if (toolkit_ != nullptr) {
        static_cast<void>(
            toolkit_->ask({"Unable to Copy " + name + " to Target", "Error", qx_ask::ok}));
    }
}

void Qx3_HTML_Generator::copy_tree_icons() {
    const std::string from = program_folder() + icon_folder;
    for (const char* name : icon_names) {
        const std::string target = output_folder() + "/" + name;
        // The target is the first argument and a result other than 0 means failure. One failed
        // icon does not stop the others from being copied.
        if (copy_file(target, from + name) != 0) {
            report_copy_failure(name, target);
        }
    }
}

void Qx3_HTML_Generator::write_javascript_tree() {
    copy_tree_icons();
    bool found = false;
    const std::string head = template_text(program_folder() + template_name, found);
    const std::string path = output_folder() + "/TOC_js" + page_extension_;
    // A missing template is reported, but the page is still written with an empty head.
    if (!found) {
        report_copy_failure(template_name, path);
    }
    // The page is kept in a member because the record methods below write to it too. It must exist
    // before any of them is called.
    javascript_stream_ = Html_Page_File::create(path);
    if (!javascript_stream_->created()) {
        note_failed_file(path);
    }
    std::ostream& out = javascript_stream_->out();
    const std::string& ext = page_extension_;
    // The closing HEAD tag is written here, so the template must leave its head open. It also has
    // to supply MakeTree and the three mouse handlers named at the end of the page.
    out << head << "</HEAD>\n\n<BODY  ONLOAD=\"MakeTree()\">\n";
    if (options_.frames == 1) {
        out << "<NOBR><H1>" << html_text(project_.name()) << "</H1></NOBR>\n";
    }
    out << "<A HREF=summary" << ext << target_attribute_ << ">Project Summary</A><br><br>\n"
        << "<NOBR><A HREF=TOC_Hier" << ext << ">Expanded Tree</A></NOBR><br>\n"
        << "<NOBR><A HREF=TOC" << ext << ">Collapsed Tree</A></NOBR><br>\n";
    const std::string token = target_token();
    out << "<LVL0  ITEXT=\"Process Flows\" IURL=\"\" ITARGET=></LVL0>\n";
    for_each_item(project_.list_all_process_flows(), [&](Qx3_Process_Flow& flow) {
        // A flow with a parent use is skipped here because it appears deeper down, under the use
        // it decomposes. After an abort the remaining flows are passed over.
        if (aborted() || flow.parent_use_id() != 0) {
            return;
        }
        out << "<LVL1  ITEXT=\"" << html_text(flow.name()) << "\" IURL=\""
            << page_name("dgm", flow.id()) << "\" I" << token
            << "\" IS_OSTN=\"0\" IURL=\"\"></LVL>\n";
        // Levels count from the LVL1 record just written. The flow's uses are written at depth 1
        // as LVL2, their decompositions at depth 2 as LVL3, and the uses in those as LVL4.
        tree_depth_ = 0;
        write_flow_tree_records(flow.id());
    });
    out << "<LVL0  ITEXT=\"OSTN\" IURL=\"\" ITARGET=></LVL0>\n";
    for_each_item(project_.list_all_ostns(), [&](Qx3_OSTN& ostn) {
        // As with the flows, only an OSTN without a parent use starts a branch.
        if (aborted() || ostn.parent_use_id() != 0) {
            return;
        }
        out << "<LVL1  ITEXT=\"" << html_text(ostn.name()) << "\" IURL=\""
            << page_name("dgm", ostn.id()) << "\" I" << token
            << "\" IS_OSTN=\"1\" IURL=\"\"></LVL>\n";
        tree_depth_ = 0;
        write_ostn_tree_records(ostn.id());
    });
    tree_depth_ = 0;
    write_pool_tree_records();
    out << "  <TABLE WIDTH=95% BORDER=0 ALIGN=left>\n"
        << "\n"
        << "    <TR><TD BGCOLOR=\"lightyellow\">&nbsp;</TD></TR>\n"
        << "    <TR><TD WIDTH=350 HEIGHT=340 VALIGN=\"top\" BGCOLOR=\"lightyellow\">\n"
        << "    <DIV ID=MyTree>\n"
        << "    </DIV>\n"
        << "    <DIV ID=Debug>\n"
        << "    </DIV>\n"
        << "    </TD></TR>\n"
        << " </TABLE>\n"
        << "<SCRIPT LANUGAGE=\"JScript\">\n"
        << "   document.onclick = clickHandler;\n"
        << "   document.onmouseover = MakeBright;\n"
        << "   document.onmouseout = MakeDark;\n"
        << "</SCRIPT>\n"
        << "<br clear=left>\n";
    // The feedback block appears only when an e-mail address is set in the options.
    if (!options_.email.empty()) {
        write_feedback_block(out, nullptr);
    }
    out << "</BODY>\n"
        << "</HTML>\n";
}

// The level goes into both the opening and the closing tag. The last flag becomes 1 for records of
// the OSTN branch and 0 for those of the flow branch.
void Qx3_HTML_Generator::write_tree_record(int level, const std::string& name,
                                           std::string_view prefix, std::uint32_t id, bool ostn) {
    javascript_stream_->out() << "<LVL" << level << "  ITEXT=\"" << html_text(name) << "\" IURL=\""
                              << page_name(prefix, id) << "\" I" << target_token()
                              << "\" IS_OSTN=\"" << (ostn ? 1 : 0) << "\" IURL=\"\"></LVL" << level
                              << ">\n";
}

// Calls write_uob_use_tree_records, which calls back for the flows that decompose a use. The
// recursion ends at uses without a decomposition.
void Qx3_HTML_Generator::write_flow_tree_records(std::uint32_t flow_id) {
    const Qx_Ref<Qx3_Process_Flow> flow = project_.load_process_flow(flow_id);
    if (!flow) {
        return;
    }
    // Raised only after the early return, so each increase is matched by the decrease at the end
    // and siblings stay on one level.
    ++tree_depth_;
    for_each_item(flow->uob_uses(), [this](Qx3_Uob_Use& use) {
        write_tree_record(tree_depth_ + 1, use.name_text(), "uobuse", use.id(), false);
        write_uob_use_tree_records(use.id());
    });
    --tree_depth_;
}

void Qx3_HTML_Generator::write_uob_use_tree_records(std::uint32_t use_id) {
    const Qx_Ref<Qx3_Uob_Use> use = project_.load_uob_use(use_id);
    if (!use || !use->has_decomposition()) {
        // Leaving here keeps a use without a decomposition as a leaf: its own record was already
        // written by the caller.
        return;
    }
    ++tree_depth_;
    for_each_item(use->decompositions(), [this](Qx3_Process_Flow& flow) {
        write_tree_record(tree_depth_ + 1, flow.name_text(), "dgm", flow.id(), false);
        write_flow_tree_records(flow.id());
    });
    --tree_depth_;
}

// The counterpart of write_flow_tree_records for state uses, with the flag in the records set to
// true.
void Qx3_HTML_Generator::write_ostn_tree_records(std::uint32_t ostn_id) {
    const Qx_Ref<Qx3_OSTN> ostn = project_.load_ostn(ostn_id);
    if (!ostn) {
        return;
    }
    ++tree_depth_;
    for_each_item(ostn->state_uses(), [this](Qx3_State_Use& use) {
        write_tree_record(tree_depth_ + 1, use.name_text(), "stateuse", use.id(), true);
        write_state_use_tree_records(use.id());
    });
    --tree_depth_;
}

void Qx3_HTML_Generator::write_state_use_tree_records(std::uint32_t use_id) {
    const Qx_Ref<Qx3_State_Use> use = project_.load_state_use(use_id);
    if (!use) {
        return;
    }
    // The list itself is tested for entries here, where the UOB version asks has_decomposition().
    const std::unique_ptr<Qx_TList<Qx3_OSTN>> decompositions = use->decompositions();
    if (decompositions == nullptr || decompositions->count() == 0) {
        return;
    }
    ++tree_depth_;
    for_each_item(decompositions, [this](Qx3_OSTN& ostn) {
        write_tree_record(tree_depth_ + 1, ostn.name_text(), "dgm", ostn.id(), true);
        write_ostn_tree_records(ostn.id());
    });
    --tree_depth_;
}

// The levels are fixed here: pools are LVL1 and their items LVL2, whatever tree_depth_ holds.
void Qx3_HTML_Generator::write_pool_tree_records() {
    javascript_stream_->out() << "<LVL0  ITEXT=\"Pool Items\" IURL=\"\" ITARGET=></LVL0>\n";
    for (const Pool_Row& row : pool_rows) {
        write_pool_tree_branch(row.pool(project_).make_item_list(true, nullptr), row.title,
                               row.prefix, row.writer);
    }
}

void Qx3_HTML_Generator::write_pool_tree_branch(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                                std::string_view title, std::string_view prefix,
                                                Page_Writer writer) {
    // An empty pool gets no branch record, so the tree has no folder without items.
    if (items == nullptr || items->count() == 0 || aborted()) {
        return;
    }
    std::ostream& out = javascript_stream_->out();
    out << "<LVL1  ITEXT=\"" << title << "\" IS_POOL=\"1\" IURL=\"\"></LVL1>\n";
    const std::string token = target_token();
    for (W_TNode<Qx_Component>* node = items->nodes().head(); node != nullptr; node = node->next) {
        const Qx_Component& item = *node->item;
        out << "<LVL2 ITEXT=\"" << html_text(item.name_text()) << "\" IURL=\""
            << page_name(prefix, item.id()) << "\" I" << token << " IS_POOL=\"1\"></LVL2>\n";
        // As with the other two index forms, listing an item also writes its page. After an abort
        // the records go on but the pages stop.
        if (!aborted()) {
            (this->*writer)(item.id());
        }
    }
}
