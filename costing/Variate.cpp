#include "costing/Variate.h"

#include "costing/Double_Array_Ops.h"

#include <cmath>
#include <vector>

Variate::~Variate() = default;

int Continuous::set_points(W_TArray<double>& values, W_TArray<double>& weights, int stream) {
    set_stream(stream);
    weights.compact();
    values.compact();
    point_count_ = values.used() < weights.used() ? values.used() : weights.used();
    values_.clear();
    cumulative_.clear();
    if (point_count_ <= 0) {
        return 1;
    }
    minimum_ = maximum_ = values.item_at(0);
    // Both own arrays were just cleared and take the pairs in order, so each is laid out in
    // one pass rather than slot by slot.
    std::vector<double> own_values;
    std::vector<double> sums;
    for (int i = 0; i < point_count_; ++i) {
        const double v = values.item_at(i);
        own_values.push_back(v);
        sums.push_back(weights.item_at(i) + (i > 0 ? sums.back() : 0.0));
        if (!(v >= minimum_)) {
            minimum_ = v;
        }
        if (v > maximum_) {
            maximum_ = v;
        }
    }
    if (!set_double_array_layout(values_, own_values) ||
        !set_double_array_layout(cumulative_, sums)) {
        point_count_ = 0;
    }
    return 1;
}

double Discrete::sample() {
    if (point_count_ <= 0) {
        return 0.0;
    }
    const double target = cumulative_.item_at(point_count_ - 1) * uniform();
    for (int i = 0; i < point_count_; ++i) {
        if (cumulative_.item_at(i) >= target) {
            return values_.item_at(i);
        }
    }
    return values_.item_at(point_count_ - 1);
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
    if ((b < a) == (a < c)) {
        mode_ = a;
    } else if ((b < a) != (b < c)) {
        mode_ = b;
    } else {
        mode_ = c;
    }
    range_ = upper_ - lower_;
    mode_fraction_ = mode_ == lower_ ? 0.0 : (mode_ - lower_) / range_;
    rest_fraction_ = 1.0 - mode_fraction_;
    minimum_ = lower_;
    maximum_ = upper_;
    return 1;
}

double Triangular::sample() {
    const double u = uniform();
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
