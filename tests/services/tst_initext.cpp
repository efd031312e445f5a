/*
 * Checks IniText, a reader and writer of INI text, against QSettings in IniFormat. Each text is
 * parsed by both and must give the same keys, values and validity, and each set of values is
 * rendered by both and must give the same bytes. The helpers in the unnamed namespace write bytes
 * to a file and read them back through QSettings, or set values through QSettings and return the
 * file it wrote. Fixed rows cover odd syntax, and rows from seeded random generators come out the
 * same on every run. newPath gives each comparison its own file in a temporary folder.
 */
#include "services/IniText.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// The text is compared with what the settings library makes of the same
// file, and the other way round: files of either must read the same in both.
class TestIniText : public QObject
{
    Q_OBJECT

private slots:
    void readsAsTheLibraryDoes_data();
    void readsAsTheLibraryDoes();
    void writesAsTheLibraryDoes_data();
    void writesAsTheLibraryDoes();
    void keepsFormsTheSettingsNeverTake();

private:
    // Each file a name of its own: the library keeps what it parsed by path.
    QString newPath();
    // Removed together with its files when the test object is destroyed.
    QTemporaryDir m_dir;
    int m_files = 0;
};

QString TestIniText::newPath()
{
    // Post-increment: the first call gives f0.ini, the next f1.ini, and so on.
    return m_dir.filePath(QStringLiteral("f%1.ini").arg(m_files++));
}

namespace {

// What the library reads from `text`, and whether it took it for INI text.
IniText::Values libraryRead(const QString &path, const QByteArray &text, bool *valid)
{
    QFile file(path);
    // A short write would make the comparison meaningless, so qFatal stops the run.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    // Closed before QSettings opens the same path, so all the bytes are on disk first.
    file.close();
    const QSettings settings(path, QSettings::IniFormat);
    IniText::Values values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    *valid = settings.status() == QSettings::NoError;
    return values;
}

QByteArray libraryWrite(const QString &path, const IniText::Values &values)
{
    {
        QSettings settings(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings.setValue(it.key(), it.value());
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

QString describe(const IniText::Values &values)
{
    QStringList lines;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QVariant &v = it.value();
        // String lists and Verbatim parts are joined with |. The type name is shown too, so a
        // value of the wrong type stands out in a failure message.
        QString shown = v.userType() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char('|')) : v.toString();
        if (v.userType() == qMetaTypeId<IniText::Verbatim>())
            shown = v.value<IniText::Verbatim>().parts.join(QLatin1Char('|'));
        lines << QStringLiteral("%1 (%2) = [%3]").arg(it.key(), QString::fromLatin1(v.typeName()), shown);
    }
    return lines.join(QLatin1Char('\n'));
}

// Texts and keys made of the characters that have a meaning in the form.
QString randomText(QRandomGenerator &random, int maxLength)
{
    // The pool holds NUL, and a high and a low surrogate as separate characters, so a text can
    // contain a lone surrogate as well as a pair.
    static const QString pool = QString::fromUtf8(" ,;=\"\\@%/[]#\t\n\rab9fF0x_-.~中é\x01\x7f")
                                + QChar(QChar::Null) + QChar(0xD83D) + QChar(0xDE00);
    // bounded(n) gives 0 to n−1, so lengths run from 0 to maxLength and empty texts occur.
    const int length = random.bounded(maxLength + 1);
    QString text;
    for (int i = 0; i < length; ++i)
        text += pool.at(random.bounded(pool.size()));
    return text;
}

} // namespace

void TestIniText::readsAsTheLibraryDoes_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("written by the library") << QByteArray("[FunVer]\nVer=1\n\n[ISNConfig]\nISN=5150000123\n");
    QTest::newRow("group cut off") << QByteArray("[A]\nb=1\n[B");
    QTest::newRow("line with no equals") << QByteArray("[A]\nkey\nc=2\n");
    QTest::newRow("last line with no equals") << QByteArray("[A]\nb=1\nPD2Ga");
    QTest::newRow("text after the group") << QByteArray("[A]b=1\nc=2\n");
    QTest::newRow("blanks around") << QByteArray("  [A]  \n  b = 1  \n\t c\t=\t2\t\n");
    QTest::newRow("carriage returns") << QByteArray("[A]\r\nb=1\r\nc=2\r\n\n\r");
    QTest::newRow("comments") << QByteArray("[A]\n;b=1\n#c=2\nd=3 ; comment\n  ; e=5\n");
    QTest::newRow("two brackets") << QByteArray("[A]]\nb=1\n");
    QTest::newRow("escaped keys") << QByteArray("[A]\nb%zz=1\nc%41=2\nd%U0041=3\ne\\f=4\ng%=5\nh%U12=6\n");
    QTest::newRow("quote left open") << QByteArray("[A]\nb=\"unterminated\nc=2\n");
    QTest::newRow("lists") << QByteArray("[A]\nb=a, b, c\nc=\"a, b\"\nd=a\\, b\ne=,\nf= a , \"b\" ,c \n");
    QTest::newRow("marked values") << QByteArray("[A]\nb=@@x\nc=@ByteArray(ab)\nd=@Invalid()\ne=@String(x)\n"
                                                 "f=@foo\ng=@String(\\0\\x31z)\nh=@@a, b\n");
    QTest::newRow("escapes") << QByteArray("[A]\nb=\\x4e2d\\x6587\nc=\\x41\\x42z\nd=\\101\\0q\ne=\\q\nf=\\x\n"
                                           "g=a\\\nh=\\a\\b\\f\\n\\r\\t\\v\\\"\\?\\'\\\\\ni=\\x12345\nj=\\7777\n");
    QTest::newRow("general groups") << QByteArray("b=1\n[General]\nc=2\n[%General]\nd=3\n[GENERAL]\ne=4\n[%general]\nf=5\n");
    QTest::newRow("escaped group") << QByteArray("[a%2Fb]\nc=1\n[k%20e%20y]\nwe%20ird%25=1\n");
    QTest::newRow("continued line") << QByteArray("[A]\nb=x\\\ny\nc=2\nd=x\\\r\n z\n");
    QTest::newRow("quotes within") << QByteArray("[A]\nb=\"x\"y\"z\"\nc= \" sp \" \nd=x;y\ne=\"a;b\"\nf=\"\" \n");
    QTest::newRow("group again") << QByteArray("[A]\nb=1\n[A]\nc=2\nb=3\n");
    QTest::newRow("cases differ") << QByteArray("[A]\nB=1\nb=2\n[a]\nx=1\n");
    QTest::newRow("garbage") << QByteArray("\x01\x02garbage\nno equals here\n");
    QTest::newRow("control bytes") << QByteArray("[A]\nb=1\n\x00\x01\n", 12);
    QTest::newRow("Latin-1 bytes") << QByteArray("[\xe9]\n\xfc=\xe4\xf6\n");
    QTest::newRow("equals in quotes") << QByteArray("[A]\n\"k=y\"=v\nb=\"=\"=c\n");
    // Lines made of the pieces that have a meaning in the form.
    QRandomGenerator random(1216);
    static const char *const pieces[] = {"[", "]", "=", "\"", "\\", ";", ",", "\n", "\r", " ", "\t", "a", "B",
                                         "x", "4", "f", "%", "%4", "%U00", "@", "@@", "@Invalid()", "@ByteArray(",
                                         "@String(", ")", "General", "\\x", "\\0", "\xe9", "#"};
    for (int round = 0; round < 40; ++round) {
        QByteArray text;
        // Each text has 0 to 79 pieces. sizeof pieces / sizeof *pieces is the number of entries in
        // the array.
        const int count = random.bounded(80);
        for (int i = 0; i < count; ++i)
            text += pieces[random.bounded(int(sizeof pieces / sizeof *pieces))];
        QTest::newRow(qPrintable(QStringLiteral("pieces %1").arg(round))) << text;
    }
    // Escapes of more digits than a character holds keep the low 16 bits of their number.
    QTest::newRow("long escapes") << QByteArray("[A]\nb=\\x123456789abcdef0041z\nc=\\7777777777777777101z\n"
                                                "d=\\xffffffffffffffffffff\n");
    QTest::newRow("groups never closed") << QByteArray("[A\n[B]x\n[C\nb=1\n[D]\nc=2\n[E\n");
    QTest::newRow("tab trailing after escape") << QByteArray("[A]\nb=x\\t \t\nc=\\x41  \nd=\"q\"  w  \n");
}

