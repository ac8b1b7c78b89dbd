/*
 * Holds the settings of a file dialog in fixed, NUL-terminated buffers and runs the dialog from
 * them. The setters cut and store texts through copy_cut(). show() then turns the buffers and two
 * of the flag bits into a request, and a chosen path goes back into the file buffer, where
 * file_name() reads it.
 */
#include "shell/Open_File_Info.h"

#include "model/Qx_Resource_Text.h"
#include "platform/ui/Ui_Driver.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr unsigned kProjectExtensionId = 1227;
constexpr unsigned kProjectFilesPatternId = 1228;
constexpr unsigned kProjectFilterId = 1233;

// Copies text into buffer, cut so that `reserve` bytes stay free after it (its NUL among them).
template <std::size_t N>
std::size_t copy_cut(std::array<char, N>& buffer, std::string_view text, std::size_t reserve) {
    // A 400-character text in a 300-byte buffer with reserve 1 is cut to 299. The reserve must not
    // exceed N, or the unsigned subtraction wraps.
    const std::size_t length = std::min(text.size(), N - reserve);
    // Clearing the whole buffer supplies the ending NULs and removes the rest of a longer earlier
    // text. It also means text must not point into this same buffer.
    std::fill(buffer.begin(), buffer.end(), '\0');
    std::copy_n(text.data(), length, buffer.begin());
    return length;
}

} // namespace

Open_File_Info::Open_File_Info(TWindow* parent) : owner_(parent) {
    set_default_ext(res_std_string(kProjectExtensionId));
    set_filter(res_std_string(kProjectFilterId));
    set_file_name(res_std_string(kProjectFilesPatternId));
}

void Open_File_Info::set_filter(std::string_view text) {
    // Two bytes stay free: the text's own NUL and the second NUL that ends the list.
    const std::size_t length = copy_cut(filter_, text, 2);
    // "A (*.a);*.a;" becomes two NUL-terminated texts, and the cleared byte after them is the
    // second NUL. Two adjacent semicolons would end the list early.
    std::replace(filter_.begin(), filter_.begin() + static_cast<std::ptrdiff_t>(length), ';', '\0');
}

void Open_File_Info::set_file_name(std::string_view name) {
    copy_cut(file_, name, 1);
}

void Open_File_Info::set_default_ext(std::string_view extension) {
    copy_cut(ext_, extension, 1);
}

void Open_File_Info::set_initial_dir(std::string_view path) {
    copy_cut(dir_, path, 1);
    has_initial_dir_ = true;
}

std::string_view Open_File_Info::filter_list() const {
    for (std::size_t i = 0; i + 1 < filter_.size(); ++i) {
        if (filter_[i] == '\0' && filter_[i + 1] == '\0') {
            return {filter_.data(), i + 2};
        }
    }
    // set_filter() leaves at least the last two bytes NUL, so the loop finds a list end at index
    // 298 at the latest.
    return {filter_.data(), filter_.size()};
}

bool Open_File_Info::show_open() {
    return show(false);
}

bool Open_File_Info::show_save() {
    return show(true);
}

bool Open_File_Info::show(bool save) {
    File_Dialog_Request request;
    request.save = save;
    const std::string_view list = filter_list();
    // The request takes the pairs without the list end; its parser splits at NULs.
    request.filter.assign(list.data(), list.size() >= 2 ? list.size() - 2 : 0);
    request.initial_dir = initial_dir();
    request.file_name = file_name();
    request.default_ext = default_ext();
    // The flags are read at each call, so a caller may change them between dialogs. The default
    // set lacks OFN_FILEMUSTEXIST, so must_exist stays false until the caller adds it.
    request.overwrite_prompt = (flags & OFN_OVERWRITEPROMPT) != 0;
    request.must_exist = (flags & OFN_FILEMUSTEXIST) != 0;
    const bool chosen = save ? GetSaveFileName(owner_, request) : GetOpenFileName(owner_, request);
    // After a cancel the file buffer keeps the name it had before.
    if (chosen) {
        set_file_name(request.file_name);
    }
    return chosen;
}
