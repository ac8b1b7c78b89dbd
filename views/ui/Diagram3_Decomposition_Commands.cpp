#include "views/ui/Diagram3_Decomposition_Commands.h"

#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "views/ui/Diagram3_Win.h"

namespace {

// A process use also counts its objective view as a decomposition.
bool has_decomposition(Qx3_Uob_Use& use) {
    return use.has_decomposition();
}

bool has_decomposition(Qx3_State_Use& use) {
    return use.decomposition_ids().used() != 0;
}

void append_use_decompositions(Qx_List& list, const Qx3_Uob_Use& use) {
    append_uob_use_decompositions(list, use, false);
}

void append_use_decompositions(Qx_List& list, const Qx3_State_Use& use) {
    append_state_use_decompositions(list, use, false);
}

} // namespace

template <class Use> Qx_Ref<Use> Diagram3_Decomposition_Commands<Use>::selected_use() {
    if (!window_.has_diagram() || window_.selection().count() != 1) {
        return {};
    }
    Qx_Ref<Qx3_Linkable> element = window_.project().load_linkable(window_.selection().single_id());
    if (element && !is_element<Use>(element.get())) {
        return {};
    }
    return ref_cast<Use>(std::move(element));
}

template <class Use> void Diagram3_Decomposition_Commands<Use>::open_decomposition() {
    if (!window_.has_diagram()) {
        return;
    }
    Qx_Ref<Qx3_Diagram> chosen;
    if (auto use = selected_use()) {
        if (has_decomposition(*use)) {
            Qx_List list(true);
            append_use_decompositions(list, *use);
            chosen = choose_decomposition(&window_, list);
        } else {
            chosen = create_(*use, window_.quick_detailing_applies());
        }
    } else {
        Qx_List list(true);
        append_decompositions(list, window_.diagram());
        chosen = choose_decomposition(&window_, list);
    }
    window_.show_diagram(std::move(chosen));
}

template <class Use> void Diagram3_Decomposition_Commands<Use>::delete_decomposition() {
    if (!window_.has_diagram()) {
        return;
    }
    Qx_List list(true);
    auto use = selected_use();
    if (use && has_decomposition(*use)) {
        append_use_decompositions(list, *use);
    } else {
        append_decompositions(list, window_.diagram());
    }
    use.reset();
    window_.delete_chosen_decomposition(list);
}

template class Diagram3_Decomposition_Commands<Qx3_Uob_Use>;
template class Diagram3_Decomposition_Commands<Qx3_State_Use>;
