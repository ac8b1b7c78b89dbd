#pragma once

#include "options/ui/UI_Dump_Options_Dialog.h"
#include "resources/dialog_ids/UI3_Dump_Options_Dialog_Ids.h"

class UI3_Dump_Options;

// "Export Text Options" (dialog 423): which pools go into a text export and its scope.
// Works on the live export options of user_options(). Opening already writes dump_scope
// (1 for context 1, 11 for contexts 11 to 13), so a cancelled dialog keeps that value;
// everything else is written only by a successful OK.
//
// Contexts: 1 no diagram to export from (the diagram scopes are disabled); 11, 12, 13
// opened from a diagram; any other code checks no scope.
class UI3_Dump_Options_Dialog : public UI_Dump_Options_Dialog {
public:
    static constexpr int kResourceId = ui3_dump_options_ids::kResourceId;
    static constexpr int kListLabelId = ui3_dump_options_ids::kListLabelId;
    static constexpr int kFilterPoolsId = ui3_dump_options_ids::kFilterPoolsId;
    static constexpr int kEntireProjectId = ui3_dump_options_ids::kEntireProjectId;
    static constexpr int kSelectedPoolsId = ui3_dump_options_ids::kSelectedPoolsId;
    static constexpr int kActiveDiagramId = ui3_dump_options_ids::kActiveDiagramId;
    static constexpr int kActiveDecompsId = ui3_dump_options_ids::kActiveDecompsId;
    static constexpr int kActiveHierarchyId = ui3_dump_options_ids::kActiveHierarchyId;

    static constexpr std::int32_t kContextNoDiagram = 1;

    // The dump_scope codes.
    static constexpr std::int32_t kScopeProject = 1;
    static constexpr std::int32_t kScopeSelectedPools = 10;
    static constexpr std::int32_t kScopeActiveDiagram = 11;
    static constexpr std::int32_t kScopeActiveDecomps = 12;
    static constexpr std::int32_t kScopeActiveHierarchy = 13;

    UI3_Dump_Options_Dialog(TWindow* parent, std::int32_t context);

protected:
    void add_items() override;
    void show_options() override;
    void read_options(std::int32_t& detail) override;
    unsigned empty_selection_text() const override;
    std::int32_t stored_mask() const override;
    void store_mask(std::int32_t mask) override;
    void init_scope() override;
    void store_scope() override;
    void enable_controls() override;

private:
    UI3_Dump_Options& options() const;
};
