/*
 * Runs the parts common to both mapping directions: loading and saving map files, choosing a
 * stencil, and moving texts between the three list boxes. The list boxes are the working copy of
 * the map; derived classes fill them in load_map and read them back on OK. Paths live in the
 * options record, and load_map reads from there, so a new path must be recorded before loading.
 * The direction picks the recorded map path, the default file and the file writer, while virtual
 * calls settle which list holds the keys.
 */
#include "visio/ui/VISIO_Map_Dialog.h"

#include "model/Qx_File_Helpers.h"
#include "options/UI3_Visio_Options.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Open_File_Info.h"
#include "shell/Qx_Help_Topic.h"
#include "visio/Qx3_Visio_Reader.h"

#include <algorithm>

namespace {

// Ten characters, the start of the 15-character map_separator. An entry that lacks the blanks
// after the arrow can still be split for its left text.
constexpr std::string_view kSplit = "     <--->";
constexpr const char* kWarning = "Warning";
constexpr const char* kError = "Error";
constexpr const char* kSelectOne = "Please select ONE item for mapping.";
constexpr const char* kSelectToRemove = "Please Select an Item to Be Removed First.";
constexpr const char* kNoElement = "No Qx3 Element will be mapped.";
constexpr const char* kNoMaster = "No Visio Master will be mapped.";
constexpr const char* kMapNotWritten = "The map file could not be written:";
constexpr const char* kStencilName = "*.vss";
constexpr const char* kStencilFilter = "Visio File Format(*.vss);*.vss;Any File(*.*);*.*";
constexpr const char* kMapName = "*.txt";
constexpr const char* kMapFilter = "Map File Format(*.txt);*.txt;Any File(*.*);*.*";

std::string cut(std::string text, std::size_t limit) {
    if (text.size() > limit) {
        text.resize(limit);
    }
    return text;
}

} // namespace

VISIO_Map_Dialog::VISIO_Map_Dialog(TWindow* parent, int resource_id, unsigned help_context,
                                   UI3_Visio_Options& options, Map_Direction direction)
    : TDialog(parent, resource_id), options_(options), direction_(direction) {
    // help_context is captured by value because the constructor's parameter is gone by the time
    // the command arrives.
    on_command(CM_HELP, [this, help_context] { show_help_topic(this, help_context); });
    on_command(kStencilBrowseId, [this] { browse_stencil(); });
    on_command(kUseDefaultId, [this] { use_default(); });
    // The virtual call happens when the button is pressed, after the derived object is complete.
    on_command(kPairId, [this] { pair_selected(); });
    on_command(kRemoveId, [this] { remove_pairs(); });
    on_command(kMapBrowseId, [this] { browse_map_file(); });
    on_command(kSaveId, [this] { save(); });
    on_command(kSaveAsId, [this] { save_as(); });
}

bool VISIO_Map_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    edit(kStencilFileId)->LimitText(kPathLimit);
    edit(kMapFileId)->LimitText(kPathLimit);
    // Done once, before any load, because later loads through Use Default or Browse do not call it
    // again.
    fill_fixed_lists();
    if (file_exists(map_file_path()) != 0) {
        SetDlgItemText(kMapFileId, map_file_path().c_str());
        load_map();
    } else {
        // Without a default file either, load_map is not called and the lists stay as
        // fill_fixed_lists left them.
        use_default();
    }
    refresh_extents();
    return true;
}

std::string VISIO_Map_Dialog::left_text_of(std::string_view entry) {
    // find gives npos when there is no arrow, and the minimum turns that into the whole length.
    // For "Process     <--->     Step" it gives 7, hence "Process".
    return std::string(entry.substr(0, std::min(entry.find(kSplit), entry.size())));
}

std::string VISIO_Map_Dialog::right_text_of(std::string_view entry) {
    const std::size_t split = entry.find(kSplit);
    // In "Process     <--->     Step" the right text starts at 7 + 15 = 22. An entry that ends at
    // or before that point has no right text, and substr would throw for a start beyond the end.
    if (split == std::string_view::npos || split + map_separator.size() >= entry.size()) {
        return {};
    }
    return std::string(entry.substr(split + map_separator.size()));
}

