#pragma once

#include <QtGlobal>

// Strict UTF-8 as RFC 3629 defines it: shortest forms only, no surrogates,
// nothing above U+10FFFF.
class Utf8Validator
{
public:
    static bool isValid(const char* bytes, qsizetype size);
};
