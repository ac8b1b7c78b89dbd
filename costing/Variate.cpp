/*
 * Turns uniform random numbers into draws from several distributions. The set functions pick the
 * stream and precompute what sample needs, so they come before the first draw; they replace
 * unusable parameters rather than refuse them, and return 1 in every case. Discrete draws use the
 * running weight sums built by set_points.
 */
#include "costing/Variate.h"

#include <cmath>
#include <cstddef>

Variate::~Variate() = default;

int Continuous::set_points(std::span<const double> values, std::span<const double> weights,
                           int stream) {
    set_stream(stream);
    // Surplus entries of the longer list are ignored.
    const std::size_t count = values.size() < weights.size() ? values.size() : weights.size();
    values_.assign(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
    cumulative_.clear();
    cumulative_.reserve(count);
    point_count_ = static_cast<int>(count);
    if (count == 0) {
        return 1;
    }
    minimum_ = maximum_ = values_.front();
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        sum += weights[i];
        cumulative_.push_back(sum);
        const double v = values_[i];
        if (!(v >= minimum_)) {
            minimum_ = v;
        }
        if (v > maximum_) {
            maximum_ = v;
        }
    }
    return 1;
}

double Discrete::sample() {
    if (point_count_ <= 0) {
        return 0.0;
    }
    // Scaling by the total means weights need not add up to 1. Weights 1 and 3 give sums 1 and 4;
    // a uniform 0.5 makes the target 2 and picks the second value.
    const double target = cumulative_.back() * uniform();
    for (std::size_t i = 0; i < cumulative_.size(); ++i) {
        if (cumulative_[i] >= target) {
            return values_[i];
        }
    }
    return values_.back();
}

int Exponential::set_mean(double mean, int stream) {
    set_stream(stream);
    mean_ = mean > 0.0 ? mean : smallest_positive;
    return 1;
}

double Exponential::sample() {
    return -std::log(uniform()) * mean_;
}

int Normal::set_parameters(double mean, double std_dev, int stream) {
    set_stream(stream);
    mean_ = mean;
    std_dev_ = std_dev > 0.0 ? std_dev : smallest_positive;
    // An index of 2 marks the cache as used up, so no value made with the old parameters is
    // returned.
    cache_index_ = 2;
    const double low = mean - 3.0 * std_dev_;
    const double high = mean + 3.0 * std_dev_;
    minimum_ = low > 0.0 ? low : 0.0;
    maximum_ = high > 0.0 ? high : 0.0;
    return 1;
}

double Normal::sample() {
    if (cache_index_ > 1) {
        cache_index_ = 0;
        double x = 0.0;
        double y = 0.0;
        double s = 2.0;
        for (int tries = 0; s > 1.0; ++tries) {
            // Bounds the rejection loop; when it gives up, this draw and the next are both the
            // mean.
            if (tries == max_pairs) {
                cached_[0] = cached_[1] = mean_;
                return cached_[cache_index_++];
            }
            x = 2.0 * uniform() - 1.0;
            y = 2.0 * uniform() - 1.0;
            s = x * x + y * y;
        }
        const double f = std::sqrt(-2.0 * std::log(s) / s) * std_dev_;
        cached_[0] = x * f + mean_;
        cached_[1] = y * f + mean_;
    }
    return cached_[cache_index_++];
}

int Triangular::set_parameters(double a, double b, double c, int stream) {
    set_stream(stream);
    lower_ = a < b ? a : b;
    lower_ = c < lower_ ? c : lower_;
    upper_ = a > b ? a : b;
    upper_ = c > upper_ ? c : upper_;
    // Picks the middle of the three arguments as the mode, so callers may pass them in any order.
    if ((b < a) == (a < c)) {
        mode_ = a;
    } else if ((b < a) != (b < c)) {
        mode_ = b;
    } else {
        mode_ = c;
    }
    range_ = upper_ - lower_;
    // Equal arguments would otherwise divide zero by zero.
    mode_fraction_ = mode_ == lower_ ? 0.0 : (mode_ - lower_) / range_;
    rest_fraction_ = 1.0 - mode_fraction_;
    minimum_ = lower_;
    maximum_ = upper_;
    return 1;
}

double Triangular::sample() {
    const double u = uniform();
    // Inverts the distribution function on either side of the mode. For 0, 4 and 10 the fraction
    // is 0.4: u = 0.1 gives 2 and u = 0.85 gives 7.
    const double x = u < mode_fraction_ ? std::sqrt(mode_fraction_ * u)
                                        : 1.0 - std::sqrt((1.0 - u) * rest_fraction_);
    return lower_ + range_ * x;
}

int Uniform::set_parameters(double a, double b, int stream) {
    set_stream(stream);
    lower_ = a < b ? a : b;
    upper_ = a < b ? b : a;
    minimum_ = lower_;
    maximum_ = upper_;
    return 1;
}

double Uniform::sample() {
    return lower_ + uniform() * (upper_ - lower_);
}
