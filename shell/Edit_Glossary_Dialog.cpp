/*
 * Edits descriptive text in a dialog, and for pool items also the name and creator, then picks the
 * right editor for a component by its class. The pool item dialog extends the text dialog: it
 * stores its own fields and leaves the text to the base. Both close with IDOK when something was
 * stored and with IDCANCEL when nothing changed, which the edit functions turn into true or false.
 * The dialogs hold plain references, so those functions keep the glossary referenced while a
 * dialog runs.
 */
#include "shell/Edit_Glossary_Dialog.h"

#include "shell/Spell_Check_Control.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "shell/Edit_Info_List_Dialog.h"
#include "shell/Edit_Property_Dialog.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <utility>

namespace {

constexpr unsigned kAbandonChanges = 1013;
constexpr unsigned kEmptyName = 1007;
constexpr unsigned kEditSourceCaption = 7016;
constexpr unsigned kEditNoteCaption = 7017;
constexpr unsigned kEditUnknownCaption = 7018;
constexpr unsigned kDescriptionCaption = 7020;

} // namespace

Edit_Glossary_Dialog::Edit_Glossary_Dialog(Qx_Glossary& glossary, TWindow* parent,
                                           std::string caption, int resource_id,
                                           unsigned help_context)
    : TDialog(parent, resource_id), glossary_(glossary), caption_(std::move(caption)) {
    // help_context is captured by value because the handler runs long after this constructor has
    // returned.
    on_command(kHelpId, [this, help_context] { show_help_topic(this, help_context); });
}

bool Edit_Glossary_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    if (!caption_.empty()) {
        SetCaption(caption_.c_str());
    }
    edit(kTextId)->LimitText(kTextLimit);
    if (!glossary_.text().empty()) {
        SetDlgItemText(kTextId, glossary_.text().c_str());
    }
    return true;
}

// Relies on the edit control's own flag rather than comparing with the stored text, which is why
// store_text clears the flag after saving.
bool Edit_Glossary_Dialog::text_modified() const {
    return edit(kTextId)->IsModified();
}

void Edit_Glossary_Dialog::store_text() {
    glossary_.replace_text(GetDlgItemText(kTextId));
    edit(kTextId)->ClearModify();
}

void Edit_Glossary_Dialog::CmOk() {
    (void)spell_check_control(this, edit(kTextId));
    // Read after the spell check, so a correction made in the edit control counts as a change.
    // Untouched text closes as a cancel, and the caller sees that nothing was edited.
    if (!text_modified()) {
        CloseWindow(IDCANCEL);
        return;
    }
    store_text();
    CloseWindow(IDOK);
}

void Edit_Glossary_Dialog::CmCancel() {
    // The question is asked only for modified text, and any answer but yes keeps the dialog open.
    if (text_modified() &&
        ask_yes_no(this, res_std_string(kAbandonChanges), res_caption::confirm) != IDYES) {
        return;
    }
    CloseWindow(IDCANCEL);
}

Edit_Pool_Item_Dialog::Edit_Pool_Item_Dialog(Qx_Pool_Item& item, Qx_Glossary& description,
                                             TWindow* parent, int resource_id, std::string caption)
    : Edit_Glossary_Dialog(description, parent, std::move(caption), resource_id, kHelpContext),
      item_(item) {
    on_command(kNotesId,
               [this] { run_and_delete_dialog(std::make_unique<Edit_Notes_Dialog>(item_, this)); });
    on_command(kSourcesId, [this] {
        run_and_delete_dialog(std::make_unique<Edit_Sources_Dialog>(item_, this));
    });
}

// The base fills the text field first; the name limit comes from the item's project, the creator
// limit is fixed.
bool Edit_Pool_Item_Dialog::EvInitDialog() {
    Edit_Glossary_Dialog::EvInitDialog();
    edit(kNameId)->LimitText(item_.project()->max_name_length());
    edit(kCreatorId)->LimitText(kCreatorLimit);
    SetDlgItemText(kNameId, item_.name().c_str());
    SetDlgItemText(kCreatorId, item_.creator().c_str());
    return true;
}

