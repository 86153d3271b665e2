// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Every case starts from the program name and the strings -x [ -y ], so a case lists only the
// options it tests.
CommandLine parsed(const QStringList& arguments)
{
    return CommandLine::parse(QStringList { "vellumine-cli", "-x", "[", "-y", "]" } + arguments);
}

} // namespace

TEST(CommandLine, eachOptionLandsInItsField)
{
    using C = CommandLine;
    struct Case {
        QStringList arguments;
        // holds checks the fields that the case's options should set.
        std::function<bool(const C&)> holds;
    };
    const Case cases[] = {
        { { "-o", "out", "f" },
            [](const C& c) {
                // With only -o the defaults show: strings kept, no line break, the fast engine and
                // automatic colour.
                return c.options.resultsFolder == "out" && c.files == QStringList { "f" }
                && c.options.delimiterMode == DelimiterMode::KeepDelimiters && !c.options.lineBreakFlag
                    && c.engine == RewriteEngine::Fast && c.colour == C::Colour::Auto;
            } },
        { { "-d", "-e", "-r", "R", "--in-place", "--backup", "f" },
            [](const C& c) {
                // --backup without a suffix gives "~".
                return c.options.delimiterMode == DelimiterMode::RemoveDelimiters && c.options.lineBreakFlag
                    && c.options.replacement == "R" && c.inPlace && c.backupSuffix == "~"
                    && c.files == QStringList { "f" };
            } },
        { { "--in-place", "--backup=.orig", "f" }, [](const C& c) { return c.backupSuffix == ".orig"; } },
        { { "--diff", "--color", "f" },
            [](const C& c) { return c.preview == C::Preview::Diff && c.colour == C::Colour::Always; } },
        { { "--diff", "--color=never", "f" }, [](const C& c) { return c.colour == C::Colour::Never; } },
        { { "--dry-run", "--engine", "literal", "f" },
            [](const C& c) { return c.preview == C::Preview::List && c.engine == RewriteEngine::Literal; } },
        { { "-o", "out", "--folder", "d", "--ext", "txt", "--folder", "e", "--ext", "*", "--files-from", "l",
              "-0" },
            [](const C& c) {
                // Each --folder pairs with the --ext given in the same position; -0 goes with
                // --files-from, and no plain files remain.
                return c.folders == QList<FolderRequest> { { "d", "txt" }, { "e", "*" } }
                && c.filesFrom == QStringList { "l" } && c.nulSeparated && c.files.isEmpty();
            } },
        { { "-" }, [](const C& c) { return c.filterOnly(); } },
        { { "-o", "out", "--", "-d" }, [](const C& c) { return c.files == QStringList { "-d" }; } },
    };
    for (const Case& c : cases) {
        const CommandLine line = parsed(c.arguments);
        // On failure the message also shows the parser's error text.
        EXPECT_EQ(line.action, C::Action::Run)
            << c.arguments.join(' ').toStdString() << ": " << line.error.toStdString();
        EXPECT_TRUE(c.holds(line)) << c.arguments.join(' ').toStdString();
    }
}

// Each case parses as a usage error whose text names the clash exactly.
TEST(CommandLine, inconsistentOptionsAreUsageErrorsThatSayWhy)
{
    const struct {
        QStringList arguments;
        const char* error;
    } cases[] = {
        { { "--dry-run", "-0", "f" }, "-0 (--null) needs --files-from" },
        { { "-", "--files-from", "-" }, "standard input (-) can be read only once" },
        { { "--dry-run", "--folder", "d" }, "give one --ext for every --folder, in the same order" },
        { { "--dry-run", "--folder", "", "--ext", "txt" }, "the folder (--folder) must not be empty" },
        { { "--dry-run", "--folder", "d", "--ext", "" }, "the extension (--ext) must not be empty" },
        { { "--dry-run", "--diff", "f" }, "give only one of --dry-run and --diff" },
        { { "-o", "", "f" }, "the results folder (-o) must not be empty" },
        { { "--in-place", "--backup=", "f" }, "the backup suffix (--backup=SUFFIX) must not be empty" },
        { { "--diff", "--color=often", "f" }, "unknown --color \"often\" (use auto, always or never)" },
    };
    for (const auto& c : cases) {
        const CommandLine line = parsed(c.arguments);
        EXPECT_EQ(line.action, CommandLine::Action::UsageError) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.error, c.error) << c.arguments.join(' ').toStdString();
    }
    // -h and -V are recognised without -x or -y.
    EXPECT_EQ(CommandLine::parse({ "vellumine-cli", "-h" }).action, CommandLine::Action::Help);
    EXPECT_EQ(CommandLine::parse({ "vellumine-cli", "-V" }).action, CommandLine::Action::Version);
}
