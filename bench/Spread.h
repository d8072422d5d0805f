#pragma once

#include <algorithm>
#include <vector>

// The middle, lowest and highest of a benchmark's repeated measurements: rounds of the same
// work, or runs of the same process, differ with what else the machine is doing.
struct Spread {
    double median = 0;
    double lowest = 0;
    double highest = 0;
};

inline Spread spread(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.front(), values.back()};
}
