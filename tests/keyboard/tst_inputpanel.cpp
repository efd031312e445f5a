/*
 * Drives the frmInput2019 on-screen keyboard singleton with widgets placed on a full-screen
 * frameless window. Focusing an editor decides whether the panel shows, which page it shows and
 * where it sits, and touching its named QPushButtons types into the focused editor. init resets
 * the singleton and configures it with the size, font, icons and brown style, then creates and
 * exposes the screen. cleanup destroys the screen before resetting the singleton. Keys and pages
 * are found by object name, and visiblePage reduces the panel's state to hidden, number, letter or
 * none.
 */
#include "keyboard/frmInput2019.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

namespace {

// Answers one text of the keyboard's context, so that a language change shows.
class SpaceTranslator : public QTranslator
{
public:
    // Reports itself non-empty although it loads no file. Returning an empty string for any other
    // text leaves that text untranslated, which is how QCoreApplication::translate treats an empty
    // answer.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "frmInput2019") == 0 && QString::fromUtf8(sourceText) == QStringLiteral("空格"))
            return QStringLiteral("Space");
        return QString();
    }
};

// The available geometry of the primary screen, against which both the screen widget and the
// placement expectations are sized.
QSize desk()
{
    return QGuiApplication::primaryScreen()->availableGeometry().size();
}

} // namespace

class TestInputPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void attachesByEditorKind_data();
    void attachesByEditorKind();
    void placesPanelBesideEditor_data();
    void placesPanelBesideEditor();
    void numberPageFollowsEditors();
    void typesKeyCaptions_data();
    void typesKeyCaptions();
    void enterKey_data();
    void enterKey();
    void closeKeyClearsFocus();
    void touchesOutsideEditors();
    void keysRepeatWhileHeld();
    void shiftAndSymbolCaptions();
    void colourSchemes_data();
    void colourSchemes();
    void builtInColoursComeWithTheFirstShow();
    void languageChangeResetsCaptions();
    void chineseInputTypeIsRefused();
    void dragsByBackground();

private:
    QPushButton *key(const char *name) const { return m_panel->findChild<QPushButton *>(QLatin1String(name)); }
    QWidget *page(const char *name) const { return m_panel->findChild<QWidget *>(QLatin1String(name)); }
    QString visiblePage() const;
    void touch(const char *name) { QTest::mouseClick(key(name), Qt::LeftButton); }
    // Activates the editor's window and gives the editor focus with a mouse reason, then runs
    // pending events so the panel has reacted before the test checks it.
    void focus(QWidget *w);
    QWidget *makeEditor(const QString &kind);

    frmInput2019 *m_panel = nullptr;
    QScopedPointer<QWidget> m_screen;
};

void TestInputPanel::init()
{
    frmInput2019::resetForTest();
    m_panel = frmInput2019::Instance();
    // As start-up configures it.
    m_panel->setVisible(false);
    m_panel->setFontInfo(QStringLiteral("MicroSoft Yahei"), 8, 8);
    m_panel->setFixedSize(795, 340);
    m_panel->setIconSize(40, 40);
    m_panel->setTopHeight(60);
    m_panel->setStyleName(QStringLiteral("brown"));
    m_panel->init();

    m_screen.reset(new QWidget(nullptr, Qt::FramelessWindowHint));
    m_screen->setGeometry(QRect(QPoint(0, 0), desk()));
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_screen.data()));
    QApplication::setActiveWindow(m_screen.data());
}

void TestInputPanel::cleanup()
{
    m_screen.reset();
    frmInput2019::resetForTest();
    m_panel = nullptr;
}

void TestInputPanel::focus(QWidget *w)
{
    QApplication::setActiveWindow(w->window());
    w->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
}

// Hidden is checked first. If both pages were visible, the number page would be reported.
QString TestInputPanel::visiblePage() const
{
    if (!m_panel->isVisible())
        return QStringLiteral("hidden");
    if (page("widgetNumber")->isVisible())
        return QStringLiteral("number");
    if (page("widgetLetter")->isVisible())
        return QStringLiteral("letter");
    return QStringLiteral("none");
}

