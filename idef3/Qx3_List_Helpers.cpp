#include "idef3/Qx3_List_Helpers.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"

namespace {

template <class Use, class Item, class Load>
std::unique_ptr<Qx_TList<Item>> items_of(const Qx_List& list, Load item_of) {
    auto items = std::make_unique<Qx_TList<Item>>(true);
    for (int i = 0; i < list.count(); ++i) {
        const Use* use = element_as<Use>(list.item_at(i));
        if (use == nullptr) {
            continue;
        }
        if (Qx_Ref<Item> item = item_of(*use)) {
            items->append(std::move(item));
        }
    }
    return items;
}

template <class T> std::unique_ptr<Qx_TList<T>> retyped(std::unique_ptr<Qx_List> list) {
    auto typed = std::make_unique<Qx_TList<T>>(true);
    if (list) {
        typed->take_all(std::move(list));
    }
    return typed;
}

void take_pool_items(Qx_List& into, Qx_Pool& pool) {
    into.take_all(pool.make_item_list(true, nullptr));
}

// Every diagram of the list, each followed by the elements placed in it.
template <class Diagram>
void take_diagrams(Qx_List& into, std::unique_ptr<Qx_TList<Diagram>> diagrams) {
    while (diagrams->count() > 0) {
        Diagram* diagram = diagrams->remove_at(0);
        std::unique_ptr<Qx_List> elements = diagram->linkables(false);
        into.append(diagram);
        into.take_all(std::move(elements));
    }
}

} // namespace

std::unique_ptr<Qx_TList<Qx3_UOB>> uobs_of_uses(const Qx_List& list) {
    return items_of<Qx3_Uob_Use, Qx3_UOB>(list, [](const Qx3_Uob_Use& use) { return use.uob(); });
}

std::unique_ptr<Qx_TList<Qx3_State>> states_of_uses(const Qx_List& list) {
    return items_of<Qx3_State_Use, Qx3_State>(list,
                                              [](const Qx3_State_Use& use) { return use.state(); });
}

std::unique_ptr<Qx_TList<Qx3_Object>> objects_of_object_uses(const Qx_List& list) {
    return items_of<Qx3_Object_Use, Qx3_Object>(
        list, [](const Qx3_Object_Use& use) { return use.object(); });
}

void sort_uob_uses(Qx_List& list, Qx_Compare compare) {
    const auto loaded = uobs_of_uses(list);
    if (loaded) {
        list.sort(compare);
    }
}

void sort_state_uses(Qx_List& list, Qx_Compare compare) {
    const auto loaded = states_of_uses(list);
    if (loaded) {
        list.sort(compare);
    }
}

std::unique_ptr<Qx_TList<Qx3_Link>> as_link_list(std::unique_ptr<Qx_List> list) {
    return retyped<Qx3_Link>(std::move(list));
}

std::unique_ptr<Qx_TList<Qx3_Linkable>> as_linkable_list(std::unique_ptr<Qx_List> list) {
    return retyped<Qx3_Linkable>(std::move(list));
}

std::unique_ptr<Qx_List> attachable_components(Qx3_Project& project) {
    auto list = std::make_unique<Qx_List>(true);
    take_pool_items(*list, project.uob_pool());
    take_pool_items(*list, project.object_pool());
    take_pool_items(*list, project.state_pool());
    take_diagrams(*list, project.list_all_process_flows());
    const std::unique_ptr<Qx_TList<Qx_Pool_Item>> objects =
        project.object_pool().make_item_list(true, nullptr);
    for (int i = 0; i < objects->count(); ++i) {
        if (auto* object = element_as<Qx3_Object>(objects->item_at(i))) {
            list->take_all(object->object_uses());
        }
    }
    take_diagrams(*list, project.list_all_ostns());
    return list;
}
