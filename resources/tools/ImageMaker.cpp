// Draws the frame's pictures (tiles, bar buttons, box parts, check marks,
// the calendar's buttons) into resources/image. Run by hand when a picture changes:
//   g++ -fPIC ImageMaker.cpp -o /tmp/imagemaker $(pkg-config --cflags --libs Qt5Gui)
//   QT_QPA_PLATFORM=offscreen /tmp/imagemaker resources/image
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>

namespace {

// Green is the rest colour of tiles and the fixed frame and fill of the check boxes. White is the
// pressed colour of tiles.
const QColor kGreen(0x00, 0x9B, 0x4D);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kGrey(0xB8, 0xBA, 0xBA);
const QColor kLight(0xE6, 0xF2, 0xF1);

// Set once at the start of main, before any picture is saved. save builds every file path from it.
QString g_dir;

using Draw = std::function<void(QPainter &, const QRectF &, const QColor &)>;

// Paints one PNG. The callback gets the whole canvas as its rectangle plus the colour. Every call
// in this file leaves fill at its default, so backgrounds stay transparent unless the callback
// paints them. The file is written as `<g_dir>/<name>.png`, overwriting an earlier one.
void save(const QString &name, QSize size, const Draw &draw, const QColor &colour, const QColor &fill = Qt::transparent)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, QRectF(QPointF(0, 0), QSizeF(size)), colour);
    // The painter is ended before the image is written, so all drawing is in the saved file.
    p.end();
    image.save(g_dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// A tile picture in two states: green at rest, white while pressed.
void tile(const QString &base, QSize size, const Draw &draw, const char *restSuffix = "_unChecked",
          const char *pressedSuffix = "_Checked")
{
    // One drawing, two files that differ only in colour. Most calls keep the default suffixes; the
    // IM tile passes "_UnChecked".
    save(base + QLatin1String(restSuffix), size, draw, kGreen);
    save(base + QLatin1String(pressedSuffix), size, draw, kWhite);
}

QPen pen(const QColor &c, qreal w)
{
    // Round caps and joins give stroke ends and corners rounded edges at any width.
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void tube(QPainter &p, const QRectF &r, const QColor &c)
{
    // All sizes are fractions of the rectangle, so the picture scales with its tile. For the
    // 94×110 tile, the body is about 30 px wide and the stroke about 7.8 px.
    p.setPen(pen(c, r.width() / 12));
    const qreal w = r.width() * 0.32;
    const QRectF body(r.center().x() - w / 2, r.top() + r.height() * 0.08, w, r.height() * 0.82);
    QPainterPath path;
    path.moveTo(body.topLeft());
    path.lineTo(body.left(), body.bottom() - w / 2);
    // Angles are in degrees. The arc starts at the left and sweeps 180 degrees counter-clockwise
    // through the bottom, so the tube's end is rounded.
    path.arcTo(QRectF(body.left(), body.bottom() - w, w, w), 180, 180);
    path.lineTo(body.topRight());
    p.drawPath(path);
    // The rim sticks out a quarter of the body width past each side.
    p.drawLine(QPointF(body.left() - w * 0.25, body.top()), QPointF(body.right() + w * 0.25, body.top()));
    // The brush fills only the dot. A line ignores it.
    p.setBrush(c);
    p.drawEllipse(QPointF(body.center().x(), body.bottom() - w * 0.6), w * 0.22, w * 0.22);
    // The liquid line sits 55% of the way down the body.
    p.drawLine(QPointF(body.left(), body.top() + body.height() * 0.55), QPointF(body.right(), body.top() + body.height() * 0.55));
}

void document(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, r.width() / 16));
    // The page is inset 18% at the sides and 8% at the top and bottom. The corner radius of 6 px
    // does not scale.
    const QRectF page = r.adjusted(r.width() * 0.18, r.height() * 0.08, -r.width() * 0.18, -r.height() * 0.08);
    p.drawRoundedRect(page, 6, 6);
    for (int i = 1; i <= 4; ++i) {
        // Dividing by 5.5 puts the four lines at about 18%, 36%, 55% and 73% of the page height.
        const qreal y = page.top() + page.height() * i / 5.5;
        p.drawLine(QPointF(page.left() + page.width() * 0.18, y), QPointF(page.right() - page.width() * 0.18, y));
    }
}

