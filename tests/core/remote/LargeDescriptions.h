#pragma once

#include <QByteArray>

// Surface descriptions of nearly the largest size the search opens, built on
// the surface's fixture (its text in base): the shapes where a reader that
// copies or scans per entry grows with the square of the file.
enum class LargeShape {
    // Many display style entries naming one style section.
    SharedStyle,
    // Many windows naming one multi-edit form section.
    SharedForm,
    // A tree level whose many leaves name the last window of a long window
    // list.
    WideTree,
};

namespace LargeDescriptionsDetail {

inline QByteArray line(int key, const QByteArray& value)
{
    return QByteArray::number(key) + '=' + value + "\r\n";
}

// Replaces the only occurrence of from in text; false when there is none.
inline bool replaceOnce(QByteArray& text, const QByteArray& from, const QByteArray& to)
{
    const qsizetype at = text.indexOf(from);
    if (at < 0 || text.indexOf(from, at + 1) >= 0)
        return false;
    text.replace(at, from.size(), to);
    return true;
}

// The fixture's window list, MIXER and VOICE, as the head of a list of
// count windows more (none: the fixture's own list); the caller adds them.
inline QByteArray windowListHead(int count)
{
    return "[WindowList]\r\nSize=" + QByteArray::number(count + 2) + "\r\n0=0,MIXER\r\n1=1,VOICE\r\n";
}

inline QByteArray sharedStyle(QByteArray text)
{
    constexpr int kEntries = 80000;
    constexpr int kPairs = 5000;
    QByteArray list = "[DispStyleList]\r\nSize=" + QByteArray::number(kEntries + 1) + "\r\n0=OnOff\r\n";
    for (int n = 1; n <= kEntries; ++n)
        list += line(n, "Big");
    QByteArray style = "[Big]\r\nParamSize=1\r\nSize=" + QByteArray::number(kPairs) + "\r\n";
    for (int n = 0; n < kPairs; ++n)
        style += line(n, QByteArray::number(n) + ",TEXT");
    if (!replaceOnce(text, "[DispStyleList]\r\nSize=1\r\n0=OnOff\r\n", list + "\r\n" + style + "\r\n"))
        return {};
    return text;
}

inline QByteArray sharedForm(QByteArray text)
{
    constexpr int kWindows = 55000;
    constexpr int kParams = 5000;
    QByteArray list = windowListHead(kWindows);
    for (int n = 2; n < kWindows + 2; ++n)
        list += line(n, "1,VOICE");
    // The form section is the file's last: its rows go at the end.
    if (!replaceOnce(text, windowListHead(0), list)
        || !replaceOnce(text, "ParamSize=2\r\n", "ParamSize=" + QByteArray::number(kParams) + "\r\n"))
        return {};
    for (int n = 2; n < kParams; ++n)
        text += line(n, "-1,0,0,1,400001,0,-1,-1,0");
    return text;
}

inline QByteArray wideTree(QByteArray text)
{
    constexpr int kWindows = 48000;
    constexpr int kLeaves = 48000;
    // Every window but the last shares one name; every leaf names the last.
    // Windows of a format the list does not hold have no form section to read.
    QByteArray list = windowListHead(kWindows);
    for (int n = 2; n < kWindows + 1; ++n)
        list += line(n, "5,A");
    list += line(kWindows + 1, "5,B");
    if (!replaceOnce(text, windowListHead(0), list)
        || !replaceOnce(text, "[WindowTreeList]\r\nSize=4\r\n", "[WindowTreeList]\r\nSize=5\r\n4=5,WIDE,0,2,-1,-1\r\n"))
        return {};
    QByteArray wide = "[WIDE]\r\nSize=" + QByteArray::number(kLeaves) + "\r\n";
    for (int n = 0; n < kLeaves; ++n)
        wide += line(n, "B");
    return text + "\r\n" + wide + "\r\n[A]\r\n[B]\r\n";
}

} // namespace LargeDescriptionsDetail

// The description of shape; empty when base is not the fixture it expects.
inline QByteArray largeDescription(LargeShape shape, const QByteArray& base)
{
    switch (shape) {
    case LargeShape::SharedStyle:
        return LargeDescriptionsDetail::sharedStyle(base);
    case LargeShape::SharedForm:
        return LargeDescriptionsDetail::sharedForm(base);
    case LargeShape::WideTree:
        return LargeDescriptionsDetail::wideTree(base);
    }
    return {};
}
