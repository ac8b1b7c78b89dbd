/*
 * Looks for questionable words in a project's descriptions and lets the user correct them one
 * description at a time. The options dialog starts a manager, whose run opens the engine session
 * and then walks the project, pools, flows and OSTNs; the session comes first because each check
 * asks the engine for its id. Every step ends in check_description, which opens a modal text
 * dialog when needed. That dialog shares the manager's cancelled_ flag by reference, and the
 * walking loops test it before each item.
 */
#include "dialogs/UI3_Spell_Check.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "platform/spell/Ssce.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Help_Topic.h"

#include <array>

namespace {

constexpr unsigned kGlossaryHelp = 371;
constexpr unsigned kOptionsHelp = 404;
constexpr unsigned kAbandonText = 1013;
constexpr unsigned kConfirmCaption = 1074;
constexpr std::int16_t kWordBuffer = 64;

} // namespace

// --- Spellcheck_Glossary_Dialog

Spellcheck_Glossary_Dialog::Spellcheck_Glossary_Dialog(Qx_Glossary& description, TWindow* parent,
                                                       std::string caption, bool& cancelled)
    : TDialog(parent, kResourceId), description_(description), caption_(std::move(caption)),
      cancelled_(cancelled) {
    // Save becomes available after the check even if no word was changed; CmOk then treats the
    // untouched text as a cancel.
    on_command(kStartId, [this] {
        (void)spell_check_control(this, edit(kTextId));
        EnableCtl(IDOK, true);
    });
    // cancelled_ refers to the manager's flag, so the value outlives this dialog and reaches the
    // loops that walk the project.
    on_command(kCancelRunId, [this] {
        cancelled_ = true;
        if (CanClose()) {
            CloseWindow(kCancelRunId);
        }
    });
    // Closes this description alone: the flag is not touched, so the run goes on to the next one.
    on_command(IDCANCEL, [this] {
        if (CanClose()) {
            CloseWindow(IDCANCEL);
        }
    });
    on_command(IDHELP, [this] { show_help_topic(this, kGlossaryHelp); });
}

bool Spellcheck_Glossary_Dialog::EvInitDialog() {
    if (!caption_.empty()) {
        SetCaption(caption_.c_str());
    }
    TEdit* text = edit(kTextId);
    text->LimitText(kTextLimit);
    if (!description_.text().empty()) {
        text->SetText(description_.text().c_str());
    }
    // Loading the text must not count as an edit, because CmOk and CanClose decide by the modified
    // mark.
    text->ClearModify();
    EnableCtl(IDOK, false);
    return TDialog::EvInitDialog();
}

void Spellcheck_Glossary_Dialog::CmOk() {
    TEdit* text = edit(kTextId);
    if (!text->IsModified()) {
        CloseWindow(IDCANCEL);
        return;
    }
    description_.replace_text(text->GetText());
    // With the mark cleared, a later CanClose has nothing left to ask about the text just stored.
    text->ClearModify();
    CloseWindow(IDOK);
}

