/*
 * Checks ZSQLiteCipherDriver through the public QSqlDatabase and QSqlQuery API: opening and
 * connection options, plain and keyed files, transactions, schema lookup, identifier escaping,
 * statement preparation, value conversion, binding, row navigation and raw handles. Before each
 * test, init() creates a fresh temporary directory. After each test, cleanup() closes and removes
 * every connection name that addConnection() or adoptsOpenConnection() recorded, then deletes the
 * directory. The helper open() builds a connection on test.db in that directory. The tests that
 * need a key first probe the codec with codecAcceptsKeys() and skip when the probe fails.
 */
#include "storage/ZSQLiteCipherDriver.h"
#include "storage/ZSQLiteCipherResult.h"
#include "storage/cipher/cipher.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {

// The 16-byte header that begins an unencrypted SQLite file. The explicit length keeps the
// trailing NUL, which a plain C-string constructor would drop.
const QByteArray kPlainHeader("SQLite format 3\0", 16);

// Whether the codec accepts a key; until it does, the encrypted cases cannot run.
bool codecAcceptsKeys(const QString &scratchPath)
{
    // Registration comes before the open so that the probe connection is made after it; the
    // argument is passed exactly as the driver's code does elsewhere.
    cipher_vfs_register(1);
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(scratchPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr)
              == SQLITE_OK;
    // The && short-circuits, so the key is only tried on a connection that opened; any non-OK
    // return from sqlite3_key counts as "not supported".
    ok = ok && sqlite3_key(db, "probe", 5) == SQLITE_OK;
    // Closed in both outcomes, because sqlite3_open_v2 can hand back a handle even when it fails,
    // and sqlite3_close accepts a null one.
    sqlite3_close(db);
    // Removes the probe file so the real tests start from a directory holding only their own
    // test.db.
    QFile::remove(scratchPath);
    return ok;
}

// Reads at most 16 bytes. It returns an empty array when the file can't be opened and fewer bytes
// for a shorter file, so either case compares unequal to kPlainHeader.
QByteArray fileHeader(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(kPlainHeader.size()) : QByteArray();
}

} // namespace

// Qt Test runs each private slot as one test case, calling init() before it and cleanup() after
// it; each slot paired with a _data slot runs once per data row.
class TestZSQLiteCipherDriver : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusesEmptyDatabaseName();
    void readsConnectionOptions_data();
    void readsConnectionOptions();
    void reportsFailedOpen();
    void storesPlainFileWithoutPassword();
    void encryptsWithPassword();
    void wrongPasswordFailsAtFirstStatement();
    void runsTransactions();
    void listsTablesAndViews();
    void describesTableColumns_data();
    void describesTableColumns();
    void describesPrimaryKey_data();
    void describesPrimaryKey();
    void escapesIdentifiers_data();
    void escapesIdentifiers();
    void refusesTwoStatementsInOneText_data();
    void refusesTwoStatementsInOneText();
    void reportsInsertEffects();
    void describesColumnsOfEmptySelect();
    void convertsByStorageClass();
    void bindsByPosition();
    void refusesParameterCountMismatch();
    void scrollsThroughCachedRows();
    void forwardOnlyMovesOnlyForward();
    void keepsFetchedRowsAfterClose();
    void queryOutlivesReopen();
    void exposesHandles();
    void adoptsOpenConnection();

private:
    // With both arguments empty, the connection gets no key and the driver's default options.
    QSqlDatabase open(const QString &password = QString(), const QString &options = QString());
    QSqlDatabase addConnection();
    QString path() const { return m_dir->filePath(QStringLiteral("test.db")); }
    void exec(QSqlDatabase &db, const QString &sql);

    // Recreated for every test, so each test's database file starts absent.
    QScopedPointer<QTemporaryDir> m_dir;
    // Names of every connection made during the current test, in creation order; cleanup()
    // consumes and clears it.
    QStringList m_connections;
};

