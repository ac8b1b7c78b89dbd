/*
 * Keeps element numbers unique by checking new ones against the import context's element pairs,
 * which are emptied at a diagram's start when numbers do not span the text.
 */
#include "neutral_text/Qx3_Text_Element_Numbers.h"

#include "model/Qx_Component.h"
#include "neutral_text/Qx3_Import_Context.h"

#include <cstdint>

namespace {

constexpr std::int32_t msg_bad_number = 17;

} // namespace

void Qx3_Text_Element_Numbers::start_diagram() {
    if (!numbers_span_text()) {
        cx_.element_pairs.clear();
    }
}

bool Qx3_Text_Element_Numbers::numbers_span_text() const {
    // Version 2.0 gives false; 2.1 and 3.0 give true.
    return version_.major > 2 || (version_.major == 2 && version_.minor != 0);
}

// Only checks the number: the caller adds the pair once the element exists.
std::int32_t Qx3_Text_Element_Numbers::new_element_number(std::int32_t number) {
    if (number == 0 || cx_.element_pairs.contains(number)) {
        text_.add_message(msg_bad_number, nullptr, Qx_Text_Source::text_severity);
        return 0;
    }
    return number;
}

void Qx3_Text_Element_Numbers::register_element_number(const Qx_Component& element) {
    if (const std::int32_t number =
            new_element_number(text_.number_after_hash(text_.current_line(), true))) {
        cx_.element_pairs.add(element.id(), number);
    }
}
