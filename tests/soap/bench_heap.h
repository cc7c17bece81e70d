#pragma once
// Heap accounting for the benchmarks' parse peaks: bench_heap.cpp replaces malloc and its
// family for the whole program (Qt's, libxml2's and gSOAP's allocations included). It counts
// only between beginHeapCount and endHeapCount, so that the timed runs pay nothing for it;
// within that window every allocation adds its usable size and every free takes it away, so
// the peak is the bytes the measured code held above what was in use when counting began.
namespace zavik::test {

void beginHeapCount();
void endHeapCount();
long heapInUse();  // since beginHeapCount
long heapPeak();   // the highest heapInUse since beginHeapCount

}  // namespace zavik::test
