// The HTML Help project over the site's pages: project (".hhp"), contents (".hhc"), map
// (".h"), alias (".ali") and index (".hhk") files, all named after the help project name.
#include "publish/html/Html_Help_Project.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Ref.h"
#include "options/UI3_HTML_Options.h"
#include "publish/html/Html_List_Walk.h"
#include "publish/html/Html_Page_File.h"
#include "publish/html/Html_Site.h"
#include "publish/html/Html_Site_Text.h"

namespace {

constexpr const char* generator_meta = "<meta name=\"GENERATOR\" CONTENT=\"Vorn's Vo0Vod\">";

// One row of the pool table. title becomes the heading in the contents, prefix goes into page_name
// for each item's page, and pool finds the pool in whichever project is being published.
struct Help_Pool {
    const char* title;
    const char* prefix;
    // A plain function pointer, which the capture-less lambdas of the table convert to; the table
    // is built before there is a project, so it can hold no pool reference.
    Qx_Pool& (*pool)(Qx3_Project& project);
};

// The help project's pools, in its own order (the unknown pool is not listed).
const Help_Pool help_pools[] = {
    {"Process Pool", "uob", [](Qx3_Project& p) -> Qx_Pool& { return p.uob_pool(); }},
    {"State Pool", "state", [](Qx3_Project& p) -> Qx_Pool& { return p.state_pool(); }},
    {"Note Pool", "note", [](Qx3_Project& p) -> Qx_Pool& { return p.note_pool(); }},
    {"Source Pool", "source", [](Qx3_Project& p) -> Qx_Pool& { return p.source_pool(); }},
    {"Object Pool", "obj", [](Qx3_Project& p) -> Qx_Pool& { return p.object_pool(); }},
    {"Fact Pool", "fact", [](Qx3_Project& p) -> Qx_Pool& { return p.fact_pool(); }},
    {"Constraint Pool", "cons", [](Qx3_Project& p) -> Qx_Pool& { return p.constraint_pool(); }},
    {"Property Pool", "prop", [](Qx3_Project& p) -> Qx_Pool& { return p.property_pool(); }},
};
// A string_view so that the comparison with a row's prefix compares characters; two const char
// pointers would compare addresses.
constexpr std::string_view property_prefix = "prop";

// A negative count gives no tabs; cast to size_t unclamped, -1 would ask for an enormous string.
std::string tabs(int n) {
    return std::string(static_cast<std::size_t>(n < 0 ? 0 : n), '\t');
}

} // namespace

// Joins folder, project name and extension: folder "out", name "Plant" and ".hhc" give
// "out/Plant.hhc". A file that could not be created is noted on the site but still returned, since
// its stream takes writes and drops them, so callers need no null check.
std::unique_ptr<Html_Page_File> Html_Help_Project::open_help_file(std::string_view extension) {
    std::unique_ptr<Html_Page_File> file = Html_Page_File::create(
        site_.output_folder() + "/" + site_.options.help_project_name + std::string(extension));
    if (!file->created()) {
        site_.note_failed_file(file->path());
    }
    return file;
}

