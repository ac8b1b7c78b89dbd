#pragma once

#include "model/Qx_Ref.h"
#include "platform/ui/TDialog.h"

#include <memory>

class Qx_Pool;
class Qx_Pool_Item;
template <class T> class Qx_TList;

// Finds an item of a pool by the name typed, or creates it (282 under the caller's title).
// OK leaves the item in the caller's handle. When the pool refuses to create the item its error
// is shown and the dialog stays open.
class Quick_PItem_Dialog : public TDialog {
public:
    static constexpr int kResourceId = 282;
    static constexpr int kTitleId = 106;
    static constexpr int kNameId = 105;
    static constexpr int kHelpId = 231;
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
