// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Checks a text given a piece at a time exactly as Utf8Validator checks it
// whole, so that a file read in pieces anyway needs no pass of its own to
// tell its encoding. No sequence runs on across a byte that is not a
// continuation byte, so the text is valid exactly when its parts between
// such bytes are: each piece is checked up to the start of its last
// character, which is carried on to the next and checked once complete.
class Utf8Stream
{
public:
    // The text's next `size` bytes.
    void take(const char* bytes, qsizetype size);
    // Nothing invalid taken so far (the last character may be incomplete).
    bool stillValid() const { return m_valid; }
    // Whether the text taken, ended here, is valid.
    bool validToEnd() const;
    qint64 taken() const { return m_taken; }

private:
    // A character's lead byte and at most three continuation bytes, and
    // room for more, which make it invalid.
    char m_carry[8] = {};
    qsizetype m_carried = 0;
    bool m_valid = true;
    qint64 m_taken = 0;
};
