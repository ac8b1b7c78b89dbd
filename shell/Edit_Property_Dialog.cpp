/*
 * Edits a pool property, or one occurrence of it, through two objects. Name and creator are read
 * from property_, while type, value and description come from a virtual property built in
 * EvInitDialog from the occurrence or the pool property. EvInitDialog fills the fields, then
 * either locks them for a system-defined property or loads the type list. CmOk decides whether
 * there is anything to store, and store_property updates both objects before writing the virtual
 * one to the project. The type list in types_ and the combo box run in the same order, so an index
 * found in one is used in the other.
 */
#include "shell/Edit_Property_Dialog.h"

#include "shell/Spell_Check_Control.h"

#include "model/Qx_Project.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Info_Base.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"
#include "model/Qx_Text_Utils.h"
#include "model/Qx_Virtual_Property.h"
#include "model/W_TList.h"
#include "shell/Edit_Info_List_Dialog.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <array>
#include <string>

namespace {

constexpr unsigned kEmptyName = 1007;
constexpr unsigned kSystemDefined = 7010;
constexpr unsigned kNewTypePrompt = 7011;
constexpr unsigned kOccurrenceCaption = 7019;
constexpr const char* kSystemDefinedType = "System-Defined";
constexpr std::array<const char*, 4> kFirstTypes{"Integer", "Real", "String", "Boolean"};

// The index of the type equal to text but for leading blanks and letter case; -1 for none.
int find_type(const W_TList<char>& types, const char* text) {
    int index = 0;
    // Null entries are counted too, because fill_types gives them an empty line. With the four
    // first types, " real" answers 1.
    for (W_TNode<char>* node = types.head(); node != nullptr; node = node->next, ++index) {
        if (node->item != nullptr && same_text_folded(node->item, text)) {
            return index;
        }
    }
    return -1;
}

} // namespace

Edit_Property_Dialog::Edit_Property_Dialog(Qx_Project& project, Qx_Property& property,
                                           Qx_Property_Use* use, TWindow* parent)
    : TDialog(parent, kResourceId), project_(project), property_(property), use_(use) {
    on_command(kDefineTypeId, [this] { CmDefineNewType(); });
    // The edit fields carry their own modified flags; a type picked by the user is recorded here
    // for CmOk.
    on_notify(kTypeListId, CBN_SELCHANGE, [this] { type_changed_ = true; });
    // Notes and sources belong to the pool property, so this works on property_ even when an
    // occurrence is being edited.
    on_command(kNotesId, [this] {
        run_and_delete_dialog(std::make_unique<Edit_Notes_Dialog>(property_, this));
    });
    on_command(kSourcesId, [this] {
        run_and_delete_dialog(std::make_unique<Edit_Sources_Dialog>(property_, this));
    });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

Edit_Property_Dialog::~Edit_Property_Dialog() = default;

bool Edit_Property_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    if (use_ != nullptr) {
        virtual_property_ = use_->to_virtual_property();
        SetCaption(res_std_string(kOccurrenceCaption).c_str());
    } else {
        virtual_property_ = make_virtual_property(property_);
    }
    if (virtual_property_ == nullptr) {
        show_error_code(status_code(Qx_Status::out_of_memory));
        // The close is posted, so it is handled after initialisation has returned. Until then the
        // fields stay unfilled, and CmOk tests for the missing virtual property.
        PostMessage(WM_CLOSE);
        return true;
    }
    edit(kNameId)->LimitText(project_.max_name_length());
    edit(kCreatorId)->LimitText(kCreatorLimit);
    edit(kValueId)->LimitText(kTextLimit);
    edit(kDescriptionId)->LimitText(kTextLimit);
    SetDlgItemText(kNameId, property_.name().c_str());
    SetDlgItemText(kCreatorId, property_.creator().c_str());
    SetDlgItemText(kValueId, virtual_property_->value().c_str());
    SetDlgItemText(kDescriptionId, virtual_property_->description().c_str());
    // Clearing the flags after filling makes the loaded texts the starting point, so CmOk sees
    // only later edits.
    for (int id : {kNameId, kCreatorId, kValueId, kDescriptionId}) {
        edit(id)->ClearModify();
    }
    // The empty test must come first, as front() on an empty string is undefined.
    if (!property_.name().empty() && property_.name().front() == '@') {
        show_read_only();
    } else {
        fill_types();
    }
    return true;
}

