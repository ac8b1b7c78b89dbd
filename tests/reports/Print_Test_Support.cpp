/*
 * Turns a recorded page into text, one line per call, for comparison with a golden page.
 * describe_page walks the records in drawing order, takes the name of each from op_name and adds
 * the operands that its operation uses.
 */
#include "tests/reports/Print_Test_Support.h"

#include <sstream>

namespace {

// Null means that describe_page leaves the record out. The names are part of the golden pages, so
// renaming one changes them. An operation added here also needs a look at the switch in
// describe_page, whose default prints four values.
const char* op_name(gdi::Dc_Op op) {
    switch (op) {
    case gdi::Dc_Op::save:
        return "save";
    case gdi::Dc_Op::restore:
        return "restore";
    case gdi::Dc_Op::map_mode:
        return "map_mode";
    case gdi::Dc_Op::window_ext:
        return "window_ext";
    case gdi::Dc_Op::viewport_ext:
        return "viewport_ext";
    case gdi::Dc_Op::window_org:
        return "window_org";
    case gdi::Dc_Op::viewport_org:
        return "viewport_org";
    case gdi::Dc_Op::select_pen:
        return "select_pen";
    case gdi::Dc_Op::select_brush:
        return "select_brush";
    case gdi::Dc_Op::select_font:
        return "select_font";
    case gdi::Dc_Op::move_to:
        return "move_to";
    case gdi::Dc_Op::line_to:
        return "line_to";
    case gdi::Dc_Op::rectangle:
        return "rectangle";
    case gdi::Dc_Op::text_out:
        return "text_out";
    case gdi::Dc_Op::draw_text:
        return "draw_text";
    default:
        return nullptr;
    }
}

} // namespace

std::string describe_page(const gdi::Metafile& page) {
    std::ostringstream out;
    for (const gdi::Dc_Record& r : page.records()) {
        const char* name = op_name(r.op);
        if (name == nullptr) {
            continue; // state set-up recorded at page start
        }
        out << name;
        switch (r.op) {
        case gdi::Dc_Op::select_font:
            out << ' ' << r.font.height << ' ' << r.font.weight << " '" << r.font.face_name()
                << '\'';
            break;
        // Only the selection is shown, so a change of pen or brush properties does not show up in
        // a golden page.
        case gdi::Dc_Op::save:
        case gdi::Dc_Op::select_pen:
        case gdi::Dc_Op::select_brush:
            break;
        case gdi::Dc_Op::restore:
        case gdi::Dc_Op::map_mode:
            out << ' ' << r.v[0];
            break;
        case gdi::Dc_Op::move_to:
        case gdi::Dc_Op::line_to:
        case gdi::Dc_Op::window_ext:
        case gdi::Dc_Op::viewport_ext:
        case gdi::Dc_Op::window_org:
        case gdi::Dc_Op::viewport_org:
            out << ' ' << r.v[0] << ',' << r.v[1];
            break;
        case gdi::Dc_Op::text_out:
            out << ' ' << r.v[0] << ',' << r.v[1] << " '" << r.text << '\'';
            break;
        default:
            out << ' ' << r.v[0] << ',' << r.v[1] << ',' << r.v[2] << ',' << r.v[3];
            if (r.op == gdi::Dc_Op::draw_text) {
                // Of the named operations only rectangle and draw_text reach the default. The
                // stream keeps hex until told otherwise, so without dec the coordinates of later
                // records would come out in hex.
                out << " 0x" << std::hex << r.flags << std::dec << " '" << r.text << '\'';
            }
            break;
        }
        out << '\n';
    }
    return out.str();
}
