#pragma once

#include "resources/dialog_ids/VISIO_Import_Map_Dialog_Ids.h"
#include "visio/ui/VISIO_Map_Dialog.h"

struct Visio_Import_Map;

// "Visio Mapping Options", Mapping from Visio to Kalvex: the import map of a running import.
// Lists: 911 always the twelve element kinds, 912 the stencil's masters that no mapping entry
// begins with (letter case ignored), 910 "master     <--->     kind". Several masters may map
// to one kind.
//
// IDOK: pair_count and pair_lines of the import map hold the mapping list's entries in list
// order. Loading a map file fills the import map's pair lines and stencil masters as it is
// read; saving one, a refused OK and Cancel leave its pairs as they were.
class VISIO_Import_Map_Dialog : public VISIO_Map_Dialog {
public:
    static constexpr int kResourceId = visio_import_map_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2266;

    VISIO_Import_Map_Dialog(TWindow* parent, UI3_Visio_Options& options, Visio_Import_Map& map);

    void CmOk() override;

protected:
    void fill_fixed_lists() override;
    void load_map() override;
    void stencil_changed() override;
    void pair_selected() override;
    int returned_list_id() const override { return kMasterListId; }

private:
    void refresh_unmapped_masters();

    Visio_Import_Map& map_;
};
