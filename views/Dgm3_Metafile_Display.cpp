/*
 * Records a diagram into a metafile and hands it back as a picture for the clipboard, a file or a
 * printer page. The public renders differ in Kind, reference device and image map arguments;
 * render does the work for them, recording through draw_picture and then filling in the extents.
 * The state they share is view_: render or target_area sets it, fit_to resizes it to the diagram
 * when the first font size fits, and fill_extents reads it, so the recording has to be finished
 * before the extents are worked out.
 */
#include "views/Dgm3_Metafile_Display.h"

#include "model/Qx_Op_Toolkit.h"
#include "model/Qx_Resource_Text.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/Metafile_Dc.h"
#include "platform/gdi/Metafile_Pict.h"
#include "views/Wrapped_Text.h"

#include <array>
#include <cstdint>

namespace {

constexpr unsigned kOversizeText = 6861;
constexpr unsigned kErrorCaption = 1073;
// Hundredths of a millimetre in an inch: the unit of a picture's extents.
constexpr int kHimetricPerInch = 2540;
// The scaled page picture's extents: 120 units per millimetre of the printer's page.
constexpr std::int64_t kScaledUnitsPerMm = 120;
// The largest extent a picture's header holds.
constexpr int kLargestExtent = 32767;
// Fitting tries the font from its size down to this many points...
constexpr int kSmallestFitPoints = 4;
// ...then draws in this size and shrinks the metrics by a tenth at a time.
constexpr int kTinyPoints = 2;
constexpr double kShrinkStep = 0.9;

// The cast cuts the fraction off, so a positive metric loses at least one unit each time: 10 gives
// 9, then 8, 7 and so on down to 0. That is what makes the shrinking loop in fit_to end.
int shrunk(int metric) {
    return static_cast<int>(metric * kShrinkStep);
}

int to_int(std::int64_t value) {
    return static_cast<int>(value);
}

} // namespace

Dgm3_Metafile_Display::Dgm3_Metafile_Display(gdi::Dc& screen_dc, Qx3_Project& project,
                                             Qx3_Router& router, Qx3_Link_Router& link_router,
                                             const UI3_Diagram_Options& options,
                                             std::optional<gdi::Rect> clip_rect, bool ostn)
    : Diagram3_Display(project, router, link_router, options), screen_dc_(screen_dc),
      clip_rect_(clip_rect), ostn_(ostn) {}

Dgm3_Metafile_Display::Dgm3_Metafile_Display(gdi::Dc& screen_dc, const Diagram3_Display& shown,
                                             const UI3_Diagram_Options& options,
                                             std::optional<gdi::Rect> clip_rect, bool ostn)
    : Diagram3_Display(shown, options), screen_dc_(screen_dc), clip_rect_(clip_rect), ostn_(ostn) {}

Dgm3_Metafile_Display::~Dgm3_Metafile_Display() = default;

// --- renders -------------------------------------------------------------------------------

std::unique_ptr<gdi::Metafile_Pict>
Dgm3_Metafile_Display::render_clipboard_pict(const std::string& file) {
    // With no folder given, draw_picture takes its plain drawing branch.
    return render(Kind::clipboard, screen_dc_, file, {}, 0);
}

std::unique_ptr<gdi::Metafile_Pict>
Dgm3_Metafile_Display::render_metafile_pict(const std::string& file, const std::string& folder,
                                            std::uint32_t number) {
    return render(Kind::metafile, screen_dc_, file, folder, number);
}

std::unique_ptr<gdi::Metafile_Pict>
Dgm3_Metafile_Display::render_page_pict(const std::string& file, gdi::Dc& printer_dc,
                                        const std::string& folder, std::uint32_t number) {
    return render(Kind::page, printer_dc, file, folder, number);
}

std::unique_ptr<gdi::Metafile_Pict>
Dgm3_Metafile_Display::render_page_pict_scaled(const std::string& file, gdi::Dc& printer_dc,
                                               const std::string& folder, std::uint32_t number) {
    return render(Kind::page_scaled, printer_dc, file, folder, number);
}

