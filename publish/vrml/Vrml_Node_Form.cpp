/*
 * Cuts the text that a callback writes into fixed pieces around its varying numbers, so that put,
 * called only when usable is true after make, can repeat the text without running the callback.
 */
#include "publish/vrml/Vrml_Node_Form.h"

#include "publish/vrml/Vrml_Widget.h"
#include "publish/vrml/Vrml_Writer.h"

#include <sstream>

namespace {

// Numbers that write as themselves and occur in no node's own words.
constexpr Vrml_Node_Form::Numbers markers = {11111.0F, 22222.0F, 33333.0F};
constexpr Vrml_Node_Form::Numbers check = {44444.0F, 55555.0F, 66666.0F};

std::string sample(int indent, const Vrml_Node_Form::Nodes& nodes,
                   const Vrml_Node_Form::Numbers& numbers) {
    std::ostringstream text;
    {
        // The writer hands its buffer to the stream when it is destroyed, so this block must end
        // before the text is read.
        Vrml_Writer scratch(text);
        scratch.indent = indent;
        nodes(scratch, numbers);
    }
    return text.str();
}

} // namespace

void Vrml_Node_Form::make(int indent, std::size_t count, const Nodes& nodes) {
    usable_ = false;
    count_ = count;
    if (count > most_numbers) {
        return;
    }
    const std::string text = sample(indent, nodes, markers);
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string marker = vrml_text::number(markers[i]);
        // The search goes on behind the previous marker, so the numbers must be written in array
        // order.
        const std::size_t at = text.find(marker, start);
        if (at == std::string::npos) {
            return;
        }
        pieces_[i] = text.substr(start, at - start);
        start = at + marker.size();
    }
    pieces_[count] = text.substr(start);
    std::string joined = pieces_[0];
    for (std::size_t i = 0; i < count; ++i) {
        joined += vrml_text::number(check[i]) + pieces_[i + 1];
    }
    // A first number written twice leaves its second 11111 inside a piece where the new sample has
    // 44444, so the texts differ.
    usable_ = joined == sample(indent, nodes, check);
}

void Vrml_Node_Form::put(Qx_Text_Buffer& out, const Numbers& numbers) const {
    out << pieces_[0];
    for (std::size_t i = 0; i < count_; ++i) {
        vrml_text::append_number(out, numbers[i]);
        out << pieces_[i + 1];
    }
}
