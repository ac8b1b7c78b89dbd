/*
 * Orders IDEF3 components for list sorts and supplies the case-blind name comparison that the name
 * sorts use. The three name comparators share one template that loads the item behind both uses,
 * copies the names out and compares them folded; they differ only in the use type and the accessor
 * passed in. The number comparator loads both processes itself, while the pool comparator ranks
 * components by class and loads nothing. Results go out through the first parameter, set to 0
 * before anything is checked, so an early return reads as not comparable.
 */
#include "idef3/Qx3_Compare.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Ref.h"
#include "platform/common/Ascii_Case.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace {

// The name of the item a use stands for (loaded through item_of, released at once); false
// when the component is not a Use or its item does not load.
template <class Use, class Item, class Load>
bool item_name(const Qx_Component* component, Load item_of, std::string& out) {
    const Use* use = element_as<Use>(component);
    if (use == nullptr) {
        return false;
    }
    const Qx_Ref<Item> item = item_of(*use);
    if (!item) {
        return false;
    }
    // The name is copied because the reference to its item is dropped when the function returns.
    out = item->name();
    return true;
}

// Use and Item appear in no parameter type, so callers have to spell them out; Load is deduced
// from the lambda.
template <class Use, class Item, class Load>
void compare_by_item_name(int& result, const Qx_Component* a, const Qx_Component* b, Load item_of) {
    result = 0;
    std::string first;
    std::string second;
    if (item_name<Use, Item>(a, item_of, first) && item_name<Use, Item>(b, item_of, second)) {
        result = qx3::compare_names_folded(first.c_str(), second.c_str());
    }
}

int kind_rank(const Qx_Component& component) {
    static constexpr std::array<std::string_view, 9> ranked = {
        "Qx_Unknown",  "Qx_Note",   "Qx_Source",  "Qx3_Fact", "Qx_Constraint",
        "Qx_Property", "Qx3_State", "Qx3_Object", "Qx3_UOB"};
    // The first match wins and its index plus one is the rank: a source matches at index 2 and
    // ranks 3. Reordering the array changes the sort order.
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        if (component.is_a(ranked[i])) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

} // namespace

// Both pointers must be valid zero-terminated strings. A name sorts before a longer one that
// begins with it: for "Ab" and "abc" the third pair is 0 against 'c', giving -1.
int qx3::compare_names_folded(const char* a, const char* b) {
    for (;; ++a, ++b) {
        // Going through unsigned char keeps bytes above 127 positive, so they sort after the ASCII
        // letters even where plain char is signed.
        const int x = static_cast<unsigned char>(ascii::lower(*a));
        const int y = static_cast<unsigned char>(ascii::lower(*b));
        if (x != y) {
            return x < y ? -1 : 1;
        }
        if (x == 0) {
            return 0;
        }
    }
}

void compare_uses_by_uob_number(int& result, const Qx_Component* a, const Qx_Component* b) {
    result = 0;
    const auto* use_a = element_as<Qx3_Uob_Use>(a);
    const auto* use_b = element_as<Qx3_Uob_Use>(b);
    if (use_a == nullptr || use_b == nullptr) {
        return;
    }
    const Qx_Ref<Qx3_UOB> first = use_a->uob();
    const Qx_Ref<Qx3_UOB> second = use_b->uob();
    if (first && second) {
        result = first->uob_number() < second->uob_number() ? -1 : 1;
    }
}

void compare_uses_by_uob_name(int& result, const Qx_Component* a, const Qx_Component* b) {
    compare_by_item_name<Qx3_Uob_Use, Qx3_UOB>(result, a, b,
                                               [](const Qx3_Uob_Use& use) { return use.uob(); });
}

void compare_state_uses_by_state_name(int& result, const Qx_Component* a, const Qx_Component* b) {
    compare_by_item_name<Qx3_State_Use, Qx3_State>(
        result, a, b, [](const Qx3_State_Use& use) { return use.state(); });
}

void compare_object_uses_by_object_name(int& result, const Qx_Component* a, const Qx_Component* b) {
    compare_by_item_name<Qx3_Object_Use, Qx3_Object>(
        result, a, b, [](const Qx3_Object_Use& use) { return use.object(); });
}

void compare_pool_items_by_kind(int& result, const Qx_Component* a, const Qx_Component* b) {
    result = 0;
    if (a == nullptr || b == nullptr) {
        return;
    }
    const int first = kind_rank(*a);
    const int second = kind_rank(*b);
    if (first != second) {
        result = first < second ? -1 : 1;
    }
}