// Builds one editor per kind name used in the data tables, all at 100,50 with size 200x40 unless a
// test moves them. Labels, push buttons and the non-editable combo box get strong focus so they
// can hold focus without being editors.
QWidget *TestInputPanel::makeEditor(const QString &kind)
{
    QWidget *w = nullptr;
    if (kind == QLatin1String("line edit")) {
        w = new QLineEdit(m_screen.data());
    } else if (kind == QLatin1String("read-only line edit")) {
        auto *e = new QLineEdit(m_screen.data());
        e->setReadOnly(true);
        w = e;
    } else if (kind == QLatin1String("noinput line edit")) {
        w = new QLineEdit(m_screen.data());
        w->setProperty("noinput", true);
    } else if (kind == QLatin1String("flagged line edit")) {
        w = new QLineEdit(m_screen.data());
        w->setProperty("flag", QStringLiteral("number"));
    } else if (kind == QLatin1String("cell of a flagged view")) {
        auto *view = new QWidget(m_screen.data());
        view->setProperty("flag", QStringLiteral("number"));
        auto *viewport = new QWidget(view);
        w = new QLineEdit(viewport);
        view->show();
        viewport->show();
    } else if (kind == QLatin1String("text edit")) {
        w = new QTextEdit(m_screen.data());
    } else if (kind == QLatin1String("plain text edit")) {
        w = new QPlainTextEdit(m_screen.data());
    } else if (kind == QLatin1String("spin box")) {
        w = new QSpinBox(m_screen.data());
    } else if (kind == QLatin1String("date edit")) {
        w = new QDateEdit(m_screen.data());
    } else if (kind == QLatin1String("editable combo box")) {
        auto *c = new QComboBox(m_screen.data());
        c->setEditable(true);
        w = c;
    } else if (kind == QLatin1String("combo box")) {
        w = new QComboBox(m_screen.data());
        w->setFocusPolicy(Qt::StrongFocus);
    } else if (kind == QLatin1String("label")) {
        w = new QLabel(QStringLiteral("x"), m_screen.data());
        w->setFocusPolicy(Qt::StrongFocus);
    } else if (kind == QLatin1String("push button")) {
        w = new QPushButton(m_screen.data());
        w->setFocusPolicy(Qt::StrongFocus);
    }
    // An unknown kind name trips the assertion.
    Q_ASSERT(w);
    w->setGeometry(100, 50, 200, 40);
    w->show();
    return w;
}

// hidesOnNextPass marks kinds for which the panel is still visible right after setFocus and hides
// only once events are processed.
void TestInputPanel::attachesByEditorKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("hidesOnNextPass");

    QTest::newRow("line edit") << "line edit" << "letter" << false;
    QTest::newRow("text edit") << "text edit" << "letter" << false;
    QTest::newRow("plain text edit") << "plain text edit" << "letter" << false;
    QTest::newRow("editable combo box") << "editable combo box" << "letter" << false;
    QTest::newRow("spin box") << "spin box" << "number" << false;
    QTest::newRow("date edit") << "date edit" << "number" << false;
    QTest::newRow("flag number") << "flagged line edit" << "number" << false;
    QTest::newRow("flag on the grandparent") << "cell of a flagged view" << "number" << false;
    QTest::newRow("read-only line edit") << "read-only line edit" << "hidden" << true;
    QTest::newRow("noinput") << "noinput line edit" << "hidden" << true;
    QTest::newRow("label") << "label" << "hidden" << false;
    QTest::newRow("push button") << "push button" << "hidden" << false;
    QTest::newRow("non-editable combo box") << "combo box" << "hidden" << false;
}

void TestInputPanel::attachesByEditorKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, page);
    QFETCH(bool, hidesOnNextPass);

    // An ordinary line edit is focused first so the panel starts visible on the letter page. The
    // target then shows whether it keeps, changes or hides that page.
    QWidget *anchor = makeEditor(QStringLiteral("line edit"));
    anchor->move(100, 200);
    focus(anchor);
    QCOMPARE(visiblePage(), QStringLiteral("letter"));

    QWidget *target = makeEditor(kind);
    QApplication::setActiveWindow(m_screen.data());
    target->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    if (hidesOnNextPass)
        QVERIFY(m_panel->isVisible());
    QCoreApplication::processEvents();

    QCOMPARE(visiblePage(), page);
    // The panel keeps no current editor while hidden. Focus stays on the target whatever the panel
    // does.
    QCOMPARE(m_panel->getCurrentEditor(), page == QLatin1String("hidden") ? nullptr : target);
    QCOMPARE(QApplication::focusWidget(), target);
}