std::string& VISIO_Map_Dialog::map_file_path() const {
    // A reference into the options record: assigning to the result changes the recorded path of
    // this direction.
    return direction_ == Map_Direction::export_map ? options_.export_map_file
                                                   : options_.import_map_file;
}

std::string VISIO_Map_Dialog::selected_entry(int list_id) {
    const TListBox* list = list_box(list_id);
    // The list can have several rows selected, so both none and more than one are refused. The
    // empty text tells the caller that no choice was made.
    if (list == nullptr || list->GetSelCount() != 1) {
        warn(kSelectOne);
        return {};
    }
    return list->GetString(list->GetSelIndexes().front());
}

bool VISIO_Map_Dialog::list_has_prefix(int list_id, std::string_view text) const {
    const TListBox* list = list_box(list_id);
    // Starting at -1 searches the list from its first row.
    return list != nullptr && list->FindString(-1, std::string(text).c_str()) != LB_ERR;
}

std::vector<std::string> VISIO_Map_Dialog::list_entries(int list_id) const {
    std::vector<std::string> entries;
    if (const TListBox* list = list_box(list_id)) {
        for (int i = 0; i < list->GetCount(); ++i) {
            entries.push_back(list->GetString(i));
        }
    }
    return entries;
}

void VISIO_Map_Dialog::clear_list(int list_id) {
    if (TListBox* list = list_box(list_id)) {
        list->ClearList();
    }
}

void VISIO_Map_Dialog::add_entry(int list_id, std::string_view text) {
    if (TListBox* list = list_box(list_id)) {
        list->AddString(std::string(text).c_str());
    }
}

void VISIO_Map_Dialog::list_masters(Visio_Import_Map& masters) {
    std::string failure;
    // With no stencil named yet, failing to read one is expected and gives no message.
    if (list_stencil_masters(options_, masters, failure) != 0 && !options_.stencil_file.empty()) {
        refuse(failure.c_str());
    }
}

void VISIO_Map_Dialog::show_stencil_file() {
    SetDlgItemText(kStencilFileId, cut(options_.stencil_file, kPathLimit).c_str());
}

void VISIO_Map_Dialog::refresh_extents() {
    for (const int id : {kElementListId, kMasterListId, kMappingListId}) {
        update_horizontal_extent(*this, id);
    }
}

void VISIO_Map_Dialog::mapping_changed() {
    refresh_extents();
    SetDlgItemText(kMapFileId, "");
}

void VISIO_Map_Dialog::warn(const char* text) {
    static_cast<void>(MessageBox(nullptr, text, kWarning, MB_OK | MB_ICONWARNING));
}

void VISIO_Map_Dialog::refuse(const char* text) {
    static_cast<void>(MessageBox(nullptr, text, kError, MB_OK | MB_ICONERROR));
}

void VISIO_Map_Dialog::use_default() {
    const std::string path = default_map_file_path(direction_);
    if (file_exists(path) == 0) {
        // Only the field is emptied; the recorded path and the lists stay as they are.
        SetDlgItemText(kMapFileId, "");
        return;
    }
    // Recorded first, because load_map takes the path from the record.
    map_file_path() = path;
    SetDlgItemText(kMapFileId, path.c_str());
    load_map();
    refresh_extents();
}

void VISIO_Map_Dialog::browse_stencil() {
    Open_File_Info info(this);
    info.set_file_name(kStencilName);
    info.set_filter(kStencilFilter);
    if (!info.show_open()) {
        return;
    }
    options_.stencil_file = info.file_name();
    show_stencil_file();
    // Emptied before stencil_changed, which works out the unpaired texts from this list; old pairs
    // would otherwise hide some of them.
    clear_list(kMappingListId);
    SetDlgItemText(kMapFileId, "");
    stencil_changed();
    refresh_extents();
}