// Answers null only when the reference device reports no usable resolution. A failed file write
// still answers the picture; the failure is kept in file_status_, which is reset at the start of
// each render.
std::unique_ptr<gdi::Metafile_Pict> Dgm3_Metafile_Display::render(Kind kind, gdi::Dc& reference,
                                                                  const std::string& file,
                                                                  const std::string& folder,
                                                                  std::uint32_t number) {
    file_status_ = gdi::Gdi_Status::ok;
    build_drawables();
    const int resolution_x = reference.device_caps(gdi::LOGPIXELSX);
    const int resolution_y = reference.device_caps(gdi::LOGPIXELSY);
    // The page size below is divided by these values, so a zero has to stop here.
    if (resolution_x <= 0 || resolution_y <= 0) {
        return nullptr;
    }
    const bool page = kind == Kind::page || kind == Kind::page_scaled;
    if (page) {
        // Each direction by its own resolution (the vertical one was once taken from the
        // horizontal, which misplaced pictures for printers of unequal resolutions).
        page_inches_x_ = reference.device_caps(gdi::HORZRES) / resolution_x;
        // Integer division keeps whole inches: 5100 dots at 600 per inch give 8, and so a view 8 *
        // 2540 = 20320 wide.
        page_inches_y_ = reference.device_caps(gdi::VERTRES) / resolution_y;
        view_ = {0, 0, page_inches_x_ * kHimetricPerInch, page_inches_y_ * kHimetricPerInch};
    }
    auto pict = std::make_unique<gdi::Metafile_Pict>();
    {
        gdi::Metafile_Dc meta(reference);
        // The scaled page has a window fixed by the page, not by the fitted diagram, so it is
        // recorded before any drawing and draw_picture leaves it alone.
        if (kind == Kind::page_scaled) {
            meta.record_window_ext(page_inches_x_ * resolution_x, page_inches_y_ * resolution_y);
            meta.set_window_org(0, 0);
        }
        draw_picture(meta, kind, ostn_, folder, number);
        pict->metafile = meta.take_metafile();
    }
    // Must follow draw_picture, since fitting may have changed view_.
    fill_extents(*pict, kind, reference);
    if (!file.empty()) {
        file_status_ = pict->write_wmf(file);
    }
    if (!page && options().clipboard_metric) {
        warn_oversize(*pict);
    }
    return pict;
}

bool Dgm3_Metafile_Display::draw_diagram(gdi::Dc& dc, bool paint, bool ostn) {
    // Any device context comes here; only a metafile one records the picture.
    auto* meta = dynamic_cast<gdi::Metafile_Dc*>(&dc);
    // Other contexts, such as a screen, get the base class drawing with no fitting and no window
    // records.
    if (meta == nullptr) {
        return Diagram3_Display::draw_diagram(dc, paint, ostn);
    }
    return draw_picture(*meta, Kind::clipboard, ostn, {}, 0);
}

// Fitting comes after begin_drawing because it measures fonts on the current context, and before
// the window extent is recorded because it may change view_. The window records in turn precede
// the drawing they apply to.
bool Dgm3_Metafile_Display::draw_picture(gdi::Metafile_Dc& meta, Kind kind, bool ostn,
                                         const std::string& folder, std::uint32_t number) {
    begin_drawing(meta, ostn);
    fit_to(target_area(kind));
    if (kind != Kind::page_scaled) {
        meta.record_window_ext(view_.right, view_.bottom);
        meta.set_window_org(0, 0);
    }
    // The image map call takes the place of draw_drawables, so exactly one of the two runs for a
    // picture.
    if (!folder.empty() && kind != Kind::clipboard) {
        write_image_map(folder, number, true);
    } else {
        draw_drawables(true);
    }
    // Leaves a stock pen selected, so that no pen made for the drawing is still in the context
    // when it ends.
    meta.select_pen(gdi::stock_pen(gdi::BLACK_PEN));
    return end_drawing();
}

// --- fitting -------------------------------------------------------------------------------

gdi::Rect Dgm3_Metafile_Display::target_area(Kind kind) {
    if (kind == Kind::page || kind == Kind::page_scaled) {
        return {view_.left, view_.top, view_.right - margin_x, view_.bottom - margin_y};
    }
    // Clipboard and metafile pictures start from the whole device area less one margin each way.
    // For pages view_ was set by render and stays whole; only the returned target is reduced.
    view_ = {0, 0, dc()->device_caps(gdi::HORZRES) - margin_x,
             dc()->device_caps(gdi::VERTRES) - margin_y};
    return view_;
}

bool Dgm3_Metafile_Display::fits(const gdi::Rect& target) const {
    return target.width() >= diagram_width() && target.height() >= diagram_height();
}

