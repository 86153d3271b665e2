// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BatchRun.h"

#include "engine/BatchPass.h"
#include "engine/MiddleList.h"

#include <utility>

// Holds what a BatchRun keeps between runs (host, config, backup suffix and carried middles)
// behind a pointer, and builds a fresh BatchPass from it for each run, so the setters change only
// what later runs read.
struct BatchRun::Setup {
    BatchRunHost& host;
    Config config;
    QString backupSuffix;
    MiddleList carried;
};

BatchRun::BatchRun(BatchRunHost& host, Config config)
    : m_setup(std::make_unique<Setup>(Setup { host, std::move(config), {}, {} }))
{
}

BatchRun::BatchRun(BatchRunHost& host)
    : BatchRun(host, Config())
{
}

BatchRun::~BatchRun() = default;

BatchRunSummary BatchRun::run(const RemovalOptions& options, const QStringList& paths)
{
    // Everything a run keeps is made fresh for it and gone when it ends.
    BatchPass pass(m_setup->host, m_setup->config, m_setup->backupSuffix, options, paths);
    // The carried middles serve only this run: the exchange leaves the stored list empty, so a
    // later run starts with none unless carryMiddles is called again.
    pass.carryMiddles(std::exchange(m_setup->carried, MiddleList()));
    return pass.run();
}

void BatchRun::setBackupSuffix(const QString& suffix)
{
    m_setup->backupSuffix = suffix;
}

void BatchRun::carryMiddles(MiddleList middles)
{
    m_setup->carried = std::move(middles);
}
