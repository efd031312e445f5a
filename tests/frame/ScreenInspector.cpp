#include "ScreenInspector.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextEdit>
#include <QTextItem>
#include <QToolButton>
#include <QtMath>

#include <memory>

namespace {

// Rounding of glyph advances and the one-pixel frames of the style sheet.
constexpr int kTolerance = 1;
// Overlaps smaller than this in either direction are anti-aliased edges.
constexpr int kOverlapSlack = 2;
// Group box titles sit this far in from the left edge.
constexpr int kGroupTitleInset = 10;
constexpr int kIconTextGap = 4;
const QChar kEllipsis(0x2026);

// A paint device of the widget's size and resolution that keeps every text
// painted on it with the box its glyphs occupy and the clip around it.
class TextRecorder : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QRectF box;
        QRectF clip;  // null without a clip
        int pixels;
        QPointer<QWidget> painter;  // the widget whose paint event drew it
    };

    explicit TextRecorder(const QWidget *reference);
    ~TextRecorder() override;
    QPaintEngine *paintEngine() const override;

    QList<Text> texts;
    QPointer<QWidget> painting;

protected:
    int metric(PaintDeviceMetric m) const override;

private:
    class Engine;
    const QWidget *m_reference;
    std::unique_ptr<Engine> m_engine;
};

class TextRecorder::Engine : public QPaintEngine
{
public:
    explicit Engine(TextRecorder *device)
        : QPaintEngine(QPaintEngine::AllFeatures), m_device(device)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        const QFont font = item.font();
        const QFontMetricsF metrics(font, m_device);
        const QRectF box(p.x(), p.y() - metrics.ascent(), metrics.horizontalAdvance(item.text()),
                         metrics.ascent() + metrics.descent());
        const QTransform toDevice = painter()->deviceTransform();
        const QRectF clip = painter()->hasClipping() ? toDevice.mapRect(painter()->clipBoundingRect()) : QRectF();
        const int pixels = font.pixelSize() > 0 ? font.pixelSize()
                                                : qRound(font.pointSizeF() * m_device->logicalDpiY() / 72.0);
        m_device->texts << Text{item.text(), toDevice.mapRect(box), clip, pixels, m_device->painting};
    }

private:
    TextRecorder *m_device;
};

TextRecorder::TextRecorder(const QWidget *reference)
    : m_reference(reference), m_engine(new Engine(this))
{
}

TextRecorder::~TextRecorder() = default;

QPaintEngine *TextRecorder::paintEngine() const
{
    return m_engine.get();
}

int TextRecorder::metric(PaintDeviceMetric m) const
{
    switch (m) {
    case PdmWidth:
        return m_reference->width();
    case PdmHeight:
        return m_reference->height();
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    case PdmDpiX:
        return m_reference->logicalDpiX();
    case PdmDpiY:
        return m_reference->logicalDpiY();
    case PdmPhysicalDpiX:
        return m_reference->physicalDpiX();
    case PdmPhysicalDpiY:
        return m_reference->physicalDpiY();
    case PdmWidthMM:
        return m_reference->widthMM();
    case PdmHeightMM:
        return m_reference->heightMM();
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    default:
        return 0;
    }
}

// Tells the recorder which widget paints: paint events pass here first.
class PaintTracker : public QObject
{
public:
    explicit PaintTracker(TextRecorder *recorder) : m_recorder(recorder) { qApp->installEventFilter(this); }
    ~PaintTracker() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            m_recorder->painting = static_cast<QWidget *>(watched);
        return false;
    }

private:
    TextRecorder *m_recorder;
};

// The topmost widget at `p` (top's coordinates) is `w` or one of its children.
bool shownAt(QWidget *top, QWidget *w, const QPoint &p)
{
    QWidget *at = top->childAt(p);
    if (!at)
        at = top;
    return at == w || w->isAncestorOf(at);
}

bool centreShown(QWidget *top, QWidget *w)
{
    return w == top || shownAt(top, w, w->mapTo(top, w->rect().center()));
}

// A widget that some other widget covers wholly is not on the screen.
bool partlyShown(QWidget *top, QWidget *w)
{
    if (centreShown(top, w))
        return true;
    const QRect r = w->rect().adjusted(2, 2, -2, -2);
    for (const QPoint &corner : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        if (shownAt(top, w, w->mapTo(top, corner)))
            return true;
    }
    return false;
}

