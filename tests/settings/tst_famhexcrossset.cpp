/*
 * Tests the crosstalk and gain coefficient screen against a real SQLite results table and the
 * settings file under a fresh test root. addRow stores rows through SampleInfoAccess. storedCurve
 * reads a row's curve columns back with a bound query, and storedText reads a key from the main
 * settings file, so each test checks what reached the table and the file. Each init opens a new
 * default database connection in a temporary directory and creates the table. cleanup closes and
 * removes that connection before the singletons and the root are reset. Field lookups go through
 * child, which searches the current screen instance, so enter must run first.
 */
#include "BoxResponder.h"
#include "FullDisk.h"
#include "TestRoot.h"
#include "frame/MessageDialog.h"
#include "frame/MessageHandler.h"
#include "services/Common.h"
#include "services/DebugLog.h"
#include "services/SystemConfig.h"
#include "settings/maintenance/FamHexCrossSet.h"
#include "storage/SampleInfoAccess.h"
#include "storage/SampleInfoModel.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

const QDate kRunDate(2024, 3, 5);
const QTime kRunTime(9, 30, 15);

// One stored result row: `hole` in both id columns, a flat curve at `level`
// unless a curve is given.
void addRow(const QString &key, const QString &hole, double level, const QTime &time = kRunTime, int isDone = 1,
            const QVector<double> &curve = QVector<double>())
{
    SampleInfoModel model;
    model.m_key = key;
    model.m_sbtId = hole;
    model.m_pieId = hole;
    model.m_isDone = qint8(isDone);
    model.m_date = kRunDate;
    model.m_time = time;
    // Every curve point gets the flat level unless a curve is given; a given curve must then hold
    // at least CurvePoints values.
    for (int i = 0; i < SampleInfoModel::CurvePoints; ++i)
        model.m_proData[i] = curve.isEmpty() ? level : curve.at(i);
    // Uses the default connection opened by init; a failed insert is recorded as a test failure,
    // though the calling test carries on.
    SampleInfoAccess access(nullptr);
    QVERIFY(access.insertModel(&model));
}

QVector<double> storedCurve(const QString &key)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("SELECT * FROM SampleInfoTable WHERE Key=?"));
    query.addBindValue(key);
    QVector<double> values;
    if (query.exec() && query.next()) {
        // Columns 52 to 91, forty values, are read as the curve; a key with no row gives an empty
        // vector.
        for (int column = 52; column <= 91; ++column)
            values << query.value(column).toDouble();
    }
    return values;
}

QString storedText(const QString &key)
{
    // The key is read through a new QSettings object on SystemConfig's main file path.
    return QSettings(SystemConfig::mainFilePath(), QSettings::IniFormat).value(key).toString();
}

// The busy box is shown without waiting for an answer and closed by the work's end.
bool busyBoxOpen()
{
    // Any visible MessageDialog among the top-level widgets counts.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<MessageDialog *>(w) && w->isVisible())
            return true;
    }
    return false;
}

} // namespace

class TstFamHexCrossSet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTheChosenHolesCoefficients();
    void savesWhatTheFieldShows();
    void modeIsStoredOnlyBySave();
    void resetSetsEveryGainToOne();
    void calibratesFromTheChosenRun();
    void calibrationSkipsFaintForeignAndOutlyingRows();
    void fullDiskSaveIsTold_data();
    void fullDiskSaveIsTold();
    void rescalingBindsItsValuesAndKey();
    void screenshot();

private:
    FamHexCrossSet *enter();
    template <class T>
    T *child(const char *name) { return FamHexCrossSet::GetInstance()->findChild<T *>(QLatin1String(name)); }

    QScopedPointer<TestRoot> m_root;
    QScopedPointer<QTemporaryDir> m_dbDir;
};

void TstFamHexCrossSet::init()
{
    m_root.reset(new TestRoot);
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n"));
    DebugLog::resetForTest();
    installDebugMessageHandler();
    SystemConfig::resetForTest();
    m_dbDir.reset(new QTemporaryDir);
    // Adding a connection without a name makes it the default connection, which SampleInfoAccess
    // and the QSqlQuery in storedCurve use.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(m_dbDir->filePath(QStringLiteral("results.db")));
    QVERIFY(db.open());
    SampleInfoAccess(nullptr).createTable();
}

void TstFamHexCrossSet::cleanup()
{
    FamHexCrossSet::resetForTest();
    QSqlDatabase::database().close();
    // Removing the default connection lets the next init add it again under the same name.
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    SystemConfig::resetForTest();
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    m_root.reset();
}

