#include "framework/ui/qt/Contrast.h"

#include <algorithm>
#include <cmath>

namespace fw::ui {

namespace {

// Relative luminance of an sRGB colour, from its linearised channels.
double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

} // namespace

double contrast(const QColor& first, const QColor& second)
{
    const double a = luminance(first), b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double weakerContrast(const QColor& shade, const QColor& face, const QColor& background)
{
    return std::min(contrast(shade, face), contrast(shade, background));
}

QColor starkestShade(const QColor& face, const QColor& background)
{
    const QColor black(Qt::black), white(Qt::white);
    return weakerContrast(black, face, background) >= weakerContrast(white, face, background) ? black : white;
}

} // namespace fw::ui
