// The diagram entries of the index trees, the expanded tree below each top-level diagram, the
// diagram pages with their image maps, and the pages of the process and state uses.
#include "publish/html/Html_Diagram_Pages.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "options/UI3_HTML_Options.h"
#include "publish/html/Html_Element_Pages.h"
#include "publish/html/Html_List_Walk.h"
#include "publish/html/Html_Page_File.h"
#include "publish/html/Html_Page_Sections.h"
#include "publish/html/Html_Pool_Pages.h"
#include "publish/html/Html_Site.h"
#include "publish/html/Html_Site_Text.h"
#include "publish/html/Image_Map_File.h"

namespace {

// A diagram that decomposes no use: the diagrams the trees list at the top.
bool is_top_level(const Qx3_Diagram& diagram) {
    // Parent use id 0 stands for no parent. A diagram with any other id is left out at the top
    // level and is reached through the use it decomposes.
    return diagram.parent_use_id() == 0;
}

// The rectangle file has the same base name as the picture the diagram page shows: for folder
// "out" and id 12 this gives "out/images/dgm12.txt", beside images/dgm12.jpeg. Rename one and the
// other must follow, or the map no longer belongs to its picture.
std::string map_file_path(const std::string& folder, std::uint32_t id) {
    return folder + "/images/dgm" + std::to_string(id) + ".txt";
}

} // namespace

// Both tree streams must already be open. Each tree links to the other one: the collapsed tree
// always points to TOC_Hier, while the way back from the expanded tree depends on whether the site
// uses frames.
void Html_Diagram_Pages::write_tree_entries() {
    const std::string& ext = site_.page_extension;
    const bool frames = site_.options.frames == 1 || site_.options.frames == 2;
    site_.write_both_trees("<A HREF=summary" + ext + site_.target_attribute + ">Project Summary" +
                           "</A><br><br>\n");
    site_.collapsed_stream->out() << "<NOBR><A HREF=TOC_Hier" << ext
                                  << ">Expanded Tree</A></NOBR><br>\n";
    // With frames the collapsed tree has a page of its own, TOC, and both trees also offer the
    // Javascript tree. Without frames the start page is where the collapsed tree is found, so the
    // link is built from the start_page option, and there is no Javascript entry.
    if (frames) {
        site_.expanded_stream->out()
            << "<NOBR><A HREF=TOC" << ext << ">Collapsed Tree</A></NOBR><br>\n";
        site_.write_both_trees("<NOBR><A HREF=TOC_js" + ext + ">Javascript Tree</A></NOBR><br>\n");
    } else {
        site_.expanded_stream->out()
            << "<NOBR><A HREF=" << href_file_name(site_.options.start_page + ext)
            << ">Collapsed Tree</A></NOBR><br>\n";
    }
    write_top_level_diagrams(false);
    write_top_level_diagrams(true);
}