void Edit_Property_Dialog::show_read_only() {
    TComboBox* list = combo_box(kTypeListId);
    list->AddString(kSystemDefinedType);
    list->SetSelIndex(0);
    for (int id : {kNotesId, kSourcesId, kNameId, kCreatorId, kValueId, kDescriptionId, kTypeListId,
                   kDefineTypeId}) {
        EnableCtl(id, false);
    }
    // The label ids form one unbroken range, which lets a single loop grey them all.
    for (int id = kFirstLabelId; id <= kLastLabelId; ++id) {
        EnableCtl(id, false);
    }
}

void Edit_Property_Dialog::fill_types() {
    types_ = property_types(project_);
    // An empty list is filled with the first types, whereas a null list leaves the combo box empty
    // and makes CmDefineNewType add nothing.
    if (types_ != nullptr && types_->count() == 0) {
        for (const char* type : kFirstTypes) {
            append_text_copy(*types_, type);
        }
        store_property_types(project_, *types_);
    }
    if (types_ == nullptr) {
        return;
    }
    TComboBox* list = combo_box(kTypeListId);
    for (W_TNode<char>* node = types_->head(); node != nullptr; node = node->next) {
        list->AddString(node->item == nullptr ? "" : node->item);
    }
    const int found = find_type(*types_, virtual_property_->type().c_str());
    list->SetSelIndex(found < 0 ? 0 : found);
}

void Edit_Property_Dialog::CmDefineNewType() {
    std::string text;
    if (!ask_one_line(text, this, kNewTypePrompt, kTypeNameLimit)) {
        return;
    }
    trim_string(text, 3);
    TComboBox* list = combo_box(kTypeListId);
    if (text.empty() || types_ == nullptr) {
        // With no line selected, store_property leaves the type as it was.
        list->SetSelIndex(-1);
        return;
    }
    // A type that already exists is selected instead of being added again: entering "integer"
    // beside "Integer" picks the existing line.
    int index = find_type(*types_, text.c_str());
    if (index < 0) {
        // The new type goes to the end of types_ and is stored before its line is added. After the
        // four first types it has index 4.
        append_text_copy(*types_, text.c_str());
        store_property_types(project_, *types_);
        index = list->AddString(text.c_str());
    }
    list->SetSelIndex(index);
}

void Edit_Property_Dialog::CmOk() {
    if (virtual_property_ == nullptr) {
        CloseWindow(IDCANCEL);
        return;
    }
    if (GetDlgItemText(kNameId).empty()) {
        show_info(this, kEmptyName);
        return;
    }
    (void)spell_check_control(this, edit(kDescriptionId));
    bool changed = type_changed_;
    for (int id : {kNameId, kCreatorId, kValueId, kDescriptionId}) {
        changed = changed || edit(id)->IsModified();
    }
    // Nothing edited, a hidden property or an "@" name all end as Cancel, so edit_property answers
    // false and the project is not written.
    if (!changed || virtual_property_->is_hidden() || property_.name().front() == '@') {
        CloseWindow(IDCANCEL);
        return;
    }
    store_property();
    CloseWindow(IDOK);
}

// A list left without a selection (an empty new type) keeps the property's type.
void Edit_Property_Dialog::store_property() {
    const std::string name = GetDlgItemText(kNameId);
    property_.set_name(name.c_str());
    // The name is kept in both objects, so both must receive the new one.
    virtual_property_->set_name(name.c_str());
    property_.set_creator(GetDlgItemText(kCreatorId).c_str());
    TComboBox* list = combo_box(kTypeListId);
    const int selected = list->GetSelIndex();
    if (selected >= 0) {
        virtual_property_->set_type(list->GetString(selected).c_str());
    }
    virtual_property_->set_value(GetDlgItemText(kValueId).c_str());
    virtual_property_->set_description(GetDlgItemText(kDescriptionId).c_str());
    show_wait_cursor();
    // Comes last, once type, value and description have all been set on the virtual property.
    virtual_property_->write_to_project(project_);
    show_arrow_cursor();
}

// The property must belong to a project, because its project pointer is dereferenced.
bool edit_property(Qx_Property& property, TWindow* parent, Qx_Property_Use* use) {
    return run_and_delete_dialog(std::make_unique<Edit_Property_Dialog>(
               *property.project(), property, use, parent)) == IDOK;
}

bool edit_property_use(Qx_Property_Use& use, TWindow* parent) {
    // The reference is held in a local so that the property outlives the modal editor.
    Qx_Ref<Qx_Property> property = use.property();
    if (!property) {
        show_info(parent, kSystemDefined);
        return false;
    }
    return edit_property(*property, parent, &use);
}
