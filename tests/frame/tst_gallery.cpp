// Every registered screen and dialog, the keyboard pages and the message
// boxes, shown on the instrument's resolution in one language (English, or
// Spanish with PCR_GALLERY_LANGUAGE=sp): one picture each under
// <build>/gallery/<language>/, and a failure listing every text that does
// not fit, every overlap, every unreadably small text and every Chinese text
// left on the screen.

#include "ScreenInspector.h"

#include "frame/AppStartup.h"
#include "frame/Beep.h"
#include "frame/DateTimeRecord.h"
#include "frame/DialogWidgetFactory.h"
#include "frame/FunWidgetFactory.h"
#include "frame/MainWindow.h"
#include "frame/MessageDialog.h"
#include "frame/PromptDialog.h"
#include "frame/TimePoint.h"
#include "instrument/MachineControl.h"
#include "keyboard/frmInput2019.h"
#include "measure/MeasureWidget.h"
#include "measure/RulerTemp.h"
#include "measure/SampleEditArg.h"
#include "records/RecordPayload.h"
#include "platform/Clock.h"
#include "services/DataFiles.h"
#include "services/LogOpt.h"
#include "services/SystemConfig.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"

#include "BoxResponder.h"
#include "FakeCommandRunner.h"
#include "TestRoot.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMetaEnum>
#include <QXmlStreamReader>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

const int kEnglish = 1;
const int kSpanish = 0;

// Stored result words: 0 positive, 1 negative, 2 weak positive.
enum StoredResult { Positive = 0, Negative = 1, WeakPositive = 2 };

struct Sample
{
    const char *id;
    int panel;
    StoredResult result;
    double ct;
    bool qc;  // a quality-control record, listed under its indicator
};

// A morning's run: positives with two-decimal Ct values, a weak positive,
// negatives, tests whose names start alike, both channels of some tubes,
// and a QC record.
const Sample kSamples[] = {
    {"CAT-2024-0117", 1, Positive, 20.75, false},      {"CAT-2024-0118", 1, Negative, 41.0, false},
    {"DOG-0332", 20, WeakPositive, 33.81, false},      {"DOG-0333", 16, Negative, 41.0, false},
    {"SHRIMP-PND-07", 832, Positive, 27.26, false},    {"NEG-CTRL", 4, Negative, 41.0, false},
    {"CAT-2024-0119", 2, Positive, 30.26, false},      {"CAT-2024-0120", 3, Positive, 18.94, false},
    {"CAT-2024-0117", 1, Positive, 22.08, false},      {"CAT-2024-0118", 1, Negative, 41.0, false},
    {"QC-POS-L1", 1, Positive, 24.9, true},
};

// Holes 0 to 7 are the FAM channel of the tubes, 8 and up their HEX channel.
const int kHexHoles = 8;

const char kQcMark[] = "AAAAAA0";

// The plate of the run pictured on the measure screen: a tube per panel.
const Sample kPlate[] = {
    {"CAT-2024-0117", 1, Positive, 20.75, false}, {"CAT-2024-0118", 2, Positive, 30.26, false},
    {"CAT-2024-0119", 3, Negative, 41.0, false},  {"DOG-0332", 20, Positive, 33.81, false},
    {"DOG-0333", 16, Negative, 41.0, false},      {"SHRIMP-PND-07", 832, Positive, 27.26, false},
    {"NEG-CTRL", 4, Negative, 41.0, false},       {"QC-POS-L1", 1, Positive, 24.9, false},
};

// Long enough for the gauge's animation on a busy machine.
const int kSlowMs = 30000;

// The widest reading the block gauge shows (it shows 20 to 100 with one decimal).
const double kWidestReading = 88.8;

QVector<int> plateReading(int cycle)
{
    QVector<int> values;
    for (int hole = 0; hole < MeasureWidget::kHoles; ++hole) {
        const double ct = kPlate[hole % MeasureWidget::kTubes].ct;
        values << int(1000.0 + (ct < 40.0 ? 6000.0 / (1.0 + std::exp(-(cycle - ct) / 1.6)) : 8.0 * (cycle % 3)));
    }
    return values;
}

