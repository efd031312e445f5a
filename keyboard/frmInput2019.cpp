/*
 * Runs the on-screen keyboard as one shared panel. It follows application focus and appears for
 * editors of known kinds, typing into them with synthetic key events or, in onlyControl mode,
 * emitting receiveValue() instead. In Chinese mode, letter keys build pinyin in labPY.
 * selectChinese() merges user phrases, remembered picks and engine results into candidates, and
 * showChinese() mirrors them into a scrolling bar and a grid. Taps on those labels pick a
 * candidate, and drags scroll them. The constructor builds and styles the form; init() follows 100
 * ms later, so setters called right after Instance() apply first.
 */
#include "keyboard/frmInput2019.h"

#include "keyboard/Ui_frmInput2019.h"
#include "platform/Clock.h"
#include "platform/SysRoot.h"

#include <QApplication>
#include <QDebug>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMutex>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

const int kInitDelayMs = 100;
const int kAutoRepeatDelayMs = 500;
// The bar and the grid each get this many labels, and candidateLabelCount() never exceeds it.
const int kCandidateLabelCount = 256;
const int kDefaultColumnCount = 8;
const int kInitialBtnFontSize = 11;
const int kInitialLabFontSize = 10;
const int kInitialIconSize = 20;
const int kInitialSpacing = 6;
const int kInitialTopHeight = 40;
const int kScrollAnimationMs = 500;
// The grid's labels are this much taller than their font's point size.
const int kGridLabelExtraHeight = 30;
// Typed pinyin of this many letters or more is not looked up.
const int kTooLongPinyin = 13;
// Candidate areas: scroll per finger move, throw distance and the longest
// press that still counts as a throw.
const int kDragScrollStep = 5;
const int kThrowBar = 350;
const int kThrowGrid = 150;
const int kThrowMaxMs = 600;

// The values inputType takes; the click and filter handlers compare against them.
const QLatin1String kEnglish("english");
const QLatin1String kNumber("number");
const QLatin1String kChinese("chinese");

// Editor classes that get the panel, tried in this order; matched by name
// so that kinds this toolkit lacks simply never match.
const char *const kEditorClasses[] = {
    "QLineEdit", "QTextEdit", "QPlainTextEdit", "QAbstractSpinBox", "QComboBox",
    "QQuickWidget", "QWebView", "QtWebEngineCore::RenderWidgetHostViewQtDelegateWidget"};

// Multi-line editors keep the panel on Enter.
const char *const kMultiLineEditors[] = {"QTextEdit", "QPlainTextEdit", "QTextBrowser"};

// One row of kSchemes: seven colours passed to setColor() in field order, plus the icon set name
// that picks image file suffixes.
struct ColourScheme
{
    const char *name;
    const char *mainBackground;
    const char *mainText;
    const char *btnBackground;
    const char *btnHove;
    const char *btnHoveText;
    const char *labHove;
    const char *labHoveText;
    const char *iconSet;
};

// Looked up by name in setStyleName().
const ColourScheme kSchemes[] = {
    {"black", "#191919", "#F3F3F3", "#313131", "#24B1DF", "#F3F3F3", "#F95717", "#F3F3F3", "white"},
    {"blue", "#377FC9", "#F3F3F3", "#4189D3", "#386487", "#F3F3F3", "#386487", "#F3F3F3", "white"},
    {"gray", "#989898", "#FFFFFF", "#A2A2A2", "#333333", "#F3F3F3", "#2E2E2E", "#F3F3F3", "white"},
    {"brown", "#667481", "#F3F3F3", "#566373", "#4189D3", "#F3F3F3", "#4189D3", "#F3F3F3", "white"},
    {"silvery", "#868690", "#000002", "#C3C2C7", "#F0F0F0", "#000002", "#F0F0F0", "#000002", "black"},
};

#define K(text) QT_TRANSLATE_NOOP("frmInput2019", text)
// Captions of the number page's 26 keys; the digits are never translated.
const char *const kDigitCaptions[] = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "0",
    K("-"), K("/"), K(":"), K(";"), K("("), K(")"), K("$"), K("&&"), K("@"), K("\""),
    K("."), K(","), K("?"), K("!"), K("'"), K("_")};
const int kUntranslatedDigits = 10;
// setNumber() indexes this array and kDigitCaptions by numberKeys() position, so each must hold
// exactly 26 captions.
const char *const kSymbolCaptions[] = {
    K("["), K("]"), K("{"), K("}"), K("#"), K("%"), K("^"), K("*"), K("+"), K("="),
    K("\\"), K("|"), K("~"), K("<"), K(">"), K("【"), K("】"), K("“"), K("”"), K("、"),
    K("。"), K("，"), K("？"), K("！"), K("："), K("；")};
#undef K

// Uses the same context as the form's captions, so one catalogue serves both.
QString trKey(const char *text)
{
    return QCoreApplication::translate("frmInput2019", text);
}

// count is the array length, which callers compute with sizeof; the first inherited name ends the
// search.
bool inheritsAny(const QObject *object, const char *const *names, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        if (object->inherits(names[i]))
            return true;
    }
    return false;
}

} // namespace

// The images live in a static library: register them once by hand.
static void initKeyboardResources()
{
    // A function-local static is initialised once even with concurrent callers, so the resource is
    // registered a single time however many panels are built.
    static const bool done = [] {
        Q_INIT_RESOURCE(keyboard);
        return true;
    }();
    Q_UNUSED(done)
}

// Null until Instance() creates the panel; the destructor and resetForTest() set it back to null.
std::atomic<frmInput2019 *> frmInput2019::self{nullptr};

