#pragma once

#include "model/Qx_Ref.h"
#include "model/W_TArray.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class Qx_Component;
class Qx_List;
class TDialog;

// Lists of components shown by name in an unsorted list box, with an id array beside each list
// box: element i of the array is the id of the component in row i. Every change goes through
// the operations below, which change a row and its id together, so the two stay paired.

using Component_Id_Array = W_TArray<std::uint32_t>;
inline constexpr int component_id_array_capacity = 10;

// An empty id array of the usual size; 0 is its empty value (no component has id 0).
inline Component_Id_Array make_component_id_array() {
    return Component_Id_Array(component_id_array_capacity, component_id_array_capacity, 0);
}

// Appends the name (name_text) of each component of the list, in list order, as a new last row
// of the list box, and its id to the array. The array is not cleared first. Nothing for a null
// list. The second form deletes the list afterwards.
void fill_component_list_box(TDialog& dialog, Component_Id_Array& ids, const Qx_List* components,
                             int list_box_id);
void fill_component_list_box(TDialog& dialog, Component_Id_Array& ids,
                             std::unique_ptr<Qx_List> components, int list_box_id);

// Deletes the selected rows of the list box together with the ids at their positions, walking
// from the first row (a deleted row's successor takes its place); answers the deleted ids in
// row order.
std::vector<std::uint32_t> delete_selected_entries(TDialog& dialog, Component_Id_Array& ids,
                                                   int list_box_id);

// Loads a component by id with one reference for the caller; null when it does not load.
using Component_Loader = std::function<Qx_Ref<Qx_Component>(std::uint32_t id)>;

// One side of a move: a list box and its id array.
struct Component_List_Side {
    int list_box_id;
    Component_Id_Array& ids;
};

// The moves between the list boxes of eligible components and of chosen ones, which keep the
// caller's list of chosen components in step with the chosen list box. Each takes the selected
// rows of `from` (with their ids), loads each component by id and appends it to `to`; a row
// whose id is 0 or whose component does not load leaves `from` without reaching `to`.
// - move_to_chosen: the loaded components go to the end of `chosen`, in row order.
// - move_from_chosen: each moved component is taken out of `chosen` by id; an owning list's
//   reference is given back.
// Both update the horizontal extents of the two list boxes.
void move_to_chosen(TDialog& dialog, Component_List_Side from, Component_List_Side to,
                    const Component_Loader& load, Qx_List& chosen);
void move_from_chosen(TDialog& dialog, Component_List_Side from, Component_List_Side to,
                      const Component_Loader& load, Qx_List& chosen);
