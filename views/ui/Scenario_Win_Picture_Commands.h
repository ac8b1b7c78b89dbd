#pragma once

#include <cstdint>
#include <map>
#include <vector>

class Qx3_Process_Flow;
class Scenario_Win;

// The picture of a scenario window's selection: copies in a temporary flow, pictured by a
// second window in presentation mode, so the copies keep their places relative to each
// other. It is part of the window and lives as long as it.
class Scenario_Win_Picture_Commands {
public:
    explicit Scenario_Win_Picture_Commands(Scenario_Win& window) : window_(window) {}
    Scenario_Win_Picture_Commands(const Scenario_Win_Picture_Commands&) = delete;
    Scenario_Win_Picture_Commands& operator=(const Scenario_Win_Picture_Commands&) = delete;

    void register_commands();
    // Copy to ClipBoard of the selection pop-up: after Clipboard Options, the selected
    // elements are copied into a temporary flow, which a second window in presentation mode
    // puts on the clipboard. The window is destroyed before the flow is deleted; the numbering
    // counters and the project's modified mark end as they were.
    void copy_selection_to_clipboard();
    // Copies the selected process uses, junctions and referents of the window, with the
    // selected links between them, into flow at the grid positions they hold there (shifted
    // so the smallest row and column are 0). Answers the copies' ids by source id.
    std::map<std::uint32_t, std::uint32_t> copy_selection_into(Qx3_Process_Flow& flow);

private:
    // Row and column of each selected element (-1 for none), in selection order.
    void selection_grid_positions(std::vector<int>& rows, std::vector<int>& columns);

    Scenario_Win& window_;
};
