// The figures of a benchmark that times the program beside a bare peer doing the same work: the mean
// milliseconds of each and their ratio, the figure to watch.
#pragma once
#include <benchmark/benchmark.h>

inline void ReportBesidePeer(benchmark::State &state, const char *ours, double oursMs, const char *peer, double peerMs)
{
    const double iterations = double(state.iterations());
    state.counters[ours] = oursMs / iterations;
    state.counters[peer] = peerMs / iterations;
    state.counters["ratio"] = oursMs / peerMs;
}
