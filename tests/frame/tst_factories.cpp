/*
 * Checks FunWidgetFactory and DialogWidgetFactory. A screen is handed back again while it lives
 * and is rebuilt once quit has deleted it; each dialog request makes a new object without a
 * parent; unknown ids give null with a debug line. The IFunWidget and IDialogWidget bases keep
 * their defaults. Each test runs with a fresh TestRoot, a FakeCommandRunner, a reset SystemConfig
 * and a ScreenRegistry that records the screens made, and cleanup tears these down in reverse
 * order.
 */
#include "FrameStandIns.h"

#include "frame/DialogWidgetFactory.h"
#include "frame/FunWidgetFactory.h"
#include "services/SystemConfig.h"

#include "FakeCommandRunner.h"
#include "TestRoot.h"

#include <QtTest>

class TstFactories : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keptScreenIsTheSameObject();
    void rebuiltScreenIsNewAfterItWasLeft();
    void dialogsAreNewForEveryCall();
    void unknownIdsGiveNull_data();
    void unknownIdsGiveNull();
    void baseDefaults();
    void tableMakesTheDateTimeDialog();

private:
    TestRoot *m_root = nullptr;
    FakeCommandRunner *m_runner = nullptr;
    ScreenRegistry *m_screens = nullptr;
};

void TstFactories::init()
{
    m_root = new TestRoot;
    m_runner = new FakeCommandRunner;
    SystemConfig::resetForTest();
    m_screens = new ScreenRegistry;
}

// m_screens may already be null after tableMakesTheDateTimeDialog, and deleting a null pointer
// does nothing.
void TstFactories::cleanup()
{
    delete m_screens;
    SystemConfig::resetForTest();
    delete m_runner;
    delete m_root;
}

// The measure screen survives quit: the next request returns the same object, and each request
// logs the id's name.
void TstFactories::keptScreenIsTheSameObject()
{
    FunWidgetFactory factory;
    QTest::ignoreMessage(QtDebugMsg, "WGT_MEASURE");
    IFunWidget *first = factory.getFunWidget(IFunWidget::WGT_MEASURE);
    first->quit();
    QTest::ignoreMessage(QtDebugMsg, "WGT_MEASURE");
    QCOMPARE(factory.getFunWidget(IFunWidget::WGT_MEASURE), first);
}

// The print settings screen is handed back until quit deletes it, which the QPointer shows by
// turning null; the next request builds a new one that the registry records.
void TstFactories::rebuiltScreenIsNewAfterItWasLeft()
{
    FunWidgetFactory factory;
    QPointer<IFunWidget> first = factory.getFunWidget(IFunWidget::WGT_PRINT_SET);
    QCOMPARE(factory.getFunWidget(IFunWidget::WGT_PRINT_SET), first.data());
    first->quit();
    QVERIFY(first.isNull());
    IFunWidget *second = factory.getFunWidget(IFunWidget::WGT_PRINT_SET);
    QVERIFY(second);
    QVERIFY(m_screens->screen(IFunWidget::WGT_PRINT_SET) == second);
}

// Dialogs are not cached: two requests for the same id give two distinct objects, both made
// without a parent.
void TstFactories::dialogsAreNewForEveryCall()
{
    DialogWidgetFactory factory;
    QTest::ignoreMessage(QtDebugMsg, "DLG_DATETIME_CHOOSE");
    IDialogWidget *a = factory.getDialogWidget(IDialogWidget::DLG_DATETIME_CHOOSE);
    QTest::ignoreMessage(QtDebugMsg, "DLG_DATETIME_CHOOSE");
    IDialogWidget *b = factory.getDialogWidget(IDialogWidget::DLG_DATETIME_CHOOSE);
    QVERIFY(a && b && a != b);
    QVERIFY(!a->parent());
}

void TstFactories::unknownIdsGiveNull_data()
{
    QTest::addColumn<int>("id");
    QTest::newRow("31") << 31;
    QTest::newRow("-1") << -1;
    QTest::newRow("29, a gap in the screen ids") << 29;
    QTest::newRow("1000") << 1000;
}

void TstFactories::unknownIdsGiveNull()
{
    QFETCH(int, id);
    FunWidgetFactory screens;
    // The factory logs its default branch and returns null for an id it lacks.
    QTest::ignoreMessage(QtDebugMsg, "IFunWidget* FunWidgetFactory::getFunWidget(IFunWidget::WidgetType) default...");
    QVERIFY(!screens.getFunWidget(static_cast<IFunWidget::WidgetType>(id)));

    if (id == 29)
        return;   // a screen gap, but a dialog id outside the table all the same
    DialogWidgetFactory dialogs;
    QTest::ignoreMessage(QtDebugMsg, "IDialogWidget* DialogWidgetFactory::getDialogWidget(IDialogWidget::DialogType) default...");
    QVERIFY(!dialogs.getDialogWidget(static_cast<IDialogWidget::DialogType>(id)));
}

// A screen that overrides only what it must: the base never vetoes, ignores
// events and hides on leaving; the serial number is copied at construction.
class PlainScreen : public IFunWidget
{
public:
    void initWidget() override {}
    QString getNameStr() override { return QString(); }
};

class PlainDialog : public IDialogWidget
{
public:
    void updateDialog(QVariant) override {}
};

// The ISN is set before the screen is built, because the base reads it only then.
void TstFactories::baseDefaults()
{
    SystemConfig::GetInstance()->setISN(QStringLiteral("TQ48000123"));
    PlainScreen screen;
    QCOMPARE(screen.m_isn, QStringLiteral("TQ48000123"));
    QVERIFY(!screen.m_isUdiskIn && !screen.m_isPrintIdle && !screen.m_isAllowUiJump);
    QVERIFY(screen.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(screen.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(screen.isQuit(true));
    QVERIFY(screen.isQuit(false));
    screen.show();
    screen.quit();
    QVERIFY(screen.isHidden());

    PlainDialog dialog;
    QCOMPARE(dialog.getBackType(), 0);
    QVERIFY(dialog.testAttribute(Qt::WA_DeleteOnClose));
}

void TstFactories::tableMakesTheDateTimeDialog()
{
    delete m_screens;   // back to the program's own table
    m_screens = nullptr;
    DialogWidgetFactory factory;
    // QScopedPointer deletes both dialogs, since nothing else owns them.
    QScopedPointer<IDialogWidget> a(factory.getDialogWidget(IDialogWidget::DLG_DATETIME_CHOOSE));
    QScopedPointer<IDialogWidget> b(factory.getDialogWidget(IDialogWidget::DLG_DATETIME_CHOOSE));
    QVERIFY(a && b && a != b);
    // The program's own table builds the date-time dialog as a DateTimeCommon.
    QCOMPARE(a->metaObject()->className(), "DateTimeCommon");
    // An id without a dialog class gives null.
    QTest::ignoreMessage(QtDebugMsg, "IDialogWidget* DialogWidgetFactory::getDialogWidget(IDialogWidget::DialogType) default...");
    QVERIFY(!factory.getDialogWidget(IDialogWidget::DialogType(99)));
}

QTEST_MAIN(TstFactories)
#include "tst_factories.moc"
