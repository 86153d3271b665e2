// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a file's bytes were turned into text, so that its result can be written
// back the same way.
enum class TextEncoding { Utf8, Windows1252, Utf16LE, Utf16BE };

struct TextFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    // A UTF-16 file of odd length: its last byte, kept to be written back.
    bool hasTrailingByte = false;
    char trailingByte = 0;

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};
