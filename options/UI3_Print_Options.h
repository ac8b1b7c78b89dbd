#pragma once

#include "options/UI_Print_Options.h"

// The print options the program uses: the generic record's name, stream and block.
class UI3_Print_Options : public UI_Print_Options {
public:
    UI3_Print_Options() {
        print_fields = 0;
        print_details = 0;
    }
};
