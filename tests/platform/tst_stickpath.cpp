/*
 * Checks StickPath against a per-test root. The mount point must lie under the root, and only
 * paths strictly below it count as the stick's. isLinkFree refuses a path below the mount when a
 * link lies on the way to it, or when it contains a dot or dot-dot step. Paths outside the mount,
 * and a mount point that is itself a link, pass. init builds a fresh TestRoot with the mount
 * folder before each test or data row, and cleanup drops it, so links made in one row never reach
 * the next.
 */
#include "TestRoot.h"
#include "platform/StickPath.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The one check of paths below the USB stick's mount point.
class TestStickPath : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mountIsUnderTheRoot();
    void tellsStickPathsApart_data();
    void tellsStickPathsApart();
    void refusesLinksBelowTheMount_data();
    void refusesLinksBelowTheMount();
    void mountPointItselfMayBeALink();

private:
    // Joins with a slash so that relative data paths land below the mount.
    QString stick(const QString &relative) const { return StickPath::mount() + QLatin1Char('/') + relative; }

    QScopedPointer<TestRoot> m_root;
};

void TestStickPath::init()
{
    m_root.reset(new TestRoot);
    // Every test starts from an existing, empty mount folder.
    QVERIFY(QDir().mkpath(m_root->path(QStringLiteral("/run/media/udisk11110"))));
}

void TestStickPath::cleanup()
{
    m_root.reset();
}

void TestStickPath::mountIsUnderTheRoot()
{
    QCOMPARE(StickPath::mount(), m_root->path(QStringLiteral("/run/media/udisk11110")));
}

void TestStickPath::tellsStickPathsApart_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("below");
    QTest::newRow("file on the stick") << "/run/media/udisk11110/AppDatabase.db" << true;
    QTest::newRow("deeper") << "/run/media/udisk11110/5150000123/messages" << true;
    QTest::newRow("the mount point itself") << "/run/media/udisk11110" << false;
    QTest::newRow("the mount point with a slash") << "/run/media/udisk11110/" << false;
    QTest::newRow("a name that only starts alike") << "/run/media/udisk111100/x" << false;
    QTest::newRow("the instrument's database") << "/app/AppDatabase.db" << false;
}

// A path is the stick's exactly when a link standing there is refused.
void TestStickPath::tellsStickPathsApart()
{
    QFETCH(QString, path);
    QFETCH(bool, below);
    // A path missing under the root becomes a link to the root's /app, and isLinkFree must refuse
    // it exactly when it lies below the mount. For example, udisk111100/x also becomes a link but
    // sits outside the mount, so it passes.
    const QString mapped = m_root->path(path);
    if (!QFileInfo::exists(mapped)) {
        QVERIFY(QDir().mkpath(QFileInfo(mapped).absolutePath()));
        QVERIFY(QFile::link(m_root->path(QStringLiteral("/app")), mapped));
    }
    QCOMPARE(StickPath::isLinkFree(mapped), !below);
}

void TestStickPath::refusesLinksBelowTheMount_data()
{
    QTest::addColumn<QString>("link");    // relative to the mount point; empty: none
    QTest::addColumn<QString>("target");  // instrument path
    QTest::addColumn<QString>("path");    // relative to the mount point
    QTest::addColumn<bool>("linkFree");
    // No link, dot or dot-dot on the way means link-free. Doubled slashes are tolerated, but a
    // leading ./ is refused, and so is a link that only sits beside the path.
    QTest::newRow("plain file") << "" << "" << "dir/file" << true;
    QTest::newRow("missing folder and file") << "" << "" << "new/deeper/file" << true;
    QTest::newRow("double slashes") << "" << "" << "dir//file" << true;
    QTest::newRow("linked file") << "dir/file" << "/app/AppDatabase.db" << "dir/file" << false;
    QTest::newRow("linked folder") << "dir" << "/app" << "dir/AppDatabase.db" << false;
    QTest::newRow("linked folder, file missing") << "dir" << "/app" << "dir/none" << false;
    QTest::newRow("linked folder itself") << "dir" << "/app" << "dir" << false;
    QTest::newRow("dangling link") << "dir/file" << "/app/none" << "dir/file" << false;
    QTest::newRow("link to a folder on the stick") << "dir/up" << "/run/media/udisk11110/dir" << "dir/up/file"
                                                   << false;
    QTest::newRow("link beside the path") << "dir/other" << "/app" << "dir/file" << true;
    QTest::newRow("steps out") << "" << "" << "dir/../../../../app/AppDatabase.db" << false;
    QTest::newRow("dot") << "" << "" << "./dir/file" << false;
}

void TestStickPath::refusesLinksBelowTheMount()
{
    QFETCH(QString, link);
    QFETCH(QString, target);
    QFETCH(QString, path);
    QFETCH(bool, linkFree);
    // Every row starts with dir/file on the stick.
    QVERIFY(QDir().mkpath(stick(QStringLiteral("dir"))));
    QVERIFY(m_root->writeFile(QStringLiteral("/run/media/udisk11110/dir/file"), "stick"));
    if (!link.isEmpty()) {
        // Anything already at the link's place is cleared first, whether a file or a folder such
        // as dir, so that the link can be made there.
        QFile::remove(stick(link));
        QDir(stick(link)).removeRecursively();
        QVERIFY(QDir().mkpath(QFileInfo(stick(link)).absolutePath()));
        QVERIFY(QFile::link(m_root->path(target), stick(link)));
    }
    QCOMPARE(StickPath::isLinkFree(stick(path)), linkFree);
}

// The simulator's mount point is a link to the stick's folder: that is the
// stick itself, and paths below it are judged by what lies below.
void TestStickPath::mountPointItselfMayBeALink()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The mount folder is replaced by a link to a temporary folder.
    QVERIFY(QDir().rmdir(StickPath::mount()));
    QVERIFY(QFile::link(folder.path(), StickPath::mount()));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("dir"))));
    // dir/file does not exist, and the only link on the way is the mount itself, which is allowed.
    QVERIFY(StickPath::isLinkFree(stick(QStringLiteral("dir/file"))));
    QVERIFY(QFile::link(m_root->path(QStringLiteral("/app")), folder.filePath(QStringLiteral("app"))));
    QVERIFY(!StickPath::isLinkFree(stick(QStringLiteral("app/AppDatabase.db"))));
    // Paths elsewhere are not the stick's business.
    QVERIFY(StickPath::isLinkFree(m_root->path(QStringLiteral("/app/AppDatabase.db"))));
}

QTEST_GUILESS_MAIN(TestStickPath)
#include "tst_stickpath.moc"
