/*
 * Keeps the one Mpx_State that the conversion steps share, built on first call.
 */
#include "bridge/to_model/Mpx_State.h"

namespace fw {

Mpx_State& mpx_state() {
    static Mpx_State state;
    return state;
}

} // namespace fw
