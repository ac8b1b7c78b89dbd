/*
 * Moves font choices between the program's font records, the system font dialog and combo boxes.
 * Both choose functions end in choose_in_range, which packs the record into a request and writes
 * the answer back only after OK. list_font_families supplies the names for the face combo. The
 * size combo's filler and reader turn a size into a line index and back with the same start and
 * step, so the two must change together.
 */
#include "shell/UI_Font_Chooser.h"

#include "model/Qx_Font_Info.h"
#include "platform/common/Ascii_Case.h"
#include "platform/gdi/Gdi_Types.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Ui_Driver.h"

#include <QFontDatabase>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::int32_t kLargestChoosableSize = 48;
constexpr std::int32_t kSizeStep = 2;
constexpr std::int32_t kUnselectedSize = 10;
constexpr std::size_t kFaceBufferMinimum = 32;

bool choose_in_range(Qx_Font_Info& info, TWindow* parent, std::int32_t smallest,
                     std::int32_t largest) {
    Font_Request request;
    gdi::Log_Font log;
    // Passing the face through Log_Font gives the dialog the name as the font layer holds it, the
    // form list_font_families uses too.
    log.set_face(info.face);
    request.face = log.face_name();
    request.point_size = info.size;
    request.bold = (info.format & Qx_Font_Info::bold) != 0;
    request.italic = (info.format & Qx_Font_Info::italic) != 0;
    request.strike_out = (info.format & Qx_Font_Info::strike_out) != 0;
    request.underline = (info.format & Qx_Font_Info::underline) != 0;
    request.colour = gdi::rgb(info.color.red, info.color.green, info.color.blue);
    if (!ChooseFont(parent, request)) {
        return false;
    }
    // The system dialog keeps the size inside its limits; a driver that does not is held to
    // them here.
    info.face = request.face;
    // With limits 4 and 48 a returned 60 becomes 48; with equal limits the fixed size comes out
    // whatever the driver returned.
    info.size = std::clamp<std::int32_t>(request.point_size, smallest, largest);
    info.color = {static_cast<std::uint8_t>(gdi::red_of(request.colour)),
                  static_cast<std::uint8_t>(gdi::green_of(request.colour)),
                  static_cast<std::uint8_t>(gdi::blue_of(request.colour))};
    info.format = 0;
    if (request.italic) {
        info.format |= Qx_Font_Info::italic;
    }
    if (request.strike_out) {
        info.format |= Qx_Font_Info::strike_out;
    }
    if (request.underline) {
        info.format |= Qx_Font_Info::underline;
    }
    if (request.bold) {
        info.format |= Qx_Font_Info::bold;
    }
    return true;
}

} // namespace

bool choose_font_info(Qx_Font_Info& info, TWindow* parent) {
    return choose_in_range(info, parent, kSmallestListedSize, kLargestChoosableSize);
}

bool choose_font_info_fixed_size(Qx_Font_Info& info, TWindow* parent, std::int32_t size) {
    info.size = size;
    return choose_in_range(info, parent, size, size);
}

std::vector<std::string> list_font_families(int which) {
    std::vector<std::string> names;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isSmoothlyScalable(family)) {
            continue;
        }
        // A family that several foundries make is told apart as "Name [Foundry]"; the user
        // picks the family, which the font layer finds by its name alone.
        QString plain = family;
        // "Courier [Maker]" has its last " [" at 7 and is cut to "Courier"; a name that starts
        // with its only " [" is kept, as the cut would leave nothing.
        if (const qsizetype at = plain.lastIndexOf(QStringLiteral(" ["));
            at > 0 && plain.endsWith(']')) {
            plain.truncate(at);
        }
        gdi::Log_Font log; // names are kept as the font layer holds them
        log.set_face(plain.toStdString());
        std::string name = log.face_name();
        // The search comes after the shortening, so two makers' entries of one family meet as
        // equal names and only the first goes in, at the place that keeps the order.
        const auto at = std::lower_bound(names.begin(), names.end(), name);
        if (at == names.end() || *at != name) {
            names.insert(at, std::move(name));
        }
    }
    if (which == 1 && names.empty()) {
        names = {"Arial", "Times New Roman"};
    }
    return names;
}

void fill_font_name_combo_from(TComboBox& combo, const std::vector<std::string>& names,
                               std::string_view current) {
    int chosen = -1;
    int times = -1;
    for (const std::string& name : names) {
        const int index = combo.AddString(name.c_str());
        if (chosen < 0 && name == current) {
            chosen = index;
        }
        if (times < 0 && ascii::equal(name, "Times")) {
            times = index;
        }
    }
    if (chosen < 0) {
        chosen = times >= 0 ? times : 0;
    }
    // Without names, chosen is 0 here, a line that this call never added.
    if (!names.empty()) {
        combo.SetSelIndex(chosen);
    }
}

void fill_font_name_combo(TDialog& dialog, std::string_view current, int which) {
    if (TComboBox* combo = dialog.combo_box(kFontNameCombo)) {
        fill_font_name_combo_from(*combo, list_font_families(which), current);
    }
}

void read_font_name_combo(const TDialog& dialog, char* buffer, std::size_t size) {
    if (buffer == nullptr || size < kFaceBufferMinimum) {
        return;
    }
    // From here on each return leaves a terminated string, empty when there is no combo or no
    // selection.
    buffer[0] = '\0';
    const TComboBox* combo = dialog.combo_box(kFontNameCombo);
    if (combo == nullptr) {
        return;
    }
    const int index = combo->GetSelIndex();
    if (index < 0) {
        return;
    }
    const std::string text = combo->GetString(index);
    // One byte is kept for the terminator: a 40-byte name in a 32-byte buffer is cut to 31.
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

void fill_font_size_combo(TDialog& dialog, std::int32_t current, std::int32_t largest,
                          int control_id) {
    TComboBox* combo = dialog.combo_box(control_id);
    if (combo == nullptr) {
        return;
    }
    for (std::int32_t size = kSmallestListedSize; size <= largest; size += kSizeStep) {
        combo->AddString(std::to_string(size).c_str());
    }
    // The division drops the remainder: 9 gives 5 / 2 = 2, the line for 8, and 3 gives -1 / 2 = 0,
    // the line for 4, while 2 gives -1 and selects nothing. The index fits the lines only if the
    // combo was empty before the loop.
    const std::int32_t index = (current - kSmallestListedSize) / kSizeStep;
    if (index >= 0 && index < combo->GetCount()) {
        combo->SetSelIndex(index);
    }
}

std::int32_t read_font_size_combo(const TDialog& dialog, int control_id) {
    const TComboBox* combo = dialog.combo_box(control_id);
    // A missing combo counts as no selection and also answers 10.
    const int index = combo != nullptr ? combo->GetSelIndex() : -1;
    return index < 0 ? kUnselectedSize : kSmallestListedSize + kSizeStep * index;
}
