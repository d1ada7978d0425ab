#pragma once

#include "platform/corefoundation/CFBase.h"

#include <QString>
#include <QUrl>

#include <atomic>

// The common base of our CoreFoundation objects: a count and a virtual
// destructor, so CFRelease frees any of them.
class CFObject {
public:
    virtual ~CFObject() = default;
    virtual bool equals(const CFObject* other) const { return this == other; }
    std::atomic<int> retainCount{1};
};

template <typename Ref>
CFObject* cfObject(Ref ref)
{
    return const_cast<CFObject*>(reinterpret_cast<const CFObject*>(ref));
}

template <typename Ref>
Ref cfRef(CFObject* object)
{
    return reinterpret_cast<Ref>(object);
}

// Texts and URLs are plain Qt values inside.
class CFStringObject : public CFObject {
public:
    explicit CFStringObject(QString t) : text(std::move(t)) {}
    bool equals(const CFObject* other) const override
    {
        auto* string = dynamic_cast<const CFStringObject*>(other);
        return string && string->text == text;
    }
    const QString text;
};

class CFURLObject : public CFObject {
public:
    explicit CFURLObject(QUrl u) : url(std::move(u)) {}
    bool equals(const CFObject* other) const override
    {
        auto* u = dynamic_cast<const CFURLObject*>(other);
        return u && u->url == url;
    }
    // A URL without a scheme that is an absolute path names a local file, as
    // the plain paths the system builds do.
    QString localPath() const
    {
        if (url.isLocalFile())
            return url.toLocalFile();
        if (url.scheme().isEmpty() && url.path().startsWith(QLatin1Char('/')))
            return url.path();
        return QString();
    }
    const QUrl url;
};
