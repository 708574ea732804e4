#include "framework/ui/qt/PushButtonWidget.h"

#include "framework/ui/qt/Contrast.h"
#include "framework/ui/qt/ControlStyle.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace fw::ui {

namespace {

// Accessibility guidelines ask this much contrast between a focus indicator
// and each colour next to it.
constexpr double ringContrast = 3.0;
constexpr double ringCornerRadius = 2.0;

struct RingColours {
    QColor outer, inner;
};

// One shade for both rings where black or white stands out enough from the
// face, darkest and lightest, and the background alike. Otherwise the outer
// ring takes the shade that stands out from the background and the inner one
// the shade that stands out from the face; black against white, they stand
// out from each other too.
RingColours ringColours(const QColor& darkestFace, const QColor& lightestFace, const QColor& background)
{
    const QColor shade = starkestShade({darkestFace, lightestFace, background});
    if (weakestContrast(shade, {darkestFace, lightestFace, background}) >= ringContrast)
        return {shade, shade};
    return {starkestShade({background}), starkestShade({darkestFace, lightestFace})};
}

// The pixels just inside the two rings, along the straight part of each side.
constexpr int kFaceInset = 2;

} // namespace

PushButtonWidget::PushButtonWidget(QWidget& window, std::function<void()> onClicked)
    : QPushButton(&window), areaWatch_(new WindowAreaWatch(*this))
{
    connect(this, &QPushButton::clicked, this, [onClicked = std::move(onClicked)] { onClicked(); });
}

void PushButtonWidget::apply(const ControlLook& look)
{
    // Captions are shown as written: a single "&" would make Qt underline the
    // next letter and bind Alt to it.
    setText(QString::fromStdString(look.caption).replace(u'&', QStringLiteral("&&")));
    setFont(controlFont(look));
    colourControl(*this, look, QPalette::ButtonText, QPalette::Button);
    placeControl(*this, look);
    areaWatch_->update();
}

void PushButtonWidget::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    if (hasFocus())
        paintFocusRing();
}

void PushButtonWidget::paintFocusRing()
{
    // The colours are worked out on every paint, so a change of the button's
    // or the window's colours is followed.
    const QWidget& window = *parentWidget();
    const FaceShades face = faceAsDrawn();
    const RingColours colours =
        ringColours(face.darkest, face.lightest, window.palette().color(window.backgroundRole()));
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A one-pixel line through the middle of a row of pixels fills just that
    // row; the corners are rounded like the style's.
    const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(colours.outer, 1));
    painter.drawRoundedRect(outer, ringCornerRadius, ringCornerRadius);
    painter.setPen(QPen(colours.inner, 1));
    painter.drawRoundedRect(outer.adjusted(1, 1, -1, -1), ringCornerRadius - 1, ringCornerRadius - 1);
}

PushButtonWidget::FaceShades PushButtonWidget::faceAsDrawn() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    QImage face(size(), QImage::Format_RGB32);
    face.fill(palette().color(QPalette::Button));
    {
        QPainter painter(&face);
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    }
    const int right = width() - 1 - kFaceInset, bottom = height() - 1 - kFaceInset;
    if (right <= kFaceInset + 1 || bottom <= kFaceInset + 1)
        return {.darkest = palette().color(QPalette::Button), .lightest = palette().color(QPalette::Button)};
    const QColor first = face.pixelColor(kFaceInset + 1, kFaceInset);
    FaceShades shades{.darkest = first, .lightest = first};
    const auto take = [&](int x, int y) {
        const QColor colour = face.pixelColor(x, y);
        if (luminance(colour) < luminance(shades.darkest))
            shades.darkest = colour;
        if (luminance(colour) > luminance(shades.lightest))
            shades.lightest = colour;
    };
    for (int x = kFaceInset + 1; x < right; ++x) {
        take(x, kFaceInset);
        take(x, bottom);
    }
    for (int y = kFaceInset + 1; y < bottom; ++y) {
        take(kFaceInset, y);
        take(right, y);
    }
    return shades;
}

} // namespace fw::ui
