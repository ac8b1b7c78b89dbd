/*
 * Draws uniform pseudo-random numbers from one table of states shared by all LCGRandom objects; an
 * object itself holds only the index of its stream. Two objects set to the same stream therefore
 * take turns in one sequence. The table is copied from the initial states at the first call that
 * needs it.
 */
#include "costing/LCGRandom.h"

#include <cassert>

namespace {

std::array<std::uint32_t, LCGRandom::stream_count>& stream_states() {
    static std::array<std::uint32_t, LCGRandom::stream_count> states = LCGRandom::initial_states;
    return states;
}

bool valid_stream(int index) {
    return index >= 0 && index < LCGRandom::stream_count;
}

} // namespace

LCGRandom::~LCGRandom() = default;

int LCGRandom::set_stream(int index) {
    stream_ = (index >= 1 && index < stream_count) ? index : 0;
    return 1;
}

double LCGRandom::next_uniform() {
    std::uint32_t& s = stream_states()[static_cast<std::size_t>(stream_)];
    // Unsigned 32-bit arithmetic drops the bits above 32 of the product, as the stored
    // sequences expect.
    const std::uint32_t product = s * multiplier;
    // The remainder is below modulus whatever state was set before, so the draw stays below 1.0.
    s = product % modulus;
    return s * scale;
}

std::uint32_t LCGRandom::state(int stream) {
    assert(valid_stream(stream));
    return valid_stream(stream) ? stream_states()[static_cast<std::size_t>(stream)] : 0;
}

void LCGRandom::restore_initial_states() {
    stream_states() = initial_states;
}

void LCGRandom::set_state(int stream, std::uint32_t value) {
    assert(valid_stream(stream));
    if (valid_stream(stream)) {
        stream_states()[static_cast<std::size_t>(stream)] = value;
    }
}
