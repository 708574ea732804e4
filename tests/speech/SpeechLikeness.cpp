#include "tests/speech/SpeechLikeness.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr double kFrameSeconds = 0.010;
constexpr double kQuiet = 0.02; // of the loudest frame's RMS: a frame quieter than this is dropped
constexpr double kLongestLagSeconds = 0.5;

std::vector<double> envelope(std::span<const int16_t> samples, int rate)
{
    const size_t frame = std::max<size_t>(1, static_cast<size_t>(rate * kFrameSeconds));
    std::vector<double> rms;
    for (size_t start = 0; start + frame <= samples.size(); start += frame) {
        double energy = 0;
        for (size_t i = start; i < start + frame; ++i)
            energy += double(samples[i]) * samples[i];
        rms.push_back(std::sqrt(energy / frame));
    }
    const double loudest = rms.empty() ? 0 : *std::max_element(rms.begin(), rms.end());
    if (loudest == 0)
        return {};
    std::vector<double> levels;
    for (double r : rms)
        if (r >= loudest * kQuiet)
            levels.push_back(std::log(r));
    const double mean = std::accumulate(levels.begin(), levels.end(), 0.0) / levels.size();
    double variance = 0;
    for (double level : levels)
        variance += (level - mean) * (level - mean);
    const double deviation = std::sqrt(variance / levels.size());
    for (double& level : levels)
        level = deviation > 0 ? (level - mean) / deviation : 0;
    return levels;
}

} // namespace

double speechLikeness(std::span<const int16_t> a, int rateA, std::span<const int16_t> b, int rateB)
{
    const std::vector<double> x = envelope(a, rateA), y = envelope(b, rateB);
    if (x.empty() || y.empty())
        return 0;
    const long longestLag = std::lround(kLongestLagSeconds / kFrameSeconds);
    const double length = static_cast<double>(std::max(x.size(), y.size()));
    double best = -1;
    for (long lag = -longestLag; lag <= longestLag; ++lag) {
        double sum = 0;
        for (long i = std::max(0L, -lag); i < static_cast<long>(x.size()) && i + lag < static_cast<long>(y.size()); ++i)
            sum += x[i] * y[i + lag];
        best = std::max(best, sum / length);
    }
    return best;
}
