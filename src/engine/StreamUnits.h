// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ReaderThread.h"
#include "engine/TextCodec.h"

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

// A streamed file's text in its units: bytes as they are, or a UTF-16 file's
// units turned into the machine's order as read and back as written. The odd
// last byte of a UTF-16 file is no unit: it is held apart and written back
// last, as the whole-file path does. Only the engine's streaming sources
// include this header.
// The types of StreamReader and StreamWriter.
using StreamReader = std::function<std::size_t(char* into, std::size_t capacity)>;
using StreamWriter = std::function<void(std::string_view piece)>;

// Reads up to `bytes` more onto the end of `buffer`; false at the end.
bool ReadMoreBytes(const StreamReader& read, std::string& buffer, std::size_t bytes);

// Where a stream's bytes come from: a reader called in turn, or one that
// reads ahead on its own thread.
class ByteSource
{
public:
    ByteSource(const StreamReader& read)
        : m_read(&read)
    {
    }
    ByteSource(ReaderThread& ahead)
        : m_ahead(&ahead)
    {
    }
    // Reads up to `bytes` more onto the end of `buffer`; false at the end.
    bool readMore(std::string& buffer, std::size_t bytes) const
    {
        return m_ahead ? m_ahead->appendTo(buffer, bytes) : ReadMoreBytes(*m_read, buffer, bytes);
    }

private:
    const StreamReader* m_read = nullptr;
    ReaderThread* m_ahead = nullptr;
};

template <class Unit> class StreamUnits;

template <> class StreamUnits<char>
{
public:
    StreamUnits(ByteSource source, const TextFormat&)
        : m_source(source)
    {
    }
    // Reads up to `units` more onto the end of `buffer`; false at the end.
    bool readMore(std::string& buffer, std::size_t units) const { return m_source.readMore(buffer, units); }
    // Writes `units`, which may be changed on the way.
    static void write(const StreamWriter& write, std::string& units, const TextFormat&) { write(units); }
    void finish(const StreamWriter&) const { }

private:
    ByteSource m_source;
};

template <> class StreamUnits<char16_t>
{
public:
    StreamUnits(ByteSource source, const TextFormat& format)
        : m_source(source)
        , m_format(format)
    {
    }
    bool readMore(std::u16string& buffer, std::size_t units)
    {
        const bool more = m_source.readMore(m_bytes, 2 * units);
        const std::size_t whole = m_bytes.size() / 2;
        const std::size_t had = buffer.size();
        buffer.resize(had + whole);
        std::memcpy(buffer.data() + had, m_bytes.data(), 2 * whole);
        TextCodec::unitsFromFileOrder(buffer.data() + had, whole, m_format);
        // An odd byte waits for its pair, or at the end is the file's last.
        m_bytes.erase(0, 2 * whole);
        return more;
    }
    static void write(const StreamWriter& write, std::u16string& units, const TextFormat& format)
    {
        // The same swap turns the units back into the file's order.
        TextCodec::unitsFromFileOrder(units.data(), units.size(), format);
        write(std::string_view(reinterpret_cast<const char*>(units.data()), 2 * units.size()));
    }
    // Writes the file's odd last byte, once it was read to its end.
    void finish(const StreamWriter& write) const
    {
        if (!m_bytes.empty())
            write(m_bytes);
    }

private:
    ByteSource m_source;
    TextFormat m_format;
    std::string m_bytes;
};
