#include "simulation/records/Sim_Info_Factories.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Stored_Code.h"
#include "model/Qx_Text_Utils.h"
#include "simulation/records/Sim_Model.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"

#include <array>
#include <istream>
#include <new>
#include <sstream>

namespace {

// Junction types of the IDEF3 model.

constexpr std::array<const char*, 3> machine_kinds = {"Single", "Production", "Assembly"};

template <class T> std::unique_ptr<T> filled(std::unique_ptr<T> record, Qx_Component& element) {
    if (record) {
        load_sim_info(*record, element);
    }
    return record;
}

} // namespace

Qx_Ref<Qx_Glossary> sim_info_glossary(Qx_Component& component) {
    auto* mixin = element_as<Qx_Property_Mixin>(&component);
    return mixin == nullptr ? nullptr : mixin->find_value_glossary(sim_info_property);
}

Qx_Ref<Qx_Glossary> sim_info_glossary_for_write(Qx_Component& component) {
    auto* mixin = element_as<Qx_Property_Mixin>(&component);
    return mixin == nullptr ? nullptr : mixin->value_glossary_for(sim_info_property);
}

void load_sim_info(Sim_Widget& record, Qx_Component& component) {
    record.load(sim_info_glossary(component));
}

std::unique_ptr<Sim_Model> read_model_sim_info(Qx_Component& component) {
    std::unique_ptr<Sim_Model> model(new (std::nothrow) Sim_Model(component.id()));
    return filled(std::move(model), component);
}

Sim_Element_Facts element_facts(Qx_Component& element) {
    Sim_Element_Facts facts;
    facts.id = element.id();
    facts.project = element.project();
    facts.name = element.name_text();
    facts.element = &element;
    facts.is_referent = is_element<Qx3_Referent>(&element);
    if (const auto* junction = element_as<Qx3_Junction>(&element)) {
        facts.is_junction = true;
        facts.junction_type = stored_code(junction->type());
        facts.fan_out = stored_code(junction->fan());
        if (const auto branches = junction->branch_elements()) {
            facts.branch_count = branches->count();
        }
    }
    return facts;
}

void Sim_Machine::set_from_junction(const Qx3_Junction& junction) {
    fan_out = stored_code(junction.fan());
    junction_type = stored_code(junction.type());
    if (const auto branches = junction.branch_elements()) {
        branch_count = branches->count();
    }
}

void Sim_Single_Mach::set_equal_probabilities(const Qx3_Junction& junction) {
    probabilities.clear();
    const auto branches = junction.branch_elements();
    if (!branches || branches->count() == 0) {
        return;
    }
    const float share = 1.0f / static_cast<float>(branches->count());
    for (const Qx3_Linkable* branch : list_entries(*branches)) {
        append_owned(probabilities,
                     std::make_unique<Probability_Pair>(Probability_Pair{branch->id(), share}));
    }
}

void Sim_Single_Mach::set_branch_sequence(const Qx3_Junction& junction) {
    sequence.clear();
    const auto branches = junction.branch_elements();
    if (!branches) {
        return;
    }
    for (const Qx3_Linkable* branch : list_entries(*branches)) {
        (void)sequence.add(branch->id());
    }
}

Sim_Single_Mach::Sim_Single_Mach(Qx_Component& element) : Sim_Single_Mach(element_facts(element)) {}
Sim_Dummy_Mach::Sim_Dummy_Mach(Qx_Component& element) : Sim_Dummy_Mach(element_facts(element)) {}
Sim_Default_Mach::Sim_Default_Mach(Qx_Component& process_use)
    : Sim_Default_Mach(element_facts(process_use)) {}
Sim_Production_Mach::Sim_Production_Mach(Qx_Component& element)
    : Sim_Production_Mach(element_facts(element)) {}
Sim_Assembly_Mach::Sim_Assembly_Mach(Qx_Component& element)
    : Sim_Assembly_Mach(element_facts(element)) {}

std::string stored_machine_kind(std::istream& in) {
    std::string line;
    while (std::getline(in, line)) {
        for (const char* kind : machine_kinds) {
            if (match_keyword(kind, line.c_str(), 0)) {
                return kind;
            }
        }
    }
    return {};
}

std::unique_ptr<Sim_Machine> read_or_junction_machine(Qx3_Junction& junction) {
    std::string kind;
    {
        const Qx_Ref<Qx_Glossary> held = sim_info_glossary(junction);
        if (held && !held->text().empty()) {
            std::istringstream in(held->text());
            kind = stored_machine_kind(in);
        }
    }
    const bool fans_out = junction.fan() == Qx3_Junction::fan_out;
    if (kind == "Production" && fans_out) {
        return std::unique_ptr<Sim_Machine>(new (std::nothrow) Sim_Production_Mach(junction));
    }
    if (kind == "Assembly" && !fans_out) {
        return std::unique_ptr<Sim_Machine>(new (std::nothrow) Sim_Assembly_Mach(junction));
    }
    return std::unique_ptr<Sim_Machine>(new (std::nothrow) Sim_Single_Mach(junction));
}

std::unique_ptr<Sim_Machine> read_junction_sim_machine(Qx3_Junction& junction) {
    std::unique_ptr<Sim_Machine> machine;
    const Qx3_Junction_Type type = junction.type();
    if (type == Qx3_Junction_Type::async_and || type == Qx3_Junction_Type::sync_and) {
        if (junction.fan() == Qx3_Junction::fan_out) {
            machine.reset(new (std::nothrow) Sim_Production_Mach(junction));
        } else {
            machine.reset(new (std::nothrow) Sim_Assembly_Mach(junction));
        }
    } else if (type == Qx3_Junction_Type::exclusive_or) {
        machine.reset(new (std::nothrow) Sim_Single_Mach(junction));
    } else {
        machine = read_or_junction_machine(junction);
    }
    return filled(std::move(machine), junction);
}

std::unique_ptr<Sim_Single_Mach> read_junction_single_machine(Qx3_Junction& junction) {
    return filled(std::unique_ptr<Sim_Single_Mach>(new (std::nothrow) Sim_Single_Mach(junction)),
                  junction);
}

std::unique_ptr<Sim_Production_Mach> read_junction_production_machine(Qx3_Junction& junction) {
    return filled(
        std::unique_ptr<Sim_Production_Mach>(new (std::nothrow) Sim_Production_Mach(junction)),
        junction);
}

std::unique_ptr<Sim_Assembly_Mach> read_junction_assembly_machine(Qx3_Junction& junction) {
    return filled(
        std::unique_ptr<Sim_Assembly_Mach>(new (std::nothrow) Sim_Assembly_Mach(junction)),
        junction);
}
