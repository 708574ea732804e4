#include "tests/speech/SpeechLikeness.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr double kFrameSeconds = 0.010;
constexpr double kQuiet = 0.02; // of the loudest frame's RMS: a frame quieter than this is dropped
// A window of the shorter envelope is set against the longer at the lag
// where they agree best: the first within kFirstLagSeconds, each next one
// within kDriftSeconds of the lag before, so that the alignment follows a
// drift (a gap in playback, a pause of another length) as it builds up.
constexpr double kWindowSeconds = 1.5;
constexpr double kStepSeconds = 0.5;
constexpr double kFirstLagSeconds = 0.5;
constexpr double kDriftSeconds = 0.1;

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
    std::vector<double> x = envelope(a, rateA), y = envelope(b, rateB);
    if (x.empty() || y.empty())
        return 0;
    if (x.size() > y.size())
        std::swap(x, y); // x the shorter
    const long window = std::lround(kWindowSeconds / kFrameSeconds), step = std::lround(kStepSeconds / kFrameSeconds);
    // How well the window of x at start agrees with y lag frames further on.
    auto agreement = [&](long start, long lag) {
        const long end = std::min<long>(start + window, static_cast<long>(x.size()));
        double sum = 0;
        for (long i = start; i < end; ++i)
            if (i + lag >= 0 && i + lag < static_cast<long>(y.size()))
                sum += x[i] * y[i + lag];
        return sum / static_cast<double>(end - start);
    };
    auto bestLag = [&](long start, long around, long slack) {
        long best = around;
        for (long lag = around - slack; lag <= around + slack; ++lag)
            if (agreement(start, lag) > agreement(start, best))
                best = lag;
        return best;
    };
    long lag = bestLag(0, 0, std::lround(kFirstLagSeconds / kFrameSeconds));
    const long slack = std::lround(kDriftSeconds / kFrameSeconds);
    double sum = 0;
    int windows = 0;
    for (long start = 0; start == 0 || start + window <= static_cast<long>(x.size()); start += step, ++windows) {
        lag = bestLag(start, lag, slack);
        sum += agreement(start, lag);
    }
    return sum / windows * static_cast<double>(x.size()) / static_cast<double>(y.size());
}
