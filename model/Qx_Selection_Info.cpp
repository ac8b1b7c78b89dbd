/*
 * Maintains a selection as an id array with a rectangle, and supplies text comparators, list
 * filters, a bounded copy and rectangle tests. The comparators and the creator filter go through
 * compare_text_nocase, so they agree on which texts are equal. The filters check is_a before they
 * cast a component down.
 */
#include "model/Qx_Selection_Info.h"

#include "model/Qx_Component.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Property_Use.h"

#include <algorithm>
#include <cstring>

namespace {

int fold(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

// The quicksort in Qx_Sort.h tests for exactly -1 or 1, so a raw difference such as -3 for "a"
// against "d" would pass as equal there.
int sign_of(int value) {
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

void Qx_Selection_Info::clear() {
    selected_ids_.clear();
    left = top = right = bottom = 0;
}

int Qx_Selection_Info::select_only(std::uint32_t id) {
    clear();
    return selected_ids_.add(id);
}

// The answer 0 covers both an empty selection and one of several ids.
std::uint32_t Qx_Selection_Info::single_id() const {
    return selected_ids_.used() == 1 ? selected_ids_.item_at(0) : 0;
}

bool Qx_Selection_Info::contains(std::uint32_t id) const {
    return selected_ids_.index_of(id, true) >= 0;
}

void Qx_Selection_Info::deselect(std::uint32_t id) {
    // Compacting matters to single_id, which reads slot 0: with 5 and 8 selected, taking out 5
    // moves 8 to the front. The rectangle keeps its old values.
    selected_ids_.remove_value(id, true);
}

// The first differing folded byte decides; when one text is a prefix of the other, the shorter
// sorts first, so "AB" against "abc" gives -1.
int compare_text_nocase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int d =
            fold(static_cast<unsigned char>(a[i])) - fold(static_cast<unsigned char>(b[i]));
        if (d != 0) {
            return d;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

void compare_component_names(int& result, const Qx_Component* a, const Qx_Component* b) {
    result = (a == nullptr || b == nullptr)
                 ? 0
                 : sign_of(compare_text_nocase(a->name_text(), b->name_text()));
}

void compare_strings_nocase(int& result, const char* a, const char* b) {
    result = (a == nullptr || b == nullptr) ? 0 : sign_of(compare_text_nocase(a, b));
}

bool is_used_pool_item(const Qx_Component* component, const void* /*unused*/) {
    return component != nullptr && component->is_a(Qx_Pool_Item::type_name) &&
           static_cast<const Qx_Pool_Item*>(component)->is_used();
}

bool is_unused_pool_item(const Qx_Component* component, const void* /*unused*/) {
    return component != nullptr && component->is_a(Qx_Pool_Item::type_name) &&
           !static_cast<const Qx_Pool_Item*>(component)->is_used();
}

bool component_creator_matches(const Qx_Component* component, const void* text) {
    if (component == nullptr || !component->is_a(Qx_Named_Component::type_name)) {
        return false;
    }
    const std::string& creator = static_cast<const Qx_Named_Component*>(component)->creator();
    const auto* wanted = static_cast<const char*>(text);
    // A null or empty wanted text selects the components that have no creator.
    if (wanted == nullptr || *wanted == '\0') {
        return creator.empty();
    }
    return compare_text_nocase(creator, wanted) == 0;
}

// Unlike the other filters, this one keeps null and components of other classes; only a property
// use whose name starts with '@' is dropped.
bool is_not_hidden_property_use(const Qx_Component* component, const void* /*unused*/) {
    if (component == nullptr || !component->is_a(Qx_Property_Use::type_name)) {
        return true;
    }
    const std::string& name = static_cast<const Qx_Property_Use*>(component)->name();
    return name.empty() || name.front() != '@';
}

std::size_t copy_string_bounded(char* destination, const char* source, std::size_t size) {
    if (source == nullptr) {
        destination[0] = '\0';
        return 0;
    }
    const std::size_t length = std::strlen(source);
    // A size of 0 would wrap around here. With size 4, "abc" fits and answers 3, while "abcd" is
    // cut to "abc" and answers 4.
    const std::size_t kept = std::min(length, size - 1);
    std::memcpy(destination, source, kept);
    destination[kept] = '\0';
    return length > kept ? size : kept;
}

bool rects_overlap(const Qx_Rect& a, const Qx_Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Both bounds are exclusive, so a rectangle one unit wide contains no point at all.
bool point_in_rect(std::int32_t x, std::int32_t y, const Qx_Rect& rect) {
    return rect.left < x && x < rect.right && rect.top < y && y < rect.bottom;
}
