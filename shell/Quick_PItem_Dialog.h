#pragma once

#include "model/Qx_Ref.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/One_Line_Dialog_Ids.h"

#include <memory>

class Qx_Pool;
class Qx_Pool_Item;
template <class T> class Qx_TList;

// Finds an item of a pool by the name typed, or creates it (282 under the caller's title).
// OK leaves the item in the caller's handle. When the pool refuses to create the item its error
// is shown and the dialog stays open.
class Quick_PItem_Dialog : public TDialog {
public:
    static constexpr int kResourceId = one_line_ids::kResourceId;
    static constexpr int kTitleId = one_line_ids::kPromptId;
    static constexpr int kNameId = one_line_ids::kEditId;
    static constexpr int kHelpId = one_line_ids::kHelpId;
    static constexpr unsigned kHelpContext = 412;

    Quick_PItem_Dialog(Qx_Ref<Qx_Pool_Item>& result, Qx_Pool& pool, const char* title,
                       TWindow* parent);
    ~Quick_PItem_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;

private:
    Qx_Ref<Qx_Pool_Item>& result_;
    Qx_Pool& pool_;
    const char* title_;
    std::unique_ptr<Qx_TList<Qx_Pool_Item>> items_;
};
