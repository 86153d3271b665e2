// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Delimiters.h"
#include "engine/FileText.h"

#include <QString>

class EncodedRemoval;
class Utf16Removal;

// One listed file made ready for its turn in a batch run: read (and locked),
// and everything done with it that needs no middle of the run: decoding, or
// for a file rewritten on its bytes, the search for X and Y.
struct PreparedFile {
    FileBytes raw;
    // Set when the file is rewritten on its bytes, or on its UTF-16 units.
    const EncodedRemoval* removal = nullptr;
    const Utf16Removal* unitRemoval = nullptr;
    // The removal for the file should it turn out to be Windows-1252, while
    // its encoding is pending (FileBytes::formatPending): `removal` is the
    // UTF-8 one meanwhile, with the same bytes.
    const EncodedRemoval* windows1252Removal = nullptr;
    bool containsBoth = false;
    fastrewrite::Delimiters delimiters;
    // Otherwise the decoded text.
    FileText file;
    // A failed step of the preparation (0: none) and its description.
    int failedStep = 0;
    QString failure;
    // Read no further at a stop: no failure, and nothing to write.
    bool givenUp = false;
    // Bytes held in memory, to bound how far a run reads ahead.
    qint64 weight() const
    {
        return qint64(raw.bytes.size()) + qint64(raw.units.size()) * 2 + qint64(file.text.size()) * 2;
    }
};

// Steps 116 and 120 done ahead, on a file's bytes or units: whether it holds
// both strings, and where they are. `step` follows along when given.
template <class Removal, class Buffer>
void FindStrings(PreparedFile& file, const Removal& removal, const Buffer& buffer, int* step = nullptr)
{
    if (step)
        *step = 116;
    file.containsBoth = removal.containsBoth(buffer);
    if (step)
        *step = 120;
    if (file.containsBoth)
        file.delimiters = removal.findDelimiters(buffer);
}