void TestZSQLiteCipherDriver::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void TestZSQLiteCipherDriver::cleanup()
{
    for (const QString &name : qAsConst(m_connections)) {
        {
            // Passing false looks the connection up without trying to open it.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    m_connections.clear();
    // Deletes the directory and its files only after every connection to them has been closed.
    m_dir.reset();
}

QSqlDatabase TestZSQLiteCipherDriver::addConnection()
{
    // Names run conn0, conn1, … in order of creation; the name "adopted" also counts toward the
    // size, so numbering never repeats within a test.
    const QString name = QStringLiteral("conn%1").arg(m_connections.size());
    m_connections << name;
    // QSqlDatabase takes ownership of the driver object passed to addDatabase.
    return QSqlDatabase::addDatabase(new ZSQLiteCipherDriver, name);
}

QSqlDatabase TestZSQLiteCipherDriver::open(const QString &password, const QString &options)
{
    QSqlDatabase db = addConnection();
    db.setDatabaseName(path());
    db.setPassword(password);
    db.setConnectOptions(options);
    // The result is ignored; callers check isOpen() or let the first exec() report the failure.
    db.open();
    return db;
}

void TestZSQLiteCipherDriver::exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    // A failing QVERIFY2 only returns from this helper, but the failure is still recorded against
    // the running test.
    QVERIFY2(q.exec(sql), qPrintable(sql + ": " + q.lastError().text()));
}

void TestZSQLiteCipherDriver::refusesEmptyDatabaseName()
{
    QSqlDatabase db = addConnection();
    // Without a database name the open is refused, yet no error is recorded, so isOpenError()
    // stays false and the type is NoError.
    QVERIFY(!db.open());
    QVERIFY(!db.isOpen());
    QVERIFY(!db.isOpenError());
    QCOMPARE(db.lastError().type(), QSqlError::NoError);
}

void TestZSQLiteCipherDriver::readsConnectionOptions_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<bool>("readOnly");
    // With no options, busy_timeout reads back 5000 and writes are allowed.
    QTest::newRow("none") << "" << 5000 << false;
    // Blanks around keys, values and separators are ignored, and QSQLITE_OPEN_READONLY takes no
    // value.
    QTest::newRow("blanks around") << " QSQLITE_BUSY_TIMEOUT = 250 ; QSQLITE_OPEN_READONLY" << 250 << true;
    // A value that is not a number leaves the default of 5000 in place instead of failing the
    // open.
    QTest::newRow("not a number") << "QSQLITE_BUSY_TIMEOUT=abc" << 5000 << false;
    // Unknown keys and empty segments from ";;" are skipped, and the valid timeout still applies.
    QTest::newRow("unknown ignored") << "FOO=1;QSQLITE_BUSY_TIMEOUT=120;;" << 120 << false;
    // Shared cache is accepted as a bare flag and leaves the timeout unchanged.
    QTest::newRow("shared cache") << "QSQLITE_ENABLE_SHARED_CACHE" << 5000 << false;
}

void TestZSQLiteCipherDriver::readsConnectionOptions()
{
    QFETCH(QString, options);
    QFETCH(int, timeout);
    QFETCH(bool, readOnly);
    {
        // A separate writable connection creates the table first, so the INSERT below has a target
        // even when the second connection is read-only.
        QSqlDatabase setup = open();
        exec(setup, QStringLiteral("CREATE TABLE t(x INT)"));
        setup.close();
    }
    QSqlDatabase db = open(QString(), options);
    QVERIFY(db.isOpen());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next());
    QCOMPARE(q.value(0).toInt(), timeout);
    // The INSERT succeeds exactly when the options did not request read-only; for the "blanks
    // around" row, it must fail.
    QCOMPARE(q.exec(QStringLiteral("INSERT INTO t VALUES(1)")), !readOnly);
}

void TestZSQLiteCipherDriver::reportsFailedOpen()
{
    QSqlDatabase db = addConnection();
    // The parent folders don't exist, so the file cannot be created.
    db.setDatabaseName(m_dir->filePath(QStringLiteral("missing/folder/test.db")));
    QVERIFY(!db.open());
    QVERIFY(!db.isOpen());
    QVERIFY(db.isOpenError());
    QCOMPARE(db.lastError().driverText(), QStringLiteral("Error opening database"));
    QCOMPARE(db.lastError().type(), QSqlError::ConnectionError);
    // The driver reports "-1" as the native code for a failed open, while the SQLite message goes
    // into databaseText.
    QCOMPARE(db.lastError().nativeErrorCode(), QStringLiteral("-1"));
    QVERIFY(!db.lastError().databaseText().isEmpty());
    // Starting a transaction on a connection whose open failed is refused.
    QVERIFY(!db.transaction());
}

void TestZSQLiteCipherDriver::storesPlainFileWithoutPassword()
{
    QSqlDatabase db = open();
    exec(db, QStringLiteral("CREATE TABLE t(x TEXT)"));
    db.close();
    // Without a password, the file is written as plain SQLite.
    QCOMPARE(fileHeader(path()), kPlainHeader);
}

