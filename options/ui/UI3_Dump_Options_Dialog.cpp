/*
 * Fills in the project-specific parts of a base export dialog: the list of pools, the scope
 * buttons and the fields of the record that hold both. The pool choice travels as one bit mask and
 * the scope as a single code, and both go straight into the record that options() returns. The
 * checked scope button also decides which of the other controls can be used.
 */
#include "options/ui/UI3_Dump_Options_Dialog.h"

#include "options/UI3_Dump_Options.h"
#include "options/UI3_User_Options.h"

#include <array>

namespace {

// One line of the pool list. Each mask is a different single bit, so a whole selection fits in one
// number: 0x80000 and 8 together give 0x80008.
struct Pool_Item {
    unsigned text_id;
    std::int32_t mask;
};

// List order of the pools and the dump_pools bit of each.
constexpr std::array kPools = std::to_array<Pool_Item>({
    {3577, 0x10000}, // Process Pool
    {3578, 0x20000}, // Object Pool
    {3579, 0x40000}, // Object State Pool
    {3580, 0x80000}, // Fact Pool
    {3582, 1},       // Property Pool
    {3581, 2},       // Constraint Pool
    {3583, 4},       // Source Pool
    {3584, 8},       // Note Pool
    {3585, 16},      // Unknown Pool
});

constexpr unsigned kNothingSelectedText = 1014;

constexpr std::array kScopeButtons = {
    UI3_Dump_Options_Dialog::kEntireProjectId, UI3_Dump_Options_Dialog::kSelectedPoolsId,
    UI3_Dump_Options_Dialog::kActiveDiagramId, UI3_Dump_Options_Dialog::kActiveDecompsId,
    UI3_Dump_Options_Dialog::kActiveHierarchyId};

} // namespace

UI3_Dump_Options_Dialog::UI3_Dump_Options_Dialog(TWindow* parent, std::int32_t context)
    : UI_Dump_Options_Dialog(parent, context, kResourceId) {
    // What the list and the filter box allow depends on the checked scope, so each of the five
    // buttons refreshes both.
    for (const int id : kScopeButtons) {
        on_command(static_cast<unsigned>(id), [this] {
            reselect();
            enable_controls();
        });
    }
}

// Hands out a writable reference although the method is const, so an assignment through it changes
// the record itself and not a copy.
UI3_Dump_Options& UI3_Dump_Options_Dialog::options() const {
    return record_.dump_options();
}

void UI3_Dump_Options_Dialog::add_items() {
    for (const Pool_Item& pool : kPools) {
        add_item(pool.text_id, pool.mask);
    }
}

void UI3_Dump_Options_Dialog::show_options() {
    set_checked(kFilterPoolsId, options().filter_pools);
}

// Leaves detail as the caller passed it, because this dialog has no control for it.
void UI3_Dump_Options_Dialog::read_options(std::int32_t& /*detail*/) {
    options().filter_pools = is_checked(kFilterPoolsId);
    options().save_as_project_file = false;
}

unsigned UI3_Dump_Options_Dialog::empty_selection_text() const {
    return kNothingSelectedText;
}

std::int32_t UI3_Dump_Options_Dialog::stored_mask() const {
    return options().dump_pools;
}

void UI3_Dump_Options_Dialog::store_mask(std::int32_t mask) {
    options().dump_pools = mask;
}

// Contexts 12 and 13 do not preselect their own scope: context 13 still checks the active diagram
// button and writes 11.
void UI3_Dump_Options_Dialog::init_scope() {
    if (context_ == kContextNoDiagram) {
        EnableCtl(kActiveDiagramId, false);
        EnableCtl(kActiveDecompsId, false);
        EnableCtl(kActiveHierarchyId, false);
        options().dump_scope = kScopeProject;
        set_checked(kEntireProjectId, true);
    } else if (context_ >= kScopeActiveDiagram && context_ <= kScopeActiveHierarchy) {
        options().dump_scope = kScopeActiveDiagram;
        set_checked(kActiveDiagramId, true);
    }
    reselect();
}

// Starts from the project code, so 1 is stored when none of the four tested buttons is checked.
void UI3_Dump_Options_Dialog::store_scope() {
    std::int32_t scope = kScopeProject;
    if (is_checked(kSelectedPoolsId)) {
        scope = kScopeSelectedPools;
    } else if (is_checked(kActiveDiagramId)) {
        scope = kScopeActiveDiagram;
    } else if (is_checked(kActiveDecompsId)) {
        scope = kScopeActiveDecomps;
    } else if (is_checked(kActiveHierarchyId)) {
        scope = kScopeActiveHierarchy;
    }
    options().dump_scope = scope;
}

// The filter box is for the diagram scopes, since the other two either take the whole project or
// name their pools in the list. With the entire project checked, all three controls are disabled.
void UI3_Dump_Options_Dialog::enable_controls() {
    const bool pools = is_checked(kSelectedPoolsId);
    EnableCtl(kFilterPoolsId, !pools && !is_checked(kEntireProjectId));
    EnableCtl(kListId, pools);
    EnableCtl(kListLabelId, pools);
}
