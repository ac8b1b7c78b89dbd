#pragma once

#include "costing/Variate.h"

#include <functional>
#include <span>

// One generator of each kind, reconfigured before every draw, so no draw inherits another's
// parameters. The cost roll-up derives from it.
class Distribution_Functions {
public:
    // What a draw function answers.
    static constexpr int draw_sample = 0;
    static constexpr int draw_minimum = 1;
    // Any other mode answers the maximum as well.
    static constexpr int draw_maximum = 2;

    // The source of the long pseudo-random numbers whose remainder by 10 picks the stream of
    // each draw.
    using Stream_Picker = std::function<long()>;

    Distribution_Functions();
    Distribution_Functions(const Distribution_Functions&) = delete;
    Distribution_Functions& operator=(const Distribution_Functions&) = delete;
    virtual ~Distribution_Functions();

    // Every listed value equally likely, 0.0 as much a value as any other. 0.0 in every mode
    // for an empty list.
    double discrete_value(std::span<const double> values, int stream, int mode);
    double exponential_value(double mean, int stream, int mode);
    double normal_value(double mean, double std_dev, int stream, int mode);
    double triangular_value(double lower, double mode_value, double upper, int stream, int mode);
    double uniform_value(double upper, double lower, int stream, int mode);

    // 0 to 9 from the picker. The default picker is one program-wide generator that nothing
    // seeds, so it goes on from one analysis to the next like the streams.
    int pick_stream();
    // The picker's next number as it is, for choices other than a stream's.
    long random_long() { return picker_ ? picker_() : 0; }
    void set_stream_picker(Stream_Picker picker);

private:
    static double by_mode(Variate& variate, int mode);

    Discrete discrete_;
    Exponential exponential_;
    Normal normal_;
    Triangular triangular_;
    Uniform uniform_;
    Stream_Picker picker_;
};