void TestZSQLiteCipherDriver::encryptsWithPassword()
{
    if (!codecAcceptsKeys(m_dir->filePath(QStringLiteral("probe.db"))))
        QSKIP("the page codec does not accept keys yet");
    {
        QSqlDatabase db = open(QStringLiteral("secretpw"));
        exec(db, QStringLiteral("CREATE TABLE t(x TEXT)"));
        exec(db, QStringLiteral("INSERT INTO t VALUES('kept')"));
        db.close();
    }
    // The size check rules out an empty file, which would also fail the header comparison below.
    QVERIFY(QFileInfo(path()).size() > 0);
    QVERIFY(fileHeader(path()) != kPlainHeader);

    // Reopening with the same password must read back the row, so the file holds data rather than
    // noise.
    QSqlDatabase db = open(QStringLiteral("secretpw"));
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("SELECT x FROM t")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("kept"));
}

void TestZSQLiteCipherDriver::wrongPasswordFailsAtFirstStatement()
{
    if (!codecAcceptsKeys(m_dir->filePath(QStringLiteral("probe.db"))))
        QSKIP("the page codec does not accept keys yet");
    {
        QSqlDatabase db = open(QStringLiteral("rightpw"));
        exec(db, QStringLiteral("CREATE TABLE t(x TEXT)"));
        db.close();
    }
    // A wrong key doesn't stop the open; the failure shows only when the first statement reads a
    // page.
    QSqlDatabase db = open(QStringLiteral("wrongpw"));
    QVERIFY(db.isOpen());
    QSqlQuery q(db);
    QVERIFY(!q.exec(QStringLiteral("SELECT name FROM sqlite_master")));
    // Compares against SQLite's own message text for SQLITE_NOTADB instead of a fixed string.
    QCOMPARE(q.lastError().databaseText(), QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)));
}

void TestZSQLiteCipherDriver::runsTransactions()
{
    // The connection has never been opened, so commit() fails without recording any error.
    QSqlDatabase closed = addConnection();
    QVERIFY(!closed.commit());
    QCOMPARE(closed.lastError().type(), QSqlError::NoError);

    QSqlDatabase db = open();
    exec(db, QStringLiteral("CREATE TABLE t(x INT)"));

    // Commit with no BEGIN: the driver passes on SQLite's message and uses "-1" as the native
    // code.
    QVERIFY(!db.commit());
    QCOMPARE(db.lastError().driverText(), QStringLiteral("Unable to commit transaction"));
    QCOMPARE(db.lastError().type(), QSqlError::TransactionError);
    QCOMPARE(db.lastError().nativeErrorCode(), QStringLiteral("-1"));
    QCOMPARE(db.lastError().databaseText(), QStringLiteral("cannot commit - no transaction is active"));
    QVERIFY(!db.rollback());
    QCOMPARE(db.lastError().driverText(), QStringLiteral("Unable to rollback transaction"));

    QVERIFY(db.transaction());
    exec(db, QStringLiteral("INSERT INTO t VALUES(1)"));
    // A second BEGIN inside an open transaction fails with the driver's begin message.
    QVERIFY(!db.transaction());
    QCOMPARE(db.lastError().driverText(), QStringLiteral("Unable to begin transaction"));
    // The rollback discards the row holding 1, so only the row holding 2, committed later,
    // survives.
    QVERIFY(db.rollback());
    QVERIFY(db.transaction());
    exec(db, QStringLiteral("INSERT INTO t VALUES(2)"));
    QVERIFY(db.commit());

    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("SELECT group_concat(x) FROM t")) && q.next());
    // group_concat over the one remaining row gives "2"; a leftover 1 would give "1,2".
    QCOMPARE(q.value(0).toString(), QStringLiteral("2"));
}

void TestZSQLiteCipherDriver::listsTablesAndViews()
{
    QSqlDatabase db = open();
    QVERIFY(db.tables().isEmpty());
    exec(db, QStringLiteral("CREATE TABLE a(x INT)"));
    exec(db, QStringLiteral("CREATE VIEW v AS SELECT x FROM a"));
    exec(db, QStringLiteral("CREATE TEMP TABLE tmp(y INT)"));

    // Temporary tables are listed together with main ones, main first.
    QCOMPARE(db.tables(QSql::Tables), QStringList({"a", "tmp"}));
    QCOMPARE(db.tables(QSql::Views), QStringList({"v"}));
    // AllTables gives tables, then views, then temporary tables, then sqlite_master.
    QCOMPARE(db.tables(QSql::AllTables), QStringList({"a", "v", "tmp", "sqlite_master"}));
    QCOMPARE(db.tables(QSql::SystemTables), QStringList({"sqlite_master"}));

    db.close();
    // A closed connection lists nothing.
    QVERIFY(db.tables(QSql::AllTables).isEmpty());
}

