#pragma once

#include "model/Qx_Ref.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI_Pool_Dialog_Ids.h"

#include <memory>
#include <string>
#include <vector>

class Qx_Pool;
class Qx_Pool_Item;
class Qx_Project;
class UI_Pool_Options;
template <class T> class Qx_TList;

// The pool dialog (template 283, or a template of the same controls): every item of one pool
// in list 111, with Create New, Search, Edit, Usage, Duplicate, Move, Expunge, Print, the
// Alphabetize and Filter switches of the program's pool options and Done. Every change goes
// to the project at once; nothing waits for the dialog to close.
//
// Two owning lists hold one reference per item each: all items (the duplicate-name test and
// the source of every rebuild) and the shown items, where entry i is line i of list 111.
// Both release what they hold when the dialog goes.
class UI_Pool_Dialog : public TDialog {
public:
    static constexpr int kPoolTemplate = ui_pool_ids::kPoolTemplate;
    static constexpr int kLabelId = ui_pool_ids::kLabelId;
    static constexpr int kListId = ui_pool_ids::kListId;
    static constexpr int kNameId = ui_pool_ids::kNameId;
    static constexpr int kCreateNewId = ui_pool_ids::kCreateNewId;
    static constexpr int kSearchId = ui_pool_ids::kSearchId;
    static constexpr int kEditId = ui_pool_ids::kEditId;
    static constexpr int kUsageId = ui_pool_ids::kUsageId;
    static constexpr int kDuplicateId = ui_pool_ids::kDuplicateId;
    static constexpr int kMoveId = ui_pool_ids::kMoveId;
    static constexpr int kExpungeId = ui_pool_ids::kExpungeId;
    static constexpr int kPrintId = ui_pool_ids::kPrintId;
    static constexpr int kAlphabetizeId = ui_pool_ids::kAlphabetizeId;
    static constexpr int kFilterId = ui_pool_ids::kFilterId;
    static constexpr int kSetFilterId = ui_pool_ids::kSetFilterId;
    static constexpr int kDoneId = ui_pool_ids::kDoneId;
    static constexpr int kHelpId = ui_pool_ids::kHelpId;
    static constexpr unsigned kHelpContext = 420;
    static constexpr int kNameInputLimit = 255;
    static constexpr int kNewNameLimit = 256;

    UI_Pool_Dialog(Qx_Project* project, Qx_Pool* pool, TWindow* main_window, int resource_id);
    ~UI_Pool_Dialog() override;

    bool EvInitDialog() override;

    // The title of the usage list of item.
    virtual std::string usage_title(const Qx_Pool_Item& item) const = 0;
    // Puts a new or refreshed item's line at index, selects it alone and tells the main window
    // the project changed.
    virtual void insert_item(const Qx_Pool_Item& item, int index);
    virtual void update_buttons();
    // Fills the shown list again from the pool (filtered, sorted when alphabetizing) and the
    // list box from it.
    virtual void refill_list();
    // The line of an item in list 111; the name unless a subclass adds to it.
    virtual std::string entry_text(const Qx_Pool_Item& item) const;

    void CmCreateNew();
    void CmSearch();
    void CmEdit();
    void CmUsage();
    void CmDuplicate();
    void CmMove();
    void CmExpunge();
    void CmAlphabetize();
    void CmFilter();
    void CmSetFilter();
    void CmPrint();
    void CmDone();
    // Every way of closing (Escape, the close box) ends the dialog as Done does, with OK:
    // nothing is pending.
    void CloseWindow(int result = IDCANCEL) override;
    // Enter while the name field has the focus runs Create New and answers 1; else 0.
    LRESULT EvEnterKey();

    const Qx_TList<Qx_Pool_Item>& all_items() const { return *all_items_; }
    const Qx_TList<Qx_Pool_Item>& shown_items() const { return *shown_items_; }
    const std::vector<int>& selection() const { return selection_; }

protected:
    void collect_selection();
    int first_selected();
    // Drops (and releases) every item of list that fails a set filter bit.
    void apply_filter(Qx_TList<Qx_Pool_Item>& list) const;
    bool passes_filter(const Qx_Pool_Item& item) const;
    // A new item of that name, held by the all-items list (not by the caller); null after a
    // refusal or failure, which has been shown.
    Qx_Ref<Qx_Pool_Item> create_named_item(const std::string& name);
    // Lists a new item in the shown list and list 111 when it passes the filter.
    void add_to_shown(Qx_Pool_Item& item);
    bool select_match(const std::string& text, int start);
    void refresh_item(Qx_Pool_Item& item, int index);
    bool confirm_expunge();
    // The all-items list again from the pool.
    void reload_all_items();
    // The list box from the shown list, then the buttons.
    void fill_list();
    void sort_shown();
    // The selected items, in list order, in a list that does not own them.
    std::unique_ptr<Qx_TList<Qx_Pool_Item>> selected_items();
    // Hides the Usage button and lets equal names be created (the unknown pool).
    void allow_equal_names() { duplicate_test_ = false; }
    void hide_usage() { usage_shown_ = false; }

    Qx_Project* project_;
    Qx_Pool* pool_;
    TWindow* main_window_;
    UI_Pool_Options& options_;

private:
    void set_up_texts();

    bool duplicate_test_ = true;
    bool usage_shown_ = true;
    std::unique_ptr<Qx_TList<Qx_Pool_Item>> all_items_;
    std::unique_ptr<Qx_TList<Qx_Pool_Item>> shown_items_;
    std::vector<int> selection_;
};

// The five generic pools. Each sets the list label and caption when it opens.
class Generic_Pool_Dialog : public UI_Pool_Dialog {
public:
    std::string usage_title(const Qx_Pool_Item& item) const override;
    bool EvInitDialog() override;

protected:
    // label_id: the string of the label text ("Properties"); caption_id: the window title;
    // usage_prefix: the usage title before the item's name.
    Generic_Pool_Dialog(Qx_Project& project, Qx_Pool& pool, TWindow* main_window, unsigned label_id,
                        unsigned caption_id, const char* usage_prefix);

private:
    unsigned label_id_;
    unsigned caption_id_;
    const char* usage_prefix_;
};

class Property_Pool_Dialog : public Generic_Pool_Dialog {
public:
    Property_Pool_Dialog(Qx_Project& project, TWindow* main_window);
};

class Constraint_Pool_Dialog : public Generic_Pool_Dialog {
public:
    Constraint_Pool_Dialog(Qx_Project& project, TWindow* main_window);
};

class Source_Pool_Dialog : public Generic_Pool_Dialog {
public:
    Source_Pool_Dialog(Qx_Project& project, TWindow* main_window);
};

class Note_Pool_Dialog : public Generic_Pool_Dialog {
public:
    Note_Pool_Dialog(Qx_Project& project, TWindow* main_window);
};

// Unknowns may share a name, and their usage is not listed.
class Unknown_Pool_Dialog : public Generic_Pool_Dialog {
public:
    Unknown_Pool_Dialog(Qx_Project& project, TWindow* main_window);
    std::string usage_title(const Qx_Pool_Item& item) const override;
};
