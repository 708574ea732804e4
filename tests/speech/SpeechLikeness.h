#pragma once
// How alike two recordings of speech are, from how their loudness goes up
// and down: each is cut into 10 ms frames, the quiet frames are dropped
// (silence before, between and after the words, and the gaps that a loaded
// machine leaves in playback), the logarithms of the others' RMS, set to zero
// mean and unit variance, make an envelope, and the two envelopes are
// correlated at the lag where they agree best. The sum runs over the longer
// envelope, so that one that lasts longer or shorter scores less. Neither
// the volume, nor the sample rate, nor silence counts. 1: the same; near 0:
// unrelated.

#include <cstdint>
#include <span>

double speechLikeness(std::span<const int16_t> a, int rateA, std::span<const int16_t> b, int rateB);