void TestZSQLiteCipherDriver::describesTableColumns_data()
{
    QTest::addColumn<QString>("declared");
    QTest::addColumn<int>("type");
    QTest::newRow("integer") << "INTEGER" << int(QVariant::Int);
    QTest::newRow("int") << "int" << int(QVariant::Int);
    // The driver maps BIGINT to String, not Int, as this row expects.
    QTest::newRow("bigint") << "BIGINT" << int(QVariant::String);
    QTest::newRow("double") << "DOUBLE" << int(QVariant::Double);
    QTest::newRow("float") << "float" << int(QVariant::Double);
    QTest::newRow("real") << "REAL" << int(QVariant::Double);
    // A declared type with a precision suffix still maps by its name, so NUMERIC(10,2) gives
    // Double.
    QTest::newRow("numeric") << "NUMERIC(10,2)" << int(QVariant::Double);
    QTest::newRow("blob") << "BLOB" << int(QVariant::ByteArray);
    QTest::newRow("text") << "TEXT" << int(QVariant::String);
    QTest::newRow("varchar") << "VARCHAR(20)" << int(QVariant::String);
    // With no declared type, the column text becomes "a  NOT NULL DEFAULT 7", and the column is
    // described as String.
    QTest::newRow("no type") << "" << int(QVariant::String);
}

void TestZSQLiteCipherDriver::describesTableColumns()
{
    QFETCH(QString, declared);
    QFETCH(int, type);
    QSqlDatabase db = open();
    exec(db, QStringLiteral("CREATE TABLE t(a %1 NOT NULL DEFAULT 7, b TEXT)").arg(declared));

    const QSqlRecord rec = db.record(QStringLiteral("t"));
    QCOMPARE(rec.count(), 2);
    QCOMPARE(rec.fieldName(0), QStringLiteral("a"));
    QCOMPARE(int(rec.field(0).type()), type);
    QCOMPARE(rec.field(0).requiredStatus(), QSqlField::Required);
    // The default comes back as its text, "7".
    QCOMPARE(rec.field(0).defaultValue().toString(), QStringLiteral("7"));
    QCOMPARE(rec.field(1).requiredStatus(), QSqlField::Optional);
    // The table name may be quoted or schema-qualified and still resolves to the same two columns.
    QCOMPARE(db.record(QStringLiteral("\"t\"")).count(), 2);
    QCOMPARE(db.record(QStringLiteral("main.t")).count(), 2);
    QVERIFY(db.record(QStringLiteral("missing")).isEmpty());
}

void TestZSQLiteCipherDriver::describesPrimaryKey_data()
{
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("required");
    QTest::addColumn<bool>("generated");
    // NOT NULL makes the key column Required, and a TEXT key is not an auto value.
    QTest::newRow("text key") << "Key TEXT PRIMARY KEY NOT NULL,ID INT" << QStringList{"Key"} << int(QVariant::String)
                              << true << false;
    // INTEGER PRIMARY KEY is reported as an auto value but is not Required.
    QTest::newRow("integer key") << "id INTEGER PRIMARY KEY, v TEXT" << QStringList{"id"} << int(QVariant::Int)
                                 << false << true;
    // Spelled INT, the key is not an auto value, although its type is still Int.
    QTest::newRow("int key") << "id INT PRIMARY KEY, v TEXT" << QStringList{"id"} << int(QVariant::Int) << false
                             << false;
    QTest::newRow("two columns") << "a TEXT, b TEXT, PRIMARY KEY(a, b)" << QStringList{"a", "b"}
                                 << int(QVariant::String) << false << false;
    // Without a primary key, the index is empty, so the type and flag columns are never read.
    QTest::newRow("no key") << "a TEXT" << QStringList() << int(QVariant::Invalid) << false << false;
}

void TestZSQLiteCipherDriver::describesPrimaryKey()
{
    QFETCH(QString, definition);
    QFETCH(QStringList, keys);
    QFETCH(int, type);
    QFETCH(bool, required);
    QFETCH(bool, generated);
    QSqlDatabase db = open();
    exec(db, QStringLiteral("CREATE TABLE t(%1)").arg(definition));

    const QSqlIndex index = db.primaryIndex(QStringLiteral("t"));
    QCOMPARE(index.count(), keys.size());
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(index.fieldName(i), keys.at(i));
    // Type and flags are checked only on the first key column.
    if (!keys.isEmpty()) {
        QCOMPARE(int(index.field(0).type()), type);
        QCOMPARE(index.field(0).requiredStatus() == QSqlField::Required, required);
        QCOMPARE(index.field(0).isAutoValue(), generated);
    }
}

