// Expected draws were worked out by hand from the stream step and the generators' formulas
// (outside this code), starting from the start-up states.
#include "costing/Distribution_Functions.h"
#include "costing/LCGRandom.h"
#include "costing/Variate.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Checks the random streams and the value generators built on them against numbers worked out
// separately. The stream states are static and shared by every LCGRandom object, so the fixture
// puts the start-up states back both before and after each of its tests; otherwise an expected
// value would depend on which test ran earlier. Within a test the order of the calls matters for
// the same reason, because a sample moves its stream on for whoever draws next. The minimum and
// maximum modes answer a bound instead and leave the stream where it was.
class Streams : public ::testing::Test {
protected:
    void SetUp() override { LCGRandom::restore_initial_states(); }
    void TearDown() override { LCGRandom::restore_initial_states(); }
};

TEST_F(Streams, FirstDrawsOfEveryStream) {
    // Each row: the first three states after the start-up state.
    const std::array<std::array<std::uint32_t, 3>, LCGRandom::stream_count> expected = {{
        {152791328, 2268338, 112896399},
        {147067953, 17054401, 158505013},
        {143351984, 54220035, 98710552},
        {47403474, 208184935, 68636190},
        {10155779, 177482051, 85691263},
        {6605021, 199867195, 73953599},
        {131678578, 139784771, 15535285},
        {172508625, 34751928, 174179643},
        {5611672, 40168795, 162721152},
        {46156693, 84022207, 190205256},
    }};
    // The object only remembers which stream it is on, so a new one per round still works on the
    // shared states. Both the draw, which is the new state divided by 214783647, and the stored
    // state are compared.
    for (int stream = 0; stream < LCGRandom::stream_count; ++stream) {
        LCGRandom random;
        random.set_stream(stream);
        for (std::uint32_t state : expected[static_cast<std::size_t>(stream)]) {
            EXPECT_DOUBLE_EQ(random.next_uniform(), state / 214783647.0) << "stream " << stream;
            EXPECT_EQ(LCGRandom::state(stream), state) << "stream " << stream;
        }
    }
    // Runs no generator code; it ties the first entry of the table to a readable size, about
    // 0.711.
    EXPECT_NEAR(152791328 / 214783647.0, 0.7113732, 1e-7);
}

TEST_F(Streams, StreamsAreSharedAndOutOfRangeSelectsStreamZero) {
    LCGRandom a;
    LCGRandom b;
    // With ten streams, index 10 is one past the end: the call answers 1 and the object is on
    // stream 0.
    EXPECT_EQ(a.set_stream(10), 1);
    EXPECT_EQ(a.stream(), 0);
    b.set_stream(-3);
    EXPECT_EQ(b.stream(), 0);
    // Both objects are on stream 0 now, so the draw by a takes its first state and b carries on
    // with the second instead of starting over.
    EXPECT_DOUBLE_EQ(a.next_uniform(), 152791328 / 214783647.0);
    EXPECT_DOUBLE_EQ(b.next_uniform(), 2268338 / 214783647.0);
}

TEST_F(Streams, ZeroStateStaysZero) {
    LCGRandom random;
    random.set_stream(4);
    // The step multiplies the state by 16807, so a state of 0 can never leave 0 and each draw is
    // 0.
    LCGRandom::set_state(4, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(random.next_uniform(), 0.0);
    }
    EXPECT_EQ(LCGRandom::state(4), 0u);
}

