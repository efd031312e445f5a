/*
 * Loads the application style sheet from resources and checks it against real widgets. One case
 * applies it to a page holding many standard widget classes, shows and paints the page and opens a
 * combo popup, failing if any warning was logged meanwhile. The other renders a disabled tool
 * button and checks one pixel. The message handler collects warnings into g_warnings and forwards
 * every message to the handler that was active before.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    // Only what the style sheet engine has to say.
    if (type == QtWarningMsg && !msg.contains(QLatin1String("This plugin does not support")))
        g_warnings << msg;
    // Forwarding keeps every message in the normal test output.
    if (g_previous)
        g_previous(type, context, msg);
}
} // namespace

class TstStyleSheet : public QObject
{
    Q_OBJECT

private slots:
    void parsesAndStylesEveryClass();
    void disabledToolButtonIsGrey();
};

void TstStyleSheet::parsesAndStylesEveryClass()
{
    // Registers the compiled resource file named resources, so that :/qss/app.css resolves.
    Q_INIT_RESOURCE(resources);
    QFile css(QStringLiteral(":/qss/app.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    const QByteArray bytes = css.readAll();
    QVERIFY(!bytes.isEmpty());

    g_warnings.clear();
    g_previous = qInstallMessageHandler(collect);
    // Many rules are matched only when widgets are polished and painted, hence the page built
    // below.
    qApp->setStyleSheet(QString::fromLatin1(bytes));

    QWidget page;
    // Gives selectors that name MainManu an object to match.
    page.setObjectName(QStringLiteral("MainManu"));
    auto *layout = new QVBoxLayout(&page);
    layout->addWidget(new QToolButton);
    layout->addWidget(new QCheckBox(QStringLiteral("c")));
    layout->addWidget(new QRadioButton(QStringLiteral("r")));
    layout->addWidget(new QLineEdit);
    layout->addWidget(new QDateEdit);
    layout->addWidget(new QSpinBox);
    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    layout->addWidget(combo);
    auto *table = new QTableWidget(3, 3);
    table->setAlternatingRowColors(true);
    layout->addWidget(table);
    layout->addWidget(new QGroupBox(QStringLiteral("g")));
    auto *tabs = new QTabWidget;
    tabs->addTab(new QWidget, QStringLiteral("t"));
    layout->addWidget(tabs);
    layout->addWidget(new QProgressBar);
    layout->addWidget(new QScrollArea);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // grab() paints the page, so rules used at paint time are also evaluated.
    page.grab();
    // The popup's list is a separate top-level widget and gets styled only when shown.
    combo->showPopup();
    QCoreApplication::processEvents();
    combo->hidePopup();

    // The handler and sheet are restored before the verdict, so a failure leaves no state for the
    // next case.
    qInstallMessageHandler(g_previous);
    qApp->setStyleSheet(QString());
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
}

void TstStyleSheet::disabledToolButtonIsGrey()
{
    QFile css(QStringLiteral(":/qss/app.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromLatin1(css.readAll()));
    QToolButton button;
    button.setText(QStringLiteral("x"));
    button.setEnabled(false);
    button.resize(80, 40);
    const QImage image = button.grab().toImage();
    // (40, 30) lies inside the 80 by 40 button. The disabled background must be this grey there.
    QCOMPARE(image.pixelColor(40, 30), QColor(0xF7, 0xF7, 0xF7));
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(TstStyleSheet)
#include "tst_stylesheet.moc"