void VISIO_Map_Dialog::browse_map_file() {
    Open_File_Info info(this);
    info.set_file_name(kMapName);
    info.set_filter(kMapFilter);
    if (!info.show_open()) {
        return;
    }
    map_file_path() = info.file_name();
    SetDlgItemText(kMapFileId, map_file_path().c_str());
    load_map();
    // load_map changes the list contents but not their scroll widths.
    refresh_extents();
}

void VISIO_Map_Dialog::remove_pairs() {
    TListBox* mapping = list_box(kMappingListId);
    if (mapping == nullptr || mapping->GetSelCount() <= 0) {
        warn(kSelectToRemove);
        return;
    }
    std::vector<int> rows = mapping->GetSelIndexes();
    // Rows are deleted from the bottom up so that the numbers still to come stay valid. With rows
    // 1 and 3 selected, deleting 1 first would turn 3 into 2.
    std::reverse(rows.begin(), rows.end());
    // A text goes back unless the list holds it already; a longer name that begins with it
    // (ProcessBig for Process) is another master and does not count.
    TListBox* returned = list_box(returned_list_id());
    for (const int row : rows) {
        // The text must be read before its row is deleted.
        const std::string left = left_text_of(mapping->GetString(row));
        if (returned != nullptr && returned->FindExactString(-1, left.c_str()) == LB_ERR) {
            returned->AddString(left.c_str());
        }
        mapping->DeleteString(row);
    }
    mapping_changed();
}

void VISIO_Map_Dialog::save() {
    // The field decides where to write, and the record takes its text even when empty. After a
    // change of the mapping the field is empty, so nothing is written until a name is entered or
    // Save As is used.
    map_file_path() = cut(GetDlgItemText(kMapFileId), kPathLimit);
    if (!map_file_path().empty()) {
        write_map_file(map_file_path());
    }
}

void VISIO_Map_Dialog::save_as() {
    Open_File_Info info(this);
    info.set_file_name(kMapName);
    info.set_filter(kMapFilter);
    if (!info.show_save()) {
        return;
    }
    map_file_path() = info.file_name();
    SetDlgItemText(kMapFileId, map_file_path().c_str());
    write_map_file(map_file_path());
}

// Writing a map file leaves the running import's pairs as they are: only OK takes the list.
void VISIO_Map_Dialog::write_map_file(const std::string& path) {
    // Taken from the field, so a stencil path typed there is saved even if the record still holds
    // another.
    const std::string stencil = cut(GetDlgItemText(kStencilFileId), kPathLimit);
    const std::vector<std::string> lines = list_entries(kMappingListId);
    const bool written = direction_ == Map_Direction::export_map
                             ? write_export_map_file(path, stencil, lines)
                             : write_import_map_file(path, stencil, lines);
    if (!written) {
        refuse((std::string(kMapNotWritten) + "\n" + path).c_str());
    }
}

void VISIO_Map_Dialog::pair_selection(bool key_is_kind, const char* key_mapped_warning) {
    // selected_entry has already shown its own message when it returns an empty text; the warning
    // here adds which side is missing.
    const std::string kind = selected_entry(kElementListId);
    if (kind.empty()) {
        warn(kNoElement);
        return;
    }
    const std::string master = selected_entry(kMasterListId);
    if (master.empty()) {
        warn(kNoMaster);
        return;
    }
    // Both names are bound to the local strings without a copy. For kind K and master M the entry
    // reads "K     <--->     M" in an export map and "M     <--->     K" in an import map.
    const std::string& key = key_is_kind ? kind : master;
    const std::string& value = key_is_kind ? master : kind;
    // Tested before any list changes, so a refused pair leaves everything in place.
    if (list_has_prefix(kMappingListId, key)) {
        warn(key_mapped_warning);
        return;
    }
    add_entry(kMappingListId, key + std::string(map_separator) + value);
    // Only the key's list loses its row; the value stays available for further pairs.
    if (TListBox* keys = list_box(key_is_kind ? kElementListId : kMasterListId)) {
        // Going from the last row to the first keeps the rows not yet visited at their numbers
        // after a deletion.
        for (int row = keys->GetCount() - 1; row >= 0; --row) {
            if (keys->GetSel(row)) {
                keys->DeleteString(row);
            }
        }
    }
    mapping_changed();
}