// Lays the grid out again for each font size, one point smaller each time, until the diagram fits
// the target. Metrics, spacing and grid must be redone in that order, as each builds on the one
// before. The font that fits stays in use for the drawing.
void Dgm3_Metafile_Display::fit_to(const gdi::Rect& target) {
    const int first = font_size();
    for (int points = first; points >= kSmallestFitPoints; --points) {
        use_display_font(create_font(points));
        read_text_metrics();
        compute_spacing();
        layout_grid();
        if (fits(target)) {
            // Only a diagram that fits at its normal size gets a view cut to its own size plus a
            // margin on each side. One that needed a smaller font keeps the full view.
            if (points == first) {
                view_.right = diagram_width() + 2 * margin_x;
                view_.bottom = diagram_height() + 2 * margin_y;
            }
            return;
        }
        release_display_font();
    }
    // Smaller than any font: the texts stay at the tiny size and the spacing shrinks, from the
    // metrics of the last size tried.
    use_display_font(create_font(kTinyPoints));
    // The metrics are not read again for the tiny font, so this goes on from the larger values and
    // reduces them step by step.
    while (!fits(target)) {
        char_width = shrunk(char_width);
        text_height = shrunk(text_height);
        line_height = shrunk(line_height);
        // A metric at zero can shrink no further, and the loop might never end; the grid of the
        // previous step stands.
        if (char_width == 0 || text_height == 0 || line_height == 0) {
            release_display_font();
            return;
        }
        compute_spacing();
        layout_grid();
    }
}

// --- the picture ---------------------------------------------------------------------------

void Dgm3_Metafile_Display::fill_extents(gdi::Metafile_Pict& pict, Kind kind,
                                         const gdi::Dc& reference) const {
    // The view starts at the origin here, so its right and bottom edges serve as width and height.
    const int width = view_.right;
    const int height = view_.bottom;
    pict.bounds = {0, 0, width, height};
    pict.units_per_inch = dpi_x;
    switch (kind) {
    case Kind::clipboard:
    case Kind::metafile:
        // Without the metric option the extents are plain device units, equal to the bounds.
        if (!options().clipboard_metric) {
            pict.mapping_mode = gdi::MM_TEXT;
            pict.x_ext = width;
            pict.y_ext = height;
            return;
        }
        pict.mapping_mode = kind == Kind::clipboard ? gdi::MM_ISOTROPIC : gdi::MM_ANISOTROPIC;
        // Device units become hundredths of a millimetre by way of inches: 960 units at 96 per
        // inch are 10 inches, so 25400.
        pict.x_ext = static_cast<int>(static_cast<double>(width) / dpi_x * kHimetricPerInch);
        pict.y_ext = static_cast<int>(static_cast<double>(height) / dpi_y * kHimetricPerInch);
        return;
    case Kind::page:
        pict.mapping_mode = gdi::MM_ANISOTROPIC;
        // The product is taken in 64 bits because a width above about 845,000 times 2540 would
        // overflow an int.
        pict.x_ext = to_int(std::int64_t{width} * kHimetricPerInch / dpi_x);
        pict.y_ext = to_int(std::int64_t{height} * kHimetricPerInch / dpi_y);
        return;
    case Kind::page_scaled: {
        pict.mapping_mode = gdi::MM_ISOTROPIC;
        pict.bounds = {0, 0, page_inches_x_ * dpi_x, page_inches_y_ * dpi_y};
        const std::int64_t size_x = reference.device_caps(gdi::HORZSIZE);
        const std::int64_t size_y = reference.device_caps(gdi::VERTSIZE);
        const std::int64_t res_x = reference.device_caps(gdi::HORZRES);
        const std::int64_t res_y = reference.device_caps(gdi::VERTRES);
        // Multiplying before dividing loses only the last fraction: 8 inches with 4800 dots over
        // 203 mm give 8 * 120 * 4800 / 203 = 22699. A device that reports no size in millimetres
        // gets an extent of 0.
        pict.x_ext = size_x > 0 ? to_int(page_inches_x_ * kScaledUnitsPerMm * res_x / size_x) : 0;
        pict.y_ext = size_y > 0 ? to_int(page_inches_y_ * kScaledUnitsPerMm * res_y / size_y) : 0;
        return;
    }
    }
}

