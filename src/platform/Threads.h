#pragma once
// Work shared out over threads for the time of one call.
#include <functional>

// Runs work on up to threads threads at once, the calling thread among them, and returns once every run has
// returned. Fewer run where the system gives no more threads; with threads below 2 work runs once, here. The runs
// share out the work among themselves (an index taken from an atomic counter, say). The first exception that a
// run throws is thrown here, once all have returned.
void RunOnThreads(int threads, const std::function<void()>& work);

// How many threads a piece of work can usefully run on at most: the processors the system has, at most max.
int UsefulThreads(int max);
