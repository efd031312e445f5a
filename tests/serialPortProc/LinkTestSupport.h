#ifndef LINKTESTSUPPORT_H
#define LINKTESTSUPPORT_H

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

// A frame as a peer sends it (direction 0x01), with a correct check unless
// `checkDelta` spoils it.
inline QByteArray peerFrame(quint8 type, quint8 cmd, const QByteArray &payload = QByteArray(), quint8 seq = 0,
                            int checkDelta = 0, quint8 end = 0xFB)
{
    const int length = payload.size() + 9;
    QByteArray f;
    f.append(char(0xFA)).append(char(0x01)).append(char(length >> 8)).append(char(length & 0xFF));
    f.append(char(type)).append(char(seq)).append(char(cmd)).append(payload);
    unsigned sum = 0;
    for (char c : f)
        sum += quint8(c);
    f.append(char((sum + unsigned(checkDelta)) & 7));
    f.append(char(end));
    return f;
}

inline QByteArray hexBytes(const char *hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// Collects the process's diagnostic lines in memory, from any thread.
class LogCapture
{
public:
    static void install()
    {
        clear();
        qInstallMessageHandler(handler);
    }
    static void uninstall() { qInstallMessageHandler(nullptr); }
    static void clear()
    {
        QMutexLocker lock(&mutex());
        lines().clear();
    }
    static QStringList all()
    {
        QMutexLocker lock(&mutex());
        return lines();
    }
    static int count(const QString &text)
    {
        int n = 0;
        for (const QString &line : all())
            n += line.contains(text) ? 1 : 0;
        return n;
    }
    static bool contains(const QString &text) { return count(text) > 0; }

private:
    static void handler(QtMsgType, const QMessageLogContext &, const QString &msg)
    {
        QMutexLocker lock(&mutex());
        lines().append(msg);
    }
    static QMutex &mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
};

#endif
