#pragma once

#include "model/Qx_Ref.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI_Move_PItem_Dialog_Ids.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Qx_List;
class Qx_Pool_Item;
class Qx_Project;
template <class T> class Qx_TList;

// Converts pool items into other kinds (290 "Move Pool Items"): each line plans one item's
// target kind, Set Type gives the selected lines the ticked kind, OK converts every item whose
// target differs from its kind. A conversion makes a new item of the target kind and name,
// copies the old one's information into it and deletes the old one, whose usages are not
// carried over. The first item that cannot be made stops the conversions (those before it
// stay done); the dialog ends with OK in every case, so the caller rebuilds its lists.
//
// The base knows the generic kinds (property, constraint, note, source, unknown); the IDEF3
// dialog adds its kinds through the four virtual operations and target_name_taken. Kind
// buttons the dialog cannot make are disabled.
class UI_Move_PItem_Dialog : public TDialog {
public:
    static constexpr int kResourceId = ui_move_pitem_ids::kResourceId;
    static constexpr int kHeadingId = -1;
    static constexpr int kListId = ui_move_pitem_ids::kListId;
    static constexpr int kSetTypeId = ui_move_pitem_ids::kSetTypeId;
    static constexpr int kHelpId = ui_move_pitem_ids::kHelpId;
    static constexpr unsigned kHelpContext = 425;
    // Kind buttons.
    static constexpr int kProcess = ui_move_pitem_ids::kProcess;
    static constexpr int kObject = ui_move_pitem_ids::kObject;
    static constexpr int kObjectState = ui_move_pitem_ids::kObjectState;
    static constexpr int kFact = ui_move_pitem_ids::kFact;
    static constexpr int kConstraint = ui_move_pitem_ids::kConstraint;
    static constexpr int kSource = ui_move_pitem_ids::kSource;
    static constexpr int kProperty = ui_move_pitem_ids::kProperty;
    static constexpr int kNote = 170;
    static constexpr int kUnknown = ui_move_pitem_ids::kUnknown;
    static constexpr int kTitleColumn = 15;

    struct Convert_Struct {
        std::uint32_t item_id = 0;
        int target_kind = 0;
        std::string name;
    };

    // Keeps, in order, the components of items that are pool items; the caller keeps the
    // references.
    UI_Move_PItem_Dialog(const Qx_List& items, Qx_Project& project, TWindow* parent);
    ~UI_Move_PItem_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;
    void CmSetType();

    // The first ticked kind button the dialog knows; 0 when none.
    virtual int checked_kind_button() const;
    // The button of the item's present kind; 0 for a class the dialog does not know.
    virtual int kind_button_of(const Qx_Pool_Item& item) const;
    // The string id of a kind's title; "Unknown"'s for a button the dialog does not know.
    virtual unsigned kind_title_id(int button) const;
    // A new item of that kind and name with one reference for the caller; null when it cannot
    // be made.
    virtual Qx_Ref<Qx_Pool_Item> find_or_create_target_item(const std::string& name, int button);
    // Whether a refusal of find_or_create_target_item came from a name already taken in the
    // target pool; the base never refuses names.
    virtual bool target_name_taken(const std::string& name, int button) const;
    // Asked before an item is converted into that kind; false leaves the item as it is and
    // the conversions go on with the next one. The base converts every item.
    virtual bool confirm_conversion(const Qx_Pool_Item& item, int button);

    std::string line_text(const Convert_Struct& entry) const;
    const std::vector<Convert_Struct>& conversions() const { return conversions_; }

protected:
    std::unique_ptr<Qx_TList<Qx_Pool_Item>> items_;
    Qx_Project& project_;

private:
    // The failed entry's message: the taken name, or the project's status.
    void report_failure(const Convert_Struct& entry);

    std::vector<Convert_Struct> conversions_;
};
