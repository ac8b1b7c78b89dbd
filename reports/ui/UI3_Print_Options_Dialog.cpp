/*
 * Shows the two print flag words as list items and check boxes and gathers them again on OK. Two
 * tables drive both directions: each row ties a control or list text to a bit and to the word
 * holding it. The list box mirrors shown_items_ row by row, and each item's selected flag carries
 * the user's choice across a rebuild. A change of scope passes through enable_controls(), which
 * greys what does not apply and then rebuilds the list. The flag words themselves are written only
 * by CmOk().
 */
#include "reports/ui/UI3_Print_Options_Dialog.h"

#include "model/Qx_Resource_Text.h"
#include "options/UI3_Print_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI_Dgm_Print_Opts_Dialog.h"
#include "options/ui/UI_Matrix_Print_Opts_Dialog.h"
#include "options/ui/UI_Node_Print_Opts_Dialog.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"

#include <QListWidget>
#include <QScrollBar>

#include <array>
#include <memory>

namespace {

using D = UI3_Print_Options_Dialog;
using Word = D::Word;

// One list row: the resource id of its text, and the bit it stands for in the named word. A mask
// alone does not identify a row, as 0x10 occurs once for each word.
struct Print_Item {
    unsigned text_id;
    std::int32_t mask;
    Word word;
};

// "Elements to Print:" in list order.
constexpr std::array kItems = std::to_array<Print_Item>({
    {3576, 0x20, Word::details},      // [None]
    {1286, 0x80, Word::fields},       // Kit Form Cover Sheet
    {3586, 0x100, Word::fields},      // Project Cover Sheet
    {3587, 0x10, Word::fields},       // Project Summary
    {3588, 0x1000, Word::details},    // Nodelist Cover Sheet
    {3589, 0x80000, Word::details},   // Diagram Cover Sheet
    {3590, 0x8000, Word::details},    // Diagram Summary
    {3591, 0x2, Word::details},       // Usage Info.
    {3592, 0x1, Word::details},       // Creator
    {3593, 0x10, Word::details},      // Misc. Date created etc.
    {3594, 0x4, Word::details},       // Description
    {3595, 0x200, Word::fields},      // Attached Notes
    {3596, 0x400, Word::fields},      // Attached Sources
    {1290, 0x8, Word::details},       // File Attachment Info.
    {3598, 0x2000, Word::details},    // Elaboration
    {3599, 0x1000000, Word::details}, // Simulation Info.
    {3600, 0x4000, Word::details},    // List of contents
    {1285, 0x40, Word::fields},       // Table of Contents
});

// One check box and its single bit. Within a word, no bit may appear both here and in kItems,
// because CmOk() merges the two tables into the same words. The same number in different words is
// fine: 0x1000 is the process pool in fields and the nodelist cover sheet in details.
struct Print_Box {
    int id;
    Word word;
    std::int32_t bit;
};

constexpr std::array kBoxes = std::to_array<Print_Box>({
    {827, Word::fields, 0x1000},    // Process pool
    {828, Word::fields, 0x2000},    // Object pool
    {829, Word::fields, 0x4000},    // Object State pool
    {830, Word::fields, 0x1},       // Property pool
    {831, Word::fields, 0x20},      // Unknown pool
    {832, Word::fields, 0x2},       // Constraint pool
    {833, Word::fields, 0x8000},    // Fact pool
    {834, Word::fields, 0x4},       // Source pool
    {835, Word::fields, 0x8},       // Note pool
    {836, Word::fields, 0x40000},   // Vertical Tree
    {837, Word::fields, 0x80000},   // Horizontal Tree
    {838, Word::fields, 0x100000},  // List Mode
    {818, Word::details, 0x10000},  // Referent, Link, Junction Info.
    {824, Word::details, 0x20000},  // Matrix Graphic
    {819, Word::details, 0x40000},  // scenario Graphics
    {410, Word::details, 0x800000}, // Process Occurrence Info.
    {817, Word::details, 0x100000}, // OSTN Referents, Links Info.
    {820, Word::details, 0x200000}, // OSTN Graphics
    {411, Word::details, 0x400000}, // Obj. State Occurrence Info.
});

constexpr std::array kOstnControls = {817, 820, 411};
constexpr std::array kScenarioControls = {818, 819, D::kMatrixGraphicId, 410, D::kMatrixFormatId};
constexpr std::array kNodelistControls = {D::kNodelistFormatId, 836, 837, 838};
// Of the three nodelist boxes only the two trees, 836 and 837, are tied to the printer; the list
// mode, 838, stays usable for other targets.
constexpr std::array kPrinterOnlyControls = {D::kMatrixFormatId, D::kNodelistFormatId,
                                             D::kMatrixGraphicId, 837, 836};
// The order matters: store_scope() adds the index to the first scope code of the diagram kind, so
// these must follow the order of the print_scope codes.
constexpr std::array kDiagramScopes = {D::kActiveDiagramId, D::kActiveDecompsId,
                                       D::kActiveHierarchyId};

// print_scope codes: the project, then the three diagram scopes of a flow and of an OSTN.
constexpr std::int32_t kScopeProject = 1;
constexpr std::int32_t kFirstFlowScope = 2;
constexpr std::int32_t kLastFlowScope = 4;
constexpr std::int32_t kFirstOstnScope = 5;
constexpr std::int32_t kLastOstnScope = 7;

} // namespace