bool hasLoneAmpersand(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
            ++i;
        else
            return true;
    }
    return false;
}

// What a button shows: "&&" is an ampersand, a lone "&" marks a mnemonic.
QString shownText(const QString &text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                shown += text.at(++i);
            continue;
        }
        shown += text.at(i);
    }
    return shown;
}

// Ink width: a lone dot must not count the room around it.
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.boundingRect(line).width());
    return widest;
}

// The translation context of a widget's text: the nearest class of our own.
QString contextOf(const QWidget *w)
{
    for (const QObject *o = w; o; o = o->parent()) {
        const QString name = QString::fromLatin1(o->metaObject()->className());
        if (!name.startsWith(QLatin1Char('Q')))
            return name;
    }
    return QString();
}

bool under(const QList<QPointer<QWidget>> &areas, const QWidget *w)
{
    for (const QPointer<QWidget> &area : areas) {
        if (area && (area == w || area->isAncestorOf(w)))
            return true;
    }
    return false;
}

bool isEditor(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w)
            || qobject_cast<const QAbstractSpinBox *>(w))
            return true;
    }
    return false;
}

bool fitCheckedByTree(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)
           || qobject_cast<const QGroupBox *>(w) || qobject_cast<const QComboBox *>(w);
}

// The part of a child that covers its parent: a label's text, any other
// control whole. Containers, pictures and empty labels cover nothing.
QRect coverOf(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
            return QRect();
        const QRect contents = label->contentsRect();
        QSize size = label->wordWrap() ? contents.size() : label->fontMetrics().size(0, label->text());
        if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText)
            size = label->sizeHint().boundedTo(contents.size());
        const QRect text = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                               size.boundedTo(contents.size()), contents);
        return text.translated(label->pos());
    }
    if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
        || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QAbstractSlider *>(w)
        || qobject_cast<QProgressBar *>(w))
        return w->geometry();
    return QRect();
}

} // namespace

QString describe(const QWidget *w)
{
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        name += QLatin1Char('#') + w->objectName();
    return name;
}

ScreenInspector::ScreenInspector(bool chineseAllowed)
    : m_chineseForbidden(!chineseAllowed)
{
}

bool ScreenInspector::hasChinese(const QString &text)
{
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Han)
            return true;
    }
    return false;
}

QStringList ScreenInspector::inspect(QWidget *top)
{
    QStringList problems;
    QList<QWidget *> widgets{top};
    widgets += top->findChildren<QWidget *>();
    m_top = top;
    for (QWidget *w : widgets) {
        if (!w->isVisible())
            continue;
        w->ensurePolished();
        if (centreShown(top, w))
            checkFit(w, problems);
        checkOverlaps(w, problems);
    }
    checkPaintedTexts(top, problems);
    problems.removeDuplicates();
    return problems;
}

void ScreenInspector::misfit(QWidget *w, const QString &text, int width, int needed, QStringList &problems)
{
    m_misfits << Misfit{contextOf(w), text, width, needed};
    problems << QStringLiteral("%1: \"%2\" needs %3 px, has %4 px").arg(describe(w), text).arg(needed).arg(width);
}