// The panel is 795x340. Below: the editor covers rows 50..89 and the panel top is 91, leaving row
// 90 empty. Above: a top of H - 60 - 2 - 340 + 1 puts the panel's last row at H - 62, leaving row
// H - 61 empty above the editor's top at H - 60. At the right edge, x is pulled back to W - 795.
// Centred: the top-left is W / 2 - 397, H / 2 - 170 by integer division. That row relies on the
// desktop height leaving room neither below nor above the editor.
void TestInputPanel::placesPanelBesideEditor_data()
{
    QTest::addColumn<QRect>("editor");
    QTest::addColumn<QPoint>("topLeft");

    const int W = desk().width();
    const int H = desk().height();
    // One empty pixel row between editor and panel, below or above it.
    QTest::newRow("below") << QRect(2, 50, 200, 40) << QPoint(2, 91);
    QTest::newRow("above near the bottom") << QRect(2, H - 60, 200, 40) << QPoint(2, H - 60 - 2 - 340 + 1);
    QTest::newRow("against the right edge") << QRect(W - 100, 50, 80, 40) << QPoint(W - 795, 91);
    QTest::newRow("fits neither: centred") << QRect(100, 250, 200, 40) << QPoint(W / 2 - 795 / 2, H / 2 - 340 / 2);
}

void TestInputPanel::placesPanelBesideEditor()
{
    QFETCH(QRect, editor);
    QFETCH(QPoint, topLeft);

    QWidget *e = makeEditor(QStringLiteral("line edit"));
    e->setGeometry(editor);
    focus(e);
    QVERIFY(m_panel->isVisible());
    QCOMPARE(m_panel->pos(), topLeft);
    QCOMPARE(m_panel->size(), QSize(795, 340));
}

void TestInputPanel::numberPageFollowsEditors()
{
    QWidget *spin1 = makeEditor(QStringLiteral("spin box"));
    QWidget *spin2 = makeEditor(QStringLiteral("spin box"));
    QWidget *line = makeEditor(QStringLiteral("line edit"));

    focus(spin1);
    QCOMPARE(visiblePage(), QStringLiteral("number"));
    // btnNumber2 switches the number page to its symbol layer, so btn1 shows "[".
    touch("btnNumber2");
    QCOMPARE(key("btn1")->text(), QStringLiteral("["));

    // The symbol layer chosen for one spin box does not carry over to the next. Focusing spin2
    // shows digits again, and the toggle key reads #+= again.
    focus(spin2);
    QCOMPARE(visiblePage(), QStringLiteral("number"));
    QCOMPARE(key("btn1")->text(), QStringLiteral("1"));
    QCOMPARE(key("btnNumber2")->text(), QStringLiteral("#+="));

    focus(line);
    QCOMPARE(visiblePage(), QStringLiteral("letter"));
    QCOMPARE(m_panel->getInputType(), QStringLiteral("english"));

    // The letter page leaves for digits through "123", and comes back through the language label.
    touch("btnNumber");
    QCOMPARE(visiblePage(), QStringLiteral("number"));
    QLabel *labType2 = m_panel->findChild<QLabel *>(QStringLiteral("labType2"));
    // A press alone on labType2 switches pages; no release is sent.
    QTest::mousePress(labType2, Qt::LeftButton);
    QCOMPARE(visiblePage(), QStringLiteral("letter"));
}

