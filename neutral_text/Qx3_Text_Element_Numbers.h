#pragma once

#include "neutral_text/Qx3_Text_Section.h"
#include "neutral_text/Qx_Text_Source.h"

#include <cstdint>
#include <string_view>

class Qx_Component;
class Qx3_Import_Context;

// The numbers a text gives the elements of its diagram blocks (occurrences, junctions, links,
// arcs, referents), which the diagram, link and referent readers share: each number names one
// element, tied to it through the element pairs of the import context, and a link or referent
// names its ends by those numbers.
class Qx3_Text_Element_Numbers {
public:
    explicit Qx3_Text_Element_Numbers(const Qx3_Text_Section& section)
        : text_(section.text), cx_(section.cx), version_(section.version) {}

    // A diagram block starts: texts before 2.1 number elements per diagram only, so their
    // numbers start again.
    void start_diagram();
    // Whether a number names the same element in every later block of the text (2.1 on).
    bool numbers_span_text() const;
    // Ties element to the number after the current line's last "#".
    void register_element_number(const Qx_Component& element);
    // The number of a new element entry, or 0 after reporting a number that is missing or
    // already taken by an element of this text.
    std::int32_t new_element_number(std::int32_t number);
    // Reads a list of numbered element entries up to "End <list>": each line that starts with
    // entry and carries a new element number goes to read(number), then the counts show.
    template <class Read>
    void read_element_list(std::string_view list, std::string_view entry, Read read) {
        while (text_.next_line() && !text_.is_end_of(list)) {
            if (!text_.starts_with(entry)) {
                continue;
            }
            if (const std::int32_t number =
                    new_element_number(text_.number_in(text_.current_line()))) {
                read(number);
                text_.show_counts();
            }
        }
    }

private:
    Qx_Text_Source& text_;
    Qx3_Import_Context& cx_;
    const Qx3_Text_Version& version_;
};
