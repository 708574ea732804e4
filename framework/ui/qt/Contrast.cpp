/*
 * Computes sRGB relative luminance and contrast ratios, and picks black or white by best
 * worst-case contrast.
 */
#include "framework/ui/qt/Contrast.h"

#include <algorithm>
#include <cmath>
#include <ranges>

namespace fw::ui {

double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        // Undoes the sRGB curve: small values scale linearly, others follow the 2.4 power, so 0.5
        // becomes about 0.214.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor& first, const QColor& second)
{
    const double a = luminance(first), b = luminance(second);
    // The 0.05 keeps the ratio finite for black: black on white gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double weakestContrast(const QColor& shade, std::initializer_list<QColor> colours)
{
    return std::ranges::min(colours | std::views::transform([&](const QColor& c) { return contrast(shade, c); }));
}

QColor starkestShade(std::initializer_list<QColor> colours)
{
    const QColor black(Qt::black), white(Qt::white);
    // A tie goes to black.
    return weakestContrast(black, colours) >= weakestContrast(white, colours) ? black : white;
}

} // namespace fw::ui