TEST_F(Streams, DrawsOfEachKind) {
    Distribution_Functions f;
    const int sample = Distribution_Functions::draw_sample;
    // The value is -mean * ln(u): u = 0.71137 gives 4 * 0.34056 = 1.3622, and the second draw, u =
    // 0.01056, gives 18.202. These calls use up the first two draws of stream 0, so the normal
    // values below hold only while the calls stay in this order.
    EXPECT_DOUBLE_EQ(f.exponential_value(4.0, 0, sample), 1.3622324290260264);
    EXPECT_DOUBLE_EQ(f.exponential_value(4.0, 0, sample), 18.202335294830622);

    // The first pair is rejected (s > 1); each configured draw starts a fresh pair and
    // answers its first value.
    EXPECT_DOUBLE_EQ(f.normal_value(10.0, 2.0, 0, sample), 10.538271321612815);
    EXPECT_DOUBLE_EQ(f.normal_value(10.0, 2.0, 0, sample), 12.385878366098643);

    // The mode sits at (15 - 10) / (30 - 10) = 0.25 of the range. The first draw of stream 3,
    // 0.2207, is below that, giving 10 + sqrt(0.2207 * 20 * 5) = 14.698; the next, 0.9693, is
    // above it, giving 30 - sqrt(0.0307 * 20 * 15) = 26.964.
    EXPECT_DOUBLE_EQ(f.triangular_value(10.0, 15.0, 30.0, 3, sample), 14.697907690416027);
    EXPECT_DOUBLE_EQ(f.triangular_value(10.0, 15.0, 30.0, 3, sample), 26.964084998293448);
    // The three arguments may come in any order: sorted they are 10, 15 and 30 again. The draw
    // 0.6131 gives 30 - sqrt(0.3869 * 300) = 19.226.
    EXPECT_DOUBLE_EQ(f.triangular_value(30.0, 10.0, 15.0, 6, sample), 19.226079207541243);
    // The limits are given upper first, and the result is still counted from the lower one: 2 + 6
    // * 0.68473 = 6.1084.
    EXPECT_DOUBLE_EQ(f.uniform_value(8.0, 2.0, 1, sample), 6.1083561543211902);
}

TEST_F(Streams, NormalHandsOutBothValuesOfAPair) {
    // Draws are mapped to 2u - 1 and taken in pairs. The first pair of stream 0, 0.423 and -0.979,
    // has s = 1.137 and is rejected. The second, 0.0513 and 0.3730, has s = 0.1417 and yields two
    // values: 10.538 is returned at once and 13.917 is kept for the next call, which therefore
    // draws nothing.
    Normal normal;
    normal.set_parameters(10.0, 2.0, 0);
    EXPECT_DOUBLE_EQ(normal.sample(), 10.538271321612815);
    EXPECT_DOUBLE_EQ(normal.sample(), 13.916720014010206);
    EXPECT_DOUBLE_EQ(normal.sample(), 12.385878366098643);
    EXPECT_DOUBLE_EQ(normal.sample(), 7.2836992609918623);
}

TEST_F(Streams, BoundsAndFixedSamples) {
    Distribution_Functions f;
    const int lo = Distribution_Functions::draw_minimum;
    const int hi = Distribution_Functions::draw_maximum;
    struct Row {
        const char* name;
        double minimum;
        double maximum;
        double (*draw)(Distribution_Functions&, int);
    };
    // The normal bounds are the mean plus and minus three deviations: 5 - 6 = -1 is cut to 0, and
    // 5 + 6 = 11 stays. A deviation of -1 counts as no spread, so both bounds are the mean. The
    // exponential bounds stay 10 and 100 whatever the mean.
    const Row rows[] = {
        {"exponential keeps the initial bounds", 10.0, 100.0,
         [](Distribution_Functions& d, int m) { return d.exponential_value(3.0, 0, m); }},
        {"normal bounds cut at zero", 0.0, 11.0,
         [](Distribution_Functions& d, int m) { return d.normal_value(5.0, 2.0, 0, m); }},
        {"normal with no spread", 7.0, 7.0,
         [](Distribution_Functions& d, int m) { return d.normal_value(7.0, -1.0, 0, m); }},
        {"triangular mode at the lower limit", 10.0, 20.0,
         [](Distribution_Functions& d, int m) { return d.triangular_value(10, 10, 20, 0, m); }},
        {"triangular sorted", 10.0, 30.0,
         [](Distribution_Functions& d, int m) { return d.triangular_value(30, 10, 15, 0, m); }},
        {"uniform given upper first", 2.0, 8.0,
         [](Distribution_Functions& d, int m) { return d.uniform_value(8.0, 2.0, 0, m); }},
    };
    for (const Row& row : rows) {
        EXPECT_DOUBLE_EQ(row.draw(f, lo), row.minimum) << row.name;
        EXPECT_DOUBLE_EQ(row.draw(f, hi), row.maximum) << row.name;
        // A mode that is none of the known ones, here 9, is answered like the maximum.
        EXPECT_DOUBLE_EQ(row.draw(f, 9), row.maximum) << row.name;
    }
    EXPECT_EQ(LCGRandom::state(0), LCGRandom::initial_states[0]) << "bounds draw nothing";

    // The bounds drew nothing, so this is the first draw of stream 0. With the mode on the lower
    // limit only the falling side is left: 20 - sqrt(0.28863 * 10 * 10) = 14.6276.
    EXPECT_DOUBLE_EQ(f.triangular_value(10, 10, 20, 0, Distribution_Functions::draw_sample),
                     14.627600065262458);
    // With all three limits equal there is no range to divide by, and the answer must be exactly
    // that limit on any stream.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.triangular_value(5, 5, 5, i, Distribution_Functions::draw_sample), 5.0);
    }
}

