// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ReadAhead.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

TEST(ReadAhead, slowWorker_takerPreparesLaterFilesItself_andEveryFileComesInListOrder)
{
    QStringList paths;
    for (int i = 0; i < 60; ++i)
        paths << QString::number(i);
    const std::thread::id taker = std::this_thread::get_id();
    std::atomic<int> preparedByTaker = 0;
    std::vector<std::atomic<int>> preparations(std::size_t(paths.size()));
    // The failure text names the file, so a file handed out of turn shows.
    ReadAhead ahead(paths, [&](const QString& path, PreparedFile& file) {
        if (std::this_thread::get_id() == taker)
            ++preparedByTaker;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ++preparations[std::size_t(path.toInt())];
        file.failure = path;
    });
    // The worker gets ahead first, so the taker meets a file the worker has begun.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (i == 25) {
            // As when a file is found busy: what is ahead is dropped, then prepared again.
            ahead.pause();
            ahead.resume(i);
        }
        PreparedFile file = ahead.take(i);
        ASSERT_EQ(file.failure, paths.at(i));
        ahead.dispose(std::move(file));
    }
    EXPECT_GT(preparedByTaker.load(), 0);
    // Each file is prepared once by one of the two threads (those dropped by
    // the pause once more).
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(preparations[std::size_t(i)].load(), 1) << i;
}
