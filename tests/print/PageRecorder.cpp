/*
 * Records painting for print tests. A private paint engine appends each line, each stroked path
 * with its pen colour, and each text item with the box its glyphs cover to the recorder's public
 * lists; pixmaps and polygons are dropped. metric reports a fixed 1200 x 1800 size and takes
 * resolution and depth from a 1x1 pixmap, so fonts measure as on screen. text and rules then look
 * up what was recorded.
 */
#include "PageRecorder.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPixmap>
#include <QTextItem>

namespace {
constexpr int kWidth = 1200;
constexpr int kHeight = 1800;
}

class PageRecorder::Engine : public QPaintEngine
{
public:
    explicit Engine(PageRecorder *page)
        : QPaintEngine(QPaintEngine::AllFeatures), m_page(page)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}

    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_page->lines << lines[i];
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_page->lines << QLineF(lines[i]);
    }
    void drawPath(const QPainterPath &path) override
    {
        // state is the engine's current painter state, so each path records the pen colour in
        // force when it was drawn.
        m_page->paths << Path{path, state->pen().color()};
    }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // Measuring against the recorder uses its metric, and therefore its reported resolution.
        const QFontMetricsF metrics(item.font(), m_page);
        // The top is the baseline minus the ascent, and the height is ascent plus descent. With
        // ascent 10 and descent 3 at y 50, the box spans from 40 to 53.
        const QRectF box(p.x(), p.y() - metrics.ascent(), metrics.horizontalAdvance(item.text()),
                         metrics.ascent() + metrics.descent());
        m_page->texts << Text{item.text(), p, box, item.font()};
    }

private:
    PageRecorder *m_page;
};

PageRecorder::PageRecorder()
    : m_engine(new Engine(this))
{
}

PageRecorder::~PageRecorder() = default;

QPaintEngine *PageRecorder::paintEngine() const
{
    return m_engine.get();
}

PageRecorder::Text PageRecorder::text(const QString &content) const
{
    for (const Text &t : texts) {
        if (t.text == content)
            return t;
    }
    return Text();
}

QList<int> PageRecorder::rules() const
{
    QList<int> ys;
    for (const QLineF &line : lines) {
        // Only exactly horizontal lines running from x 100 to x 1100 count, which leaves 100 on
        // either side of the 1200-wide page.
        if (line.y1() == line.y2() && line.x1() == 100 && line.x2() == 1100)
            ys << int(line.y1());
    }
    return ys;
}

int PageRecorder::metric(PaintDeviceMetric metric) const
{
    // The pixmap is made once and reused for every resolution and depth query.
    static const QPixmap reference(1, 1);
    switch (metric) {
    case PdmWidth:
        return kWidth;
    case PdmHeight:
        return kHeight;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    case PdmDpiX:
        return reference.logicalDpiX();
    case PdmDpiY:
        return reference.logicalDpiY();
    case PdmPhysicalDpiX:
        return reference.physicalDpiX();
    case PdmPhysicalDpiY:
        return reference.physicalDpiY();
    case PdmWidthMM:
        // Millimetres come from pixels and dpi: at 96 dpi, 1200 * 25.4 / 96 gives 317.
        return int(kWidth * 25.4 / reference.logicalDpiX());
    case PdmHeightMM:
        return int(kHeight * 25.4 / reference.logicalDpiY());
    case PdmDepth:
        return reference.depth();
    case PdmNumColors:
        return reference.colorCount();
    default:
        return 0;
    }
}
