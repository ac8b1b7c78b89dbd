#pragma once

#include "publish/html/Html_Site.h"

#include <cstdint>

class Html_Diagram_Pages;
class Html_Page_Sections;
class Html_Pool_Lists;

// The start of the HTML site: the frameset, blank, top and summary pages and the heads and ends
// of both index trees, with everything between them.
class Html_Start_Pages {
public:
    Html_Start_Pages(Html_Site& site, Html_Page_Sections& sections,
                     Html_Diagram_Pages& diagram_pages, Html_Pool_Lists& pool_lists)
        : site_(site), sections_(sections), diagram_pages_(diagram_pages), pool_lists_(pool_lists) {
    }

    // The frameset and blank page, the heads of both trees, the top page or the project
    // heading, the summary page, the tree entries, the pool lists, the feedback blocks and the
    // ends of both trees, which it closes.
    void write_start_and_index_pages();
    void write_frameset_page();
    void write_blank_page();
    void write_top_page();
    void write_summary_page();

private:
    Html_Site& site_;
    Html_Page_Sections& sections_;
    Html_Diagram_Pages& diagram_pages_;
    Html_Pool_Lists& pool_lists_;
};
