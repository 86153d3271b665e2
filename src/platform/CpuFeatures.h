// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the processor running us offers beyond the build's baseline, asked once.
class CpuFeatures
{
public:
    // 32-byte vector instructions: the byte search and the UTF-8 check use
    // them where they exist and fall back to plain code elsewhere. Inline, as
    // searches ask before every block of text they scan.
    static bool hasAvx2()
    {
        static const bool avx2 = detectAvx2();
        return avx2;
    }

private:
    static bool detectAvx2();
};
