#pragma once

#include <QByteArrayView>

// CRC-32, the polynomial of zlib and PNG: it finds any damage of up to 32
// bits in a row and misses other damage once in four billion, where Qt's
// qChecksum, a CRC-16, would miss it once in 65 536; and the store needs
// nothing beyond Qt Core for it.
quint32 crc32(QByteArrayView bytes);
