/*
 * Carries placements between a routed layout and the components it shows. One walk visits the
 * routed elements and then the referents, and the checks and placing steps are callbacks on it, so
 * they agree on which items count and in what order.
 */
#include "idef3/Qx3_User_Placement.h"

#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Router.h"

#include <algorithm>

namespace {

template <class Visit> void each_placed_component(const Qx3_Router& router, Visit visit) {
    for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
        // Items that stand for no component, such as decompositions shown in place, have nowhere
        // to store a placement.
        if (node->item->component() != nullptr) {
            visit(*node->item, *node->item->component());
        }
    }
    for (auto* node = router.routed_referents().head(); node != nullptr; node = node->next) {
        if (node->item->component() != nullptr) {
            visit(*node->item, *node->item->component());
        }
    }
}

// One missing value is enough, so a component with a row but no column counts as unplaced.
bool unplaced(const Qx3_Linkable& component) {
    return component.user_row() == -1 || component.user_column() == -1;
}

} // namespace

bool router_has_unplaced_elements(const Qx3_Router& router) {
    bool found = false;
    each_placed_component(router, [&found](const Qx3_Routable&, const Qx3_Linkable& component) {
        found = found || unplaced(component);
    });
    return found;
}

void router_store_placements(const Qx3_Router& router) {
    each_placed_component(router, [](const Qx3_Routable& item, Qx3_Linkable& component) {
        component.set_user_place(item.row, item.column);
    });
}

void router_place_unplaced_in_new_row(const Qx3_Router& router) {
    std::int32_t lowest = 0;
    // Needs a full pass before placing starts. Rows 0 and 2 give new row 3. A half-placed
    // component's row counts too: row 5 without a column makes the new row 6.
    each_placed_component(router, [&lowest](const Qx3_Routable&, const Qx3_Linkable& component) {
        lowest = std::max(lowest, component.user_row());
    });
    const std::int32_t row = lowest + 1;
    std::int32_t column = 0;
    each_placed_component(router, [row, &column](const Qx3_Routable&, Qx3_Linkable& component) {
        if (unplaced(component)) {
            component.set_user_place(row, column++);
        }
    });
}

bool router_has_inplace_decompositions(const Qx3_Router& router) {
    return router.layout_elements().find_first_if([](const Qx3_Routed_Elmt* element) {
        return element->component() == nullptr;
    }) != nullptr;
}
