#pragma once

#include "simulation/witness/Witness_Lines.h"

class Witness_Lookups;

// The header and the DEFINE section: every element of the model declared before the later
// sections refer to it.
class Witness_Define : public Witness_Lines {
public:
    Witness_Define(Witness_Context& context, Witness_Lookups& lookups)
        : Witness_Lines(context), lookups_(lookups) {}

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

    Witness_Lookups& lookups_;
};
