#pragma once

#include "widgets/widgets_global.h"

#include <QColor>
#include <QLabel>

// A text label of the panels: grey when disabled (with greyOnDisable), its
// colours swapped while it has the focus (with inverseColorOnFocus), and a
// focus ring in the focus colour.
class WIDGETS_EXPORT CLabelDisplay : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor focusColor READ focusColor WRITE setFocusColor)
    Q_PROPERTY(bool inverseColorOnFocus READ inverseColorOnFocus WRITE setInverseColorOnFocus)
    Q_PROPERTY(bool greyOnDisable READ greyOnDisable WRITE setGreyOnDisable)

public:
    explicit CLabelDisplay(QWidget* parent = nullptr, const QString& name = QString());
    ~CLabelDisplay() override;

    QColor focusColor() const;
    void setFocusColor(const QColor& color);
    bool inverseColorOnFocus() const;
    void setInverseColorOnFocus(bool inverse);
    bool greyOnDisable() const;
    void setGreyOnDisable(bool grey);
    // The colour the text is drawn in now.
    QColor shownTextColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool inverted() const;

    QColor m_focusColor;
    bool m_inverseColorOnFocus = false;
    bool m_greyOnDisable = false;
};
