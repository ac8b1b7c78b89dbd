#pragma once

#include "model/Qx_Ref.h"
#include "options/Char_Width_Table.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/simulation/Sim_Object_Fixture.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QWidget>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace sim_dialog_test {

// Object kind of entities.
constexpr std::int32_t entity_kind = 6;

// Every character one unit wide, so a tab stop of n pads a line to n characters.
inline Char_Width_Table unit_widths() {
    std::array<std::int32_t, Char_Width_Table::code_count> unit{};
    unit.fill(1);
    Char_Width_Table widths;
    widths.set_widths(unit);
    return widths;
}

// Keeps a picture of the dialog as the test saw it.
inline void grab(TDialog& dialog, const std::string& name) {
    if (dialog.widget() != nullptr) {
        std::filesystem::create_directories("screenshots");
        (void)dialog.widget()->grab().save(QString::fromStdString("screenshots/" + name + ".png"));
    }
}

// Gives a dialog that the scripts never show its laid-out size, so control rectangles are
// real.
inline void lay_out(TDialog& dialog) {
    QWidget* w = dialog.widget();
    if (w != nullptr && w->layout() != nullptr) {
        w->layout()->activate();
        w->adjustSize();
        w->layout()->activate();
    }
}

inline bool checked(TDialog& dialog, int id) {
    TButton* b = dialog.button(id);
    return b != nullptr && b->GetCheck() == BF_CHECKED;
}

inline std::vector<std::string> lines_of(TDialog& dialog, int list_id) {
    std::vector<std::string> lines;
    if (TListBox* list = dialog.list_box(list_id)) {
        for (int i = 0; i < list->GetCount(); ++i) {
            lines.push_back(list->GetString(i));
        }
    }
    return lines;
}

// Sets the WITNESS target for one test and puts the old one back.
class Witness_Target {
public:
    explicit Witness_Target(std::int32_t version)
        : old_(user_options().sim_options().witness_version) {
        user_options().sim_options().witness_version = version;
    }
    Witness_Target(const Witness_Target&) = delete;
    Witness_Target& operator=(const Witness_Target&) = delete;
    ~Witness_Target() { user_options().sim_options().witness_version = old_; }

private:
    std::int32_t old_;
};

// A flow with one junction of the given fan and type and one branch element per name (uses
// of processes of those names), in that order; a process "Start" before a fan-out junction,
// "End" after a fan-in one. The flow is created as a top-level diagram named name.
struct Branch_Flow {
    Qx_Ref<Qx3_Process_Flow> flow;
    std::vector<Qx_Ref<Qx3_UOB>> uobs;
    std::vector<Qx_Ref<Qx3_Uob_Use>> uses;
    Qx_Ref<Qx3_Junction> junction;
    std::vector<Qx_Ref<Qx3_PF_Link>> links;

    Branch_Flow(Qx3_Project& project, const char* name, Qx3_Junction_Fan fan,
                Qx3_Junction_Type type, const std::vector<std::string>& branches) {
        flow = project.create_process_flow(name);
        flow->set_parent_uob_use(nullptr);
        junction = project.create_junction(*flow, fan, type);
        Qx3_Uob_Use& other = use(project, fan == Qx3_Junction::fan_out ? "Start" : "End");
        if (fan == Qx3_Junction::fan_out) {
            link(project, other, *junction);
        }
        for (const std::string& branch : branches) {
            Qx3_Uob_Use& element = use(project, branch);
            if (fan == Qx3_Junction::fan_out) {
                link(project, *junction, element);
            } else {
                link(project, element, *junction);
            }
        }
        if (fan == Qx3_Junction::fan_in) {
            link(project, *junction, other);
        }
    }
    Qx3_Uob_Use& use(Qx3_Project& project, const std::string& name) {
        uobs.push_back(project.create_uob(name.c_str()));
        uses.push_back(project.create_uob_use(*uobs.back(), *flow, false));
        return *uses.back();
    }
    void link(Qx3_Project& project, Qx3_Linkable& from, Qx3_Linkable& to) {
        links.push_back(project.create_pf_link(*flow, from, to));
    }
    // The id of the use of process name.
    std::uint32_t id_of(const std::string& name) const {
        for (const auto& u : uses) {
            if (u->name_text() == name) {
                return u->id();
            }
        }
        return 0;
    }
};

// A project with the entities Bolt, Gear and nut (sorted ignoring case: Bolt, Gear, nut) and
// flows made per test; dialogs run from scripts.
class Sim_Dialog_Test : public ::testing::Test {
protected:
    static constexpr Qx3_Junction_Fan fan_in = Qx3_Junction::fan_in;
    static constexpr Qx3_Junction_Fan fan_out = Qx3_Junction::fan_out;
    static constexpr Qx3_Junction_Type and_type = Qx3_Junction_Type::sync_and;
    static constexpr Qx3_Junction_Type or_type = Qx3_Junction_Type::async_or;
    static constexpr Qx3_Junction_Type xor_type = Qx3_Junction_Type::exclusive_or;

    void SetUp() override {
        project = make_idef3_memory_project(store);
        ASSERT_NE(project, nullptr);
        for (const char* name : {"nut", "Gear", "Bolt"}) {
            entities.push_back(project->create_object(name));
            sim_test::set_object_kind(*entities.back(), entity_kind);
        }
    }
    void TearDown() override {
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
        entities.clear();
        flows.clear();
    }
    Qx3_Object& entity(const char* name) {
        for (auto& e : entities) {
            if (e->name_text() == name) {
                return *e;
            }
        }
        ADD_FAILURE() << "no entity " << name;
        return *entities.front();
    }
    Branch_Flow& make_flow(Qx3_Junction_Fan fan, Qx3_Junction_Type type,
                           const std::vector<std::string>& branches = {"B", "C"}) {
        const std::string name = "F" + std::to_string(flows.size() + 1);
        flows.push_back(std::make_unique<Branch_Flow>(*project, name.c_str(), fan, type, branches));
        return *flows.back();
    }

    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    std::vector<std::unique_ptr<Branch_Flow>> flows;
    std::vector<Qx_Ref<Qx3_Object>> entities;
};

} // namespace sim_dialog_test