void gear(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, r.width() / 14));
    const QPointF o = r.center();
    const qreal outer = qMin(r.width(), r.height()) * 0.42;
    const qreal inner = outer * 0.72;
    QPainterPath path;
    // Eight teeth make 16 segments of pi/8 each. Even segments lie on the outer radius and odd
    // ones on the inner. For the 110×110 tile the radii are 46.2 and about 33.3 px.
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal a0 = (i * M_PI) / teeth;
        const qreal a1 = ((i + 1) * M_PI) / teeth;
        const qreal rad = (i % 2 == 0) ? outer : inner;
        const QPointF p0 = o + QPointF(qCos(a0) * rad, qSin(a0) * rad);
        const QPointF p1 = o + QPointF(qCos(a1) * rad, qSin(a1) * rad);
        // Only the first point starts the path. Each later segment begins with a line between
        // radii at a shared angle, which draws a tooth's flank.
        if (i == 0)
            path.moveTo(p0);
        else
            path.lineTo(p0);
        path.lineTo(p1);
    }
    // Closing joins the last point, on the inner radius at a full turn, back to the start on the
    // outer radius, which makes the last flank.
    path.closeSubpath();
    p.drawPath(path);
    // A fresh painter has no brush, so the hub is drawn as an outline.
    p.drawEllipse(o, outer * 0.32, outer * 0.32);
}

void shieldCheck(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, r.width() / 14));
    // The shield's shoulders run from the top centre to 18% down each side. Two quadratic curves
    // then meet at the bottom point, and a three-point tick sits around the centre.
    const QRectF s = r.adjusted(r.width() * 0.12, r.height() * 0.1, -r.width() * 0.12, -r.height() * 0.1);
    QPainterPath path;
    path.moveTo(s.center().x(), s.top());
    path.lineTo(s.right(), s.top() + s.height() * 0.18);
    path.quadTo(s.right(), s.bottom() - s.height() * 0.2, s.center().x(), s.bottom());
    path.quadTo(s.left(), s.bottom() - s.height() * 0.2, s.left(), s.top() + s.height() * 0.18);
    path.closeSubpath();
    p.drawPath(path);
    p.drawPolyline(QPolygonF({QPointF(s.left() + s.width() * 0.28, s.center().y()),
                              QPointF(s.center().x() - s.width() * 0.05, s.center().y() + s.height() * 0.16),
                              QPointF(s.right() - s.width() * 0.25, s.center().y() - s.height() * 0.14)}));
}

void info(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, r.width() / 12));
    // The circle's radius is 42% of the shorter side. The stem runs from just above the centre to
    // 55% of the radius below it, and a filled dot sits 45% of the radius above the centre.
    const qreal rad = qMin(r.width(), r.height()) * 0.42;
    p.drawEllipse(r.center(), rad, rad);
    p.drawLine(QPointF(r.center().x(), r.center().y() - rad * 0.1), QPointF(r.center().x(), r.center().y() + rad * 0.55));
    p.setBrush(c);
    p.drawEllipse(QPointF(r.center().x(), r.center().y() - rad * 0.45), rad * 0.06, rad * 0.06);
}

void calendar(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, r.width() / 14));
    // A box with a header line at 28% of its height. Two ring strokes rise from 3 px below the top
    // edge into the box, and a 2×3 grid of 1.8 px dots fills the lower part.
    const QRectF b = r.adjusted(r.width() * 0.1, r.height() * 0.16, -r.width() * 0.1, -r.height() * 0.08);
    p.drawRoundedRect(b, 4, 4);
    p.drawLine(QPointF(b.left(), b.top() + b.height() * 0.28), QPointF(b.right(), b.top() + b.height() * 0.28));
    p.drawLine(QPointF(b.left() + b.width() * 0.28, r.top() + 3), QPointF(b.left() + b.width() * 0.28, b.top() + 4));
    p.drawLine(QPointF(b.right() - b.width() * 0.28, r.top() + 3), QPointF(b.right() - b.width() * 0.28, b.top() + 4));
    p.setBrush(c);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawEllipse(QPointF(b.left() + b.width() * (0.25 + col * 0.25), b.top() + b.height() * (0.5 + row * 0.25)), 1.8, 1.8);
}

