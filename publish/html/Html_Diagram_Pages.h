#pragma once

#include "publish/html/Html_Site.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

class Qx_Component;
class Qx3_Diagram;

class Html_Element_Pages;
class Html_Page_Sections;
class Html_Pool_Pages;

// The diagram entries of both index trees, the diagram pages with their image maps, and the
// pages of the process and state uses, which write the diagrams that decompose them.
class Html_Diagram_Pages {
public:
    Html_Diagram_Pages(Html_Site& site, Html_Page_Sections& sections, Html_Pool_Pages& pool_pages,
                       Html_Element_Pages& element_pages)
        : site_(site), sections_(sections), pool_pages_(pool_pages), element_pages_(element_pages) {
    }

    // Both trees between the summary page and the pool lists: the links to the summary and to
    // the other trees, then the top-level process flows and OSTNs, each writing its page and
    // the pages below it (collapsed tree) or its entries (expanded tree).
    void write_tree_entries();
    // Expanded-tree entries below a diagram or use, indented by tree_depth.
    void write_flow_tree_entries(std::uint32_t flow_id);
    void write_uob_use_tree_entries(std::uint32_t use_id);
    void write_ostn_tree_entries(std::uint32_t ostn_id);
    void write_state_use_tree_entries(std::uint32_t use_id);
    void write_process_flow_page(std::uint32_t id);
    void write_ostn_page(std::uint32_t id);
    void write_uob_use_page(std::uint32_t id);
    void write_state_use_page(std::uint32_t id);
    // The rectangle file read on its own (publish/html/Image_Map_File.h); the pages read it
    // once each.
    static float read_map_scale_x(const std::string& path);
    static float read_map_scale_y(const std::string& path);
    static void read_box_rect(const std::string& path, std::uint32_t id, int& left, int& top,
                              int& right, int& bottom);

private:
    // The expanded-tree line of one component at the current depth.
    void write_tree_entry(std::string_view prefix, const Qx_Component& component);
    // Top-level diagram links of the collapsed tree (each writing its page) and of the
    // expanded tree (each followed by its entries).
    void write_top_level_diagrams(bool ostns);
    // The page of a process flow or OSTN: heading, picture and map, texts, element lists with
    // their pages, sections.
    void write_diagram_page(Qx3_Diagram& diagram, bool ostn);
    void write_map_areas(std::ostream& out, const Qx3_Diagram& diagram, bool ostn) const;

    Html_Site& site_;
    Html_Page_Sections& sections_;
    Html_Pool_Pages& pool_pages_;
    Html_Element_Pages& element_pages_;
};
