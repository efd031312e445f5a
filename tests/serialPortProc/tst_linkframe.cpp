/*
 * Unit tests of how LinkFrame builds and reads link frames, and of how LinkLog bounds the lines
 * that reading writes. Building is checked against exact byte strings, against the wrap of the
 * sequence counter and against the sequence that a firmware block sets. For reading, each
 * reception is passed in turn with one shared buffer, and the test compares the frames handed to
 * the callback and the bytes left over. init() and cleanup() install and remove LogCapture around
 * every test, so the captured lines that a test asserts on come only from that test.
 */
#include "LinkTestSupport.h"
#include "serialPortProc/LinkFrame.h"
#include "serialPortProc/LinkLog.h"

#include <QRandomGenerator>
#include <QtTest>

using ByteArrayList = QList<QByteArray>;

class TestLinkFrame : public QObject
{
    Q_OBJECT

private slots:
    // install() clears the lines kept from earlier tests, so every count in a test starts at zero.
    void init() { LogCapture::install(); }
    void cleanup() { LogCapture::uninstall(); }

    void writesFrames_data();
    void writesFrames();
    void sequenceRunsTo254ThenZero();
    void firmwareBlockSetsSequence();
    void readsFrames_data();
    void readsFrames();
    void logsCheckOutcome();
    void randomBytesStayWithinCap();
    void boundsDumps();
    void capsLinesPerPeriod();
};

// The expected frames follow peerFrame's rule but carry direction 0x02. For the first row,
// FA+02+00+09+01+00+81 = 391, and 391 & 7 = 7 gives the check byte 07; the length 0x0009 is the
// nine bytes of framing with no payload.
void TestLinkFrame::writesFrames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("cmd");
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("seq");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("control without payload")
        << 1 << 0x81 << QVariant(QByteArray()) << 0 << hexBytes("FA 02 00 09 01 00 81 07 FB");
    QTest::newRow("acknowledgement 00")
        << 2 << 0x50 << QVariant(QByteArray(1, '\0')) << 0 << hexBytes("FA 02 00 0A 02 00 50 00 00 FB");
    // The int -1 goes out as its text, '-' '1' = 2D 31. The check is (250+2+11+1+129+45+49) & 7 =
    // 487 & 7 = 7.
    QTest::newRow("one-argument signal's -1")
        << 1 << 0x81 << QVariant(-1) << 0 << hexBytes("FA 02 00 0B 01 00 81 2D 31 07 FB");
    QTest::newRow("invalid data is no payload")
        << 1 << 0x92 << QVariant() << 7 << hexBytes("FA 02 00 09 01 07 92 07 FB");
    // The quint8(cmd) cast in writesFrames already cuts 0x1EE down to 0xEE, so build only ever
    // gets the low byte.
    QTest::newRow("only the command's low byte")
        << 1 << 0x1EE << QVariant(hexBytes("01")) << 3 << hexBytes("FA 02 00 0A 01 03 EE 01 01 FB");
}

void TestLinkFrame::writesFrames()
{
    QFETCH(int, type);
    QFETCH(int, cmd);
    QFETCH(QVariant, data);
    QFETCH(int, seq);
    QFETCH(QByteArray, expected);

    quint8 sendSeq = quint8(seq);
    // The output starts non-empty, so the comparison shows that build replaces the frame's bytes
    // rather than appending to them.
    QByteArray frame("left over");
    LinkFrame::build(quint8(type), quint8(cmd), data, sendSeq, frame);
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
    // The sequence is passed by reference and moves on by one for each frame built.
    QCOMPARE(int(sendSeq), seq + 1);
    QVERIFY(LogCapture::contains("check is"));
}

// Byte 5 holds the sequence, and i % 255 expects the values 0 to 254 and then 0 again. For
// example, the 256th build (i = 255) carries 0.
void TestLinkFrame::sequenceRunsTo254ThenZero()
{
    quint8 seq = 0;
    QByteArray frame;
    for (int i = 0; i < 600; ++i) {
        LinkFrame::build(LINK_CONTROL, 0x81, QByteArray(), seq, frame);
        QCOMPARE(int(quint8(frame.at(5))), i % 255);
    }
}

