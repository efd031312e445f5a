#include "ScreenInspector.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QImage>
#include <QIntValidator>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextEdit>
#include <QTextItem>
#include <QToolButton>
#include <QtMath>

#include <cmath>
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
// Text against what lies under it: the contrast ratio large text needs to be read.
constexpr double kMinContrast = 3.0;
// Below this a text cannot be told from its ground at all; a text whose ends
// are so and whose middle stands out this much has spilled out of its shape.
constexpr double kSpillContrast = 1.5;
constexpr double kSpillMiddleContrast = 2.0;
// An elided text keeps at least this many characters.
constexpr int kMinKept = 4;
// Thirds of a shorter text are parts of single glyphs.
constexpr int kSpillMinLength = 3;
// Under a text, a picture with parts this much lighter than others shows a shape.
constexpr double kBusyContrast = 1.6;
// Share of a picture's pixels under a text that may be see-through (or solid)
// before the text counts as crossing an edge of the picture.
constexpr double kEdgeShare = 0.05;
// A line edit keeps this much room on each side of its text.
constexpr int kLineEditMargin = 2;
// Longest text tried on an editor whose validator accepts any length.
constexpr int kLongestTried = 40;
// A year of wide digits for date editors.
constexpr int kWideYear = 2028;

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
        QColor colour;
        QRectF ink;  // where its glyphs' strokes are
    };
    // A picture a widget painted (an icon, a background image), with the
    // place on the device it was drawn to.
    struct Drawing
    {
        QRectF box;
        QImage image;
        QPointer<QWidget> painter;
    };

    explicit TextRecorder(const QWidget *reference);
    ~TextRecorder() override;
    QPaintEngine *paintEngine() const override;

    QList<Text> texts;
    QList<Drawing> pictures;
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
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override
    {
        const QRectF source = sr.isNull() ? QRectF(pm.rect()) : sr;
        record(r, pm.toImage().copy(source.toAlignedRect()));
    }
    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags) override
    {
        record(r, image.copy((sr.isNull() ? QRectF(image.rect()) : sr).toAlignedRect()));
    }
    void drawTiledPixmap(const QRectF &r, const QPixmap &pm, const QPointF &offset) override
    {
        // Style sheet backgrounds: one tile at the offset is what lies under a text.
        const QRectF tile(r.topLeft() - offset, QSizeF(pm.size()));
        record(tile & r, pm.toImage().copy((r & tile).translated(offset - r.topLeft()).toAlignedRect()));
    }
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
        m_device->texts << Text{item.text(), toDevice.mapRect(box), clip, pixels, m_device->painting,
                                painter()->pen().color(),
                                toDevice.mapRect(metrics.boundingRect(item.text()).translated(p))};
    }

private:
    void record(const QRectF &r, const QImage &image)
    {
        m_device->pictures << Drawing{painter()->deviceTransform().mapRect(r), image, m_device->painting};
    }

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

// The part of a widget its parents let show, in top's coordinates.
QRect visibleRectOf(QWidget *top, QWidget *w)
{
    QRect shown(w->mapTo(top, QPoint()), w->size());
    for (QWidget *p = w->parentWidget(); p && p != top && top->isAncestorOf(p); p = p->parentWidget())
        shown &= QRect(p->mapTo(top, QPoint()), p->size());
    return shown;
}

// Whether a widget itself (not its children) puts any paint on a point of
// its own: transparent buttons and labels cover nothing beyond their ink.
bool paintsAt(QWidget *w, const QPoint &p)
{
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    pixel.fill(Qt::transparent);
    w->render(&pixel, QPoint(), QRegion(QRect(p, QSize(1, 1))), QWidget::RenderFlags());
    return qAlpha(pixel.pixel(0, 0)) > 0;
}

