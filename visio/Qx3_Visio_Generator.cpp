/*
 * Takes one diagram through the drawing program: attach, get the stencil's masters, get a page,
 * size it, draw the elements, save. open_stencil_masters and open_target_page store the document
 * indexes they end up with in the options, which is how the next diagram's call and
 * save_shared_document find the same documents again. Until the page is set up, a failure goes
 * through give_up; after that the drawing stays open. The last functions do not touch the drawing
 * program and build the text about lanes left out.
 */
#include "visio/Qx3_Visio_Generator.h"

#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/W_TList.h"
#include "options/UI3_Visio_Options.h"
#include "platform/visio/Visio_Objects.h"
#include "visio/Qx3_Visio_Automation.h"
#include "visio/Qx3_Visio_Shapes.h"
#include "visio/Qx3_Vs_Diagram.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kDrawingSizeType = "3";
constexpr const char* kDrawingScaleType = "0";

// Quits the drawing program on an early failure, but only one this generation started: an
// application the user had running keeps its drawings.
void give_up(visio::Application& application, Visio_Attach attach) {
    if (attach == Visio_Attach::started) {
        (void)application.quit();
    }
}

// The page's extent in whole millimetres, cut toward zero; kept within what the cell takes.
int page_millimetres(std::int32_t extent) {
    // An extent of 101 with the margin of 1.2 gives 121.2 and so 121. The clamp comes before the
    // cast because converting a double beyond the range of int is undefined; a negative extent
    // becomes 0.
    const double millimetres = std::trunc(static_cast<double>(extent) * visio_page_margin);
    return static_cast<int>(std::clamp(millimetres, 0.0, static_cast<double>(INT_MAX)));
}