void Edit_Pool_Item_Dialog::CmOk() {
    const std::string name = GetDlgItemText(kNameId);
    // An empty name is refused before any field is stored, so the item stays as it was and the
    // dialog remains open.
    if (name.empty()) {
        show_info(this, kEmptyName);
        return;
    }
    bool changed = false;
    if (name != item_.name()) {
        item_.set_name(name.c_str());
        changed = true;
    }
    const std::string creator = GetDlgItemText(kCreatorId);
    if (creator != item_.creator()) {
        item_.set_creator(creator.c_str());
        changed = true;
    }
    // Modified text goes to the base, which stores it and closes the dialog. Otherwise changed
    // decides: a new creator alone gives IDOK, no difference at all gives IDCANCEL.
    if (text_modified()) {
        Edit_Glossary_Dialog::CmOk();
        return;
    }
    CloseWindow(changed ? IDOK : IDCANCEL);
}

// --- choosing the editor

bool edit_pool_item(Qx_Pool_Item& item, TWindow* parent, int resource_id, unsigned caption_id) {
    // This reference keeps the description alive while the dialog works on it. An item without a
    // description cannot be edited here and answers false.
    Qx_Ref<Qx_Glossary> description = item.description();
    if (!description) {
        return false;
    }
    return run_and_delete_dialog(std::make_unique<Edit_Pool_Item_Dialog>(
               item, *description, parent, resource_id, res_std_string(caption_id))) == IDOK;
}

bool edit_source(Qx_Pool_Item& source, TWindow* parent) {
    return edit_pool_item(source, parent, Edit_Pool_Item_Dialog::kWithoutSources,
                          kEditSourceCaption);
}

bool edit_note(Qx_Pool_Item& note, TWindow* parent) {
    return edit_pool_item(note, parent, Edit_Pool_Item_Dialog::kWithoutSources, kEditNoteCaption);
}

bool edit_unknown(Qx_Pool_Item& unknown, TWindow* parent) {
    return edit_pool_item(unknown, parent, Edit_Pool_Item_Dialog::kWithSources,
                          kEditUnknownCaption);
}

// The reference is not moved out of held, so the caller's object, often a temporary, keeps the
// glossary alive until the dialog ends. A caption_id of 0 gives an empty caption, and the dialog
// then keeps the title from its resource.
bool edit_descriptive_text(Qx_Ref<Qx_Glossary>&& held, unsigned caption_id, TWindow* parent) {
    if (!held) {
        return false;
    }
    const std::string caption = caption_id == 0 ? std::string() : res_std_string(caption_id);
    return run_and_delete_dialog(std::make_unique<Edit_Glossary_Dialog>(*held, parent, caption)) ==
           IDOK;
}

namespace {

// The editor of a component's own class; a class without one edits nothing.
class Generic_Editor final : public Qx3_Element_Visitor {
public:
    explicit Generic_Editor(TWindow* parent) : parent_(parent) {}

    using Qx3_Element_Visitor::visit;
    // visit returns nothing, so each override leaves its editor's answer in edited. The using
    // declaration above keeps the inherited overloads visible, which these overrides would
    // otherwise hide.
    void visit(Qx_Property& property) override {
        edited = edit_property(property, parent_, nullptr);
    }
    void visit(Qx_Source& source) override { edited = edit_source(source, parent_); }
    void visit(Qx_Note& note) override { edited = edit_note(note, parent_); }
    void visit(Qx_Unknown& unknown) override { edited = edit_unknown(unknown, parent_); }
    void visit(Qx_Property_Use& use) override { edited = edit_property_use(use, parent_); }
    void visit(Qx_Glossary& glossary) override {
        // Loaded again by id to obtain a counted reference for the dialog's lifetime; an empty one
        // makes the answer false.
        edited = edit_descriptive_text(glossary.project()->load_glossary(glossary.id()),
                                       kDescriptionCaption, parent_);
    }

    // Starts as false, which remains the answer for a class that has no override here.
    bool edited = false;

private:
    TWindow* parent_;
};

} // namespace

bool edit_generic_component(Qx_Component& component, TWindow* parent) {
    Generic_Editor editor(parent);
    // accept calls back the visit overload for the component's own class, and the modal editor has
    // finished by the time it returns, so edited can be read at once.
    component.accept(editor);
    return editor.edited;
}
