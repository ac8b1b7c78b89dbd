/*
 * Keeps the number-to-id pairs and the name entries of an import, each as a list with an index
 * pointing into it. New pairs go to the front and take over the index, so the newest answers;
 * names go to the end and the first of equal names answers. An entry is indexed once its list has
 * taken it.
 */
#include "neutral_text/Qx_Import_Pair_List.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The entry's name: at most its width, even when the terminator is missing.
std::string_view entry_name(const Qx_Name_XRef& entry) {
    return {entry.name, strnlen(entry.name, Qx_Name_XRef::name_width)};
}

} // namespace

void Qx_Import_Pair_List::add(std::uint32_t id, std::int32_t number) {
    void* const place = arena_.allocate(sizeof(Qx_Import_XRef), alignof(Qx_Import_XRef));
    if (place == nullptr) {
        return;
    }
    auto* const pair = new (place) Qx_Import_XRef{id, number};
    // An unchanged count means the list did not take the pair; indexing it anyway would let
    // lookups find a pair that no walk or remove() can reach.
    const int before = list_.count();
    list_.insert_at(pair, 0);
    if (list_.count() == before) {
        return;
    }
    newest_.set(key_of(number), pair);
}

// An id of 0 also stands for "no pair"; contains() tells the two apart.
std::uint32_t Qx_Import_Pair_List::new_id_for(std::int32_t number) const {
    const Qx_Import_XRef* found = newest_.get(key_of(number));
    return found == nullptr ? 0 : found->new_id;
}

std::int32_t Qx_Import_Pair_List::old_number_for(std::uint32_t id) const {
    for (const auto* node = list_.head(); node != nullptr; node = node->next) {
        if (node->item != nullptr && node->item->new_id == id) {
            return node->item->old_number;
        }
    }
    return 0;
}

bool Qx_Import_Pair_List::remove(std::uint32_t id, std::int32_t number) {
    Qx_Import_XRef* removed = list_.remove_first_if([id, number](const Qx_Import_XRef* pair) {
        return pair != nullptr && pair->new_id == id && pair->old_number == number;
    });
    if (removed == nullptr) {
        return false;
    }
    // The index changes only if it held the removed pair. After add(7, 5) and add(9, 5), remove(9,
    // 5) makes 7 answer for 5, while remove(7, 5) leaves 9 answering.
    if (newest_.get(key_of(number)) == removed) {
        // An older pair for the number answers again, or none (null forgets the number).
        const Qx_Import_XRef* older = list_.find_first_if([number](const Qx_Import_XRef* pair) {
            return pair != nullptr && pair->old_number == number;
        });
        newest_.set(key_of(number), older);
    }
    return true;
}

void Qx_Import_Pair_List::clear() {
    // The arena is reset last, since the index and the list still refer to memory inside it.
    newest_.clear();
    list_.clear();
    arena_.reset();
}

void Qx_Import_Name_List::append(Qx_Name_XRef* entry) {
    if (entry == nullptr) {
        return;
    }
    const int before = list_.count();
    list_.append(entry);
    if (list_.count() == before) {
        delete entry;
        return;
    }
    // try_emplace leaves an existing key alone, so a later duplicate is listed but not found by
    // name.
    first_.try_emplace(std::string(entry_name(*entry)), entry);
}

void Qx_Import_Name_List::append(std::string_view name, std::uint32_t id) {
    auto* entry = new (std::nothrow) Qx_Name_XRef;
    if (entry == nullptr) {
        return;
    }
    // The last byte is left for the terminator, so a longer name is indexed in its cut form.
    const std::size_t length = std::min(name.size(), Qx_Name_XRef::name_width - 1);
    std::memcpy(entry->name, name.data(), length);
    entry->id = id;
    append(entry);
}

const Qx_Name_XRef* Qx_Import_Name_List::find(std::string_view name) const {
    const auto found = first_.find(name);
    return found == first_.end() ? nullptr : found->second;
}

void Qx_Import_Name_List::clear() {
    first_.clear();
    list_.clear();
}
