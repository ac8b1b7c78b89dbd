/*
 * Fills list boxes with component names and moves selected rows between two of them, keeping an id
 * array paired with each box. A move deletes the selected rows and their ids first, loads the
 * components again from those ids, appends them to the other box and then updates the chosen list.
 * The ids answered by the deletion are what links these steps, since the rows are gone by then.
 */
#include "shell/Component_List_Box.h"

#include "model/Qx_Component.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "shell/Scroll_List_Horiz.h"

#include <string>

namespace {

// The components of the ids, each with one reference held by the answered owning list.
std::unique_ptr<Qx_List> load_components(const std::vector<std::uint32_t>& ids,
                                         const Component_Loader& load) {
    auto loaded = std::make_unique<Qx_List>(true);
    for (const std::uint32_t id : ids) {
        if (id == 0) {
            continue;
        }
        loaded->append(load(id));
    }
    return loaded;
}

void update_extents(TDialog& dialog, const Component_List_Side& from,
                    const Component_List_Side& to) {
    Scroll_List_Horiz::update_horizontal_extent(dialog, from.list_box_id);
    Scroll_List_Horiz::update_horizontal_extent(dialog, to.list_box_id);
}

} // namespace

void fill_component_list_box(TDialog& dialog, Component_Id_Array& ids, const Qx_List* components,
                             int list_box_id) {
    TListBox* list = dialog.list_box(list_box_id);
    if (components == nullptr || list == nullptr) {
        return;
    }
    Qx_List_Iterator it(*components);
    while (Qx_Component* component = it.next_item()) {
        // The id goes in before the row, so when the array refuses it the fill stops with no
        // unpaired row in the box.
        if (ids.add(component->id()) < 0) {
            return;
        }
        const std::string name = component->name_text();
        list->AddString(name.c_str());
    }
}

void fill_component_list_box(TDialog& dialog, Component_Id_Array& ids,
                             std::unique_ptr<Qx_List> components, int list_box_id) {
    fill_component_list_box(dialog, ids, components.get(), list_box_id);
}

std::vector<std::uint32_t> delete_selected_entries(TDialog& dialog, Component_Id_Array& ids,
                                                   int list_box_id) {
    std::vector<std::uint32_t> deleted;
    TListBox* list = dialog.list_box(list_box_id);
    if (list == nullptr) {
        return deleted;
    }
    int row = 0;
    // The count is read again on each pass because deletions shrink it, and row advances only past
    // unselected rows. With A and B selected in A, B, C, row 0 is deleted twice, then C is skipped
    // and the loop ends at row 1.
    while (row < list->GetCount()) {
        if (!list->GetSel(row)) {
            ++row;
            continue;
        }
        deleted.push_back(ids.remove_at(row, true));
        list->DeleteString(row);
    }
    return deleted;
}

void move_to_chosen(TDialog& dialog, Component_List_Side from, Component_List_Side to,
                    const Component_Loader& load, Qx_List& chosen) {
    const std::vector<std::uint32_t> moved =
        delete_selected_entries(dialog, from.ids, from.list_box_id);
    std::unique_ptr<Qx_List> loaded = load_components(moved, load);
    fill_component_list_box(dialog, to.ids, loaded.get(), to.list_box_id);
    // This hands the list over and must follow the fill, which still reads through loaded.
    chosen.take_all(std::move(loaded));
    update_extents(dialog, from, to);
}

void move_from_chosen(TDialog& dialog, Component_List_Side from, Component_List_Side to,
                      const Component_Loader& load, Qx_List& chosen) {
    const std::vector<std::uint32_t> moved =
        delete_selected_entries(dialog, from.ids, from.list_box_id);
    const std::unique_ptr<Qx_List> loaded = load_components(moved, load);
    fill_component_list_box(dialog, to.ids, loaded.get(), to.list_box_id);
    Qx_List_Iterator it(*loaded);
    while (Qx_Component* component = it.next_item()) {
        Qx_Component* removed = chosen.remove_by_id(component->id());
        // The reference an owning list held is now nobody's, so it is adopted and released here. A
        // list that does not own its items has none to give back.
        if (removed != nullptr && chosen.owns_items()) {
            Qx_Ref<Qx_Component>::adopt(removed).reset();
        }
    }
    update_extents(dialog, from, to);
}
