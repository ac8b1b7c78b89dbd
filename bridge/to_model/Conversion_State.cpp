/*
 * Holds the conversion's one shared state, built on the first call.
 */
#include "bridge/to_model/Conversion_State.h"

namespace fw {

Conversion_State& conversion_state() {
    static Conversion_State state;
    return state;
}

} // namespace fw
