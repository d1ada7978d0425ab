#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// Painted pictures kept on disk between runs, so a fresh process opens its
// first window without painting them again. One file per picture and scale
// holds the key it was painted for (name, logical size, scale, version), the
// pixels and their check sum. A file whose key differs, or that cannot be read
// whole and intact, is never trusted: the picture is painted again and the
// file rewritten. Files are written whole under a temporary name and then
// renamed, so a reader never sees half a file; a folder that cannot be
// written only means that nothing is kept.
class PictureDiskCache {
public:
    struct Key {
        QString name;
        QSize size; // logical pixels
        qreal scale;
    };

    // An empty folder stands for the user's cache folder, looked up at each
    // use: the application names it, and may name itself after the add-ons
    // have made their collections. Without a GUI application nothing is kept.
    explicit PictureDiskCache(const QString& version, const QString& folder = QString());

    // The picture from its file, or painted and then written; null when the
    // painter gives nothing.
    QImage picture(const Key& key, const std::function<QImage()>& paint) const;
    // Null when no intact file holds the picture for this key and version.
    QImage load(const Key& key) const;
    // False when the picture was not kept.
    bool store(const Key& key, const QImage& image) const;

    // Where the pictures go; empty when nothing is kept.
    QString folder() const;

private:
    QString filePath(const Key& key) const;

    QString m_version;
    QString m_folder;
};