// Double-checked creation. The acquire load skips the mutex once a panel exists. Under the lock, a
// relaxed reload catches a panel that another thread stored in the meantime, and the release store
// publishes the fully built panel.
frmInput2019 *frmInput2019::Instance()
{
    frmInput2019 *panel = self.load(std::memory_order_acquire);
    if (panel)
        return panel;
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    panel = self.load(std::memory_order_relaxed);
    if (!panel) {
        panel = new frmInput2019;
        self.store(panel, std::memory_order_release);
    }
    return panel;
}

void frmInput2019::resetForTest()
{
    // exchange empties self before the delete, so the destructor's compare-exchange finds nothing
    // to clear and the next Instance() builds a new panel.
    delete self.exchange(nullptr);
}

frmInput2019::frmInput2019(QWidget *parent)
    : QWidget(parent)
    , form(new Ui_frmInput2019)
{
    // Registration must come before initForm(), whose style setup loads the key icons.
    initKeyboardResources();
    form->setupUi(this);
    initForm();
    // init() runs later from the event loop, so setOnlyControl() and setDbPath() called right
    // after Instance() are in place when it reads them.
    QTimer::singleShot(kInitDelayMs, this, &frmInput2019::init);
    form->labType->setVisible(false);
}

frmInput2019::~frmInput2019()
{
    frmInput2019 *me = this;
    // Clears self only while it still points at this panel; destroying any other instance leaves
    // the shared pointer as it is.
    self.compare_exchange_strong(me, nullptr);
    // Only the pointer holder is deleted here; the widgets go away as children of this QWidget.
    delete form;
}