FamHexCrossSet *TstFamHexCrossSet::enter()
{
    FamHexCrossSet *screen = FamHexCrossSet::GetInstance();
    screen->initWidget();
    return screen;
}

void TstFamHexCrossSet::showsTheChosenHolesCoefficients()
{
    SystemConfig *config = SystemConfig::GetInstance();
    config->setFamHexCrosstalk(0, 0.03);
    config->setFamHexCrosstalk(8, 0.05);
    config->setFamHexCrosstalk(10, 0.07);
    config->setFamHexCorrectiontalk(1, 1.23456);
    enter();

    // All four selectors start on their first entry.
    for (const char *name : {"comboBox_2", "comboBox_3", "comboBox_4", "comboBox_5"})
        QCOMPARE(child<QComboBox>(name)->currentIndex(), 0);
    QCOMPARE(child<QComboBox>("comboBox_3")->currentText(), QStringLiteral("HEX1"));
    // FAM index 0 shows slot 0, while HEX index 0 shows slot 8, at 0.05.
    QCOMPARE(child<QDoubleSpinBox>("FamDoubleSpinBox")->text(), QStringLiteral("0.03"));
    QCOMPARE(child<QDoubleSpinBox>("HexDoubleSpinBox")->text(), QStringLiteral("0.05"));
    QCOMPARE(child<QDoubleSpinBox>("FamDoubleSpinBox_2")->text(), QStringLiteral("1.00"));
    QVERIFY(child<QToolButton>("toolButton_6")->isHidden());

    QComboBox *hex = child<QComboBox>("comboBox_3");
    hex->setCurrentIndex(2);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to make the
    // screen reload the field.
    emit hex->activated(2);
    // HEX index 2 shows slot 10 at 0.07, so HEX index i reads slot 8 + i.
    QCOMPARE(child<QDoubleSpinBox>("HexDoubleSpinBox")->text(), QStringLiteral("0.07"));
    QComboBox *famGain = child<QComboBox>("comboBox_4");
    famGain->setCurrentIndex(1);
    emit famGain->activated(1);
    // The gain field shows two decimals, so 1.23456 appears as 1.23.
    QCOMPARE(child<QDoubleSpinBox>("FamDoubleSpinBox_2")->text(), QStringLiteral("1.23"));
}

void TstFamHexCrossSet::savesWhatTheFieldShows()
{
    SystemConfig::GetInstance()->setFamHexCorrectiontalk(1, 1.23456);
    enter();
    QComboBox *famGain = child<QComboBox>("comboBox_4");
    famGain->setCurrentIndex(1);
    emit famGain->activated(1);
    child<QToolButton>("toolButton_4")->click();
    // The saved value is the 1.23 that the field shows, not the 1.23456 stored before.
    QCOMPARE(storedText(QStringLiteral("FamHexCorrection/Led1Modulus")), QStringLiteral("1.23"));

    child<QComboBox>("comboBox_2")->setCurrentIndex(1);
    child<QDoubleSpinBox>("FamDoubleSpinBox")->setValue(0.05);
    child<QToolButton>("toolButton_2")->click();
    QCOMPARE(storedText(QStringLiteral("FamHexConfig/Led1Modulus")), QStringLiteral("0.05"));
    // Slot 0 still holds 0.02, so only the chosen hole's slot is written.
    QCOMPARE(SystemConfig::GetInstance()->getFamHexCrosstalk(0), 0.02);
}

void TstFamHexCrossSet::modeIsStoredOnlyBySave()
{
    SystemConfig::GetInstance()->setTestModel(1);
    enter();
    QComboBox *mode = child<QComboBox>("debugModeComboBox");
    QCOMPARE(mode->currentText(), QStringLiteral("调试模式"));
    mode->setCurrentIndex(0);
    // Leaving without saving keeps the stored mode at 1.
    FamHexCrossSet::GetInstance()->quit();
    QCOMPARE(int(SystemConfig::GetInstance()->getTestModel()), 1);
    enter();
    QCOMPARE(mode->currentIndex(), 1);
    mode->setCurrentIndex(0);
    // Only the save button writes the mode.
    child<QToolButton>("saveModeBtn")->click();
    QCOMPARE(int(SystemConfig::GetInstance()->getTestModel()), 0);
}

