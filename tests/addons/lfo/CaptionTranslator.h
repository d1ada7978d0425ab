#pragma once

// A translation for one window that renames its caption and maps one
// address to another: a window may take the caption, never the address.
#include <QByteArray>
#include <QString>
#include <QTranslator>

class CaptionTranslator : public QTranslator {
public:
    CaptionTranslator(const char* context, const char* caption, const char* address, const char* otherAddress)
        : m_context(context), m_caption(caption), m_address(address), m_otherAddress(otherAddress)
    {
    }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, m_context) != 0)
            return QString();
        if (qstrcmp(source, m_caption) == 0)
            return QStringLiteral("translated caption");
        if (qstrcmp(source, m_address) == 0)
            return QString::fromLatin1(m_otherAddress);
        return QString();
    }
    bool isEmpty() const override { return false; }

private:
    const char* m_context;
    const char* m_caption;
    const char* m_address;
    const char* m_otherAddress;
};
