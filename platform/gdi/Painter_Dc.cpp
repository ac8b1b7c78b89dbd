/*
 * Carries out drawing calls through a QPainter on a Qt paint device; Image_Dc and Svg_Dc supply an
 * image and an SVG file as that device. Every drawing method first calls sync, which brings the
 * painter in line with the Dc_State when dirty_ is set. Measuring and text drawing share cached
 * Font_Entry tables, so a measured width is the one used for placing text. A device has to outlive
 * the painting on it, which is why end must run before the device goes away.
 */
#include "platform/gdi/Painter_Dc.h"

#include "platform/codepage/Cp1252.h"
#include "platform/gdi/Bitmap.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygon>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace gdi {
namespace {

constexpr int default_cell_height = 16;
constexpr double inches_per_metre = 39.3700787;
constexpr double tenths_per_degree = 10.0;

QColor to_qcolor(Color_Ref c) {
    return QColor(red_of(c), green_of(c), blue_of(c));
}

// Qt's one-pixel outline reaches one pixel past the given width and height, so both shrink by one:
// a rectangle from 0 to 10 is drawn on pixels 0 to 9.
QRect outline_rect(const Rect& r) {
    // The outline runs on the first and the last pixel inside the rectangle.
    return QRect(r.left, r.top, r.width() - 1, r.height() - 1);
}

QPolygon to_polygon(std::span<const Point> points) {
    QPolygon poly(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i) {
        poly.setPoint(static_cast<int>(i), points[i].x, points[i].y);
    }
    return poly;
}

QPainter::CompositionMode composition_of(int rop) {
    switch (rop) {
    case R2_NOTMERGEPEN: // not (pen or pixel) = (not pen) and (not pixel)
        return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_NOT:
        return QPainter::RasterOp_NotDestination;
    // R2_COPYPEN and any operation not listed paint normally.
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

} // namespace

Painter_Dc::Painter_Dc(QPaintDevice* device) {
    begin(device);
}

Painter_Dc::~Painter_Dc() {
    end();
}

bool Painter_Dc::begin(QPaintDevice* device) {
    // Finishes work on an earlier device first, so begin can be called again to switch devices.
    end();
    device_ = device;
    painter_ = std::make_unique<QPainter>();
    // The new painter has no font set yet, so the remembered one must be forgotten or do_text
    // would skip setFont.
    painter_font_ = nullptr;
    pen_is_text_ = false;
    if (!device_ || !painter_->begin(device_)) {
        return false;
    }
    // Not every paint engine can combine pixels with raster operations. The answer is kept so that
    // sync sets a composition mode only where it is supported.
    raster_ops_ = painter_->paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    // Makes the first drawing call push the complete state into the new painter.
    dirty_ = true;
    return true;
}

void Painter_Dc::end() {
    if (painter_ && painter_->isActive()) {
        painter_->end();
    }
    painter_.reset();
}

QFont Painter_Dc::make_qfont(const Log_Font& lf) {
    const std::string face = lf.face_name();
    QFont font(face.empty() ? QStringLiteral("Arial") : cp1252::to_qstring(face));
    // Without kerning a character's advance does not depend on its neighbours, so text_extent can
    // add up single widths.
    font.setKerning(false);
    // A weight of 0 means unspecified and counts as normal; the rest is held to the 1 to 1000
    // range that QFont accepts.
    font.setWeight(
        static_cast<QFont::Weight>(std::clamp(lf.weight == 0 ? FW_NORMAL : lf.weight, 1, 1000)));
    font.setItalic(lf.italic);
    font.setUnderline(lf.underline);
    font.setStrikeOut(lf.strike_out);
    // A negative height is the character height, which is what Qt's pixel size expresses, so no
    // measuring is needed.
    if (lf.height < 0) {
        font.setPixelSize(-lf.height);
        return font;
    }
    // A cell height: find the pixel size whose ascent plus descent is that height.
    const int cell = lf.height > 0 ? lf.height : default_cell_height;
    font.setPixelSize(cell);
    const int measured = QFontMetrics(font).height();
    if (measured > 0 && measured != cell) {
        // Scales by the ratio of wanted to measured height. A cell of 16 that measures 18 gives 16
        // * 16 / 18 = 14.2, so 14 pixels. It is one correction step, so rounding can leave the
        // result slightly off the cell.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(1.0 * cell * cell / measured))));
    }
    return font;
}

// Looks at the last entry used, then at the other cached ones, and builds a new entry only for a
// description not seen before. Entries are never removed here, so the cache grows with the number
// of distinct fonts.
const Painter_Dc::Font_Entry& Painter_Dc::font_entry() const {
    const Log_Font& lf = font().log;
    if (last_font_ && last_font_->log == lf) {
        return *last_font_;
    }
    for (const auto& entry : fonts_) {
        if (entry->log == lf) {
            last_font_ = entry.get();
            return *entry;
        }
    }
    QFont qf = make_qfont(lf);
    QFontMetrics fm(qf);
    Text_Metric tm;
    tm.ascent = fm.ascent();
    tm.descent = fm.descent();
    tm.height = tm.ascent + tm.descent;
    // The part of the cell beyond the character height: a cell of 18 at pixel size 16 leaves 2.
    // Fonts whose cell is smaller than their pixel size give 0.
    tm.internal_leading = std::max(0, tm.height - qf.pixelSize());
    tm.external_leading = std::max(0, fm.leading());
    tm.ave_char_width = fm.averageCharWidth();
    tm.max_char_width = fm.maxWidth();
    tm.weight = lf.weight == 0 ? FW_NORMAL : lf.weight;
    tm.italic = lf.italic;
    std::array<int, 256> widths{};
    // One advance for each possible byte, read as code page 1252, so measuring a string needs no
    // conversion or Qt call.
    for (int c = 0; c < 256; ++c) {
        widths[static_cast<std::size_t>(c)] =
            fm.horizontalAdvance(QChar(cp1252::to_unicode(static_cast<unsigned char>(c))));
    }
    // Entries are held by pointer so that their addresses survive growth of the vector; last_font_
    // and painter_font_ point at them.
    fonts_.push_back(std::make_unique<Font_Entry>(Font_Entry{lf, qf, fm, tm, widths}));
    last_font_ = fonts_.back().get();
    return *last_font_;
}

Text_Metric Painter_Dc::text_metrics() const {
    return font_entry().tm;
}

Size Painter_Dc::text_extent(std::string_view text) const {
    const Font_Entry& fe = font_entry();
    int width = 0;
    for (const char ch : text) {
        // The cast matters where char is signed: byte 0xE9 would otherwise be a negative index.
        width += fe.widths[static_cast<unsigned char>(ch)];
    }
    return {width, fe.tm.height};
}

std::array<int, 256> Painter_Dc::char_widths() const {
    return font_entry().widths;
}

int Painter_Dc::device_caps(int index) const {
    if (!device_) {
        return 0;
    }
    switch (index) {
    case LOGPIXELSX:
        return device_->logicalDpiX();
    case LOGPIXELSY:
        return device_->logicalDpiY();
    case HORZRES:
        return device_->width();
    case VERTRES:
        return device_->height();
    case HORZSIZE:
        return device_->widthMM();
    case VERTSIZE:
        return device_->heightMM();
    default:
        return 0;
    }
}

// Must run before each drawing step. With nothing changed it only replaces a leftover text pen by
// the line pen; otherwise it reapplies clip, mapping, raster operation, pen and brush together.
void Painter_Dc::sync() {
    if (!dirty_) {
        if (pen_is_text_) {
            set_line_pen();
        }
        return;
    }
    dirty_ = false;
    const Dc_State& s = state();
    // The clip is kept in device coordinates, so it is set while the transform is the identity and
    // before the mapping is installed.
    painter_->resetTransform();
    if (s.has_clip) {
        painter_->setClipRect(QRect(s.clip.left, s.clip.top, s.clip.width(), s.clip.height()));
    } else {
        painter_->setClipping(false);
    }
    // Maps logical x to (x - window_org) * scale + viewport_org. With extents 200 to 400 the scale
    // is 2; with window origin 10 and viewport origin 5 the offset is 5 - 20 = -15, so logical 10
    // lands on 5. The window extents must not be 0, as they divide.
    const double sx = 1.0 * s.viewport_ext.cx / s.window_ext.cx;
    const double sy = 1.0 * s.viewport_ext.cy / s.window_ext.cy;
    painter_->setTransform(QTransform(sx, 0, 0, sy, s.viewport_org.x - s.window_org.x * sx,
                                      s.viewport_org.y - s.window_org.y * sy));
    if (raster_ops_) {
        painter_->setCompositionMode(composition_of(s.rop2));
    }
    set_line_pen();
    const Brush& b = s.brush;
    painter_->setBrush(b.style == BS_NULL ? QBrush(Qt::NoBrush) : QBrush(to_qcolor(b.color)));
}

void Painter_Dc::set_line_pen() {
    pen_is_text_ = false;
    const Pen& p = state().pen;
    if (p.style == PS_NULL) {
        painter_->setPen(Qt::NoPen);
        return;
    }
    QPen pen(to_qcolor(p.color));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (p.width <= 1) {
        // Cosmetic keeps the line one device pixel wide under any mapping; the wider pens below
        // scale with it.
        pen.setCosmetic(true);
        pen.setWidth(1);
        // Styled lines exist only one pixel wide, as with the original's geometric pens.
        if (p.style == PS_DOT) {
            // Pattern lengths are in pen widths: here one pixel on, two off.
            pen.setDashPattern({1, 2});
        } else if (p.style == PS_DASH) {
            pen.setDashPattern({6, 2});
        }
    } else {
        pen.setWidth(p.width);
    }
    painter_->setPen(pen);
}

void Painter_Dc::do_polyline(std::span<const Point> points) {
    if (!is_active()) {
        return;
    }
    sync();
    const QPolygon poly = to_polygon(points);
    painter_->drawPolyline(poly);
}

void Painter_Dc::do_polygon(std::span<const Point> points) {
    if (!is_active()) {
        return;
    }
    sync();
    painter_->drawPolygon(to_polygon(points), Qt::OddEvenFill);
}

void Painter_Dc::do_rectangle(const Rect& rect) {
    // Below two pixels the shrunken outline would have no width or height left, so nothing is
    // drawn.
    if (!is_active() || rect.width() < 2 || rect.height() < 2) {
        return;
    }
    sync();
    painter_->drawRect(outline_rect(rect));
}

void Painter_Dc::do_ellipse(const Rect& rect) {
    if (!is_active() || rect.width() < 2 || rect.height() < 2) {
        return;
    }
    sync();
    painter_->drawEllipse(outline_rect(rect));
}

void Painter_Dc::do_fill_rect(const Rect& rect, Color_Ref color) {
    if (!is_active()) {
        return;
    }
    sync();
    // Uses the full width, unlike the outlines, since a fill covers exactly the pixels before the
    // exclusive right and bottom edges.
    painter_->fillRect(QRect(rect.left, rect.top, rect.width(), rect.height()), to_qcolor(color));
}

// Draws one line of text at a reference point that text_align places on the cell. Plain text takes
// a short path; rotated or clipped text is drawn between a save and a restore of the painter.
void Painter_Dc::do_text(int x, int y, std::string_view text, const Rect* clip,
                         const Rect* opaque) {
    if (!is_active()) {
        return;
    }
    sync();
    const Dc_State& s = state();
    // Filled before the test for empty text, so a call without characters still paints its
    // background.
    if (opaque) {
        painter_->fillRect(QRect(opaque->left, opaque->top, opaque->width(), opaque->height()),
                           to_qcolor(s.bk_color));
    }
    if (text.empty()) {
        return;
    }
    const Font_Entry& fe = font_entry();
    const int width = text_extent(text).cx;
    int dx = 0;
    int dy = 0;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so the masked value is compared as a whole;
    // testing single bits would take centred text for right-aligned. TA_BASELINE (24) and
    // TA_BOTTOM (8) overlap the same way below.
    const unsigned horizontal = s.text_align & TA_CENTER;
    if (horizontal == TA_CENTER) {
        // For a width of 25 the shift is -12, as integer division drops the half.
        dx = -width / 2;
    } else if (horizontal == TA_RIGHT) {
        dx = -width;
    }
    const unsigned vertical = s.text_align & TA_BASELINE;
    if (vertical == TA_BASELINE) {
        dy = -fe.tm.ascent;
    } else if (vertical == TA_BOTTOM) {
        dy = -fe.tm.height;
    }
    const QRect cell(x + dx, y + dy, width, fe.tm.height);
    // The cell is computed unrotated, so for rotated text it cannot show whether the clip is
    // needed, and any given clip is applied.
    const bool rotated = fe.log.escapement != 0;
    // Clipping costs the raster engine much; a line inside its rectangle needs none.
    const bool clipped =
        clip &&
        (rotated || !QRect(clip->left, clip->top, clip->width(), clip->height()).contains(cell));
    // Set ahead of the save below, so the restore does not bring back an older font while
    // painter_font_ names this one.
    if (painter_font_ != &fe) {
        painter_->setFont(fe.font);
        painter_font_ = &fe;
    }
    if (!rotated && !clipped) {
        if (s.bk_mode == OPAQUE) {
            painter_->fillRect(cell, to_qcolor(s.bk_color));
        }
        painter_->setPen(to_qcolor(s.text_color));
        // The pen now holds the text colour; this flag makes the next sync put the line pen back.
        pen_is_text_ = true;
        // drawText expects the baseline, hence the ascent added to the cell's top.
        painter_->drawText(QPoint(cell.left(), cell.top() + fe.tm.ascent),
                           cp1252::to_qstring(text));
        return;
    }
    painter_->save();
    if (clipped) {
        painter_->setClipRect(QRect(clip->left, clip->top, clip->width(), clip->height()),
                              Qt::IntersectClip);
    }
    // Moves the origin to the reference point, so the text turns around it and dx and dy become
    // offsets from it.
    painter_->translate(x, y);
    if (rotated) {
        // Escapement runs counter-clockwise in tenths of a degree while QPainter turns clockwise,
        // so 900 becomes -90 degrees.
        painter_->rotate(-fe.log.escapement / tenths_per_degree);
    }
    if (s.bk_mode == OPAQUE) {
        painter_->fillRect(QRect(dx, dy, width, fe.tm.height), to_qcolor(s.bk_color));
    }
    painter_->setPen(to_qcolor(s.text_color));
    painter_->drawText(QPoint(dx, dy + fe.tm.ascent), cp1252::to_qstring(text));
    painter_->restore();
    set_line_pen();
}

void Painter_Dc::do_stretch_bitmap(const Bitmap& bitmap, const Rect& dest) {
    if (!is_active()) {
        return;
    }
    sync();
    painter_->drawImage(QRect(dest.left, dest.top, dest.width(), dest.height()), bitmap.image());
}

Image_Dc::Image_Dc(int width, int height, int dpi) {
    // At least one pixel each way, since a QImage without size is null and cannot be painted on.
    pixels = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    pixels.fill(Qt::white);
    // 96 dots per inch become 3780 per metre. The image carries this resolution, and device_caps
    // reports it back.
    const int dots_per_metre = static_cast<int>(std::lround(dpi * inches_per_metre));
    pixels.setDotsPerMeterX(dots_per_metre);
    pixels.setDotsPerMeterY(dots_per_metre);
    begin(&pixels);
}

std::unique_ptr<Image_Dc> Image_Dc::compatible(const Dc& dc, int width, int height) {
    // The vertical resolution of the source context is used for both axes.
    return std::make_unique<Image_Dc>(width, height, dc.device_caps(LOGPIXELSY));
}

Bitmap Image_Dc::bitmap() const {
    // A deep copy, so drawing that continues on this context leaves the returned bitmap unchanged.
    return Bitmap(pixels.copy());
}

Svg_Dc::Svg_Dc(const std::string& path, int width, int height, int dpi) {
    generator = std::make_unique<QSvgGenerator>();
    generator->setFileName(QString::fromStdString(path));
    generator->setSize(QSize(width, height));
    // The view box equals the size, so one logical unit is one pixel of the picture. These
    // settings come before begin, as the generator does not take them while it is being painted
    // on.
    generator->setViewBox(QRect(0, 0, width, height));
    generator->setResolution(dpi);
    begin(generator.get());
}

Svg_Dc::~Svg_Dc() {
    // Needed here although the base destructor also calls end: generator is a member of this class
    // and is destroyed before the base destructor runs, which would leave the painter on a dead
    // device.
    end();
}

} // namespace gdi