void TstFamHexCrossSet::resetSetsEveryGainToOne()
{
    SystemConfig *config = SystemConfig::GetInstance();
    for (unsigned char hole = 0; hole < 16; ++hole) {
        config->setFamHexCorrectiontalk(hole, 2.5);
        config->setFamHexCrosstalk(hole, 0.04);
    }
    enter();
    BoxResponder boxes;
    boxes.enqueue(QStringLiteral("cancelBtn"));
    child<QToolButton>("toolButton_7")->click();
    // Cancelling the question leaves every gain at 2.5.
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("是否初始化所有系数？")});
    QCOMPARE(config->getFamHexCorrectiontalk(15), 2.5);

    boxes.enqueue(QStringLiteral("saveBtn"));
    child<QToolButton>("toolButton_7")->click();
    for (unsigned char hole = 0; hole < 16; ++hole) {
        QCOMPARE(config->getFamHexCorrectiontalk(hole), 1.0);
        // Only gains are reset; every crosstalk value keeps 0.04.
        QCOMPARE(config->getFamHexCrosstalk(hole), 0.04);
    }
    QCOMPARE(child<QDoubleSpinBox>("HexDoubleSpinBox_2")->text(), QStringLiteral("1.00"));
}

void TstFamHexCrossSet::calibratesFromTheChosenRun()
{
    // Sixteen rows keyed 2024030500 to 2024030515: holes 0 to 7 at level 1000 and holes 8 to 15 at
    // 3000.
    for (int hole = 0; hole < 16; ++hole)
        addRow(QStringLiteral("20240305%1").arg(hole, 2, 10, QLatin1Char('0')), QString::number(hole),
               hole < 8 ? 1000 : 3000);
    // An older run with other levels must not count.
    addRow(QStringLiteral("2024030299"), QStringLiteral("0"), 9000, QTime(8, 0));
    SystemConfig::GetInstance()->setDateFormat(DateMdySlash);
    enter();
    QComboBox *runs = child<QComboBox>("SampleChooseComboBox");
    QCOMPARE(runs->count(), 2);
    // With the month/day/year format, the first entry is the 03/05/2024 09:30:15 run, not the
    // 08:00 one.
    QCOMPARE(runs->itemText(0), QStringLiteral("03/05/2024 09:30:15"));

    child<QToolButton>("calculationBtn")->click();
    // The busy box shown during the work is closed by the time the click returns.
    QVERIFY(!busyBoxOpen());
    // Each gain is the run mean over the hole's level: (8 × 1000 + 8 × 3000) / 16 = 2000, so hole
    // 0 gets 2 and hole 15 gets 2000 / 3000 = 0.666667.
    QCOMPARE(storedText(QStringLiteral("FamHexCorrection/Led0Modulus")), QStringLiteral("2"));
    QCOMPARE(storedText(QStringLiteral("FamHexCorrection/Led15Modulus")), QStringLiteral("0.666667"));
    QCOMPARE(child<QDoubleSpinBox>("FamDoubleSpinBox_2")->text(), QStringLiteral("2.00"));
    QCOMPARE(child<QDoubleSpinBox>("HexDoubleSpinBox_2")->text(), QStringLiteral("0.67"));
}

void TstFamHexCrossSet::calibrationSkipsFaintForeignAndOutlyingRows()
{
    SystemConfig *config = SystemConfig::GetInstance();
    for (unsigned char hole : {0, 3, 5})
        config->setFamHexCorrectiontalk(hole, 1.5);
    addRow(QStringLiteral("K1"), QStringLiteral("0"), 100);     // at the floor: no part
    addRow(QStringLiteral("K2"), QStringLiteral("1"), 1000);
    addRow(QStringLiteral("K3"), QStringLiteral("2"), 3000);
    addRow(QStringLiteral("K4"), QStringLiteral("16"), 5000);   // no such hole
    addRow(QStringLiteral("K5"), QStringLiteral("3"), 150);     // a fifth of the mean is the limit
    addRow(QStringLiteral("K6"), QStringLiteral("5"), 800, kRunTime, 0);  // invisible
    enter();
    child<QToolButton>("calculationBtn")->click();

    // K5 at 150 still enters the mean, giving 4150 / 3 ≈ 1383.33, but lies below a fifth of it (≈
    // 276.67), so hole 3 keeps 1.5.
    const double mean = (1000.0 + 3000.0 + 150.0) / 3.0;
    // Hole 0, at the floor of 100, neither counts toward the mean nor gets a new gain.
    QCOMPARE(config->getFamHexCorrectiontalk(0), 1.5);
    // Gains are written with six significant digits, so the expected text is built the same way:
    // 1383.33 / 1000 gives 1.38333.
    QCOMPARE(storedText(QStringLiteral("FamHexCorrection/Led1Modulus")), QString::number(mean / 1000.0, 'g', 6));
    QCOMPARE(config->getFamHexCorrectiontalk(2), QString::number(mean / 3000.0, 'g', 6).toDouble());
    QCOMPARE(config->getFamHexCorrectiontalk(3), 1.5);
    // The row with isDone 0 is skipped, so hole 5 keeps its 1.5.
    QCOMPARE(config->getFamHexCorrectiontalk(5), 1.5);
}

