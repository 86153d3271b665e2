// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/Unprivileged.h"

#include <QByteArray>

#include <sys/wait.h>
#include <unistd.h>

namespace unprivileged
{

namespace
{

// Used as both the group id and the user id.
constexpr uid_t kNobody = 65534;

bool dropPrivileges()
{
    // The group is changed before the user, because once setuid gives up root the process may no
    // longer change its group.
    return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

bool childSucceeded(pid_t child)
{
    int status = 0;
    // Only a child that was really forked, was reaped, and exited normally with status 0 counts; a
    // failed fork (-1) or a child killed by a signal gives false.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
        && WEXITSTATUS(status) == 0;
}

} // namespace

bool run(const std::function<bool()>& check)
{
    // An ordinary user is already bound by file permissions, so the check runs in this process.
    if (::geteuid() != 0)
        return check();
    const pid_t child = ::fork();
    // _exit ends the child without running atexit handlers or static destructors copied from the
    // test process.
    if (child == 0)
        ::_exit(dropPrivileges() && check() ? 0 : 1);
    return childSucceeded(child);
}

QString text(const std::function<QString()>& action)
{
    if (::geteuid() != 0)
        return action();
    // channel[0] is the read end and channel[1] the write end; each side closes the end it does
    // not use, so the parent's read sees end of file once the child is gone.
    int channel[2];
    if (::pipe(channel) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (!dropPrivileges())
            ::_exit(1);
        const QByteArray bytes = action().toUtf8();
        const bool sent = ::write(channel[1], bytes.constData(), std::size_t(bytes.size())) == bytes.size();
        ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    QByteArray received;
    char buffer[256];
    // The pipe is drained before waiting for the child, because a child writing more than the pipe
    // holds would otherwise block forever while the parent waits.
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        received.append(buffer, got);
    ::close(channel[0]);
    if (!childSucceeded(child))
        return "the unprivileged child failed";
    return QString::fromUtf8(received);
}

} // namespace unprivileged
