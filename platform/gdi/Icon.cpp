/*
 * Paints icons on demand instead of decoding stored images. load_icon looks an id up, then draws
 * the shape, fill colour and number of its entry onto a transparent square of Icon::size pixels
 * and wraps the result as a Bitmap. The shapes share one inner square, kMargin in from each edge,
 * which leaves room for the outline. draw_icon hands the finished picture to a context as a single
 * stretched bitmap.
 */
#include "platform/gdi/Icon.h"

#include "platform/gdi/Dc.h"
#include "resources/Res_Icon_Pictures.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace gdi {

namespace {

constexpr double kMargin = 3.0;
constexpr int kNumberPixels = 10;
constexpr int kHexagonCorners = 6;
// Counts corners, not tips: ring alternates outer and inner corners, so 10 gives a five-pointed
// star.
constexpr int kStarPoints = 10;
constexpr double kStarInner = 0.45;

// Red sits in the lowest byte, so 0x0000FF is pure red; QColor takes red first.
QColor colour_of(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// A regular polygon around the picture's centre, the first corner at the top; every second
// corner pulled in to `inner` of the radius when inner is below 1.
QPolygonF ring(int corners, double inner) {
    // With a size of 32 the centre is 16 and the radius 13. The first corner lies at (16, 3), and
    // a star's inner corners use 13 * 0.45 = 5.85.
    const double c = Icon::size / 2.0;
    const double r = c - kMargin;
    QPolygonF points;
    for (int i = 0; i < corners; ++i) {
        const double angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * i / corners;
        const double radius = (i % 2 == 1 && inner < 1.0) ? r * inner : r;
        points << QPointF(c + radius * std::cos(angle), c + radius * std::sin(angle));
    }
    return points;
}

void draw_shape(QPainter& p, Res_Icon_Shape shape) {
    const double lo = kMargin;
    const double hi = Icon::size - kMargin;
    const double mid = Icon::size / 2.0;
    // For a size of 32 the square runs from 3 to 29, so a third is about 8.67.
    const double third = (hi - lo) / 3.0;
    switch (shape) {
    case Res_Icon_Shape::box:
        p.drawRect(QRectF(lo, lo + third / 2, hi - lo, hi - lo - third));
        break;
    case Res_Icon_Shape::circle:
        p.drawEllipse(QRectF(lo, lo, hi - lo, hi - lo));
        break;
    case Res_Icon_Shape::triangle:
        p.drawPolygon(QPolygonF({QPointF(mid, lo), QPointF(hi, hi), QPointF(lo, hi)}));
        break;
    case Res_Icon_Shape::diamond:
        p.drawPolygon(
            QPolygonF({QPointF(mid, lo), QPointF(hi, mid), QPointF(mid, hi), QPointF(lo, mid)}));
        break;
    case Res_Icon_Shape::hexagon:
        p.drawPolygon(ring(kHexagonCorners, 1.0));
        break;
    case Res_Icon_Shape::cross: {
        QPainterPath path;
        path.addRect(QRectF(lo + third, lo, third, hi - lo));
        path.addRect(QRectF(lo, lo + third, hi - lo, third));
        // The two bars overlap in the middle. Merging them first keeps inner edges from being
        // stroked and the overlap from becoming a hole under the path's odd-even fill.
        p.drawPath(path.simplified());
        break;
    }
    case Res_Icon_Shape::arrow:
        p.drawPolygon(QPolygonF({QPointF(lo, lo + third), QPointF(mid, lo + third),
                                 QPointF(mid, lo), QPointF(hi, mid), QPointF(mid, hi),
                                 QPointF(mid, hi - third), QPointF(lo, hi - third)}));
        break;
    case Res_Icon_Shape::star:
        p.drawPolygon(ring(kStarPoints, kStarInner));
        break;
    }
}

} // namespace

Icon load_icon(int resource_id) {
    const std::optional<Res_Icon_Picture> picture = find_icon_picture(resource_id);
    if (!picture) {
        return {};
    }
    QImage image(Icon::size, Icon::size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is moved into the Bitmap.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.0));
        p.setBrush(colour_of(picture->fill));
        draw_shape(p, picture->shape);
        QFont font;
        font.setPixelSize(kNumberPixels);
        font.setBold(true);
        p.setFont(font);
        // White replaces the black outline pen, because drawText takes its colour from the pen.
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, Icon::size, Icon::size), Qt::AlignCenter,
                   QString::number(picture->number));
    }
    return Icon(resource_id, Bitmap(std::move(image)));
}

void draw_icon(Dc& dc, int x, int y, const Icon& icon) {
    if (icon.is_null()) {
        return;
    }
    const Bitmap& b = icon.picture();
    dc.stretch_bitmap(b, Rect{x, y, x + b.width(), y + b.height()});
}

} // namespace gdi
