#include "dialogs/UI3_Diagram_Helpers.h"

#include "dialogs/Open_Decomp_Dialog.h"
#include "dialogs/Process_Pool_Dialog.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/Select_Pool_Item_Dialog.h"

#include <array>
#include <memory>
#include <utility>

namespace {

constexpr unsigned kDecompositionHelp = 2104;
constexpr const char* kNoDecompositions = "No decompositions available on this level.";
constexpr std::size_t kElementLabelLimit = 99;

std::string bracketed_number(std::int32_t a, std::int32_t b) {
    return "   [" + std::to_string(a) + "." + std::to_string(b) + "]";
}

bool ask_yes_no(TWindow* window, const std::string& text) {
    return ui_driver().message_box(window, text, "Confirm", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

std::string format_element_label(const Qx_Component& element) {
    if (const auto* use = dynamic_cast<const Qx3_Uob_Use*>(&element)) {
        Qx_Ref<Qx3_UOB> uob = use->uob();
        return uob ? uob->name_text() + bracketed_number(uob->uob_number(), use->number()) : "";
    }
    if (const auto* use = dynamic_cast<const Qx3_State_Use*>(&element)) {
        Qx_Ref<Qx3_State> state = use->state();
        return state ? state->name_text() + bracketed_number(state->state_number(), use->number())
                     : "";
    }
    if (const auto* junction = dynamic_cast<const Qx3_Junction*>(&element)) {
        return junction->number_label() + "  [" + junction->fan_text() + "]";
    }
    if (const auto* referent = dynamic_cast<const Qx3_Referent*>(&element)) {
        return referent->name_text() + " [" + referent->kind_text() + "]";
    }
    std::string label = element.name_text() + "  [" + element.kind_text() + "]";
    if (const auto* link = dynamic_cast<const Qx3_Link*>(&element);
        link != nullptr && element.is_a("Qx3_PF_Link")) {
        Qx_Ref<Qx3_Linkable> origin = link->origin();
        Qx_Ref<Qx3_Linkable> destination = link->destination();
        label += "  " + (origin ? origin->name_text() : std::string()) + " >> " +
                 (destination ? destination->name_text() : std::string());
    }
    return label;
}

std::string format_pool_item_label(const Qx_Component& item) {
    std::string label = " " + item.name_text();
    if (const auto* uob = dynamic_cast<const Qx3_UOB*>(&item)) {
        label += " [" + std::to_string(uob->uob_number()) + "]";
    } else if (const auto* state = dynamic_cast<const Qx3_State*>(&item)) {
        label += " [" + std::to_string(state->state_number()) + "]";
    } else if (const auto* object = dynamic_cast<const Qx3_Object*>(&item)) {
        const char* kind = object_kind_text(object->object_kind());
        label += " [" + std::string(kind != nullptr ? kind : "") + "]";
    }
    return label;
}

void fill_object_role_combo(TDialog& dialog, int combo_id) {
    if (TComboBox* combo = dialog.combo_box(combo_id)) {
        for (std::int32_t kind = 0; kind <= 4; ++kind) {
            combo->AddString(object_kind_text(kind));
        }
    }
}

void fill_sim_kind_combo(TDialog& dialog, int combo_id) {
    if (TComboBox* combo = dialog.combo_box(combo_id)) {
        for (std::int32_t kind = 6; kind <= 11; ++kind) {
            combo->AddString(object_kind_text(kind));
        }
    }
}

void append_object_kind_suffix(std::int32_t kind, std::string& text) {
    const char* kind_text = object_kind_text(kind);
    text += "  [";
    text += kind_text != nullptr ? kind_text : "";
    text += "]";
}

int fill_object_list_box(const Qx_List& list, TDialog& dialog, int list_id) {
    TListBox* box = dialog.list_box(list_id);
    if (box == nullptr) {
        return 0;
    }
    box->ClearList();
    int added = 0;
    for (int i = 0; i < list.count(); ++i) {
        const auto* object = dynamic_cast<const Qx3_Object*>(list.item_at(i));
        if (object == nullptr) {
            continue;
        }
        std::string line = object->name_text();
        append_object_kind_suffix(object->object_kind(), line);
        box->AddString(line.c_str());
        ++added;
    }
    return added;
}

std::string selection_label(Qx3_Project& project, std::uint32_t id) {
    Qx_Ref<Qx_Component> element = project.load_component(id);
    if (!element) {
        return {};
    }
    if (const auto* use = dynamic_cast<const Qx3_Uob_Use*>(element.get())) {
        Qx_Ref<Qx3_UOB> uob = use->uob();
        return uob ? uob->name_text() + " [Process-Occurrence]" : std::string();
    }
    if (const auto* use = dynamic_cast<const Qx3_State_Use*>(element.get())) {
        Qx_Ref<Qx3_State> state = use->state();
        return state ? state->name_text() + " [Object State Occurrence]" : std::string();
    }
    return format_element_label(*element);
}

void show_link_error(int code, TWindow* window) {
    static constexpr std::array<std::pair<int, const char*>, 8> kMessages{{
        {1, "A link could not be created because the proposed destination already has an "
            "incoming link."},
        {2, "A link could not be created because the proposed origin already has an outgoing "
            "link."},
        {3, "Goto referents cannot have outgoing links."},
        {4, "Informational referents cannot be linked, they must be Attached."},
        {5, "Self-links are not allowed."},
        {6, "A link could not be created because a cycle would result."},
        {8, "Only one fan-in can be directly linked to a fan-out, and only one fan-out can be "
            "directly linked to a fan-in."},
        {9, "The selected referent is already attached."},
    }};
    for (const auto& [known, text] : kMessages) {
        if (known == code) {
            (void)ui_driver().message_box(window, text, "Error", MB_ICONINFORMATION);
            return;
        }
    }
}

bool confirm_delete_diagram(TWindow* window, const Qx3_Diagram& diagram) {
    return ask_yes_no(window, "Delete Diagram?\r  " + diagram.name_text());
}

bool confirm_delete_element(TWindow* window, const Qx_Component& element) {
    std::string text = "Delete item?\r\r";
    if (element.is_a("Qx3_State_Use")) {
        text += "Occurrence of Object State:";
    } else if (element.is_a("Qx3_Uob_Use")) {
        text += "Occurrence of Process ";
    }
    std::string label = format_element_label(element);
    if (label.size() > kElementLabelLimit) {
        label.resize(kElementLabelLimit);
    }
    return ask_yes_no(window, text + label);
}

bool confirm_delete_selected(TWindow* window, int count) {
    return ask_yes_no(window, std::to_string(count) +
                                  " elements are selected.\nDelete all selected elements?");
}

bool add_processes(Qx3_Process_Flow& flow, TWindow* window) {
    auto& project = static_cast<Qx3_Project&>(*flow.project());
    Qx_List picked(true);
    Select_Pool_Item_Dialog dialog(picked, project.uob_pool(), window, "Processes");
    if (dialog.Execute() != IDOK) {
        return false;
    }
    for (int i = 0; i < picked.count(); ++i) {
        if (auto* uob = dynamic_cast<Qx3_UOB*>(picked.item_at(i))) {
            Qx_Ref<Qx3_Uob_Use> use = project.create_uob_use(*uob, flow, true);
        }
    }
    return true;
}

bool add_object_states(Qx3_OSTN& ostn, TWindow* window) {
    auto& project = static_cast<Qx3_Project&>(*ostn.project());
    Qx_List picked(true);
    Select_Pool_Item_Dialog dialog(picked, project.state_pool(), window, "Object States");
    if (dialog.Execute() != IDOK) {
        return false;
    }
    for (int i = 0; i < picked.count(); ++i) {
        if (auto* state = dynamic_cast<Qx3_State*>(picked.item_at(i))) {
            Qx_Ref<Qx3_State_Use> use = project.create_state_use(*state, ostn, true);
        }
    }
    return true;
}

void set_default_process_name(Qx3_UOB& process) {
    process.set_name(("Process #" + std::to_string(process.uob_number())).c_str());
    (void)process.project()->mark_modified(&process);
}

void set_default_state_name(Qx3_State& state) {
    state.set_name((state.kind_text() + " #" + std::to_string(state.state_number())).c_str());
    (void)state.project()->mark_modified(&state);
}

void set_default_diagram_name(Qx3_Diagram& diagram) {
    std::string name;
    if (auto* ostn = dynamic_cast<Qx3_OSTN*>(&diagram)) {
        if (ostn->parent_use_id() == 0) {
            name = "OSTN #" + std::to_string(ostn->number());
        } else if (Qx_Ref<Qx3_State_Use> use = ostn->parent_state_use()) {
            if (Qx_Ref<Qx3_State> state = use->state()) {
                name = "Decomp. of State " + std::to_string(state->state_number());
            }
        }
    } else if (auto* flow = dynamic_cast<Qx3_Process_Flow*>(&diagram)) {
        if (flow->parent_use_id() == 0) {
            name = "Scenario #" + std::to_string(flow->number());
        } else if (Qx_Ref<Qx3_Uob_Use> use = flow->parent_uob_use()) {
            if (Qx_Ref<Qx3_UOB> uob = use->uob()) {
                name = "Decomp. of Process " + std::to_string(uob->uob_number());
            }
        }
    }
    diagram.set_name(name.c_str());
    (void)diagram.project()->mark_modified(&diagram);
}

Qx_Ref<Qx3_Diagram> choose_decomposition(TWindow* window, Qx_List& decompositions) {
    if (decompositions.count() == 0) {
        (void)ui_driver().message_box(window, kNoDecompositions, "Info", MB_ICONINFORMATION);
        return nullptr;
    }
    if (decompositions.count() == 1) {
        return ref_cast_if<Qx3_Diagram>(Qx_Ref<Qx_Component>::adopt(decompositions.remove_at(0)));
    }
    Qx_Ref<Qx_Component> chosen;
    Open_Decomp_Dialog dialog(&chosen, decompositions, window, Open_Decomp_Dialog::kResourceId,
                              kDecompositionHelp);
    if (dialog.Execute() != IDOK) {
        return nullptr;
    }
    return ref_cast_if<Qx3_Diagram>(std::move(chosen));
}
