#pragma once

#include <array>
#include <cstdint>

// One of ten multiplicative congruential streams shared by the whole program. The states
// start from a fixed table and carry on from one cost analysis to the next for as long as the
// program runs; nothing reseeds them, so the first analysis after start-up draws the same
// numbers for the same choice of streams. Not thread-safe: every draw runs on the window
// thread.
//
// Step: s' = ((s * 16807) mod 2^32) mod 214783647, draw = s' / 214783647. The modulus has
// nine digits (not 2^31 - 1): the sequences analyses reproduce depend on it. A state that reaches 0
// stays 0 and draws 0.0 from then on.
class LCGRandom {
public:
    static constexpr std::uint32_t multiplier = 16807;
    static constexpr std::uint32_t modulus = 214783647;
    static constexpr double scale = 1.0 / modulus;
    static constexpr int stream_count = 10;
    static constexpr std::array<std::uint32_t, stream_count> initial_states = {
        0x19915B03, 0x747CA1D3, 0x444966AB, 0x6D6B0F01, 0x2F55F343,
        0x4F3F09D9, 0x0BF35661, 0x25C744EB, 0x540D1483, 0x4C71FCF3};

    LCGRandom() = default;
    virtual ~LCGRandom();

    // Selects a stream; 0 for any index outside 1 to 9. Answers 1.
    int set_stream(int index);
    int stream() const { return stream_; }
    // Advances the selected stream; a double in [0, 1).
    double next_uniform();

    // An index outside 0 to 9 is a programmer error: 0, and nothing set.
    static std::uint32_t state(int stream);
    // Puts every stream back to its start-up state. Only tests call these two: a program run
    // never reseeds.
    static void restore_initial_states();
    static void set_state(int stream, std::uint32_t value);

private:
    int stream_ = 0;
};
