#pragma once

#include "dialogs/Element_Editor_Dialog.h"
#include "resources/dialog_ids/Edit_State_Dialog_Ids.h"

#include <array>
#include <memory>

class Qx3_Project;
class Qx3_State;
class Qx3_State_Use;
class Qx_Constraint;
template <class T> class Qx_TList;

// "Edit Object State" (356): a state's name and creator, and the editors of its description,
// notes, sources, attachments (the use's, when opened for a state use) and constraints. The
// constraints never decide the dialog's result: they are stored as they change.
class Edit_State_Dialog : public Element_Editor_Dialog {
public:
    static constexpr int kResourceId = edit_state_ids::kResourceId;
    static constexpr int kDescriptionId = edit_state_ids::kDescriptionId;
    static constexpr int kNotesId = edit_state_ids::kNotesId;
    static constexpr int kSourcesId = edit_state_ids::kSourcesId;
    static constexpr int kConstraintsId = edit_state_ids::kConstraintsId;
    static constexpr int kAttachmentId = edit_state_ids::kAttachmentId;
    static constexpr unsigned kHelpContext = 2006;

    // use null: the pool state itself.
    Edit_State_Dialog(Qx3_State& state, TWindow* parent, Qx3_State_Use* use,
                      int resource_id = kResourceId);

private:
    Qx3_State& state_;
    Qx3_State_Use* state_use_;
};

// "Edit State Constraints" (359): the entry, state and exit constraints of a state, each list
// with Add, Edit and Remove. Every Add and Remove is written into the state at once; "&Done"
// only closes. Line i of a list box shows element i of its list; the lists hold one
// reference on each constraint until the dialog is destroyed.
class Edit_State_Constraints_Dialog : public TDialog {
public:
    static constexpr int kResourceId = edit_state_constraints_ids::kResourceId;
    static constexpr int kDoneId = edit_state_constraints_ids::kDoneId;
    static constexpr int kHelpId = edit_state_constraints_ids::kHelpId;
    static constexpr unsigned kHelpContext = 2004;

    enum class Kind { entry, state, exit };
    struct Controls {
        int list_id;
        int add_id;
        int edit_id;
        int remove_id;
    };
    static constexpr std::array<Controls, 3> kControls{{
        {369, 363, 360, 366},
        {370, 351, 361, 367},
        {371, 365, 362, 368},
    }};

    Edit_State_Constraints_Dialog(Qx3_State& state, TWindow* parent, int resource_id = kResourceId);
    ~Edit_State_Constraints_Dialog() override;

    bool EvInitDialog() override;
    const Qx_TList<Qx_Constraint>& constraints(Kind kind) const;

private:
    void update_constraint_buttons();
    void add_to(Kind kind);
    void edit_in(Kind kind);
    void remove_from(Kind kind);
    // The selected line of the kind's list box; -1 after "No item selected." when none.
    int selected_line(Kind kind);

    Qx3_State& state_;
    Qx3_Project& project_;
    std::array<std::unique_ptr<Qx_TList<Qx_Constraint>>, 3> lists_;
};
