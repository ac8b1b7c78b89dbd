#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI_Dump_Options_Dialog_Ids.h"

#include <cstdint>
#include <string>

class UI3_User_Options;

// The base of the option dialogs built around one multi-selection list box (111) of named
// items, each standing for a bit mask. The selection at OK is ORed into one flag word of an
// option record; subclasses name the items, the word, and the dialog's other controls.
//
// items owns every entry in the order added; shown_items lists, without owning them, the
// entries now in the list box: list-box index i is the i-th entry of shown_items.
//
// Opening: add_items, show_options, refresh_items, init_scope, enable_controls.
// OK: with nothing selected the empty_selection_text message keeps the dialog open;
// otherwise store_mask, read_options, store_details, store_scope, and the dialog ends.
class UI_Dump_Options_Dialog : public TDialog {
public:
    static constexpr int kListId = ui_dump_options_ids::kListId;
    static constexpr unsigned kHelpContext = 387;
    static constexpr std::size_t kItemTextLimit = 79;

    struct Items_Struct {
        std::string text;          // at most kItemTextLimit characters
        std::int32_t mask = 0;     // the bits the item stands for
        std::int32_t selected = 0; // 1: shown selected
    };

    // context: the opener's code, read by the subclass.
    UI_Dump_Options_Dialog(TWindow* parent, std::int32_t context, int resource_id);
    ~UI_Dump_Options_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;

    std::int32_t context() const { return context_; }

protected:
    virtual void add_items() = 0;
    virtual void show_options() = 0;
    // Stores the subclass's own controls; may set detail (the word store_details takes),
    // which comes in holding the selected mask.
    virtual void read_options(std::int32_t& detail) = 0;
    virtual unsigned empty_selection_text() const = 0;
    virtual std::int32_t stored_mask() const = 0;
    virtual void store_mask(std::int32_t mask) = 0;
    virtual void filter_items() {}
    virtual void init_scope() {}
    virtual void store_scope() {}
    virtual void store_details(std::int32_t /*detail*/) {}
    virtual void enable_controls() {}
    // rebuild_shown_items, filter_items, mark_items(stored_mask), fill_list_box.
    virtual void refresh_items();
    // The OR of the masks of the selected list lines.
    virtual std::int32_t selected_mask() const;

    void add_item(unsigned string_id, std::int32_t mask);
    // Rebuilds the list keeping the user's current choice.
    void reselect();
    void mark_items(std::int32_t mask);
    void rebuild_shown_items();
    // Drops the first shown entry whose mask equals mask; the entry stays in items.
    void remove_shown_item(std::int32_t mask);
    void fill_list_box();

    bool is_checked(int id) const;
    void set_checked(int id, bool checked);

    UI3_User_Options& record_;
    std::int32_t context_;
    W_TList<Items_Struct> items_{true};
    W_TList<Items_Struct> shown_items_{false};
};