void frmInput2019::initForm()
{
    // A keyboard must never take the activation from the editor it types into.
    setWindowFlags(Qt::Tool | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint
                   | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);

    currentEditor = nullptr;
    upperCase = false;
    symbolPage = false;
    onlyControl = false;
    autoHide = false;
    columnCount = kDefaultColumnCount;
    maxCount = kCandidateLabelCount;
    dbPath = QCoreApplication::applicationDirPath();

    // Every button is marked noinput, so focusChanged() hides the panel rather than treating a
    // button as an editor. NoFocus keeps focus in the editor, and holding a key repeats its
    // clicked signal after 500 ms.
    const QList<QPushButton *> buttons = findChildren<QPushButton *>();
    for (QPushButton *b : buttons) {
        b->setProperty("noinput", true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setAutoRepeatDelay(kAutoRepeatDelayMs);
    }
    // Only keys on the two keyboard pages reach btnClicked(), which dispatches by object name.
    for (QWidget *page : {form->widgetLetter, form->widgetNumber}) {
        for (QPushButton *b : page->findChildren<QPushButton *>()) {
            b->setProperty("btnInput", true);
            connect(b, &QPushButton::clicked, this, &frmInput2019::btnClicked);
        }
    }
    // btnLetter also lands on Shift and Delete in widgetLetter2; btnClicked() handles those by
    // name before it checks this property.
    for (QWidget *row : {form->widgetLetter1, form->widgetLetter2}) {
        for (QPushButton *b : row->findChildren<QPushButton *>())
            b->setProperty("btnLetter", true);
    }

    // Parentless labels are reparented to widgetCn by the layout. A disabled label marks an empty
    // slot, and the arrow and drag handlers test the first label for that.
    for (int i = 0; i < kCandidateLabelCount; ++i) {
        auto *label = new QLabel;
        label->setProperty("labCn", true);
        label->setEnabled(false);
        form->layout->addWidget(label);
        labCnList.append(label);
    }
    for (int i = 0; i < kCandidateLabelCount; ++i) {
        auto *label = new QLabel;
        label->setProperty("labMore", true);
        label->setEnabled(false);
        label->setAlignment(Qt::AlignCenter);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Placement uses columnCount as it is now, 8, so 256 labels fill 32 rows; a later
        // setColumnCount() does not move them.
        form->gridLayout->addWidget(label, i / columnCount, i % columnCount);
        labMoreList.append(label);
    }

    for (QLabel *l : {form->lab1, form->lab2, form->labPY, form->labMore})
        l->setEnabled(false);

    setFontInfo(font().family(), kInitialBtnFontSize, kInitialLabFontSize);
    setIconSize(kInitialIconSize, kInitialIconSize);
    setSpacing(kInitialSpacing);
    setTopHeight(kInitialTopHeight);
    // Starts in control mode, where movePosition() places the panel below the focused editor.
    setPosition(QStringLiteral("control"));
    setInputType(kEnglish);
    // While defaultColours is true, setColor() stores the sheet in pendingSheet instead of
    // applying it and calling processEvents(); setVisible() applies it at the first show.
    defaultColours = true;
    setStyleName(QStringLiteral("black"));
    defaultColours = false;

    // Animating the scroll bars' value property carries a thrown drag on; OutCirc starts fast and
    // slows down.
    animationCn = new QPropertyAnimation(form->scrollAreaCn->horizontalScrollBar(), "value", this);
    animationCn->setEasingCurve(QEasingCurve::OutCirc);
    animationCn->setDuration(kScrollAnimationMs);
    animationMore = new QPropertyAnimation(form->scrollAreaMore->verticalScrollBar(), "value", this);
    animationMore->setEasingCurve(QEasingCurve::OutCirc);
    animationMore->setDuration(kScrollAnimationMs);
}

void frmInput2019::init()
{
    if (initialised)
        return;
    initialised = true;

    // Normal mode tracks focus across the whole application and filters every event. onlyControl
    // filters only the panel and its candidate widgets, so the panel never follows editors and the
    // pinyin label is hidden.
    if (!onlyControl) {
        connect(qApp, &QApplication::focusChanged, this, &frmInput2019::focusChanged);
        qApp->installEventFilter(this);
    } else {
        form->labPY->setVisible(false);
        for (QObject *o : std::initializer_list<QObject *>{this, form->labType, form->labType2, form->labMore,
                                                           form->widgetCn, form->widgetMore})
            o->installEventFilter(this);
        for (QLabel *l : labCnList)
            l->installEventFilter(this);
        for (QLabel *l : labMoreList)
            l->installEventFilter(this);
    }
    // Reads dbPath as it stands now. If the open fails, select() yields 0 and only the phrase
    // files feed the candidates.
    pinyinAdapter.open(dbPath);
    readChinese();
}

void frmInput2019::showEvent(QShowEvent *event)
{
    Q_UNUSED(event)
    update();
}

// For example, name "delete" with iconColor "white" gives :/image/btn_delete_white.png.
QIcon frmInput2019::icon(const QString &name) const
{
    return QIcon(QStringLiteral(":/image/btn_%1_%2.png").arg(name, iconColor));
}

QString frmInput2019::languageLabelText() const
{
    // Uses the colours setColor() last stored, which is why setColor() refreshes labType with this
    // text.
    return tr("<font color='%1'>中/</font><font color='%2' size='4'>英</font>").arg(mainTextColor, btnHoveColor);
}

bool frmInput2019::gridPageOpen() const
{
    // isHidden() reflects the page's own hidden flag, so the answer holds even while the whole
    // panel is hidden.
    return !form->widgetChinese->isHidden();
}

void frmInput2019::showLetterPage()
{
    form->widgetLetter->setVisible(true);
    form->widgetNumber->setVisible(false);
    form->widgetChinese->setVisible(false);
    form->labMore->setPixmap(QPixmap(QStringLiteral(":/image/btn_down_%1.png").arg(iconColor)));
}

void frmInput2019::scrollCandidatesHome()
{
    form->scrollAreaCn->horizontalScrollBar()->setValue(0);
    form->scrollAreaMore->verticalScrollBar()->setValue(0);
}

int frmInput2019::candidateLabelCount() const
{
    // Keeps label indexing in range: setMaxCount(500) still yields 256.
    return qMin(maxCount, qMin(labCnList.size(), labMoreList.size()));
}

// ---- attachment -----------------------------------------------------------

void frmInput2019::focusChanged(QWidget *oldWidget, QWidget *nowWidget)
{
    Q_UNUSED(oldWidget)
    currentEditor = nowWidget;
    if (!nowWidget || nowWidget == this || isAncestorOf(nowWidget))
        return;

    // A widget marked noinput or with a true readOnly property closes the panel; the hide is
    // queued and runs after this handler returns.
    if (nowWidget->property("noinput").toBool() || nowWidget->property("readOnly").toBool()) {
        currentEditor = nullptr;
        QTimer::singleShot(0, this, &frmInput2019::hidePanel);
        return;
    }

    bool accepted = false;
    // The first matching class wins; a QComboBox counts only when its editable property is true.
    for (const char *name : kEditorClasses) {
        if (!nowWidget->inherits(name))
            continue;
        if (qstrcmp(name, "QComboBox") == 0 && !nowWidget->property("editable").toBool())
            continue;
        accepted = true;
        break;
    }

    if (accepted) {
        showPanel();
        movePosition();
    } else {
        currentEditor = nullptr;
        hidePanel();
    }
}

void frmInput2019::showPanel()
{
    // A disabled panel stays hidden, and with no current editor there is nothing to type into.
    if (!isEnabled() || !currentEditor)
        return;

    showLetterPage();

    QWidget *editor = currentEditor;
    QString flag = editor->property("flag").toString();
    if (editor->inherits("QAbstractSpinBox"))
        flag = kNumber;
    // If the editor itself is not marked number, its grandparent's flag decides, so a container
    // flagged "number" gives the digit page to editors two levels inside it.
    if (flag != kNumber && editor->parentWidget() && editor->parentWidget()->parentWidget())
        flag = editor->parentWidget()->parentWidget()->property("flag").toString();

    if (flag == kNumber) {
        // Switching hides the panel while the pages swap, and show() at the end brings it back.
        // When the type is already number, only the page visibility is reset, undoing the letter
        // page that showLetterPage() just showed.
        if (inputType != kNumber) {
            hide();
            setInputType(kNumber);
        } else {
            form->widgetLetter->setVisible(false);
            form->widgetNumber->setVisible(true);
        }
        // Number editors always start on digits rather than symbols.
        symbolPage = false;
        setNumber(false);
    } else if (inputType == kNumber) {
        hide();
        setInputType(kEnglish);
    }
    show();
}

void frmInput2019::hidePanel()
{
    form->labMore->setVisible(false);
    clearChinese();
    form->labPY->clear();
    hide();
}

void frmInput2019::movePosition()
{
    // The primary screen's available size is read on the first call only and reused afterwards.
    static int deskWidth = 0;
    static int deskHeight = 0;
    if (deskWidth == 0) {
        const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
        deskWidth = desk.right() - desk.left() + 1;
        deskHeight = desk.bottom() - desk.top() + 1;
    }
    const int w = width();
    const int h = height();
    const QPoint centre(deskWidth / 2 - w / 2, deskHeight / 2 - h / 2);

    if (position == QLatin1String("center")) {
        move(centre);
    } else if (position == QLatin1String("bottom")) {
        // bottom spans the whole desktop width at its lower edge.
        setGeometry(0, deskHeight - h, deskWidth, h);
    } else if (position == QLatin1String("control")) {
        if (!currentEditor)
            return;
        const int e = currentEditor->height();
        // Example: editor top at global y 700, height 30, panel 250 high, desktop 900. below gives
        // y 731, and 731 + 250 exceeds 900, so y becomes 731 - 250 - 30 - 2 = 449, ending just
        // above the editor.
        const QPoint below = currentEditor->mapToGlobal(QPoint(0, e + 1));
        int x = below.x();
        int y = below.y();
        if (deskHeight < y + h)
            y = y - h - e - 2;
        if (deskWidth < x + w)
            x = deskWidth - w;
        // If either coordinate is still negative after the adjustments, such as a tall panel above
        // an editor near the top, the panel falls back to the centre.
        if (x < 0 || y < 0)
            move(centre);
        else
            setGeometry(x, y, w, h);
    }
    update();
}

void frmInput2019::giveActivationBack()
{
    QWidget *editor = currentEditor;
    if (!editor)
        return;
    QWidget *window = editor->window();
    if (window == this)
        return;
    // Platforms that activate every window they show would take the focus
    // from the editor: hand the activation straight back.
    QApplication::setActiveWindow(window);
    window->activateWindow();
}

// ---- keys and typing ------------------------------------------------------

void frmInput2019::btnClicked()
{
    auto *btn = qobject_cast<QPushButton *>(sender());
    if (!btn)
        return;
    const QString name = btn->objectName();
    QString value = btn->text();
    // Every key press returns both candidate views to their start.
    scrollCandidatesHome();

    const bool chinese = inputType == kChinese;
    const QString typed = form->labPY->text();

    // Shift drops pending pinyin and candidates, because upper-case letters are typed straight in.
    if (name == QLatin1String("btnUpper")) {
        upperCase = !upperCase;
        setUpper(upperCase);
        clearChinese();
        form->labPY->clear();
    } else if (name == QLatin1String("btnNumber")) {
        setInputType(kNumber);
    } else if (name == QLatin1String("btnNumber2")) {
        symbolPage = !symbolPage;
        setNumber(symbolPage);
    } else if (name == QLatin1String("btnDelete") || name == QLatin1String("btnDelete2")) {
        // In Chinese mode, Delete first removes pinyin letters and searches again after each one;
        // only when no pinyin is left does it send Backspace.
        if (chinese && !typed.isEmpty()) {
            form->labPY->setText(typed.left(typed.size() - 1));
            selectChinese();
        } else {
            deleteValue();
        }
        scrollCandidatesHome();
    } else if (name == QLatin1String("btnSpace") || name == QLatin1String("btnSpace2")) {
        // Space commits the first candidate, or the raw pinyin when there is none; typed "abc"
        // with no candidates inserts abc.
        if (chinese && !typed.isEmpty()) {
            const QString first = labCnList.isEmpty() ? QString() : labCnList.first()->text();
            insertValue(first.isEmpty() ? typed : first);
            clearChinese();
        } else {
            insertValue(QStringLiteral(" "));
        }
    } else if (name == QLatin1String("btnEnter") || name == QLatin1String("btnEnter2")) {
        enterKey();
    } else if (name == QLatin1String("btnClose") || name == QLatin1String("btnClose2")) {
        if (currentEditor)
            currentEditor->clearFocus();
        hidePanel();
    } else {
        // Captions double & so it shows, so the typed value is undoubled.
        value.replace(QLatin1String("&&"), QLatin1String("&"));
        // In Chinese lower case only btnLetter keys extend the pinyin; any other key reaching this
        // branch adds nothing.
        if (chinese && !upperCase) {
            if (btn->property("btnLetter").toBool()) {
                form->labPY->setText(typed + value);
                selectChinese();
            }
        } else {
            insertValue(value);
        }
    }
}

void frmInput2019::enterKey()
{
    const QString typed = form->labPY->text();
    // Pending pinyin is committed as plain letters before Enter is handled.
    if (inputType == kChinese && !typed.isEmpty()) {
        insertValue(typed);
        clearChinese();
    }
    // With no editor or in onlyControl mode, Enter becomes a newline for insertValue(), which in
    // onlyControl mode emits it.
    if (!currentEditor || onlyControl) {
        insertValue(QStringLiteral("\n"));
        return;
    }

    QWidget *editor = currentEditor;
    const QVariant enterHide = editor->property("enterhide");
    // A set enterhide property decides; otherwise single-line editors close the panel and
    // multi-line ones keep it for the next line.
    const bool hideFirst = enterHide.isValid()
        ? enterHide.toBool()
        : !inheritsAny(editor, kMultiLineEditors, sizeof(kMultiLineEditors) / sizeof(kMultiLineEditors[0]));
    if (hideFirst)
        hidePanel();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::NoModifier, QStringLiteral("\n"));
    QApplication::sendEvent(editor, &enter);
}

