#include "model/Qx_Glossary.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Virtual_Property.h"
#include "tests/simulation/witness/Wcl_Structure.h"
#include "tests/simulation/witness/Witness_Models.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace witness_test;

// The detail of one element in a generated file, from its name line to its END line.
std::string detail_of(const std::string& text, const std::string& alias) {
    const std::string detail = "\nDETAIL\n";
    const std::size_t section = text.find(detail);
    const std::size_t from = text.find("\n  " + alias + "\n", section);
    const std::size_t to = text.find("\n  END " + alias + "\n", from);
    if (section == std::string::npos || from == std::string::npos || to == std::string::npos) {
        return "(no detail of " + alias + ")";
    }
    return text.substr(from + 1, to - from + alias.size() + 7);
}

std::vector<std::string> records_of_entities(const Section_Run& run) {
    std::vector<std::string> names;
    for (W_TList_Iterator<Sim_Entity> it(run.ctx.entities); Sim_Entity* e = it.next_item();) {
        names.push_back(e->alias());
    }
    return names;
}

// A part of the project that no use carries waits and is never created; after the part
// details only the carried parts are left for the later details.
TEST(Witness_Parts, PartWithoutUseIsPassiveAndLeavesTheList) {
    Witness_Model model;
    Qx3_Uob_Use& turn = model.use("Turn");
    model.place(turn, model.object("Shaft", entity_kind));
    model.object("Spare", entity_kind);
    Section_Run run(model);
    run.generate();
    std::ostringstream& out = run.text;
    const std::string spare = detail_of(out.str(), "Spare");
    EXPECT_NE(spare.find("    Maximum Arrivals:0;\n"), std::string::npos) << spare;
    EXPECT_NE(spare.find("    Output Rule:Wait;\n"), std::string::npos) << spare;
    const std::string shaft = detail_of(out.str(), "Shaft");
    EXPECT_NE(shaft.find("    Maximum Arrivals:Unlimited;\n"), std::string::npos) << shaft;
    EXPECT_NE(shaft.find("    Output Rule:PUSH TO Turn;\n"), std::string::npos) << shaft;
    EXPECT_EQ(records_of_entities(run), std::vector<std::string>{"Shaft"});
}

// A part that a production junction makes is no use's part, yet its CHANGE lines name it: it
// stays for the machine details.
TEST(Witness_Parts, OutputPartStaysForTheMachineDetails) {
    Witness_Model model;
    Qx3_Uob_Use& start = model.use("Start");
    Qx3_Junction& split = model.junction(Qx3_Junction::fan_out, and_junction);
    Qx3_Uob_Use& left = model.use("Left");
    Qx3_Uob_Use& right = model.use("Right");
    model.link(start, split);
    model.link(split, left);
    model.link(split, right);
    Qx3_Object& half = model.object("Half", entity_kind);
    edit_junction<Sim_Production_Mach>(model, split, [&](Sim_Production_Mach& m) {
        m.output_list.clear();
        m.output_list.append(new Hex_Pair{left.id(), half.id()});
    });
    const std::string text = model.generate(2);
    EXPECT_NE(detail_of(text, "J1").find("      CHANGE ALL,Half\n"), std::string::npos);
    EXPECT_EQ(check_wcl(text, {21, true}), std::vector<std::string>());
}

// The create actions assign the part object's values of the properties that the part uses made
// attributes; a property only the object has is left out.
TEST(Witness_Parts, CreateActionsAssignPropertyValues) {
    Witness_Model model;
    Qx3_Object& widget = model.object("Widget", entity_kind);
    Qx3_Object_Use& placed = model.place(model.use("Paint"), widget);
    const auto give = [&model](Qx_Component& owner, Qx_Property& property, const char* type,
                               const char* value) {
        auto* mixin = static_cast<Qx_Property_Mixin*>(owner.as_class(Qx_Property_Mixin::type_name));
        ASSERT_NE(mixin, nullptr);
        Qx_Virtual_Property definition;
        definition.set_name(property.name_text().c_str());
        definition.set_type(type);
        definition.set_property_id(property.id());
        definition.write_to_project(*model.project);
        Qx_Property_Use& use = model.hold(model.project->create_property_use_for(
            *mixin, property.name_text().c_str(), &property));
        Qx_Ref<Qx_Glossary> glossary = use.value_glossary();
        ASSERT_TRUE(glossary);
        glossary->replace_text(std::string("Value\r\n") + value + "\r\nEnd  Value\r\n");
    };
    Qx_Property& weight = model.hold(model.project->create_property("Weight"));
    Qx_Property& coated = model.hold(model.project->create_property("Coated"));
    Qx_Property& spare = model.hold(model.project->create_property("Spare"));
    give(placed, weight, "Real", "3.0");
    give(placed, coated, "Boolean", "yes");
    give(widget, weight, "Real", "2.5");
    give(widget, coated, "Boolean", " Off ");
    give(widget, spare, "Real", "9");
    const std::string detail = detail_of(model.generate(2), "Widget");
    const std::string tail = "    v_pred_n = NONE\n";
    const std::size_t at = detail.find(tail);
    ASSERT_NE(at, std::string::npos) << detail;
    const std::string assignments =
        detail.substr(at + tail.size(), detail.find("    END Actions\n") - at - tail.size());
    EXPECT_EQ(assignments, "    Coated = 0\n    Weight = 2.5\n");
}

