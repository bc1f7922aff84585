#include <gtest/gtest.h>

#include <random>

#include "platform/kit_random.h"

TEST(KitRandom, SameSequenceForSameSeedAndStaysInRange)
{
    KitRandom a, b;
    a.Seed(10);
    b.Seed(10);
    for (int n : {0, 1, 3, 5, 9, 10, 20, 1000}) {
        for (int i = 0; i < 200; ++i) {
            const int v = a.UpTo(n);
            EXPECT_EQ(v, b.UpTo(n));
            EXPECT_GE(v, 0);
            EXPECT_LE(v, n);
        }
    }
}

TEST(KitRandom, MapsMt19937OutputByRejectionAndRemainder)
{
    // Independent of the standard library's distributions: the raw MT19937
    // stream taken modulo n + 1, skipping the few values past the last whole
    // multiple.
    KitRandom kit;
    kit.Seed(10);
    std::mt19937 raw(10);
    for (int i = 0; i < 100; ++i) {
        uint64_t v = raw();
        EXPECT_EQ(kit.UpTo(9), static_cast<int>(v % 10));
    }
}

TEST(KitRandom, EveryValueComesUp)
{
    KitRandom kit;
    kit.Seed(1);
    int seen[4] = {};
    for (int i = 0; i < 400; ++i) ++seen[kit.UpTo(3)];
    for (int count : seen) EXPECT_GT(count, 50);
}
