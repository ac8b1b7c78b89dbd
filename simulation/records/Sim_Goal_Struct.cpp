#include "simulation/records/Sim_Goal_Struct.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Component.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Text_Utils.h"
#include "simulation/records/Sim_Machine.h"

#include <istream>
#include <new>
#include <sstream>

namespace {

constexpr const char* goal_tag = "@Simulation Goal Info";

Qx_Property_Mixin* mixin_of(Qx_Component& component) {
    return element_as<Qx_Property_Mixin>(&component);
}

} // namespace

void parse_goal_text(W_TList<Sim_Goal_Struct>& goals, std::istream& in) {
    std::string line;
    bool opened = false;
    while (std::getline(in, line)) {
        if (!opened) {
            opened = match_keyword(goal_tag, line.c_str(), 0);
            continue;
        }
        if (is_end_line(line.c_str(), goal_tag)) {
            return;
        }
        trim_string(line, 3);
        if (line.size() < 2 || (line[0] != '+' && line[0] != '-')) {
            continue;
        }
        append_owned(goals, std::make_unique<Sim_Goal_Struct>(
                                Sim_Goal_Struct{line[0] == '+' ? 1 : 0, line.substr(1)}));
    }
}

std::string goal_text(const W_TList<Sim_Goal_Struct>& goals) {
    std::string text = std::string(goal_tag) + "\n";
    for (W_TNode<Sim_Goal_Struct>* node = goals.head(); node != nullptr; node = node->next) {
        text += node->item->selected != 0 ? '+' : '-';
        text += node->item->text;
        text += '\n';
    }
    text += std::string("End  ") + goal_tag + "\n";
    return text;
}

std::unique_ptr<W_TList<Sim_Goal_Struct>> read_component_goals(Qx_Component& component) {
    std::unique_ptr<W_TList<Sim_Goal_Struct>> goals(new (std::nothrow)
                                                        W_TList<Sim_Goal_Struct>(true));
    Qx_Property_Mixin* mixin = mixin_of(component);
    if (!goals || mixin == nullptr) {
        return goals;
    }
    const Qx_Ref<Qx_Glossary> glossary = mixin->find_value_glossary(sim_goal_property);
    if (glossary && !glossary->text().empty()) {
        std::istringstream in(glossary->text());
        parse_goal_text(*goals, in);
    }
    return goals;
}

void write_component_goals(const W_TList<Sim_Goal_Struct>& goals, Qx_Component& component) {
    Qx_Property_Mixin* mixin = mixin_of(component);
    if (mixin == nullptr) {
        return;
    }
    const Qx_Ref<Qx_Glossary> glossary = mixin->value_glossary_for(sim_goal_property);
    if (glossary) {
        glossary->replace_text(goal_text(goals));
    }
}