// Each row lists the keys touched in order and the text expected in the editor. The upper property
// makes letters type as capitals but leaves digits alone, as "A2" shows. In the shift row,
// touching btnUpper again before b turns capitals off.
void TestInputPanel::typesKeyCaptions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("text");

    const QString line = QStringLiteral("line edit");
    QTest::newRow("letter") << line << false << QStringList{"btna"} << "a";
    QTest::newRow("space") << line << false << QStringList{"btna", "btnSpace", "btnz"} << "a z";
    QTest::newRow("shift") << line << false << QStringList{"btnUpper", "btna", "btnUpper", "btnb"} << "Ab";
    QTest::newRow("upper property") << line << true << QStringList{"btna", "btnNumber", "btn2"} << "A2";
    QTest::newRow("ampersand") << line << false << QStringList{"btnNumber", "btn17"} << "&";
    QTest::newRow("digits and punctuation") << line << false
                                            << QStringList{"btnNumber", "btn1", "btn0", "btn19", "btn25", "btnSpace2"}
                                            << "10\"_ ";
    QTest::newRow("symbols") << line << false << QStringList{"btnNumber", "btnNumber2", "btn1", "btn15", "btn25"}
                             << "[【；";
    QTest::newRow("backspace") << line << false << QStringList{"btna", "btnb", "btnDelete"} << "a";
    QTest::newRow("backspace on digits") << line << false << QStringList{"btnNumber", "btn1", "btn2", "btnDelete2"}
                                         << "1";
    QTest::newRow("spin box") << "spin box" << false << QStringList{"btn4", "btn2"} << "42";
    QTest::newRow("editable combo box") << "editable combo box" << false << QStringList{"btnx", "btnSpace"} << "x ";
}

void TestInputPanel::typesKeyCaptions()
{
    QFETCH(QString, kind);
    QFETCH(bool, upper);
    QFETCH(QStringList, keys);
    QFETCH(QString, text);

    QWidget *editor = makeEditor(kind);
    editor->setProperty("upper", upper);
    // The spin box gets room for three digits and a blank special value text. Its inner line edit
    // is emptied so typed digits do not join the displayed value.
    if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
        spin->setRange(0, 999);
        spin->setSpecialValueText(QStringLiteral(" "));
        spin->findChild<QLineEdit *>()->clear();
    }
    focus(editor);
    for (const QString &name : keys)
        touch(name.toLatin1().constData());

    QString typed;
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        typed = line->text();
    else if (auto *spin = qobject_cast<QSpinBox *>(editor))
        typed = spin->findChild<QLineEdit *>()->text();
    else if (auto *combo = qobject_cast<QComboBox *>(editor))
        typed = combo->currentText();
    QCOMPARE(typed, text);
}

// By default, Enter hides the panel for a line edit and keeps it for text edits. The enterhide
// property, when set, overrides that in either direction.
void TestInputPanel::enterKey_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QVariant>("enterhide");
    QTest::addColumn<bool>("panelStays");

    QTest::newRow("line edit hides") << "line edit" << QVariant() << false;
    QTest::newRow("text edit keeps") << "text edit" << QVariant() << true;
    QTest::newRow("plain text edit keeps") << "plain text edit" << QVariant() << true;
    QTest::newRow("enterhide on a text edit") << "text edit" << QVariant(true) << false;
    QTest::newRow("enterhide off on a line edit") << "line edit" << QVariant(false) << true;
}

void TestInputPanel::enterKey()
{
    QFETCH(QString, kind);
    QFETCH(QVariant, enterhide);
    QFETCH(bool, panelStays);

    QWidget *editor = makeEditor(kind);
    if (enterhide.isValid())
        editor->setProperty("enterhide", enterhide);
    focus(editor);

    // What the editor sees when Enter arrives.
    bool panelVisibleAtEnter = false;
    bool enterSeen = false;
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        // Records whether the panel was still visible when the line edit received Enter. Comparing
        // this with panelStays shows the panel is already hidden by the time the editor sees the
        // key.
        connect(line, &QLineEdit::returnPressed, this, [&] {
            enterSeen = true;
            panelVisibleAtEnter = m_panel->isVisible();
        });
    }

    touch("btna");
    touch("btnEnter");
    QCOMPARE(m_panel->isVisible(), panelStays);
    QCOMPARE(QApplication::focusWidget(), editor);
    // A key touched after a hiding Enter brings the panel back and types.
    touch("btnb");
    QVERIFY(m_panel->isVisible());

    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        QVERIFY(enterSeen);
        QCOMPARE(panelVisibleAtEnter, panelStays);
        // The line edit gets "ab", with Enter adding nothing. The text editors get a newline
        // between the two letters.
        QCOMPARE(line->text(), QStringLiteral("ab"));
    } else if (auto *text = qobject_cast<QTextEdit *>(editor)) {
        QCOMPARE(text->toPlainText(), QStringLiteral("a\nb"));
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor)) {
        QCOMPARE(plain->toPlainText(), QStringLiteral("a\nb"));
    }
}

