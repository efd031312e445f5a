/*
 * Drives the simulated lower board with control frames built byte by byte, and checks the frames
 * it answers with once the codec has split them. Each test makes its own LowerBoard with probe as
 * its temperature source and feeds it through receive(), whose return value holds the immediate
 * answer. Later answers, such as delayed scripted results and timing-sequence reports, come only
 * through the unsolicited signal. A QSignalSpy collects them and unsolicited() turns them into
 * frames. Rules can be set directly, parsed from JSON text, or taken from a file named with
 * setRuleFile, whose contents and removal affect later commands.
 */
#include "sim/BoardLinkCodec.h"
#include "sim/LowerBoard.h"
#include "sim/TimingSequence.h"
#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A control frame as the program writes it.
QByteArray control(quint8 command, const QByteArray &payload, quint8 sequence = 0)
{
    QByteArray f;
    // The length counts the whole frame: seven header bytes, the payload and the two trailing
    // bytes. An empty payload gives 9, and a firmware block of 3 + 512 bytes gives 524.
    const int length = payload.size() + 9;
    f.append(char(0xFA)).append(char(0x02)).append(char(length >> 8)).append(char(length & 0xFF));
    f.append(char(1)).append(char(sequence)).append(char(command)).append(payload);
    // The check is the byte sum of everything before it, cut to its low three bits, so it is 0 to
    // 7. For an empty 0x92 with sequence 0 the sum is 0xFA+0x02+0x00+0x09+0x01+0x00+0x92 = 408,
    // giving 0.
    unsigned sum = 0;
    for (char c : f)
        sum += quint8(c);
    f.append(char(sum & 7u)).append(char(0xFB));
    return f;
}

// The board's answer split into frames, as the program's reader takes them.
QList<QByteArray> framesOf(QByteArray bytes)
{
    // take() is given a pointer to the buffer, so it works on this copy and the caller's bytes
    // stay as they were.
    return BoardLinkCodec::take(&bytes, BoardLinkCodec::kFromBoard);
}

// Temperature source for each board: sensor 1 reads 94.24 and every other sensor reads 25.0.
double probe(int sensor)
{
    return sensor == 1 ? 94.24 : 25.0;
}

} // namespace

class TestSimLowerBoard : public QObject
{
    Q_OBJECT

private slots:
    void answersEachCommand_data();
    void answersEachCommand();
    void readsBackWhatWasSet();
    void takesFirmwareAndChecksIt();
    void waitsForWholeFramesAmongNoise();
    void answersAsScripted_data();
    void answersAsScripted();
    void answersLateWhenScripted();
    void takesRulesFromAFile();
    void runsTheTimingSequenceToItsEnd();
    void reportsABadSequenceFile_data();
    void reportsABadSequenceFile();
    void stopEndsTheSequence();

private:
    // Frames the board sends on its own until `count` have come.
    static QList<QByteArray> unsolicited(QSignalSpy &spy, int count, int timeoutMs = 10000);
};

// Each round waits on the spy with whatever is left of the timeout, drains every captured
// emission's first argument into one buffer and splits it into frames. It stops at count frames or
// on timeout, so callers check the returned size.
QList<QByteArray> TestSimLowerBoard::unsolicited(QSignalSpy &spy, int count, int timeoutMs)
{
    QByteArray bytes;
    QList<QByteArray> frames;
    QElapsedTimer waited;
    waited.start();
    while (frames.size() < count && waited.elapsed() < timeoutMs) {
        if (spy.isEmpty() && !spy.wait(timeoutMs - int(waited.elapsed())))
            break;
        while (!spy.isEmpty())
            bytes += spy.takeFirst().at(0).toByteArray();
        frames += framesOf(bytes);
        bytes.clear();
    }
    return frames;
}

