#pragma once

#include "widgets/ITextWindow.h"
#include "widgets/widgets_global.h"

#include <QColor>
#include <QLabel>

// A text label of the panels: grey when disabled (with greyOnDisable), its
// colours swapped while it has the focus (with inverseColorOnFocus), and a
// focus ring in the focus colour. A plain text on one line is fitted to the
// label like a value text; a text that wraps is drawn whole on its lines.
class WIDGETS_EXPORT CLabelDisplay : public QLabel, public ITextWindow {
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
    QString wholeText() const override;
    NS_ControlLook::TPlacedText placedText(const QString& text) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool inverted() const;

    QColor m_focusColor;
    bool m_inverseColorOnFocus = false;
    bool m_greyOnDisable = false;
};