void TestInputPanel::closeKeyClearsFocus()
{
    QWidget *editor = makeEditor(QStringLiteral("line edit"));
    focus(editor);
    // The panel is moved away after being placed, so the later check proves it is placed anew
    // rather than shown where it was left.
    const QPoint placed = m_panel->pos();
    m_panel->move(0, 0);

    touch("btnClose");
    QVERIFY(!editor->hasFocus());
    QVERIFY(!m_panel->isVisible());
    QCOMPARE(m_panel->getCurrentEditor(), nullptr);

    // Touching the editor again gives it the focus and places the panel anew.
    QTest::mouseClick(editor, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(editor->hasFocus());
    QVERIFY(m_panel->isVisible());
    QCOMPARE(m_panel->pos(), placed);
}

void TestInputPanel::touchesOutsideEditors()
{
    auto *editor = qobject_cast<QLineEdit *>(makeEditor(QStringLiteral("line edit")));
    auto *tool = new QToolButton(m_screen.data());
    // NoFocus keeps a click on the tool button from taking focus away from the editor.
    tool->setFocusPolicy(Qt::NoFocus);
    tool->setGeometry(500, 500, 40, 40);
    tool->show();
    focus(editor);

    // Enter hid the panel but the editor keeps the focus: a touch elsewhere
    // brings the panel back where it was.
    touch("btnEnter");
    QVERIFY(!m_panel->isVisible());
    const QPoint where(7, 9);
    m_panel->move(where);
    QTest::mouseClick(tool, Qt::LeftButton);
    QVERIFY(m_panel->isVisible());
    QCOMPARE(m_panel->pos(), where);

    // The focus leaves every widget: the panel stays, typing nothing...
    editor->clearFocus();
    QVERIFY(m_panel->isVisible());
    QCOMPARE(m_panel->getCurrentEditor(), nullptr);
    touch("btna");
    QCOMPARE(editor->text(), QString());
    // ...and the next touch on a key or elsewhere hides it.
    QVERIFY(!m_panel->isVisible());
    m_panel->show();
    QTest::mouseClick(tool, Qt::LeftButton);
    QVERIFY(!m_panel->isVisible());
}

// Every key must repeat after 500 ms, take no focus and carry noinput, the property that made a
// line edit hide the panel in attachesByEditorKind.
void TestInputPanel::keysRepeatWhileHeld()
{
    for (QPushButton *b : m_panel->findChildren<QPushButton *>()) {
        QVERIFY2(b->autoRepeat() && b->autoRepeatDelay() == 500, qPrintable(b->objectName()));
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        QVERIFY(b->property("noinput").toBool());
    }

    auto *editor = qobject_cast<QLineEdit *>(makeEditor(QStringLiteral("line edit")));
    focus(editor);
    QTest::mousePress(key("btnk"), Qt::LeftButton);
    // Holding btnk must type at least three characters within 5 s, which only auto-repeat can
    // produce.
    QTRY_VERIFY_WITH_TIMEOUT(editor->text().size() >= 3, 5000);
    QTest::mouseRelease(key("btnk"), Qt::LeftButton);
    QVERIFY(editor->text().startsWith(QStringLiteral("kk")));
}

void TestInputPanel::shiftAndSymbolCaptions()
{
    auto *editor = makeEditor(QStringLiteral("line edit"));
    focus(editor);
    // The Upper icon is captured before shifting, so it can be compared after shift is turned off.
    const QImage outlined = key("btnUpper")->icon().pixmap(39, 35).toImage();

    touch("btnUpper");
    QCOMPARE(key("btnq")->text(), QStringLiteral("Q"));
    QCOMPARE(key("btnm")->text(), QStringLiteral("M"));
    QCOMPARE(key("btnNumber")->text(), QStringLiteral("123"));
    // The space key keeps its Chinese caption under shift.
    QCOMPARE(key("btnSpace")->text(), QStringLiteral("空格"));
    QCOMPARE(key("btnUpper")->icon().pixmap(39, 35).toImage(),
             QImage(QStringLiteral(":/image/btn_upper_white.png")).convertToFormat(outlined.format()));

    touch("btnUpper");
    QCOMPARE(key("btnq")->text(), QStringLiteral("q"));
    QCOMPARE(key("btnUpper")->icon().pixmap(39, 35).toImage(), outlined);

    touch("btnNumber");
    // An ampersand key must read "&&", because a button shows a single & as a mnemonic marker.
    QCOMPARE(key("btn17")->text(), QStringLiteral("&&"));
    QCOMPARE(key("btnNumber2")->text(), QStringLiteral("#+="));
    touch("btnNumber2");
    QCOMPARE(key("btnNumber2")->text(), QStringLiteral("123"));
    QCOMPARE(key("btn10")->text(), QStringLiteral("\\"));
    touch("btnNumber2");
    QCOMPARE(key("btnNumber2")->text(), QStringLiteral("#+="));
    QCOMPARE(key("btn10")->text(), QStringLiteral("-"));
}

// Colours are listed as page, key, caption and pressed key. An unknown name keeps the previous
// scheme's colours, but the icons turn white and the reported style name becomes the unknown one.
void TestInputPanel::colourSchemes_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("colours"); // page, key, caption, pressed key
    QTest::addColumn<QString>("icons");

    QTest::newRow("brown") << QStringList{"brown"} << QStringList{"#667481", "#566373", "#F3F3F3", "#4189D3"}
                           << "white";
    QTest::newRow("silvery") << QStringList{"silvery"} << QStringList{"#868690", "#C3C2C7", "#000002", "#F0F0F0"}
                             << "black";
    QTest::newRow("unknown keeps colours") << QStringList{"silvery", "purple"}
                                           << QStringList{"#868690", "#C3C2C7", "#000002", "#F0F0F0"} << "white";
}

