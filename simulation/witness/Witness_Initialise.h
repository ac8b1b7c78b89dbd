#pragma once

#include "simulation/witness/Witness_Lines.h"

// The INITIALISE section: the start values of the random streams and of the generated
// variables.
class Witness_Initialise : public Witness_Lines {
public:
    explicit Witness_Initialise(Witness_Context& context) : Witness_Lines(context) {}

    void write_initialise_section();
};
