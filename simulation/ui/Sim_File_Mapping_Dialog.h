#pragma once

#include "options/Char_Width_Table.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_File_Mapping_Dialog_Ids.h"

#include <string>

class Sim_File_Struct;
template <class T> class W_TList;

// "Diagram -> Witness Map" (dialog 553): one row per output file of a simulation build, its
// file name and its diagram; Set gives the selected file a new name part (letters and digits,
// others as '_', upper-cased; folder and extension kept), OK drops the files left without a
// name part. The dialog works on the caller's list itself: names set stay set after Cancel.
class Sim_File_Mapping_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_file_mapping_ids::kResourceId;
    static constexpr int kListId = sim_file_mapping_ids::kListId;
    static constexpr int kNameId = sim_file_mapping_ids::kNameId;
    static constexpr int kSetId = sim_file_mapping_ids::kSetId;
    static constexpr int kHelpId = sim_file_mapping_ids::kHelpId;
    static constexpr unsigned kHelpTopic = 2230;
    // Rows are built in a buffer of this size, its terminator included.
    static constexpr std::size_t kRowSize = 100;
    // The diagram name starts this many widths of the letter "A" into the row.
    static constexpr std::int32_t kTabStop = 13;

    Sim_File_Mapping_Dialog(TWindow* parent, W_TList<Sim_File_Struct>& files);

    bool EvInitDialog() override;
    void CmOk() override;
    void set_name();

    // The row of a file: its name part, blanks to the tab stop, its diagram's name.
    std::string row_text(const Sim_File_Struct& file) const;
    // Measured from the dialog's font at initialisation unless given before.
    void set_char_widths(const Char_Width_Table& widths) {
        widths_ = widths;
        measured_ = true;
    }

private:
    void measure_font();

    W_TList<Sim_File_Struct>& files_;
    Char_Width_Table widths_;
    bool measured_ = false;
};

// The parts of a path: folder (up to its last '/' or '\\'), name, extension (from the last '.'
// of the last component).
struct Sim_Path_Parts {
    std::string folder;
    std::string name;
    std::string extension;
};
Sim_Path_Parts split_sim_path(const std::string& path);
