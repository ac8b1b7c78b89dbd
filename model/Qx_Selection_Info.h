#pragma once

#include "model/W_TArray.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class Qx_Component;

// The selected elements of a diagram window, by id in the order selected, and the rectangle
// around them in display coordinates (all 0 when nothing is selected).
class Qx_Selection_Info {
public:
    static constexpr int initial_capacity = 10;
    static constexpr int grow_step = 10;

    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    void clear();
    // Clears, then selects id; answers the slot it took.
    int select_only(std::uint32_t id);
    // The id when exactly one is selected, else 0.
    std::uint32_t single_id() const;
    bool contains(std::uint32_t id) const;
    void deselect(std::uint32_t id);
    int count() const { return selected_ids_.used(); }
    Id_Array& selected_ids() { return selected_ids_; }
    const Id_Array& selected_ids() const { return selected_ids_; }

private:
    Id_Array selected_ids_{initial_capacity, grow_step, 0};
};

struct Qx_Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// Case-insensitive comparison of 8-bit texts (ASCII letters fold); <0, 0 or >0.
int compare_text_nocase(std::string_view a, std::string_view b);

// Comparators: -1, 0 or 1 into result; 0 when either side is null.
void compare_component_names(int& result, const Qx_Component* a, const Qx_Component* b);
void compare_strings_nocase(int& result, const char* a, const char* b);

// Filters for Qx_List::retain_if (argument: the creator text, or unused).
bool is_used_pool_item(const Qx_Component* component, const void* unused = nullptr);
bool is_unused_pool_item(const Qx_Component* component, const void* unused = nullptr);
bool component_creator_matches(const Qx_Component* component, const void* text);
bool is_not_hidden_property_use(const Qx_Component* component, const void* unused = nullptr);

// Copies at most size - 1 characters and a NUL into destination (size >= 1); answers the
// number copied, or size when source was longer and was cut. A null source gives "" and 0.
std::size_t copy_string_bounded(char* destination, const char* source, std::size_t size);

// Rectangles that only touch do not overlap; a point on an edge is outside.
bool rects_overlap(const Qx_Rect& a, const Qx_Rect& b);
bool point_in_rect(std::int32_t x, std::int32_t y, const Qx_Rect& rect);