// As these cases expect, the first three payload bytes of a 0x98 block give the offset, and the
// offset divided by 512 gives the sequence: 0x000400 = 1024 gives 2, and 0xFE00 = 65024 gives 127.
// The counter then runs on from that block.
void TestLinkFrame::firmwareBlockSetsSequence()
{
    quint8 seq = 17;
    QByteArray frame;
    // Offset 1024 is block 2.
    LinkFrame::build(LINK_CONTROL, 0x98, hexBytes("00 04 00 AA"), seq, frame);
    QCOMPARE(int(quint8(frame.at(5))), 2);
    LinkFrame::build(LINK_CONTROL, 0x81, QByteArray(), seq, frame);
    QCOMPARE(int(quint8(frame.at(5))), 3);

    // The last block of a 64 KiB image (offset 0xFE00) is block 127.
    LinkFrame::build(LINK_CONTROL, 0x98, hexBytes("00 FE 00"), seq, frame);
    QCOMPARE(int(quint8(frame.at(5))), 127);

    // A block too short to hold its offset keeps the running sequence.
    seq = 40;
    LinkFrame::build(LINK_CONTROL, 0x98, hexBytes("00 04"), seq, frame);
    QCOMPARE(int(quint8(frame.at(5))), 40);

    // A 515-byte block gives the largest frame: 524 bytes.
    LinkFrame::build(LINK_CONTROL, 0x98, QByteArray(515, '\x01'), seq, frame);
    // 515 payload bytes plus 9 bytes of framing make 524 = 0x020C, which is written big-endian in
    // bytes 2 and 3.
    QCOMPARE(frame.size(), 524);
    QCOMPARE(frame.mid(2, 2), hexBytes("02 0C"));
}

void TestLinkFrame::readsFrames_data()
{
    QTest::addColumn<ByteArrayList>("receptions");
    QTest::addColumn<ByteArrayList>("taken");
    QTest::addColumn<QByteArray>("left");

    const QByteArray ack = peerFrame(LINK_ACK, 0x81, hexBytes("03"));
    const QByteArray result = peerFrame(LINK_RESULT, 0x92, hexBytes("01 02 03"), 9);
    const QByteArray empty = peerFrame(LINK_RESULT, 0x81);  // 9 bytes

    // Each row lists the receptions in the order they are read, the frames that should reach the
    // callback, and what should stay buffered after the last read.
    QTest::newRow("two frames in one reception")
        << ByteArrayList{ack + result} << ByteArrayList{ack, result} << QByteArray();
    QTest::newRow("split across two reads")
        << ByteArrayList{result.left(6), result.mid(6)} << ByteArrayList{result} << QByteArray();
    // The stray FA bytes in front start no valid frame, so they go when the frame behind them is
    // taken.
    QTest::newRow("noise in front is dropped with the frame")
        << ByteArrayList{hexBytes("00 FA FA 01 13") + result} << ByteArrayList{result} << QByteArray();
    QTest::newRow("partial frame behind stays")
        << ByteArrayList{ack + result.left(4)} << ByteArrayList{ack} << result.left(4);
    QTest::newRow("bad check skipped, next frame taken")
        << ByteArrayList{peerFrame(LINK_ACK, 0x81, hexBytes("03"), 0, 1) + result} << ByteArrayList{result}
        << QByteArray();
    QTest::newRow("wrong end byte skipped")
        << ByteArrayList{peerFrame(LINK_ACK, 0x81, hexBytes("03"), 0, 0, 0xFC) + result} << ByteArrayList{result}
        << QByteArray();
    const QByteArray badCheck = peerFrame(LINK_ACK, 0x81, hexBytes("03"), 0, 3);
    // With no valid frame after it, a spoilt frame is kept rather than dropped, so the next
    // reception sees it again.
    QTest::newRow("bad frame alone stays for later")
        << ByteArrayList{badCheck} << ByteArrayList{} << badCheck;
    QByteArray ourDirection = result;
    ourDirection[1] = char(0x02);
    QTest::newRow("own direction is no frame")
        << ByteArrayList{ourDirection} << ByteArrayList{} << ourDirection;
    QByteArray typeSix = result;
    typeSix[4] = char(6);
    QTest::newRow("type 6 is no frame") << ByteArrayList{typeSix} << ByteArrayList{} << typeSix;
    QTest::newRow("a lone 9-byte frame is taken at once")
        << ByteArrayList{empty} << ByteArrayList{empty} << QByteArray();
    // The "FA 01 11" kept from the first reception is dropped when the frame that follows it is
    // taken, so nothing is left.
    QTest::newRow("9-byte frame ending a reception")
        << ByteArrayList{hexBytes("FA 01"), hexBytes("11") + empty} << ByteArrayList{empty} << QByteArray();
    QTest::newRow("frame in the middle of a reception")
        << ByteArrayList{hexBytes("11 22 33") + empty + hexBytes("44 55")} << ByteArrayList{empty}
        << hexBytes("44 55");
    for (int len = 0; len < 9; ++len) {
        // Lengths below a frame's own size, padded so the scan reaches them.
        QByteArray shortLen = hexBytes("FA 01 00") + char(len) + hexBytes("01 00 81 00 FB 00 00");
        QTest::newRow(qPrintable(QStringLiteral("length %1 never taken").arg(len)))
            << ByteArrayList{shortLen} << ByteArrayList{} << shortLen;
    }
    // The payload is length - 9 bytes, so the whole frame is exactly `length` bytes long; 4096 is
    // the longest length that is taken.
    const auto longest = [](int length) { return peerFrame(LINK_DATA, 0x91, QByteArray(length - 9, '\x05')); };
    QTest::newRow("longest frame split across two reads")
        << ByteArrayList{longest(4096).left(3000), longest(4096).mid(3000)} << ByteArrayList{longest(4096)}
        << QByteArray();
    // Nothing is taken, and only the last 4096 bytes stay buffered, so the buffer never grows past
    // the longest frame.
    QTest::newRow("one byte over the longest frame")
        << ByteArrayList{longest(4097)} << ByteArrayList{} << longest(4097).right(4096);
    QTest::newRow("5000-byte frame split across two reads")
        << ByteArrayList{longest(5000).left(4000), longest(5000).mid(4000)} << ByteArrayList{}
        << longest(5000).right(4096);
    // A length of 0xFFFF lies far beyond the 11 bytes held, so the bytes wait for more data rather
    // than being judged.
    QTest::newRow("length past the buffer waits")
        << ByteArrayList{hexBytes("FA 01 FF FF 03 00 81 00 00 00 00")} << ByteArrayList{}
        << hexBytes("FA 01 FF FF 03 00 81 00 00 00 00");
}

