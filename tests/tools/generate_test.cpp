/*
 * Runs the program that GENERATOR names as a separate process, once for each named row, and checks
 * its exit code, both output streams and whether the output file exists afterwards. The rows are
 * GenerateCase values; the single test body puts the path of a fresh temporary folder into the
 * arguments and the expected error text, so no run meets another's files.
 */
#include "tests/support/printers.h"
#include "tests/support/programrun.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Outside the anonymous namespace, where the printer of named rows finds them.
struct GenerateCase
{
    const char *name;
    QStringList arguments; // "{dir}" stands for an empty folder of the test's own
    int exitCode;
    QString out; // its start
    QString err; // its start
    bool written; // whether {dir}/out.txt is there after it
};

namespace {

const QString Usage = u"usage: blistana-generate RECORDS OUT [--seed N]\n"_qs;

class Generate : public testing::TestWithParam<GenerateCase>
{
};

TEST_P(Generate, SaysWhatItDid)
{
    QTemporaryDir dir;
    QStringList arguments;
    for (QString argument : GetParam().arguments)
        arguments.append(argument.replace(u"{dir}"_qs, dir.path()));
    QProcess process;
    process.start(QStringLiteral(GENERATOR), arguments);
    const ProgramRun run = finishedRun(process);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << qPrintable(run.err);
    // Only as many characters as the row gives are compared, so an empty expected text matches any
    // output.
    EXPECT_EQ(run.out.left(GetParam().out.size()), GetParam().out) << qPrintable(run.out);
    const QString err = QString(GetParam().err).replace(u"{dir}"_qs, dir.path());
    EXPECT_EQ(run.err.left(err.size()), err);
    EXPECT_EQ(QFile::exists(dir.filePath(u"out.txt"_qs)), GetParam().written);
}

// Usage goes to standard output for --help but to the error stream after an unknown option. In
// not_written the folder nema is never created, so no file can be opened there.
INSTANTIATE_TEST_SUITE_P(
    Runs, Generate,
    testing::Values(GenerateCase{"help", {u"--help"_qs}, 0, Usage, u""_qs, false},
                    GenerateCase{"writes", {u"10"_qs, u"{dir}/out.txt"_qs, u"--seed"_qs, u"3"_qs}, 0, u""_qs, u""_qs, true},
                    GenerateCase{"unknown_option", {u"--sve"_qs}, 2, u""_qs, u"blistana-generate: Unknown option 'sve'.\n"_qs + Usage, false},
                    GenerateCase{"no_output", {u"10"_qs}, 2, u""_qs, u"blistana-generate: expected the number"_qs, false},
                    GenerateCase{"not_written", {u"10"_qs, u"{dir}/nema/out.txt"_qs}, 4, u""_qs,
                                 u"blistana-generate: {dir}/nema/out.txt: "_qs, false}),
    [](const testing::TestParamInfo<GenerateCase> &info) { return std::string(info.param.name); });

} // namespace
