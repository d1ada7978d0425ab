/*
 * Saves the voice images of the preset categories to one binary store and fills the same images
 * from it again. Writer and reader walk the category list in the same order and skip what is not
 * marked preset, so a store fits a memory whose preset positions, voice sizes and voice counts are
 * the same. Both work straight on the images of the referenced memory, which must outlive this
 * object.
 */
#include "core/voicememory/CDizMemPreset.h"

#include "core/voicememory/CDizMem.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const char* const kStoreName = "TALVO-VORNPRESETS";

// The store was written by the big-endian editor with Qt 3's streams.
void setUp(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_3_3);
    stream.setByteOrder(QDataStream::BigEndian);
}

} // namespace

CDizMemPreset::CDizMemPreset(CDizMem& memory) : m_memory(memory)
{
}

QString CDizMemPreset::PresetStorePath()
{
    // An empty location is passed on as an empty path, which StorePresetVoiceData refuses; joining
    // it would name a file in the root folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + QLatin1String(kStoreName);
}

QString CDizMemPreset::PresetStoreReadPath(const QString& descriptionFolder)
{
    const QString user = PresetStorePath();
    if (!user.isEmpty() && QFileInfo::exists(user))
        return user;
    return descriptionFolder + QLatin1String(kStoreName);
}

bool CDizMemPreset::StorePresetVoiceData(const QString& path)
{
    // mkpath also succeeds when the folder already exists, so repeated saves pass.
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath())) {
        qCWarning(voicememoryLog) << "no folder for the preset voice store" << path;
        return false;
    }
    // A failed write leaves the previous store whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(voicememoryLog) << "cannot write the preset voice store" << path << file.errorString();
        return false;
    }
    QDataStream out(&file);
    setUp(out);
    for (qsizetype c = 0; c < m_memory.m_categories.size(); ++c) {
        const VCEMEM_INFO& info = m_memory.m_categories.at(c);
        if (!info.preset)
            continue;
        // The count travels as a signed byte with its bits unchanged: 200 voices are written as
        // -56, and the reader's cast to quint8 makes 200 of it again.
        out << qint32(c) << qint32(info.voiceSize) << qint8(info.voiceNum);
        // The images can be copied without a null test because CDizMemReader gives null images to
        // current categories and refuses a category that is both current and preset.
        for (const unsigned char* image : std::as_const(info.voices)) {
            out << quint32(info.voiceSize);
            out.writeRawData(reinterpret_cast<const char*>(image), info.voiceSize);
        }
    }
    // The status is tested first, so after a stream error commit is not reached and the temporary
    // file is discarded with the QSaveFile object.
    if (out.status() != QDataStream::Ok || !file.commit()) {
        qCWarning(voicememoryLog) << "writing the preset voice store failed" << path << file.errorString();
        return false;
    }
    return true;
}

int CDizMemPreset::LoadPresetVoiceData(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(voicememoryLog) << "no preset voice store at" << path;
        return 0;
    }
    QDataStream in(&file);
    setUp(in);
    QByteArray voice;
    for (qsizetype c = 0; c < m_memory.m_categories.size(); ++c) {
        const VCEMEM_INFO& info = m_memory.m_categories.at(c);
        if (!info.preset)
            continue;
        qint32 index = -1;
        qint32 size = -1;
        qint8 count = 0;
        in >> index >> size >> count;
        // A mismatch ends the load, but categories and voices copied before it keep their new
        // bytes, so a result of 0 does not mean that the memory is unchanged.
        if (in.status() != QDataStream::Ok || index != c || size != info.voiceSize || quint8(count) != info.voiceNum) {
            qCWarning(voicememoryLog) << "the preset voice store" << path << "does not match category" << c;
            return 0;
        }
        // Each voice is read whole before any of its bytes is copied, so a
        // file cut inside a voice leaves that voice as it was. Its bytes are
        // held to the data range, as every voice that reaches the device is.
        voice.resize(info.voiceSize);
        int held = 0;
        for (unsigned char* image : std::as_const(info.voices)) {
            quint32 length = 0;
            in >> length;
            if (in.status() != QDataStream::Ok || length != quint32(info.voiceSize)
                || in.readRawData(voice.data(), info.voiceSize) != info.voiceSize) {
                qCWarning(voicememoryLog) << "the preset voice store" << path << "ends inside category" << c;
                return 0;
            }
            held += CDizMem::CopyDataBytes(
                image, reinterpret_cast<const unsigned char*>(voice.constData()), size_t(info.voiceSize));
        }
        if (held > 0)
            qCWarning(voicememoryLog) << "the preset voice store" << path << "held" << held
                                      << "bytes of 0x80 or more in category" << c << "(loaded as 0x7F)";
    }
    return 1;
}
