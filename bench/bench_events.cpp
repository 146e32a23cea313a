/*
 * Times a direct call through a member pointer beside raises of an Event with one and with eight
 * subscribers, so the differences show what dispatch costs.
 */
#include <benchmark/benchmark.h>

#include "core/Event.h"

namespace {

struct Counter {
    int calls = 0;
    void Add(int n) { calls += n; }
};

// What a raise costs over calling the one handler directly.
void BM_PlainCall(benchmark::State& state) {
    Counter counter;
    void (Counter::*handler)(int) = &Counter::Add;
    // Hides the pointer's value from the optimizer, which could otherwise inline Add and leave no
    // indirect call to time.
    benchmark::DoNotOptimize(handler);
    for (auto _ : state) {
        (counter.*handler)(1);
        benchmark::DoNotOptimize(counter.calls);
    }
}
BENCHMARK(BM_PlainCall);

void BM_RaiseWithOneSubscriber(benchmark::State& state) {
    Counter counter;
    Quillmarch::Event<void(int)> event;
    event.Subscribe(&counter, &Counter::Add);
    for (auto _ : state) {
        event.Raise(1);
        benchmark::DoNotOptimize(counter.calls);
    }
}
BENCHMARK(BM_RaiseWithOneSubscriber);

void BM_RaiseWithEightSubscribers(benchmark::State& state) {
    Counter counters[8];
    Quillmarch::Event<void(int)> event;
    // Subscribing stays outside the timed loop. The counters are declared before the event, so
    // they outlive it.
    for (auto& c : counters) event.Subscribe(&c, &Counter::Add);
    for (auto _ : state) {
        event.Raise(1);
        benchmark::DoNotOptimize(counters[0].calls);
    }
}
BENCHMARK(BM_RaiseWithEightSubscribers);

}  // namespace
