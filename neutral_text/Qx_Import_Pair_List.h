#pragma once

#include "model/Qx_Arena.h"
#include "model/Qx_Id_Map.h"
#include "model/Qx_List.h"
#include "model/W_TList.h"
#include "platform/common/Text_Hash.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

// A number the text gave an item and the id of the component it became in this project.
struct Qx_Import_XRef {
    std::uint32_t new_id = 0;
    std::int32_t old_number = 0;
};

// The id pairs of one kind of item for one text or database (the number or key the source gave
// an item -> the id of its component here), newest pair first, with an index from each number
// to its newest pair, so a lookup costs the same however long the source is. Every importer
// speaks to its pairs through this one vocabulary. Callers may
// walk the pairs and change a pair's new_id in place (the index holds the pair itself, so the
// lookups see the change); a pair's old_number never changes once added.
class Qx_Import_Pair_List {
public:
    Qx_Import_Pair_List() { list_.use_arena(&arena_); }
    Qx_Import_Pair_List(const Qx_Import_Pair_List&) = delete;
    Qx_Import_Pair_List& operator=(const Qx_Import_Pair_List&) = delete;

    W_TNode<Qx_Import_XRef>* head() const { return list_.head(); }
    int count() const { return list_.count(); }

    // Puts the pair in front, where it answers for its number; a failed allocation adds nothing.
    void add(std::uint32_t id, std::int32_t number);
    // The id of the newest pair for number, 0 when there is none.
    std::uint32_t new_id_for(std::int32_t number) const;
    bool contains(std::int32_t number) const { return newest_.get(key_of(number)) != nullptr; }
    // The number of the newest pair holding id, 0 when there is none. Walks the pairs: for the
    // few lookups by component rather than by number.
    std::int32_t old_number_for(std::uint32_t id) const;
    // Drops the newest pair holding both id and number; an older pair for the number, if any,
    // answers for it again. False when there is no such pair.
    bool remove(std::uint32_t id, std::int32_t number);
    void clear();

private:
    // Numbers are keyed as unsigned: the sources number their items from 1 up, and the rare
    // negative mark lands far past them, where the index keeps it apart.
    static std::uint32_t key_of(std::int32_t number) { return static_cast<std::uint32_t>(number); }

    // The pairs and their nodes lie side by side in the arena, not one by one among the
    // components a read makes: a large read's pairs would otherwise leave the memory of every
    // component freed after it in pieces too small for anything but another small object. A
    // pair removed stays there until the list is cleared.
    Qx_Arena arena_;
    W_TList<Qx_Import_XRef> list_{false};
    Qx_Id_Map<const Qx_Import_XRef*> newest_;
};

// The names of one kind of existing item in list order (the callers fill it in name order),
// with an index from each name to its first entry, which is the one a lookup answers.
// Entries are owned and their names never change once appended.
class Qx_Import_Name_List {
public:
    Qx_Import_Name_List() = default;
    Qx_Import_Name_List(const Qx_Import_Name_List&) = delete;
    Qx_Import_Name_List& operator=(const Qx_Import_Name_List&) = delete;

    W_TNode<Qx_Name_XRef>* head() const { return list_.head(); }
    int count() const { return list_.count(); }

    // Takes the entry; it is destroyed at once when the list cannot hold it. Null is ignored.
    void append(Qx_Name_XRef* entry);
    // A new entry for name, cut to the entry's width, and id.
    void append(std::string_view name, std::uint32_t id);
    // The first entry whose name is exactly name, null when there is none.
    const Qx_Name_XRef* find(std::string_view name) const;
    void clear();

private:
    W_TList<Qx_Name_XRef> list_{true};
    Text_Map<const Qx_Name_XRef*> first_;
};

// The generic pools, in the order properties, constraints, sources, notes.
enum class Qx_Pool_Kind : int { property = 0, constraint = 1, source = 2, note = 3 };

// The name lists and id pairs of the generic pools that a reader's services keep for its
// sections, one of each by pool.
class Qx_Pool_Lists {
public:
    using Pool_Kind = Qx_Pool_Kind;

    Qx_Import_Pair_List& pairs(Pool_Kind kind) { return pairs_[static_cast<std::size_t>(kind)]; }
    const Qx_Import_Pair_List& pairs(Pool_Kind kind) const {
        return pairs_[static_cast<std::size_t>(kind)];
    }
    Qx_Import_Name_List& names(Pool_Kind kind) { return names_[static_cast<std::size_t>(kind)]; }
    const Qx_Import_Name_List& names(Pool_Kind kind) const {
        return names_[static_cast<std::size_t>(kind)];
    }

private:
    std::array<Qx_Import_Pair_List, 4> pairs_;
    std::array<Qx_Import_Name_List, 4> names_;
};
