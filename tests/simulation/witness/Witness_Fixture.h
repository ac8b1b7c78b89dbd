#pragma once

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Ref.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Model.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/witness/Qx3_Dump_Witness.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace witness_test {

// Object kinds of the simulation.
constexpr std::int32_t entity_kind = 6;
constexpr std::int32_t location_kind = 7;
constexpr std::int32_t resource_kind = 8;
constexpr std::int32_t queue_kind = 9;

// A job status that stops the job when its n-th operation text is set (0: never), so a test
// can stop a run at each of its progress steps.
class Stopping_Status : public Qx_Job_Status {
public:
    explicit Stopping_Status(int stop_at = 0) : stop_at_(stop_at) {}
    void set_operation(const char* text) override {
        Qx_Job_Status::set_operation(text);
        steps.emplace_back(text == nullptr ? "" : text);
        if (stop_at_ > 0 && static_cast<int>(steps.size()) == stop_at_) {
            abort = 1;
        }
    }
    std::vector<std::string> steps;

private:
    int stop_at_;
};

// A project in memory with one process flow, and builders for its elements. Every element
// made is held until the model goes.
struct Witness_Model {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    Qx_Ref<Qx3_Process_Flow> flow;
    std::vector<Qx_Ref<Qx_Component>> held;

    explicit Witness_Model(const char* flow_name = "Assembly Line") {
        project = make_idef3_memory_project(store);
        flow = project->create_process_flow(flow_name);
        flow->set_parent_uob_use(nullptr);
    }
    ~Witness_Model() {
        held.clear();
        flow.reset();
    }

    template <class T> T& hold(T* component) {
        EXPECT_NE(component, nullptr);
        held.push_back(Qx_Ref<Qx_Component>::adopt(component));
        return *component;
    }
    template <class T> T& hold(Qx_Ref<T>&& component) {
        EXPECT_TRUE(component);
        T* held_component = component.get();
        held.emplace_back(std::move(component));
        return *held_component;
    }

    Qx3_Uob_Use& use(const char* process) { return use_in(*flow, process); }
    Qx3_Uob_Use& use_in(Qx3_Process_Flow& diagram, const char* process) {
        Qx3_UOB& uob = hold(project->create_uob(process));
        return hold(project->create_uob_use(uob, diagram, false));
    }
    // A new flow below the use.
    Qx3_Process_Flow& decompose(Qx3_Uob_Use& use, const char* name) {
        Qx3_Process_Flow& below = hold(project->create_process_flow(name));
        below.set_parent_uob_use(&use);
        return below;
    }
    // A further use of a process made before.
    Qx3_Uob_Use& use_of(Qx3_Uob_Use& other) {
        return hold(project->create_uob_use(*other.uob(), *flow, false));
    }
    Qx3_Junction& junction(Qx3_Junction_Fan fan, Qx3_Junction_Type type) {
        return hold(project->create_junction(*flow, fan, type));
    }
    void link(Qx3_Linkable& from, Qx3_Linkable& to) {
        hold(project->create_pf_link(*flow, from, to));
    }
    Qx3_Referent& referent(Qx_Component& target, int type) {
        return hold(project->create_referent(*flow, &target, type));
    }
    Qx3_Object& object(const char* name, std::int32_t kind) {
        Qx3_Object& made = hold(project->create_object(name));
        made.set_kind(kind);
        return made;
    }
    // The object used in the elaboration of a process use.
    Qx3_Object_Use& place(Qx3_Uob_Use& holder, Qx3_Object& object) {
        Qx_Ref<Qx3_Elab> elaboration = holder.elaboration();
        return hold(project->create_object_use(object, *elaboration));
    }
    // Changes an object's stored simulation record.
    template <class R> void edit_object(Qx3_Object& object, const std::function<void(R&)>& change) {
        std::unique_ptr<Sim_Object> record = read_object_sim_info(object);
        auto* typed = dynamic_cast<R*>(record.get());
        ASSERT_NE(typed, nullptr);
        change(*typed);
        typed->write_to_project(*project);
    }
    // Changes the record of an object as used in one elaboration (both its halves).
    template <class R> void edit_use(Qx3_Object_Use& use, const std::function<void(R&)>& change) {
        std::unique_ptr<Sim_Object> record = read_object_use_sim_info(use);
        auto* typed = dynamic_cast<R*>(record.get());
        ASSERT_NE(typed, nullptr);
        change(*typed);
        typed->write_to_project(*project);
    }
    void edit_model(const std::function<void(Sim_Model&)>& change) {
        std::unique_ptr<Sim_Model> model = read_model_sim_info(*flow);
        change(*model);
        model->write_to_project(*project);
    }

    std::string generate(std::int32_t version, std::int32_t main = 1,
                         const char* folder = "C:\\Kalvex\\") {
        Qx_Job_Status status;
        return generate_with(status, version, main, folder);
    }
    std::string generate_with(Qx_Job_Status& status, std::int32_t version, std::int32_t main = 1,
                              const char* folder = "C:\\Kalvex\\") {
        std::ostringstream out;
        Qx3_Dump_Witness generator(*flow, out, status, main, folder, version, 1);
        (void)generator.run();
        return out.str();
    }
};

// A generated file up to and with its DEFINE section, for a test that puts its own DETAIL
// section after the declarations.
inline std::string through_define(const std::string& text) {
    const std::string end = "END DEFINE\n";
    const std::size_t at = text.find(end);
    return at == std::string::npos ? text : text.substr(0, at + end.size());
}

inline std::string fixture(const std::string& name) {
    const char* folder = std::getenv("KX_TEST_FIXTURES");
    std::ifstream in(std::string(folder != nullptr ? folder : "tests/fixtures") + "/witness/" +
                         name,
                     std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace witness_test
