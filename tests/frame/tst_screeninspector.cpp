// The gallery's inspector on small screens made for each fault it must
// catch, and on one that reads well, so that a check that stops working
// does not leave the gallery passing on faulty screens.

#include "ScreenInspector.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegExpValidator>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// A round shape with a reading printed on it, like a gauge's bulb.
class Bulb : public QWidget
{
public:
    // Text drawn centred across the whole widget on top of the round; set before the bulb is
    // shown.
    QString reading;
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(200, 30, 30));
        // The round is 40 wide, from x 30 to 70, in a 100-wide widget, while the text box spans
        // all 100, so a long reading at 20 px can run past the round's edges.
        painter.drawEllipse(QRect(30, 0, 40, 40));
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(20);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 100, 40), Qt::AlignCenter, reading);
    }
};

using Build = std::function<void(QWidget *screen, const QString &picture)>;

// Makes a tool button on the screen with the given text and geometry, returned so a row can style
// it further.
QToolButton *button(QWidget *screen, const QString &text, const QRect &geometry)
{
    auto *b = new QToolButton(screen);
    b->setText(text);
    b->setGeometry(geometry);
    return b;
}

} // namespace

// Lets a std::function be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Build)

class TstScreenInspector : public QObject
{
    Q_OBJECT

private slots:
    void findsTheFault_data();
    void findsTheFault();
    void passesAScreenThatReadsWell();
};

void TstScreenInspector::findsTheFault_data()
{
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("problem");

    // The maximum, 1000000, cannot fit in 70 px, and the inspector's message quotes that widest
    // value.
    QTest::newRow("spin box narrower than its maximum") << Build([](QWidget *screen, const QString &) {
        auto *spin = new QSpinBox(screen);
        spin->setRange(0, 1000000);
        spin->setValue(40);
        spin->setGeometry(10, 10, 70, 30);
    }) << "\"1000000\" needs";
    QTest::newRow("address octet narrower than 255") << Build([](QWidget *screen, const QString &) {
        auto *octet = new QLineEdit(QStringLiteral("0"), screen);
        // The validator accepts 0 to 255, so the widest text is three digits, which must fit in 24
        // px.
        octet->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("25[0-5]|2[0-4]\\d|1?\\d?\\d")), octet));
        octet->setGeometry(10, 10, 24, 30);
    }) << "needs";
    QTest::newRow("text over another widget's glyph") << Build([](QWidget *screen, const QString &) {
        auto *note = new QLabel(QStringLiteral("File unreadable"), screen);
        note->setGeometry(10, 10, 200, 20);
        QFont big = screen->font();
        big.setPixelSize(30);
        // The 30-px "O" on a 40×40 button at (30, 15) overlaps the label's line, which spans y 10
        // to 30.
        button(screen, QStringLiteral("O"), QRect(30, 15, 40, 40))->setFont(big);
    }) << "drawn over one another";
    QTest::newRow("label over its button's picture") << Build([](QWidget *screen, const QString &picture) {
        // The button's background is the test picture, so its centred text meets the dark round on
        // the picture's left half.
        button(screen, QStringLiteral("Stop"), QRect(10, 10, 140, 70))
            ->setStyleSheet(QStringLiteral("background-image: url(%1); border: none;").arg(picture));
    }) << "over a picture of its own widget";
    QTest::newRow("checked button white on pale") << Build([](QWidget *screen, const QString &) {
        QToolButton *b = button(screen, QStringLiteral("Back"), QRect(10, 10, 140, 70));
        b->setCheckable(true);
        b->setChecked(true);
        // Once checked, the text turns white over the pale background, which the inspector must
        // flag.
        b->setStyleSheet(QStringLiteral("QToolButton { color: #009B4D; background: #E6F2F9; border: none; }"
                                        "QToolButton:checked { color: white; }"));
    }) << "stands out from what is under it";
    QTest::newRow("reading spilling out of its round") << Build([](QWidget *screen, const QString &) {
        auto *bulb = new Bulb(screen);
        bulb->reading = QStringLiteral("100.0");
        bulb->setGeometry(10, 10, 100, 40);
    }) << "runs out of the shape under it";
}

// Each row builds one faulty screen; the case passes when any reported problem contains the row's
// text, and on failure every reported problem is printed.
void TstScreenInspector::findsTheFault()
{
    QFETCH(Build, build);
    QFETCH(QString, problem);
    // Holds the button picture and is removed when the case ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A pale picture with a dark round icon on its left half.
    QImage image(140, 70, QImage::Format_ARGB32);
    image.fill(QColor(253, 232, 234));
    {
        QPainter painter(&image);
        painter.setBrush(QColor(220, 40, 40));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect(10, 5, 60, 60));
    }
    const QString picture = dir.filePath(QStringLiteral("stop.png"));
    QVERIFY(image.save(picture));

    QWidget screen;
    screen.resize(300, 120);
    // Every build gets the picture path, even one that does not use it.
    build(&screen, picture);
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    ScreenInspector inspector(false);
    // fillEditors runs before inspect: as passesAScreenThatReadsWell shows, it sets a spin box to
    // its maximum, so the widest value is what gets measured.
    inspector.fillEditors(&screen);
    const QStringList problems = inspector.inspect(&screen);
    // filter keeps only the problems containing the row's text.
    QVERIFY2(!problems.filter(problem).isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// A spin box wide enough for 1000000, a clear label and a dark-on-white button must give no
// problems, checked or not, and restoreEditors must put the spin box back to 40.
void TstScreenInspector::passesAScreenThatReadsWell()
{
    QWidget screen;
    screen.resize(400, 120);
    auto *spin = new QSpinBox(&screen);
    spin->setRange(0, 1000000);
    spin->setGeometry(10, 10, 200, 40);
    const int before = 40;
    spin->setValue(before);
    auto *label = new QLabel(QStringLiteral("Lid"), &screen);
    label->setGeometry(220, 10, 100, 40);
    QToolButton *b = button(&screen, QStringLiteral("Back"), QRect(10, 60, 140, 50));
    b->setCheckable(true);
    b->setStyleSheet(QStringLiteral("QToolButton { color: #00703A; background: white; border: none; }"));
    screen.show();
    QVERIFY(QTest::qWaitForWindowExposed(&screen));

    ScreenInspector inspector(false);
    inspector.fillEditors(&screen);
    // fillEditors moved the value to the maximum.
    QCOMPARE(spin->value(), 1000000);
    QCOMPARE(inspector.inspect(&screen), QStringList());
    b->setChecked(true);
    // Checking the button must not produce a problem either, since its style does not change the
    // colours.
    QCOMPARE(inspector.inspect(&screen), QStringList());
    inspector.restoreEditors();
    QCOMPARE(spin->value(), before);
}

QTEST_MAIN(TstScreenInspector)

#include "tst_screeninspector.moc"
