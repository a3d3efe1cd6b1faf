#pragma once

#include <QIODevice>

#include <algorithm>
#include <cstring>

// A device whose reads fail from byte `goodBytes` on, as a failing disk
// does: a read up to there gives what lies before it, the next one fails.
class FailingDevice : public QIODevice
{
public:
    FailingDevice(QByteArray data, qint64 goodBytes)
        : m_data(std::move(data))
        , m_goodBytes(goodBytes)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    qint64 size() const override { return m_data.size(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (pos() >= m_goodBytes) {
            setErrorString(QStringLiteral("simulated read error"));
            return -1;
        }
        const qint64 n = std::min({maxSize, m_goodBytes - pos(), qint64(m_data.size()) - pos()});
        std::memcpy(data, m_data.constData() + pos(), size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_goodBytes;
};
