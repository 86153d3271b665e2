#include "MiddleList.h"

#include "MiddleIndexes.h"

MiddleList::MiddleList() = default;
MiddleList::~MiddleList() = default;

MiddleList::MiddleList(const MiddleList& other)
    : m_middles(other.m_middles)
{
}

MiddleList& MiddleList::operator=(const MiddleList& other)
{
    if (this != &other) {
        m_middles = other.m_middles;
        m_indexes.reset();
    }
    return *this;
}

MiddleList::MiddleList(MiddleList&& other) noexcept = default;
MiddleList& MiddleList::operator=(MiddleList&& other) noexcept = default;

void MiddleList::clear()
{
    m_middles.clear();
    m_indexes.reset();
}

MiddleIndexes& MiddleList::indexes() const
{
    if (!m_indexes)
        m_indexes = std::make_unique<MiddleIndexes>();
    return *m_indexes;
}