// Works by position in each record list and stops at the first element that fails. Links follow
// the uobs, states, junctions and referents, so that the shapes they may join are already on the
// page.
bool draw_elements(Visio_Shape_Context& context) {
    Qx3_Vs_Diagram& drawing = context.drawing;
    for (std::size_t i = 0; i < drawing.uobs.size(); ++i) {
        if (!drop_uob_use(context, i)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < drawing.states.size(); ++i) {
        if (!drop_state_use(context, i)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < drawing.junctions.size(); ++i) {
        if (!drop_junction(context, i)) {
            return false;
        }
    }
    for (std::size_t i = 0; i < drawing.referents.size(); ++i) {
        if (!drop_referent(context, i)) {
            return false;
        }
    }
    // Straight links first, so that a bent link's ends find the shapes of straight ones.
    for (const bool bent : {false, true}) {
        for (std::size_t i = 0; i < drawing.links.size(); ++i) {
            // Up to two points make a link straight. With links of 2, 4 and 2 points, the first
            // pass draws links 0 and 2 and the second draws link 1, so each is drawn once.
            if ((drawing.links[i].points.size() > 2) == bent && !draw_link(context, i)) {
                return false;
            }
        }
    }
    for (std::size_t i = 0; i < drawing.lanes.size(); ++i) {
        if (!draw_lane(context, i)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool open_stencil_masters(visio::Documents& documents, UI3_Visio_Options& options,
                          visio::Masters& out) {
    visio::Document stencil;
    // The stencil file is added only when the stored index yields no document.
    if (documents.item(options.stencil_document_index, stencil) != visio::ok &&
        documents.add(options.stencil_file, stencil) != visio::ok) {
        return false;
    }
    std::int16_t index = 0;
    if (stencil.index(index) != visio::ok) {
        return false;
    }
    // Stored before the masters are asked for, so even if that fails the next call tries this
    // document before adding the file again.
    options.stencil_document_index = index;
    return stencil.masters(out) == visio::ok;
}

bool open_target_page(visio::Documents& documents, UI3_Visio_Options& options,
                      visio::Document& document, visio::Page& page) {
    // In one_document mode an index of -1 means the run has no drawing yet: the first diagram
    // makes one, and later diagrams find its index, stored below, and add a page to it. In the
    // other modes each diagram gets a drawing of its own.
    const bool fresh =
        options.save_mode != UI3_Visio_Options::one_document || options.target_document_index == -1;
    const int got = fresh ? documents.add("", document)
                          : documents.item(options.target_document_index, document);
    if (got != visio::ok) {
        return false;
    }
    visio::Pages pages;
    if (document.pages(pages) != visio::ok) {
        return false;
    }
    // Pages count from 1. A new drawing's first page is used as it stands, since adding one would
    // leave that page blank.
    if ((fresh ? pages.item(1, page) : pages.add(page)) != visio::ok) {
        return false;
    }
    std::int16_t index = 0;
    if (document.index(index) != visio::ok) {
        return false;
    }
    options.target_document_index = index;
    return true;
}

bool set_up_page(const Qx3_Vs_Diagram& drawing, visio::Page& page) {
    // The name sits in a fixed-size array; strnlen stops at the array's end even when no
    // terminator is there.
    const Qx3_Vs_Name& name = drawing.page_name;
    (void)page.set_name(std::string_view(name.data(), strnlen(name.data(), name.size())));
    visio::Shape sheet;
    if (page.page_sheet(sheet) != visio::ok) {
        return false;
    }
    visio::Cell size_type;
    visio::Cell scale_type;
    visio::Cell width;
    visio::Cell height;
    // All four cells are fetched before the first one is set, so a missing cell leaves the page
    // size untouched.
    if (sheet.cells("DrawingSizeType", size_type) != visio::ok ||
        sheet.cells("DrawingScaleType", scale_type) != visio::ok ||
        sheet.cells("PageWidth", width) != visio::ok ||
        sheet.cells("PageHeight", height) != visio::ok) {
        return false;
    }
    (void)size_type.set_formula(kDrawingSizeType);
    (void)scale_type.set_formula(kDrawingScaleType);
    (void)width.set_result_from_int(visio::units_millimetres,
                                    page_millimetres(drawing.drawing_width));
    (void)height.set_result_from_int(visio::units_millimetres,
                                     page_millimetres(drawing.drawing_height));
    return true;
}

void generate_visio_diagram(UI3_Visio_Options& options, Qx3_Vs_Diagram& drawing,
                            std::string_view /*log_path*/, std::int32_t call_kind) {
    visio::Application application;
    const Visio_Attach attach = connect_to_visio(application);
    if (attach == Visio_Attach::none) {
        return;
    }
    visio::Documents documents;
    visio::Masters masters;
    visio::Document document;
    visio::Page page;
    // The chain stops at the first failure, so no target drawing is made when the stencil's
    // masters cannot be had.
    if (application.documents(documents) != visio::ok ||
        !open_stencil_masters(documents, options, masters) ||
        !open_target_page(documents, options, document, page) || !set_up_page(drawing, page)) {
        give_up(application, attach);
        return;
    }
    // The context holds a pointer to this index, so it has to live until drawing is done.
    const Vs_Element_Index elements = index_elements(drawing);
    Visio_Shape_Context context{drawing, options, page, masters, &elements};
    if (!draw_elements(context)) {
        return;
    }
    // In a Generate Visio run the shared drawing is skipped here, as more diagrams may still add
    // pages to it.
    const bool saves =
        call_kind == visio_export_call || (options.save_mode != UI3_Visio_Options::one_document &&
                                           options.save_mode != UI3_Visio_Options::do_not_save);
    if (saves) {
        (void)document.save_as(options.export_file);
    }
}

void save_shared_document(UI3_Visio_Options& options) {
    visio::Application application;
    // A freshly started program could not have the shared drawing open, so connect_to_visio is not
    // used here.
    if (visio::Application::get_running(application) != visio::ok) {
        return;
    }
    visio::Documents documents;
    visio::Document document;
    if (application.documents(documents) != visio::ok ||
        documents.item(options.target_document_index, document) != visio::ok) {
        return;
    }
    (void)document.save_as(options.generation_target);
}

namespace {

// Lanes named one a line in the closing message at most; the rest are counted.
constexpr std::size_t kMaxListedLanes = 20;

void note_lanes(const std::string& diagram, W_TList<Qx3_Swim_Lane>* lanes,
                std::vector<std::string>& lines) {
    // A null list counts as one without lanes.
    for (W_TNode<Qx3_Swim_Lane>* node = lanes == nullptr ? nullptr : lanes->head(); node != nullptr;
         node = node->next) {
        lines.push_back(diagram + ": " + node->item->label);
    }
}

} // namespace

void note_lanes_not_drawn(Qx3_Process_Flow& flow, std::vector<std::string>& lines) {
    const std::string diagram = flow.name_text();
    note_lanes(diagram, flow.swim_lanes().get(), lines);
    note_lanes(diagram, flow.vert_swim_lanes().get(), lines);
}

std::string lanes_not_drawn_text(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return {};
    }
    std::string text = "\n\nThese swim lanes were not drawn:";
    for (std::size_t i = 0; i < lines.size() && i < kMaxListedLanes; ++i) {
        text += "\n" + lines[i];
    }
    // With 23 lanes, 20 are listed and "and 3 more" follows; with exactly 20 there is no such
    // line.
    if (lines.size() > kMaxListedLanes) {
        text += "\nand " + std::to_string(lines.size() - kMaxListedLanes) + " more";
    }
    text += "\nTo keep them, turn on Enable Presentation Mode and Enable Swim Lanes in the "
            "diagram options and generate again.";
    return text;
}