UI3_Print_Options_Dialog::UI3_Print_Options_Dialog(W_Printer& printer, TWindow* parent,
                                                   std::int32_t context)
    : UI_Print_Options_Dialog(printer, parent, context, kResourceId) {
    // A click on one of these runs the whole enabling pass again rather than adjusting single
    // controls.
    for (const int id : {kEntireProjectId, kActiveDiagramId, kActiveDecompsId, kActiveHierarchyId,
                         kMatrixGraphicId}) {
        on_command(static_cast<unsigned>(id), [this] { enable_controls(); });
    }
    // The format buttons open their own dialogs on top of this one; whether those end with OK or
    // Cancel changes nothing here.
    on_command(kDiagramFormatId, [this] {
        run_and_delete_dialog(std::make_unique<UI3_Dgm_Print_Opts_Dialog>(this));
    });
    on_command(kNodelistFormatId, [this] {
        run_and_delete_dialog(std::make_unique<UI_Node_Print_Opts_Dialog>(this));
    });
    on_command(kMatrixFormatId, [this] {
        static_cast<void>(
            run_and_delete_dialog(std::make_unique<UI_Matrix_Print_Opts_Dialog>(this)));
    });
}

// The list is as wide as its longest item, so no item is cut.
bool UI3_Print_Options_Dialog::EvInitDialog() {
    // The base sets up the dialog first, because the width hint below is computed from the items
    // already in the list.
    UI_Print_Options_Dialog::EvInitDialog();
    const TListBox* list = list_box(kListId);
    if (auto* view = list == nullptr ? nullptr : qobject_cast<QListWidget*>(list->widget())) {
        // The frame counts on both sides, and the scroll bar is allowed for so that it does not
        // cover the text: a column of 200 with a frame of 1 and a bar of 15 gives 200 + 2 + 15 =
        // 217.
        view->setMinimumWidth(view->sizeHintForColumn(0) + 2 * view->frameWidth() +
                              view->verticalScrollBar()->sizeHint().width());
    }
    return true;
}

std::optional<Word> UI3_Print_Options_Dialog::item_word(std::int32_t mask,
                                                        const std::string& text) {
    for (const Print_Item& row : kItems) {
        // The resource text is cut to kItemTextLimit before the comparison, so a longer label is
        // recognised by its cut form only. Testing the mask first avoids loading texts that cannot
        // match.
        if (row.mask == mask && res_std_string(row.text_id).substr(0, kItemTextLimit) == text) {
            return row.word;
        }
    }
    return std::nullopt;
}

// Gives the stored word, not the state of the controls; the two differ while the user is making
// changes.
std::int32_t UI3_Print_Options_Dialog::word_value(Word word) const {
    return word == Word::fields ? print_options().print_fields : print_options().print_details;
}

// Adds each row whatever the context or target; leaving items out is the task of filter_items().
void UI3_Print_Options_Dialog::add_items() {
    for (const Print_Item& row : kItems) {
        add_item(row.text_id, row.mask);
    }
}

void UI3_Print_Options_Dialog::show_options() {
    UI_Print_Options_Dialog::show_options();
    for (const Print_Box& box : kBoxes) {
        set_checked(box.id, (word_value(box.word) & box.bit) != 0);
    }
}

// Removes from the shown list only, so items_ still holds the cover sheet and a later rebuild can
// bring it back. It therefore has to run after rebuild_shown_items(). The mask is enough here,
// since 0x80 occurs once in kItems.
void UI3_Print_Options_Dialog::filter_items() {
    if (is_checked(kWordProcessorId)) {
        remove_shown_item(kKitCoverMask);
    }
}

// Sets the selection from the stored words, which discards choices made in the list since;
// reselect_items() is the counterpart that keeps them.
void UI3_Print_Options_Dialog::refresh_items() {
    rebuild_shown_items();
    filter_items();
    for (W_TList_Iterator<Items_Struct> walk(items_); !walk.at_end();) {
        Items_Struct* item = walk.next_item();
        if (item == nullptr) {
            continue;
        }
        // "Project Summary" is looked up in fields and "Misc. Date created etc." in details,
        // although both have mask 0x10. An item not found in the table keeps its flag.
        if (const std::optional<Word> word = item_word(item->mask, item->text)) {
            item->selected = (word_value(*word) & item->mask) != 0 ? 1 : 0;
        }
    }
    fill_list_box();
}