const int kLogIds[] = {4, 0, 1, 2, 3};

QString languageCode()
{
    return qEnvironmentVariable("PCR_GALLERY_LANGUAGE") == QLatin1String("sp") ? QStringLiteral("sp")
                                                                                 : QStringLiteral("en");
}

void fillCurve(double *curve, double ct)
{
    for (int i = 0; i < SampleInfoModel::CurvePoints; ++i)
        curve[i] = 1000.0 + (ct < 40.0 ? 3000.0 / (1.0 + std::exp(-(i + 1 - ct) / 1.6)) : 8.0 * (i % 3));
}

} // namespace

class TstGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void screens_data();
    void screens();
    void dialogs_data();
    void dialogs();
    void keyboardPages_data();
    void keyboardPages();
    void messageBoxes_data();
    void messageBoxes();
    void calendarPopUp();
    void runPages_data();
    void runPages();

private:
    void loadPlate(MeasureWidget *screen);
    void installFile(const QString &from, const QString &to);
    void readSources();
    void storeFixtureResults();
    QVariant screenPayload(int id) const;
    QVariant dialogPayload(int id);
    // Writes the picture and fails with every problem of the screen.
    void look(QWidget *top, const QString &name, ScreenInspector &inspector);

    QString m_language;
    QString m_pictures;
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<TestRoot> m_root;
    std::unique_ptr<FakeCommandRunner> m_runner;
    std::unique_ptr<BoxResponder> m_responder;
    std::unique_ptr<AppStartup> m_startup;
    SampleInfoModel m_tube;
    // The record screens lend their accessor to the query dialogs and hand
    // stored records over by key.
    std::unique_ptr<SampleInfoAccess> m_records;
    QStringList m_recordKeys;
    DateTimeRecord m_dateTime{};
    QStringList m_fitLines;
    // Source text of each translation, to name the misfits by their source.
    QHash<QPair<QString, QString>, QString> m_sources;
    QHash<QString, QPair<QString, QString>> m_anySource;
};

void TstGallery::readSources()
{
    QFile ts(qEnvironmentVariable("PCR_TEST_SOURCE_DIR") + QStringLiteral("/translations/LOMBA_%1.ts").arg(m_language));
    QVERIFY2(ts.open(QIODevice::ReadOnly), qPrintable(ts.fileName()));
    QXmlStreamReader xml(&ts);
    QString context, source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText().replace(QLatin1String("&&"), QLatin1String("&"));
            if (!translation.isEmpty()) {
                m_sources.insert(qMakePair(context, translation), source);
                m_anySource.insert(translation, qMakePair(context, source));
            }
        }
    }
}

void TstGallery::installFile(const QString &from, const QString &to)
{
    QFile file(from);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(from));
    QVERIFY(m_root->writeFile(to, file.readAll()));
}

void TstGallery::initTestCase()
{
    m_language = languageCode();
    m_pictures = qEnvironmentVariable("PCR_TEST_BINARY_DIR") + QStringLiteral("/gallery/") + m_language;
    QVERIFY(QDir().mkpath(m_pictures));
    readSources();

    m_clock.reset(new ManualClock(QDateTime(QDate(2024, 6, 3), QTime(9, 41, 26))));
    Clock::setSource(m_clock.get());
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    SystemConfig::resetForTest();
    TimePoint::resetForTest();

    const QString built = qEnvironmentVariable("PCR_TEST_BINARY_DIR") + QStringLiteral("/translations/");
    for (const char *name : {"LOMBA_en.qm", "LOMBA_sp.qm"})
        installFile(built + QLatin1String(name), QStringLiteral("/app/lan/") + QLatin1String(name));
    QVERIFY(DataFiles::installInto(m_root->root()));

    SystemConfig *config = SystemConfig::GetInstance();
    config->setSystemLanguage(m_language == QLatin1String("sp") ? kSpanish : kEnglish);

    // Boxes that screens open on their own are answered with "no".
    m_responder.reset(new BoxResponder(QStringLiteral("noBtn")));
    m_startup.reset(new AppStartup);
    QCOMPARE(m_startup->run(false), 0);
    storeFixtureResults();
    m_records.reset(new SampleInfoAccess);

    m_tube.initModel();
    m_tube.m_sampleId = QStringLiteral("CAT-2024-0119");
    m_tube.m_panelType = PanelType(1);
    m_dateTime = DateTimeRecord{2024, 6, 3, 9, 41, 26};
}

