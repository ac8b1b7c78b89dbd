#pragma once

#include "reports/ui/UI_Print_Options_Dialog.h"
#include "resources/dialog_ids/UI3_Print_Options_Dialog_Ids.h"

#include <optional>

// "Print Options" (dialog 303): what a project, diagram or hierarchy printout holds. The list
// mixes items of both flag words; an item is recognised by its mask together with its text,
// since "Project Summary" and "Misc. Date created etc." carry the same bit in different words.
// The check boxes stand for single bits of either word. The opener's context gives the scope:
// 1 no diagram (the diagram scopes are greyed), 2 to 4 a process flow, 5 to 7 an OSTN; opening
// writes print_scope at once, so it stays after a Cancel.
//
// While the word processor is chosen the kit-form cover sheet leaves the list (OK then clears
// its bit) and the printer-only formats are greyed. The rebuilds that follow a change keep
// every item's own selection, so an item never takes the selection of its namesake bit in the
// other word.
class UI3_Print_Options_Dialog : public UI_Print_Options_Dialog {
public:
    static constexpr int kResourceId = ui3_print_options_ids::kResourceId;
    static constexpr int kEntireProjectId = ui3_print_options_ids::kEntireProjectId;
    static constexpr int kActiveDiagramId = ui3_print_options_ids::kActiveDiagramId;
    static constexpr int kActiveDecompsId = ui3_print_options_ids::kActiveDecompsId;
    static constexpr int kActiveHierarchyId = ui3_print_options_ids::kActiveHierarchyId;
    static constexpr int kDiagramFormatId = ui3_print_options_ids::kDiagramFormatId;
    static constexpr int kNodelistFormatId = ui3_print_options_ids::kNodelistFormatId;
    static constexpr int kMatrixFormatId = ui3_print_options_ids::kMatrixFormatId;
    static constexpr int kMatrixGraphicId = ui3_print_options_ids::kMatrixGraphicId;
    static constexpr std::int32_t kKitCoverMask = 0x80;

    // The two words an item or check box belongs to.
    enum class Word { fields, details };

    // diagram_kind: what the context says is printed.
    static constexpr std::int32_t kNoDiagram = 0;
    static constexpr std::int32_t kFlowDiagram = 1;
    static constexpr std::int32_t kOstnDiagram = 2;

    UI3_Print_Options_Dialog(W_Printer& printer, TWindow* parent, std::int32_t context);

    bool EvInitDialog() override;
    void CmOk() override;

    std::int32_t diagram_kind() const { return diagram_kind_; }

    // The word of the list item with this mask and text; none for an unknown item.
    static std::optional<Word> item_word(std::int32_t mask, const std::string& text);

protected:
    void add_items() override;
    void show_options() override;
    void filter_items() override;
    void refresh_items() override;
    void init_scope() override;
    void store_scope() override;
    void enable_controls() override;

private:
    // Rebuilds the list keeping each shown item's own selection.
    void reselect_items();
    std::int32_t word_value(Word word) const;

    std::int32_t diagram_kind_ = kNoDiagram;
};