void frmInput2019::insertValue(QString value)
{
    if (onlyControl) {
        // saveChinese() must run before clearValue() empties labPY, since it files the pick under
        // the typed pinyin.
        saveChinese(value.trimmed());
        clearValue();
        emit receiveValue(value);
        return;
    }
    if (!currentEditor)
        return;

    saveChinese(value.trimmed());
    QWidget *editor = currentEditor;
    // An editor whose upper property is true receives upper-cased text.
    const QString text = editor->property("upper").toBool() ? value.toUpper() : value;
    if (!text.isEmpty()) {
        // Key 0 carrying text makes the editor insert the text itself, so a multi-character phrase
        // arrives in one event.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &key);
    }
    clearValue();
}

void frmInput2019::deleteValue()
{
    if (!currentEditor)
        return;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString());
    QApplication::sendEvent(currentEditor.data(), &key);
}

void frmInput2019::clearValue()
{
    form->labPY->clear();
    scrollCandidatesHome();
    // Inserting text also closes the grid page.
    if (gridPageOpen())
        showLetterPage();
}

// ---- event filter ---------------------------------------------------------

bool frmInput2019::eventFilter(QObject *watched, QEvent *event)
{
    // Shared by every call: the press offset and pressed flag used to drag the panel.
    static QPoint mousePoint;
    static bool mousePressed = false;

    const QEvent::Type type = event->type();
    // Only these six event types are examined; everything else passes on untouched.
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::RequestSoftwareInputPanel:
    case QEvent::CloseSoftwareInputPanel:
    case QEvent::WindowActivate:
        break;
    default:
        return false;
    }

    if (watched == this) {
        if (type == QEvent::WindowActivate) {
            // The panel was activated; activation goes back to the editor's window, and the event
            // continues.
            giveActivationBack();
            return false;
        }
        // Only presses on the panel's own surface arrive here, since child widgets receive their
        // own events; they move the window.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
                mousePressed = true;
                // The finger's offset from the panel's top-left, kept so that the panel moves with
                // the finger without jumping.
                mousePoint = mouse->globalPos() - pos();
                return true;
            }
            if (type == QEvent::MouseButtonRelease) {
                mousePressed = false;
                return true;
            }
            // Moving needs a press seen above and a held button, and is off in bottom mode, where
            // the panel is pinned to the screen edge.
            if (type == QEvent::MouseMove && mousePressed && mouse->buttons() != Qt::NoButton
                && position != QLatin1String("bottom")) {
                move(mouse->globalPos() - mousePoint);
                update();
                return true;
            }
        }
        return false;
    }

    if (watched == form->labMore || watched == form->labType || watched == form->labType2
        || watched == form->widgetCn || watched == form->widgetMore) {
        // labType2 always switches to English; labType requests Chinese only while the type is
        // English.
        if (type == QEvent::MouseButtonPress) {
            if (watched == form->labType2)
                setInputType(kEnglish);
            else if (watched == form->labType && inputType == kEnglish)
                setInputType(kChinese);
        }
        // The area handler then sees the same event for drags and the arrow.
        return filterCandidateArea(watched, event);
    }

    // The same touch also reaches the native window first; only the widget's copy counts.
    if (!watched->isWidgetType())
        return false;

    // Candidate labels go to their own handler; what it returns is the result.
    if (auto *label = qobject_cast<QLabel *>(watched))
        return filterCandidateLabel(label, event);

    // A press elsewhere reopens a hidden panel for the current editor, except web views, or hides
    // a visible panel when no editor is current. The event is never consumed.
    if (type == QEvent::MouseButtonPress) {
        if (currentEditor) {
            if (isHidden() && !currentEditor->inherits("QWebView")
                && !currentEditor->inherits("QtWebEngineCore::RenderWidgetHostViewQtDelegateWidget"))
                showPanel();
        } else if (isVisible()) {
            hidePanel();
        }
    } else if (type == QEvent::RequestSoftwareInputPanel) {
        showPanel();
    } else if (type == QEvent::CloseSoftwareInputPanel) {
        hidePanel();
    }
    return false;
}

