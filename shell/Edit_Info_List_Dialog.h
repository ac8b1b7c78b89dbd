#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Add_Properties_Dialog_Ids.h"

#include <memory>

class Qx_Info_Component;
class Qx_List;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Project;
template <class T> class Qx_TList;

// The list editors of a component's sources and notes (262 "Edit List"): Add attaches items
// picked from the pool (items already attached are skipped), Remove detaches the selected one
// (it stays in its pool), Edit opens its editor. Every change reaches the project at once;
// Done only closes. The list holds one reference per line and releases them when it goes.
class Edit_Info_List_Dialog : public TDialog {
public:
    static constexpr int kResourceId = add_properties_ids::kResourceId;
    static constexpr int kLabelId = add_properties_ids::kLabelId;
    static constexpr int kListId = add_properties_ids::kListId;
    static constexpr int kAddId = add_properties_ids::kAddId;
    static constexpr int kEditId = add_properties_ids::kEditId;
    static constexpr int kRemoveId = add_properties_ids::kRemoveId;
    static constexpr int kDoneId = add_properties_ids::kDoneId;
    static constexpr int kHelpId = add_properties_ids::kHelpId;

    ~Edit_Info_List_Dialog() override;

    bool EvInitDialog() override;
    void CmAdd();
    void CmEdit();
    void CmRemove();
    void update_buttons();

    const Qx_TList<Qx_Pool_Item>& items() const { return *items_; }

protected:
    // label_id doubles as the title of the selection dialog Add opens.
    Edit_Info_List_Dialog(Qx_Info_Component& component, TWindow* parent, unsigned label_id,
                          unsigned caption_id, unsigned help_context);

    virtual std::unique_ptr<Qx_List> current_items() const = 0;
    virtual Qx_Pool& pool() const = 0;
    virtual void link(Qx_Pool_Item& item) = 0;
    virtual void unlink(Qx_Pool_Item& item) = 0;
    virtual void edit_item(Qx_Pool_Item& item) = 0;

    Qx_Info_Component& component_;
    Qx_Project& project_;

private:
    unsigned label_id_;
    unsigned caption_id_;
    std::unique_ptr<Qx_TList<Qx_Pool_Item>> items_;
};

class Edit_Sources_Dialog : public Edit_Info_List_Dialog {
public:
    static constexpr unsigned kHelpContext = 374;

    Edit_Sources_Dialog(Qx_Info_Component& component, TWindow* parent);

protected:
    std::unique_ptr<Qx_List> current_items() const override;
    Qx_Pool& pool() const override;
    void link(Qx_Pool_Item& item) override;
    void unlink(Qx_Pool_Item& item) override;
    void edit_item(Qx_Pool_Item& item) override;
};

class Edit_Notes_Dialog : public Edit_Info_List_Dialog {
public:
    static constexpr unsigned kHelpContext = 375;

    Edit_Notes_Dialog(Qx_Info_Component& component, TWindow* parent);

protected:
    std::unique_ptr<Qx_List> current_items() const override;
    Qx_Pool& pool() const override;
    void link(Qx_Pool_Item& item) override;
    void unlink(Qx_Pool_Item& item) override;
    void edit_item(Qx_Pool_Item& item) override;
};