void TstGallery::storeFixtureResults()
{
    SampleInfoAccess access(nullptr);
    int hole = 0;
    for (const Sample &s : kSamples) {
        SampleInfoModel model;
        model.initModel();
        model.m_sampleId = QString::fromLatin1(s.id);
        model.m_panelType = PanelType(s.panel);
        model.m_result = qint8(s.result);
        model.m_ctValue = s.ct;
        model.m_isDone = s.qc || hole < kHexHoles ? 1 : 2;
        // Run records carry their hole in both fields; a QC record lists under indicator 1.
        model.m_pieId = s.qc ? QString::fromLatin1(kQcMark) : QString::number(hole);
        model.m_sbtId = s.qc ? QStringLiteral("0") : QString::number(hole++);
        model.m_date = Clock::now().date();
        model.m_time = Clock::now().time();
        fillCurve(model.m_data, s.ct);
        fillCurve(model.m_proData, s.ct);
        QVERIFY(access.addModel(&model));
        m_recordKeys << model.m_key;
    }
    for (int id : kLogIds)
        LogOpt::GetInstance()->addLog(id);
}

void TstGallery::cleanupTestCase()
{
    // A list left from an earlier run would name texts that fit by now.
    QFile list(m_pictures + QStringLiteral("/fit-list.md"));
    if (m_fitLines.isEmpty())
        list.remove();
    else if (list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        list.write(m_fitLines.join(QLatin1Char('\n')).toUtf8() + '\n');
    m_records.reset();
    MeasureWidget::setEngineHooksForTest({});
    m_startup.reset();
    frmInput2019::resetForTest();
    Beep::resetForTest();
    SystemConfig::resetForTest();
    QGuiApplication::restoreOverrideCursor();
    m_responder.reset();
    m_runner.reset();
    m_root.reset();
    Clock::setSource(nullptr);
    m_clock.reset();
}

void TstGallery::look(QWidget *top, const QString &name, ScreenInspector &inspector)
{
    QCoreApplication::processEvents();
    inspector.fillEditors(top);
    QVERIFY(top->grab().save(QStringLiteral("%1/%2.png").arg(m_pictures, name)));
    QStringList problems = inspector.inspect(top);
    // Checkable buttons are read in the other state too: a second picture.
    QList<QAbstractButton *> checkable;
    for (QAbstractButton *button : top->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && button->isCheckable())
            checkable << button;
    }
    if (!checkable.isEmpty()) {
        const auto flip = [&checkable] {
            for (QAbstractButton *button : qAsConst(checkable)) {
                const QSignalBlocker quiet(button);
                button->setChecked(!button->isChecked());
            }
        };
        flip();
        QVERIFY(top->grab().save(QStringLiteral("%1/%2-toggled.png").arg(m_pictures, name)));
        for (const QString &problem : inspector.inspect(top)) {
            if (!problems.contains(problem))
                problems << QStringLiteral("toggled: ") + problem;
        }
        flip();
    }
    inspector.restoreEditors();
    for (const ScreenInspector::Misfit &m : inspector.misfits()) {
        // Titles and boxes show texts of other classes: name the class that has it.
        QPair<QString, QString> origin(m.context, m_sources.value(qMakePair(m.context, m.text)));
        if (origin.second.isEmpty())
            origin = m_anySource.value(m.text, qMakePair(m.context, QString()));
        const auto oneLine = [](QString text) { return text.replace(QLatin1Char('\n'), QLatin1String("\\n")); };
        const QString line = QStringLiteral("%1 | %2 | %3 | %4 | %5")
                                 .arg(origin.first, oneLine(origin.second), oneLine(m.text))
                                 .arg(m.width)
                                 .arg(m.needed);
        if (!m_fitLines.contains(line))
            m_fitLines << line;
    }
    // QtTest cuts long failure messages, and the program logs qWarning to its
    // debug log: the problems go to the test log one per line.
    for (const QString &problem : qAsConst(problems))
        QWARN(qPrintable(QStringLiteral("%1 (%2): %3").arg(name, m_language, problem)));
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("%1 (%2): %3 problem(s), listed above").arg(name, m_language).arg(problems.size())));
}

