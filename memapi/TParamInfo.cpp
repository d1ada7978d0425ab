/*
 * Moves parameter records to and from a QDataStream. The reader and the writer must keep the same
 * field order and widths, since the stream carries no field names or tags.
 */
#include "memapi/TParamInfo.h"

#include "memapi/TMemProxy.h"

#include <QDataStream>

#include <cstdint>

TParamInfoReader::TParamInfoReader(QDataStream* stream)
{
    if (stream)
        read(*stream);
}

bool TParamInfoReader::read(QDataStream& stream)
{
    // Fixed-width locals set how many bytes each read takes, whatever the size of the members.
    int16_t readChannel = 0;
    int16_t readElement = 0;
    int16_t readParam = 0;
    int32_t readValue = 0;
    stream >> readChannel >> readElement >> readParam >> readValue;
    channel = readChannel;
    element = readElement;
    param = readParam;
    value = readValue;
    // The status stays bad after an earlier failure, so that also makes this record invalid.
    m_valid = stream.status() == QDataStream::Ok;
    return m_valid;
}

bool TParamInfoReader::valid() const
{
    return m_valid;
}

TParamInfoWriter::TParamInfoWriter(TMemProxy& proxy, int newValue, QDataStream* stream, short newParam)
{
    element = proxy.element;
    channel = proxy.channel;
    // A newParam of -1 keeps the proxy's param; 0 already replaces it.
    param = newParam >= 0 ? newParam : proxy.param;
    value = newValue;
    if (stream)
        write(*stream);
}

TParamInfoWriter::TParamInfoWriter(const TParamInfo& info, QDataStream* stream) : TParamInfo(info)
{
    if (stream)
        write(*stream);
}

void TParamInfoWriter::write(QDataStream& stream) const
{
    stream << static_cast<int16_t>(channel) << static_cast<int16_t>(element) << static_cast<int16_t>(param)
           << static_cast<int32_t>(value);
}
