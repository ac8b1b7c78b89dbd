#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Edit_Relation_Dialog_Ids.h"

#include <memory>
#include <string>
#include <vector>

class Qx3_Project;
class Qx_Component;
class Qx_List;
class Qx_Pool;
class Qx_Pool_Item;
class UI_Pool_Options;

// "Relation Editor" (360): edits a fact or a constraint, a pool item whose descriptive text
// refers to other elements of the model. The dialog browses the model's elements by kind
// (pool items of nine kinds, every process flow, or the uses of processes, objects and
// states), adds, edits and expunges them, and inserts their list lines, relation words and
// parentheses into the relation's text.
//
// Additions, deletions and edits of elements reach the project at once; only the relation's
// name and text wait for OK. The Alphabetize and Filter boxes are the program's pool options.
// Expunge never deletes the edited relation, and OK stores nothing into a relation deleted
// meanwhile (it then ends as Cancel).
//
// Line n of list 111 is shown item n. The kind items (every item of the kind) and the shown
// items (those that pass the filter, sorted when alphabetizing) hold one reference each, as do
// the two diagram filters of the use kinds, which live as long as the dialog.
class Edit_Relation_Dialog : public TDialog {
public:
    static constexpr int kResourceId = edit_relation_ids::kResourceId;
    static constexpr int kTextId = edit_relation_ids::kTextId;
    static constexpr int kLabelId = edit_relation_ids::kLabelId;
    static constexpr int kListId = edit_relation_ids::kListId;
    static constexpr int kNameId = edit_relation_ids::kNameId;
    static constexpr int kAddId = edit_relation_ids::kAddId;
    static constexpr int kExpungeId = edit_relation_ids::kExpungeId;
    static constexpr int kAlphabetizeId = edit_relation_ids::kAlphabetizeId;
    static constexpr int kFilterId = edit_relation_ids::kFilterId;
    static constexpr int kSetFilterId = edit_relation_ids::kSetFilterId;
    static constexpr int kWordsId = edit_relation_ids::kWordsId;
    static constexpr int kProcessId = edit_relation_ids::kProcessId;
    static constexpr int kObjectId = edit_relation_ids::kObjectId;
    static constexpr int kFactId = edit_relation_ids::kFactId;
    static constexpr int kConstraintId = edit_relation_ids::kConstraintId;
    static constexpr int kStateId = edit_relation_ids::kStateId;
    static constexpr int kNoteId = edit_relation_ids::kNoteId;
    static constexpr int kSourceId = edit_relation_ids::kSourceId;
    static constexpr int kPropertyId = edit_relation_ids::kPropertyId;
    static constexpr int kScenarioId = edit_relation_ids::kScenarioId;
    static constexpr int kElementUseId = edit_relation_ids::kElementUseId;
    static constexpr int kOpenId = edit_relation_ids::kOpenId;
    static constexpr int kCloseId = edit_relation_ids::kCloseId;
    static constexpr int kRelationWordId = edit_relation_ids::kRelationWordId;
    static constexpr int kInsertId = edit_relation_ids::kInsertId;
    static constexpr int kEditId = edit_relation_ids::kEditId;
    static constexpr int kHelpId = edit_relation_ids::kHelpId;
    static constexpr unsigned kHelpContext = 2009;
    static constexpr unsigned kProcessFilterHelp = 2125;
    static constexpr unsigned kStateFilterHelp = 2126;
    static constexpr int kNewNameLimit = 256;
    static constexpr std::size_t kNameFromTextLength = 50;

    // relation: a fact or a constraint of an IDEF3 project.
    Edit_Relation_Dialog(Qx_Pool_Item& relation, TWindow* parent, int resource_id = kResourceId);
    ~Edit_Relation_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;

    // The element commands and switches, as the controls call them.
    void select_kind();
    void refill_list();
    void update_buttons();
    void add_item();
    void edit_item();
    void expunge_items();
    void toggle_alphabetize();
    void toggle_filter();
    void set_filter();
    void insert_elements();
    void insert_relation_word();
    void insert_character(const char* character);

    const Qx_List& kind_items() const { return *kind_items_; }
    const Qx_List& shown_items() const { return *shown_items_; }

private:
    enum class Kind {
        scenario,
        process,
        object,
        state,
        fact,
        constraint,
        note,
        source,
        property,
        process_uses,
        object_uses,
        state_uses,
    };

    bool checked(int id) const;
    Kind chosen_kind();
    bool is_pool_kind() const;
    bool passes_pool_filter(const Qx_Component& item) const;
    void apply_filter(Qx_List& list) const;
    void load_kind_items();
    std::vector<int> selected_lines() const;
    // Replaces the relation text's selection with text, cut to what the text limit leaves.
    void insert_into_text(const std::string& text);
    bool confirm_expunge(const std::vector<int>& lines);
    // A name made from the relation text; empty when nothing usable remains.
    std::string name_from_text() const;

    Qx3_Project& project_;
    Qx_Pool_Item& relation_;
    TWindow* parent_;
    UI_Pool_Options& options_;
    Qx_Pool* current_pool_ = nullptr;
    Kind kind_ = Kind::process;
    std::string kind_label_;
    std::vector<std::string> relation_words_;
    std::unique_ptr<Qx_List> kind_items_;
    std::unique_ptr<Qx_List> shown_items_;
    std::unique_ptr<Qx_List> process_use_filter_;
    std::unique_ptr<Qx_List> state_use_filter_;
};

// The line of a component in the relation editor's list, which is also the text "&Ins" puts
// into a relation: a process use "name_process number_use number", a state use "name_state
// number_use number", an object use "object IN_ELAB_OF owner", anything else its name text.
// Whole however long the names are.
std::string relation_element_line(const Qx_Component& component);

// Empties the list box and adds the line of every component of list, in list order, redrawing
// switched off meanwhile; answers the number of lines.
int fill_relation_element_list(const Qx_List& list, TDialog& dialog, int list_id);