void ScreenInspector::checkFit(QWidget *w, QStringList &problems)
{
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
            return;
        if (label->wordWrap()) {
            const int height = label->heightForWidth(label->width());
            if (height > label->height() + kTolerance) {
                const int lines = qMax(1, label->height() / qMax(1, label->fontMetrics().lineSpacing()));
                const int needed = widestLine(label->fontMetrics(), label->text()) / lines;
                problems << QStringLiteral("%1: wrapped text \"%2\" needs %3 px of height, has %4 px")
                                .arg(describe(w), label->text())
                                .arg(height)
                                .arg(label->height());
                m_misfits << Misfit{contextOf(w), label->text(), label->width(), qMax(needed, label->width() + 1)};
            }
            return;
        }
        int needed = label->minimumSizeHint().width();
        if (!Qt::mightBeRichText(label->text()) || label->textFormat() == Qt::PlainText)
            needed += widestLine(label->fontMetrics(), label->text())
                      - label->fontMetrics().size(0, label->text()).width();
        if (needed > label->width() + kTolerance)
            misfit(w, label->text(), label->width(), needed, problems);
        return;
    }
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
        auto *button = static_cast<QAbstractButton *>(w);
        if (!button->text().isEmpty() && button->sizeHint().width() > button->width() + kTolerance)
            misfit(w, button->text(), button->width(), button->sizeHint().width(), problems);
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        if (button->text().isEmpty())
            return;
        if (hasLoneAmpersand(button->text()))
            problems << QStringLiteral("%1: \"%2\" shows a mnemonic underline, not an ampersand")
                            .arg(describe(w), button->text());
        int needed = widestLine(button->fontMetrics(), shownText(button->text())) + 2 * kTolerance;
        bool iconBeside = !button->icon().isNull() && qobject_cast<QPushButton *>(w);
        if (auto *tool = qobject_cast<QToolButton *>(w))
            iconBeside = !tool->icon().isNull() && tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
        if (iconBeside)
            needed += button->iconSize().width() + kIconTextGap;
        if (needed > button->width())
            misfit(w, button->text(), button->width(), needed, problems);
        return;
    }
    if (auto *box = qobject_cast<QGroupBox *>(w)) {
        if (box->title().isEmpty())
            return;
        const int needed = box->fontMetrics().horizontalAdvance(shownText(box->title())) + kGroupTitleInset + 2 * kTolerance;
        if (needed > box->width())
            misfit(w, box->title(), box->width(), needed, problems);
        return;
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        option.currentText = combo->currentText();
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        // Any entry may be chosen and then shown in the field.
        QStringList entries{combo->currentText()};
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        entries.removeDuplicates();
        for (const QString &entry : entries) {
            const int needed = combo->fontMetrics().horizontalAdvance(entry);
            if (!entry.isEmpty() && needed > field.width() + kTolerance)
                misfit(w, entry, field.width(), needed, problems);
        }
    }
}

void ScreenInspector::checkOverlaps(QWidget *parent, QStringList &problems)
{
    QList<QPair<QWidget *, QRect>> covers;
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || !w->isVisible() || w->isWindow() || !partlyShown(m_top, w))
            continue;
        const QRect cover = coverOf(w);
        if (!cover.isEmpty())
            covers << qMakePair(w, cover);
    }
    for (int i = 0; i < covers.size(); ++i) {
        for (int j = i + 1; j < covers.size(); ++j) {
            const QRect both = covers.at(i).second & covers.at(j).second;
            if (both.width() > kOverlapSlack && both.height() > kOverlapSlack)
                problems << QStringLiteral("%1 overlaps %2 in %3x%4 px")
                                .arg(describe(covers.at(i).first), describe(covers.at(j).first))
                                .arg(both.width())
                                .arg(both.height());
        }
    }
}

void ScreenInspector::checkPaintedTexts(QWidget *top, QStringList &problems)
{
    TextRecorder recorder(top);
    {
        PaintTracker tracker(&recorder);
        QPainter painter(&recorder);
        top->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    for (const TextRecorder::Text &t : recorder.texts) {
        if (t.text.trimmed().isEmpty() || !t.painter)
            continue;
        QWidget *at = t.painter;
        // Drawn, then covered by another widget: not on the screen.
        if (at != top && !shownAt(top, at, t.box.center().toPoint()))
            continue;
        const QString where = QStringLiteral("%1 at (%2, %3)").arg(describe(at)).arg(int(t.box.x())).arg(int(t.box.y()));
        if (t.pixels < kMinTextPixels)
            problems << QStringLiteral("%1: \"%2\" is %3 px high").arg(where, t.text).arg(t.pixels);
        if (m_chineseForbidden && hasChinese(t.text) && !under(m_chineseAllowed, at))
            problems << QStringLiteral("%1: Chinese text \"%2\"").arg(where, t.text);
        // Item views and eliding labels shorten what does not fit instead of clipping it.
        if (t.text.contains(kEllipsis) && !under(m_elisionAllowed, at))
            problems << QStringLiteral("%1: \"%2\" is elided").arg(where, t.text);
        if (!t.clip.isNull() && !isEditor(at) && !fitCheckedByTree(at)
            && (t.box.left() < t.clip.left() - kTolerance || t.box.right() > t.clip.right() + kTolerance))
            problems << QStringLiteral("%1: \"%2\" is cut off (needs %3 px, has %4 px)")
                            .arg(where, t.text)
                            .arg(qCeil(t.box.width()))
                            .arg(int(t.clip.width()));
    }
}