// Walks the diagrams of one kind twice, once for each tree. The collapsed walk also produces the
// pages, so leaving it out would lose the diagram pages and not just the index lines.
void Html_Diagram_Pages::write_top_level_diagrams(bool ostns) {
    const auto link_line = [this](const Qx3_Diagram& diagram) {
        return "<NOBR><A HREF=" + site_.page_name("dgm", diagram.id()) + site_.target_attribute +
               ">" + html_text(diagram.name()) + "</A></NOBR><br>\n";
    };
    // Each tree takes its diagrams from a list of its own, and stops at an abort before the
    // next diagram.
    site_.collapsed_stream->out() << (ostns ? "<H2>OSTNs</H2>\n" : "<H2>Process Flows</H2>\n");
    // The lambda cannot end the walk, so after an abort the remaining diagrams still arrive here
    // and are passed over. The test is made once per top-level diagram: the pages below one that
    // has been started are written without asking again.
    const auto collapsed = [&](Qx3_Diagram& diagram) {
        if (site_.aborted() || !is_top_level(diagram)) {
            return;
        }
        site_.collapsed_stream->out() << link_line(diagram);
        if (ostns) {
            // This one call writes the whole branch: the diagram page writes its use pages, and
            // these write the pages of the diagrams that decompose them.
            write_ostn_page(diagram.id());
        } else {
            write_process_flow_page(diagram.id());
        }
    };
    const auto expanded = [&](Qx3_Diagram& diagram) {
        if (site_.aborted() || !is_top_level(diagram)) {
            return;
        }
        site_.expanded_stream->out() << link_line(diagram);
        // The depth is shared through the site and the entry writers change it relative to its
        // current value, so it has to start from 0. The top-level link has no indent, its uses are
        // at depth 1, the diagrams decomposing them at depth 2 and the uses of those at depth 3.
        site_.tree_depth = 0;
        if (ostns) {
            write_ostn_tree_entries(diagram.id());
        } else {
            write_flow_tree_entries(diagram.id());
        }
        site_.tree_depth = 0;
    };
    if (ostns) {
        // The list also holds diagrams that decompose a use, which is why both lambdas test
        // is_top_level.
        for_each_item(site_.project.list_all_ostns(), collapsed);
        site_.expanded_stream->out() << "<NOBR><H2>OSTNs</H2></NOBR>\n";
        for_each_item(site_.project.list_all_ostns(), expanded);
    } else {
        for_each_item(site_.project.list_all_process_flows(), collapsed);
        site_.expanded_stream->out() << "<NOBR><H2>Process Flows</H2></NOBR>\n";
        for_each_item(site_.project.list_all_process_flows(), expanded);
    }
}

void Html_Diagram_Pages::write_tree_entry(std::string_view prefix, const Qx_Component& component) {
    std::ostream& out = site_.expanded_stream->out();
    out << "<NOBR>";
    // Two non-breaking spaces for each level, since a browser would collapse ordinary ones: depth
    // 3 gives six.
    for (int i = 0; i < site_.tree_depth; ++i) {
        out << "&nbsp;&nbsp;";
    }
    out << "<A HREF=" << site_.page_name(prefix, component.id()) << site_.target_attribute << ">"
        << html_text(component.name_text()) << "</A></NOBR><br>\n";
}

// Calls write_uob_use_tree_entries for each use, which calls back here for each decomposing flow,
// so the two together walk the branch depth first. The walk ends at uses without a decomposition;
// no record of visited flows is kept, so it relies on a flow not turning up again below itself.
void Html_Diagram_Pages::write_flow_tree_entries(std::uint32_t flow_id) {
    const Qx_Ref<Qx3_Process_Flow> flow = site_.project.load_process_flow(flow_id);
    if (!flow) {
        return;
    }
    // Raised only after the load has succeeded, so the early return leaves the depth as it was.
    // Every increment needs its matching decrement, or the later siblings would be indented too
    // far.
    ++site_.tree_depth;
    for_each_item(flow->uob_uses(), [this](Qx3_Uob_Use& use) {
        write_tree_entry("uobuse", use);
        write_uob_use_tree_entries(use.id());
    });
    --site_.tree_depth;
}

// Writes no line for the use itself, as the caller has just done that; only the flows below it are
// added here. A use without a decomposition leaves the depth untouched.
void Html_Diagram_Pages::write_uob_use_tree_entries(std::uint32_t use_id) {
    const Qx_Ref<Qx3_Uob_Use> use = site_.project.load_uob_use(use_id);
    if (!use || !use->has_decomposition()) {
        return;
    }
    ++site_.tree_depth;
    for_each_item(use->decompositions(), [this](Qx3_Process_Flow& flow) {
        write_tree_entry("dgm", flow);
        write_flow_tree_entries(flow.id());
    });
    --site_.tree_depth;
}

// The OSTN counterpart of write_flow_tree_entries, alternating with write_state_use_tree_entries
// in the same way: uses one level below their OSTN, decomposing OSTNs one level below the use.
void Html_Diagram_Pages::write_ostn_tree_entries(std::uint32_t ostn_id) {
    const Qx_Ref<Qx3_OSTN> ostn = site_.project.load_ostn(ostn_id);
    if (!ostn) {
        return;
    }
    ++site_.tree_depth;
    for_each_item(ostn->state_uses(), [this](Qx3_State_Use& use) {
        write_tree_entry("stateuse", use);
        write_state_use_tree_entries(use.id());
    });
    --site_.tree_depth;
}