void TestIniText::readsAsTheLibraryDoes()
{
    QFETCH(QByteArray, text);
    bool libraryValid = false;
    IniText::Values expected = libraryRead(newPath(), text, &libraryValid);
    IniText::Values values;
    const bool valid = IniText::parse(text, &values);
    // Whatever a file held, what is read from it is written back as it was read.
    IniText::Values again;
    // Rendering and then parsing must succeed and give values that IniText::same counts equal to
    // the first read. On failure the rendered text is shown percent-encoded, with spaces,
    // brackets, = and backslash left readable.
    QVERIFY2(IniText::parse(IniText::render(values), &again), IniText::render(values).toPercentEncoding(" []=\\").constData());
    QVERIFY2(IniText::same(again, values), qPrintable(describe(again) + "\n--- first read:\n" + describe(values)));
    // The library looks a key up by its name tidied ("a//b" as "a/b"): one
    // whose name it would tidy does not read back through it.
    for (const QString &key : expected.keys() + values.keys()) {
        if (key.isEmpty() || key.startsWith(QLatin1Char('/')) || key.endsWith(QLatin1Char('/'))
            || key.contains(QLatin1String("//"))
            // Lists holding other forms are kept as written, not turned into values.
            || (values.value(key).userType() == qMetaTypeId<IniText::Verbatim>()
                && expected.value(key).userType() == QMetaType::QVariantList)) {
            expected.remove(key);
            values.remove(key);
        }
    }
    // Validity must match too: a text QSettings rejects must also make parse return false.
    QCOMPARE(valid, libraryValid);
    QVERIFY2(IniText::same(values, expected), qPrintable(describe(values) + "\n--- the library:\n" + describe(expected)));
}