void TstFamHexCrossSet::fullDiskSaveIsTold_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("crosstalk") << "toolButton_2";
    QTest::newRow("gain") << "toolButton_5";
    QTest::newRow("mode") << "saveModeBtn";
    QTest::newRow("every gain to one") << "toolButton_7";
    QTest::newRow("calibration") << "calculationBtn";
}

// Coefficients the disk cannot take are not left as if saved: the shared box says so.
void TstFamHexCrossSet::fullDiskSaveIsTold()
{
    QFETCH(QString, button);
    addRow(QStringLiteral("K1"), QStringLiteral("0"), 1000);
    addRow(QStringLiteral("K2"), QStringLiteral("1"), 3000);
    enter();
    BoxResponder boxes;
    boxes.enqueue(QStringLiteral("saveBtn"));  // the question before every gain is reset
    {
        // The inner block limits the FullDisk object's life to the click, and refusedWrites must
        // show that the click tried to write and was refused.
        FullDisk full(m_root->path("/app/config"));
        child<QToolButton>(button.toLatin1().constData())->click();
        QVERIFY(FullDisk::refusedWrites() > 0);
    }
    // Only the save-failure box is compared, so any other box a button shows does not affect the
    // result.
    QCOMPARE(boxes.texts().filter(QStringLiteral("设置保存失败")),
             QStringList{QStringLiteral("设置保存失败！新值在关机前有效，下次保存成功时一并写入。")});
    QVERIFY(m_root->debugLogContains(QStringLiteral("could not be saved")));
}

void TstFamHexCrossSet::rescalingBindsItsValuesAndKey()
{
    SystemConfig *config = SystemConfig::GetInstance();
    config->setFamHexCorrectiontalk(0, 1.5);
    config->setFamHexCorrectiontalk(1, 2.0);
    QVector<double> curve(SampleInfoModel::CurvePoints, 10.0);
    curve[0] = 1000.0;
    curve[1] = 777.777;
    curve[2] = 700000.0;
    // The key holds single quotes, so the rescaling must carry it as a bound value to reach this
    // row.
    const QString quoted = QStringLiteral("A' OR '1'='1");
    addRow(quoted, QStringLiteral("0"), 0, kRunTime, 1, curve);
    addRow(QStringLiteral("B"), QStringLiteral("1"), 10);
    addRow(QStringLiteral("C"), QStringLiteral("x"), 10);                 // no hole: left alone
    addRow(QStringLiteral("D"), QStringLiteral("1"), 10, kRunTime, 0);    // invisible: left alone
    enter();
    // The slot is called by name; invokeMethod returns false if no slot of that name exists.
    QVERIFY(QMetaObject::invokeMethod(FamHexCrossSet::GetInstance(), "on_toolButton_6_clicked"));
    QVERIFY(!busyBoxOpen());

    // Six significant digits, as the curves have always been written.
    QCOMPARE(storedCurve(quoted).mid(0, 4), (QVector<double>{1500, 1166.67, 1.05e6, 15}));
    // Hole 1's gain of 2.0 doubles 10 to 20.
    QCOMPARE(storedCurve(QStringLiteral("B")).first(), 20.0);
    QCOMPARE(storedCurve(QStringLiteral("C")).first(), 10.0);
    QCOMPARE(storedCurve(QStringLiteral("D")).first(), 10.0);
}

void TstFamHexCrossSet::screenshot()
{
    // The style sheet comes from the application's resources, so the screenshot shows the screen
    // styled.
    Q_INIT_RESOURCE(resources);
    QFile css(QStringLiteral(":/qss/app.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    qApp->setStyleSheet(QString::fromUtf8(css.readAll()));
    addRow(QStringLiteral("K1"), QStringLiteral("0"), 1000);
    FamHexCrossSet *screen = enter();
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen));
    // Screenshots go under PCR_TEST_BINARY_DIR, or under the system temp folder when it is unset.
    const QString dir = qEnvironmentVariable("PCR_TEST_BINARY_DIR", QDir::tempPath()) + QStringLiteral("/screenshots");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(screen->grab().save(dir + QStringLiteral("/FamHexCrossSet.png")));
    // The style sheet is cleared so it cannot affect anything that runs afterwards.
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(TstFamHexCrossSet)
#include "tst_famhexcrossset.moc"
