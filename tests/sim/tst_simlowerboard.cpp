#include "sim/BoardLinkCodec.h"
#include "sim/LowerBoard.h"

#include <QtTest>

namespace {

// A control frame as the program writes it.
QByteArray control(quint8 command, const QByteArray &payload, quint8 sequence = 0)
{
    QByteArray f;
    const int length = payload.size() + 9;
    f.append(char(0xFA)).append(char(0x02)).append(char(length >> 8)).append(char(length & 0xFF));
    f.append(char(1)).append(char(sequence)).append(char(command)).append(payload);
    unsigned sum = 0;
    for (char c : f)
        sum += quint8(c);
    f.append(char(sum & 7u)).append(char(0xFB));
    return f;
}

// The board's answer split into frames, as the program's reader takes them.
QList<QByteArray> framesOf(QByteArray bytes)
{
    return BoardLinkCodec::take(&bytes, BoardLinkCodec::kFromBoard);
}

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
};

void TestSimLowerBoard::answersEachCommand_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("ackCode");
    QTest::addColumn<QByteArray>("result"); // empty: no result frame

    QTest::newRow("query") << 0x81 << QByteArray() << 0 << QByteArray::fromHex("00010100");
    QTest::newRow("no-result command") << 0x78 << QByteArray() << 0 << QByteArray();
    QTest::newRow("stop test") << 0x92 << QByteArray() << 0 << QByteArray::fromHex("00");
    QTest::newRow("block temperature in tenths") << 0x87 << QByteArray::fromHex("01") << 0 << QByteArray::fromHex("03ae");
    QTest::newRow("board temperature") << 0x87 << QByteArray::fromHex("05") << 0 << QByteArray::fromHex("00fa");
    QTest::newRow("fan test") << 0x80 << QByteArray::fromHex("0205") << 0 << QByteArray::fromHex("00");
    QTest::newRow("fan test, no such fan") << 0x80 << QByteArray::fromHex("0405") << 0 << QByteArray::fromHex("ff");
    QTest::newRow("switch test") << 0x84 << QByteArray::fromHex("03") << 0 << QByteArray::fromHex("00");
    QTest::newRow("ADC test") << 0x95 << QByteArray::fromHex("0203") << 0 << QByteArray::fromHex("016a");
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
    const QList<QByteArray> led = framesOf(board.receive(control(0x85, QByteArray::fromHex("0102"))));
    QCOMPARE(BoardLinkCodec::payload(led.last()), QByteArray::fromHex("00010207"));
    const QList<QByteArray> pd = framesOf(board.receive(control(0x85, QByteArray::fromHex("0203"))));
    QCOMPARE(BoardLinkCodec::payload(pd.last()), QByteArray::fromHex("00020304"));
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
    for (int offset = 0; offset < image.size(); offset += 512) {
        QByteArray p;
        p.append(char(1)).append(char(offset >> 8)).append(char(offset & 0xFF));
        p.append(image.mid(offset, 512).leftJustified(512, char(0xFF)));
        const QList<QByteArray> frames = framesOf(board.receive(control(0x98, p, quint8(offset / 512))));
        QCOMPARE(BoardLinkCodec::sequence(frames.last()), quint8(offset / 512)); // the block it took
        QCOMPARE(BoardLinkCodec::payload(frames.last()), QByteArray::fromHex("0100"));
    }
    auto check = [&](quint32 sum) {
        QByteArray p(1, char(1));
        for (int i = 3; i >= 0; --i)
            p.append(image.at(8192 + i));
        p.append(char(image.size() >> 8)).append(char(image.size() & 0xFF));
        for (int s = 24; s >= 0; s -= 8)
            p.append(char((sum >> s) & 0xFF));
        return BoardLinkCodec::payload(framesOf(board.receive(control(0x99, p))).last());
    };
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
    QVERIFY(board.receive(QByteArray::fromHex("00fa13") + frame.left(5)).isEmpty());
    QCOMPARE(framesOf(board.receive(frame.mid(5))).size(), 2);
    // A frame with a wrong check is not answered; the good one after it is.
    QByteArray bad = control(0x81, QByteArray());
    bad[bad.size() - 2] = char((bad.at(bad.size() - 2) + 1) & 7);
    QCOMPARE(framesOf(board.receive(bad + control(0x81, QByteArray()))).size(), 2);
}

QTEST_GUILESS_MAIN(TestSimLowerBoard)
#include "tst_simlowerboard.moc"
