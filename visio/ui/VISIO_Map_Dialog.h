#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/VISIO_Map_Dialog_Ids.h"
#include "shell/Scroll_List_Horiz.h"
#include "shell/UI_Op_Toolkit.h"
#include "visio/Visio_Import_Map.h"

#include <string>
#include <string_view>
#include <vector>

class UI3_Visio_Options;

// What the two "Visio Mapping Options" dialogs share: the stencil and map file fields with
// their browse buttons, Use Default, Remove, Save and Save As over the mapping list (910).
// The three list boxes are sorted without regard to letter case. A mapping entry is a pair
// line of the dialog's direction: left text, map_separator, right text.
//
// The dialogs change the options record while they run (stencil_file, the map file path and,
// in the export dialog, master_names); Cancel does not undo that. Every change of the mapping
// empties the map file field, so that Save after a change writes only to a file named anew.
class VISIO_Map_Dialog : public TDialog, public Scroll_List_Horiz {
public:
    static constexpr int kMappingListId = visio_map_ids::kMappingListId;
    static constexpr int kElementListId = visio_map_ids::kElementListId;
    static constexpr int kMasterListId = visio_map_ids::kMasterListId;
    static constexpr int kStencilBrowseId = visio_map_ids::kStencilBrowseId;
    static constexpr int kPairId = visio_map_ids::kPairId;
    static constexpr int kUseDefaultId = visio_map_ids::kUseDefaultId;
    static constexpr int kRemoveId = visio_map_ids::kRemoveId;
    static constexpr int kSaveId = visio_map_ids::kSaveId;
    static constexpr int kMapFileId = visio_map_ids::kMapFileId;
    static constexpr int kMapBrowseId = visio_map_ids::kMapBrowseId;
    static constexpr int kStencilFileId = visio_map_ids::kStencilFileId;
    static constexpr int kSaveAsId = visio_map_ids::kSaveAsId;
    static constexpr int kPathLimit = 255;

    bool EvInitDialog() override;

    // The text before the first "     <--->" of a mapping entry; the whole entry without one.
    static std::string left_text_of(std::string_view entry);
    // The text from the end of the first map_separator (15 characters after the start of the
    // first "     <--->") to the end; empty without one.
    static std::string right_text_of(std::string_view entry);

protected:
    VISIO_Map_Dialog(TWindow* parent, int resource_id, unsigned help_context,
                     UI3_Visio_Options& options, Map_Direction direction);

    // The lists the direction fills before the map is loaded (the import dialog's kinds).
    virtual void fill_fixed_lists() {}
    // Reads the map file the record names and shows it.
    virtual void load_map() = 0;
    // After a new stencil was chosen (mapping list and map file field already emptied).
    virtual void stencil_changed() = 0;
    virtual void pair_selected() = 0;
    // Where the left text of a removed entry goes back to.
    virtual int returned_list_id() const = 0;

    UI3_Visio_Options& options() const { return options_; }
    std::string& map_file_path() const;
    // The one selected entry of a list; otherwise "Please select ONE item for mapping." and
    // an empty text.
    std::string selected_entry(int list_id);
    // True when an entry of the list begins with text, letter case ignored.
    bool list_has_prefix(int list_id, std::string_view text) const;
    std::vector<std::string> list_entries(int list_id) const;
    void clear_list(int list_id);
    void add_entry(int list_id, std::string_view text);
    // The masters of the stencil named by stencil_file into masters; a stencil that cannot be
    // read shows the reader's report (naming the file) and leaves the list empty.
    void list_masters(Visio_Import_Map& masters);
    void show_stencil_file();
    void refresh_extents();
    void mapping_changed();
    // Pairs the selected element kind with the selected master. The mapping list holds
    // "key<separator>value" entries whose key may be mapped once: the kind in an export map,
    // the master in an import map; the key leaves its own list once paired. Warns and changes
    // nothing when either side is not selected or the key is mapped already.
    void pair_selection(bool key_is_kind, const char* key_mapped_warning);

    static void warn(const char* text);
    static void refuse(const char* text);

    UI_Op_Toolkit toolkit_{nullptr};

private:
    void use_default();
    void browse_stencil();
    void browse_map_file();
    void remove_pairs();
    void save();
    void save_as();
    void write_map_file(const std::string& path);

    UI3_Visio_Options& options_;
    Map_Direction direction_;
};