void TestInputPanel::colourSchemes()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, colours);
    QFETCH(QString, icons);

    for (const QString &name : names)
        m_panel->setStyleName(name);

    const QString sheet = m_panel->styleSheet();
    QVERIFY(sheet.contains(QStringLiteral("QWidget#widgetLetter,QWidget#widgetNumber,QWidget#widgetChinese{background-color:%1;}")
                               .arg(colours[0])));
    QVERIFY(sheet.contains(QStringLiteral("QPushButton{padding:0px;background-color:%1;}").arg(colours[1])));
    QVERIFY(sheet.contains(QStringLiteral("QPushButton{border-width:0px;border-radius:3px;color:%1;}").arg(colours[2])));
    QVERIFY(sheet.contains(QStringLiteral("QPushButton:pressed{background-color:%1;").arg(colours[3])));
    QCOMPARE(m_panel->getIconColor(), icons);
    QCOMPARE(m_panel->getStyleName(), names.last());

    // The icon set follows getIconColor: the delete key shows the white or the black resource.
    const QImage shown = key("btnDelete2")->icon().pixmap(46, 28).toImage();
    QCOMPARE(shown, QImage(QStringLiteral(":/image/btn_delete_%1.png").arg(icons)).convertToFormat(shown.format()));

    // The language labels take the caption and pressed-key colours.
    const QString label = m_panel->findChild<QLabel *>(QStringLiteral("labType2"))->text();
    QCOMPARE(label, QStringLiteral("<font color='%1'>英</font>").arg(colours[2]));
    const QString letterLabel = m_panel->findChild<QLabel *>(QStringLiteral("labType"))->text();
    QVERIFY(letterLabel.contains(colours[2]) && letterLabel.contains(colours[3]));
}

