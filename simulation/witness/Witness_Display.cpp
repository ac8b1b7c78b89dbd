// The DISPLAY section: the simulated elements stand where the routed process-flow layout puts
// their process occurrences and junctions, with the status key, the graphs' titles and legends
// and their timeseries displays below the last row.
#include "simulation/witness/Witness_Display.h"

#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Routable.h"
#include "model/Qx_Id_Map.h"
#include "model/Qx_Resource_Text.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Model.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Lookups.h"
#include "simulation/witness/Witness_Version.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A cell stands at cell_origin plus its column or row times the pitch: column 2, row 1 gives x =
// 40 + 2 * 130 = 300 and y = 40 + 65 = 105.
constexpr int column_pitch = 130;
constexpr int row_pitch = 65;
constexpr int cell_origin = 40;
constexpr int icon_step = 15;
constexpr int key_start_x = 30;
constexpr int key_spacing = 150;
constexpr int graph_spacing = 220;
constexpr int timeseries_start_x = 300;
constexpr int name_drop = 35;
constexpr int input_buffer_shift = 20;
constexpr int default_part_icon = 23;
constexpr int legend_positions = 3;
constexpr int continuation_indent = 10;

namespace text_id {
constexpr unsigned bang_line = 28861;
constexpr unsigned display_block = 28821;
constexpr unsigned status_colours = 28814;
constexpr unsigned graphs = 28819;
constexpr unsigned timeseries = 28820;
constexpr unsigned elements = 28812;
constexpr unsigned parts = 28813;
// Bases of two runs of ids: legend positions 0 to 2 use 28045 to 28047, and graph modes 1 to 10
// use 28048 to 28057. The runs touch, so a fourth legend position would load a graph title.
constexpr unsigned first_colour = 28045;
constexpr unsigned first_graph_title = 28048;
} // namespace text_id

constexpr std::int32_t last_graph_mode = 10;

// The text ends in a comma because the caller appends x, y and a semicolon on the same line.
// Version 6 gets a colour name, the others RGB values.
const char* machine_key(std::int32_t version) {
    return version == witness_version::witness_6 ? "MACHINE:Standard,White,"
                                                 : "MACHINE:Standard,RGB(255,255,255),RGB(0,0,0),";
}

const char* buffer_key(std::int32_t version) {
    return version == witness_version::witness_6 ? "BUFFER:Standard,White,"
                                                 : "BUFFER:Standard,RGB(255,255,255),RGB(0,0,0), ";
}

// A mode outside 1 to 10 gives an empty title, and the caller still writes its TEXT line.
std::string graph_title(const Sim_Graph& graph) {
    if (graph.mode < 1 || graph.mode > last_graph_mode) {
        return {};
    }
    return load_res_string(text_id::first_graph_title + static_cast<unsigned>(graph.mode - 1));
}

const char* machine_part_style(int icons) {
    return icons != 0 ? ":Left,1,16,0,4,All," : ":Count,1,0,8,2,All,";
}

const char* waiting_part_style(int icons) {
    return icons != 0 ? ":Up,1,0,8,4,All," : ":Count,1,0,8,2,All,";
}

// Whether the owner was shown before; records it when not. Owner id 0 is never recorded.
bool shown_before(Qx_Id_Set& shown, std::uint32_t owner_id) {
    return owner_id != 0 && shown.met_before(owner_id);
}

// One cell of the layout: the element of a row that stands in a column.
struct Cell {
    int column;
    int row;
    const Qx3_Routable* item;
};

