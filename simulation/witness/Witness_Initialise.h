#pragma once

#include "simulation/witness/Witness_Lines.h"

// The INITIALISE section: the start values of the random streams and of the generated
// variables.
class Witness_Initialise : public Witness_Lines {
public:
    using Witness_Lines::Witness_Lines;

    void write_initialise_section();
};
