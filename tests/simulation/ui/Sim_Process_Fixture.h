#pragma once

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "tests/simulation/Sim_Object_Fixture.h"
#include "tests/simulation/ui/Sim_Dialog_Fixture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sim_process_test {

using namespace sim_dialog_test;

constexpr std::int32_t location_kind = 7;
constexpr std::int32_t resource_kind = 8;
constexpr std::int32_t queue_kind = 9;

// A flow with one process use "Weld" (after a start process and an XOR fan-out junction) and
// objects placed on Weld's elaboration per test.
class Process_Test : public Sim_Dialog_Test {
protected:
    void SetUp() override {
        Sim_Dialog_Test::SetUp();
        flow = &make_flow(fan_out, xor_type, {"Weld"});
        weld = flow->uses.back().get();
    }
    void TearDown() override {
        placed.clear();
        Sim_Dialog_Test::TearDown();
    }
    // Places a new object of the kind on Weld (or another holder).
    sim_test::Placed_Object& place(const char* name, std::int32_t kind,
                                   Qx3_Uob_Use* holder = nullptr) {
        placed.push_back(std::make_unique<sim_test::Placed_Object>(
            *project, holder != nullptr ? *holder : *weld, name, kind));
        return *placed.back();
    }
    // Places an existing object on Weld.
    Qx_Ref<Qx3_Object_Use> place_existing(Qx3_Object& object) {
        Qx_Ref<Qx3_Elab> elaboration = weld->elaboration();
        return project->create_object_use(object, *elaboration);
    }
    // The number of object uses on Weld's elaboration.
    int weld_object_count() {
        Qx_Ref<Qx3_Elab> elaboration = weld->elaboration();
        return elaboration ? elaboration->object_use_ids().used() : -1;
    }
    std::map<std::string, std::string> texts_of(const std::vector<Qx_Component*>& components) {
        std::map<std::string, std::string> out;
        for (Qx_Component* c : components) {
            out[std::to_string(c->id())] = sim_test::stored_text(*c);
        }
        return out;
    }

    Branch_Flow* flow = nullptr;
    Qx3_Uob_Use* weld = nullptr;
    std::vector<std::unique_ptr<sim_test::Placed_Object>> placed;
};

} // namespace sim_process_test
