#pragma once

#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/Qx_Op_Toolkit.h"
#include "model/Qx_Ref.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/Record_Dc.h"
#include "tests/idef3/Router_Fixture.h"
#include "views/Diagram3_Display.h"
#include "views/UI3_Box.h"
#include "views/UI3_Junction.h"
#include "views/UI3_Line.h"
#include "views/UI3_Swim_Lane.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// The geometry every display test reads, at 96 dots per inch and a 10-point diagram font on
// the recording context's fixed metrics (character height 13):
//   A (average width) 6, H (height) 16, L (line height: 16 + 3 leading) 19;
//   column gap 4A = 24, row gap L = 19, arrow 6 * 9 / 10 = 5, channel spacing 2;
//   standard box: "&" over "J10" measures 18 x 32 -> 18 + 4A = 42 by 32 + L/4 = 36, within
//   the aspect rule, times 1.5 = 63 x 54;
//   default cell: 2 * 24 + 63 + 2 * 2 = 115 wide, 2 * 19 + 54 + 2 = 94 high.
namespace display_geometry {
constexpr int A = 6;
constexpr int H = 16;
constexpr int L = 19;
constexpr int column_gap = 24;
constexpr int row_gap = 19;
constexpr int spacing = 2;
constexpr int box_width = 63;
constexpr int box_height = 54;
constexpr int default_width = 115;
constexpr int default_height = 94;
} // namespace display_geometry

inline gdi::Device_Caps caps_at(int dpi) {
    gdi::Device_Caps caps;
    caps.dpi_x = dpi;
    caps.dpi_y = dpi;
    return caps;
}

// A diagram routed, its links routed and its drawables built, as every user of a display does.
struct Drawn_Diagram {
    std::unique_ptr<Qx3_Router> router;
    std::unique_ptr<Qx3_Link_Router> links;
    std::unique_ptr<Diagram3_Display> display;
    const UI3_Diagram_Options& options;

    Drawn_Diagram(Qx3_Project& project, Qx3_Process_Flow& flow, const UI3_Diagram_Options& opts)
        : router(std::make_unique<Qx3_PF_Router>(&flow)), options(opts) {
        finish(project);
    }
    Drawn_Diagram(Qx3_Project& project, Qx3_OSTN& ostn, const UI3_Diagram_Options& opts)
        : router(std::make_unique<Qx3_OSTN_Router>(&ostn)), options(opts) {
        finish(project);
    }

    void route_and_build() {
        router->route();
        links->set_user_placement(options.presentation_mode);
        links->route_links();
        display->build_drawables();
    }

    // The box whose element the builder named label; null when none.
    UI3_Box* box(const std::string& label) const {
        for (UI3_Box* b : display->boxes()) {
            if (routed_label(b->routed_item()) == label) {
                return b;
            }
        }
        for (UI3_Attached_Ref* r : display->attached_refs()) {
            if (routed_label(r->routed_item()) == label) {
                return r;
            }
        }
        return nullptr;
    }

private:
    void finish(Qx3_Project& project) {
        links = std::make_unique<Qx3_Link_Router>(router.get());
        display = std::make_unique<Diagram3_Display>(project, *router, *links, options);
    }
};

// A toolkit that keeps every question it is asked.
class Recording_Toolkit : public Qx_Op_Toolkit {
public:
    Qx_User_Choice ask(const Qx_Op_Question& question) override {
        asked.push_back(std::move(question));
        return Qx_User_Choice::ok;
    }
    std::vector<Qx_Op_Question> asked;
};

