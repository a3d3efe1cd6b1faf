#pragma once

#include "store/modtipovi.h"

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <limits>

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
        // The work on a batch asks for memory a few records ahead, and
        // each batch starts that anew: a larger one starts it less often.
        static constexpr int Capacity = 128;
        std::array<Record, Capacity> records;
        int count = 0;
    };

    // Hands out no record that starts `offset` bytes or more after where the
    // reader started, as if the file ended there; a negative one reads on.
    void stopAt(qint64 offset) { m_stop = offset < 0 ? std::numeric_limits<qint64>::max() : offset; }

    // True when no byte remains to be read, or a read failed.
    bool atEnd() { return m_offset + m_begin >= m_stop || (m_begin == m_end && !fillUntilData()); }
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
    qint64 m_offset = 0;   // of the buffer's first byte, from where the reader started
    qint64 m_stop = std::numeric_limits<qint64>::max();
    bool m_eof = false;
    bool m_failed = false;
};

// The offset of the first record that starts at or after `from`, reading
// the device's lines from its start, where it must be; -1 when the device
// ends first or a read fails. A record starting at the very end is none.
// Reads blocks of `blockSize` bytes.
qint64 firstRecordStartFrom(QIODevice &device, qint64 from, qsizetype blockSize);