void TestLinkFrame::readsFrames()
{
    QFETCH(ByteArrayList, receptions);
    QFETCH(ByteArrayList, taken);
    QFETCH(QByteArray, left);

    // The buffer lives across the read() calls, which is how a frame split over two receptions is
    // joined.
    QByteArray buffer;
    ByteArrayList dispatched;
    for (const QByteArray &r : receptions)
        LinkFrame::read(r, buffer, [&](const QByteArray &f) { dispatched << f; });
    QCOMPARE(dispatched, taken);
    QCOMPARE(buffer.toHex(' '), left.toHex(' '));
}

void TestLinkFrame::logsCheckOutcome()
{
    const QByteArray good = peerFrame(LINK_ACK, 0x81, hexBytes("00"));
    QByteArray buffer;
    LinkLog log("test");
    LinkFrame::read(peerFrame(LINK_ACK, 0x81, hexBytes("03"), 0, 1), buffer, [](const QByteArray &) {}, &log);
    // The spoilt frame is checked once and fails its check, and it stays in the buffer.
    QCOMPARE(LogCapture::count("check err"), 1);
    // The spoilt frame is examined again at the next reception, then dropped with the good one.
    LinkFrame::read(good, buffer, [](const QByteArray &) {}, &log);
    QCOMPARE(LogCapture::count("check err"), 2);
    QCOMPARE(LogCapture::count("check true"), 1);
    // curData shows the frame that was taken, and tmpData shows what is left buffered after it,
    // which is empty here.
    QVERIFY(LogCapture::contains("curData:  \"" + good.toHex() + "\""));
    QVERIFY(LogCapture::contains("tmpData:  \"\""));
    QVERIFY(buffer.isEmpty());
}

// Every received byte is taken in a frame, dropped as noise or still kept;
// the noise is summed up, not logged read by read.
void TestLinkFrame::randomBytesStayWithinCap()
{
    // The fixed seed makes every run feed the same bytes.
    QRandomGenerator random(20240601);
    QByteArray buffer;
    LinkLog log("test");
    qint64 framed = 0;
    const auto count = [&](const QByteArray &f) { framed += f.size(); };
    qint64 fed = 0;
    while (fed < 1024 * 1024) {
        QByteArray chunk(int(random.bounded(1, 3000)), Qt::Uninitialized);
        for (char &c : chunk)
            c = char(random.bounded(256));
        // Now and then a frame head that claims the longest length.
        if (random.bounded(8) == 0)
            chunk.append(hexBytes("FA 01 FF FF 04 00 91"));
        // And now and then a frame.
        if (random.bounded(4) == 0)
            chunk.append(peerFrame(LINK_DATA, 0x91, QByteArray(int(random.bounded(200)), '\x05')));
        LinkFrame::read(chunk, buffer, count, &log);
        fed += chunk.size();
        // The bound must hold after every read, not only at the end.
        QVERIFY(buffer.size() <= LinkFrame::kMaxBufferedBytes);
    }
    QVERIFY(framed > 0);
    QVERIFY(!LogCapture::contains("dropped"));
    log.endPeriod();
    const QStringList summary = LogCapture::all().filter("received bytes dropped as noise");
    QCOMPARE(summary.size(), 1);
    QVERIFY2(summary.first().startsWith("test link in 60 s: "), qPrintable(summary.first()));
    // Word 5 of "test link in 60 s: N ..." is N, the count of bytes dropped. Dropped bytes plus
    // framed bytes plus bytes still buffered must equal every byte fed.
    QCOMPARE(summary.first().section(' ', 5, 5).toLongLong() + framed + buffer.size(), fed);

    // The link recovers: the next good frame is taken.
    const QByteArray good = peerFrame(LINK_DATA, 0x91, QByteArray(300, '\x05'));
    QByteArray last;
    // The trailing 00 could start nothing yet, so it stays in the buffer.
    LinkFrame::read(good + hexBytes("00"), buffer, [&](const QByteArray &f) { last = f; });
    QCOMPARE(last, good);
    QCOMPARE(buffer, hexBytes("00"));
}

