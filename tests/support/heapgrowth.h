#pragma once
// How much the heap grows per trip of something done again and again (a
// window opened, drawn and closed). A steady leak adds about the same to every
// trip; what the toolkit sets up once (a cache's first entries, a table that
// doubles) lands on a few trips only, and the allocator's own bookkeeping moves
// a few hundred bytes either way. So the typical trip's growth, the median,
// tells a leak from the rest:
//
//   EXPECT_LT(pvtest::typicalHeapGrowth(15, [&] { openDrawAndClose(); }), 512);

#include <malloc.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace pvtest {

// Bytes the allocator has handed out and not yet got back.
inline long heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return long(m.uordblks + m.hblkhd);
}

// The median growth in bytes of the given number of trips (at least one).
inline long typicalHeapGrowth(int trips, const std::function<void()> &trip)
{
    std::vector<long> growth;
    long before = heapInUse();
    for (int i = 0; i < trips; ++i) {
        trip();
        const long after = heapInUse();
        growth.push_back(after - before);
        before = after;
    }
    const auto middle = growth.begin() + std::ptrdiff_t(growth.size() / 2);
    std::nth_element(growth.begin(), middle, growth.end());
    return *middle;
}

} // namespace pvtest
