#pragma once

#include "resources/dialog_ids/VISIO_Export_Map_Dialog_Ids.h"
#include "visio/ui/VISIO_Map_Dialog.h"

// "Visio Mapping Options", Mapping from Kalvex to Visio: the export map, kept in the record's
// master_names. Lists: 911 the element kinds without a master, 912 every master of the
// stencil, 910 "kind     <--->     master". One master may serve several kinds.
//
// IDOK: master_names hold the mapping list's pairs, stencil_file names an existing stencil
// and every pair's master text contains the name of one of its masters. A refused OK has
// already rewritten master_names from a non-empty mapping list.
class VISIO_Export_Map_Dialog : public VISIO_Map_Dialog {
public:
    static constexpr int kResourceId = visio_export_map_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2269;

    VISIO_Export_Map_Dialog(TWindow* parent, UI3_Visio_Options& options);

    void CmOk() override;

protected:
    void load_map() override;
    void stencil_changed() override;
    void pair_selected() override;
    int returned_list_id() const override { return kElementListId; }

private:
    void refresh_stencil_masters();
    void fill_unmapped_kinds();
    // False (and no change) for an empty mapping list.
    bool collect_export_pairs();
    bool check_pairs_against_stencil();
};