// The ack code is 0 for every known command, even with a bad payload. An unknown command gets the
// board's illegal-command code and no result frame.
void TestSimLowerBoard::answersEachCommand_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("ackCode");
    QTest::addColumn<QByteArray>("result"); // empty: no result frame

    QTest::newRow("query") << 0x81 << QByteArray() << 0 << QByteArray::fromHex("00010100");
    QTest::newRow("no-result command") << 0x78 << QByteArray() << 0 << QByteArray();
    QTest::newRow("stop test") << 0x92 << QByteArray() << 0 << QByteArray::fromHex("00");
    // probe gives 94.24 for sensor 1, reported in tenths as 942, which is 0x03ae.
    QTest::newRow("block temperature in tenths") << 0x87 << QByteArray::fromHex("01") << 0 << QByteArray::fromHex("03ae");
    // Sensor 5 falls to probe's 25.0, which is 250 tenths, or 0x00fa.
    QTest::newRow("board temperature") << 0x87 << QByteArray::fromHex("05") << 0 << QByteArray::fromHex("00fa");
    QTest::newRow("fan test") << 0x80 << QByteArray::fromHex("0205") << 0 << QByteArray::fromHex("00");
    QTest::newRow("fan test, no such fan") << 0x80 << QByteArray::fromHex("0405") << 0 << QByteArray::fromHex("ff");
    QTest::newRow("switch test") << 0x84 << QByteArray::fromHex("03") << 0 << QByteArray::fromHex("00");
    QTest::newRow("ADC test") << 0x95 << QByteArray::fromHex("0203") << 0 << QByteArray::fromHex("016a");
    // Without its sensor byte the temperature query is still acknowledged with 0, but its result
    // is the single code 03 rather than a reading.
    QTest::newRow("wrong length") << 0x87 << QByteArray() << 0 << QByteArray::fromHex("03");
    QTest::newRow("unknown command") << 0x55 << QByteArray() << int(LowerBoard::kAckIllegalCommand) << QByteArray();
}

void TestSimLowerBoard::answersEachCommand()
{
    QFETCH(int, command);
    QFETCH(QByteArray, payload);
    QFETCH(int, ackCode);
    QFETCH(QByteArray, result);
    LowerBoard board(probe);
    // A single receive() call returns the acknowledgement and, when there is one, the result frame
    // after it.
    const QList<QByteArray> frames = framesOf(board.receive(control(quint8(command), payload, 7)));
    QCOMPARE(frames.size(), result.isEmpty() ? 1 : 2);
    QCOMPARE(BoardLinkCodec::type(frames[0]), quint8(BoardLinkCodec::Acknowledge));
    QCOMPARE(BoardLinkCodec::command(frames[0]), quint8(command));
    QCOMPARE(BoardLinkCodec::payload(frames[0]), QByteArray(1, char(ackCode)));
    if (!result.isEmpty()) {
        QCOMPARE(BoardLinkCodec::type(frames[1]), quint8(BoardLinkCodec::Result));
        QCOMPARE(BoardLinkCodec::command(frames[1]), quint8(command));
        QCOMPARE(BoardLinkCodec::payload(frames[1]), result);
    }
}

void TestSimLowerBoard::readsBackWhatWasSet()
{
    LowerBoard board(probe);
    board.receive(control(0x88, QByteArray::fromHex("0207"))); // LED 2 to level 7
    board.receive(control(0x89, QByteArray::fromHex("0304"))); // photodiode 3 to gain 4
    // Read-back 0x85 names a kind (1 for the LED set by 0x88, 2 for the photodiode set by 0x89)
    // and an index. The result is status 00, the kind and index echoed, then the stored value: 00
    // 01 02 07 for LED 2 at level 7.
    const QList<QByteArray> led = framesOf(board.receive(control(0x85, QByteArray::fromHex("0102"))));
    QCOMPARE(BoardLinkCodec::payload(led.last()), QByteArray::fromHex("00010207"));
    const QList<QByteArray> pd = framesOf(board.receive(control(0x85, QByteArray::fromHex("0203"))));
    QCOMPARE(BoardLinkCodec::payload(pd.last()), QByteArray::fromHex("00020304"));
    // Level 0x0b is refused with ff in the result frame, while level 7 above was taken.
    const QList<QByteArray> refused = framesOf(board.receive(control(0x88, QByteArray::fromHex("020b"))));
    QCOMPARE(BoardLinkCodec::payload(refused.last()), QByteArray::fromHex("ff"));
}

