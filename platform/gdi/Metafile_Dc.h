#pragma once

#include "platform/gdi/Record_Dc.h"

namespace gdi {

// The context a picture is recorded on (the original's metafile context). Every call goes into
// the display list, as on Record_Dc, but a metafile cannot measure: fonts, text and device
// capabilities are answered by a reference context (the screen or a printer), with the font of
// this context selected into it first. The reference gets its own font back when the context
// is destroyed; it must outlive the context.
class Metafile_Dc : public Record_Dc {
public:
    explicit Metafile_Dc(Dc& reference);
    ~Metafile_Dc() override;

    // A metafile keeps the window extent whatever its mapping mode; the player's mode decides
    // what it means (Dc::set_window_ext leaves it out under MM_TEXT).
    void record_window_ext(int cx, int cy);

    Dc& reference() const { return reference_; }

    Text_Metric text_metrics() const override;
    Size text_extent(std::string_view text) const override;
    std::array<int, 256> char_widths() const override;
    int fixed_char_width() const override;
    int device_caps(int index) const override;

private:
    // Selects this context's font into the reference unless it is there already.
    void sync_font() const;

    Dc& reference_;
    Font reference_font_;
};

} // namespace gdi
