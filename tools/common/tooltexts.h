#pragma once

#include "tools/common/exitcodes.h"

#include <QCommandLineParser>
#include <QString>

#include <cstdio>
#include <optional>

// One line of what a tool reports, on standard output.
inline void out(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
}

// What a command-line tool says: its usage and help on -h or --help, and on
// standard error each line after the tool's name, the usage line too after a
// bad argument.
class ToolTexts
{
public:
    constexpr ToolTexts(const char *program, const char *usage, const char *help)
        : m_program(program)
        , m_usage(usage)
        , m_help(help)
    {
    }

    void say(const QString &line) const
    {
        std::fputs(qPrintable(QString::fromLatin1(m_program) + QStringLiteral(": ") + line + u'\n'), stderr);
    }

    int badUsage(const QString &problem) const
    {
        say(problem);
        std::fputs(m_usage, stderr);
        return BadUsage;
    }

    // Adds -h and --help to the parser's options and parses; the exit code
    // when the run ends here, after a bad argument or the help.
    std::optional<int> parse(QCommandLineParser &parser, const QStringList &arguments) const
    {
        const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
        parser.addOption(helpOption);
        if (!parser.parse(arguments))
            return badUsage(parser.errorText());
        if (!parser.isSet(helpOption))
            return std::nullopt;
        std::fputs(m_usage, stdout);
        std::fputs(m_help, stdout);
        return Clean;
    }

private:
    const char *m_program;
    const char *m_usage;
    const char *m_help;
};
