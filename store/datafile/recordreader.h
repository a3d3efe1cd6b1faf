#pragma once

#include "store/modtipovi.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>

class QIODevice;

// Reads the data file in large blocks and hands out its records a few dozen
// at a time. A line ends at a CR; an LF right after that CR belongs to the
// line end, while an LF anywhere else is an ordinary byte of the text. The
// last line may lack its end.
class RecordReader
{
public:
    explicit RecordReader(QIODevice &device, qsizetype blockSize);

    struct Record
    {
        // In file order, one after the other in the buffer.
        std::array<QByteArrayView, FieldCount> lines;
        int count = 0;
    };
    enum class Status {
        Whole,     // every record of the batch has its six lines
        EndOfFile, // the file ended inside the last record of the batch
        Failed,    // a read failed inside the last record; the lines it has were read whole
    };
    // Records whose lines are all buffered; valid until the next read.
    struct Batch
    {
        static constexpr int Capacity = 32;
        std::array<Record, Capacity> records;
        int count = 0;
    };

    // True when no byte remains to be read, or a read failed.
    bool atEnd() { return m_begin == m_end && !fillUntilData(); }
    // Reads at least one record.
    Status read(Batch *batch);
    bool failed() const { return m_failed; }

private:
    // Splits buffered bytes into records; false when they end before the
    // first record does and more may come.
    bool split(Batch *batch);
    // Reads blocks until some byte is buffered; false at the end or on error.
    bool fillUntilData();
    // Reads the next block behind what is buffered; false at the end or on error.
    bool fill();

    QIODevice &m_device;
    const qsizetype m_blockSize;
    QByteArray m_buffer;
    qsizetype m_begin = 0; // first byte not yet handed out
    qsizetype m_end = 0;   // end of the buffered bytes
    bool m_eof = false;
    bool m_failed = false;
};
