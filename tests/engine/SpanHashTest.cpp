// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SpanHash.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <string>

using fastrewrite::SpanHasher;

// A search extends one hasher from an X to every Y after it; a middle is
// hashed in one call. Both must give the same hash for the same span, however
// the extension went, or an occurrence is missed.
TEST(SpanHash, extendedInAnySteps_equalsHashedAtOnce)
{
    QRandomGenerator random(11);
    std::string bytes(400, '\0');
    for (char& c : bytes)
        c = char(random.bounded(256));
    for (int round = 0; round < 2000; ++round) {
        const char* start = bytes.data() + random.bounded(64);
        SpanHasher hasher(start);
        for (size_t length = random.bounded(4); length <= 300; length += random.bounded(1, 40))
            ASSERT_EQ(hasher.hash(length), SpanHasher::of(start, length)) << round << " " << length;
    }
}