// Without init, a fresh panel reports the black style with white icons. Its style sheet carries
// the black background only once the panel is shown.
void TestInputPanel::builtInColoursComeWithTheFirstShow()
{
    frmInput2019::resetForTest();
    m_panel = frmInput2019::Instance();
    QCOMPARE(m_panel->getStyleName(), QStringLiteral("black"));
    QCOMPARE(m_panel->getIconColor(), QStringLiteral("white"));
    m_panel->show();
    QVERIFY(m_panel->styleSheet().contains(QStringLiteral("background-color:#191919;")));
}

void TestInputPanel::languageChangeResetsCaptions()
{
    auto *editor = makeEditor(QStringLiteral("line edit"));
    focus(editor);
    // The upper, number and symbol layers are all switched on first, so the retranslation can be
    // seen resetting them.
    touch("btnUpper");
    touch("btnNumber");
    touch("btnNumber2");

    SpaceTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The translator is installed only around reTranslateUI. The captions set during that call
    // must keep the translation after it is removed.
    m_panel->reTranslateUI();
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(key("btnSpace")->text(), QStringLiteral("Space"));
    QCOMPARE(key("btnSpace2")->text(), QStringLiteral("Space"));
    QCOMPARE(key("btnq")->text(), QStringLiteral("q"));
    QCOMPARE(key("btn1")->text(), QStringLiteral("1"));
    QCOMPARE(key("btn17")->text(), QStringLiteral("&&"));
    QCOMPARE(m_panel->findChild<QLabel *>(QStringLiteral("labType2"))->text(), QStringLiteral("en"));
    QCOMPARE(m_panel->findChild<QLabel *>(QStringLiteral("labType"))->text(), QString());
}

// Setting the Chinese input type is ignored, and the type stays number. Pressing labType2 and then
// labType brings back the english letter page. Letters go straight to the editor, and the
// candidate labels, marked by labCn or labMore, stay disabled and empty.
void TestInputPanel::chineseInputTypeIsRefused()
{
    auto *editor = qobject_cast<QLineEdit *>(makeEditor(QStringLiteral("line edit")));
    focus(editor);
    touch("btnNumber");
    m_panel->setInputType(QStringLiteral("chinese"));
    QCOMPARE(m_panel->getInputType(), QStringLiteral("number"));
    QCOMPARE(visiblePage(), QStringLiteral("number"));

    // Letters type themselves; no candidate is ever offered.
    QTest::mousePress(m_panel->findChild<QLabel *>(QStringLiteral("labType2")), Qt::LeftButton);
    QTest::mousePress(m_panel->findChild<QLabel *>(QStringLiteral("labType")), Qt::LeftButton);
    QCOMPARE(m_panel->getInputType(), QStringLiteral("english"));
    touch("btnn");
    touch("btni");
    QCOMPARE(editor->text(), QStringLiteral("ni"));
    for (QLabel *l : m_panel->findChildren<QLabel *>()) {
        if (l->property("labCn").toBool() || l->property("labMore").toBool())
            QVERIFY(!l->isEnabled() && l->text().isEmpty());
    }
}

void TestInputPanel::dragsByBackground()
{
    focus(makeEditor(QStringLiteral("line edit")));
    const QPoint start = m_panel->pos();
    // Sends mouse events directly to the panel at panel-local points, so the drag starts on its
    // background rather than on a key.
    auto send = [this](QEvent::Type type, const QPoint &local, Qt::MouseButtons buttons) {
        QMouseEvent e(type, local, m_panel->mapToGlobal(local), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
        QApplication::sendEvent(m_panel, &e);
    };
    send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(50, 30), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(50, 30), Qt::NoButton);
    // Dragging from 10,10 to 50,30 moves the panel by 40,20.
    QCOMPARE(m_panel->pos(), start + QPoint(40, 20));

    // After setPosition("bottom"), the same drag leaves the panel where it was put.
    m_panel->setPosition(QStringLiteral("bottom"));
    const QPoint moved = m_panel->pos();
    send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    send(QEvent::MouseMove, QPoint(50, 30), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(50, 30), Qt::NoButton);
    QCOMPARE(m_panel->pos(), moved);
}

QTEST_MAIN(TestInputPanel)
#include "tst_inputpanel.moc"
