#pragma once

#include "widgets/widgets_global.h"

#include <QWidget>

// A placeholder the forms place without an address: it shows nothing and
// takes no input.
class WIDGETS_EXPORT StateDisplayWidget : public QWidget {
    Q_OBJECT

public:
    explicit StateDisplayWidget(QWidget* parent = nullptr, const QString& name = QString());
    ~StateDisplayWidget() override;
};
