/*
 * Builds small diagram pages by hand and turns them into a real drawing file through the Visio
 * generator. The page builders fill vectors of uses, states and links, then copy the vector sizes
 * into separate count fields. write_drawing numbers the pages, generates them into one shared
 * document and saves once at the end, quitting a running Visio application before and after.
 */
#include "tests/visio/ui/Visio_Drawings.h"

#include "options/UI3_Visio_Options.h"
#include "platform/visio/Visio_Objects.h"
#include "visio/Qx3_Visio_Generator.h"

#include <filesystem>

namespace {

constexpr double kUseWidth = 30;
constexpr double kUseGap = 20;
constexpr double kTop = 20;
constexpr double kBottom = 35;

// The four sides run head to tail, each starting where the last one ended, so the outline closes
// on its first corner.
std::vector<Qx3_Vs_Segment> box_outline(double x1, double y1, double x2, double y2) {
    return {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
}

void quit_drawing_program() {
    visio::Application running;
    if (visio::Application::get_running(running) == visio::ok) {
        (void)running.quit();
    }
}

// With first_number 11 the states become 11 and 12 and the arc 21. The counts are taken from the
// whole vectors, so a page that already holds links keeps them counted.
void add_states(Qx3_Vs_Diagram& page, std::int32_t first_number, double top) {
    for (int i = 0; i < 2; ++i) {
        Qx3_Vs_State state;
        state.number = first_number + i;
        set_vs_name(state.text, i == 0 ? "Raw" : "Painted");
        const double left = 10 + 40.0 * i;
        state.rectangle = {left, top, left + 20, top + 10};
        page.states.push_back(state);
    }
    Qx3_Vs_Link arc;
    arc.number = first_number + 10;
    arc.from_number = first_number;
    arc.to_number = first_number + 1;
    arc.points = {{30, top + 5}, {50, top + 5}};
    arc.point_count = 2;
    page.links.push_back(arc);
    page.state_count = static_cast<std::int32_t>(page.states.size());
    page.link_count = static_cast<std::int32_t>(page.links.size());
}

} // namespace

Qx3_Vs_Diagram flow_page(const char* name, std::initializer_list<const char*> uses) {
    Qx3_Vs_Diagram page;
    set_vs_name(page.page_name, name);
    page.drawing_width = 200;
    page.drawing_height = 100;
    std::int32_t number = 101;
    double left = 10;
    for (const char* text : uses) {
        Qx3_Vs_Uob use;
        use.number = number;
        set_vs_name(use.text, text);
        use.segments = box_outline(left, kTop, left + kUseWidth, kBottom);
        use.segment_count = static_cast<std::int32_t>(use.segments.size());
        if (!page.uobs.empty()) {
            Qx3_Vs_Link link;
            // The second use is 102, so its link is 402 and runs from 101 to 102.
            link.number = number + 300;
            link.from_number = number - 1;
            link.to_number = number;
            const double y = (kTop + kBottom) / 2;
            // Runs from the right edge of the previous box to the left edge of this one, 40 to 60
            // for the first link, at half height, 27.5.
            link.points = {{left - kUseGap, y}, {left, y}};
            link.point_count = 2;
            page.links.push_back(link);
        }
        page.uobs.push_back(use);
        ++number;
        // Left edges fall at 10, 60, 110 and 160; a fifth use would start at 210, beyond the
        // drawing width of 200.
        left += kUseWidth + kUseGap;
    }
    page.uob_count = static_cast<std::int32_t>(page.uobs.size());
    page.link_count = static_cast<std::int32_t>(page.links.size());
    return page;
}

Qx3_Vs_Diagram state_page(const char* name) {
    Qx3_Vs_Diagram page;
    set_vs_name(page.page_name, name);
    page.drawing_width = 100;
    page.drawing_height = 40;
    add_states(page, 11, 10);
    return page;
}

Qx3_Vs_Diagram mixed_page(const char* name) {
    Qx3_Vs_Diagram page = flow_page(name, {"Mix", "Blend"});
    // Top 60 keeps the states clear of the boxes, which end at 35.
    add_states(page, 11, 60);
    return page;
}

bool write_drawing(const std::string& path, std::vector<Qx3_Vs_Diagram> pages) {
    quit_drawing_program();
    UI3_Visio_Options options;
    options.stencil_file = KX_STENCIL_FILE;
    options.save_mode = UI3_Visio_Options::one_document;
    options.generation_target = path;
    std::int32_t page_number = 0;
    for (Qx3_Vs_Diagram& page : pages) {
        page.page_number = ++page_number;
        generate_visio_diagram(options, page, "", visio_generate_call);
    }
    // The pages share one document in this mode, so the save waits for the last page.
    save_shared_document(options);
    quit_drawing_program();
    std::error_code error;
    // The error_code overload gives false for a missing path instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}
