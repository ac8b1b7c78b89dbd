/*
 * Edits the export map, in which the element kind is the key and the master the value. Loading
 * fills the mapping list from master_names, then the master list from the stencil, then the kind
 * list from the kinds that have no entry, so the mapping list must be complete before the kinds
 * are worked out. Pairing and removing touch the list boxes only; CmOk carries the pairs back to
 * master_names and then tests the stencil and the pairs against it.
 */
#include "visio/ui/VISIO_Export_Map_Dialog.h"

#include "model/Qx_File_Helpers.h"
#include "options/UI3_Visio_Options.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Defs.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kKindMapped = "This Kalvex Element has been mapped.";
constexpr const char* kNoRelation = "No Map Relation Established.";
constexpr const char* kStencilEmpty = "Visio Stencil File Path Empty";
constexpr const char* kStencilMissing = "Named stencil file doesn't exist.";
constexpr const char* kStencilMismatch = "Visio Stencil File Not Match Map Pair Masters";

} // namespace

VISIO_Export_Map_Dialog::VISIO_Export_Map_Dialog(TWindow* parent, UI3_Visio_Options& options)
    : VISIO_Map_Dialog(parent, kResourceId, kHelpContext, options, Map_Direction::export_map) {}

void VISIO_Export_Map_Dialog::load_map() {
    static_cast<void>(read_export_map_file(options().export_map_file, options(), toolkit_));
    show_stencil_file();
    clear_list(kMappingListId);
    for (int slot = 0; slot < UI3_Visio_Options::kind_count; ++slot) {
        // One slot number indexes both master_names and element_kinds, so the two arrays must keep
        // the same order.
        const std::string& master = options().master_names[static_cast<std::size_t>(slot)];
        if (!master.empty()) {
            add_entry(
                kMappingListId,
                std::string(UI3_Visio_Options::element_kinds[static_cast<std::size_t>(slot)]) +
                    std::string(map_separator) + master);
        }
    }
    refresh_stencil_masters();
    fill_unmapped_kinds();
}

void VISIO_Export_Map_Dialog::refresh_stencil_masters() {
    // A local map is enough: only its stencil_masters are needed, and only until the list box is
    // filled.
    Visio_Import_Map masters;
    list_masters(masters);
    clear_list(kMasterListId);
    for (const std::string& name : masters.stencil_masters) {
        add_entry(kMasterListId, name);
    }
}

void VISIO_Export_Map_Dialog::fill_unmapped_kinds() {
    clear_list(kElementListId);
    for (const char* kind : UI3_Visio_Options::element_kinds) {
        if (!list_has_prefix(kMappingListId, kind)) {
            add_entry(kElementListId, kind);
        }
    }
}

void VISIO_Export_Map_Dialog::stencil_changed() {
    refresh_stencil_masters();
    // The mapping list is already empty when a new stencil arrives, so every kind comes back as
    // unmapped.
    fill_unmapped_kinds();
}

void VISIO_Export_Map_Dialog::pair_selected() {
    pair_selection(true, kKindMapped);
}

bool VISIO_Export_Map_Dialog::collect_export_pairs() {
    std::vector<std::string> entries = list_entries(kMappingListId);
    if (entries.empty()) {
        warn(kNoRelation);
        FocusCtl(kMappingListId);
        return false;
    }
    // Clearing first makes a kind whose pair was removed lose its old master.
    clear_master_names(options());
    // Walking from the last entry to the first means that of two entries for one kind the upper
    // one is assigned last.
    std::reverse(entries.begin(), entries.end());
    for (const std::string& entry : entries) {
        assign_master_to_kind(options(), left_text_of(entry), right_text_of(entry));
    }
    return true;
}

bool VISIO_Export_Map_Dialog::check_pairs_against_stencil() {
    const std::vector<std::string> entries = list_entries(kMappingListId);
    // std::all_of is true for an empty range, so an empty list has to be turned down here.
    if (entries.empty()) {
        return false;
    }
    Visio_Import_Map masters;
    list_masters(masters);
    return std::all_of(entries.begin(), entries.end(), [&masters](const std::string& entry) {
        const std::string master_text = right_text_of(entry);
        return std::any_of(masters.stencil_masters.begin(), masters.stencil_masters.end(),
                           [&master_text](const std::string& name) {
                               // Containment is enough, not equality: the master text "Process.12"
                               // passes for a stencil master "Process". An empty name would be
                               // found in any text and is skipped.
                               return !name.empty() && master_text.find(name) != std::string::npos;
                           });
    });
}

void VISIO_Export_Map_Dialog::CmOk() {
    // The result is not needed: an empty list has warned here and fails
    // check_pairs_against_stencil later.
    static_cast<void>(collect_export_pairs());
    std::string stencil = GetDlgItemText(kStencilFileId);
    stencil.resize(std::min<std::size_t>(stencil.size(), kPathLimit));
    if (stencil.empty()) {
        refuse(kStencilEmpty);
        FocusCtl(kStencilFileId);
        return;
    }
    if (file_exists(stencil) == 0) {
        refuse(kStencilMissing);
        return;
    }
    // Must precede the pair check, since list_masters reads the stencil named in the record. A
    // mismatch therefore leaves the new path recorded.
    options().stencil_file = stencil;
    if (!check_pairs_against_stencil()) {
        refuse(kStencilMismatch);
        return;
    }
    CloseWindow(IDOK);
}
