#include "store/moddeklaracije.h"

#include "store/codepage.h"
#include "store/linereader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <filesystem>
#include <system_error>
#include <vector>

QString dataFilePath()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\blistana.txt");
#else
    return QDir::homePath() + QStringLiteral("/blistana.txt");
#endif
}

LoadResult UcitajPodatke(Zapisi &store, PlateList &plates, const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {LoadResult::Outcome::NoFile, {}, 0};
    if (!file.open(QIODevice::ReadOnly))
        return {LoadResult::Outcome::NotOpened, file.errorString(), 0};
    return UcitajPodatke(store, plates, file);
}

LoadResult UcitajPodatke(Zapisi &store, PlateList &plates, QIODevice &device, qsizetype blockSize)
{
    const CodePage &codePage = CodePage::dataFile();
    LineReader reader(device, blockSize);
    LoadResult result;
    // The end of the file is tested only before a record, never inside one.
    while (!reader.atEnd()) {
        TextPool::Id texts[FieldCount] = {};
        LineReader::Status status = LineReader::Status::Line;
        for (int field = 0; field < FieldCount; ++field) {
            QByteArrayView line;
            status = reader.readLine(&line);
            if (status != LineReader::Status::Line)
                break;
            texts[field] = store.intern(Field(field), line, codePage);
        }
        store.append(Zapisi::Draft{texts[0], store.combine({texts[1], texts[2], texts[3], texts[4]}), texts[5]});
        ++result.records;
        if (status == LineReader::Status::End) {
            result.outcome = LoadResult::Outcome::EndedInsideRecord;
            return result;
        }
        if (status == LineReader::Status::Error)
            break;
    }
    if (reader.failed()) {
        result.outcome = LoadResult::Outcome::ReadFailed;
        result.reason = device.errorString();
        return result;
    }
    OsveziTablice(store, plates);
    return result;
}

namespace {

// Collects encoded lines and hands them to the device in large blocks.
class BlockWriter
{
public:
    explicit BlockWriter(QIODevice &device)
        : m_device(device)
        , m_buffer(BlockSize)
    {
    }

    bool writeLine(QStringView text, const CodePage &codePage)
    {
        // A text encodes to at most one byte per code unit, plus CR LF.
        const std::size_t need = std::size_t(text.size()) + 2;
        if (m_used + need > m_buffer.size()) {
            if (!flush())
                return false;
            if (need > m_buffer.size())
                m_buffer.resize(need);
        }
        char *end = codePage.encode(text, m_buffer.data() + m_used);
        *end++ = '\r';
        *end++ = '\n';
        m_used = std::size_t(end - m_buffer.data());
        return true;
    }

    bool flush()
    {
        const bool ok = m_used == 0 || m_device.write(m_buffer.data(), qint64(m_used)) == qint64(m_used);
        m_used = 0;
        return ok;
    }

private:
    static constexpr std::size_t BlockSize = std::size_t(1) << 20;
    QIODevice &m_device;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
};

std::filesystem::path fsPath(const QString &path)
{
    return std::filesystem::path(path.toStdU16String());
}

// Keeps the file at `path` under the first free backup name. A hard link
// costs nothing and needs no read access; where links are not possible the
// file is copied.
SaveResult keepPreviousFile(const QString &path)
{
    QString backup = path + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(backup) || QFileInfo(backup).isSymLink(); ++n)
        backup = path + QStringLiteral(".bak") + QString::number(n);
    std::error_code error;
    std::filesystem::create_hard_link(fsPath(path), fsPath(backup), error);
    if (error) {
        error.clear();
        std::filesystem::copy_file(fsPath(path), fsPath(backup), error);
    }
    if (error)
        return {SaveResult::Stage::Backup, QString::fromStdString(error.message()), backup};
    return {SaveResult::Stage::Done, {}, backup};
}

} // namespace

bool SnimiPodatke(const Zapisi &store, QIODevice &device)
{
    const CodePage &codePage = CodePage::dataFile();
    BlockWriter writer(device);
    const Zapisi::Slot last = store.upperBound();
    for (Zapisi::Slot slot = 1; slot <= last; ++slot) {
        if (store.plateAt(slot) == TextPool::Empty)
            continue;
        for (int field = 0; field < FieldCount; ++field) {
            if (!writer.writeLine(store.view(slot, Field(field)), codePage))
                return false;
        }
    }
    return writer.flush();
}

SaveResult SnimiPodatke(const Zapisi &store, const QString &path, bool keepPrevious)
{
    SaveResult result;
    if (keepPrevious && (QFileInfo::exists(path) || QFileInfo(path).isSymLink())) {
        result = keepPreviousFile(path);
        if (!result.ok())
            return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.failedAt = SaveResult::Stage::Open;
        result.reason = file.errorString();
        return result;
    }
    if (!SnimiPodatke(store, file)) {
        result.failedAt = SaveResult::Stage::Write;
        result.reason = file.errorString();
        file.cancelWriting();
        return result;
    }
    if (!file.commit()) {
        result.failedAt = SaveResult::Stage::Commit;
        result.reason = file.errorString();
    }
    return result;
}
