/*
 * Declares a widget that holds a strip of frames and the index of the one to show. The index and
 * the frame count can be set in either order, since they are compared only when painting.
 */
#pragma once

#include "widgets/CCombinedImage.h"
#include "widgets/widgets_global.h"

#include <QWidget>

// Shows frame i of a combined image; an index outside the strip shows nothing.
class WIDGETS_EXPORT CPixmapSwitcher : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setNSubImages)
    Q_PROPERTY(int currentImage READ currentImage WRITE setCurrentImage NOTIFY indexChanged)

public:
    explicit CPixmapSwitcher(QWidget* parent = nullptr, const QString& name = QString());
    ~CPixmapSwitcher() override;

    void setCombinedImage(const QPixmap& image);
    int nSubImages() const;
    void setNSubImages(int count);
    int currentImage() const;
    QSize sizeHint() const override;

public slots:
    void setCurrentImage(int index);

signals:
    // Emitted only when the index differs from the last one, even if it lies outside the strip.
    void indexChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CCombinedImage m_image;
    int m_index = 0;
};