// The cells of the layout by column, top row first in each, from one walk of the rows: what
// routed_element_at answers cell by cell. Of the items of a row in a column only the first
// counts. The cells are placed by a count of each column's, so they are one array.
std::vector<Cell> cells_by_column(const Qx3_Router& router) {
    // A negative count is raised to 0 before the casts below, where it would become a huge vector
    // size.
    const int columns = std::max(router.column_count(), 0);
    std::vector<Cell> found;
    // The last row each column took a cell from.
    std::vector<int> taken_row(static_cast<std::size_t>(columns), -1);
    for (int row = 0; row < router.row_count(); ++row) {
        const W_TList<Qx3_Routable>* list = router.rows().row(row);
        if (list == nullptr) {
            continue;
        }
        for (W_TList_Iterator<Qx3_Routable> it(*list); const Qx3_Routable* item = it.next_item();) {
            // An item outside the columns has no slot in taken_row or starts, so it is left out.
            if (item->column < 0 || item->column >= columns) {
                continue;
            }
            int& taken = taken_row[static_cast<std::size_t>(item->column)];
            // Rows are walked in rising order, so the last row taken is enough to spot a second
            // item in the same cell. The -1 start keeps row 0 from looking taken.
            if (taken != row) {
                taken = row;
                found.push_back({item->column, row, item});
            }
        }
    }
    // Counting sort by column. Each count goes one slot up, so the running sum turns starts[c]
    // into the first index of column c: counts of 2, 0 and 1 become 0, 2, 2, 3.
    std::vector<std::size_t> starts(static_cast<std::size_t>(columns) + 1, 0);
    for (const Cell& cell : found) {
        ++starts[static_cast<std::size_t>(cell.column) + 1];
    }
    for (std::size_t c = 1; c < starts.size(); ++c) {
        starts[c] += starts[c - 1];
    }
    std::vector<Cell> cells(found.size());
    for (const Cell& cell : found) {
        // The increment moves the column's start to its next free place. As found is in row order,
        // each column keeps its top row first.
        cells[starts[static_cast<std::size_t>(cell.column)]++] = cell;
    }
    return cells;
}

} // namespace

// Without a sim_model the key, screen and time series are left out, while the elements and part
// styles are still written.
void Witness_Display::write_display_section() {
    const std::string bangs = load_res_string(text_id::bang_line);
    out() << bangs << load_res_string(text_id::display_block) << bangs << end_line();
    write_empty_line_here();
    out() << "DISPLAY" << end_line();
    write_status_key_and_screen();
    write_display_elements();
    out() << "END DISPLAY" << end_line();
    write_empty_line_here();
}

void Witness_Display::write_status_key_and_screen() {
    if (!ctx_.sim_model) {
        return;
    }
    // With last routed row 3, y = 65 * 5 = 325. Three legend lines then reach 325 + 45 = 370,
    // still above the time series, which start at 65 * 6 = 390.
    const int y = row_pitch * (lookups_.last_routed_row() + 2);
    int x = key_start_x;
    out() << load_res_string(text_id::status_colours) << end_line();
    write_line(2, "KEY");
    out() << indent(4) << machine_key(ctx_.version_code) << x << ',' << y << ';' << end_line();
    x += key_spacing;
    out() << indent(4) << buffer_key(ctx_.version_code) << x << ',' << y << ';' << end_line();
    x += key_spacing;
    write_line(2, "END KEY");
    write_line(2, "SCREEN");
    int heading = 1;
    // x runs on from the two key entries, so the first graph shown stands at 30 + 150 + 150 = 330,
    // and graphs of mode 0 take no space. write_timeseries_displays skips by the same test and
    // steps by the same spacing, which keeps each display under its title, 30 units to the left.
    for (int number = 1; number <= 3; ++number) {
        const Sim_Graph& graph = ctx_.sim_model->graph_at(number);
        if (graph.mode == 0) {
            continue;
        }
        heading = write_comment(text_id::graphs, 0, heading, 1);
        out() << indent(4) << "TEXT: " << x << ',' << y << ",10,8," << graph_title(graph) << ';'
              << end_line();
        write_graph_legend(graph, x, y + icon_step);
        x += graph_spacing;
    }
    write_line(2, "END SCREEN");
    write_empty_line_here();
}

