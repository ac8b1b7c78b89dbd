// The JavaScript tree "TOC_js": the template's head and script, then one record per node of
// the tree, which the template's script turns into a folding tree; and the tree's icons.
#include "publish/html/Html_Script_Tree.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Op_Toolkit.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "options/UI3_HTML_Options.h"
#include "platform/common/Staged_File.h"
#include "publish/html/Html_List_Walk.h"
#include "publish/html/Html_Page_File.h"
#include "publish/html/Html_Page_Sections.h"
#include "publish/html/Html_Pool_Lists.h"
#include "publish/html/Html_Site.h"
#include "publish/html/Html_Site_Text.h"

#include <array>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Produces the TOC_js page: it copies the icons, puts the template's text at the top, then writes
// a flat run of records whose level number alone tells the nesting. Diagrams are followed by
// mutual recursion, a process flow listing its uses and a use its decomposing flows, with OSTNs
// and state uses paired the same way. The depth shared through the site rises and falls with each
// of these calls. Pool records use fixed levels and the table of Html_Pool_Lists, whose writers
// also produce the item pages. The site's JavaScript stream must exist before any record is
// written.
constexpr const char* template_name = "kalvex_jsindex.tte";
constexpr const char* icon_folder = "Bitmaps/";
constexpr std::array<const char*, 11> icon_names = {
    "uob.gif",    "uob+.gif",   "diagram_pfd.gif",  "diagram_pfd+.gif",
    "state.gif",  "state+.gif", "diagram_ostn.gif", "diagram_ostn+.gif",
    "expand.gif", "fixed.gif",  "leaf.gif",
};

// The template's text with LF line ends; the page file writes each as CR LF. Empty with
// `found` false when the file cannot be read.
std::string template_text(const std::string& path, bool& found) {
    std::ifstream in(path, std::ios::binary);
    // This tells only whether the file opened. An existing but empty template gives true and an
    // empty text.
    found = static_cast<bool>(in);
    if (!found) {
        return {};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string text;
    for (const char c : bytes.str()) {
        // Every CR is dropped, so a CR LF pair becomes a single LF. Were it kept, the page file
        // would add a second CR when it writes the line end.
        if (c != '\r') {
            text += c;
        }
    }
    return text;
}

} // namespace

void Html_Script_Tree::report_copy_failure(const std::string& name, const std::string& target) {
    // Counted first, so the failure is on record even in a run that has no toolkit to show a
    // message.
    site_.note_failed_file(target);
    if (site_.toolkit != nullptr) {
        // The box offers nothing but OK, so there is no answer to act on and the result is
        // dropped.
        static_cast<void>(
            site_.toolkit->ask({"Unable to Copy " + name + " to Target", "Error", qx_ask::ok}));
    }
}

void Html_Script_Tree::copy_tree_icons() {
    const std::string from = site_.program_folder() + icon_folder;
    for (const char* name : icon_names) {
        const std::string target = site_.output_folder() + "/" + name;
        // A result other than 0 means failure. The loop carries on, so the other icons are still
        // copied, and each one that fails is reported by itself.
        if (copy_file_replacing(target, from + name, site_.output_folder()) != 0) {
            report_copy_failure(name, target);
        }
    }
}

