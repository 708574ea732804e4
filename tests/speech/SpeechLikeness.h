#pragma once
// How alike two recordings of speech are, from how their loudness goes up
// and down: each is cut into 10 ms frames, the quiet frames are dropped
// (silence before, between and after the words, and the gaps that a loaded
// machine leaves in playback), and the logarithms of the others' RMS, set to
// zero mean and unit variance, make an envelope. The shorter envelope is
// then set against the longer window by window (1.5 s, every 0.5 s), each
// window at the lag where they agree best, a lag that may drift a little from
// one window to the next; the mean of the windows' correlations, scaled by
// the ratio of the two lengths, is the likeness. Neither the volume, nor the
// sample rate, nor silence counts. 1: the same; near 0: unrelated.

#include <cstdint>
#include <span>

double speechLikeness(std::span<const int16_t> a, int rateA, std::span<const int16_t> b, int rateB);