// Some of a painted text is on the screen, not under a child of its own or
// another widget: its middle or one of its ends.
template <class Text>
bool textShown(QWidget *top, const Text &t)
{
    QWidget *painter = t.painter;
    const QPointF centre = t.box.center();
    for (const QPointF &point : {centre, QPointF(t.box.left() + 2, centre.y()), QPointF(t.box.right() - 2, centre.y())}) {
        const QPoint p = point.toPoint();
        if (!visibleRectOf(top, painter).contains(p))
            continue;
        QWidget *at = top->childAt(p);
        while (at && at != painter && !at->isAncestorOf(painter) && !paintsAt(at, at->mapFrom(top, p)))
            at = at->parentWidget();
        if (!at || at == painter || at->isAncestorOf(painter))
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

// A colour's relative luminance, from which contrast ratios are reckoned.
double luminance(QRgb c)
{
    const auto linear = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

double contrast(double a, double b)
{
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

// Contrast of a text colour against the ground next to one part of a text:
// the commonest colour in bands just above and below its glyphs, and beside
// them at its ends.
double groundContrast(const QImage &image, const QRect &ink, int from, int to, QRgb text)
{
    constexpr int kBand = 3;
    QList<QRect> ground{QRect(from, ink.top() - kBand - 1, to - from, kBand), QRect(from, ink.bottom() + 2, to - from, kBand)};
    if (from == ink.left())
        ground << QRect(ink.left() - kBand - 1, ink.top(), kBand, ink.height());
    if (to == ink.right() + 1)
        ground << QRect(ink.right() + 2, ink.top(), kBand, ink.height());
    QHash<QRgb, int> counts;
    QRgb mode = 0;
    for (const QRect &band : qAsConst(ground)) {
        const QRect r = band & image.rect();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                // Nearby shades of a gradient count as one colour.
                const QRgb c = image.pixel(x, y) & 0xFFF0F0F0u;
                if (++counts[c] > counts.value(mode))
                    mode = c;
            }
        }
    }
    if (counts.isEmpty())
        return kMinContrast;
    return contrast(luminance(mode), luminance(text));
}

// A picture shows a shape (a circle, an arrow, a frame) inside `part`
// rather than a plain or gently shaded ground.
bool shapeIn(const QImage &image, const QRect &part)
{
    const QRect r = part & image.rect();
    if (r.isEmpty())
        return false;
    int opaque = 0;
    double darkest = 1.0, lightest = 0.0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (qAlpha(c) < 128)
                continue;
            ++opaque;
            darkest = qMin(darkest, luminance(c));
            lightest = qMax(lightest, luminance(c));
        }
    }
    const double share = double(opaque) / (r.width() * r.height());
    return (share > kEdgeShare && share < 1.0 - kEdgeShare) || (opaque > 0 && contrast(lightest, darkest) > kBusyContrast);
}

// Where the indicator of a check box or radio button is drawn, in its own coordinates.
QRect indicatorOf(QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<QRadioButton *>(button);
    return button->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                           &option, button);
}

// Where a line edit puts its text, as its paint event lays it out.
QRect textAreaOf(QLineEdit *edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QMargins margins = edit->textMargins();
    return edit->style()
        ->subElementRect(QStyle::SE_LineEditContents, &option, edit)
        .adjusted(margins.left() + kLineEditMargin, 0, -margins.right() - kLineEditMargin, 0);
}

// The widest of the texts, as `edit` would show them.
QString widest(const QWidget *edit, const QStringList &texts)
{
    QString best;
    for (const QString &text : texts) {
        if (edit->fontMetrics().horizontalAdvance(text) > edit->fontMetrics().horizontalAdvance(best))
            best = text;
    }
    return best;
}