void sliders(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, r.height() / 14));
    for (int i = 0; i < 3; ++i) {
        // The rails sit at 22%, 50% and 78% of the height.
        const qreal y = r.top() + r.height() * (0.22 + i * 0.28);
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
        p.setBrush(c);
        // The knob position is 0.3 + 0.2 × ((2i) mod 3), which gives 0.3, 0.7 and 0.5 for the
        // three rails, so the knobs are staggered.
        const qreal x = r.left() + r.width() * (0.3 + 0.2 * ((i * 2) % 3));
        p.drawEllipse(QPointF(x, y), r.height() * 0.08, r.height() * 0.08);
        p.setBrush(Qt::NoBrush);
    }
}

void printer(QPainter &p, const QRectF &r, const QColor &c)
{
    // Here the stroke width scales with height rather than width. The output sheet starts at 58%
    // of the height and overlaps the body band, which spans 32% to 72%.
    p.setPen(pen(c, r.height() / 14));
    const QRectF body(r.left() + 4, r.top() + r.height() * 0.32, r.width() - 8, r.height() * 0.4);
    p.drawRoundedRect(body, 4, 4);
    p.drawRect(QRectF(r.left() + r.width() * 0.26, r.top() + 4, r.width() * 0.48, r.height() * 0.28));
    p.drawRect(QRectF(r.left() + r.width() * 0.26, r.top() + r.height() * 0.58, r.width() * 0.48, r.height() * 0.36));
}

void network(QPainter &p, const QRectF &r, const QColor &c)
{
    // Three nodes at the corners of a triangle, joined by lines, each with a filled dot whose
    // radius is 10% of the width.
    p.setPen(pen(c, r.width() / 16));
    const QPointF top(r.center().x(), r.top() + r.height() * 0.2);
    const QPointF left(r.left() + r.width() * 0.2, r.bottom() - r.height() * 0.2);
    const QPointF right(r.right() - r.width() * 0.2, r.bottom() - r.height() * 0.2);
    p.drawLine(top, left);
    p.drawLine(top, right);
    p.drawLine(left, right);
    p.setBrush(c);
    for (const QPointF &pt : {top, left, right})
        p.drawEllipse(pt, r.width() * 0.1, r.width() * 0.1);
}

void database(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, r.width() / 14));
    const QRectF b = r.adjusted(r.width() * 0.14, r.height() * 0.08, -r.width() * 0.14, -r.height() * 0.08);
    // The ellipse height is 22% of the cylinder's height. The side lines start and end half of
    // that height in, so they meet the ellipses at their widest points.
    const qreal h = b.height() * 0.22;
    p.drawEllipse(QRectF(b.left(), b.top(), b.width(), h));
    p.drawLine(QPointF(b.left(), b.top() + h / 2), QPointF(b.left(), b.bottom() - h / 2));
    p.drawLine(QPointF(b.right(), b.top() + h / 2), QPointF(b.right(), b.bottom() - h / 2));
    // drawArc takes sixteenths of a degree: a start of 180 degrees and a sweep of 180 degrees draw
    // only the lower half, at the bottom and again at the middle.
    p.drawArc(QRectF(b.left(), b.bottom() - h, b.width(), h), 180 * 16, 180 * 16);
    p.drawArc(QRectF(b.left(), b.center().y() - h / 2, b.width(), h), 180 * 16, 180 * 16);
}

