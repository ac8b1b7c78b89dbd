#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Function_Dialog_Ids.h"

#include <cstddef>
#include <string>

// "Define Function" (dialog 512): a distribution text built from a kind chosen in the list
// and an argument text: the kind's name (kinds 1 to 14) directly followed by the arguments,
// or the arguments alone for "Constant" and "User-Defined". OK refuses an empty argument
// text; Cancel leaves the output empty.
class Sim_Function_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_function_ids::kResourceId;
    static constexpr int kKindListId = sim_function_ids::kKindListId;
    static constexpr int kArgumentsId = sim_function_ids::kArgumentsId;
    static constexpr unsigned kHelpContext = 2210;
    // The argument text is read up to this many characters.
    static constexpr std::size_t argument_limit = 99;

    // The output holds the built text after OK, cut to output_size - 1 characters; it is
    // emptied here.
    Sim_Function_Dialog(std::string& output, std::size_t output_size, TWindow* parent,
                        int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void kind_changed();

    std::string& output_;
    std::size_t output_size_;
};

// Runs the function dialog for an edit of dialog and, after OK with a non-empty text, puts
// the text into the edit: 1 then, else 0 (the edit keeps its text). The edit's current text
// is not offered: a function is always built from scratch.
int define_sim_function_for_item(TDialog& dialog, int edit_id);