void TestIniText::writesAsTheLibraryDoes_data()
{
    QTest::addColumn<IniText::Values>("values");
    IniText::Values settings;
    settings.insert(QStringLiteral("ISNConfig/ISN"), QStringLiteral("5150000123"));
    settings.insert(QStringLiteral("Temp/testTempCal"), QStringLiteral("-3.5"));
    settings.insert(QStringLiteral("PrintConfig/Title"), QString::fromUtf8("Lab \"A\", room 2; 中文 @home"));
    settings.insert(QStringLiteral("PrintConfig/Empty"), QString());
    QTest::newRow("settings") << settings;

    IniText::Values forms;
    forms.insert(QStringLiteral("top"), QStringLiteral("1"));
    forms.insert(QStringLiteral("General/g"), QStringLiteral("2"));
    forms.insert(QStringLiteral("a-b/y"), QStringLiteral("4"));
    forms.insert(QStringLiteral("a/x"), QStringLiteral("5"));
    forms.insert(QStringLiteral("a/b/c"), QStringLiteral("6"));
    forms.insert(QStringLiteral("A/x"), QStringLiteral(" lead"));
    forms.insert(QStringLiteral("v/list"), QStringList{QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("@d")});
    forms.insert(QStringLiteral("v/list1"), QStringList{QStringLiteral("a,b")});
    forms.insert(QStringLiteral("v/list0"), QStringList());
    forms.insert(QStringLiteral("v/bytes"), QByteArray("x\0y,", 4));
    forms.insert(QStringLiteral("v/none"), QVariant());
    forms.insert(QString::fromUtf8("Ünï/kéy 中"), QStringLiteral("1"));
    QTest::newRow("forms") << forms;

    // Many texts of every special character, in keys and values alike.
    QRandomGenerator random(20261216);
    for (int round = 0; round < 20; ++round) {
        IniText::Values values;
        for (int i = 0; i < 30; ++i) {
            QString key = randomText(random, 6).remove(QLatin1Char('/')).remove(QLatin1Char('\\'));
            // bounded(4) > 0 holds for 1, 2 and 3, so about three keys in four get a group before
            // a slash.
            if (random.bounded(4) > 0)
                key = randomText(random, 4).remove(QLatin1Char('/')) + QLatin1Char('/') + key;
            // An empty group gives a key starting with /, and an empty name gives one ending with
            // /. readsAsTheLibraryDoes filters out such keys as ones QSettings tidies, so they are
            // skipped here.
            if (key.isEmpty() || key.startsWith(QLatin1Char('/')) || key.endsWith(QLatin1Char('/')))
                continue;
            values.insert(key, randomText(random, 40));
        }
        QTest::newRow(qPrintable(QStringLiteral("random %1").arg(round))) << values;
    }
}

void TestIniText::writesAsTheLibraryDoes()
{
    QFETCH(IniText::Values, values);
    const QByteArray text = IniText::render(values);
    const QByteArray library = libraryWrite(newPath(), values);
    int differs = 0;
    // Finds the first byte where the two texts differ, so the failure message shows 120 bytes
    // starting 40 before it.
    while (differs < text.size() && differs < library.size() && text.at(differs) == library.at(differs))
        ++differs;
    QVERIFY2(text == library, (text.mid(differs - 40, 120).toPercentEncoding(" []=\\") + "\n--- the library:\n"
                               + library.mid(differs - 40, 120).toPercentEncoding(" []=\\")).constData());

    IniText::Values back;
    // The rendered text must also parse in both readers and read the same in each.
    QVERIFY(IniText::parse(text, &back));
    bool libraryValid = false;
    const IniText::Values libraryBack = libraryRead(newPath(), text, &libraryValid);
    QVERIFY(libraryValid);
    QVERIFY2(IniText::same(back, libraryBack), qPrintable(describe(back) + "\n--- the library:\n" + describe(libraryBack)));
}

// A serialised variant or a rectangle stays as the file wrote it.
void TestIniText::keepsFormsTheSettingsNeverTake()
{
    IniText::Values values;
    // The test expects the size to come back as Verbatim, and rendering what was read to reproduce
    // the library's bytes exactly.
    values.insert(QStringLiteral("G/size"), QSize(3, 4));
    values.insert(QStringLiteral("G/number"), QVariant::fromValue(QList<QVariant>{1, QStringLiteral("x")}));
    values.insert(QStringLiteral("G/text"), QStringLiteral("plain"));
    const QByteArray written = libraryWrite(newPath(), values);
    IniText::Values read;
    QVERIFY(IniText::parse(written, &read));
    QCOMPARE(read.value(QStringLiteral("G/text")).toString(), QStringLiteral("plain"));
    QCOMPARE(read.value(QStringLiteral("G/size")).userType(), qMetaTypeId<IniText::Verbatim>());
    QCOMPARE(IniText::render(read), written);
}

QTEST_GUILESS_MAIN(TestIniText)
#include "tst_initext.moc"