// The widest text an input mask lets a user type: each place holds the
// widest character it accepts.
QString widestForMask(const QLineEdit *edit)
{
    const QString mask = edit->inputMask().section(QLatin1Char(';'), 0, 0);
    const QString digits = QStringLiteral("0123456789");
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const auto widestOf = [edit](const QString &choice) {
        QString best = choice.left(1);
        for (const QChar c : choice) {
            if (edit->fontMetrics().horizontalAdvance(c) > edit->fontMetrics().horizontalAdvance(best))
                best = c;
        }
        return best;
    };
    QString text;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case 'A': case 'a': text += widestOf(letters); break;
        case 'N': case 'n': case 'X': case 'x': text += widestOf(letters + digits); break;
        case '9': case '0': case '#': text += widestOf(digits); break;
        case 'D': case 'd': text += widestOf(digits.mid(1)); break;
        case 'H': case 'h': text += widestOf(digits + QStringLiteral("ABCDEF")); break;
        case 'B': case 'b': text += widestOf(QStringLiteral("01")); break;
        case '>': case '<': case '!': case '[': case ']': case '{': case '}': break;
        case '\\': if (i + 1 < mask.size()) text += mask.at(++i); break;
        default: text += c;
        }
    }
    return text;
}

// The widest text a validator takes whole: runs of one character, each
// length up to the editor's limit (an address octet, a serial number, a
// bounded number all take one of them).
QString widestForValidator(const QLineEdit *edit)
{
    const QValidator *validator = edit->validator();
    QStringList candidates;
    if (auto *ints = qobject_cast<const QIntValidator *>(validator))
        candidates << QString::number(ints->top()) << QString::number(ints->bottom());
    if (auto *doubles = qobject_cast<const QDoubleValidator *>(validator))
        candidates << QString::number(doubles->top(), 'f', doubles->decimals())
                   << QString::number(doubles->bottom(), 'f', doubles->decimals());
    const QString characters = QStringLiteral("0123456789.-WMwmAZ@");
    for (int length = 1; length <= qMin(edit->maxLength(), kLongestTried); ++length) {
        for (const QChar c : characters)
            candidates << QString(length, c);
    }
    QString longest(kLongestTried, QLatin1Char('W'));
    int at = 0;
    // A validator that takes a text of any length guards free text, which scrolls.
    if (validator->validate(longest, at) != QValidator::Invalid)
        return QString();
    QStringList accepted;
    for (QString candidate : qAsConst(candidates)) {
        int position = 0;
        if (validator->validate(candidate, position) == QValidator::Acceptable)
            accepted << candidate;
    }
    return widest(edit, accepted);
}

// A spin box at whichever limit reads wider; `restore` learns how to put its value back.
template <class SpinBox>
void fillSpinBox(SpinBox *spin, QList<std::function<void()>> &restore)
{
    const QPointer<SpinBox> guard(spin);
    const auto before = spin->value();
    restore << [guard, before] {
        if (guard) {
            const QSignalBlocker quiet(guard.data());
            guard->setValue(before);
        }
    };
    spin->setValue(spin->minimum());
    const QString low = spin->text();
    spin->setValue(spin->maximum());
    if (widest(spin, {spin->text(), low}) == low)
        spin->setValue(spin->minimum());
}

// The date and time within the editor's range that reads widest in its
// format: the last allowed year and a year with wide digits, every month,
// days and times of wide digits.
QDateTime widestDateTime(const QDateTimeEdit *edit)
{
    QDateTime best = edit->dateTime();
    QString bestText = edit->locale().toString(best, edit->displayFormat());
    const QDate from = edit->minimumDate();
    const QDate to = edit->maximumDate();
    for (int year : {to.year(), qMin(to.year(), qMax(from.year(), kWideYear))}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day : {28, 30}) {
                for (const QTime &time : {QTime(23, 58, 58), QTime(20, 48, 48), QTime(8, 8, 8)}) {
                    const QDateTime candidate(QDate(year, month, day), time);
                    if (!candidate.isValid() || candidate < edit->minimumDateTime() || candidate > edit->maximumDateTime())
                        continue;
                    const QString text = edit->locale().toString(candidate, edit->displayFormat());
                    if (edit->fontMetrics().horizontalAdvance(text) > edit->fontMetrics().horizontalAdvance(bestText)) {
                        best = candidate;
                        bestText = text;
                    }
                }
            }
        }
    }
    return best;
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

