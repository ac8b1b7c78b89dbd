#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

class QPaintDevice;
class QSvgGenerator;

namespace gdi {

// A context that paints through QPainter on any paint device: a widget during its paint
// event, an image, a PDF writer or an SVG generator. Text is converted from Windows-1252 here
// and nowhere else. Fonts are sized in logical units, so they scale with the mapping.
class Painter_Dc : public Dc {
public:
    // Begins painting on `device` (not owned; it must outlive the context).
    explicit Painter_Dc(QPaintDevice* device);
    ~Painter_Dc() override;

    bool is_active() const { return painter_ != nullptr && painter_->isActive(); }
    QPaintDevice* device() const { return device_; }

    Text_Metric text_metrics() const override;
    Size text_extent(std::string_view text) const override;
    std::array<int, 256> char_widths() const override;
    int device_caps(int index) const override;

    // The QFont a font description resolves to (face, pixel size from the height, weight,
    // italic, underline, strike-out); no kerning, as the original placed glyphs by their widths.
    static QFont make_qfont(const Log_Font& font);

protected:
    Painter_Dc() = default;
    // For subclasses that create their device first, and printers that start over per page.
    bool begin(QPaintDevice* device);
    void end();

    void do_polyline(std::span<const Point> points) override;
    void do_polygon(std::span<const Point> points) override;
    void do_rectangle(const Rect& rect) override;
    void do_ellipse(const Rect& rect) override;
    void do_fill_rect(const Rect& rect, Color_Ref color) override;
    void do_text(int x, int y, std::string_view text, const Rect* clip,
                 const Rect* opaque) override;
    void do_stretch_bitmap(const Bitmap& bitmap, const Rect& dest) override;
    void state_changed() override { dirty_ = true; }

private:
    struct Font_Entry {
        Log_Font log;
        QFont font;
        QFontMetrics metrics;
        Text_Metric tm;
        std::array<int, 256> widths; // advance of each byte; a text's width is their sum
    };

    void sync();
    const Font_Entry& font_entry() const;
    void set_line_pen();

    QPaintDevice* device_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    bool dirty_ = true;
    bool raster_ops_ = false;
    bool pen_is_text_ = false; // the painter's pen was last set for text, not for lines
    const Font_Entry* painter_font_ = nullptr;
    mutable std::vector<std::unique_ptr<Font_Entry>> fonts_;
    mutable const Font_Entry* last_font_ = nullptr;
};

namespace detail {
struct Image_Holder {
    QImage pixels;
};
} // namespace detail

// A context on an image of its own, white at the start: the memory context for pictures and
// the target of tests. `dpi` sets the logical pixels per inch the image reports.
class Image_Dc : private detail::Image_Holder, public Painter_Dc {
public:
    Image_Dc(int width, int height, int dpi = 96);
    // A memory context for `dc`: the same logical pixels per inch.
    static std::unique_ptr<Image_Dc> compatible(const Dc& dc, int width, int height);
    // A copy of the pixels drawn so far, to keep or to draw elsewhere.
    Bitmap bitmap() const;
    // The pixels drawn so far.
    const QImage& image() const { return pixels; }
};

namespace detail {
struct Svg_Holder {
    std::unique_ptr<QSvgGenerator> generator;
};
} // namespace detail

// A context that writes an SVG file of `width` by `height` pixels; the file is complete when
// the context is destroyed.
class Svg_Dc : private detail::Svg_Holder, public Painter_Dc {
public:
    Svg_Dc(const std::string& path, int width, int height, int dpi = 96);
    ~Svg_Dc() override;
};

} // namespace gdi
