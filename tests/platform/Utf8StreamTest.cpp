// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Utf8Stream.h"
#include "platform/Utf8Validator.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QRandomGenerator>

TEST(Utf8Stream, piecesOfAnySize_giveTheWholeTextsVerdict)
{
    // Characters whole, cut short, overlong or with stray continuation bytes,
    // given in pieces of random sizes down to one byte.
    const QByteArray parts[] = { "a", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80", "\xE2\x82",
        "\xF0\x9F\x98", "\xC0\x80", "\xED\xA0\x80", "\x80\x80\x80\x80\x80" };
    QRandomGenerator random(11);
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        // In half the rounds only the first four parts, all whole characters, are drawn. In the
        // other half, about one draw in six picks from all ten parts, broken ones included.
        const bool broken = random.bounded(2) == 0;
        for (int i = int(random.bounded(12)); i > 0; --i)
            bytes += parts[random.bounded(broken && random.bounded(6) == 0 ? 10 : 4)];
        Utf8Stream stream;
        for (qsizetype done = 0; done < bytes.size();) {
            // Pieces are one to five bytes long and clipped to what remains, so sequences get cut
            // at every possible place between calls to take.
            const qsizetype size = qMin<qsizetype>(1 + random.bounded(5), bytes.size() - done);
            stream.take(bytes.constData() + done, size);
            done += size;
        }
        // The one-shot validator is the reference. The fixed seed 11 makes a failing round
        // repeatable, and the hex dump shows its input.
        ASSERT_EQ(stream.validToEnd(), Utf8Validator::isValid(bytes.constData(), bytes.size()))
            << bytes.toHex(' ').constData();
        // taken() must count every byte handed in, however the pieces fell.
        EXPECT_EQ(stream.taken(), bytes.size());
    }
}
