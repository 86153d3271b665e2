// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <exception>
#include <new>
#include <utility>

// What kind of failure a step had: most are faults (of the file, the disk,
// the system); a result kept from being written over one of the same run's
// results is the run keeping its own rule, which a front end names apart.
enum class FailureKind { Fault, TargetTaken };

// A failure of one numbered step, with the platform's one-line description
// ("No such file or directory", "Permission denied", ...).
struct StepFailure {
    int step = 0;
    QString description;
    FailureKind kind = FailureKind::Fault;
};

// Thrown inside a step to make that step fail with a description.
class CommandError : public std::exception
{
public:
    explicit CommandError(QString description, FailureKind kind = FailureKind::Fault)
        : m_description(std::move(description))
        , m_kind(kind)
    {
    }
    const QString& description() const { return m_description; }
    FailureKind kind() const { return m_kind; }
    const char* what() const noexcept override { return "command step failed"; }

private:
    QString m_description;
    FailureKind m_kind;
};

// Throws CommandError with the platform's description of `errorNumber`.
[[noreturn]] void ThrowPlatformError(int errorNumber);

// Where a guarded command sends its failures (the error box in the window,
// stderr on the command line).
class FailureReporter
{
public:
    virtual ~FailureReporter() = default;
    virtual void reportFailure(const StepFailure& failure) = 0;
};

// One execution of a command whose statements are numbered steps. A step that
// fails is reported and the command resumes with the step after it, so a
// single bad input never aborts the command:
//  - run():   a plain statement; what it was to assign keeps its old value.
//  - check(): the test of a one-line conditional; a failed test skips the action.
//  - branch(): the test of a block conditional; a failed test enters the
//              then-branch as if the test had held.
// Loops and branches are ordinary C++ around these calls, which gives the
// "rest of the loop body" and "after the conditional" rules for free.
class GuardedCommand
{
public:
    explicit GuardedCommand(FailureReporter& reporter)
        : m_reporter(reporter)
    {
    }

    template <class Body> bool run(int step, Body&& body)
    {
        return guard(
            step,
            [&] {
                std::forward<Body>(body)();
                return true;
            },
            false);
    }

    template <class Condition> bool check(int step, Condition&& condition)
    {
        return guard(step, std::forward<Condition>(condition), false);
    }

    template <class Condition> bool branch(int step, Condition&& condition)
    {
        return guard(step, std::forward<Condition>(condition), true);
    }

private:
    template <class Fn> bool guard(int step, Fn&& fn, bool resultOnFailure)
    {
        m_step = step;
        try {
            return static_cast<bool>(fn());
        } catch (const CommandError& error) {
            fail(error.description(), error.kind());
        } catch (const std::bad_alloc&) {
            fail(QStringLiteral("Out of memory"), FailureKind::Fault);
        } catch (const std::exception& error) {
            fail(QString::fromLocal8Bit(error.what()), FailureKind::Fault);
        }
        return resultOnFailure;
    }

    void fail(const QString& description, FailureKind kind);

    FailureReporter& m_reporter;
    int m_step = 0;
};