// In a copy made for simulation an arrival point is found through the element standing for it
// at the start of the copy (its work id names the arrival point): its copy, or the start of the
// decomposition inlined in its place. The copy is made here by hand: Feed stands for Press of
// the original flow, Load for Load.
TEST(Witness_Parts, ArrivalPointFoundInASimulationCopy) {
    for (const bool decomposed_start : {false, true}) {
        Witness_Model model;
        Qx3_Process_Flow& original = model.hold(model.project->create_process_flow("Original"));
        Qx3_Uob_Use& old_load = model.use_in(original, "Load");
        Qx3_Uob_Use& old_press = model.use_in(original, "Press");
        Qx3_Uob_Use& load = model.use("Load");
        Qx3_Uob_Use& feed = model.use("Feed");
        Qx3_Uob_Use& pack = model.use("Pack");
        model.link(load, pack);
        model.link(feed, pack);
        load.set_work_id(old_load.id());
        feed.set_work_id(old_press.id());
        Qx3_Object& blank = model.object("Blank", entity_kind);
        model.place(pack, blank);
        const std::uint32_t arrival = decomposed_start ? old_press.id() : old_load.id();
        model.edit_object<Sim_Entity>(
            blank, [arrival](Sim_Entity& part) { part.arrival_point_id = arrival; });
        const std::string detail = detail_of(model.generate(2), "Blank");
        EXPECT_NE(detail.find(decomposed_start ? "    Output Rule:PUSH TO Feed;\n"
                                               : "    Output Rule:PUSH TO Load;\n"),
                  std::string::npos)
            << detail;
    }
}

