/*
 * Each draw first loads its parameters and stream into the member generator of its kind, then
 * by_mode answers a sample or one of the bounds. The stream numbers come from the caller, who can
 * get one from pick_stream. That function relies on a replaceable picker, by default one generator
 * shared by all objects.
 */
#include "costing/Distribution_Functions.h"

#include <random>
#include <utility>
#include <vector>

namespace {

long program_stream_picker() {
    // Being static, the generator keeps its state between calls and objects; default construction
    // gives it the same fixed seed in each program run.
    static std::minstd_rand generator;
    return static_cast<long>(generator());
}

} // namespace

Distribution_Functions::Distribution_Functions() : picker_(program_stream_picker) {}

Distribution_Functions::~Distribution_Functions() = default;

double Distribution_Functions::by_mode(Variate& variate, int mode) {
    if (mode == draw_sample) {
        return variate.sample();
    }
    return mode == draw_minimum ? variate.minimum() : variate.maximum();
}

double Distribution_Functions::discrete_value(std::span<const double> values, int stream,
                                              int mode) {
    // The weights share 1 equally, so four values get 0.25 each; the test for an empty list avoids
    // a division by zero.
    const std::vector<double> weights(
        values.size(), values.empty() ? 0.0 : 1.0 / static_cast<double>(values.size()));
    discrete_.set_points(values, weights, stream);
    if (discrete_.point_count() <= 0) {
        return 0.0;
    }
    return by_mode(discrete_, mode);
}

double Distribution_Functions::exponential_value(double mean, int stream, int mode) {
    exponential_.set_mean(mean, stream);
    return by_mode(exponential_, mode);
}

double Distribution_Functions::normal_value(double mean, double std_dev, int stream, int mode) {
    normal_.set_parameters(mean, std_dev, stream);
    return by_mode(normal_, mode);
}

double Distribution_Functions::triangular_value(double lower, double mode_value, double upper,
                                                int stream, int mode) {
    triangular_.set_parameters(lower, mode_value, upper, stream);
    return by_mode(triangular_, mode);
}

// The upper bound comes first here, unlike in triangular_value, which starts with the lower one.
double Distribution_Functions::uniform_value(double upper, double lower, int stream, int mode) {
    uniform_.set_parameters(upper, lower, stream);
    return by_mode(uniform_, mode);
}

int Distribution_Functions::pick_stream() {
    const long r = picker_ ? picker_() % LCGRandom::stream_count : 0;
    // In C++ a remainder takes the sign of the dividend, so a picker may answer negative numbers:
    // with ten streams, -3 leaves -3 and becomes stream 7.
    return static_cast<int>(r < 0 ? r + LCGRandom::stream_count : r);
}

void Distribution_Functions::set_stream_picker(Stream_Picker picker) {
    picker_ = std::move(picker);
}
