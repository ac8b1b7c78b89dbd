#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI3_Unattached_Dialog_Ids.h"

#include <cstdint>
#include <memory>

class QObject;
class Qx_List;

// "Unconnected Elements" (430): the modeless companion of a diagram window that lists the
// shown diagram's elements without an incoming link, by name without regard to case. It
// changes nothing itself: Select, Find, Link and Delete post their message with the selected
// element's id to the parent window (nothing without a selection), Close posts the toggle
// with 0, Escape hides the dialog. Every key pressed in it is also posted to the parent as
// WM_KEYDOWN: wparam the virtual key, lparam the repeat count (1) in its low word and the
// MK_ key state in its high word (the receiver cannot ask the keyboard afterwards).
//
// The dialog holds one reference on each listed element until the next set_elements,
// release_elements or its end.
class UI3_Unattached_Dialog : public TDialog {
public:
    static constexpr int kResourceId = ui3_unattached_ids::kResourceId;
    static constexpr int kListId = ui3_unattached_ids::kListId;
    static constexpr int kSelectId = ui3_unattached_ids::kSelectId;
    static constexpr int kFindId = ui3_unattached_ids::kFindId;
    static constexpr int kLinkId = ui3_unattached_ids::kLinkId;
    static constexpr int kDeleteId = ui3_unattached_ids::kDeleteId;
    static constexpr int kHelpId = ui3_unattached_ids::kHelpId;
    static constexpr int kCloseId = ui3_unattached_ids::kCloseId;
    static constexpr unsigned kHelpContext = 2119;
    // Messages to the parent; lparam the element's id.
    static constexpr unsigned kSelectMsg = 0x04C9;
    static constexpr unsigned kFindMsg = 0x04CA;
    static constexpr unsigned kDeleteMsg = 0x04CB;
    static constexpr unsigned kToggleMsg = 0x04CC; // lparam 0
    static constexpr unsigned kLinkMsg = 0x04CD;

    explicit UI3_Unattached_Dialog(TWindow* parent);
    ~UI3_Unattached_Dialog() override;

    bool EvInitDialog() override;
    // Keeps the elements of the list that have no incoming link, in ascending order of their
    // name texts compared without case (one given later goes before an equal one), and lists
    // them. Components that are not linkable elements are passed over.
    void set_elements(const Qx_List& elements);
    // Empties the list and lets the elements go (the owner is closing).
    void release_elements();
    const Qx_List& elements() const { return *elements_; }
    // The id of the element on the selected line; 0 without one.
    std::uint32_t selected_id() const;

private:
    void post_selected(unsigned msg);
    void fill_list();

    std::unique_ptr<Qx_List> elements_;
    QObject* key_relay_ = nullptr; // owned by the dialog's widget
};