void TestZSQLiteCipherDriver::escapesIdentifiers_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("plain") << "Key" << "\"Key\"";
    // An embedded double quote is doubled inside the added quotes.
    QTest::newRow("quote inside") << "a\"b" << "\"a\"\"b\"";
    // A dotted name is split at the dot and each part quoted separately.
    QTest::newRow("one dot") << "main.t" << "\"main\".\"t\"";
    // A name already in quotes is returned unchanged.
    QTest::newRow("already quoted") << "\"t\"" << "\"t\"";
    // A leading quote without a closing one is also left untouched.
    QTest::newRow("starts with quote") << "\"t" << "\"t";
    QTest::newRow("empty") << "" << "";
}

void TestZSQLiteCipherDriver::escapesIdentifiers()
{
    QFETCH(QString, identifier);
    QFETCH(QString, escaped);
    ZSQLiteCipherDriver driver;
    // Field and table names follow the same escaping rules.
    QCOMPARE(driver.escapeIdentifier(identifier, QSqlDriver::FieldName), escaped);
    QCOMPARE(driver.escapeIdentifier(identifier, QSqlDriver::TableName), escaped);
}

void TestZSQLiteCipherDriver::refusesTwoStatementsInOneText_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("prepares");
    QTest::newRow("two statements") << "SELECT 1; SELECT 2" << false;
    // A comment after the semicolon counts as a second statement, so preparation is refused.
    QTest::newRow("trailing comment") << "SELECT 1; -- note" << false;
    // Only whitespace after the final semicolon is allowed.
    QTest::newRow("trailing semicolon") << "SELECT 1;  \n " << true;
    QTest::newRow("single") << "SELECT 1" << true;
}

void TestZSQLiteCipherDriver::refusesTwoStatementsInOneText()
{
    QFETCH(QString, sql);
    QFETCH(bool, prepares);
    QSqlDatabase db = open();
    QSqlQuery q(db);
    QCOMPARE(q.prepare(sql), prepares);
    if (!prepares) {
        QCOMPARE(q.lastError().driverText(), QStringLiteral("Unable to execute multiple statements at a time"));
        QCOMPARE(q.lastError().type(), QSqlError::StatementError);
        QCOMPARE(q.lastError().nativeErrorCode(), QStringLiteral("21"));
    } else {
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }

    // On the same query object, a syntax error is reported from exec() as SQLITE_ERROR under the
    // driver's execute message.
    QVERIFY(!q.exec(QStringLiteral("SELEKT 1")));
    QCOMPARE(q.lastError().driverText(), QStringLiteral("Unable to execute statement"));
    QCOMPARE(q.lastError().nativeErrorCode(), QString::number(SQLITE_ERROR));
}

void TestZSQLiteCipherDriver::reportsInsertEffects()
{
    QSqlDatabase db = open();
    exec(db, QStringLiteral("CREATE TABLE t(k TEXT PRIMARY KEY, v INT)"));
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("INSERT INTO t VALUES('a', 1)")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO t VALUES('b', 2)")));
    QVERIFY(q.isActive());
    QVERIFY(!q.isSelect());
    // An INSERT has no result columns, so the record is empty and next() fails.
    QVERIFY(q.record().isEmpty());
    QCOMPARE(q.numRowsAffected(), 1);
    // The rowid of the second insert, 2, comes back as a qint64.
    QCOMPARE(q.lastInsertId(), QVariant(qint64(2)));
    QVERIFY(!q.next());

    QVERIFY(q.exec(QStringLiteral("UPDATE t SET v = v + 1")));
    // The UPDATE touches both rows, 'a' and 'b', so 2 rows are affected.
    QCOMPARE(q.numRowsAffected(), 2);

    // A constraint violation shows when the statement is stepped.
    QVERIFY(!q.exec(QStringLiteral("INSERT INTO t VALUES('a', 3)")));
    QCOMPARE(q.lastError().driverText(), QStringLiteral("Unable to fetch row"));
    // An error while stepping is typed ConnectionError, even though it comes from a constraint.
    QCOMPARE(q.lastError().type(), QSqlError::ConnectionError);
    QCOMPARE(q.lastError().nativeErrorCode(), QString::number(SQLITE_CONSTRAINT));
    // A failed exec() leaves the query inactive.
    QVERIFY(!q.isActive());
}

