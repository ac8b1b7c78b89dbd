#pragma once

#include "model/Qx_List.h"
#include "model/Qx_Record_Fields.h"
#include "model/Qx_Ref.h"
#include "model/W_TArray.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// Small helpers the IDEF3 classes share for their record fields and id lists.
namespace qx3 {

// Reads the count at count_offset and that many ids at position into ids; -1 when either
// does not hold up (also when position is already -1).
[[nodiscard]] inline long read_ids(std::span<const std::uint8_t> record, long position,
                                   std::size_t count_offset, Id_Array& ids) {
    std::uint32_t count = 0;
    if (position < 0 || !qx_record::get_u32(record, count_offset, count)) {
        return -1;
    }
    return qx_record::get_ids(record, static_cast<std::size_t>(position), count, ids);
}

// A stored text that, when empty, leaves the field as the class made it.
template <class C, std::string C::*Member>
void set_unless_empty(C& component, std::string_view text) {
    if (!text.empty()) {
        (component.*Member).assign(text);
    }
}

inline std::size_t ids_size(const Id_Array& ids) {
    return qx_record::u32_size * static_cast<std::size_t>(ids.used());
}

// A new owning list of the components of ids that load, each with the list's reference; in
// id order, or reversed when at_front is set (each put at the head). ahead(id) is told of each
// id a few loads before it is loaded.
template <class T, class Load, class Ahead>
std::unique_ptr<Qx_TList<T>> load_list_with(const Id_Array& ids, Load load, bool at_front,
                                            Ahead ahead) {
    constexpr int ahead_distance = 8;
    auto list = std::make_unique<Qx_TList<T>>(true);
    list->reserve(ids.used());
    for (int i = 0; i < ids.used(); ++i) {
        if (i + ahead_distance < ids.used()) {
            ahead(ids[i + ahead_distance]);
        }
        Qx_Ref<T> item = load(ids[i]);
        if (!item) {
            continue;
        }
        if (at_front) {
            list->insert_at(std::move(item), 0);
        } else {
            list->append(std::move(item));
        }
    }
    return list;
}

template <class T, class Load>
std::unique_ptr<Qx_TList<T>> load_list(const Id_Array& ids, Load load, bool at_front) {
    return load_list_with<T>(ids, load, at_front, [](std::uint32_t) {});
}

// As load_list, for the long lists of a diagram whose components are met cold: the memory of
// the cached component of each id is asked for from project a few loads before it is loaded
// (Qx_Project::prefetch_cached).
template <class T, class Project, class Load>
std::unique_ptr<Qx_TList<T>> load_list_ahead(const Project& project, const Id_Array& ids, Load load,
                                             bool at_front) {
    return load_list_with<T>(ids, load, at_front,
                             [&project](std::uint32_t id) { project.prefetch_cached(id); });
}

} // namespace qx3