void Html_Script_Tree::write_javascript_tree() {
    copy_tree_icons();
    bool found = false;
    const std::string head = template_text(site_.program_folder() + template_name, found);
    const std::string path = site_.output_folder() + "/TOC_js" + site_.page_extension;
    // A missing template does not stop the run: the page is still created, starting with an empty
    // head. The path reported is that of the tree page, not of the template.
    if (!found) {
        report_copy_failure(template_name, path);
    }
    // The stream is kept in the site because the record methods fetch it from there. This method
    // does not close it, so that is left to the owner of the site.
    site_.javascript_stream = Html_Page_File::create(path);
    if (!site_.javascript_stream->created()) {
        site_.note_failed_file(path);
    }
    std::ostream& out = site_.javascript_stream->out();
    const std::string& ext = site_.page_extension;
    // The template has to leave its head element open, as it is closed here, and to supply
    // MakeTree and the three mouse handlers named at the end, which are only called from this
    // page.
    out << head << "</HEAD>\n\n<BODY  ONLOAD=\"MakeTree()\">\n";
    if (site_.options.frames == 1) {
        out << "<NOBR><H1>" << html_text(site_.project.name()) << "</H1></NOBR>\n";
    }
    out << "<A HREF=summary" << ext << site_.target_attribute << ">Project Summary</A><br><br>\n"
        << "<NOBR><A HREF=TOC_Hier" << ext << ">Expanded Tree</A></NOBR><br>\n"
        << "<NOBR><A HREF=TOC" << ext << ">Collapsed Tree</A></NOBR><br>\n";
    out << "<LVL0  ITEXT=\"Process Flows\" IURL=\"\" ITARGET=\"\"></LVL0>\n";
    for_each_item(site_.project.list_all_process_flows(), [&](Qx3_Process_Flow& flow) {
        // A flow with a parent use is a decomposition and turns up beneath that use, so listing it
        // here as well would show it twice. The return skips just this flow; the walk goes on.
        if (site_.aborted() || flow.parent_use_id() != 0) {
            return;
        }
        write_tree_record(1, flow.name(), "dgm", flow.id(), false);
        // The depth starts at 0 for each top flow. That flow has level 1; write_flow_tree_records
        // raises the depth to 1, so its uses get level 2, and their decompositions, at depth 2,
        // get level 3.
        site_.tree_depth = 0;
        write_flow_tree_records(flow.id());
    });
    out << "<LVL0  ITEXT=\"OSTN\" IURL=\"\" ITARGET=\"\"></LVL0>\n";
    for_each_item(site_.project.list_all_ostns(), [&](Qx3_OSTN& ostn) {
        // Same rule as for flows: an OSTN that decomposes a state use is reached through that use
        // and not from the top.
        if (site_.aborted() || ostn.parent_use_id() != 0) {
            return;
        }
        write_tree_record(1, ostn.name(), "dgm", ostn.id(), true);
        site_.tree_depth = 0;
        write_ostn_tree_records(ostn.id());
    });
    site_.tree_depth = 0;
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
    // The feedback block needs an address to send to, so it is left out when the options hold
    // none.
    if (!site_.options.email.empty()) {
        sections_.write_feedback_block(out, nullptr);
    }
    out << "</BODY>\n"
        << "</HTML>\n";
}

// The token is split at its first equals sign and the name gets an "I" in front: TARGET=Right is
// cut at position 6 into TARGET and Right. The value is escaped because it is put in quotes.
std::string Html_Script_Tree::target_record_attribute() const {
    const std::string token = site_.target_token();
    const std::size_t equals = token.find('=');
    if (equals == std::string::npos) {
        return "I" + token + "=\"\"";
    }
    return "I" + token.substr(0, equals) + "=\"" + html_text(token.substr(equals + 1)) + "\"";
}

// The level is written into both the opening and the closing element name, which have to match.
// The name is escaped because it stands inside quotes.
void Html_Script_Tree::write_tree_record(int level, const std::string& name,
                                         std::string_view prefix, std::uint32_t id, bool ostn) {
    site_.javascript_stream->out()
        << "<LVL" << level << "  ITEXT=\"" << html_text(name) << "\" IURL=\""
        << site_.page_name(prefix, id) << "\" " << target_record_attribute() << " IS_OSTN=\""
        << (ostn ? 1 : 0) << "\"></LVL" << level << ">\n";
}

void Html_Script_Tree::write_flow_tree_records(std::uint32_t flow_id) {
    const Qx_Ref<Qx3_Process_Flow> flow = site_.project.load_process_flow(flow_id);
    if (!flow) {
        return;
    }
    // Raised only after the early return above, so each increase meets its decrease below and the
    // caller finds its depth unchanged.
    ++site_.tree_depth;
    for_each_item(flow->uob_uses(), [this](Qx3_Uob_Use& use) {
        write_tree_record(site_.tree_depth + 1, use.name_text(), "uobuse", use.id(), false);
        write_uob_use_tree_records(use.id());
    });
    --site_.tree_depth;
}