ScreenInspector::~ScreenInspector()
{
    restoreEditors();
}

void ScreenInspector::fillEditors(QWidget *top)
{
    for (QWidget *w : top->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        QPointer<QWidget> guard(w);
        const QSignalBlocker quiet(w);
        if (auto *spin = qobject_cast<QSpinBox *>(w)) {
            fillSpinBox(spin, m_restore);
        } else if (auto *spin = qobject_cast<QDoubleSpinBox *>(w)) {
            fillSpinBox(spin, m_restore);
        } else if (auto *edit = qobject_cast<QDateTimeEdit *>(w)) {
            const QDateTime before = edit->dateTime();
            m_restore << [guard, edit, before] {
                if (guard) {
                    const QSignalBlocker quiet(edit);
                    edit->setDateTime(before);
                }
            };
            edit->setDateTime(widestDateTime(edit));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // Spin boxes and combo boxes fill their own; free text has no widest value.
            if (qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) || qobject_cast<QComboBox *>(edit->parentWidget()))
                continue;
            QString text;
            if (!edit->inputMask().isEmpty())
                text = widestForMask(edit);
            else if (edit->validator())
                text = widestForValidator(edit);
            if (text.isEmpty())
                continue;
            const QString before = edit->text();
            m_restore << [guard, edit, before] {
                if (guard) {
                    const QSignalBlocker quiet(edit);
                    edit->setText(before);
                }
            };
            edit->setText(text);
        }
    }
}

