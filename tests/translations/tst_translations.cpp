// Every text the sources pass through tr() or QT_TRANSLATE_NOOP must have a
// finished English and Spanish translation that keeps the source's placeholders.
// lupdate itself is asked which texts are reachable, so a text added anywhere
// and forgotten in the .ts files fails here.

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One message of a .ts file: context and source identify the text, and type holds the translation
// element's type attribute.
struct TsEntry
{
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty when finished
};

using TsKey = QPair<QString, QString>;

// Walks start elements in document order: context is the last <name> seen, each <message> starts a
// fresh entry, and the entry is appended when its <translation> is read, so a message without one
// is never returned. Entries read before an XML error are still returned, with the error stored
// when error is not null.
QList<TsEntry> parseTs(const QByteArray &xml, QString *error)
{
    QList<TsEntry> entries;
    QXmlStreamReader reader(xml);
    QString context;
    TsEntry entry;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringRef name = reader.name();
        if (name == QLatin1String("name")) {
            context = reader.readElementText();
        } else if (name == QLatin1String("message")) {
            entry = TsEntry();
            entry.context = context;
        } else if (name == QLatin1String("source")) {
            entry.source = reader.readElementText();
        } else if (name == QLatin1String("translation")) {
            entry.type = reader.attributes().value(QLatin1String("type")).toString();
            // Plural forms come as <numerusform> children.
            entry.translation = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            entries << entry;
        } else if (name == QLatin1String("comment") || name == QLatin1String("extracomment")
                   || name == QLatin1String("translatorcomment") || name == QLatin1String("location")) {
            // Skipped whole so nothing inside them is read as a context name, source or
            // translation.
            reader.skipCurrentElement();
        }
    }
    if (reader.hasError() && error)
        *error = reader.errorString();
    return entries;
}

QSet<QString> placeholders(const QString &text)
{
    // Captures only the number, so %L1 and %1 count as the same placeholder, and a set ignores
    // order and repetition. Example: 共%1个 gives {1}, while a translation with %2 gives {2}, which
    // differs.
    static const QRegularExpression pattern(QStringLiteral("%L?([1-9][0-9]?)"));
    QSet<QString> found;
    auto it = pattern.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(1);
    return found;
}

// "&&" is a literal ampersand; a lone one becomes a mnemonic underline on a button.
int loneAmpersands(QString text)
{
    // Example: "%1 & more" has one lone ampersand and "%1 && more" none; problemsOf flags only
    // more lone ones than the source has.
    return text.remove(QStringLiteral("&&")).count(QLatin1Char('&'));
}

QString shown(const TsEntry &entry)
{
    // Newlines are shown as backslash-n so each problem stays on one line; the source is copied
    // because entry is const.
    QString source = entry.source;
    return entry.context + QStringLiteral(" | ") + source.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

// One line per reachable text that the translation file fails.
QStringList problemsOf(const QList<TsEntry> &reachable, const QList<TsEntry> &file)
{
    // Keyed by context and source; with duplicate keys the later entry replaces the earlier.
    QHash<TsKey, TsEntry> translated;
    for (const TsEntry &entry : file)
        translated.insert(qMakePair(entry.context, entry.source), entry);

    QStringList problems;
    for (const TsEntry &text : reachable) {
        const auto it = translated.constFind(qMakePair(text.context, text.source));
        // Checks run in this order and only the first failing one is reported, so each reachable
        // text gives at most one line.
        if (it == translated.constEnd()) {
            problems << shown(text) + QStringLiteral(": missing (run translations/update_ts.sh)");
        } else if (!it->type.isEmpty() || it->translation.isEmpty()) {
            problems << shown(text) + QStringLiteral(": unfinished");
        } else if (placeholders(it->translation) != placeholders(text.source)) {
            problems << shown(text) + QStringLiteral(": placeholders differ in \"%1\"").arg(it->translation);
        } else if (loneAmpersands(it->translation) > loneAmpersands(text.source)) {
            problems << shown(text) + QStringLiteral(": lone \"&\" in \"%1\" (write \"&&\")").arg(it->translation);
        }
    }
    return problems;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable file gives empty bytes rather than failing here.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file with one message whose source has a placeholder.
QByteArray tsWith(const QString &translationElement)
{
    // The source 共%1个 carries placeholder %1 and is encoded as UTF-8, as the declaration says;
    // translationElement goes right after it inside the one message of context Ctx.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\">"
                          "<context><name>Ctx</name><message><source>共%1个</source>")
               .toUtf8()
           + translationElement.toUtf8() + QByteArrayLiteral("</message></context></TS>");
}

} // namespace

class TstTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void checkFindsFaults_data();
    void checkFindsFaults();
    void everyReachableTextIsTranslated_data();
    void everyReachableTextIsTranslated();

private:
    // Receives the .ts files that update_ts.sh writes fresh from the sources.
    QTemporaryDir m_fresh;
    // Texts lupdate found reachable, taken from the fresh English file; only their context and
    // source are used.
    QList<TsEntry> m_reachable;
};

void TstTranslations::initTestCase()
{
    QVERIFY(m_fresh.isValid());
    QProcess lupdate;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The build's lupdate path is passed in the LUPDATE variable of the script's environment.
    env.insert(QStringLiteral("LUPDATE"), QStringLiteral(PCR_LUPDATE));
    lupdate.setProcessEnvironment(env);
    // Merged channels so the failure message below carries everything the script printed.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral("bash"),
                  {QStringLiteral(PCR_SOURCE_DIR "/translations/update_ts.sh"), m_fresh.path()});
    // Waits up to two minutes.
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAll().constData());

    QString error;
    // The fresh English file stands for the reachable set in both languages; its translations are
    // ignored.
    m_reachable = parseTs(readFile(m_fresh.filePath(QStringLiteral("LOMBA_en.ts"))), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Far fewer texts than the program has would mean lupdate looked in the wrong place.
    QVERIFY2(m_reachable.size() > 100, qPrintable(QString::number(m_reachable.size())));
}

void TstTranslations::checkFindsFaults_data()
{
    QTest::addColumn<QByteArray>("ts");
    QTest::addColumn<QString>("problem");

    QTest::newRow("finished") << tsWith(QStringLiteral("<translation>%1 in all</translation>")) << QString();
    // A file with no messages, so the one reachable text has no match.
    QTest::newRow("missing") << QByteArray("<TS version=\"2.1\"></TS>") << QStringLiteral("missing");
    QTest::newRow("unfinished") << tsWith(QStringLiteral("<translation type=\"unfinished\">%1 in all</translation>"))
                                << QStringLiteral("unfinished");
    QTest::newRow("empty") << tsWith(QStringLiteral("<translation></translation>")) << QStringLiteral("unfinished");
    QTest::newRow("vanished") << tsWith(QStringLiteral("<translation type=\"vanished\">%1 in all</translation>"))
                              << QStringLiteral("unfinished");
    QTest::newRow("placeholder dropped") << tsWith(QStringLiteral("<translation>all of them</translation>"))
                                         << QStringLiteral("placeholders");
    QTest::newRow("placeholder renumbered") << tsWith(QStringLiteral("<translation>%2 in all</translation>"))
                                            << QStringLiteral("placeholders");
    // &amp; is one ampersand in XML, so this translation has a lone & that its source lacks.
    QTest::newRow("lone ampersand") << tsWith(QStringLiteral("<translation>%1 &amp; more</translation>"))
                                    << QStringLiteral("&&");
    QTest::newRow("escaped ampersand") << tsWith(QStringLiteral("<translation>%1 &amp;&amp; more</translation>"))
                                       << QString();
}

void TstTranslations::checkFindsFaults()
{
    QFETCH(QByteArray, ts);
    QFETCH(QString, problem);

    // An empty translation element still yields one entry: context Ctx, source 共%1个.
    const QList<TsEntry> reachable = parseTs(tsWith(QStringLiteral("<translation/>")), nullptr);
    QCOMPARE(reachable.size(), 1);
    const QStringList problems = problemsOf(reachable, parseTs(ts, nullptr));
    // An empty expected problem means the file must pass. Otherwise exactly one line must name the
    // problem, as "&&" matches the hint in the lone-ampersand line.
    if (problem.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(problem), qPrintable(problems.first()));
    }
}

void TstTranslations::everyReachableTextIsTranslated_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("English") << QStringLiteral("LOMBA_en.ts");
    QTest::newRow("Spanish") << QStringLiteral("LOMBA_sp.ts");
}

void TstTranslations::everyReachableTextIsTranslated()
{
    QFETCH(QString, file);

    QString error;
    // The checked-in file under the source tree is read, not the fresh one, so a text missing from
    // it fails.
    const QList<TsEntry> entries =
        parseTs(readFile(QStringLiteral(PCR_SOURCE_DIR "/translations/") + file), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList problems = problemsOf(m_reachable, entries);
    QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 text(s) not ready in %2:\n").arg(problems.size()).arg(file)
                                            + problems.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TstTranslations)
#include "tst_translations.moc"