void Witness_Display::write_graph_legend(const Sim_Graph& graph, int x, int y) {
    for (int position = 0; position < legend_positions; ++position) {
        // A position past the end of destinations counts as id 0 and is skipped. The colour goes
        // by position, but y moves only after a line is written: with the second record missing,
        // the third keeps its own colour and moves up to the second line.
        const std::uint32_t id =
            position < graph.destinations.used() ? graph.destinations[position] : 0;
        const Sim_Widget* record = id == 0 ? nullptr : part_or_location_of_object(id);
        if (record == nullptr) {
            continue;
        }
        out() << indent(4) << "TEXT: " << x << ',' << y << ','
              << load_res_string(text_id::first_colour + static_cast<unsigned>(position)) << ",8,"
              << record->alias() << ';' << end_line();
        y += icon_step;
    }
}

Sim_Widget* Witness_Display::part_or_location_of_object(std::uint32_t object_id) const {
    if (Sim_Entity* part = lookups_.find_entity_record(object_id)) {
        return part;
    }
    return lookups_.find_location(object_id);
}

void Witness_Display::write_display_elements() {
    out() << "SELECT" << end_line();
    write_timeseries_displays(row_pitch * (lookups_.last_routed_row() + 3));
    // Owners displayed so far. One that stands in several cells is drawn only at the first, by
    // leftmost column and then top row.
    Qx_Id_Set shown;
    // Columns that display nothing are closed up: if column 1 is empty, column 2 is drawn at x =
    // 170 rather than 300. Rows keep their numbers.
    int skipped = 0;
    int heading = 1;
    const Qx3_Router& router = ctx_.routed_flow();
    const std::vector<Cell> cells = cells_by_column(router);
    std::size_t at = 0;
    for (int column = 0; column < router.column_count(); ++column) {
        bool displayed = false;
        // The index is not reset between columns: cells are grouped by rising column, so each pass
        // takes up where the last one stopped.
        for (; at < cells.size() && cells[at].column == column; ++at) {
            const Qx3_Linkable* element = cells[at].item->component();
            const Sim_Widget* record =
                element == nullptr ? nullptr : lookups_.find_sim_record(element->id());
            if (record == nullptr || is_widget<Sim_Dummy_Mach>(record)) {
                continue;
            }
            // Owner id 0 never reaches the table: shown_before answers false for it.
            if (shown_before(shown, record->owner_id())) {
                continue;
            }
            heading = write_comment(text_id::elements, 0, heading, 1);
            write_element_display(*record, cells[at].row, column - skipped, column_pitch,
                                  row_pitch);
            displayed = true;
        }
        if (!displayed) {
            ++skipped;
        }
    }
    write_part_styles();
    out() << "END SELECT" << end_line();
    write_empty_line_here();
}

void Witness_Display::write_timeseries_displays(int y) {
    if (!ctx_.sim_model) {
        return;
    }
    int x = timeseries_start_x;
    int heading = 1;
    for (int number = 1; number <= 3; ++number) {
        const Sim_Graph& graph = ctx_.sim_model->graph_at(number);
        if (graph.mode == 0) {
            continue;
        }
        heading = write_comment(text_id::timeseries, 0, heading, 1);
        // The name keeps the graph's number while x packs to the left: with graph 2 alone shown,
        // ts2 stands at x = 300.
        out() << indent(2) << "ts" << number << end_line();
        write_line(4, "Timeseries display:Cyan,Red,Green,Yellow,Cyan,White,Magenta,Grey,Black,"
                      "Standard,");
        out() << indent(6) << x << ',' << y << ",8,5," << Stream_Float(graph.min_value) << ','
              << Stream_Float(graph.max_value) << ",60,7;" << end_line();
        out() << indent(2) << "END ts" << number << end_line();
        write_empty_line_here();
        x += graph_spacing;
    }
}

int Witness_Display::display_icon_count(const Sim_Widget& record) {
    if (const auto* location = widget_as<Sim_Dedicated>(&record)) {
        return location->quantity;
    }
    if (const auto* queue = widget_as<Sim_Queue>(&record)) {
        return queue->quantity;
    }
    return 1;
}