void TestZSQLiteCipherDriver::describesColumnsOfEmptySelect()
{
    QSqlDatabase db = open();
    exec(db, QStringLiteral("CREATE TABLE t(k TEXT, v INT)"));
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("SELECT t.k, v AS \"value\", count(*) AS n FROM t WHERE v > 5 GROUP BY k")));
    QVERIFY(q.isActive());
    QVERIFY(q.isSelect());
    // With no matching rows, the query is positioned after the last row straight after exec().
    QCOMPARE(q.at(), int(QSql::AfterLastRow));
    QVERIFY(!q.next());
    const QSqlRecord rec = q.record();
    QCOMPARE(rec.count(), 3);
    // The qualified column t.k is named "k", and the quoted alias loses its quotes.
    QCOMPARE(rec.fieldName(0), QStringLiteral("k"));
    QCOMPARE(rec.fieldName(1), QStringLiteral("value"));
    // A table column takes its type from the declared type, even with no row to look at.
    QCOMPARE(int(rec.field(1).type()), int(QVariant::Int));
    QCOMPARE(int(rec.field(2).type()), int(QVariant::Invalid));
    // count(*) has no declared type and no first row, so the field is Invalid and typeID is -1.
    QCOMPARE(rec.field(2).typeID(), -1);
}

void TestZSQLiteCipherDriver::convertsByStorageClass()
{
    QSqlDatabase db = open();
    exec(db, QStringLiteral("CREATE TABLE t(i INT, f INT, s TEXT, b BLOB, n TEXT)"));
    exec(db, QStringLiteral("INSERT INTO t VALUES(7, 2.5, 'x', X'00FF', NULL)"));
    exec(db, QStringLiteral("INSERT INTO t VALUES('seven', 3, 5, 'y', 'z')"));

    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("SELECT i, f, s, b, n, i * 2 AS e FROM t")));
    QVERIFY(q.next());
    // An integer storage class comes back as qint64.
    QCOMPARE(q.value(0), QVariant(qint64(7)));
    // 2.5 stored in an INT column stays REAL under SQLite affinity, so it reads back as a double.
    QCOMPARE(q.value(1), QVariant(2.5));
    QCOMPARE(q.value(2), QVariant(QStringLiteral("x")));
    QCOMPARE(q.value(3), QVariant(QByteArray("\x00\xff", 2)));
    QVERIFY(q.isNull(4));
    // The NULL in column n still comes back as a null QString.
    QCOMPARE(q.value(4).userType(), int(QMetaType::QString));
    // An expression column takes its type from the first row.
    QCOMPARE(int(q.record().field(5).type()), int(QVariant::Int));
    QCOMPARE(q.record().field(5).typeID(), SQLITE_INTEGER);
    QVERIFY(q.next());
    // The stored value decides, not the declared type.
    QCOMPARE(q.value(0), QVariant(QStringLiteral("seven")));
    // 5 inserted into a TEXT column is stored as text by affinity, so it reads back as "5".
    QCOMPARE(q.value(2), QVariant(QStringLiteral("5")));
    QVERIFY(!q.next());

    q.setNumericalPrecisionPolicy(QSql::LowPrecisionInt32);
    QVERIFY(q.exec(QStringLiteral("SELECT f FROM t")) && q.next());
    // Under LowPrecisionInt32, the 2.5 in the first row reads back as 2.
    QCOMPARE(q.value(0), QVariant(2));
}

void TestZSQLiteCipherDriver::bindsByPosition()
{
    QSqlDatabase db = open();
    exec(db, QStringLiteral("CREATE TABLE t(a, b, c, d, e, f, g, h)"));
    QSqlQuery q(db);
    // The named placeholder :named sits seventh and is filled by the seventh positional value.
    QVERIFY(q.prepare(QStringLiteral("INSERT INTO t VALUES(?, ?, ?, ?, ?, ?, :named, ?)")));
    // The bound text reaches the table literally; it is never run as SQL.
    q.addBindValue(QStringLiteral("it's; DROP TABLE t; --"));
    q.addBindValue(42);
    // 2^40 needs more than 32 bits, so its exact read-back shows it was bound as a 64-bit integer.
    q.addBindValue(qint64(1) << 40);
    q.addBindValue(2.25);
    q.addBindValue(QByteArray("\x01\x02", 2));
    // A null QVariant of String type binds SQL NULL.
    q.addBindValue(QVariant(QVariant::String));
    // A QDate binds as ISO text, 2024-03-01.
    q.addBindValue(QDate(2024, 3, 1));
    // A null QString also binds NULL, as typeof(h) shows.
    q.addBindValue(QString());
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));

    // Result columns 0–10 map in order; value(5), typeof(c), is not checked.
    QVERIFY(q.exec(QStringLiteral("SELECT a, typeof(a), b, typeof(b), c, typeof(c), typeof(d), typeof(e), "
                                  "typeof(f), g, typeof(h) FROM t")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("it's; DROP TABLE t; --"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("text"));
    QCOMPARE(q.value(2).toInt(), 42);
    QCOMPARE(q.value(3).toString(), QStringLiteral("integer"));
    QCOMPARE(q.value(4).toLongLong(), qint64(1) << 40);
    QCOMPARE(q.value(6).toString(), QStringLiteral("real"));
    QCOMPARE(q.value(7).toString(), QStringLiteral("blob"));
    QCOMPARE(q.value(8).toString(), QStringLiteral("null"));
    QCOMPARE(q.value(9).toString(), QStringLiteral("2024-03-01"));
    QCOMPARE(q.value(10).toString(), QStringLiteral("null"));

    // Re-executing the prepared statement with new values.
    QVERIFY(q.prepare(QStringLiteral("SELECT count(*) FROM t WHERE a = ? AND b = ?")));
    // Each round binds fresh values to the same prepared statement: round 0 matches the one row,
    // and round 1 with b = 41 matches none.
    for (int round = 0; round < 2; ++round) {
        q.addBindValue(QStringLiteral("it's; DROP TABLE t; --"));
        q.addBindValue(round == 0 ? 42 : 41);
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toInt(), round == 0 ? 1 : 0);
    }
}