QVariant TstGallery::screenPayload(int id) const
{
    // The access-code screen asks which screen it guards.
    if (id == IFunWidget::WGT_Password)
        return QVariant(int(IFunWidget::WGT_MAINTENANCE));
    return QVariant(QString());
}

QVariant TstGallery::dialogPayload(int id)
{
    switch (id) {
    case IDialogWidget::DLG_SAMPLE_EDIT:
        return SampleEditArg::toPayload(&m_tube, 2);
    case IDialogWidget::DLG_DATETIME_CHOOSE:
        return DateTimeRecord::toPayload(&m_dateTime);
    case IDialogWidget::DLG_SAMPLE_QUERY:
    case IDialogWidget::DLG_SAMPLE_QCQA_QUERY:
        return RecordPayload::fromAccess(m_records.get());
    case IDialogWidget::DLG_SAMPLE_REPORT:
    case IDialogWidget::DLG_SAMPLE_SPLINE:
        return QVariant(m_recordKeys.value(0));
    case IDialogWidget::DLG_SAMPLE_EXPORT:
        return QVariant(m_recordKeys);
    default:
        return QVariant(-1);
    }
}

void TstGallery::screens_data()
{
    QTest::addColumn<int>("id");
    const QMetaEnum ids = QMetaEnum::fromType<IFunWidget::WidgetType>();
    FunWidgetFactory factory;
    for (int i = 0; i < ids.keyCount(); ++i) {
        const auto id = IFunWidget::WidgetType(ids.value(i));
        // The switch-off screen ends the session: it comes last.
        if (id == IFunWidget::WGT_SHUTDOWN)
            continue;
        if (IFunWidget *screen = factory.getFunWidget(id))
            QTest::newRow(screen->metaObject()->className()) << int(id);
    }
    if (factory.getFunWidget(IFunWidget::WGT_SHUTDOWN))
        QTest::newRow("ShutdownWidget") << int(IFunWidget::WGT_SHUTDOWN);
}

void TstGallery::screens()
{
    QFETCH(int, id);
    MainWindow *window = m_startup->window();
    // From the main menu, so that every screen is entered as a user enters it.
    if (id != IFunWidget::WGT_MAINMENU)
        window->switchFunctionWidgetSlot(IFunWidget::WGT_MAINMENU);
    window->switchFunctionWidgetSlot(id, screenPayload(id));
    QCOMPARE(window->currentWidgetId(), id);

    ScreenInspector inspector(false);
    look(window, QString::fromLatin1(QTest::currentDataTag()), inspector);
}

void TstGallery::dialogs_data()
{
    QTest::addColumn<int>("id");
    const QMetaEnum ids = QMetaEnum::fromType<IDialogWidget::DialogType>();
    DialogWidgetFactory factory(nullptr);
    for (int i = 0; i < ids.keyCount(); ++i) {
        const auto id = IDialogWidget::DialogType(ids.value(i));
        if (IDialogWidget *dialog = factory.getDialogWidget(id)) {
            QTest::newRow(dialog->metaObject()->className()) << int(id);
            delete dialog;
        }
    }
}

void TstGallery::dialogs()
{
    QFETCH(int, id);
    MainWindow *window = m_startup->window();
    window->switchFunctionWidgetSlot(IFunWidget::WGT_MEASURE);
    window->switchDialogWidgetSlot(id, dialogPayload(id));
    QVERIFY2(window->currentDialog(), "the dialog closed at once");

    ScreenInspector inspector(false);
    // The curve view's results table shows the start and end of long
    // identifiers and the start of long test names.
    if (QWidget *results = window->currentDialog()->findChild<QWidget *>(QStringLiteral("sampleInfoTableView")))
        inspector.allowElisionUnder(results);
    look(window, QString::fromLatin1(QTest::currentDataTag()), inspector);
    window->funDialogEventSlot(IDialogWidget::DLG_EVENT_CLOSE);
}

