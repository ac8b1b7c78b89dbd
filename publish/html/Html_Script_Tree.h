#pragma once

#include "publish/html/Html_Site.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Html_Page_Sections;
class Html_Pool_Lists;
class Qx_Pool_Item;
template <class T> class Qx_TList;

// The JavaScript tree of the framed site: the tree template, its icons and one record per
// diagram, use and pool item.
class Html_Script_Tree {
public:
    Html_Script_Tree(Html_Site& site, Html_Page_Sections& sections, Html_Pool_Lists& pool_lists)
        : site_(site), sections_(sections), pool_lists_(pool_lists) {}

    void write_javascript_tree();
    void copy_tree_icons();
    void write_flow_tree_records(std::uint32_t flow_id);
    void write_uob_use_tree_records(std::uint32_t use_id);
    void write_ostn_tree_records(std::uint32_t ostn_id);
    void write_state_use_tree_records(std::uint32_t use_id);
    void write_pool_tree_records();
    void write_pool_tree_branch(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                std::string_view title, std::string_view prefix,
                                const Html_Page_Writer& writer);

private:
    // One node's record: its level's element, the name, the page and the frame it opens in,
    // every value quoted.
    void write_tree_record(int level, const std::string& name, std::string_view prefix,
                           std::uint32_t id, bool ostn);
    // The frame of a record's page as an attribute: ITARGET="Right".
    std::string target_record_attribute() const;
    // A copy of the tree template or an icon failed: told through the toolkit and counted.
    void report_copy_failure(const std::string& name, const std::string& target);

    Html_Site& site_;
    Html_Page_Sections& sections_;
    Html_Pool_Lists& pool_lists_;
};