// A default machine: its labor block before the rules, its cycle-time function after its END.
TEST(Witness_Parts, DefaultMachineLaborAndFunction) {
    Witness_Model model;
    Qx3_Uob_Use& weld = model.use("Weld");
    model.place(weld, model.object("Welder", resource_kind));
    Qx3_Object& bolt = model.object("Bolt", entity_kind);
    Qx3_Object& nut = model.object("Nut", entity_kind);
    model.edit_use<Sim_Entity>(model.place(weld, bolt), [](Sim_Entity& part) {
        part.labor_rule = "Welder";
        part.cycle_time = "2.0";
    });
    model.place(weld, nut);
    const std::string text = model.generate(2);
    const std::string detail = detail_of(text, "Weld");
    EXPECT_EQ(detail.substr(0, detail.find("  Input Rule:")),
              "  Weld\n  Name of Machine:Weld;\n  Quantity:1;\n  Type:Single;\n"
              "  Labor:\n    Cycle:     IF Type=Nut\n      None\n    ELSE\n      Welder\n"
              "    ENDIF;\n  END\n");
    EXPECT_NE(detail.find("  Cycle Time:var2500();\n"), std::string::npos) << detail;
    EXPECT_NE(text.find("  END Weld\n\n\n  !calculates the cycle time of the above machine.\n"
                        "  var2500\n  Name of function:var2500;\n  Type:Real;\n  Parameters:0\n"
                        "  Actions, Execute\n  Add\n    IF Type=Nut\n      xref=8.0\n    ELSE\n"
                        "      xref=2.0\n    ENDIF\n    RETURN xref\n  END Actions\n"
                        "  END var2500\n\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(check_wcl(text, {21, true}), std::vector<std::string>());
}

// Location machines by kind: the type line, batch bounds, cycles and their input quantities,
// the output rule of a location at several uses, and the labor forms. The part types are
// carried by the first use, each with its own labour rule; the generator lists them last first.
TEST(Witness_Locations, KindsTable) {
    struct Case {
        const char* name;
        // Uses in flow order: 1 a use of the location, 0 a use of no location.
        std::vector<int> uses;
        std::int32_t batch;
        bool resource;
        int part_types;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"single", {1}, 1, false, 1, {"  Type:Single;\n  Labor:\n    Cycle:     Rule0;\n  END\n"}},
        {"batch",
         {1},
         3,
         false,
         1,
         {"  Type:Batch;\n  *Batch min:3;\n  *Batch max:3;\n  Labor:\n"}},
        {"chain",
         {1, 1, 1},
         4,
         false,
         1,
         {"  Type:General(Multi-Cycle);\n  CYCLE_DETAIL\n  Cycle Number:1;\n  *Cycle Time:8.0;\n"
          "  *Input Quantity:4;\n  *Finish Quantity:4;\n  *Description: Cycle Number 1\n",
          "  Cycle Number:2;\n  *Cycle Time:8;\n  *Input Quantity:0;\n  *Finish Quantity:4;\n",
          "  Cycle Number:3;\n  *Cycle Time:8;\n  *Input Quantity:0;\n  *Finish Quantity:4;\n",
          "    Cycle: None;\n  END\n  Input Rule:Wait;\n  END CYCLE_DETAIL\n"
          "  Output Rule:PUSH TO  End;\n  END Lathe"}},
        {"apart",
         {1, 0, 1, 0, 1},
         1,
         false,
         1,
         {"  Output Rule:\n    !determines the predecessor for parts in a poisson machine.\n"
          "    IF var2500(1) = 1\n      PUSH TO  Gap1\n    ELSEIF var2500(1) = 2\n"
          "      PUSH TO  Gap3\n    ELSE\n      PUSH TO  End\n    ENDIF;\n"}},
        {"labor of one type", {1}, 1, true, 1, {"    Cycle:     Rule0;\n"}},
        {"labor of two types",
         {1},
         1,
         true,
         2,
         {"    Cycle:     IF Type=Type1\n      Rule1\n    ELSE\n      Rule0\n    ENDIF;\n"}},
        {"labor of a poisson machine",
         {1, 0, 1},
         1,
         true,
         1,
         {"    Cycle:     IF var2500(1) = 1 AND Type=Type0\n      Rule0\n    ELSE\n"
          "      None\n    ENDIF;\n"}},
        {"labor of a chain",
         {1, 1},
         1,
         true,
         2,
         {"    Cycle:     IF var2500(1) = 1 AND Type=Type1\n      Rule1\n    ELSE\n"
          "      Rule0\n    ENDIF;\n  END\n",
          "  Labor:\n    Cycle: None;\n  END\n"}},
    };
    for (const Case& c : cases) {
        Witness_Model model("Kinds");
        Qx3_Object& lathe = model.object("Lathe", location_kind);
        std::vector<Qx3_Object*> types;
        for (int t = 0; t < c.part_types; ++t) {
            types.push_back(&model.object(("Type" + std::to_string(t)).c_str(), entity_kind));
        }
        Qx3_Uob_Use* before = nullptr;
        bool first_use = true;
        for (std::size_t at = 0; at < c.uses.size(); ++at) {
            const bool located = c.uses[at] == 1;
            Qx3_Uob_Use& use = model.use(located ? "Turn" : ("Gap" + std::to_string(at)).c_str());
            if (located) {
                model.edit_use<Sim_Dedicated>(model.place(use, lathe),
                                              [&c](Sim_Dedicated& l) { l.batch_size = c.batch; });
            }
            if (located && first_use) {
                if (c.resource) {
                    model.place(use, model.object("Crew", resource_kind));
                }
                for (int t = 0; t < c.part_types; ++t) {
                    const std::string rule = "Rule" + std::to_string(t);
                    model.edit_use<Sim_Entity>(
                        model.place(use, *types[static_cast<std::size_t>(t)]),
                        [&rule](Sim_Entity& part) { part.labor_rule = rule; });
                }
                first_use = false;
            }
            if (before != nullptr) {
                model.link(*before, use);
            }
            before = &use;
        }
        model.link(*before, model.use("End"));
        const std::string text = model.generate(2);
        const std::string detail = detail_of(text, "Lathe");
        for (const std::string& line : c.lines) {
            EXPECT_NE(detail.find(line), std::string::npos) << c.name << "\n" << detail;
        }
        EXPECT_EQ(check_wcl(text, {21, true}), std::vector<std::string>()) << c.name;
    }
}

} // namespace