void wrench(QPainter &p, const QRectF &r, const QColor &c)
{
    // A heavy shaft a fifth of the width wide runs from 30% down to 3 px above the bottom.
    p.setPen(pen(c, r.width() / 5));
    p.drawLine(QPointF(r.center().x(), r.top() + r.height() * 0.3), QPointF(r.center().x(), r.bottom() - 3));
    p.setPen(pen(c, r.width() / 7));
    // Start at 300 degrees with a 300-degree sweep, ending at 240. This leaves a 60-degree opening
    // centred on the bottom of the ring, where the shaft meets it.
    p.drawArc(QRectF(r.left() + 3, r.top() + 2, r.width() - 6, r.width() - 6), 300 * 16, 300 * 16);
}

void flaskWrench(QPainter &p, const QRectF &r, const QColor &c)
{
    // The tube takes the left 60% of the tile. The wrench box starts at 58% across, so the two
    // slightly overlap.
    tube(p, QRectF(r.left(), r.top(), r.width() * 0.6, r.height()), c);
    wrench(p, QRectF(r.left() + r.width() * 0.58, r.top() + r.height() * 0.2, r.width() * 0.36, r.height() * 0.7), c);
}

void wifi(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, r.width() / 12));
    // Arcs around a point 20% above the bottom with radii of 13%, 26% and 39% of the width (5.2,
    // 10.4 and 15.6 px at 40 px). Each spans 45 to 135 degrees, centred straight up.
    const QPointF o(r.center().x(), r.bottom() - r.height() * 0.2);
    for (int i = 1; i <= 3; ++i) {
        const qreal rad = r.width() * 0.13 * i;
        p.drawArc(QRectF(o.x() - rad, o.y() - rad, rad * 2, rad * 2), 45 * 16, 90 * 16);
    }
    p.setBrush(c);
    p.drawEllipse(o, r.width() * 0.05, r.width() * 0.05);
}

void ethernet(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, r.width() / 14));
    const QRectF b = r.adjusted(r.width() * 0.2, r.height() * 0.25, -r.width() * 0.2, -r.height() * 0.2);
    p.drawRect(b);
    // A latch tab 40% as wide and 20% as tall as the port, centred on top of it. Three pins sit at
    // quarter widths.
    p.drawRect(QRectF(b.center().x() - b.width() * 0.2, b.top() - b.height() * 0.2, b.width() * 0.4, b.height() * 0.2));
    for (int i = 1; i <= 3; ++i) {
        const qreal x = b.left() + b.width() * i / 4;
        p.drawLine(QPointF(x, b.bottom() - b.height() * 0.35), QPointF(x, b.bottom() - 2));
    }
}

void usb(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, r.width() / 14));
    const qreal x = r.center().x();
    // A vertical trunk with two branches off the centre. A filled dot ends the trunk and a filled
    // square ends the right branch.
    p.drawLine(QPointF(x, r.top() + r.height() * 0.15), QPointF(x, r.bottom() - r.height() * 0.2));
    p.drawLine(QPointF(x, r.center().y()), QPointF(x - r.width() * 0.22, r.center().y() - r.height() * 0.15));
    p.drawLine(QPointF(x, r.center().y() + r.height() * 0.1), QPointF(x + r.width() * 0.22, r.center().y() - r.height() * 0.05));
    p.setBrush(c);
    p.drawEllipse(QPointF(x, r.bottom() - r.height() * 0.18), r.width() * 0.08, r.width() * 0.08);
    p.drawRect(QRectF(x + r.width() * 0.18, r.center().y() - r.height() * 0.12, r.width() * 0.1, r.width() * 0.1));
}

void house(QPainter &p, const QRectF &r, const QColor &c)
{
    // Fixed pixel sizes that do not scale. On the 80×54 canvas the box spans x 24–56 and y 12–42,
    // the roof overhangs 3 px on each side, and the walls start 12 px down.
    const QRectF b(r.center().x() - 16, r.center().y() - 15, 32, 30);
    p.setPen(pen(c, 3));
    p.drawPolyline(QPolygonF({QPointF(b.left() - 3, b.top() + 13), QPointF(b.center().x(), b.top()),
                              QPointF(b.right() + 3, b.top() + 13)}));
    p.drawRect(QRectF(b.left() + 4, b.top() + 12, b.width() - 8, b.height() - 12));
}

