#pragma once

#include "model/Qx_Text_Buffer.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>

class Vrml_Writer;

// The text some nodes write at one indentation, cut at the numbers that vary from use to use:
// a scene holds tens of thousands of segments and labels that differ only in a few numbers.
// The nodes write their text once with marker numbers, and each use puts its own numbers
// between the pieces. A form is usable only when a second set of markers put between its
// pieces gives what the nodes write with them; otherwise the caller writes the nodes.
class Vrml_Node_Form {
public:
    static constexpr std::size_t most_numbers = 3;
    using Numbers = std::array<float, most_numbers>;
    // Writes the nodes with the given numbers (the first `count` of them vary).
    using Nodes = std::function<void(Vrml_Writer&, const Numbers&)>;

    // Makes the form of the nodes at the indentation.
    void make(int indent, std::size_t count, const Nodes& nodes);
    bool usable() const { return usable_; }
    // The nodes' text with these numbers.
    void put(Qx_Text_Buffer& out, const Numbers& numbers) const;

private:
    std::array<std::string, most_numbers + 1> pieces_;
    std::size_t count_ = 0;
    bool usable_ = false;
};
