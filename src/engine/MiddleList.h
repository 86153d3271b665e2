#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <utility>

class MiddleIndexes;

// The middles found so far in one run, in the order they were found. Duplicates
// and empty texts are kept: each entry is one rewriting pass. The list belongs
// to the run, so middles of earlier files are applied to later ones too.
class MiddleList
{
public:
    using const_iterator = QList<QString>::const_iterator;

    MiddleList();
    ~MiddleList();
    // A copy has the same middles; its indexes are built again when needed.
    MiddleList(const MiddleList& other);
    MiddleList& operator=(const MiddleList& other);
    MiddleList(MiddleList&& other) noexcept;
    MiddleList& operator=(MiddleList&& other) noexcept;

    void append(QString middle) { m_middles.append(std::move(middle)); }
    qsizetype size() const { return m_middles.size(); }
    bool isEmpty() const { return m_middles.isEmpty(); }
    const QString& at(qsizetype i) const { return m_middles.at(i); }
    const_iterator begin() const { return m_middles.cbegin(); }
    const_iterator end() const { return m_middles.cend(); }
    void clear();

    // The fast rewriting's lookup structures for this list, grown as the list
    // grows, so a run indexes each middle once rather than once per file.
    MiddleIndexes& indexes() const;

private:
    QList<QString> m_middles;
    mutable std::unique_ptr<MiddleIndexes> m_indexes;
};