void Html_Diagram_Pages::write_state_use_tree_entries(std::uint32_t use_id) {
    const Qx_Ref<Qx3_State_Use> use = site_.project.load_state_use(use_id);
    if (!use) {
        return;
    }
    // The list is fetched once and kept, so the emptiness test and the walk below see the same
    // one.
    const std::unique_ptr<Qx_TList<Qx3_OSTN>> decompositions = use->decompositions();
    if (is_empty(decompositions)) {
        return;
    }
    ++site_.tree_depth;
    for_each_item(decompositions, [this](Qx3_OSTN& ostn) {
        write_tree_entry("dgm", ostn);
        write_ostn_tree_entries(ostn.id());
    });
    --site_.tree_depth;
}

void Html_Diagram_Pages::write_process_flow_page(std::uint32_t id) {
    if (const Qx_Ref<Qx3_Process_Flow> flow = site_.project.load_process_flow(id)) {
        // The flag tells write_diagram_page which concrete type it was given. It is used there for
        // unchecked downcasts, so false must go with a process flow and true with an OSTN. An id
        // that does not load writes no page.
        write_diagram_page(*flow, false);
    }
}

void Html_Diagram_Pages::write_ostn_page(std::uint32_t id) {
    if (const Qx_Ref<Qx3_OSTN> ostn = site_.project.load_ostn(id)) {
        write_diagram_page(*ostn, true);
    }
}

// Writes one clickable rectangle per element of the picture. The prefixes must be those under
// which the element pages are opened, or the areas would link to pages that do not exist.
void Html_Diagram_Pages::write_map_areas(std::ostream& out, const Qx3_Diagram& diagram,
                                         bool ostn) const {
    const Image_Map_File map =
        Image_Map_File::read(map_file_path(site_.output_folder(), diagram.id()));
    // The two axes are scaled separately: sx goes with left and right, sy with top and bottom.
    // HTML expects the corners of a rect in the order left, top, right, bottom.
    const float sx = map.scale_x();
    const float sy = map.scale_y();
    const auto area = [&](std::string_view prefix, const Qx_Component& element) {
        const Image_Map_File::Rect box = map.box(element.id());
        out << "   <area shape=\"rect\" coords=\"" << Image_Map_File::scaled(box.left, sx) << ", "
            << Image_Map_File::scaled(box.top, sy) << ", " << Image_Map_File::scaled(box.right, sx)
            << ", " << Image_Map_File::scaled(box.bottom, sy) << "\"\n"
            << "\thref = \"" << site_.page_name(prefix, element.id()) << "\"  alt=\""
            << html_text(element.name_text()) << "\">\n";
    };
    if (ostn) {
        const auto& o = static_cast<const Qx3_OSTN&>(diagram);
        for_each_item(o.state_uses(), [&](Qx3_State_Use& use) { area("stateuse", use); });
    } else {
        const auto& flow = static_cast<const Qx3_Process_Flow&>(diagram);
        for_each_item(flow.uob_uses(), [&](Qx3_Uob_Use& use) { area("uobuse", use); });
        for_each_item(flow.junctions(), [&](Qx3_Junction& junction) { area("junc", junction); });
    }
    // Referents occur on both kinds of diagram, so they stay outside the branch.
    for_each_item(diagram.referents(), [&](Qx3_Referent& referent) { area("ref", referent); });
}

