#include "ServiceLinkFixture.h"

#include "LogLineCounter.h"
#include "frame/ControlCmdId.h"
#include "frame/IFunWidget.h"
#include "frame/MainWindow.h"
#include "instrument/MachineControl.h"
#include "measure/MeasureWidget.h"
#include "measure/ReagentRecord.h"
#include "sim/BoardLinkCodec.h"
#include "storage/SampleInfoModel.h"

#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {
const int kAnswerMs = 10000;
} // namespace

// The measure screen and what the lower board reports, through the main
// window's router and the real serial link.
class TestMeasureLink : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void strayStopDoneLeavesAStoppedRun();

private:
    MeasureWidget *screen() const { return MeasureWidget::GetInstance(); }

    std::unique_ptr<ServiceLinkFixture> m_f;
};

void TestMeasureLink::init()
{
    ReagentRecord::resetForTest();
    MeasureWidget::resetForTest();
    MachineControl::resetForTest();
    MeasureWidget::EngineHooks hooks;
    hooks.start = [](MachineControl *, unsigned short) {};
    hooks.stop = [](MachineControl *) {};
    MeasureWidget::setEngineHooksForTest(hooks);
    m_f.reset(new ServiceLinkFixture);
    QVERIFY(m_f->isValid());
    QVERIFY(m_f->open(IFunWidget::WGT_MEASURE));
}

void TestMeasureLink::cleanup()
{
    m_f.reset();
    MeasureWidget::resetForTest();
    MeasureWidget::setEngineHooksForTest({});
    ReagentRecord::resetForTest();
}

void TestMeasureLink::strayStopDoneLeavesAStoppedRun()
{
    screen()->sampleList()[0]->m_panelType = PanelType(16);
    screen()->sampleList()[0]->m_sampleId = QStringLiteral("S-1");
    screen()->updateWidget(QVariant(""));
    screen()->findChild<QToolButton *>(QStringLiteral("btnStart"))->click();
    // A block far too cold stops the run.
    emit screen()->machineControl()->sendHeatTemp(5.0);
    QCOMPARE(screen()->getTestStatus(), int(MeasureWidget::STATUS_STOPPED));
    QCOMPARE(m_f->boxes->texts(), QStringList{QStringLiteral("室温过低!!!")});

    // No stop command went out: the board's report is nobody's answer.
    LogLineCounter stray(QStringLiteral("stop done with no stop command awaiting it ignored"));
    m_f->boardSends(BoardLinkCodec::Result, 0x92, QByteArray(1, '\0'));
    QTRY_COMPARE_WITH_TIMEOUT(stray.count(), 1, kAnswerMs);
    QCoreApplication::processEvents();
    QCOMPARE(m_f->window->currentWidgetId(), int(IFunWidget::WGT_MEASURE));
    QCOMPARE(screen()->getTestStatus(), int(MeasureWidget::STATUS_STOPPED));

    // The answer to a stop command the program sends still leads on.
    m_f->window->sendCtlCmdSlot(CMD_STOP_TEST, QVariant(QByteArray()));
    QTRY_COMPARE_WITH_TIMEOUT(m_f->window->currentWidgetId(), int(IFunWidget::WGT_MAINMENU), kAnswerMs);
    QCOMPARE(m_f->payloadsTo(0x92).size(), 1);
    QCOMPARE(stray.count(), 1);
}

QTEST_MAIN(TestMeasureLink)
#include "tst_measurelink.moc"
