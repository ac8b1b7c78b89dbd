#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Resolve_Conflicts_Dialog_Ids.h"

#include <cstddef>

class Qx_Pool_Item;
class Qx3_Import_Info;
class Qx3_Project;

// "Resolve Name Conflicts" (dialog 304), run after an import that kept incoming pool items
// under the names of existing ones. Pair n is existing item n and incoming item n of the
// import information's two lists; the two list boxes show the pairs side by side and keep
// the same line selected. Renaming an incoming item or combining it with its namesake
// changes the project at once and takes the pair out of both lists (its references given
// back); closing undoes nothing. The rename affix and its side stay in the import
// information for the rest of the import.
class Resolve_Conflicts_Dialog : public TDialog {
public:
    static constexpr int kResourceId = resolve_conflicts_ids::kResourceId;
    static constexpr int kExistingId = resolve_conflicts_ids::kExistingId;
    static constexpr int kIncomingId = resolve_conflicts_ids::kIncomingId;
    static constexpr int kCombineId = resolve_conflicts_ids::kCombineId;
    static constexpr int kRenameId = resolve_conflicts_ids::kRenameId;
    static constexpr int kPrependingId = resolve_conflicts_ids::kPrependingId;
    static constexpr int kAppendingId = resolve_conflicts_ids::kAppendingId;
    static constexpr int kRenameTextId = resolve_conflicts_ids::kRenameTextId;
    static constexpr int kDoneId = resolve_conflicts_ids::kDoneId;
    static constexpr unsigned kHelpContext = 2117;
    static constexpr int kRenameTextLimit = 50;

    // info: not owned; its two conflict lists must be parallel.
    Resolve_Conflicts_Dialog(TWindow* parent, Qx3_Import_Info& info);

    bool EvInitDialog() override;

private:
    void done();
    void rename_incoming();
    void combine_items();
    // After a selection change in list_id the other list selects the same line.
    void sync_selection(int list_id);
    void fill_lists();
    void enable_combine();
    // Takes pair index out of both lists and gives back both references.
    void drop_pair(int index);
    int selected_pair() const;

    Qx3_Import_Info& info_;
};

// The closing step every import into an IDEF3 project shares: "Resolve Name Conflicts" when
// incoming items kept names of existing ones, then both conflict lists cleared (the incoming
// one shares the import's list of changed descriptions, which must not be offered for merging
// afterwards), then "Resolve ID Conflicts" when reference numbers clash and the id option asks
// to show them.
void resolve_import_conflicts(TWindow* parent, Qx3_Import_Info& info, Qx3_Project& project);