// The page stays open while the pages of the listed elements are written, each through a page
// object of its own. Output for this diagram must go to out, never to a stream of the site's
// trees.
void Html_Diagram_Pages::write_diagram_page(Qx3_Diagram& diagram, bool ostn) {
    const std::uint32_t id = diagram.id();
    const std::unique_ptr<Html_Page_File> page = site_.open_page(site_.page_name("dgm", id));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    // The usemap value has to match the name of the map element that follows, "sitemap". The name
    // can be the same on every page because it is looked up within one document.
    out << "<H2>" << html_text(diagram.kind_text()) << ": " << html_text(diagram.name_text())
        << "</H2>\n"
        << "<IMG SRC=images/dgm" << id << ".jpeg  alt=\"" << html_text(diagram.name())
        << "\" usemap=\"#sitemap\" border=\"0\">\n"
        << "<map name = \"sitemap\">\n";
    write_map_areas(out, diagram, ostn);
    out << "</map>\n"
        << "<br>\n"
        << "<B>Creator: </B>" << html_text(diagram.creator()) << "<br>\n";
    sections_.write_glossary_line(out, diagram.obtain_purpose(), "Purpose");
    sections_.write_glossary_line(out, diagram.obtain_context(), "Context");
    sections_.write_glossary_line(out, diagram.obtain_viewpoint(), "Viewpoint");
    sections_.write_glossary_line(out, diagram.description(), nullptr);
    // A top-level diagram has no parent and gets no line. Otherwise the link leads back to the
    // page of the use that this diagram decomposes, whose prefix depends on the kind of diagram.
    if (const Qx_Ref<Qx_Component> parent = diagram.parent_use()) {
        out << (ostn ? "<B>Parent Object State: </B>" : "<B>Parent PROCESS: </B>")
            << "<A HREF=" << site_.page_name(ostn ? "stateuse" : "uobuse", parent->id()) << ">"
            << html_text(parent->name_text()) << "</A><br>\n";
    }
    // Links each element and then has its page written, so a link and its page come from the same
    // walk. An empty list leaves out the heading as well.
    const auto list_with_pages = [&](const char* heading, std::string_view prefix,
                                     const auto& writer, const auto& list) {
        if (is_empty(list)) {
            return;
        }
        out << heading << "\n";
        // The nodes are walked as Qx_Component, which has the id and name needed here, so one body
        // serves uses, junctions and referents.
        for (W_TNode<Qx_Component>* node = list->nodes().head(); node != nullptr;
             node = node->next) {
            out << "<A HREF=" << site_.page_name(prefix, node->item->id()) << ">"
                << html_text(node->item->name_text()) << "</A><br>\n";
            writer(node->item->id());
        }
    };
    if (ostn) {
        const auto& o = static_cast<const Qx3_OSTN&>(diagram);
        list_with_pages(
            "<H2>Object States:</H2>", "stateuse",
            [this](std::uint32_t use_id) { write_state_use_page(use_id); }, o.state_uses());
    } else {
        const auto& flow = static_cast<const Qx3_Process_Flow&>(diagram);
        list_with_pages(
            "<H2>Processes:</H2>", "uobuse",
            [this](std::uint32_t use_id) { write_uob_use_page(use_id); }, flow.uob_uses());
        // Junctions and referents lead to no further diagram, so their pages come from
        // element_pages_, whereas the use pages above are written by this class and can recurse.
        list_with_pages(
            "<H2>Junctions:</H2>", "junc",
            [this](std::uint32_t junction_id) { element_pages_.write_junction_page(junction_id); },
            flow.junctions());
    }
    list_with_pages(
        "<H2>Referents:</H2>", "ref",
        [this](std::uint32_t referent_id) { element_pages_.write_referent_page(referent_id); },
        diagram.referents());
    pool_pages_.write_properties_section(out, diagram.property_uses());
    sections_.write_notes_section(out, diagram.notes());
    sections_.write_sources_section(out, diagram.sources());
    sections_.write_attachments_section(out, diagram.attachment_lines(true));
    element_pages_.write_elaboration_sections(out, diagram.elaboration());
    sections_.write_model_page_foot(out, &diagram);
    site_.close_page(*page);
}