void Witness_Display::write_element_display(const Sim_Widget& record, int row, int column,
                                            int column_pitch_here, int row_pitch_here) {
    const bool buffer = is_widget<Sim_Queue>(&record);
    const auto* location = widget_as<Sim_Dedicated>(&record);
    // Only kind 1 gets an input buffer line. A machine_kind of 1 becomes kind 2, so the two
    // numbers must not be mixed.
    int kind = 0;
    if (location != nullptr && location->machine_kind == 1) {
        kind = 2;
    } else if (location != nullptr || is_widget<Sim_Default_Mach>(&record)) {
        kind = 1;
    }
    const int count = display_icon_count(record);
    const int x = cell_origin + column * column_pitch_here;
    const int y = cell_origin + row * row_pitch_here;
    write_line(2, record.alias());
    out() << indent(4) << (buffer ? "Buffer" : "Machine") << " icon:Status," << record.icon()
          << ',';
    // Icons step 15 right and down: three from 300,105 stand at 300,105, then 315,120, then
    // 330,135. Each but the last ends its line, so the next starts on an indented continuation
    // line.
    for (int j = 0; j < count; ++j) {
        out() << (x + icon_step * j) << ',' << (y + icon_step * j) << ",1,1";
        if (j + 1 < count) {
            out() << end_line() << indent(continuation_indent);
        }
    }
    out() << ';' << end_line();
    if (buffer) {
        write_buffer_part_positions(x, y, count);
    } else {
        write_machine_part_positions(x, y, count, kind, ctx_.entity_display);
    }
    // The name goes 35 below the last icon: with three icons from 300,105 it stands at 330,170.
    out() << indent(4) << "Name:Standard,5," << (x + icon_step * (count - 1)) << ','
          << (y + icon_step * (count - 1) + name_drop) << ';' << end_line();
    write_line(2, "END ", record.alias());
    write_empty_line_here();
}

void Witness_Display::write_machine_part_positions(int x, int y, int count, int kind, int icons) {
    write_line(4, "Gaps:45,....;");
    out() << indent(4) << "Part" << machine_part_style(icons);
    for (int j = 0; j < count; ++j) {
        // Parts show one step above each icon: 300,90 for an icon at 300,105.
        out() << (x + icon_step * j) << ',' << (y + icon_step * j - icon_step);
        if (j + 1 < count) {
            out() << end_line() << indent(continuation_indent);
        }
    }
    out() << ';' << end_line();
    if (kind != 1) {
        return;
    }
    // Waiting parts stand 20 units left of each icon, level with it.
    out() << indent(4) << "Input Buffer" << waiting_part_style(icons);
    for (int j = 0; j < count; ++j) {
        out() << (x + icon_step * j - input_buffer_shift) << ',' << (y + icon_step * j);
        if (j + 1 < count) {
            out() << end_line() << indent(continuation_indent);
        }
    }
    out() << ';' << end_line();
}

// A buffer's parts are drawn as a machine's input buffer is, in the waiting style and left of the
// icon.
void Witness_Display::write_buffer_part_positions(int x, int y, int count) {
    out() << indent(4) << "Part" << waiting_part_style(ctx_.entity_display);
    for (int j = 0; j < count; ++j) {
        out() << (x + icon_step * j - input_buffer_shift) << ',' << (y + icon_step * j);
        if (j + 1 < count) {
            out() << end_line() << indent(continuation_indent);
        }
    }
    out() << ';' << end_line();
}

// Writes one style per owner id, except that parts with owner id 0 each get their own. An icon of
// 0 falls back to default_part_icon.
void Witness_Display::write_part_styles() {
    Qx_Id_Set written;
    int heading = 1;
    for (W_TList_Iterator<Sim_Entity> it(ctx_.entities); Sim_Entity* part = it.next_item();) {
        if (shown_before(written, part->owner_id())) {
            continue;
        }
        heading = write_comment(text_id::parts, 0, heading, 1);
        write_line(2, part->alias());
        out() << indent(4) << "STYLE:Icon,1,"
              << (part->icon() == 0 ? default_part_icon : part->icon()) << ';' << end_line();
        write_line(2, "END ", part->alias());
        write_empty_line_here();
    }
}