bool Spellcheck_Glossary_Dialog::CanClose() {
    if (!edit(kTextId)->IsModified()) {
        return true;
    }
    // Both texts are kept in strings of their own: the string table's buffer holds one text.
    return MessageBox(this, res_std_string(kAbandonText).c_str(),
                      res_std_string(kConfirmCaption).c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// --- UI3_Spell_Check_Manager

std::int16_t UI3_Spell_Check_Manager::run() {
    const std::int16_t session = SSCE_OpenSession();
    if (session < 0) {
        return session;
    }
    check_project();
    check_pool_items(project_.uob_pool());
    check_pool_items(project_.state_pool());
    check_pool_items(project_.property_pool());
    check_pool_items(project_.source_pool());
    check_pool_items(project_.note_pool());
    check_process_flows();
    check_ostns();
    return session;
}

// The flag is never reset, so a manager whose run was cancelled checks no descriptions in a second
// run.
void UI3_Spell_Check_Manager::check_project() {
    if (cancelled_) {
        return;
    }
    const Qx_Ref<Qx_Glossary> description = project_.get_or_create_description();
    if (description) {
        check_description(*description, "Project: " + project_.name());
    }
}

void UI3_Spell_Check_Manager::check_pool_items(Qx_Pool& pool) {
    const auto items = pool.make_item_list(false, nullptr);
    for (int i = 0; items && i < items->count() && !cancelled_; ++i) {
        check_component(*items->item_at(i));
    }
}

// Each flow's own description comes first, then its junctions, then its referents. A cancel in the
// inner loop also stops check_referents and the outer loop, as they test the same flag.
void UI3_Spell_Check_Manager::check_process_flows() {
    const auto flows = project_.list_all_process_flows();
    for (int i = 0; flows && i < flows->count() && !cancelled_; ++i) {
        Qx3_Process_Flow& flow = *flows->item_at(i);
        check_component(flow);
        const auto junctions = flow.junctions();
        for (int j = 0; junctions && j < junctions->count() && !cancelled_; ++j) {
            check_component(*junctions->item_at(j));
        }
        check_referents(flow);
    }
}

void UI3_Spell_Check_Manager::check_ostns() {
    const auto ostns = project_.list_all_ostns();
    for (int i = 0; ostns && i < ostns->count() && !cancelled_; ++i) {
        Qx3_OSTN& ostn = *ostns->item_at(i);
        check_component(ostn);
        check_referents(ostn);
    }
}

void UI3_Spell_Check_Manager::check_referents(const Qx3_Diagram& diagram) {
    const auto referents = diagram.referents();
    for (int r = 0; referents && r < referents->count() && !cancelled_; ++r) {
        check_component(*referents->item_at(r));
    }
}

void UI3_Spell_Check_Manager::check_component(Qx_Info_Component& component) {
    if (cancelled_) {
        return;
    }
    const Qx_Ref<Qx_Glossary> description = component.description();
    if (description) {
        // A kind text "Junction" and a name "J3" give the caption "Junction: J3".
        check_description(*description, component.kind_text() + ": " + component.name_text());
    }
}

// Steps through the text until the engine reports a questionable word, then leaves the rest to the
// dialog. One description opens at most one dialog, however many such words it holds; afterwards
// the cursor could point into a text that Save has replaced.
void UI3_Spell_Check_Manager::check_description(Qx_Glossary& description,
                                                const std::string& caption) {
    std::int32_t cursor = 0;
    std::array<char, kWordBuffer> word{};
    std::array<char, kWordBuffer> other{};
    for (;;) {
        const std::int16_t result =
            SSCE_CheckString(SSCE_GetSid(), description.text().c_str(), &cursor, word.data(),
                             kWordBuffer, other.data(), kWordBuffer);
        // Errors have to be sorted out before the bit test: -1 has every bit set and would
        // otherwise pass as questionable. Other results without that bit continue from the cursor.
        if (result < 0 || result == ssce::end_of_text) {
            return;
        }
        if ((result & ssce::questionable) != 0) {
            Spellcheck_Glossary_Dialog dialog(description, parent_, caption, cancelled_);
            (void)dialog.Execute();
            return;
        }
    }
}

// --- UI3_Spellchk_Opts_Dialog

UI3_Spellchk_Opts_Dialog::UI3_Spellchk_Opts_Dialog(Qx3_Project* project, TWindow* parent)
    : TDialog(parent, kResourceId), project_(project) {
    on_command(kCheckAllId, [this] { check_all(); });
    on_command(IDHELP, [this] { show_help_topic(this, kOptionsHelp); });
}

bool UI3_Spellchk_Opts_Dialog::EvInitDialog() {
    button(kAutoCheckId)->SetCheck(user_options().auto_spell_check ? BF_CHECKED : BF_UNCHECKED);
    return TDialog::EvInitDialog();
}

void UI3_Spellchk_Opts_Dialog::CmOk() {
    UI3_User_Options& options = user_options();
    options.auto_spell_check = button(kAutoCheckId)->GetCheck() == BF_CHECKED;
    options.spell_check_running = false;
    CloseWindow(IDOK);
}

// Stores the automatic setting just as OK does, then checks the project and closes the dialog.
void UI3_Spellchk_Opts_Dialog::check_all() {
    UI3_User_Options& options = user_options();
    options.auto_spell_check = button(kAutoCheckId)->GetCheck() == BF_CHECKED;
    // Stays set through the whole run, because run returns after the last text dialog has ended.
    options.spell_check_running = true;
    if (project_ != nullptr) {
        UI3_Spell_Check_Manager manager(*project_, this);
        (void)manager.run();
    }
    options.spell_check_running = false;
    CloseWindow(IDOK);
}