// The display list as text, one call a line, with the numbers of each call.
inline std::string dump_records(const gdi::Metafile& metafile) {
    std::ostringstream out;
    auto numbers = [&out](const gdi::Dc_Record& r, int n) {
        for (int i = 0; i < n; ++i) {
            out << " " << r.v[static_cast<std::size_t>(i)];
        }
    };
    for (const gdi::Dc_Record& r : metafile.records()) {
        switch (r.op) {
        case gdi::Dc_Op::save:
            out << "save";
            break;
        case gdi::Dc_Op::restore:
            out << "restore";
            numbers(r, 1);
            break;
        case gdi::Dc_Op::map_mode:
            out << "map_mode";
            numbers(r, 1);
            break;
        case gdi::Dc_Op::window_ext:
            out << "window_ext";
            numbers(r, 2);
            break;
        case gdi::Dc_Op::window_org:
            out << "window_org";
            numbers(r, 2);
            break;
        case gdi::Dc_Op::select_pen:
            out << "pen " << r.pen.style << " " << r.pen.width << " " << std::hex << r.pen.color
                << std::dec;
            break;
        case gdi::Dc_Op::select_brush:
            out << "brush " << r.brush.style << " " << std::hex << r.brush.color << std::dec;
            break;
        case gdi::Dc_Op::select_font:
            out << "font " << r.font.height << " " << r.font.face_name();
            break;
        case gdi::Dc_Op::text_color:
            out << "text_color " << std::hex << r.v[0] << std::dec;
            break;
        case gdi::Dc_Op::bk_mode:
            out << "bk_mode";
            numbers(r, 1);
            break;
        case gdi::Dc_Op::move_to:
            out << "move_to";
            numbers(r, 2);
            break;
        case gdi::Dc_Op::line_to:
            out << "line_to";
            numbers(r, 2);
            break;
        case gdi::Dc_Op::rectangle:
            out << "rectangle";
            numbers(r, 4);
            break;
        case gdi::Dc_Op::ellipse:
            out << "ellipse";
            numbers(r, 4);
            break;
        case gdi::Dc_Op::polygon:
        case gdi::Dc_Op::polyline:
            out << (r.op == gdi::Dc_Op::polygon ? "polygon" : "polyline");
            for (const gdi::Point& p : r.points) {
                out << " " << p.x << "," << p.y;
            }
            break;
        case gdi::Dc_Op::draw_text: {
            std::string text = r.text;
            for (std::size_t at = text.find("\r\n"); at != std::string::npos;
                 at = text.find("\r\n")) {
                text.replace(at, 2, "|");
            }
            out << "draw_text";
            numbers(r, 4);
            out << " 0x" << std::hex << r.flags << std::dec << " \"" << text << "\"";
            break;
        }
        case gdi::Dc_Op::stretch_bitmap:
            out << "stretch_bitmap";
            numbers(r, 4);
            break;
        default:
            out << "op " << static_cast<int>(r.op);
            break;
        }
        out << "\n";
    }
    return out.str();
}

inline std::string views_golden(const std::string& name) {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    const std::string base = root != nullptr ? root : "tests/fixtures";
    return read_file_bytes(base + "/views/" + name);
}

inline void expect_views_golden(const std::string& name, const std::string& text) {
    EXPECT_EQ(views_golden(name), text) << "golden views/" << name << " differs; actual:\n" << text;
}

// Counts the records of one kind.
inline int count_ops(const gdi::Metafile& metafile, gdi::Dc_Op op) {
    int n = 0;
    for (const gdi::Dc_Record& r : metafile.records()) {
        n += r.op == op ? 1 : 0;
    }
    return n;
}

// A flow for the published files: a fan-out and fan-in pair, a referent on a use, an object
// flow and a relational link, and two lanes, placed by hand (presentation mode):
//   row 0:                     ref
//   row 1:  Order  F1  Pick    I1  Ship
//   row 2:             Pack
// lanes across: "Sales" over row 0 (ends at row 1), "Stores" over rows 1 and 2 (ends at 3).
struct Rich_Flow {
    Flow_Builder builder;

    explicit Rich_Flow(Qx3_Project& project) : builder(project, "Rich") {
        builder.chain("Order F1 Pick I1 Ship");
        builder.chain("F1 Pack I1");
        builder.attach("ref", builder.at("Pick"));
        link_between("Pick", "I1").set_link_type(Qx3_Link_Type::object_flow);
        link_between("F1", "Pack").set_link_type(Qx3_Link_Type::relational);
        const struct {
            const char* name;
            int row, column;
        } cells[] = {{"Order", 1, 0}, {"F1", 1, 1},   {"Pick", 1, 2}, {"Pack", 2, 2},
                     {"I1", 1, 3},    {"Ship", 1, 4}, {"ref", 0, 2}};
        for (const auto& cell : cells) {
            builder.at(cell.name).set_user_row(cell.row);
            builder.at(cell.name).set_user_column(cell.column);
        }
        auto across = builder.flow().swim_lanes();
        across->append(new Qx3_Swim_Lane("Sales", 1, false));
        across->append(new Qx3_Swim_Lane("Stores", 2, false));
        builder.flow().save_swim_lanes(project, *across);
    }

    Qx3_Link& link_between(const std::string& from, const std::string& to) {
        Qx3_Linkable& origin = builder.at(from);
        Qx3_Project& project = static_cast<Qx3_Project&>(*origin.project());
        const auto& ids = origin.outgoing_link_ids();
        for (int i = 0; i < ids.used(); ++i) {
            Qx_Ref<Qx3_Link> link = ref_cast<Qx3_Link>(project.load_component(ids[i]));
            if (link && link->destination_id() == builder.at(to).id()) {
                return *link; // the builder holds the link
            }
        }
        ADD_FAILURE() << "no link " << from << " > " << to;
        std::abort();
    }
};