void TestSimLowerBoard::takesFirmwareAndChecksIt()
{
    // 9000 bytes: 18 blocks, the last one padded, and the quoted word at 8192 inside.
    QByteArray image(9000, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char((i * 7 + 3) & 0xFF);
    LowerBoard board(probe);
    // Blocks go at offsets 0, 512, …, 8704, so there are 18 of them. The last one holds 296 image
    // bytes padded with 0xFF to 512, and its offset 8704 is sent as 0x22 0x00. Each block's
    // sequence is its index, 0 to 17.
    for (int offset = 0; offset < image.size(); offset += 512) {
        QByteArray p;
        p.append(char(1)).append(char(offset >> 8)).append(char(offset & 0xFF));
        p.append(image.mid(offset, 512).leftJustified(512, char(0xFF)));
        const QList<QByteArray> frames = framesOf(board.receive(control(0x98, p, quint8(offset / 512))));
        QCOMPARE(BoardLinkCodec::sequence(frames.last()), quint8(offset / 512)); // the block it took
        QCOMPARE(BoardLinkCodec::payload(frames.last()), QByteArray::fromHex("0100"));
    }
    // The check payload is a leading 1, the four bytes from 8192 in reverse order, the size 9000
    // as 0x23 0x28, and the sum as four big-endian bytes.
    auto check = [&](quint32 sum) {
        QByteArray p(1, char(1));
        for (int i = 3; i >= 0; --i)
            p.append(image.at(8192 + i));
        p.append(char(image.size() >> 8)).append(char(image.size() & 0xFF));
        for (int s = 24; s >= 0; s -= 8)
            p.append(char((sum >> s) & 0xFF));
        return BoardLinkCodec::payload(framesOf(board.receive(control(0x99, p))).last());
    };
    // The sum covers only the 9000 image bytes, not the 0xFF padding of the last block.
    quint32 sum = 0;
    for (char c : image)
        sum += quint8(c);
    QCOMPARE(check(sum), QByteArray::fromHex("0100"));
    QCOMPARE(check(sum + 1), QByteArray::fromHex("0101")); // asks for the upload again
}

void TestSimLowerBoard::waitsForWholeFramesAmongNoise()
{
    LowerBoard board(probe);
    const QByteArray frame = control(0x92, QByteArray());
    // The noise includes 0xFA, the byte every frame starts with, so a false start must be dropped
    // without losing the real frame that follows. Half a frame gets no answer until the rest
    // comes.
    QVERIFY(board.receive(QByteArray::fromHex("00fa13") + frame.left(5)).isEmpty());
    QCOMPARE(framesOf(board.receive(frame.mid(5))).size(), 2);
    // A frame with a wrong check is not answered; the good one after it is.
    QByteArray bad = control(0x81, QByteArray());
    // Adding 1 and keeping three bits always changes the check; for example 7 becomes 0.
    bad[bad.size() - 2] = char((bad.at(bad.size() - 2) + 1) & 7);
    // Two frames means only the good query was answered, with its ack and result.
    QCOMPARE(framesOf(board.receive(bad + control(0x81, QByteArray()))).size(), 2);
}

void TestSimLowerBoard::answersAsScripted_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("ackCode");
    QTest::addColumn<QByteArray>("result"); // "none": no result frame

    // Scripted value 253 replaces probe's reading and is sent as 0x00fd.
    QTest::newRow("value of a temperature") << 0x87 << QByteArray::fromHex("01") << QByteArray(R"({"value": 253})") << 0
                                            << QByteArray::fromHex("00fd");
    // A read's scripted value goes after status 00 and the echoed kind and index, so 200 gives
    // 000202c8.
    QTest::newRow("value of a read") << 0x85 << QByteArray::fromHex("0202") << QByteArray(R"({"value": 200})") << 0
                                     << QByteArray::fromHex("000202c8");
    QTest::newRow("result code") << 0x80 << QByteArray::fromHex("0105") << QByteArray(R"({"result": 4})") << 0
                                 << QByteArray::fromHex("04");
    // The payload text is hex, so "12" becomes the single result byte 0x12.
    QTest::newRow("short payload") << 0x95 << QByteArray::fromHex("0102") << QByteArray(R"({"payload": "12"})") << 0
                                   << QByteArray::fromHex("12");
    QTest::newRow("never") << 0x84 << QByteArray::fromHex("01") << QByteArray(R"({"never": true})") << 0
                           << QByteArray("none");
    QTest::newRow("negative acknowledgement") << 0x88 << QByteArray::fromHex("0105") << QByteArray(R"({"nak": 3})")
                                              << 3 << QByteArray("none");
}