bool frmInput2019::filterCandidateArea(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return false;

    if (watched == form->labMore) {
        // The arrow toggles the grid page only in Chinese lower case with at least one candidate,
        // meaning the first label is enabled.
        if (type == QEvent::MouseButtonPress && inputType == kChinese && !upperCase
            && !labCnList.isEmpty() && labCnList.first()->isEnabled()) {
            if (gridPageOpen()) {
                showLetterPage();
            } else {
                form->widgetLetter->setVisible(false);
                form->widgetNumber->setVisible(false);
                form->widgetChinese->setVisible(true);
            }
            form->labMore->setPixmap(QPixmap(QStringLiteral(":/image/btn_%1_%2.png")
                                                 .arg(gridPageOpen() ? QStringLiteral("up") : QStringLiteral("down"),
                                                      iconColor)));
            return true;
        }
        return false;
    }
    if (watched != form->widgetCn && watched != form->widgetMore)
        return false;

    struct Drag
    {
        QPoint lastPos;
        ElapsedTimer lastTime;
        bool pressed = false;
    };
    // Separate drag state per area, so a press on the bar and one on the grid do not disturb each
    // other.
    static Drag dragCn;
    static Drag dragMore;

    const bool bar = watched == form->widgetCn;
    const QList<QLabel *> &labels = bar ? labCnList : labMoreList;
    // filterCandidateLabel() sets pressedText when a press lands on a label, and the press then
    // reaches this area, so drags start only from candidates.
    if (labels.isEmpty() || !labels.first()->isEnabled() || pressedText.isEmpty())
        return false;

    Drag &drag = bar ? dragCn : dragMore;
    QScrollBar *scroll = bar ? form->scrollAreaCn->horizontalScrollBar() : form->scrollAreaMore->verticalScrollBar();
    QPropertyAnimation *animation = bar ? animationCn : animationMore;
    const int throwDistance = bar ? kThrowBar : kThrowGrid;
    auto *mouse = static_cast<QMouseEvent *>(event);
    auto along = [bar](const QPoint &p) { return bar ? p.x() : p.y(); };
    // The finger moving left (or up) scrolls the content on.
    const bool forward = along(mouse->pos()) < along(drag.lastPos);

    switch (type) {
    case QEvent::MouseButtonPress:
        drag.pressed = true;
        drag.lastPos = mouse->pos();
        animation->stop();
        drag.lastTime.start();
        break;
    case QEvent::MouseMove:
        if (drag.pressed) {
            // Each move event scrolls a fixed 5 whatever the distance, and the move is consumed.
            scroll->setValue(scroll->value() + (forward ? kDragScrollStep : -kDragScrollStep));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        drag.pressed = false;
        // A release away from the press point within 600 ms throws 350 on the bar or 150 on the
        // grid; for example, bar value 100 thrown forward ends at 450, clamped by the scroll bar's
        // range.
        if (mouse->pos() != drag.lastPos && drag.lastTime.elapsed() < kThrowMaxMs) {
            const int from = scroll->value();
            animation->setStartValue(from);
            animation->setEndValue(from + (forward ? throwDistance : -throwDistance));
            animation->start();
        }
        break;
    default:
        break;
    }
    return false;
}

bool frmInput2019::filterCandidateLabel(QLabel *label, QEvent *event)
{
    // Only labels that initForm() marked as candidates are handled; the top bar's labels pass
    // through.
    const bool bar = label->property("labCn").toBool();
    if (!bar && !label->property("labMore").toBool())
        return false;
    if (inputType != kChinese || upperCase)
        return false;

    static int lastPositionCn = 0;
    static int lastPositionMore = 0;
    int &lastPosition = bar ? lastPositionCn : lastPositionMore;
    QScrollBar *scroll = bar ? form->scrollAreaCn->horizontalScrollBar() : form->scrollAreaMore->verticalScrollBar();

    if (event->type() == QEvent::MouseButtonPress) {
        // Records the scroll value at press; an unchanged value at release means a tap, not a
        // drag.
        lastPosition = scroll->value();
        pressedText = label->text();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // Press at scroll 40 and release at 40 inserts the label's text; a single drag step, to
        // 45, cancels the pick.
        if (scroll->value() == lastPosition && !pressedText.isEmpty()) {
            insertValue(label->text());
            clearChinese();
        }
    }
    return false;
}

// ---- candidates -----------------------------------------------------------

void frmInput2019::selectChinese()
{
    // The list is rebuilt from nothing on every change to the pinyin.
    clearChinese();
    const QString typed = form->labPY->text();
    // Pinyin of 13 or more letters skips the search and leaves the list empty.
    if (typed.size() >= kTooLongPinyin) {
        qDebug() << "input too long";
        return;
    }
    const int found = pinyinAdapter.select(typed);

    // Order: user phrases first, then remembered picks not yet listed, then engine results; each
    // source splits its phrases on "|".
    const int user = userPinyins.indexOf(typed);
    if (user >= 0) {
        for (const QString &phrase : userPhrases.at(user).split(QLatin1Char('|'))) {
            if (!phrase.isEmpty())
                candidates.append(phrase);
        }
    }
    const int chosen = selectPinyins.indexOf(typed);
    if (chosen >= 0) {
        for (const QString &phrase : selectPhrases.at(chosen).split(QLatin1Char('|'))) {
            if (!phrase.isEmpty() && !candidates.contains(phrase))
                candidates.append(phrase);
        }
    }
    // The engine fills up to min(maxCount, found): with 30 hits and 4 phrases listed, indices 0 to
    // 25 are read. Duplicates are dropped, so fewer may be added, and more phrases than hits skip
    // the loop.
    const int more = qMin(maxCount, found) - candidates.size();
    for (int i = 0; i < more; ++i) {
        const QString text = pinyinAdapter.getChinese(i);
        if (!text.isEmpty() && !candidates.contains(text))
            candidates.append(text);
    }
    showChinese();
}

void frmInput2019::showChinese()
{
    // Every label in range is reset first, then the first entries are filled; bar label i and grid
    // label i always carry the same text.
    const int labels = candidateLabelCount();
    for (int i = 0; i < labels; ++i) {
        for (QLabel *l : {labCnList.at(i), labMoreList.at(i)}) {
            l->clear();
            l->setEnabled(false);
        }
    }
    const int shown = qMin(candidates.size(), labels);
    for (int i = 0; i < shown; ++i) {
        for (QLabel *l : {labCnList.at(i), labMoreList.at(i)}) {
            l->setText(candidates.at(i));
            l->setEnabled(true);
            if (autoHide)
                l->setVisible(true);
        }
    }
    // autoHide hides the unused labels only when something is shown; with no candidates they keep
    // their previous visibility.
    if (autoHide && shown > 0) {
        for (int i = shown; i < labels; ++i) {
            labCnList.at(i)->setVisible(false);
            labMoreList.at(i)->setVisible(false);
        }
    }
}

void frmInput2019::clearChinese()
{
    // Disabled, empty labels tell the arrow and drag handlers that there are no candidates.
    candidates.clear();
    const int labels = candidateLabelCount();
    for (int i = 0; i < labels; ++i) {
        for (QLabel *l : {labCnList.at(i), labMoreList.at(i)}) {
            l->clear();
            l->setEnabled(false);
        }
    }
}

namespace {

// One entry per line: the pinyin, a blank, the phrases joined by "|".
void readPhraseFile(const QString &path, bool latin1, QStringList &pinyins, QStringList &phrases)
{
    // Both lists are replaced, and they stay empty when the file cannot be opened.
    pinyins.clear();
    phrases.clear();
    QFile file(SysRoot::path(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!file.atEnd()) {
        QByteArray bytes = file.readLine();
        QString line;
        // In Latin-1 mode each line is cut at its first NUL byte.
        if (latin1) {
            const int zero = bytes.indexOf('\0');
            if (zero >= 0)
                bytes.truncate(zero);
            line = QString::fromLatin1(bytes);
        } else {
            line = QString::fromUtf8(bytes);
        }
        line.remove(QLatin1Char('\n'));
        // Only the first two space-separated fields are kept, index-aligned: "ab x|y" yields
        // pinyin ab and phrases x|y, and a line with no blank gets an empty phrase.
        const QStringList parts = line.split(QLatin1Char(' '));
        pinyins.append(parts.value(0));
        phrases.append(parts.value(1));
    }
}

} // namespace

void frmInput2019::readChinese()
{
    // The pick file is UTF-8 and is rewritten by saveChinese(); the user file is read as Latin-1
    // and never written here.
    readPhraseFile(dbPath + QStringLiteral("/chinese_select.txt"), false, selectPinyins, selectPhrases);
    readPhraseFile(dbPath + QStringLiteral("/chinese_user.txt"), true, userPinyins, userPhrases);
}

void frmInput2019::saveChinese(QString value)
{
    // Only picks made in Chinese mode after a label press are remembered.
    if (inputType != kChinese || value.isEmpty() || pressedText.isEmpty())
        return;

    const QString typed = form->labPY->text();
    const int index = selectPinyins.indexOf(typed);
    if (index < 0) {
        selectPinyins.append(typed);
        selectPhrases.append(value);
    } else {
        // The chosen phrase moves to the front: picking b under "a|b|c" gives "b|a|c".
        QStringList phrases{value};
        for (const QString &phrase : selectPhrases.at(index).split(QLatin1Char('|'))) {
            if (!phrase.isEmpty() && phrase != value)
                phrases.append(phrase);
        }
        selectPhrases[index] = phrases.join(QLatin1Char('|'));
    }

    QStringList lines;
    for (int i = 0; i < selectPinyins.size(); ++i)
        lines.append(QStringLiteral("%1 %2").arg(selectPinyins.at(i), selectPhrases.at(i)));
    // The whole list is rewritten, one line per pinyin. QSaveFile replaces the target only on
    // commit(), so a failed write leaves the old file.
    QSaveFile file(SysRoot::path(dbPath + QStringLiteral("/chinese_select.txt")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.commit();
}

// ---- look -----------------------------------------------------------------

void frmInput2019::setInputType(QString type)
{
    if (type == kChinese)
        return;

    // Any switch drops pending pinyin and candidates and hides all three pages before showing the
    // one for the type.
    clearChinese();
    form->labPY->clear();
    scrollCandidatesHome();
    form->widgetLetter->setVisible(false);
    form->widgetNumber->setVisible(false);
    form->widgetChinese->setVisible(false);

    inputType = type;
    if (type == kNumber) {
        form->widgetNumber->setVisible(true);
    } else if (type == kEnglish) {
        form->widgetLetter->setVisible(true);
        // English refreshes the language label with the current colours.
        form->labType->setText(languageLabelText());
    }
    form->btnSpace->setText(trKey("空格"));
    form->btnSpace2->setText(trKey("空格"));
    form->labMore->setPixmap(QPixmap(QStringLiteral(":/image/btn_%1_%2.png")
                                         .arg(form->widgetMore->isVisible() ? QStringLiteral("up")
                                                                             : QStringLiteral("down"),
                                              iconColor)));
}

void frmInput2019::setUpper(bool isUpper)
{
    // Applies to every letter-page button, including 123 and Space, whose captions have no case to
    // change.
    for (QPushButton *b : form->widgetLetter->findChildren<QPushButton *>())
        b->setText(isUpper ? b->text().toUpper() : b->text().toLower());
    form->btnUpper->setIcon(icon(upperCase ? QStringLiteral("upper") : QStringLiteral("lower")));
}

void frmInput2019::setNumber(bool isNumber)
{
    const QList<QPushButton *> keys = form->numberKeys();
    // i indexes numberKeys() and both caption arrays together.
    for (int i = 0; i < keys.size(); ++i) {
        if (isNumber)
            keys[i]->setText(trKey(kSymbolCaptions[i]));
        else
            keys[i]->setText(i < kUntranslatedDigits ? QString::fromLatin1(kDigitCaptions[i]) : trKey(kDigitCaptions[i]));
    }
    // The toggle names the page it leads to: 123 from symbols, #+= from digits.
    form->btnNumber2->setText(symbolPage ? trKey("123") : trKey("#+="));
}

void frmInput2019::setStyleName(QString name)
{
    styleName = name;
    // An unknown name keeps the current colours but resets the icons to the white set; silvery
    // switches to the black set.
    iconColor = QStringLiteral("white");
    for (const ColourScheme &s : kSchemes) {
        if (name != QLatin1String(s.name))
            continue;
        setColor(QLatin1String(s.mainBackground), QLatin1String(s.mainText), QLatin1String(s.btnBackground),
                 QLatin1String(s.btnHove), QLatin1String(s.btnHoveText), QLatin1String(s.labHove),
                 QLatin1String(s.labHoveText));
        iconColor = QLatin1String(s.iconSet);
        break;
    }

    form->labMore->setPixmap(QPixmap(QStringLiteral(":/image/btn_%1_%2.png")
                                         .arg(form->widgetMore->isVisible() ? QStringLiteral("up")
                                                                             : QStringLiteral("down"),
                                              iconColor)));
    form->btnUpper->setIcon(icon(upperCase ? QStringLiteral("upper") : QStringLiteral("lower")));
    form->btnDelete->setIcon(icon(QStringLiteral("delete")));
    form->btnDelete2->setIcon(icon(QStringLiteral("delete")));
    form->btnEnter->setIcon(icon(QStringLiteral("enter")));
    form->btnEnter2->setIcon(icon(QStringLiteral("enter")));
    form->btnClose->setIcon(icon(QStringLiteral("close")));
    form->btnClose2->setIcon(icon(QStringLiteral("close")));
}

void frmInput2019::setColor(QString mainBackgroundColor, QString mainTextColor, QString btnBackgroundColor,
                            QString btnHoveColor, QString btnHoveTextColor, QString labHoveColor,
                            QString labHoveTextColor)
{
    // Stored for languageLabelText() and labType2's caption.
    this->mainTextColor = mainTextColor;
    this->btnHoveColor = btnHoveColor;

    QString sheet;
    // The sheet is built in order, so the later :pressed, :hover and :disabled rules override the
    // base colours.
    sheet += QStringLiteral("QScrollArea{border:none;background:rgba(255,255,255,0);}"
                            "QWidget#widgetCn,QWidget#widgetMore{background:rgba(0,0,0,0);}");
    sheet += QStringLiteral("QWidget#widgetTop,QWidget#widgetLetter,QWidget#widgetNumber,QWidget#widgetChinese"
                            "{background-color:%1;}").arg(mainBackgroundColor);
    sheet += QStringLiteral("#labType,#labType2,QPushButton{border-width:0px;border-radius:3px;color:%1;}")
                 .arg(mainTextColor);
    sheet += QStringLiteral("#labType,#labType2,QPushButton{padding:0px;background-color:%1;}").arg(btnBackgroundColor);
    sheet += QStringLiteral("QPushButton:pressed{background-color:%1;color:%2;}").arg(btnHoveColor, btnHoveTextColor);
    sheet += QStringLiteral("QLabel{padding:0px 5px 0px 5px;border-width:0px;border-radius:3px;color:%1;background:none;}")
                 .arg(mainTextColor);
    sheet += QStringLiteral("QLabel:pressed,QLabel:hover{background-color:%1;color:%2;}").arg(labHoveColor, labHoveTextColor);
    sheet += QStringLiteral("QLabel:disabled{background:none;}");

    form->labType->setText(languageLabelText());
    form->labType2->setText(tr("<font color='%1'>英</font>").arg(mainTextColor));
    // During initForm() the sheet is held for setVisible() instead of applied.
    if (defaultColours) {
        pendingSheet = sheet;
        return;
    }
    pendingSheet.clear();
    setStyleSheet(sheet);
    // Paint the new look at once.
    QCoreApplication::processEvents();
}

void frmInput2019::setVisible(bool visible)
{
    // A sheet held from construction is applied just before the panel first becomes visible.
    if (visible && !pendingSheet.isEmpty()) {
        setStyleSheet(pendingSheet);
        pendingSheet.clear();
    }
    QWidget::setVisible(visible);
}

void frmInput2019::setFontInfo(QString fontName, int btnFontSize, int labFontSize)
{
    const QFont btnFont(fontName, btnFontSize);
    const QFont labFont(fontName, labFontSize);
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setFont(btnFont);
    form->labType->setFont(btnFont);
    form->labType2->setFont(btnFont);
    form->labPY->setFont(labFont);
    form->labMore->setFont(labFont);
    for (QLabel *l : labCnList)
        l->setFont(labFont);
    for (QLabel *l : labMoreList) {
        l->setFont(labFont);
        // Grid rows get a fixed height: label font size 10 gives 40 px.
        l->setFixedHeight(labFontSize + kGridLabelExtraHeight);
    }
}

void frmInput2019::setIconSize(int iconWidth, int iconHeight)
{
    struct Extra
    {
        QPushButton *key;
        int width;
        int height;
    };
    const Extra sizes[] = {
        {form->btnUpper, 3, 0},  {form->btnDelete, 10, 0}, {form->btnDelete2, 10, 0}, {form->btnEnter, 3, 0},
        {form->btnEnter2, 3, 0}, {form->btnClose, 5, 3},   {form->btnClose2, 5, 3},
    };
    // Each key adds its own extra to the base size; 20 x 20 gives Delete 30 x 20 and Close 25 x
    // 23.
    for (const Extra &e : sizes)
        e.key->setIconSize(QSize(iconWidth + e.width, iconHeight + e.height));
}

void frmInput2019::setSpacing(int spacing)
{
    // Only the key rows' layouts change; the top bar and the candidate grid keep their spacing.
    form->horizontalLayout1->setSpacing(spacing);
    form->gridLayout1->setSpacing(spacing);
    form->horizontalLayout2->setSpacing(spacing);
    form->gridLayout2->setSpacing(spacing);
    form->horizontalLayout3->setSpacing(spacing);
    form->horizontalLayout4->setSpacing(spacing);
}

void frmInput2019::setTopHeight(int topHeight)
{
    form->widgetTop->setFixedHeight(topHeight);
}

void frmInput2019::setOnlyControl(bool value)
{
    // init() reads this once to choose how events are filtered, while insertValue() and enterKey()
    // read it on every call.
    onlyControl = value;
}

void frmInput2019::setAutoHide(bool value)
{
    // Read by showChinese() when it fills the labels.
    autoHide = value;
}

void frmInput2019::setColumnCount(int value)
{
    // initForm() already placed the grid labels with the value it had then; changing it afterwards
    // does not move them.
    columnCount = value;
}

void frmInput2019::setMaxCount(int value)
{
    // candidateLabelCount() caps this at 256 labels, and selectChinese() uses it to bound engine
    // lookups.
    maxCount = value;
}

void frmInput2019::setDbPath(QString value)
{
    // init() opens the engine and reads the phrase files from this path once, so it must be set
    // before init() runs.
    dbPath = value;
}

void frmInput2019::setPosition(QString value)
{
    // Read by movePosition(): center, bottom or control; any other value leaves the panel in
    // place.
    position = value;
}

void frmInput2019::reTranslateUI()
{
    form->retranslateUi(this);
    // retranslateUi() blanks every label, so labType2 gets its caption back afterwards.
    form->labType2->setText(QStringLiteral("en"));
}
