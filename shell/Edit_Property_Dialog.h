#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Edit_Property_Dialog_Ids.h"

#include <memory>

class Qx_Project;
class Qx_Property;
class Qx_Property_Use;
class Qx_Virtual_Property;
template <class T> class W_TList;

// The property editor (255): name, creator, type, value and description of a pool property,
// or of one occurrence of it on a component (then the value and description are the
// occurrence's). The types offered are the project's user-defined ones; a project without any
// gets "Integer", "Real", "String" and "Boolean" stored as soon as the editor opens. A hidden
// "@" property is shown read-only and never stored. Notes and Sources edit the pool property
// at once; the fields wait for OK, which stores only when something was edited.
class Edit_Property_Dialog : public TDialog {
public:
    static constexpr int kResourceId = edit_property_ids::kResourceId;
    static constexpr int kNameId = edit_property_ids::kNameId;
    static constexpr int kCreatorId = edit_property_ids::kCreatorId;
    static constexpr int kTypeListId = edit_property_ids::kTypeListId;
    static constexpr int kDefineTypeId = edit_property_ids::kDefineTypeId;
    static constexpr int kValueId = edit_property_ids::kValueId;
    static constexpr int kDescriptionId = edit_property_ids::kDescriptionId;
    static constexpr int kNotesId = edit_property_ids::kNotesId;
    static constexpr int kSourcesId = edit_property_ids::kSourcesId;
    static constexpr int kHelpId = edit_property_ids::kHelpId;
    static constexpr int kFirstLabelId = edit_property_ids::kFirstLabelId;
    static constexpr int kLastLabelId = edit_property_ids::kLastLabelId;
    static constexpr unsigned kHelpContext = 378;
    static constexpr int kCreatorLimit = 50;
    static constexpr int kTextLimit = 3000;
    static constexpr int kTypeNameLimit = 255;

    // use null: the pool property itself.
    Edit_Property_Dialog(Qx_Project& project, Qx_Property& property, Qx_Property_Use* use,
                         TWindow* parent);
    ~Edit_Property_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;
    void CmDefineNewType();

    bool type_changed() const { return type_changed_; }

private:
    void show_read_only();
    void fill_types();
    void select_type(const char* type);
    void store_property();

    Qx_Project& project_;
    Qx_Property& property_;
    Qx_Property_Use* use_;
    std::unique_ptr<W_TList<char>> types_;
    std::unique_ptr<Qx_Virtual_Property> virtual_property_;
    bool type_changed_ = false;
};

// True when the editor closed with OK.
bool edit_property(Qx_Property& property, TWindow* parent, Qx_Property_Use* use);
// The occurrence's pool property in the property editor; "System-defined properties cannot be
// edited." and false for an occurrence without one.
bool edit_property_use(Qx_Property_Use& use, TWindow* parent);