void TestSimLowerBoard::answersAsScripted()
{
    QFETCH(int, command);
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, json);
    QFETCH(int, ackCode);
    QFETCH(QByteArray, result);
    QHash<int, LowerBoard::Rule> rules;
    QString error;
    // Keys here are the command in decimal. takesRulesFromAFile uses 0x-prefixed keys for the same
    // commands.
    QVERIFY2(LowerBoard::parseRules("{\"" + QByteArray::number(command) + "\": " + json + "}", &rules, &error),
             qPrintable(error));
    LowerBoard board(probe);
    board.setRule(quint8(command), rules.value(command));
    const QList<QByteArray> frames = framesOf(board.receive(control(quint8(command), payload)));
    QCOMPARE(BoardLinkCodec::payload(frames.first()), QByteArray(1, char(ackCode)));
    if (result == "none") {
        QCOMPARE(frames.size(), 1);
    } else {
        QCOMPARE(frames.size(), 2);
        QCOMPARE(BoardLinkCodec::payload(frames[1]), result);
    }
}

void TestSimLowerBoard::answersLateWhenScripted()
{
    LowerBoard board(probe);
    QSignalSpy spy(&board, &LowerBoard::unsolicited);
    LowerBoard::Rule rule;
    // delayMs holds the result back, and times lets the rule serve a single command.
    rule.delayMs = 300;
    rule.times = 1;
    board.setRule(0x84, rule);
    QCOMPARE(framesOf(board.receive(control(0x84, QByteArray::fromHex("02")))).size(), 1); // acknowledged only
    // The held-back result comes only through the unsolicited signal, with the switch test's usual
    // 00 payload.
    const QList<QByteArray> late = unsolicited(spy, 1);
    QCOMPARE(late.size(), 1);
    QCOMPARE(BoardLinkCodec::command(late[0]), quint8(0x84));
    QCOMPARE(BoardLinkCodec::payload(late[0]), QByteArray::fromHex("00"));
    // The rule served once.
    QCOMPARE(framesOf(board.receive(control(0x84, QByteArray::fromHex("02")))).size(), 2);
}

void TestSimLowerBoard::takesRulesFromAFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lowerboard.json"));
    LowerBoard board(probe);
    // The file is named before it exists, and rules written afterwards still govern the next
    // commands.
    board.setRuleFile(path);
    auto write = [&path](const QByteArray &text) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(R"({"0x87": {"value": 300}, "0x84": {"nak": 2}})");
    // Scripted value 300 is sent as 0x012c.
    QCOMPARE(BoardLinkCodec::payload(framesOf(board.receive(control(0x87, QByteArray::fromHex("02")))).last()),
             QByteArray::fromHex("012c"));
    // With a nak rule the acknowledgement is the last and only frame, carrying code 2.
    QCOMPARE(BoardLinkCodec::payload(framesOf(board.receive(control(0x84, QByteArray::fromHex("02")))).last()),
             QByteArray::fromHex("02"));
    // A bad file is refused whole; removing the file ends the rules.
    QHash<int, LowerBoard::Rule> rules;
    QString error;
    // The misspelled key makes parsing fail.
    QVERIFY(!LowerBoard::parseRules(R"({"0x87": {"vaule": 1}})", &rules, &error));
    QFile::remove(path);
    // With the file gone, sensor 5 reads probe's 25.0 again, which is 0x00fa.
    QCOMPARE(BoardLinkCodec::payload(framesOf(board.receive(control(0x87, QByteArray::fromHex("05")))).last()),
             QByteArray::fromHex("00fa"));
}