void arrowLeft(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, 3));
    const QPointF o = r.center();
    // A fixed 28 px shaft with head strokes 10 px above and below its left tip.
    p.drawLine(QPointF(o.x() - 14, o.y()), QPointF(o.x() + 14, o.y()));
    p.drawPolyline(QPolygonF({QPointF(o.x() - 4, o.y() - 10), QPointF(o.x() - 14, o.y()), QPointF(o.x() - 4, o.y() + 10)}));
}

void power(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, 3.5));
    const qreal rad = 15;
    const QPointF o = r.center();
    // Start at 120 degrees with a 300-degree sweep, ending at 60. The opening is centred on the
    // top, where the vertical stroke runs from 2 px above the ring to 2 px above the centre.
    p.drawArc(QRectF(o.x() - rad, o.y() - rad, rad * 2, rad * 2), 120 * 16, 300 * 16);
    p.drawLine(QPointF(o.x(), o.y() - rad - 2), QPointF(o.x(), o.y() - 2));
}

void logo(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(pen(c, 3));
    // A 36 px ring with a plus inside, 12 px from the left. The text fills the space to its right,
    // vertically centred.
    const QRectF ring(r.left() + 12, r.center().y() - 18, 36, 36);
    p.drawEllipse(ring);
    p.drawLine(QPointF(ring.left() + 8, ring.center().y()), QPointF(ring.right() - 8, ring.center().y()));
    p.drawLine(QPointF(ring.center().x(), ring.top() + 8), QPointF(ring.center().x(), ring.bottom() - 8));
    // When the named family is not installed, Qt draws the text with a substitute font.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(24);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(ring.right() + 8, r.top(), r.right() - ring.right() - 8, r.height()),
               Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("qPCR"));
}

// The title bar: white, with a green field at the left under the screen's
// icon and name (white on green).
void stripe(QPainter &p, const QRectF &r, const QColor &c)
{
    // The whole bar takes the given colour, with a 2 px grey line along the bottom. The field is
    // always green whatever colour is passed.
    p.fillRect(r, c);
    p.fillRect(QRectF(r.left(), r.bottom() - 2, r.width(), 2), QColor(0xDC, 0xDD, 0xDD));
    QPainterPath field;
    field.moveTo(r.left(), r.top());
    // The field is 190 px wide at the top and 210 px at the bottom, so its right edge slants.
    field.lineTo(r.left() + 190, r.top());
    field.lineTo(r.left() + 210, r.bottom());
    field.lineTo(r.left(), r.bottom());
    field.closeSubpath();
    p.fillPath(field, kGreen);
}

void barGradient(QPainter &p, const QRectF &r, const QColor &c)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // Runs from a 15% lighter shade at the top to the plain colour at the bottom.
    g.setColorAt(0, c.lighter(115));
    g.setColorAt(1, c);
    p.fillRect(r, g);
}

void button(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // A fill without an outline, inset 4 px at the sides and 6 px at the top and bottom.
    p.drawRoundedRect(r.adjusted(4, 6, -4, -6), 6, 6);
}

void checkbox(QPainter &p, const QRectF &r, const QColor &c, bool checked)
{
    // The frame and the checked fill are always green. The colour argument affects only the tick,
    // whose fixed coordinates fit the 30×30 canvas.
    p.setPen(pen(kGreen, 2));
    p.setBrush(checked ? kGreen : kWhite);
    p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 4, 4);
    if (checked) {
        p.setPen(pen(c, 3));
        p.drawPolyline(QPolygonF({QPointF(8, 15), QPointF(13, 20), QPointF(22, 9)}));
    }
}

void radio(QPainter &p, const QRectF &r, const QColor &c, bool checked)
{
    p.setPen(pen(c, 2));
    p.setBrush(kWhite);
    p.drawEllipse(r.adjusted(1.5, 1.5, -1.5, -1.5));
    if (checked) {
        p.setBrush(c);
        p.setPen(Qt::NoPen);
        // The dot's radius is 22% of the width, about 4 px on the 18 px canvas.
        p.drawEllipse(r.center(), r.width() * 0.22, r.width() * 0.22);
    }
}