TEST_F(Streams, DiscreteDrawsEveryListedValueAlikeZeroIncluded) {
    Distribution_Functions f;
    const std::vector<double> values = {3.0, 0.0, 5.0};
    // States whose next draw is s * 16807 / 214783647: 0.150, 0.500, 0.850 against the running
    // weights 1/3, 2/3 and 1.
    const struct {
        std::uint32_t state;
        double drawn;
    } rows[] = {{1917, 3.0}, {6390, 0.0}, {10862, 5.0}};
    for (const auto& row : rows) {
        // The state is set anew for each row, so the rows do not depend on each other. For example
        // 1917 * 16807 = 32219019, which is 0.150 of the divisor and below 1/3, so the first value
        // is drawn.
        LCGRandom::set_state(4, row.state);
        EXPECT_EQ(f.discrete_value(values, 4, Distribution_Functions::draw_sample), row.drawn)
            << row.state;
    }
    // The bounds are the smallest and largest values, not the first and last places: 0.0 stands in
    // the middle of the list.
    EXPECT_EQ(f.discrete_value(values, 4, Distribution_Functions::draw_minimum), 0.0);
    EXPECT_EQ(f.discrete_value(values, 4, Distribution_Functions::draw_maximum), 5.0);

    // Stream 2 draws 0.667 then 0.252 against running weights 0.5 and 1.0.
    const std::vector<double> two = {3.0, 5.0};
    EXPECT_EQ(f.discrete_value(two, 2, Distribution_Functions::draw_sample), 5.0);
    EXPECT_EQ(f.discrete_value(two, 2, Distribution_Functions::draw_sample), 3.0);
    EXPECT_EQ(f.discrete_value(two, 2, Distribution_Functions::draw_minimum), 3.0);

    // An empty list has nothing to choose from and gives 0 in each of the three modes.
    for (int mode = 0; mode < 3; ++mode) {
        EXPECT_EQ(f.discrete_value({}, 2, mode), 0.0) << mode;
    }
}

TEST_F(Streams, NormalOnADegenerateStreamGivesTheMean) {
    Distribution_Functions f;
    // From a zero state every draw is 0, so each pair is (-1, -1) with s = 2 and is always
    // rejected. Without a limit on the retries the call would never return; it gives up and
    // answers the mean.
    LCGRandom::set_state(5, 0);
    EXPECT_EQ(f.normal_value(12.5, 3.0, 5, Distribution_Functions::draw_sample), 12.5);
    Normal normal;
    normal.set_parameters(4.0, 1.0, 5);
    EXPECT_EQ(normal.sample(), 4.0);
    EXPECT_EQ(normal.sample(), 4.0);
    EXPECT_EQ(LCGRandom::state(5), 0u);
    // Other streams are untouched by the give-up.
    EXPECT_DOUBLE_EQ(f.normal_value(10.0, 2.0, 0, Distribution_Functions::draw_sample),
                     10.538271321612815);
}

TEST(Stream_Picker, InjectedPickerChoosesTheStream) {
    Distribution_Functions f;
    const std::vector<long> picks = {17, -3, 40, 9};
    std::size_t next = 0;
    // Picks are reduced to 0 through 9 by a remainder that is never negative, so 17 and -3 both
    // give stream 7 and 40 gives 0. The picker refers to the local list and counter and must not
    // be called more than four times, the length of the list.
    f.set_stream_picker([&] { return picks[next++]; });
    EXPECT_EQ(f.pick_stream(), 7);
    EXPECT_EQ(f.pick_stream(), 7);
    EXPECT_EQ(f.pick_stream(), 0);
    EXPECT_EQ(f.pick_stream(), 9);
}

} // namespace
