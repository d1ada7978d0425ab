/*
 * Turns an editor's class and state into one project file and back. The layout is the magic, 16
 * bytes of class id, the state's length in four bytes, then the state up to the end of the file.
 * write checks the size before it opens the file; read passes its bytes to decode, which refuses a
 * length that does not match. Failures return false with a text, to which read adds the path.
 */
#include "host/app/CProjectFile.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <cstring>

namespace {

bool refuse(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

QByteArray CProjectFile::encode(const Contents& contents)
{
    QByteArray bytes(kMagic, kMagicSize);
    bytes.append(reinterpret_cast<const char*>(&contents.classId), 16);
    char length[4];
    // Big-endian on every machine, so files can be exchanged: a state of 258 bytes is announced as
    // 00 00 01 02.
    qToBigEndian(uint32_t(contents.state.size()), length);
    bytes.append(length, 4);
    bytes.append(contents.state);
    return bytes;
}

bool CProjectFile::decode(const QByteArray& bytes, Contents& out, QString* error)
{
    if (bytes.isEmpty())
        return refuse(error, QStringLiteral("The file is empty: it is not a project file of the VORN host."));
    // The size is tested first, so memcmp does not read past the end of a short file.
    if (bytes.size() < kMagicSize || std::memcmp(bytes.constData(), kMagic, kMagicSize) != 0)
        return refuse(error,
                      QStringLiteral("The file holds %1 bytes but is not a project file of the VORN host: it does not "
                                     "begin with \"%2\".")
                          .arg(bytes.size())
                          .arg(QLatin1String(kMagic)));
    if (bytes.size() < kHeaderSize)
        return refuse(error, QStringLiteral("The project file is cut short inside its header."));
    const uint32_t length = qFromBigEndian<uint32_t>(bytes.constData() + kMagicSize + 16);
    if (length > kMaxState)
        return refuse(error,
                      QStringLiteral("The project file announces %1 bytes of editor state; at most %2 are allowed.")
                          .arg(length)
                          .arg(kMaxState));
    // The state must fill the rest exactly: with 100 bytes announced, 90 held count as cut short
    // and 103 are refused for the 3 left over.
    const qsizetype held = bytes.size() - kHeaderSize;
    if (held < qsizetype(length))
        return refuse(error,
                      QStringLiteral("The project file is cut short: %1 of %2 bytes of editor state are there.")
                          .arg(held)
                          .arg(length));
    if (held > qsizetype(length))
        return refuse(
            error,
            QStringLiteral("The project file holds %1 bytes after the editor state.").arg(held - qsizetype(length)));
    // out is filled only after the last check, so a refused file leaves the caller's contents as
    // they were.
    std::memcpy(&out.classId, bytes.constData() + kMagicSize, 16);
    out.state = bytes.mid(kHeaderSize);
    return true;
}

bool CProjectFile::write(const QString& path, const Contents& contents, QString* error)
{
    if (uint32_t(contents.state.size()) > kMaxState)
        return refuse(error, QStringLiteral("The editor state is larger than a project may hold."));
    // QSaveFile writes to a temporary file and commit puts it in place, so a failed write leaves
    // the earlier project file intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return refuse(error, QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
    const QByteArray bytes = encode(contents);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return refuse(error, QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
    return true;
}

bool CProjectFile::read(const QString& path, Contents& out, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(error, QStringLiteral("%1 cannot be opened: %2").arg(path, file.errorString()));
    // One byte past the largest project is enough to refuse an oversized one.
    const QByteArray bytes = file.read(qint64(kHeaderSize) + kMaxState + 1);
    // A failed read can return fewer bytes; without this check decode would blame the project for
    // being cut short.
    if (file.error() != QFileDevice::NoError)
        return refuse(error, QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    if (!decode(bytes, out, error))
        return refuse(error, QStringLiteral("%1: %2").arg(path, *error));
    return true;
}