void TestSimLowerBoard::runsTheTimingSequenceToItsEnd()
{
    // The Clock scale is raised for this sequence and set back to 0 on the last line.
    Clock::setScale(10);
    // Step durations 20 + 30 + 10 give the run time 60, which is 0x3c.
    const QList<TimingSequence::Step> steps = {{950, 20}, {600, 30}, {720, 10}};
    const QByteArray file = TimingSequence::build(steps);
    // The program reads the run time 22 bytes before the end.
    const QByteArray record = file.mid(file.size() - 22, 12);
    QCOMPARE(record.mid(7, 3), QByteArray::fromHex("00003c"));
    // Byte 10 is the record's own check over its first ten bytes, the same rule control() uses.
    QCOMPARE(quint8(record.at(10)), BoardLinkCodec::check(record.left(10)));

    LowerBoard board(probe);
    QSignalSpy spy(&board, &LowerBoard::unsolicited);
    // The file comes in two pieces: the first gets no answer, and the whole file is acknowledged
    // once with code 0.
    QVERIFY(board.receive(file.left(30)).isEmpty());
    const QList<QByteArray> ack = framesOf(board.receive(file.mid(30)));
    QCOMPARE(ack.size(), 1);
    QCOMPARE(BoardLinkCodec::type(ack[0]), quint8(BoardLinkCodec::Acknowledge));
    QCOMPARE(BoardLinkCodec::payload(ack[0]), QByteArray(1, '\0'));
    QVERIFY(board.sequenceRunning());

    // Three Data reports with 0x91 come, one per step, then a Result 0x93 with 01 when the run
    // ends.
    const QList<QByteArray> reports = unsolicited(spy, 4);
    QCOMPARE(reports.size(), 4);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(BoardLinkCodec::type(reports[i]), quint8(BoardLinkCodec::Data));
        QCOMPARE(BoardLinkCodec::command(reports[i]), quint8(0x91));
    }
    QCOMPARE(BoardLinkCodec::type(reports[3]), quint8(BoardLinkCodec::Result));
    QCOMPARE(BoardLinkCodec::command(reports[3]), quint8(0x93));
    QCOMPARE(BoardLinkCodec::payload(reports[3]), QByteArray::fromHex("01"));
    QVERIFY(!board.sequenceRunning());
    Clock::setScale(0);
}

void TestSimLowerBoard::reportsABadSequenceFile_data()
{
    const QList<TimingSequence::Step> steps = {{950, 20}, {600, 30}};
    const QByteArray good = TimingSequence::build(steps);
    QTest::addColumn<QByteArray>("file");
    // Run time 51 is given while the steps sum to 50.
    QTest::newRow("run time differs from the steps") << TimingSequence::build(steps, 51);
    // The head is 11 bytes and each step frame is 14, so bytes 11 to 24 are the first step.
    QByteArray missing = good;
    missing.remove(11, 14); // the first step frame
    QTest::newRow("a step missing") << missing;
    QTest::newRow("cut short") << good.left(good.size() - 10);
    // Skipping the head and both steps leaves only the file's end.
    QTest::newRow("end without head") << good.mid(11 + 2 * 14);
}

void TestSimLowerBoard::reportsABadSequenceFile()
{
    QFETCH(QByteArray, file);
    LowerBoard board(probe);
    QSignalSpy spy(&board, &LowerBoard::unsolicited);
    board.receive(file);
    // Every faulty file must end in one 0x93 report with code 02, allowed up to five times
    // kSequenceArrivalMs to arrive.
    const QList<QByteArray> reports = unsolicited(spy, 1, LowerBoard::kSequenceArrivalMs * 5);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(BoardLinkCodec::command(reports[0]), quint8(0x93));
    QCOMPARE(BoardLinkCodec::payload(reports[0]), QByteArray::fromHex("02"));
    QVERIFY(!board.sequenceRunning());
}

void TestSimLowerBoard::stopEndsTheSequence()
{
    LowerBoard board(probe);
    QSignalSpy spy(&board, &LowerBoard::unsolicited);
    // A single step of 100000 keeps the sequence running far longer than this test.
    board.receive(TimingSequence::build({{950, 100000}}));
    QVERIFY(board.sequenceRunning());
    const QList<QByteArray> frames = framesOf(board.receive(control(0x92, QByteArray())));
    QCOMPARE(frames.size(), 2);
    QCOMPARE(BoardLinkCodec::command(frames[1]), quint8(0x92));
    QVERIFY(!board.sequenceRunning());
    // After the stop, no report may still come within 200 ms.
    QTest::qWait(200);
    QCOMPARE(spy.count(), 0);
}

QTEST_GUILESS_MAIN(TestSimLowerBoard)
#include "tst_simlowerboard.moc"
