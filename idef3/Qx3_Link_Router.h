#pragma once

#include "idef3/Qx3_Channelled_Grid.h"
#include "model/Qx_Arena.h"
#include "model/Qx_Key_Table.h"
#include "model/W_TList.h"

#include <cstdint>
#include <utility>
#include <vector>

class Qx3_Linkable;
class Qx3_Router;
class Qx3_Routable;
class Qx3_Routed_Elmt;
class Qx3_Routed_Link;
class Qx3_Routed_Ref;

// The two lines the link router makes. Their ends are the cells the router places their items
// in, so they live with the router; the grid knows lines only through Qx3_Channelled_Line.
class Qx3_Channelled_Link : public Qx3_Channelled_Line {
public:
    Qx3_Channelled_Link(Qx3_Link_Router* router, Qx3_Routed_Link* link);
    bool is_attachment() const override { return false; }

    Qx3_Routed_Link* routed_link;
};

class Qx3_Channelled_Attachment : public Qx3_Channelled_Line {
public:
    Qx3_Channelled_Attachment(Qx3_Link_Router* router, Qx3_Routed_Ref* referent,
                              Qx3_Routed_Elmt* element);
    Qx3_Channelled_Attachment(Qx3_Link_Router* router, Qx3_Routed_Ref* referent,
                              Qx3_Routed_Link* link);
    bool is_attachment() const override { return true; }

    Qx3_Routed_Ref* routed_referent;
    Qx3_Routed_Elmt* attached_element = nullptr;
    Qx3_Routed_Link* attached_link = nullptr;
    // The line leaves the referent's box at its top (else bottom) edge, and enters the
    // attached element's box at its top (else bottom) edge.
    std::int32_t exits_top = 0;
    std::int32_t enters_top = 0;

private:
    void locate_link_point();
};

// Decides, for every routed link and every attached referent of a router's layout, which
// channels around which grid cells its line runs through and on which track, so that the
// display can draw it as horizontal and vertical segments clear of the boxes. Positions come
// from the router's rows and columns, or in user-placement mode from the elements' user rows
// and columns. Lines refer to the router's routed items: route the links again after every
// routing of the router.
class Qx3_Link_Router {
public:
    explicit Qx3_Link_Router(Qx3_Router* router);
    Qx3_Link_Router(const Qx3_Link_Router&) = delete;
    Qx3_Link_Router& operator=(const Qx3_Link_Router&) = delete;
    ~Qx3_Link_Router();

    void route_links();

    int row_count() const;
    int column_count() const;
    // 1 and the component placed at the cell (null for a connector), else 0 and null.
    int component_at(int row, int column, Qx3_Linkable*& component) const;
    Qx3_Channelled_Link* find_channelled_link(const Qx3_Routed_Link& link) const;
    Qx3_Channelled_Attachment* find_channelled_attachment(const Qx3_Routed_Ref& referent) const;
    // The cell an item is drawn in, in the current mode (user placement: 0, 0 for an item
    // without component).
    void position_of(const Qx3_Routable& item, std::int32_t& row, std::int32_t& column) const;
    // Whether something stands in the cells strictly between the two columns (tested in the
    // lower of the two rows).
    bool obstacle_between(int row, int column, int to_row, int to_column) const;

    // The order of two lines in a channel: -1 a first, 1 b first, 0 equal.
    static int compare_lines(Qx3_Channel_Number channel, const Qx3_Channelled_Line* a,
                             const Qx3_Channelled_Line* b);

    bool user_placement() const { return user_placement_ != 0; }
    void set_user_placement(bool on) { user_placement_ = on ? 1 : 0; }
    Qx3_Router* router() const { return router_; }
    const Qx3_Channelled_Grid& grid() const { return grid_; }
    const W_TList<Qx3_Channelled_Line>& lines() const { return lines_; }
    const W_TList<Qx3_Channelled_Link>& links() const { return links_; }
    const W_TList<Qx3_Channelled_Attachment>& attachments() const { return attachments_; }

private:
    void clear_lines();
    void collect_lines();
    void index_lines();
    void add_line(Qx3_Channelled_Line* line);
    void assign_channels();
    void assign_link_channels(Qx3_Channelled_Link& line);
    void assign_attachment_channels(Qx3_Channelled_Attachment& line);
    void use_channel(Qx3_Channelled_Line& line, int row, int column, Qx3_Channel_Number number,
                     int span);
    void sort_channels(const std::vector<Qx3_Channel*>& channels);
    void assign_tracks(const std::vector<Qx3_Channel*>& channels);
    void index_cells();

    // The routing's memory: lines, their channel uses and the lists that hold them. Declared
    // first, so that it goes last; reset at the start of every routing once the last is gone.
    Qx_Arena arena_;
    Qx3_Router* router_;
    Qx3_Channelled_Grid grid_;
    W_TList<Qx3_Channelled_Line> lines_{true};
    W_TList<Qx3_Channelled_Attachment> attachments_{false};
    W_TList<Qx3_Channelled_Link> links_{false};
    // The lines by what the display looks them up by, filled once per routing; a value is the
    // line's place in its list (the first in list order answers) and the line. The tables keep
    // their slots from one routing to the next (serials and ends are never 0).
    using Link_Entry = std::pair<std::size_t, Qx3_Channelled_Link*>;
    Qx_Key_Table<std::uint32_t, Link_Entry> links_by_id_;
    Qx_Key_Table<std::uint64_t, Link_Entry> links_by_ends_;
    Qx_Key_Table<std::uint64_t, Link_Entry> idless_links_by_ends_;
    Qx_Key_Table<std::uint32_t, Qx3_Channelled_Attachment*> attachments_by_serial_;
    std::uint8_t user_placement_ = 0;
    // Cells holding an item in user placement, filled once per routing for the obstacle test,
    // sorted by row, then column.
    std::vector<std::uint64_t> cells_;
};
