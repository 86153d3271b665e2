// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/QuotedName.h"

#include <gtest/gtest.h>

// Names as `ls --quoting-style=shell-escape` shows them in messages, and as
// `patch` reads them in a diff's header.
TEST(QuotedName, quotesWhatATerminalWouldNotShowAndWhatAHeaderWouldMisread)
{
    const struct {
        QString name;
        QByteArray message;
    } messages[] = {
        { "plain name.txt", "plain name.txt" },
        { "it's\n.txt", "'it'\\''s'$'\\n''.txt'" },
        // A right-to-left override would turn the rest of the line around.
        { QString::fromUtf8("a\u202Eb"), "'a'$'\\342\\200\\256''b'" },
    };
    for (const auto& c : messages)
        EXPECT_EQ(QuotedName::forMessage(c.name), c.message) << c.name.toStdString();

    const struct {
        QByteArray name;
        QByteArray header;
    } headers[] = {
        { "a/plain.txt", "a/plain.txt" },
        { "a/with space.txt", "a/with space.txt\t" },
        { "a/q\"uote", "\"a/q\\\"uote\"" },
        { "a/back\\slash", "\"a/back\\\\slash\"" },
        { "a/new\nline", "\"a/new\\nline\"" },
    };
    for (const auto& c : headers)
        EXPECT_EQ(QuotedName::forDiff(c.name), c.header) << c.name.constData();
}