void Html_Script_Tree::write_uob_use_tree_records(std::uint32_t use_id) {
    const Qx_Ref<Qx3_Uob_Use> use = site_.project.load_uob_use(use_id);
    // A use without decompositions is a leaf: its own record was written by the caller, and
    // nothing is added here.
    if (!use || !use->has_decomposition()) {
        return;
    }
    ++site_.tree_depth;
    for_each_item(use->decompositions(), [this](Qx3_Process_Flow& flow) {
        write_tree_record(site_.tree_depth + 1, flow.name_text(), "dgm", flow.id(), false);
        write_flow_tree_records(flow.id());
    });
    --site_.tree_depth;
}

void Html_Script_Tree::write_ostn_tree_records(std::uint32_t ostn_id) {
    const Qx_Ref<Qx3_OSTN> ostn = site_.project.load_ostn(ostn_id);
    if (!ostn) {
        return;
    }
    ++site_.tree_depth;
    // Records below an OSTN, state uses and nested OSTNs alike, carry the OSTN flag as true; those
    // below a flow carry false.
    for_each_item(ostn->state_uses(), [this](Qx3_State_Use& use) {
        write_tree_record(site_.tree_depth + 1, use.name_text(), "stateuse", use.id(), true);
        write_state_use_tree_records(use.id());
    });
    --site_.tree_depth;
}

void Html_Script_Tree::write_state_use_tree_records(std::uint32_t use_id) {
    const Qx_Ref<Qx3_State_Use> use = site_.project.load_state_use(use_id);
    if (!use) {
        return;
    }
    const std::unique_ptr<Qx_TList<Qx3_OSTN>> decompositions = use->decompositions();
    // The list itself is fetched and tested here, where the UOB side asks has_decomposition first.
    // A missing list and an empty one both mean a leaf.
    if (decompositions == nullptr || decompositions->count() == 0) {
        return;
    }
    ++site_.tree_depth;
    for_each_item(decompositions, [this](Qx3_OSTN& ostn) {
        write_tree_record(site_.tree_depth + 1, ostn.name_text(), "dgm", ostn.id(), true);
        write_ostn_tree_records(ostn.id());
    });
    --site_.tree_depth;
}

void Html_Script_Tree::write_pool_tree_records() {
    site_.javascript_stream->out()
        << "<LVL0  ITEXT=\"Pool Items\" IURL=\"\" ITARGET=\"\"></LVL0>\n";
    // Uses the same table as the pool lists, so the branches appear in the same order and link to
    // the same page names.
    for (const Html_Pool_Lists::Pool_Row& row : pool_lists_.pool_rows()) {
        write_pool_tree_branch(row.pool(site_.project).make_item_list(true, nullptr), row.title,
                               row.prefix, row.writer);
    }
}

void Html_Script_Tree::write_pool_tree_branch(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                              std::string_view title, std::string_view prefix,
                                              const Html_Page_Writer& writer) {
    if (items == nullptr || items->count() == 0 || site_.aborted()) {
        return;
    }
    std::ostream& out = site_.javascript_stream->out();
    out << "<LVL1  ITEXT=\"" << title << "\" IS_POOL=\"1\" IURL=\"\"></LVL1>\n";
    // The target is the same for all items of the run, so it is worked out once before the loop.
    const std::string target = target_record_attribute();
    for (W_TNode<Qx_Component>* node = items->nodes().head(); node != nullptr; node = node->next) {
        const Qx_Component& item = *node->item;
        out << "<LVL2 ITEXT=\"" << html_text(item.name_text()) << "\" IURL=\""
            << site_.page_name(prefix, item.id()) << "\" " << target << " IS_POOL=\"1\"></LVL2>\n";
        if (!site_.aborted()) {
            // If a pool list has already written this page, open_page finds the earlier text under
            // the same path and passes it to the new page file.
            writer(item.id());
        }
    }
}