void TstGallery::keyboardPages_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("shift");
    QTest::newRow("Keyboard-letters") << "english" << false;
    QTest::newRow("Keyboard-capitals") << "english" << true;
    QTest::newRow("Keyboard-digits") << "number" << false;
    QTest::newRow("Keyboard-symbols") << "number" << true;
}

void TstGallery::keyboardPages()
{
    QFETCH(QString, type);
    QFETCH(bool, shift);
    frmInput2019 *keyboard = frmInput2019::Instance();
    keyboard->setInputType(type);
    if (type == QLatin1String("english"))
        keyboard->setUpper(shift);
    else
        keyboard->setNumber(shift);
    keyboard->show();

    ScreenInspector inspector(false);
    // The pinyin candidates are Chinese in every language.
    if (QWidget *candidates = keyboard->findChild<QWidget *>(QStringLiteral("widgetChinese")))
        inspector.allowChineseUnder(candidates);
    if (QWidget *bar = keyboard->findChild<QWidget *>(QStringLiteral("scrollAreaCn")))
        inspector.allowChineseUnder(bar);
    look(keyboard, QString::fromLatin1(QTest::currentDataTag()), inspector);
    keyboard->hide();
}

void TstGallery::messageBoxes_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("style");
    QTest::newRow("MessageDialog-question") << "MainWindow" << QStringLiteral("是否退出程序并关机？") << QString() << 0;
    QTest::newRow("MessageDialog-notice") << "QObject" << QStringLiteral("数据库密码错误或者已损坏,原文件已备份")
                                          << QString() << 1;
    // The longest box text: an update archive refused once unpacked, named by its file.
    QTest::newRow("MessageDialog-long") << "DeviceInfoWidget"
                                        << QStringLiteral("%1 解压出链接、特殊文件或未列出的文件，已删除解压内容，未安装任何文件。")
                                        << QString() << 1;
    QTest::newRow("MessageDialog-settings-not-saved")
        << "SettingsSaveBox" << QStringLiteral("设置保存失败！新值在关机前有效，下次保存成功时一并写入。") << QString() << 1;
    QTest::newRow("MessageDialog-factory-serial")
        << "ISNSetWidget" << QStringLiteral("该序列号表示仪器未配置，未保存") << QString() << 1;
    QTest::newRow("PromptDialog") << "DeviceInfoWidget"
                                  << QStringLiteral("升级提示：\n1.升级时请勿断电;\n2.升级时确保仪器wifi信号良好;\n3.使用U盘升级，"
                                                    "升级时请勿拔出;\n4.升级完成后，仪器会自动重启;\n5.预计耗时3分钟; ")
                                  << QStringLiteral("系统更新") << -1;
}

void TstGallery::messageBoxes()
{
    QFETCH(QString, context);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, style);
    const QByteArray ctx = context.toLatin1();
    QString shown = QCoreApplication::translate(ctx.constData(), text.toUtf8().constData());
    if (shown.contains(QLatin1String("%1")))
        shown = shown.arg(QStringLiteral("JQ_UPDATE.OTA"));
    const QString heading =
        title.isEmpty() ? QString() : QCoreApplication::translate(ctx.constData(), title.toUtf8().constData());

    QWidget *box = nullptr;
    if (style < 0)
        box = new PromptDialog(shown, false, heading, nullptr);
    else
        box = new MessageDialog(shown, style, false, heading, nullptr);
    box->show();
    ScreenInspector inspector(false);
    look(box, QString::fromLatin1(QTest::currentDataTag()), inspector);
    delete box;
}

// The data screen's date calendar, opened by a tap on its drop-down button.
void TstGallery::calendarPopUp()
{
    MainWindow *window = m_startup->window();
    window->switchFunctionWidgetSlot(IFunWidget::WGT_DATA_MANAGE);
    auto *edit = window->findChild<QDateEdit *>(QStringLiteral("serverDateEdit"));
    QVERIFY(edit);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(edit->width() - 10, edit->height() / 2));
    QWidget *popup = edit->calendarWidget()->window();
    QTRY_VERIFY(popup->isVisible());
    ScreenInspector inspector(false);
    look(popup, QStringLiteral("DataManageWidget-calendar"), inspector);
    popup->close();
}

