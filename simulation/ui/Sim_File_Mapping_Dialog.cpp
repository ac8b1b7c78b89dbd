/*
 * Shows each output file beside its diagram and lets the user rename files in the caller's list.
 * Row n stands for file n, which is how set_name() finds the record behind the selection. All name
 * handling goes through split_sim_path(), so display, renaming and the removal on OK agree on what
 * the name part is.
 */
#include "simulation/ui/Sim_File_Mapping_Dialog.h"

#include "idef3/Qx3_Process_Flow.h"
#include "model/W_TList.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"
#include "simulation/witness/Sim_File_Struct.h"
#include "views/UI_Font_Maker.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>

#include <array>
#include <vector>

namespace {

constexpr std::size_t name_input_limit = 255;

bool is_ascii_alnum(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

} // namespace

// The three parts joined again give the path unchanged. "out/run.1/model.lst" splits into
// "out/run.1/", "model" and ".lst"; the dot is searched only after the last slash, so the one in
// the folder does not count. A last component of ".lst" has an empty name.
Sim_Path_Parts split_sim_path(const std::string& path) {
    Sim_Path_Parts parts;
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t name_at = slash == std::string::npos ? 0 : slash + 1;
    parts.folder = path.substr(0, name_at);
    const std::string last = path.substr(name_at);
    const std::size_t dot = last.rfind('.');
    parts.name = dot == std::string::npos ? last : last.substr(0, dot);
    parts.extension = dot == std::string::npos ? std::string() : last.substr(dot);
    return parts;
}

Sim_File_Mapping_Dialog::Sim_File_Mapping_Dialog(TWindow* parent, W_TList<Sim_File_Struct>& files)
    : TDialog(parent, kResourceId), files_(files) {
    on_command(kSetId, [this] { set_name(); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpTopic); });
}

void Sim_File_Mapping_Dialog::measure_font() {
    if (measured_) {
        return;
    }
    const QFont font = widget() != nullptr ? widget()->font() : QApplication::font();
    const QFontMetrics metrics(font);
    std::array<std::int32_t, Char_Width_Table::code_count> widths{};
    for (int code = 0; code < Char_Width_Table::code_count; ++code) {
        widths[static_cast<std::size_t>(code)] =
            metrics.horizontalAdvance(QChar(static_cast<char16_t>(code)));
    }
    widths_.set_widths(widths);
    measured_ = true;
}

std::string Sim_File_Mapping_Dialog::row_text(const Sim_File_Struct& file) const {
    std::string row = split_sim_path(file.name).name + '\t';
    if (file.flow) {
        row += file.flow->name_text();
    }
    std::vector<char> buffer(kRowSize, '\0');
    // At most 99 characters are copied into the zero-filled buffer, which keeps the terminator; a
    // longer row is cut before its tab is expanded.
    row.copy(buffer.data(), kRowSize - 1);
    const std::int32_t stops[] = {kTabStop};
    expand_tabs(buffer.data(), buffer.size(), widths_, stops, 1);
    return std::string(buffer.data());
}

bool Sim_File_Mapping_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    measure_font();
    TListBox* list = list_box(kListId);
    if (list == nullptr) {
        return result;
    }
    for (W_TList_Iterator<Sim_File_Struct> it(files_); Sim_File_Struct* file = it.next_item();) {
        list->AddString(row_text(*file).c_str());
    }
    list->SetSelIndex(0);
    return result;
}

void Sim_File_Mapping_Dialog::set_name() {
    TListBox* list = list_box(kListId);
    const int row = list == nullptr ? -1 : list->GetSelIndex();
    Sim_File_Struct* file = row < 0 ? nullptr : files_.item_at(row);
    if (file == nullptr) {
        return;
    }
    // An empty edit is accepted: "out/a.lst" becomes "out/.lst", which has no name part and is
    // removed by CmOk().
    std::string name = GetDlgItemText(kNameId).substr(0, name_input_limit);
    for (char& c : name) {
        c = is_ascii_alnum(c) ? static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) : '_';
    }
    const Sim_Path_Parts parts = split_sim_path(file->name);
    file->name = parts.folder + name + parts.extension;
    list->DeleteString(row);
    list->InsertString(row_text(*file).c_str(), row);
    list->SetSelIndex(row);
}

void Sim_File_Mapping_Dialog::CmOk() {
    // The first function picks the entries, the second deletes them, so pointers to such files
    // must not be used after OK.
    files_.remove_all_if(
        [](const Sim_File_Struct* file) { return split_sim_path(file->name).name.empty(); },
        [](Sim_File_Struct* file) { delete file; });
    TDialog::CmOk();
}