void TestZSQLiteCipherDriver::refusesParameterCountMismatch()
{
    QSqlDatabase db = open();
    QSqlQuery q(db);
    QVERIFY(q.prepare(QStringLiteral("SELECT ? + ?")));
    q.addBindValue(1);
    // One value for two placeholders fails before SQLite is asked, so databaseText is empty.
    QVERIFY(!q.exec());
    QCOMPARE(q.lastError().driverText(), QStringLiteral("Parameter count mismatch"));
    QCOMPARE(q.lastError().type(), QSqlError::StatementError);
    QVERIFY(q.lastError().databaseText().isEmpty());
    QVERIFY(!q.isActive());

    // After the failure, binding two values on the same query runs the statement, and 1 + 2 = 3.
    q.addBindValue(1);
    q.addBindValue(2);
    QVERIFY(q.exec() && q.next());
    QCOMPARE(q.value(0).toInt(), 3);
}

void TestZSQLiteCipherDriver::scrollsThroughCachedRows()
{
    QSqlDatabase db = open();
    exec(db, QStringLiteral("CREATE TABLE t(n INT)"));
    // All 300 inserts run in one transaction with a single prepared statement.
    QVERIFY(db.transaction());
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO t VALUES(?)"));
    for (int i = 0; i < 300; ++i) {
        insert.addBindValue(i);
        QVERIFY(insert.exec());
    }
    QVERIFY(db.commit());

    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("SELECT n FROM t ORDER BY n")));
    // The driver doesn't report the row count of a SELECT.
    QCOMPARE(q.size(), -1);
    QVERIFY(q.seek(5));
    QCOMPARE(q.value(0).toInt(), 5);
    // Seeking backwards works because rows already fetched are cached.
    QVERIFY(q.seek(2));
    QCOMPARE(q.value(0).toInt(), 2);
    QVERIFY(q.previous());
    QCOMPARE(q.value(0).toInt(), 1);
    QVERIFY(q.seek(250));
    QCOMPARE(q.value(0).toInt(), 250);
    QVERIFY(q.last());
    QCOMPARE(q.at(), 299);
    QCOMPARE(q.value(0).toInt(), 299);
    QVERIFY(q.first());
    QCOMPARE(q.value(0).toInt(), 0);
    // Row 300 is one past the end, so the seek fails.
    QVERIFY(!q.seek(300));
    QVERIFY(q.last());
    QCOMPARE(q.value(0).toInt(), 299);
    // Column 1 doesn't exist, so the value is invalid and reads as null.
    QVERIFY(!q.value(1).isValid());
    QVERIFY(q.isNull(1));
}

void TestZSQLiteCipherDriver::forwardOnlyMovesOnlyForward()
{
    QSqlDatabase db = open();
    exec(db, QStringLiteral("CREATE TABLE t(n INT)"));
    exec(db, QStringLiteral("INSERT INTO t VALUES(0),(1),(2),(3),(4)"));

    QSqlQuery q(db);
    q.setForwardOnly(true);
    QVERIFY(q.exec(QStringLiteral("SELECT n FROM t ORDER BY n")));
    QCOMPARE(q.size(), -1);
    QVERIFY(q.next());
    // Seeking forward is still allowed in forward-only mode.
    QVERIFY(q.seek(2));
    QCOMPARE(q.value(0).toInt(), 2);
    // QSqlQuery itself rejects the backward seek with this warning, which ignoreMessage consumes.
    QTest::ignoreMessage(QtWarningMsg, "QSqlQuery::seek: cannot seek backwards in a forward only query");
    QVERIFY(!q.seek(1));

    // Executing again restarts the statement from the first row.
    QVERIFY(q.exec(QStringLiteral("SELECT n FROM t ORDER BY n")));
    QVERIFY(q.next());
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // last() steps forward to the end and lands on row 4.
    QVERIFY(q.last());
    QCOMPARE(q.at(), 4);
    QCOMPARE(q.value(0).toInt(), 4);
    QVERIFY(!q.next());
}

