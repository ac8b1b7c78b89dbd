#pragma once

#include "platform/gdi/Dc.h"
#include "platform/gdi/Metafile.h"

namespace gdi {

// What a context answers about its device; millimetres of 0 are derived from pixels and dpi.
struct Device_Caps {
    int dpi_x = 96;
    int dpi_y = 96;
    int width = 1024; // pixels
    int height = 768;
    int width_mm = 0;
    int height_mm = 0;
};

int device_caps_value(const Device_Caps& caps, int index);

// The recording context: every call goes into a display list (metafile()) and nothing is
// painted. Text is measured with fixed metrics so geometry is exact and the same everywhere:
// for a font of character height c (|height| of a negative height; 12 for height 0), or of
// cell height h = height > 0 with c = h - h / 5:
//   internal leading = c / 4, height = c + c / 4, ascent = height * 4 / 5,
//   external leading = 0, every character of 0 to 255 is max(1, c / 2) wide.
// Units are logical units of the context; the mapping mode does not change them.
class Record_Dc : public Dc {
public:
    explicit Record_Dc(Device_Caps caps = {});

    const Metafile& metafile() const { return metafile_; }
    Metafile take_metafile() {
        Metafile out = std::move(metafile_);
        metafile_.clear();
        return out;
    }

    static Text_Metric fixed_metrics(const Log_Font& font);

    // Records the current mapping, objects, colours, modes and clip, so that a display list
    // started in the middle of a drawing (a printed page) plays on its own.
    void record_state();
    void set_device_caps(const Device_Caps& caps) { caps_ = caps; }

    Text_Metric text_metrics() const override;
    Size text_extent(std::string_view text) const override;
    std::array<int, 256> char_widths() const override;
    int fixed_char_width() const override { return text_metrics().ave_char_width; }
    int device_caps(int index) const override;

protected:
    void do_polyline(std::span<const Point>) override {}
    void do_polygon(std::span<const Point>) override {}
    void do_rectangle(const Rect&) override {}
    void do_ellipse(const Rect&) override {}
    void do_fill_rect(const Rect&, Color_Ref) override {}
    void do_text(int, int, std::string_view, const Rect*, const Rect*) override {}
    void do_stretch_bitmap(const Bitmap&, const Rect&) override {}
    void record(Dc_Record&& rec) override { metafile_.add(std::move(rec)); }

private:
    Device_Caps caps_;
    Metafile metafile_;
    // The metrics of the font last measured with, kept while the font's height, weight and
    // slant (all fixed_metrics reads) stay the same: every width and line asks for them.
    mutable Text_Metric metrics_;
    mutable Log_Font metrics_font_;
    mutable bool has_metrics_ = false;
};

} // namespace gdi
