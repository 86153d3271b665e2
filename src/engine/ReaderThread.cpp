// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ReaderThread.h"

#include "engine/PageBlock.h"
#include "platform/SpareThread.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace
{

// A megabyte a block, as the reads it replaces; four blocks keep the reader
// ahead without leaving the processors' shared cache.
constexpr std::size_t kBlockBytes = std::size_t(1) << 20;
constexpr std::size_t kBlocks = 4;

struct Block {
    PageBlock bytes { kBlockBytes };
    std::size_t size = 0;
};

} // namespace

struct ReaderThread::Shared {
    Reader read;
    std::vector<Block> blocks = std::vector<Block>(kBlocks);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t filled = 0; // blocks filled so far, in order
    std::size_t taken = 0; // blocks taken so far
    std::size_t offset = 0; // into the block being taken
    bool ended = false; // the reader returned 0 or threw
    bool quitting = false;
    std::exception_ptr error;
    std::thread worker;

    void work()
    {
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [&] { return quitting || filled - taken < kBlocks; });
                if (quitting)
                    return;
            }
            if (!fillNext())
                return;
        }
    }

    // Reads the next block into its slot, which is free; false at the end.
    bool fillNext()
    {
        std::size_t index = 0;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            index = filled % kBlocks;
        }
        Block& block = blocks[index];
        std::size_t got = 0;
        std::exception_ptr thrown;
        try {
            got = read(block.bytes.data(), kBlockBytes);
        } catch (...) {
            thrown = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(mutex);
        if (thrown || got == 0) {
            error = thrown;
            ended = true;
            changed.notify_all();
            return false;
        }
        block.size = got;
        ++filled;
        changed.notify_all();
        return true;
    }
};

ReaderThread::ReaderThread(Reader read)
    : m_shared(std::make_unique<Shared>())
{
    m_shared->read = std::move(read);
    // With no thread to be had, appendTo reads each block itself.
    m_shared->worker = SpareThread::start([shared = m_shared.get()] { shared->work(); });
}

ReaderThread::~ReaderThread()
{
    {
        const std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->quitting = true;
    }
    m_shared->changed.notify_all();
    if (m_shared->worker.joinable())
        m_shared->worker.join();
}

bool ReaderThread::appendTo(std::string& buffer, std::size_t bytes)
{
    Shared& s = *m_shared;
    const std::size_t end = buffer.size() + bytes;
    buffer.reserve(end);
    std::unique_lock<std::mutex> lock(s.mutex);
    while (buffer.size() < end) {
        if (!s.worker.joinable() && s.filled == s.taken && !s.ended) {
            lock.unlock();
            s.fillNext();
            lock.lock();
        }
        s.changed.wait(lock, [&] { return s.filled > s.taken || s.ended; });
        if (s.filled == s.taken) {
            if (s.error)
                std::rethrow_exception(s.error);
            return false;
        }
        // The reader fills no block that is not yet taken whole.
        const Block& block = s.blocks[s.taken % kBlocks];
        lock.unlock();
        const std::size_t got = std::min(end - buffer.size(), block.size - s.offset);
        buffer.append(block.bytes.data() + s.offset, got);
        lock.lock();
        s.offset += got;
        if (s.offset == block.size) {
            s.offset = 0;
            ++s.taken;
            s.changed.notify_all();
        }
    }
    return true;
}
