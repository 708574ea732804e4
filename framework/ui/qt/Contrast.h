#pragma once
// How well two colours stand out from each other, as accessibility
// guidelines measure it: the ratio of their relative luminances, from 1 (the
// same) to 21 (black and white).

#include <QColor>

namespace fw::ui {

double contrast(const QColor& first, const QColor& second);

// Black or white, whichever stands out more from both colours.
QColor starkestShade(const QColor& face, const QColor& background);

// The lower of the shade's contrasts with the two colours.
double weakerContrast(const QColor& shade, const QColor& face, const QColor& background);

} // namespace fw::ui