void TestZSQLiteCipherDriver::keepsFetchedRowsAfterClose()
{
    QSqlDatabase db = open();
    exec(db, QStringLiteral("CREATE TABLE t(n INT)"));
    exec(db, QStringLiteral("INSERT INTO t VALUES(10),(11),(12)"));
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("SELECT n FROM t ORDER BY n")));
    QVERIFY(q.next());
    QVERIFY(q.next());

    // Closing the connection keeps the rows already fetched, 10 and 11, available to the query.
    db.close();
    QVERIFY(!db.isOpen());
    QCOMPARE(q.value(0).toInt(), 11);
    QVERIFY(q.previous());
    QCOMPARE(q.value(0).toInt(), 10);
    QVERIFY(q.next());
    // Fetching the third row needs the statement the close ended, so it fails with "No query".
    QVERIFY(!q.next());
    QCOMPARE(q.lastError().driverText(), QStringLiteral("Unable to fetch row"));
    QCOMPARE(q.lastError().databaseText(), QStringLiteral("No query"));
}

void TestZSQLiteCipherDriver::queryOutlivesReopen()
{
    QSqlDatabase db = open();
    exec(db, QStringLiteral("CREATE TABLE t(n INT)"));
    QSqlQuery q(db);
    // The query object was created while the connection was open and is kept across the close.
    db.close();
    // QSqlQuery itself refuses the exec on a closed connection with this warning.
    QTest::ignoreMessage(QtWarningMsg, "QSqlQuery::exec: database not open");
    QVERIFY(!q.exec(QStringLiteral("SELECT n FROM t")));
    QVERIFY(db.open());
    // After reopening, the same query object works again.
    QVERIFY2(q.exec(QStringLiteral("INSERT INTO t VALUES(1)")), qPrintable(q.lastError().text()));
    QVERIFY(q.exec(QStringLiteral("SELECT n FROM t")) && q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

void TestZSQLiteCipherDriver::exposesHandles()
{
    QSqlDatabase db = open();
    const QVariant connection = db.driver()->handle();
    // The connection handle is wrapped in a QVariant registered under the type name "sqlite3*".
    QCOMPARE(QByteArray(connection.typeName()), QByteArray("sqlite3*"));
    QVERIFY(connection.value<sqlite3 *>() != nullptr);
    // Compared with the canonical path because SQLite reports the resolved file name.
    QCOMPARE(QString::fromUtf8(sqlite3_db_filename(connection.value<sqlite3 *>(), "main")),
             QFileInfo(path()).canonicalFilePath());

    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("SELECT 1")));
    // After exec(), the result exposes the prepared statement handle.
    const QVariant statement = q.result()->handle();
    QCOMPARE(QByteArray(statement.typeName()), QByteArray("sqlite3_stmt*"));
    QVERIFY(statement.value<sqlite3_stmt *>() != nullptr);
}

void TestZSQLiteCipherDriver::adoptsOpenConnection()
{
    // The connection is opened directly through SQLite and then handed to the driver.
    sqlite3 *connection = nullptr;
    QCOMPARE(sqlite3_open_v2(path().toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr),
             SQLITE_OK);
    // The name is recorded before addDatabase, so cleanup() removes the connection even if a later
    // check fails.
    m_connections << QStringLiteral("adopted");
    // A driver built around an existing handle reports itself as open without calling open().
    QSqlDatabase db = QSqlDatabase::addDatabase(new ZSQLiteCipherDriver(connection), QStringLiteral("adopted"));
    QVERIFY(db.isOpen());
    QVERIFY(!db.isOpenError());
    QCOMPARE(db.driver()->handle().value<sqlite3 *>(), connection);
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("SELECT 6 * 7")) && q.next());
    QCOMPARE(q.value(0).toInt(), 42);
}

// Creates a main() with a QCoreApplication and runs every test slot.
QTEST_GUILESS_MAIN(TestZSQLiteCipherDriver)
#include "tst_zsqlitecipherdriver.moc"
