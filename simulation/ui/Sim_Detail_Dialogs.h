#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Detail_Dialogs_Ids.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/ui/Sim_Dialog_Support.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Qx3_Process_Flow;

// What a simulation run measures, refined from the reports dialog. Each dialog reads and owns
// its records and writes them on OK only.

// "Cost Detailing" (dialog 523): the diagram's locations whose cost is accounted in detail.
// A location used at several processes is listed once, with its first occurrence's flag; OK
// writes only the records whose flag changed.
class Sim_Detail_Cost_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_detail_cost_ids::kResourceId;
    static constexpr int kListId = sim_detail_cost_ids::kListId;
    static constexpr unsigned kHelpContext = 2222;

    Sim_Detail_Cost_Dialog(Qx3_Process_Flow& flow, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    Qx3_Process_Flow& flow_;
    W_TList<Sim_Dedicated> locations_{true};
};

// The measurement dialogs: one row per record of the project with the marks of its measures
// in columns; Set Measures gives the selected record the checked measures (the bits above the
// four measures are dropped). OK writes every record, but only after a Set Measures.
class Sim_Detail_Measures_Dialog : public TDialog {
public:
    static constexpr int kListId = sim_detail_measures_ids::kListId;
    static constexpr int kSetId = sim_detail_measures_ids::kSetId;
    // Rows are built in a buffer of this many characters, the terminator included.
    static constexpr std::size_t row_size = 100;
    static constexpr std::size_t alias_shown = 24;

    struct Measure {
        int box_id;
        const char* mark;
    };
    struct Layout {
        int resource_id;
        unsigned help_context;
        std::array<Measure, 4> measures; // bits 1, 2, 4, 8
        std::array<std::int32_t, 4> tab_stops;
    };

    Sim_Detail_Measures_Dialog(Qx3_Process_Flow& flow, TWindow* parent, const Layout& layout);

    bool EvInitDialog() override;
    void CmOk() override;
    void set_char_widths(const Char_Width_Table& widths) { widths_.set(widths); }

    std::string row_text(const Sim_Object& record) const;
    bool changed() const { return changed_; }

protected:
    // Every record of the project of the dialog's kind; null when the list cannot be made.
    virtual std::unique_ptr<W_TList<Sim_Object>> read_records() = 0;
    virtual std::uint32_t metrics_of(const Sim_Object& record) const = 0;
    virtual void set_metrics(Sim_Object& record, std::uint32_t value) const = 0;
    Qx3_Process_Flow& flow_;

private:
    void set_measures();

    const Layout& layout_;
    Dialog_Char_Widths widths_;
    std::unique_ptr<W_TList<Sim_Object>> records_;
    bool changed_ = false;
};

// "Utilization Detailing" (dialog 522): every location of the project.
class Sim_Detail_Util_Dialog : public Sim_Detail_Measures_Dialog {
public:
    static constexpr int kResourceId = sim_detail_util_ids::kResourceId;
    static constexpr int kUtilizationId = sim_detail_util_ids::kUtilizationId;
    static constexpr int kIdleId = sim_detail_util_ids::kIdleId;
    static constexpr int kSetupId = sim_detail_util_ids::kSetupId;
    static constexpr int kBreakdownId = sim_detail_util_ids::kBreakdownId;
    static constexpr unsigned kHelpContext = 2223;

    Sim_Detail_Util_Dialog(Qx3_Process_Flow& flow, TWindow* parent);

protected:
    std::unique_ptr<W_TList<Sim_Object>> read_records() override;
    std::uint32_t metrics_of(const Sim_Object& record) const override;
    void set_metrics(Sim_Object& record, std::uint32_t value) const override;
};

// "Capacity/Throughput Detailing" (dialog 521): every entity of the project.
class Sim_Detail_Capacity_Dialog : public Sim_Detail_Measures_Dialog {
public:
    static constexpr int kResourceId = sim_detail_capacity_ids::kResourceId;
    static constexpr int kOutputId = sim_detail_capacity_ids::kOutputId;
    static constexpr int kProcessTimeId = sim_detail_capacity_ids::kProcessTimeId;
    static constexpr int kYieldId = sim_detail_capacity_ids::kYieldId;
    static constexpr int kScrapId = sim_detail_capacity_ids::kScrapId;
    static constexpr unsigned kHelpContext = 2224;

    Sim_Detail_Capacity_Dialog(Qx3_Process_Flow& flow, TWindow* parent);

protected:
    std::unique_ptr<W_TList<Sim_Object>> read_records() override;
    std::uint32_t metrics_of(const Sim_Object& record) const override;
    void set_metrics(Sim_Object& record, std::uint32_t value) const override;
};
