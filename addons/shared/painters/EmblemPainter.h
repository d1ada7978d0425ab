#pragma once

#include <QRect>
#include <QString>

class QPainter;

// The application's marks: the icon, the badges of the about box and the
// plain "OFF" plate, each lettered only with the project's own names.
namespace EmblemPainter {

// The rounded square with the "TV" monogram, on an opaque ground.
void paintIcon(QPainter& painter, const QRect& frame);
// A badge with a word in it; inverted, light letters on dark.
void paintBadge(QPainter& painter, const QRect& frame, const QString& word, bool inverted);
// An opaque plate with the word "OFF".
void paintOffPlate(QPainter& painter, const QRect& frame);

} // namespace EmblemPainter
