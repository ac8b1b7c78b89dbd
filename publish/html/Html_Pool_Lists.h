#pragma once

#include "publish/html/Html_Site.h"

#include <array>
#include <memory>
#include <string_view>

class Html_Element_Pages;
class Html_Pool_Pages;
class Qx_Pool;
class Qx_Pool_Item;
class Qx3_Project;
template <class T> class Qx_TList;

// The nine pools of the site in the order of their lists, and the pool lists of both index
// trees (static lists or drop-downs), each writing the page of every item it lists.
class Html_Pool_Lists {
public:
    struct Pool_Row {
        const char* title;
        const char* prefix;
        Html_Page_Writer writer;
        Qx_Pool& (*pool)(Qx3_Project& project);
    };
    static constexpr int pool_count = 9;

    Html_Pool_Lists(Html_Site& site, Html_Pool_Pages& pool_pages,
                    Html_Element_Pages& element_pages);

    const std::array<Pool_Row, pool_count>& pool_rows() const { return rows_; }

    void write_static_pool_lists();
    void write_static_pool_list(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items,
                                std::string_view title, std::string_view prefix,
                                const Html_Page_Writer& writer);
    void write_pool_drop_downs();
    void write_pool_drop_down(std::unique_ptr<Qx_TList<Qx_Pool_Item>> items, std::string_view title,
                              std::string_view prefix, const Html_Page_Writer& writer);

private:
    Html_Site& site_;
    std::array<Pool_Row, pool_count> rows_;
};
