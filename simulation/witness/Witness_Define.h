#pragma once

#include "simulation/witness/Witness_Lines.h"

// The header and the DEFINE section: every element of the model declared before the later
// sections refer to it.
class Witness_Define : public Witness_Lines {
public:
    using Witness_Lines::Witness_Lines;

    // The header lines before the DEFINE section.
    void write_header();
    void write_define_section();

private:
    void define_parts();
    void define_machines();
    void define_dedicated_machines();
    void define_labor();
    void define_buffers();
    void define_variables();
    void define_attributes();
    void define_part_attributes();
    void define_files();
    void define_graphs();
};
