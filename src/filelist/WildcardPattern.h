// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

#include <string>

// A file-name wildcard as the folder listings use it: "*" stands for any run of
// characters, "?" for exactly one, everything else for itself ignoring case.
// A pattern ending in ".*" also matches names without a dot, so "*.*" matches
// every name.
class WildcardPattern
{
public:
    explicit WildcardPattern(const QString& pattern);

    bool matches(QStringView name) const;
    const QString& text() const { return m_text; }

private:
    static bool globMatch(std::u32string_view pattern, std::u32string_view name);

    QString m_text;
    std::u32string m_folded;
    bool m_everything = false;
    bool m_dotStarTail = false;
};
