/*
 * Records drawing calls while sending every measuring question to a reference context. Each text
 * measurement first passes through sync_font, so the reference answers for the font selected here;
 * device_caps needs no font and goes straight through.
 */
#include "platform/gdi/Metafile_Dc.h"

namespace gdi {

Metafile_Dc::Metafile_Dc(Dc& reference)
    : Record_Dc(Device_Caps{}), reference_(reference), reference_font_(reference.font()) {}

// Puts back the font saved by the constructor, skipping the call when it is still selected.
Metafile_Dc::~Metafile_Dc() {
    if (!(reference_.font() == reference_font_)) {
        reference_.select_font(reference_font_);
    }
}

void Metafile_Dc::record_window_ext(int cx, int cy) {
    Dc_Record rec;
    rec.op = Dc_Op::window_ext;
    rec.v[0] = cx;
    rec.v[1] = cy;
    record(std::move(rec));
}

void Metafile_Dc::sync_font() const {
    // Compared by value, so repeated measurements with one font cause no further selections.
    if (!(reference_.font() == font())) {
        reference_.select_font(font());
    }
}

Text_Metric Metafile_Dc::text_metrics() const {
    sync_font();
    return reference_.text_metrics();
}

Size Metafile_Dc::text_extent(std::string_view text) const {
    sync_font();
    return reference_.text_extent(text);
}

std::array<int, 256> Metafile_Dc::char_widths() const {
    sync_font();
    return reference_.char_widths();
}

int Metafile_Dc::fixed_char_width() const {
    sync_font();
    return reference_.fixed_char_width();
}

int Metafile_Dc::device_caps(int index) const {
    return reference_.device_caps(index);
}

} // namespace gdi
