#pragma once

#include "costing/LCGRandom.h"

#include <span>
#include <vector>

// The random variate generators of the cost roll-up. Each draws from the shared stream it
// was last configured with. minimum and maximum are the theoretical bounds as last
// configured; a kind that sets none keeps 10.0 and 100.0. Every configure operation selects
// its stream first and answers 1.
class Variate {
public:
    static constexpr double initial_minimum = 10.0;
    static constexpr double initial_maximum = 100.0;
    // What stands in for a mean or standard deviation that is not positive.
    static constexpr double smallest_positive = 2.2250738585072014e-308;

    Variate() = default;
    Variate(const Variate&) = delete;
    Variate& operator=(const Variate&) = delete;
    virtual ~Variate();

    virtual double sample() = 0;

    int set_stream(int index) { return random_.set_stream(index); }
    double uniform() { return random_.next_uniform(); }
    double minimum() const { return minimum_; }
    double maximum() const { return maximum_; }

protected:
    LCGRandom random_;
    double minimum_ = initial_minimum;
    double maximum_ = initial_maximum;
};

// Values with weights. Configuring keeps the first n pairs, n the shorter of the two lists,
// with running sums of the weights. Every entry is a value, 0.0 included.
class Continuous : public Variate {
public:
    int set_points(std::span<const double> values, std::span<const double> weights, int stream);
    int point_count() const { return point_count_; }

protected:
    int point_count_ = 0;
    std::vector<double> values_;
    std::vector<double> cumulative_;
};

// The first value whose running weight reaches the drawn share of the total; 0.0 without
// points.
class Discrete : public Continuous {
public:
    double sample() override;
};

// -ln(u) * mean: the mean is a scale, not a rate. The bounds are never set.
class Exponential : public Variate {
public:
    int set_mean(double mean, int stream);
    double sample() override;

private:
    double mean_ = 0.0;
};

// Polar method: each pair of accepted uniforms gives two values, handed out in turn;
// configuring discards the pair.
class Normal : public Variate {
public:
    // Pairs drawn for one accepted pair before the sampler gives up on the stream. A working
    // stream rejects a pair with chance 1 - pi/4, so reaching the limit means the stream has
    // degenerated (its state is 0 and it draws 0.0 for ever, a pair that is always rejected).
    static constexpr int max_pairs = 100;

    int set_parameters(double mean, double std_dev, int stream);
    // On a degenerate stream both values of the pair are the mean.
    double sample() override;

private:
    double mean_ = 0.0;
    double std_dev_ = smallest_positive;
    double cached_[2] = {0.0, 0.0};
    int cache_index_ = 2;
};

// The three arguments are sorted into lower limit, mode and upper limit.
class Triangular : public Variate {
public:
    int set_parameters(double a, double b, double c, int stream);
    double sample() override;

private:
    double lower_ = 0.0;
    double mode_ = 0.0;
    double upper_ = 0.0;
    double range_ = 0.0;
    double mode_fraction_ = 0.0;
    double rest_fraction_ = 1.0;
};

// The two limits in either order.
class Uniform : public Variate {
public:
    int set_parameters(double a, double b, int stream);
    double sample() override;

private:
    double lower_ = 0.0;
    double upper_ = 0.0;
};
