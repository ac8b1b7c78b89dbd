// The pool lists of both index trees: static lists or drop-downs, in the order of the pool
// table, each item's page written as it is listed.
#include "publish/html/Html_Pool_Lists.h"

#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "options/UI3_HTML_Options.h"
#include "publish/html/Html_Element_Pages.h"
#include "publish/html/Html_List_Walk.h"
#include "publish/html/Html_Pool_Pages.h"
#include "publish/html/Html_Site_Text.h"

#include <string>

// Drives the pool part of both index trees from a table of nine rows. A row ties a list title and
// a page-name prefix to a function that writes one item's page and a function that fetches the
// pool from the project. Each of the two loops over the table asks a pool for its items and hands
// them on with the row's other columns; the list goes to both trees while item pages are written
// in between. The row functions hold references to the two page writers, which must outlive this
// object, and both tree streams must be open before a list is written.
Html_Pool_Lists::Html_Pool_Lists(Html_Site& site, Html_Pool_Pages& pool_pages,
                                 Html_Element_Pages& element_pages)
    : site_(site), rows_{{
                       {"Process Pool", "uob",
                        [&element_pages](std::uint32_t id) { element_pages.write_uob_page(id); },
                        [](Qx3_Project& p) -> Qx_Pool& { return p.uob_pool(); }},
                       {"Object State Pool", "state",
                        [&element_pages](std::uint32_t id) { element_pages.write_state_page(id); },
                        [](Qx3_Project& p) -> Qx_Pool& { return p.state_pool(); }},
                       {"Note Pool", "note",
                        [&pool_pages](std::uint32_t id) { pool_pages.write_note_page(id); },
                        [](Qx3_Project& p) -> Qx_Pool& { return p.note_pool(); }},
                       {"Source Pool", "source",
                        [&pool_pages](std::uint32_t id) { pool_pages.write_source_page(id); },
                        [](Qx3_Project& p) -> Qx_Pool& { return p.source_pool(); }},
                       {"Property Pool", "prop",
                        [&pool_pages](std::uint32_t id) { pool_pages.write_property_page(id); },
                        [](Qx3_Project& p) -> Qx_Pool& { return p.property_pool(); }},
                       {"Object Pool", "obj",
                        [&element_pages](std::uint32_t id) { element_pages.write_object_page(id); },
                        [](Qx3_Project& p) -> Qx_Pool& { return p.object_pool(); }},
                       {"Fact Pool", "fact",
                        [&pool_pages](std::uint32_t id) { pool_pages.write_fact_page(id); },
                        [](Qx3_Project& p) -> Qx_Pool& { return p.fact_pool(); }},
                       {"Constraint Pool", "cons",
                        [&pool_pages](std::uint32_t id) { pool_pages.write_constraint_page(id); },
                        [](Qx3_Project& p) -> Qx_Pool& { return p.constraint_pool(); }},
                       {"Unknown Pool", "unknown",
                        [&pool_pages](std::uint32_t id) { pool_pages.write_unknown_page(id); },
                        [](Qx3_Project& p) -> Qx_Pool& { return p.unknown_pool(); }},
                   }} {}

void Html_Pool_Lists::write_static_pool_lists() {
    for (const Pool_Row& row : rows_) {
        write_static_pool_list(row.pool(site_.project).make_item_list(true, nullptr), row.title,
                               row.prefix, row.writer);
    }
}

void Html_Pool_Lists::write_static_pool_list(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                             std::string_view title, std::string_view prefix,
                                             const Html_Page_Writer& writer) {
    // Tested before the heading goes out, so an empty pool leaves no title behind, and once the
    // run is aborted the remaining pools add nothing.
    if (is_empty(items) || site_.aborted()) {
        return;
    }
    site_.write_both_trees("<NOBR><H2>" + std::string(title) + "</H2></NOBR>\n");
    for (W_TNode<Qx_Component>* node = items->nodes().head(); node != nullptr; node = node->next) {
        const Qx_Component& item = *node->item;
        // The link is built from the row's prefix, and the page writer names its file by its own:
        // item 12 of the note pool links to note12.htm, the name write_note_page opens. The two
        // prefixes must stay equal or the link leads nowhere.
        site_.write_both_trees("<NOBR><A HREF=" + site_.page_name(prefix, item.id()) +
                               site_.target_attribute + ">" + html_text(item.name_text()) +
                               "</A></NOBR><br>\n");
        // An abort can arrive while the list is being walked. The loop then still lists the
        // remaining links but writes no more pages.
        if (!site_.aborted()) {
            writer(item.id());
        }
    }
}

void Html_Pool_Lists::write_pool_drop_downs() {
    // One form encloses the drop-downs of all pools, so it is opened and closed here rather than
    // per pool, even if no pool has items.
    site_.write_both_trees("<H2>Pool Items</H2><FORM>\n");
    for (const Pool_Row& row : rows_) {
        write_pool_drop_down(row.pool(site_.project).make_item_list(true, nullptr), row.title,
                             row.prefix, row.writer);
    }
    site_.write_both_trees("</FORM><BR>");
}

void Html_Pool_Lists::write_pool_drop_down(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                           std::string_view title, std::string_view prefix,
                                           const Html_Page_Writer& writer) {
    if (is_empty(items) || site_.aborted()) {
        return;
    }
    // With frames set to 1 or 2 the chosen page opens in the frame named Right; with other values
    // it replaces the current window's page.
    const bool frames = site_.options.frames == 1 || site_.options.frames == 2;
    std::string text = frames ? "<SELECT onChange=\"top.Right.location="
                              : "<SELECT onChange=\"window.location.href=";
    // Setting the index back to 0 shows the title again and lets the reader pick the same item
    // twice in a row, since onChange fires only when the selection changes.
    text += "options[selectedIndex].value; selectedIndex = 0\">\n";
    // The pool's title takes option 0 and serves as the caption, so the items start at index 1.
    // Its value names the Blank page, not an item's page.
    text += "<OPTION VALUE=\"Blank" + site_.page_extension + "\">" + std::string(title) + "\n";
    for (W_TNode<Qx_Component>* node = items->nodes().head(); node != nullptr; node = node->next) {
        const Qx_Component& item = *node->item;
        text += " <OPTION VALUE=\"" + site_.page_name(prefix, item.id()) + "\">" +
                html_text(item.name_text()) + "\n";
        if (!site_.aborted()) {
            writer(item.id());
        }
    }
    text += "</SELECT><BR>\n";
    // The whole drop-down is gathered in one string and sent once, after the item pages are done,
    // so both trees receive the same complete element.
    site_.write_both_trees(text);
}
