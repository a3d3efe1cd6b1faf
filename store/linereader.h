#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

// Reads the lines of the data file in large blocks. A line ends at a CR; an
// LF right after that CR belongs to the line end, while an LF anywhere else
// is an ordinary byte of the text. The last line may lack its end.
class LineReader
{
public:
    explicit LineReader(QIODevice &device, qsizetype blockSize = qsizetype(1) << 20);

    enum class Status { Line, End, Error };
    // True when no byte remains to be read; false too after a read error.
    bool atEnd();
    // On Line, `line` holds the text until the next call.
    Status readLine(QByteArrayView *line);
    bool failed() const { return m_failed; }

private:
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
