// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WriteBehind.h"

#include <gtest/gtest.h>

#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>

// A failed write-out is reported (a later fsync would no longer see it); a
// file that cannot be written out early (a pipe) is written as usual.
TEST(WriteBehind, reportsAFailedWriteOut_butNotAFileThatCannotWriteOutEarly)
{
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    const QByteArray span(4096, 'a');
    WriteBehind regular(file.handle(), span.size());
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(::write(file.handle(), span.constData(), std::size_t(span.size())), span.size());
        EXPECT_EQ(regular.wrote(span.size()), 0);
    }

    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    WriteBehind pipe(ends[1], 1);
    EXPECT_EQ(pipe.wrote(1), 0);
    ::close(ends[0]);
    ::close(ends[1]);

    WriteBehind closed(ends[1], 2);
    EXPECT_EQ(closed.wrote(1), 0); // less than a span: nothing asked yet
    EXPECT_EQ(closed.wrote(1), EBADF);
}