// Writes one entry to up to four files. The contents file gets it when into_contents is set; the
// map, alias and index files get it when there is a page to open. All four streams must be open
// before the first call.
void Html_Help_Project::write_help_entry(int level, const std::string& name, std::uint32_t id,
                                         std::string_view prefix, const std::string& kind_word,
                                         bool into_contents) {
    // The kind is joined on before escaping, so both parts are escaped: name "Weld" and kind
    // "Process" show as "Weld [Process]", and an empty kind leaves "Weld".
    const std::string shown = html_text(kind_word.empty() ? name : name + " [" + kind_word + "]");
    // Headings pass id 0 and an empty prefix; either one alone is enough to make the entry a
    // heading without a link.
    const bool has_page = id != 0 && !prefix.empty();
    if (into_contents) {
        std::ostream& out = site_.help_contents_stream->out();
        out << tabs(level) << "<LI> <OBJECT type=\"text/sitemap\">\n"
            << tabs(level + 1) << "<param name=\"Name\" value=\"" << shown << "\">\n";
        if (has_page) {
            out << tabs(level + 1) << "<param name=\"Local\" value=\""
                << site_.page_name(prefix, id) << "\">\n";
        }
        out << tabs(level + 1) << "</OBJECT>\n";
    }
    // A heading has nothing to open, so it stops here and leaves no trace in the map, alias or
    // index files.
    if (!has_page) {
        return;
    }
    site_.help_map_stream->out() << "#define " << id << " " << id << "\n";
    site_.help_alias_stream->out() << id << "=" << site_.page_name(prefix, id) << "\n";
    // The index is one flat list: the tabs are fixed and level plays no part, so an entry kept out
    // of the contents can pass any level.
    site_.help_index_stream->out()
        << "\t<LI> <OBJECT type=\"text/sitemap\">\n"
        << "\t\t<param name=\"Name\" value=\"" << shown << "\">\n"
        << "\t\t<param name=\"Local\" value=\"" << site_.page_name(prefix, id) << "\">\n"
        << "\t     </OBJECT>\n"
        << "\n";
}

