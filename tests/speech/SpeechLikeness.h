#pragma once
// How alike two recordings of speech are, from how their loudness goes up
// and down: each is cut into 10 ms frames, a frame's loudness is the
// logarithm of its RMS (floored at a thousandth of the loudest frame), the
// quiet frames at either end are dropped, and the two envelopes, each set to
// zero mean and unit variance, are correlated at the lag where they agree
// best. The sum runs over the longer envelope, so that one that lasts longer
// or shorter scores less. The volume, the sample rate and leading or
// trailing silence do not count. 1: the same; near 0: unrelated.

#include <cstdint>
#include <span>

double speechLikeness(std::span<const int16_t> a, int rateA, std::span<const int16_t> b, int rateB);