void arrow(QPainter &p, const QRectF &r, const QColor &c, bool up)
{
    p.setPen(pen(c, 2.5));
    const QPointF o = r.center();
    // For up, dy is −3: the ends sit at centre+3 and the tip at centre−3, so the point faces up.
    // Down reverses this.
    const qreal dy = up ? -3 : 3;
    p.drawPolyline(QPolygonF({QPointF(o.x() - 6, o.y() - dy), QPointF(o.x(), o.y() + dy), QPointF(o.x() + 6, o.y() - dy)}));
}

// One chevron per step of the calendar's paging: one a month, two a year.
void chevrons(QPainter &p, const QRectF &r, const QColor &c, bool back, int count)
{
    // Worked example for a 32 px canvas with two forward chevrons: half is 8.96, depth 8.06, gap
    // 6.45 and span 14.52.
    p.setPen(pen(c, 3));
    const qreal half = r.height() * 0.28;
    const qreal depth = half * 0.9;
    const qreal gap = depth * 0.8;
    const qreal span = depth + (count - 1) * gap;
    const qreal sign = back ? -1 : 1;
    for (int i = 0; i < count; ++i) {
        // Tips step inward from half the span by one gap each; in the example they land at the
        // centre +7.26 and +0.81. This centres the group, and back mirrors it by flipping the
        // sign.
        const qreal tip = r.center().x() + sign * (span / 2 - i * gap);
        const qreal base = tip - sign * depth;
        p.drawPolyline(QPolygonF({QPointF(base, r.center().y() - half), QPointF(tip, r.center().y()),
                                  QPointF(base, r.center().y() + half)}));
    }
}

// The screen icon at the left of the title bar, white on the green strip.
void titleIcon(const QString &name, const Draw &draw)
{
    // The canvas rectangle is ignored; the icon goes into a 40×40 box at (8, 12). Capturing by
    // reference is valid because save calls the callback before it returns.
    save(name, QSize(200, 65), [&draw](QPainter &p, const QRectF &, const QColor &c) {
        draw(p, QRectF(8, 12, 40, 40), c);
    }, kWhite);
}

} // namespace