// Opens the five files, writes their opening parts, walks the models and then the pools, and
// writes the closing tags. The walks append to several files at once, so the files stay open until
// the very end.
void Html_Help_Project::write_help_project() {
    site_.help_project_stream = open_help_file(".hhp");
    site_.help_contents_stream = open_help_file(".hhc");
    site_.help_map_stream = open_help_file(".h");
    site_.help_alias_stream = open_help_file(".ali");
    site_.help_index_stream = open_help_file(".hhk");
    const std::string& n = site_.options.help_project_name;
    const std::string& ext = site_.page_extension;
    // [FILES] has to be the last section: each later write to this stream is a bare page name that
    // belongs to it, so a section added after it would swallow those names.
    site_.help_project_stream->out() << "[OPTIONS]\n"
                                     << "Compatibility=1.1 or later\n"
                                     << "Compiled file=" << n << ".chm\n"
                                     << "Contents file=" << n << ".hhc\n"
                                     << "Default Window=Search\n"
                                     << "Default topic=summary" << ext << "\n"
                                     << "Display compile progress=No\n"
                                     << "Error log file=" << n << ".log\n"
                                     << "Full-text search=Yes\n"
                                     << "Index file=" << n << ".hhk\n"
                                     << "Title=" << n << "\n"
                                     << "\n"
                                     << "[WINDOWS]\n"
                                     << "Search=,\"" << n << ".hhc\",\"" << n << ".hhk\",\"summary"
                                     << ext << "\",,,,,,0x22520,,0x3006,,,,,,,,0\n"
                                     << "\n"
                                     << "[MAP]\n"
                                     << "#include " << n << ".h\n"
                                     << "\n"
                                     << "[ALIAS]\n"
                                     << "#include " << n << ".ali\n"
                                     << "\n"
                                     << "[FILES]\n"
                                     << "summary" << ext << "\n";
    // The outer list stays open here; everything written to the contents below nests in it until
    // the closing tags near the end.
    site_.help_contents_stream->out()
        << "<HTML>\n<HEAD>\n"
        << generator_meta << "\n"
        << "</HEAD>\n<BODY>\n<UL>\n"
        << "\t<LI> <OBJECT type=\"text/sitemap\">\n"
        << "\t\t<param name=\"Name\" value=\"Project Summary\">\n"
        << "\t\t<param name=\"Local\" value=\"summary" << ext << "\">\n"
        << "\t\t</OBJECT>\n";
    site_.help_index_stream->out() << "<HTML>\n<HEAD>\n"
                                   << generator_meta << "\n"
                                   << "</HEAD>\n<BODY>\n<UL>\n";

    // Headings stand at level 1 with a list of their own below, so the entries inside start at
    // level 2, the depth passed to the model walks.
    write_help_entry(1, "PFD Models", 0, {}, {}, true);
    site_.help_contents_stream->out() << "\t<UL>\n";
    for_each_item(site_.project.list_all_process_flows(), [this](Qx3_Process_Flow& flow) {
        // Only flows without a parent use start a tree. The others are left to the recursion
        // through their use's decompositions; starting them here too would list them twice.
        if (flow.parent_use_id() == 0) {
            write_flow_help_entries(flow.id(), 2, {});
        }
    });
    site_.help_contents_stream->out() << "\t</UL>\n";
    write_help_entry(1, "OSTN Models", 0, {}, {}, true);
    site_.help_contents_stream->out() << "\t<UL>\n";
    for_each_item(site_.project.list_all_ostns(), [this](Qx3_OSTN& ostn) {
        // The same rule as for the flows: an OSTN with a parent use is left to the recursion.
        if (ostn.parent_use_id() == 0) {
            write_ostn_help_entries(ostn.id(), 2, {});
        }
    });
    site_.help_contents_stream->out() << "\t</UL>\n";

    for (const Help_Pool& row : help_pools) {
        write_help_entry(1, row.title, 0, {}, {}, true);
        site_.help_contents_stream->out() << "\t<UL>\n";
        Qx_Pool& pool = row.pool(site_.project);
        // Counts positions, not items: a position can answer no item, which the loop skips.
        const int count = pool.ids().used();
        for (int i = 0; i < count; ++i) {
            const Qx_Ref<Qx_Pool_Item> item = pool.load_item_at(i);
            if (!item) {
                continue;
            }
            // Names the page in the [FILES] section; write_help_entry does not touch that file, so
            // each entry with a page needs this line beside it.
            site_.help_project_stream->out() << site_.page_name(row.prefix, item->id()) << "\n";
            write_help_entry(2, item->name(), item->id(), row.prefix, item->kind_text(), true);
            // Only properties have use pages to add; the other pools are done with the item at
            // this point.
            if (row.prefix != property_prefix) {
                continue;
            }
            // The pool answers a general item, so the property is loaded by its id to get at its
            // users.
            const Qx_Ref<Qx_Property> property = site_.project.load_property(item->id());
            if (!property) {
                continue;
            }
            const std::unique_ptr<Qx_List> users = property->users();
            if (users == nullptr) {
                continue;
            }
            for (W_TNode<Qx_Component>* node = users->nodes().head(); node != nullptr;
                 node = node->next) {
                site_.help_project_stream->out()
                    << site_.page_name("propuse", node->item->id()) << "\n";
                // Kept out of the contents, so a property use is found through the index, map and
                // alias only, and the level 1 has no effect.
                write_help_entry(1, node->item->name_text(), node->item->id(), "propuse",
                                 "Property Use", false);
            }
        }
        site_.help_contents_stream->out() << "\t</UL>\n";
    }
    site_.help_contents_stream->out() << "</UL>\n</BODY>\n</HTML>\n";
    site_.help_index_stream->out() << "</UL>\n</BODY>\n</HTML>\n";
    // Goes through pointers because a unique_ptr cannot be copied into the list. Closing comes
    // after the last write to any of the five.
    for (std::unique_ptr<Html_Page_File>* file :
         {&site_.help_project_stream, &site_.help_contents_stream, &site_.help_map_stream,
          &site_.help_alias_stream, &site_.help_index_stream}) {
        site_.close_page(**file);
    }
}

