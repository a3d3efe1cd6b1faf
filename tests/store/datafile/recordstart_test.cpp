#include "store/datafile/recordreader.h"

#include <QBuffer>
#include <QByteArray>

#include <gtest/gtest.h>

#include <random>

namespace {

// The record starts of a file read line by line from its beginning: after
// every sixth line end, a CR with the LF that may follow it.
std::vector<qint64> recordStarts(const QByteArray &bytes)
{
    std::vector<qint64> starts;
    qint64 lineEnds = 0;
    for (qint64 at = 0; at < bytes.size(); ++at) {
        if (bytes[at] != '\r' || ++lineEnds % FieldCount != 0)
            continue;
        const qint64 start = at + 1 + (at + 1 < bytes.size() && bytes[at + 1] == '\n');
        if (start < bytes.size())
            starts.push_back(start);
    }
    return starts;
}

qint64 expectedStart(const QByteArray &bytes, qint64 from)
{
    for (const qint64 start : recordStarts(bytes)) {
        if (start >= from)
            return start;
    }
    return -1;
}

// Long runs of CRs alone (more than a byte can count in one go), CR LF
// lines, lone LFs, and bytes of every other kind between them.
QByteArray mixedFile()
{
    QByteArray bytes(9000, '\r');
    std::mt19937 random(7);
    for (int i = 0; i < 30000; ++i) {
        const auto pick = random() % 8;
        bytes += pick < 3 ? "\r\n" : pick == 3 ? "\r" : pick == 4 ? "\n" : QByteArray(1, char('A' + random() % 26));
    }
    bytes += QByteArray(5000, '\r');
    return bytes;
}

struct StartCase
{
    const char *name;
    QByteArray bytes;
};

void PrintTo(const StartCase &file, std::ostream *out)
{
    *out << file.name;
}

const StartCase StartCases[] = {
    {"crs_alone", QByteArray(20000, '\r')},
    {"crlf_lines", QByteArray("AB\r\n").repeated(6000)},
    {"mixed", mixedFile()},
};

} // namespace

class RecordStart : public testing::TestWithParam<std::tuple<StartCase, qsizetype>>
{
};

// The middle of the file at every offset of a stretch, so that the blocks
// before it are counted whole and the one that holds it line by line.
TEST_P(RecordStart, IsTheFirstRecordOfAReadingFromTheStart)
{
    const auto &[file, blockSize] = GetParam();
    for (qint64 from = 0; from < file.bytes.size(); from += from < 300 ? 1 : 97) {
        QBuffer device;
        device.setData(file.bytes);
        device.open(QIODevice::ReadOnly);
        ASSERT_EQ(firstRecordStartFrom(device, from, blockSize), expectedStart(file.bytes, from)) << "from " << from;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordStart,
                         testing::Combine(testing::ValuesIn(StartCases), testing::Values(7, 64, 4096, 1 << 16)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) + "_block"
                                    + std::to_string(std::get<1>(info.param));
                         });
