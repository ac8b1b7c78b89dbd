#pragma once

#include "costing/LCGRandom.h"
#include "costing/Qx3_Process_Data.h"
#include "costing/rollup/Calculate_Costs.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "tests/idef3/Router_Fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

// Builders of costed flows: distributions on the uses, junction types, simulation text on
// junctions, and an engine over the flow with a fixed stream picker.

// A constant time, cost and value for the use.
inline void set_constant(Qx3_Project& project, Qx_Component& use, double time, double cost,
                         double value = 0.0) {
    auto record = read_process_abc_data_of(&use);
    ASSERT_TRUE(record);
    for (Qx3_Quantity q : {quantity_time, quantity_cost, quantity_value}) {
        record->set_kind(q, dist_constant);
    }
    record->params(quantity_time).constant = time;
    record->params(quantity_cost).constant = cost;
    record->params(quantity_value).constant = value;
    record->save(project);
}

// Changes the use's record through edit and saves it.
inline void edit_record(Qx3_Project& project, Qx_Component& use,
                        const std::function<void(Qx3_Process_Data&)>& edit) {
    auto record = read_process_abc_data_of(&use);
    ASSERT_TRUE(record);
    edit(*record);
    record->save(project);
}

inline std::unique_ptr<Qx3_Process_Data> record_of(Qx_Component& component) {
    return read_process_abc_data_of(&component);
}

inline Qx3_Junction& junction_at(Flow_Builder& builder, const std::string& name) {
    return static_cast<Qx3_Junction&>(builder.at(name));
}

// Replaces the junction's simulation text.
inline void set_sim_text(Qx3_Junction& junction, const std::string& text) {
    const Qx_Ref<Qx_Glossary> glossary = sim_info_glossary_for_write(junction);
    ASSERT_TRUE(glossary);
    glossary->replace_text(text);
}

// A job status that records what it was shown and presses Stop at the stop_after-th count.
class Fake_Job_Status : public Qx_Job_Status {
public:
    void set_counts(int line_count, int error_count) override {
        Qx_Job_Status::set_counts(line_count, error_count);
        ++count_calls;
        if (stop_after > 0 && count_calls >= stop_after) {
            abort = 1;
        }
    }
    void set_operation(const char* text) override {
        Qx_Job_Status::set_operation(text);
        operations += std::string(text) + "|";
    }

    int stop_after = 0;
    int count_calls = 0;
    std::string operations;
};

// What the C library makes of a number written with six significant digits and read from
// the first digit on: the records' text form.
inline double six_digits(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    const char* p = text;
    while (*p != '\0' && (*p < '0' || *p > '9')) {
        ++p;
    }
    return *p == '\0' ? 0.0 : std::strtod(p, nullptr);
}

// An engine over flow whose stream picker hands out 0, 1, 2, ... from the start of each
// analysis, and streams restored to their start-up states.
struct Cost_Run {
    explicit Cost_Run(Qx3_Process_Flow& flow, long first_pick = 0) : next(first_pick) {
        LCGRandom::restore_initial_states();
        engine = std::make_unique<Calculate_Costs>(flow, messages, false);
        engine->set_stream_picker([this] { return next++; });
    }

    void pass(int which) { engine->run_pass(status, which); }
    void all_passes() {
        pass(0);
        pass(1);
        pass(2);
    }

    W_TList<Qx_Message> messages{true};
    Fake_Job_Status status;
    long next;
    std::unique_ptr<Calculate_Costs> engine;
};