void ScreenInspector::restoreEditors()
{
    for (const std::function<void()> &restore : qAsConst(m_restore))
        restore();
    m_restore.clear();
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
        if (centreShown(top, w)) {
            checkFit(w, problems);
            if (auto *edit = qobject_cast<QLineEdit *>(w))
                checkEditorFit(edit, problems);
        }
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

void ScreenInspector::checkElided(QWidget *top, const QString &text, const QRectF &box, QStringList &problems)
{
    QWidget *at = top->childAt(box.center().toPoint());
    auto *view = at && at->parentWidget() ? qobject_cast<QAbstractItemView *>(at->parentWidget()) : nullptr;
    const QModelIndex index =
        view && view->viewport() == at ? view->indexAt(at->mapFrom(top, box.center().toPoint())) : QModelIndex();
    const QString full = index.data().toString();
    const QString kept = QString(text).remove(kEllipsis).trimmed();
    // A shortened number is a wrong number.
    if (kept.size() < kMinKept || kept.contains(QRegularExpression(QStringLiteral("^[-+0-9.,: ]+$"))))
        problems << QStringLiteral("%1: \"%2\" shows as \"%3\", too little to read")
                        .arg(describe(at ? at : top), full, text);
    if (!index.isValid())
        return;
    // Two cells of one column that say different things must still look different.
    const QString key = QStringLiteral("%1/%2/%3").arg(quintptr(view)).arg(index.column()).arg(text);
    const QString other = m_elidedFrom.value(key, full);
    if (other != full)
        problems << QStringLiteral("%1: \"%2\" and \"%3\" both show as \"%4\"").arg(describe(view), other, full, text);
    m_elidedFrom.insert(key, full);
}

void ScreenInspector::checkEditorFit(QLineEdit *edit, QStringList &problems)
{
    const QString text = edit->displayText();
    if (text.isEmpty())
        return;
    const int area = textAreaOf(edit).width();
    // The line edit scrolls its text once the text and the cursor are wider than its area.
    const int needed = edit->fontMetrics().horizontalAdvance(text) + 1;
    if (needed > area) {
        QWidget *shown = qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) ? edit->parentWidget() : edit;
        misfit(shown, text, area, needed, problems);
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

namespace {

void checkTextsApart(QWidget *top, const QList<TextRecorder::Text> &texts, QStringList &problems)
{
    QList<const TextRecorder::Text *> shown;
    for (const TextRecorder::Text &t : texts) {
        if (!t.text.trimmed().isEmpty() && t.painter && textShown(top, t))
            shown << &t;
    }
    for (int i = 0; i < shown.size(); ++i) {
        for (int j = i + 1; j < shown.size(); ++j) {
            const TextRecorder::Text &a = *shown.at(i);
            const TextRecorder::Text &b = *shown.at(j);
            // The same text drawn twice in one place is a shadow or a repaint.
            if (a.text == b.text && a.box == b.box)
                continue;
            const QRectF both = a.ink & b.ink;
            if (both.width() > kOverlapSlack && both.height() > kOverlapSlack)
                problems << QStringLiteral("\"%1\" of %2 and \"%3\" of %4 are drawn over one another")
                                .arg(a.text, describe(a.painter), b.text, describe(b.painter));
        }
    }
}

// Texts against what their own widget drew under them: its pictures, the
// indicator of a check box, the colours around the glyphs.
void checkTextsOnTheirGround(QWidget *top, const TextRecorder &recorder, QStringList &problems)
{
    const QImage screen = top->grab().toImage();
    for (const TextRecorder::Text &t : recorder.texts) {
        if (t.text.trimmed().isEmpty() || !t.painter || !textShown(top, t))
            continue;
        QWidget *at = t.painter;
        const QString where = QStringLiteral("%1 at (%2, %3)").arg(describe(at)).arg(int(t.box.x())).arg(int(t.box.y()));
        // The glyphs, not the line's full height: descenders and accents leave room.
        const QRect glyphs = t.box.adjusted(1, t.box.height() / 5, -1, -t.box.height() / 5).toAlignedRect();
        for (const TextRecorder::Drawing &p : recorder.pictures) {
            if (p.painter != t.painter || !p.box.intersects(glyphs))
                continue;
            const QRectF under = p.box & QRectF(glyphs);
            const double sx = p.image.width() / p.box.width();
            const double sy = p.image.height() / p.box.height();
            const QRect inPicture = QRectF((under.x() - p.box.x()) * sx, (under.y() - p.box.y()) * sy,
                                           under.width() * sx, under.height() * sy).toAlignedRect();
            if (shapeIn(p.image, inPicture))
                problems << QStringLiteral("%1: \"%2\" is drawn over a picture of its own widget").arg(where, t.text);
        }
        if (auto *button = qobject_cast<QAbstractButton *>(at)) {
            if (qobject_cast<QCheckBox *>(button) || qobject_cast<QRadioButton *>(button)) {
                const QRect indicator(button->mapTo(top, indicatorOf(button).topLeft()), indicatorOf(button).size());
                if (indicator.intersects(glyphs))
                    problems << QStringLiteral("%1: \"%2\" overlaps the indicator").arg(where, t.text);
            }
        }
        if (at->isEnabled()) {
            // A text whose middle reads but whose ends do not has spilled
            // out of the shape drawn for it.
            const QRect ink = t.ink.toAlignedRect();
            const int third = ink.width() / 3;
            const QRgb colour = t.colour.rgb();
            const double middle = groundContrast(screen, ink, ink.left() + third, ink.right() + 1 - third, colour);
            const double ends = qMin(groundContrast(screen, ink, ink.left(), ink.left() + third, colour),
                                     groundContrast(screen, ink, ink.right() + 1 - third, ink.right() + 1, colour));
            if (t.text.trimmed().size() >= kSpillMinLength && ends < kSpillContrast && middle >= kSpillMiddleContrast)
                problems << QStringLiteral("%1: \"%2\" runs out of the shape under it").arg(where, t.text);
            // A checkable button must read in both states.
            auto *button = qobject_cast<QAbstractButton *>(at);
            const double worst = qMin(ends, middle);
            if (button && button->isCheckable() && worst < kMinContrast)
                problems << QStringLiteral("%1: \"%2\" stands out from what is under it by %3:1 only")
                                .arg(where, t.text)
                                .arg(worst, 0, 'f', 1);
        }
    }
}

} // namespace

void ScreenInspector::checkPaintedTexts(QWidget *top, QStringList &problems)
{
    TextRecorder recorder(top);
    {
        PaintTracker tracker(&recorder);
        QPainter painter(&recorder);
        top->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    checkTextsApart(top, recorder.texts, problems);
    checkTextsOnTheirGround(top, recorder, problems);
    for (const TextRecorder::Text &t : recorder.texts) {
        if (t.text.trimmed().isEmpty() || !t.painter)
            continue;
        QWidget *at = t.painter;
        // A row half shown at the foot of a list, before a view that shows whole rows.
        auto *list = at->parentWidget() ? qobject_cast<QAbstractItemView *>(at->parentWidget()) : nullptr;
        if (list && list->viewport() == at && !qobject_cast<QHeaderView *>(list)) {
            const QRect shown = visibleRectOf(top, at);
            if (t.ink.intersects(shown) && t.ink.bottom() > shown.bottom() + kTolerance)
                problems << QStringLiteral("%1: \"%2\" is cut off at the bottom of the view").arg(describe(list), t.text);
        }
        // Drawn, then covered by another widget: not on the screen.
        if (at != top && !textShown(top, t))
            continue;
        const QString where = QStringLiteral("%1 at (%2, %3)").arg(describe(at)).arg(int(t.box.x())).arg(int(t.box.y()));
        if (t.pixels < kMinTextPixels)
            problems << QStringLiteral("%1: \"%2\" is %3 px high").arg(where, t.text).arg(t.pixels);
        if (m_chineseForbidden && hasChinese(t.text) && !under(m_chineseAllowed, at))
            problems << QStringLiteral("%1: Chinese text \"%2\"").arg(where, t.text);
        // Item views and eliding labels shorten what does not fit instead of clipping it.
        if (t.text.contains(kEllipsis) && !under(m_elisionAllowed, at))
            problems << QStringLiteral("%1: \"%2\" is elided").arg(where, t.text);
        else if (t.text.contains(kEllipsis))
            checkElided(top, t.text, t.box, problems);
        // A header reads no smaller than the rows under it.
        auto *header = qobject_cast<QHeaderView *>(at->parentWidget());
        if (header && header->viewport() == at) {
            const int rows = header->parentWidget() ? QFontInfo(header->parentWidget()->font()).pixelSize() : 0;
            if (t.pixels < rows)
                problems << QStringLiteral("%1: heading \"%2\" is %3 px high, its rows %4 px").arg(where, t.text).arg(t.pixels).arg(rows);
        }
        // What the widget and its parents leave of a text drawn past their edges.
        const QRect shown = visibleRectOf(top, at);
        // A label's own text is measured against the label; what it paints besides is looked at here.
        auto *label = qobject_cast<QLabel *>(at);
        const bool ownText = label ? label->text().contains(t.text.trimmed()) : fitCheckedByTree(at);
        if (!isEditor(at) && !ownText
            && (t.ink.left() < shown.left() - kTolerance || t.ink.right() > shown.right() + kTolerance))
            problems << QStringLiteral("%1: \"%2\" runs past the edge of what shows it").arg(where, t.text);
        if (!t.clip.isNull() && !isEditor(at) && !ownText
            && (qMin(t.box.left(), t.ink.left()) < t.clip.left() - kTolerance
                || qMax(t.box.right(), t.ink.right()) > t.clip.right() + kTolerance))
            problems << QStringLiteral("%1: \"%2\" is cut off (needs %3 px, has %4 px)")
                            .arg(where, t.text)
                            .arg(qCeil(qMax(t.box.width(), t.ink.width())))
                            .arg(int(t.clip.width()));
    }
}
