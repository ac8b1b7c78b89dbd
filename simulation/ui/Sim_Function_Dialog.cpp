/*
 * Builds the text of a distribution from a chosen kind and its arguments and leaves it in the
 * caller's string. The list is filled in kind order, so a list index serves directly as the kind
 * number. Choosing another kind overwrites the argument text with that kind's defaults, and CmOk()
 * joins the two. define_sim_function_for_item() runs the dialog on behalf of another dialog's
 * edit.
 */
#include "simulation/ui/Sim_Function_Dialog.h"

#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Distribution.h"
#include "simulation/ui/Sim_Dialog_Support.h"

#include <vector>

namespace {

// The buffer define_sim_function_for_item builds into: names have at most 8 characters and
// arguments at most 99, so nothing is ever cut there.
constexpr std::size_t item_function_size = 256;

} // namespace

Sim_Function_Dialog::Sim_Function_Dialog(std::string& output, std::size_t output_size,
                                         TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), output_(output), output_size_(output_size) {
    output_.clear();
    on_notify(kKindListId, LBN_SELCHANGE, [this] { kind_changed(); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Sim_Function_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    TListBox* kinds = list_box(kKindListId);
    if (kinds == nullptr) {
        return result;
    }
    for (unsigned kind = 0; kind < distribution_kind_count; ++kind) {
        kinds->AddString(distribution_name(kind));
    }
    kinds->SetSelIndex(0);
    SetDlgItemText(kArgumentsId, distribution_default_arguments(constant_distribution));
    return result;
}

void Sim_Function_Dialog::kind_changed() {
    TListBox* kinds = list_box(kKindListId);
    const int kind = kinds == nullptr ? -1 : kinds->GetSelIndex();
    if (kind < 0) {
        return;
    }
    const char* defaults = distribution_default_arguments(static_cast<unsigned>(kind));
    // A kind without defaults clears the edit, so OK is refused until arguments are typed.
    SetDlgItemText(kArgumentsId, defaults == nullptr ? "" : defaults);
}

void Sim_Function_Dialog::CmOk() {
    const std::string arguments = sim_cut(GetDlgItemText(kArgumentsId), argument_limit);
    if (arguments.empty()) {
        sim_info_message(this, sim_function_arguments_empty);
        // Returning before TDialog::CmOk() keeps the dialog open for another try.
        return;
    }
    TListBox* kinds = list_box(kKindListId);
    const int kind = kinds == nullptr ? -1 : kinds->GetSelIndex();
    // A size of 0 has no room even for the terminator; the output then stays empty, as the
    // constructor left it.
    if (output_size_ > 0) {
        std::vector<char> buffer(output_size_, '\0');
        // No selection counts as the constant kind.
        write_distribution_text(kind < 0 ? constant_distribution : static_cast<unsigned>(kind),
                                arguments.c_str(), buffer.data(), buffer.size());
        output_ = buffer.data();
    }
    TDialog::CmOk();
}

int define_sim_function_for_item(TDialog& dialog, int edit_id) {
    std::string function;
    const int result = run_and_delete_dialog(
        std::make_unique<Sim_Function_Dialog>(function, item_function_size, &dialog));
    // An accepted dialog with an empty text is treated like a cancelled one, so the caller's edit
    // is not blanked.
    if (result != IDOK || function.empty()) {
        return 0;
    }
    dialog.SetDlgItemText(edit_id, function.c_str());
    return 1;
}