void Html_Diagram_Pages::write_uob_use_page(std::uint32_t id) {
    const Qx_Ref<Qx3_Uob_Use> use = site_.project.load_uob_use(id);
    if (!use) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = site_.open_page(site_.page_name("uobuse", id));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    sections_.write_element_heading(out, *use);
    // A use whose UOB cannot be had ends after its heading. The early return must still hand the
    // page to close_page, as the normal end does.
    const Qx_Ref<Qx3_UOB> uob = use->uob();
    if (!uob) {
        site_.close_page(*page);
        return;
    }
    // The creator is taken from the UOB, while the description and the sections below belong to
    // this use of it.
    sections_.write_creator_line(out, *uob);
    sections_.write_glossary_line(out, use->description(), nullptr);
    sections_.write_owning_diagram_line(out, use->process_flow().get());
    if (use->has_decomposition()) {
        out << "<H2> Decomposition: </H2>\n";
        for_each_item(use->decompositions(), [&](Qx3_Process_Flow& flow) {
            out << "<NOBR><A HREF=" << site_.page_name("dgm", flow.id()) << ">"
                << html_text(flow.name_text()) << "</A></NOBR><br>\n";
            // Writes the decomposing flow's page while this one is still open. That page writes
            // the pages of its own uses in turn, so the number of pages open at once grows with
            // the depth of decomposition.
            write_process_flow_page(flow.id());
        });
    }
    sections_.write_notes_section(out, use->notes());
    sections_.write_sources_section(out, use->sources());
    pool_pages_.write_properties_section(out, use->property_uses());
    sections_.write_attachments_section(out, use->attachment_lines(true));
    element_pages_.write_elaboration_sections(out, use->elaboration());
    sections_.write_model_page_foot(out, use.get());
    site_.close_page(*page);
}

// Follows write_uob_use_page, with the state in place of the UOB, but has no properties or
// elaboration sections.
void Html_Diagram_Pages::write_state_use_page(std::uint32_t id) {
    const Qx_Ref<Qx3_State_Use> use = site_.project.load_state_use(id);
    if (!use) {
        return;
    }
    const std::unique_ptr<Html_Page_File> page = site_.open_page(site_.page_name("stateuse", id));
    std::ostream& out = page->out();
    site_.write_model_page_head(out);
    sections_.write_element_heading(out, *use);
    const Qx_Ref<Qx3_State> state = use->state();
    if (!state) {
        site_.close_page(*page);
        return;
    }
    sections_.write_creator_line(out, *state);
    sections_.write_glossary_line(out, use->description(), nullptr);
    sections_.write_owning_diagram_line(out, use->ostn().get());
    // State uses are tested by the list itself, as in the expanded tree, and the list lives until
    // the end of this block.
    if (const std::unique_ptr<Qx_TList<Qx3_OSTN>> decompositions = use->decompositions();
        !is_empty(decompositions)) {
        out << "<H2> Decomposition: </H2>\n";
        for_each_item(decompositions, [&](Qx3_OSTN& ostn) {
            out << "<NOBR><A HREF=" << site_.page_name("dgm", ostn.id()) << ">"
                << html_text(ostn.name_text()) << "</A></NOBR><br>\n";
            // Recurses through write_diagram_page and back here for the state uses of the
            // decomposing OSTN.
            write_ostn_page(ostn.id());
        });
    }
    sections_.write_notes_section(out, use->notes());
    sections_.write_sources_section(out, use->sources());
    sections_.write_attachments_section(out, use->attachment_lines(true));
    sections_.write_model_page_foot(out, use.get());
    site_.close_page(*page);
}

// Parses the file anew on each call, as does read_map_scale_y; code needing several values does
// better to keep one Image_Map_File, as write_map_areas does.
float Html_Diagram_Pages::read_map_scale_x(const std::string& path) {
    return Image_Map_File::read(path).scale_x();
}

float Html_Diagram_Pages::read_map_scale_y(const std::string& path) {
    return Image_Map_File::read(path).scale_y();
}

// Gives the rectangle as the file object holds it, without the scaling that write_map_areas
// applies before writing coordinates.
void Html_Diagram_Pages::read_box_rect(const std::string& path, std::uint32_t id, int& left,
                                       int& top, int& right, int& bottom) {
    const Image_Map_File::Rect box = Image_Map_File::read(path).box(id);
    left = box.left;
    top = box.top;
    right = box.right;
    bottom = box.bottom;
}
