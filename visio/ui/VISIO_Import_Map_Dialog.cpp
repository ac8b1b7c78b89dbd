/*
 * Edits the import map, in which the master is the key and the element kind the value. The kind
 * list is filled once and stays whole, because a kind may serve several masters; the master list
 * shrinks as masters are paired. Loading reads into the job's map and shows its pair lines, and
 * CmOk replaces those lines with the mapping list.
 */
#include "visio/ui/VISIO_Import_Map_Dialog.h"

#include "options/UI3_Visio_Options.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Defs.h"
#include "visio/Visio_Import_Map.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr const char* kMasterMapped = "This Visio Master has been mapped.";
constexpr const char* kNoRelation = "No Map Relation Established.";

} // namespace

VISIO_Import_Map_Dialog::VISIO_Import_Map_Dialog(TWindow* parent, UI3_Visio_Options& options,
                                                 Visio_Import_Map& map)
    : VISIO_Map_Dialog(parent, kResourceId, kHelpContext, options, Map_Direction::import_map),
      map_(map) {}

void VISIO_Import_Map_Dialog::fill_fixed_lists() {
    clear_list(kElementListId);
    for (const char* kind : UI3_Visio_Options::element_kinds) {
        add_entry(kElementListId, kind);
    }
}

void VISIO_Import_Map_Dialog::load_map() {
    static_cast<void>(read_import_map_file(options().import_map_file, options(), map_, toolkit_));
    show_stencil_file();
    clear_list(kMappingListId);
    for (const std::string& line : map_.pair_lines) {
        add_entry(kMappingListId, line);
    }
    // Has to follow the filling of the mapping list, which decides the masters left out.
    refresh_unmapped_masters();
}

void VISIO_Import_Map_Dialog::refresh_unmapped_masters() {
    // The masters are stored in the job's own map, not in a temporary one as for an export.
    list_masters(map_);
    clear_list(kMasterListId);
    for (const std::string& name : map_.stencil_masters) {
        if (!list_has_prefix(kMappingListId, name)) {
            add_entry(kMasterListId, name);
        }
    }
}

void VISIO_Import_Map_Dialog::stencil_changed() {
    refresh_unmapped_masters();
}

void VISIO_Import_Map_Dialog::pair_selected() {
    pair_selection(false, kMasterMapped);
}

void VISIO_Import_Map_Dialog::CmOk() {
    std::vector<std::string> entries = list_entries(kMappingListId);
    // Refused before map_ is touched, so its pairs survive.
    if (entries.empty()) {
        warn(kNoRelation);
        FocusCtl(kMappingListId);
        return;
    }
    for (std::string& entry : entries) {
        // Longer entries lose their tail, so no stored pair line exceeds map_line_limit.
        entry.resize(std::min(entry.size(), map_line_limit));
    }
    map_.pair_lines = std::move(entries);
    // Counted from pair_lines because entries has been moved from; the count and the vector must
    // always agree.
    map_.pair_count = static_cast<std::int32_t>(map_.pair_lines.size());
    CloseWindow(IDOK);
}
