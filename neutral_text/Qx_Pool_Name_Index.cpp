#include "neutral_text/Qx_Pool_Name_Index.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"

#include <utility>

Qx_Ref<Qx_Pool_Item> Qx_Pool_Name_Index::find(Qx_Pool& pool, std::string_view name) {
    Pool_Index& index = indexes_[&pool];
    // A second pass starts from a fresh index, in case an indexed item was renamed meanwhile.
    for (int pass = 0; pass < 2; ++pass) {
        update(pool, index, pass > 0);
        const auto found = index.first_ids.find(std::string(name));
        if (found == index.first_ids.end()) {
            return nullptr;
        }
        Qx_Ref<Qx_Component> component = project_.load_component(found->second);
        if (const auto* item = element_as<Qx_Pool_Item>(component.get());
            item && item->name() == name) {
            return ref_cast<Qx_Pool_Item>(std::move(component));
        }
    }
    return nullptr;
}

void Qx_Pool_Name_Index::update(Qx_Pool& pool, Pool_Index& index, bool rebuild) {
    const Id_Array& ids = pool.ids();
    const int used = ids.used();
    // Items are only appended while the index lives; anything else starts it again.
    if (rebuild || used < index.indexed ||
        (index.indexed > 0 && ids.item_at(index.indexed - 1) != index.last_id)) {
        index = Pool_Index{};
    }
    for (int i = index.indexed; i < used; ++i) {
        const std::uint32_t id = ids.item_at(i);
        index.last_id = id;
        if (id == 0) {
            continue;
        }
        const Qx_Ref<Qx_Component> component = project_.load_component(id);
        if (const auto* item = element_as<Qx_Pool_Item>(component.get())) {
            // The first item of a name stays the one the index answers.
            (void)index.first_ids.emplace(item->name(), id);
        }
    }
    index.indexed = used;
}