void Dgm3_Metafile_Display::warn_oversize(const gdi::Metafile_Pict& pict) const {
    if (pict.x_ext <= kLargestExtent && pict.y_ext <= kLargestExtent) {
        return;
    }
    if (Qx_Op_Toolkit* toolkit = op_toolkit()) {
        // The picture is answered whatever the answer.
        (void)toolkit->ask(
            {res_std_string(kOversizeText), res_std_string(kErrorCaption), qx_ask::ok});
    }
}

// --- slots ---------------------------------------------------------------------------------

void Dgm3_Metafile_Display::set_mapping() {
    // The metafile keeps its default mode; the resolutions are the reference device's.
    dpi_x = dc()->device_caps(gdi::LOGPIXELSX);
    dpi_y = dc()->device_caps(gdi::LOGPIXELSY);
}

// Sets margins of half an inch, 48 units at 96 per inch. The base call comes first so that these
// values are the ones that stand.
void Dgm3_Metafile_Display::compute_spacing() {
    Diagram3_Display::compute_spacing();
    margin_x = dpi_x / 2;
    margin_y = dpi_y / 2;
}

// With a height of 16, internal leading 3 and external leading 1, text_height is 15 and
// line_height is 20. draw_text steps by the first and uses the second as the height of a line's
// rectangle.
void Dgm3_Metafile_Display::read_text_metrics() {
    const gdi::Text_Metric tm = dc()->text_metrics();
    char_width = tm.ave_char_width;
    text_height = tm.height - tm.external_leading;
    line_height = tm.height + tm.internal_leading + tm.external_leading;
}

// A clip rectangle wins over the options. With one page asked for and no clip, view_ is left as it
// was.
void Dgm3_Metafile_Display::compute_extent() {
    if (clip_rect_) {
        view_ = *clip_rect_;
        return;
    }
    if (!options().clipboard_one_page) {
        Diagram3_Display::compute_extent();
    }
}

// Skips the base step in just the case where compute_extent leaves view_ untouched; the two
// conditions have to stay in step.
void Dgm3_Metafile_Display::apply_extent() {
    if (clip_rect_ || !options().clipboard_one_page) {
        Diagram3_Display::apply_extent();
    }
}

// This is the size fit_to tries first, and the one at which the view is cut to the diagram.
int Dgm3_Metafile_Display::font_size() const {
    return unscale_length(options().screen_font_size);
}

// Drawn as a closed polygon, with the first corner repeated, so the outline runs through the right
// and bottom coordinates themselves.
void Dgm3_Metafile_Display::draw_rectangle(int left, int top, int right, int bottom) {
    gdi::Dc* target = dc();
    if (target == nullptr) {
        return;
    }
    const std::array<gdi::Point, 5> corners{
        {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}};
    target->polygon(corners);
}

// Writes the text from the left and top of rect, one unit in, whatever alignment format asks for.
// Neither branch stops at rect.bottom, and rect itself is not changed. A null font means the one
// already selected.
void Dgm3_Metafile_Display::draw_text(std::string_view text, gdi::Rect& rect, unsigned format,
                                      const gdi::Font* font) {
    gdi::Dc* target = dc();
    if (target == nullptr) {
        return;
    }
    if (font != nullptr) {
        ensure_font(*font);
    }
    constexpr unsigned kLeftTop = gdi::TA_LEFT | gdi::TA_TOP;
    if (target->state().text_align != kLeftTop) {
        target->set_text_align(kLeftTop);
    }
    if ((format & gdi::DT_WORDBREAK) == 0) {
        target->text_out(rect.left + 1, rect.top, text);
    } else {
        const unsigned line_format = (format & ~gdi::DT_WORDBREAK) | gdi::DT_SINGLELINE;
        gdi::Rect line = rect;
        line.bottom = line.top + line_height;
        std::size_t position = 0;
        // Each pass relies on next_wrapped_line moving position forward, otherwise the loop would
        // not end. Lines are text_height apart: from a top of 100 with a text_height of 15 they
        // start at 100, 115 and 130. Empty text writes nothing.
        while (position < text.size()) {
            const std::string_view shown =
                next_wrapped_line(*target, text, line, line_format, position);
            target->text_out(line.left + 1, line.top, shown);
            line.top += text_height;
            line.bottom += text_height;
        }
    }
    // Puts the display font back after a caller's font, so that later texts without a font of
    // their own are drawn in it.
    if (font != nullptr) {
        select_display_font();
    }
}
