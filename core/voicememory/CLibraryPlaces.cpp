/*
 * Keeps search results in two maps and lends out one spare image buffer. A lookup runs the
 * caller's search only on a miss; the reference it answers survives later insertions, since
 * std::map does not move its nodes, but not Clear.
 */
#include "core/voicememory/CLibraryPlaces.h"

const CLibraryPlaces::RecordBlocks& CLibraryPlaces::Record(int layout, const std::function<RecordBlocks()>& find)
{
    auto found = m_records.find(layout);
    if (found == m_records.end())
        found = m_records.emplace(layout, find()).first;
    return found->second;
}

const CLibraryPlaces::Places& CLibraryPlaces::VoicePlaces(int layout, short category,
                                                          const std::function<Places()>& find)
{
    const auto key = std::make_pair(layout, category);
    auto found = m_voicePlaces.find(key);
    if (found == m_voicePlaces.end())
        found = m_voicePlaces.emplace(key, find()).first;
    return found->second;
}

QByteArray CLibraryPlaces::TakeImage(qsizetype size)
{
    if (m_spareImage.size() != size)
        return QByteArray(size, '\0');
    // Taking the spare out leaves none behind, so a second image taken meanwhile gets memory of
    // its own.
    QByteArray image = std::exchange(m_spareImage, QByteArray());
    image.fill('\0');
    return image;
}

void CLibraryPlaces::GiveBackImage(QByteArray&& image)
{
    m_spareImage = std::move(image);
}

void CLibraryPlaces::Clear()
{
    m_records.clear();
    m_voicePlaces.clear();
}