// A frame or a buffer of any size shows in a line as its first bytes and its length.
void TestLinkFrame::boundsDumps()
{
    // 2991 payload bytes plus 9 bytes of framing make the 3000 bytes the dump line names.
    const QByteArray big = peerFrame(LINK_DATA, 0x91, QByteArray(2991, '\x05'));
    QByteArray buffer;
    LinkLog log("test");
    int taken = 0;
    LinkFrame::read(big + QByteArray(1000, '\x11'), buffer, [&](const QByteArray &) { ++taken; }, &log);
    QCOMPARE(taken, 1);
    const QString head = QString::fromLatin1(big.left(LinkLog::kDumpBytes).toHex());
    QVERIFY(LogCapture::contains("curData:  \"" + head + "... (3000 bytes)\""));
    // The 1000 trailing 0x11 bytes stay buffered, and their dump shows "11" repeated kDumpBytes
    // times, followed by the length.
    QVERIFY(LogCapture::contains("tmpData:  \"" + QString(2 * LinkLog::kDumpBytes, '1') + "... (1000 bytes)\""));
    // A buffer of exactly kDumpBytes is shown whole, with no "..." and no length.
    QCOMPARE(LinkLog::dump(big.left(LinkLog::kDumpBytes)), big.left(LinkLog::kDumpBytes).toHex());
    for (const QString &line : LogCapture::all())
        QVERIFY2(line.size() < 120, qPrintable(line));
}

// Spoilt frames are examined again at every reception: their lines stop at
// the period's budget, and the period's end says how many were held back.
void TestLinkFrame::capsLinesPerPeriod()
{
    QByteArray spoilt;
    // Each spoilt frame has a one-byte payload, so it is 10 bytes long, and 1200 bytes hold 120 of
    // them.
    for (int i = 0; i < 400; ++i)
        spoilt += peerFrame(LINK_ACK, 0x81, hexBytes("03"), 0, 1);
    QByteArray buffer;
    LinkLog log("test");
    for (int i = 0; i < 3; ++i)
        LinkFrame::read(spoilt.left(1200), buffer, [](const QByteArray &) {}, &log);
    // 120 + 240 + 360 spoilt frames examined, two lines each.
    QCOMPARE(LogCapture::count("check"), LinkLog::kLinesPerPeriod);
    log.endPeriod();
    // The spoilt frames stay buffered and are not dropped, so the noise count is 0. Of the 720 × 2
    // = 1440 lines, the first kLinesPerPeriod are logged and the rest are reported as held back.
    QVERIFY(LogCapture::contains(QStringLiteral("test link in 60 s: 0 received bytes dropped as noise, %1 lines not "
                                                "logged, beyond the first %2")
                                     .arg(2 * 720 - LinkLog::kLinesPerPeriod)
                                     .arg(LinkLog::kLinesPerPeriod)));

    // The next period starts with a full budget; a reception not logged at all is not counted.
    LogCapture::clear();
    // Clearing the buffer throws away the 360 spoilt frames, so the next read sees only the good
    // frame.
    buffer.clear();
    const QByteArray good = peerFrame(LINK_ACK, 0x81, hexBytes("00"));
    LinkFrame::read(good, buffer, [](const QByteArray &) {}, &log);
    QVERIFY(LogCapture::contains("check true"));
    log.setVerbose(false);
    // With verbose logging off, the 120 spoilt frames are dropped together with the good frame as
    // 1200 noise bytes, and no line is counted as held back.
    LinkFrame::read(spoilt.left(1200) + good, buffer, [](const QByteArray &) {}, &log);
    log.endPeriod();
    // Both "check" lines come from the read at 501, before verbose logging was turned off.
    QCOMPARE(LogCapture::count("check"), 2);
    QVERIFY(LogCapture::contains("test link in 60 s: 1200 received bytes dropped as noise, 0 lines not logged"));
}

QTEST_GUILESS_MAIN(TestLinkFrame)
#include "tst_linkframe.moc"
