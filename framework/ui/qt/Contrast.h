#pragma once
// How well colours stand out from each other, as accessibility guidelines
// measure it: the ratio of their relative luminances, from 1 (the same) to
// 21 (black and white).

#include <QColor>

#include <initializer_list>

namespace fw::ui {

// Relative luminance of an sRGB colour, from 0 (black) to 1 (white).
double luminance(const QColor& colour);

double contrast(const QColor& first, const QColor& second);

// The lowest of the shade's contrasts with the colours.
double weakestContrast(const QColor& shade, std::initializer_list<QColor> colours);

// Black or white, whichever stands out more from every one of the colours.
QColor starkestShade(std::initializer_list<QColor> colours);

} // namespace fw::ui