// The list box's state has to be saved into the items before the rebuild, because refilling the
// box replaces its rows. An item that is filtered out is not visited, so its flag is left alone.
void UI3_Print_Options_Dialog::reselect_items() {
    const TListBox* list = list_box(kListId);
    int index = 0;
    // The index advances for a null item too, keeping it in step with the list box rows.
    for (W_TList_Iterator<Items_Struct> walk(shown_items_); !walk.at_end(); ++index) {
        Items_Struct* item = walk.next_item();
        if (item != nullptr && list != nullptr) {
            item->selected = list->GetSel(index) ? 1 : 0;
        }
    }
    rebuild_shown_items();
    filter_items();
    fill_list_box();
}

// Contexts 2 to 4 all open on the active diagram with scope 2, and 5 to 7 with scope 5, whatever
// scope was used last. A context outside 1 to 7 leaves scope and diagram kind alone and only
// rebuilds the list.
void UI3_Print_Options_Dialog::init_scope() {
    if (context_ == kScopeProject) {
        for (const int id : kDiagramScopes) {
            EnableCtl(id, false);
        }
        print_options().print_scope = kScopeProject;
        diagram_kind_ = kNoDiagram;
        set_checked(kEntireProjectId, true);
    } else if (context_ >= kFirstFlowScope && context_ <= kLastFlowScope) {
        print_options().print_scope = kFirstFlowScope;
        diagram_kind_ = kFlowDiagram;
        set_checked(kActiveDiagramId, true);
    } else if (context_ >= kFirstOstnScope && context_ <= kLastOstnScope) {
        print_options().print_scope = kFirstOstnScope;
        diagram_kind_ = kOstnDiagram;
        set_checked(kActiveDiagramId, true);
    }
    reselect_items();
}

void UI3_Print_Options_Dialog::store_scope() {
    if (is_checked(kEntireProjectId)) {
        print_options().print_scope = kScopeProject;
        return;
    }
    // The position of the checked button is added to the first code: the hierarchy, at index 2,
    // becomes 2 + 2 = 4 for a flow and 5 + 2 = 7 for an OSTN. If no button is checked, print_scope
    // keeps its value.
    const std::int32_t first = diagram_kind_ == kFlowDiagram ? kFirstFlowScope : kFirstOstnScope;
    for (std::size_t i = 0; i < kDiagramScopes.size(); ++i) {
        if (is_checked(kDiagramScopes[i])) {
            print_options().print_scope = first + static_cast<std::int32_t>(i);
            return;
        }
    }
}

void UI3_Print_Options_Dialog::enable_controls() {
    UI_Print_Options_Dialog::enable_controls();
    // The whole project holds both kinds of diagram, so it enables both groups; otherwise only the
    // group of the active diagram's kind is enabled.
    const bool project = is_checked(kEntireProjectId);
    const bool scenarios = diagram_kind_ == kFlowDiagram || project;
    const bool ostns = diagram_kind_ == kOstnDiagram || project;
    for (const int id : kOstnControls) {
        EnableCtl(id, ostns);
    }
    for (const int id : kScenarioControls) {
        EnableCtl(id, scenarios);
    }
    // False only for an OSTN printed without the project. Unlike scenarios, it is also true when
    // there is no diagram kind.
    const bool nodelists = !(diagram_kind_ == kOstnDiagram && !project);
    for (const int id : kNodelistControls) {
        EnableCtl(id, nodelists);
    }
    EnableCtl(kDiagramFormatId, !is_checked(kWordProcessorId));
    // Must follow the loops above, which can enable the same ids: the matrix format, enabled for a
    // flow, is greyed again here when the target is not the printer.
    if (!is_checked(kPrinterId)) {
        for (const int id : kPrinterOnlyControls) {
            EnableCtl(id, false);
        }
    }
    // Rebuilt last because the target decides whether the kit-form cover sheet is listed.
    reselect_items();
}

void UI3_Print_Options_Dialog::CmOk() {
    // Both words are collected from zero, so a bit gets in only through a checked box or a
    // selected row; an item missing from the list adds nothing.
    std::int32_t details = 0;
    std::int32_t fields = 0;
    for (const Print_Box& box : kBoxes) {
        if (is_checked(box.id)) {
            (box.word == Word::fields ? fields : details) |= box.bit;
        }
    }
    const TListBox* list = list_box(kListId);
    int index = 0;
    // Rows are matched to items by position, as in reselect_items(), so shown_items_ and the list
    // box must have the same order.
    for (W_TList_Iterator<Items_Struct> walk(shown_items_); !walk.at_end(); ++index) {
        const Items_Struct* item = walk.next_item();
        if (item == nullptr || list == nullptr || !list->GetSel(index)) {
            continue;
        }
        if (const std::optional<Word> word = item_word(item->mask, item->text)) {
            (*word == Word::fields ? fields : details) |= item->mask;
        }
    }
    // Nothing chosen would print nothing: the base dialog's refusal, and the dialog stays.
    if (details == 0 && fields == 0) {
        message_box_ids(this, empty_selection_text(), res_caption::info,
                        MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Storing starts only after the test for an empty choice, so a refused OK leaves both words as
    // they were. The scope is read from the buttons, hence before the window closes.
    store_details(details);
    store_mask(fields);
    store_scope();
    store_output_target();
    CloseWindow(IDOK);
}