int main(int argc, char **argv)
{
    // The application object must exist before painting text. The run line uses the offscreen
    // platform so no display is needed.
    QGuiApplication app(argc, argv);
    // The optional first argument is the output folder. Without one, "image" under the working
    // directory is used.
    g_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("image");
    // Creates the folder and any missing parents.
    QDir().mkpath(g_dir);

    // Main menu tiles
    tile(QStringLiteral("measure"), {94, 110}, tube);
    tile(QStringLiteral("review"), {106, 110}, document);
    tile(QStringLiteral("setting"), {110, 110}, gear);
    tile(QStringLiteral("QC"), {98, 110}, shieldCheck);
    // Settings tiles
    tile(QStringLiteral("deviceInfo"), {50, 50}, info);
    tile(QStringLiteral("dateSet"), {49, 50}, calendar);
    tile(QStringLiteral("systemSet"), {69, 50}, sliders);
    tile(QStringLiteral("defualtInfo"), {63, 50}, printer);
    tile(QStringLiteral("refRange"), {50, 50}, network);
    tile(QStringLiteral("unit"), {49, 50}, database);
    tile(QStringLiteral("wifiSet"), {26, 50}, wrench);
    // This tile's rest file uses the capitalised "_UnChecked" suffix, unlike the others.
    tile(QStringLiteral("IM"), {53, 60}, flaskWrench, "_UnChecked", "_Checked");

    // Title and info bar
    save(QStringLiteral("Top_Bar"), {1024, 65}, stripe, kWhite);
    save(QStringLiteral("infoWidget"), {1024, 65}, barGradient, kGreen);
    save(QStringLiteral("home_unChecked"), {80, 54}, house, kWhite);
    save(QStringLiteral("home_Checked"), {80, 54}, house, kLight);
    save(QStringLiteral("Back_button"), {90, 45}, arrowLeft, kWhite);
    save(QStringLiteral("shut_Down"), {81, 65}, power, kGreen);
    save(QStringLiteral("shutdown_Checked"), {81, 65}, power, kGrey);
    save(QStringLiteral("Andurologo"), {150, 65}, logo, kGreen);
    // The pressed logo is the same green darkened by a factor of 140.
    save(QStringLiteral("AndurologoPress"), {150, 65}, logo, kGreen.darker(140));
    save(QStringLiteral("wifi4"), {40, 40}, wifi, kGreen);
    save(QStringLiteral("lis"), {40, 40}, ethernet, kGreen);
    save(QStringLiteral("usb"), {40, 40}, usb, kWhite);
    // Reuses the main tile drawings, in white, as the title bar icons.
    titleIcon(QStringLiteral("measuring"), tube);
    titleIcon(QStringLiteral("DataIcon"), document);
    titleIcon(QStringLiteral("SettIcon"), gear);

    // Message and prompt boxes
    save(QStringLiteral("promptTitle"), {480, 50}, barGradient, kGreen);
    save(QStringLiteral("PromptConfirm"), {100, 55}, button, kGreen);

    // Check boxes, radio buttons and arrows of the style sheet
    save(QStringLiteral("checkbox_unchecked"), {30, 30}, [](QPainter &p, const QRectF &r, const QColor &c) { checkbox(p, r, c, false); }, kWhite);
    save(QStringLiteral("checkbox_checked"), {30, 30}, [](QPainter &p, const QRectF &r, const QColor &c) { checkbox(p, r, c, true); }, kWhite);
    save(QStringLiteral("Virus_Uncheck"), {18, 18}, [](QPainter &p, const QRectF &r, const QColor &c) { radio(p, r, c, false); }, kGreen);
    save(QStringLiteral("Virus_Check"), {18, 18}, [](QPainter &p, const QRectF &r, const QColor &c) { radio(p, r, c, true); }, kGreen);
    // The same unchecked ring as "Virus_Uncheck", differing only in colour.
    save(QStringLiteral("radio_disabled"), {18, 18}, [](QPainter &p, const QRectF &r, const QColor &c) { radio(p, r, c, false); }, kGrey);
    save(QStringLiteral("VirusCheck_Background"), {160, 44}, [](QPainter &p, const QRectF &r, const QColor &c) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 5, 5);
    }, kLight);
    // The quality-control list loads ":/up_arrow_unChecked" and ":/down_arrow_unChecked" for its
    // page buttons.
    save(QStringLiteral("up_arrow_unChecked"), {20, 14}, [](QPainter &p, const QRectF &r, const QColor &c) { arrow(p, r, c, true); }, kGreen);
    save(QStringLiteral("up_arrow_Checked"), {20, 14}, [](QPainter &p, const QRectF &r, const QColor &c) { arrow(p, r, c, true); }, kWhite);
    save(QStringLiteral("down_arrow_unChecked"), {20, 14}, [](QPainter &p, const QRectF &r, const QColor &c) { arrow(p, r, c, false); }, kGreen);
    save(QStringLiteral("down_arrow_Checked"), {20, 14}, [](QPainter &p, const QRectF &r, const QColor &c) { arrow(p, r, c, false); }, kWhite);

    // The date edit's calendar: its drop-down button and the paging buttons
    // of the pop-up's green bar.
    save(QStringLiteral("calendar"), {32, 32}, calendar, kGreen);
    for (const bool back : {true, false}) {
        for (const int count : {1, 2}) {
            // Makes four files: "pre" or "next" for direction, then "month" for one chevron or
            // "year" for two.
            const QString name = QStringLiteral("calendar_%1_%2").arg(back ? QLatin1String("pre") : QLatin1String("next"),
                                                                     count == 1 ? QLatin1String("month") : QLatin1String("year"));
            save(name, {32, 32}, [back, count](QPainter &p, const QRectF &r, const QColor &c) { chevrons(p, r, c, back, count); },
                 kWhite);
        }
    }
    return 0;
}