// Writes a flow, its process uses and, by calling itself, the flows that decompose those uses.
// caption labels the use being decomposed and is ignored at depth 2.
void Html_Help_Project::write_flow_help_entries(std::uint32_t flow_id, int depth,
                                                const std::string& caption) {
    // Nothing has been written yet, so a flow that does not load leaves the nesting of the
    // contents list intact.
    const Qx_Ref<Qx3_Process_Flow> flow = site_.project.load_process_flow(flow_id);
    if (!flow) {
        return;
    }
    site_.help_project_stream->out() << site_.page_name("dgm", flow_id) << "\n";
    // Depth 2 is what write_help_project passes for a top model; the recursion adds one each time,
    // so a decomposition is at 3 or more.
    const bool top = depth == 2;
    // This is a heading without a link; the entry that opens the diagram comes one level deeper,
    // inside the list. With caption "Weld: U3" a decomposition is headed " Decomp of PROCESS:
    // Weld: U3".
    write_help_entry(depth, top ? flow->name_text() : " Decomp of PROCESS: " + caption, 0, {}, {},
                     true);
    site_.help_contents_stream->out() << tabs(depth) << "<UL>\n";
    write_help_entry(depth + 1, flow->name_text(), flow_id, "dgm", top ? "Model" : "Diagram", true);
    // Held in a local because it is walked twice.
    const std::unique_ptr<Qx_TList<Qx3_Uob_Use>> uses = flow->uob_uses();
    // Serves both the use's own entry and the caption of its decompositions, so a reader can match
    // the two.
    const auto label = [](const Qx3_Uob_Use& use) {
        return use.uob_name() + ": " + use.name_text();
    };
    for_each_item(uses, [&](Qx3_Uob_Use& use) {
        site_.help_project_stream->out() << site_.page_name("uobuse", use.id()) << "\n";
        write_help_entry(depth + 1, label(use), use.id(), "uobuse", use.kind_text(), true);
    });
    // A second pass, so that all uses of this diagram are listed before the first nested diagram;
    // in one pass the nested lists would stand between them.
    for_each_item(uses, [&](Qx3_Uob_Use& use) {
        for_each_item(use.decompositions(), [&](Qx3_Process_Flow& decomposition) {
            write_flow_help_entries(decomposition.id(), depth + 1, label(use));
        });
    });
    site_.help_contents_stream->out() << tabs(depth) << "</UL>\n";
}

// The state counterpart of write_flow_help_entries, with the same depth rule, two passes and list
// nesting; a change to the layout of one belongs in the other too.
void Html_Help_Project::write_ostn_help_entries(std::uint32_t ostn_id, int depth,
                                                const std::string& caption) {
    const Qx_Ref<Qx3_OSTN> ostn = site_.project.load_ostn(ostn_id);
    if (!ostn) {
        return;
    }
    site_.help_project_stream->out() << site_.page_name("dgm", ostn_id) << "\n";
    const bool top = depth == 2;
    write_help_entry(depth, top ? ostn->name_text() : " Decomp of State: " + caption, 0, {}, {},
                     true);
    site_.help_contents_stream->out() << tabs(depth) << "<UL>\n";
    write_help_entry(depth + 1, ostn->name_text(), ostn_id, "dgm", top ? "Model" : "Diagram", true);
    const std::unique_ptr<Qx_TList<Qx3_State_Use>> uses = ostn->state_uses();
    const auto label = [](const Qx3_State_Use& use) {
        // A use may answer no state; its label then starts with the colon, as in ": S4", instead
        // of reading through an empty reference.
        const Qx_Ref<Qx3_State> state = use.state();
        return (state ? state->name() : std::string()) + ": " + use.name_text();
    };
    for_each_item(uses, [&](Qx3_State_Use& use) {
        site_.help_project_stream->out() << site_.page_name("stateuse", use.id()) << "\n";
        write_help_entry(depth + 1, label(use), use.id(), "stateuse", use.kind_text(), true);
    });
    // Nested diagrams again follow the complete list of this diagram's uses.
    for_each_item(uses, [&](Qx3_State_Use& use) {
        for_each_item(use.decompositions(), [&](Qx3_OSTN& decomposition) {
            write_ostn_help_entries(decomposition.id(), depth + 1, label(use));
        });
    });
    site_.help_contents_stream->out() << tabs(depth) << "</UL>\n";
}