void TstGallery::loadPlate(MeasureWidget *screen)
{
    for (int tube = 0; tube < MeasureWidget::kTubes; ++tube) {
        SampleInfoModel *record = screen->sampleList()[tube];
        record->m_panelType = PanelType(kPlate[tube].panel);
        record->m_sampleId = QString::fromLatin1(kPlate[tube].id);
        screen->updateWidget(QVariant(QString()));
    }
}

void TstGallery::runPages_data()
{
    // One run, then the next: each row goes on from where the last one stopped.
    QTest::addColumn<QString>("stage");
    QTest::newRow("MeasureWidget-running") << "running";
    QTest::newRow("MeasureWidget-finished") << "finished";
    QTest::newRow("MeasureWidget-results") << "results";
    QTest::newRow("MeasureWidget-next-run") << "next run";
}

void TstGallery::runPages()
{
    QFETCH(QString, stage);
    MainWindow *window = m_startup->window();
    auto *screen = MeasureWidget::GetInstance();
    const auto button = [screen](const char *name) { return screen->findChild<QToolButton *>(QLatin1String(name)); };
    const auto feed = [screen](int from, int to) {
        for (int cycle = from; cycle <= to; ++cycle)
            emit screen->machineControl()->readFluoreSig(QVariant::fromValue(plateReading(cycle)));
    };
    if (stage == QLatin1String("running") || stage == QLatin1String("next run")) {
        if (stage == QLatin1String("running")) {
            MeasureWidget::EngineHooks hooks;
            hooks.start = [](MachineControl *, unsigned short) {};
            hooks.stop = [](MachineControl *) {};
            MeasureWidget::setEngineHooksForTest(hooks);
            window->switchFunctionWidgetSlot(IFunWidget::WGT_MAINMENU);
            window->switchFunctionWidgetSlot(IFunWidget::WGT_MEASURE);
        } else {
            // Back from the finished run to the plate: the button was tapped once.
            button("btnRunStop")->click();
        }
        loadPlate(screen);
        QVERIFY(button("btnStart")->isEnabled());
        button("btnStart")->click();
        QCOMPARE(screen->getTestStatus(), int(MeasureWidget::STATUS_RUNNING));
        feed(1, 12);
        // The run's first block reading, shown at the gauge's next refresh.
        screen->DealHeatTemp(kWidestReading);
        screen->updateTempValue();
        // The bar climbs a degree a tick; a busy machine gives the ticks late.
        QTRY_COMPARE_WITH_TIMEOUT(screen->findChild<RulerTemp *>()->displayedValue(), kWidestReading, kSlowMs);
    } else if (stage == QLatin1String("finished")) {
        feed(13, 40);
        emit screen->machineControl()->stopMachine(true);
        QTRY_COMPARE(screen->getTestStatus(), int(MeasureWidget::STATUS_FINISHED));
    } else {
        QVERIFY(button("btnRunStop_2")->isVisible());
        button("btnRunStop_2")->click();
        QTRY_COMPARE(screen->findChild<QStackedWidget *>()->currentIndex(), 2);
    }
    ScreenInspector inspector(false);
    // The result table, like the curve view's, shows the ends of long
    // identifiers; the legend keeps the start of a long test name.
    inspector.allowElisionUnder(screen->findChild<QWidget *>(QStringLiteral("ResultsTableView")));
    inspector.allowElisionUnder(screen->findChild<QWidget *>(QStringLiteral("SameInfoLabel")));
    look(window, QString::fromLatin1(QTest::currentDataTag()), inspector);
    if (stage == QLatin1String("results"))
        button("btnBackRun")->click();
}

int main(int argc, char **argv)
{
    AppStartup::setPanelFontResolution();
    QApplication app(argc, argv);
    TstGallery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gallery.moc"
