/*
 * Implements the C driver functions over one file descriptor shared by all of them and guarded by
 * one mutex. Each command builds its ESC/POS bytes with cmd, takes the lock in sendCommand and
 * writes through writeAll. writeAll waits on poll, so a stalled port fails after the write timeout
 * instead of blocking. Status queries hold the lock across the request and its one-byte reply, so
 * another thread's bytes cannot come between them. Sprt_serial_open must succeed first; until then
 * every command fails.
 */
#include "print/ThermalPrinterApi.h"

#include "platform/SysRoot.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cerrno>
#include <fcntl.h>
#include <initializer_list>
#include <mutex>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Lead bytes of the ESC/POS commands built below.
constexpr char ESC = 0x1B;
constexpr char GS = 0x1D;
constexpr char FS = 0x1C;
constexpr char DLE = 0x10;
constexpr char EOT = 0x04;

// A bitmap goes out as separate GS v 0 commands of at most 128 rows. At 384 dots a row is 48
// bytes, so a full band carries 6144 bytes of image.
constexpr int kRasterBandRows = 128;
constexpr int kMidGrey = 128;
// Feed and cut counts travel in one byte, hence the 0 to 255 limit.
constexpr int kMaxFeedLines = 255;
// Positions travel as two bytes, low first.
constexpr int kMaxPosition = 0xFFFF;

// A real-time status byte always has bit 1 and bit 4 set and bits 0 and 7 clear.
constexpr int kStatusFixedMask = 0x93;
constexpr int kStatusFixedBits = 0x12;

// Bits of each real-time status byte that mean the printer cannot print.
struct StatusType
{
    int type;
    int notReadyBits;
};
const StatusType kStatusTypes[] = {
    {1, 0x08},        // off line
    {2, 0x04 | 0x20 | 0x40},   // cover open, stopped for paper end, error
    {3, 0x08 | 0x20 | 0x40},   // cutter, unrecoverable, auto-recoverable error
    {4, 0x60},        // paper roll out
};
// QueryErrState asks type 3, whose mask covers the cutter, unrecoverable and auto-recoverable
// error bits.
constexpr int kErrorStatusType = 3;

struct BaudRate
{
    int baud;
    speed_t speed;
};
// Only these rates are accepted; Sprt_set_speed returns -1 for any other number.
const BaudRate kBaudRates[] = {
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
};

struct DataBits
{
    int bits;
    tcflag_t flag;
};
const DataBits kDataBits[] = {{5, CS5}, {6, CS6}, {7, CS7}, {8, CS8}};

// QByteArray has no list constructor: QByteArray{27, '@'} would be 27 '@'.
QByteArray cmd(std::initializer_list<char> bytes)
{
    // Builds the array from the listed byte values, so zero bytes and values above 0x7F are kept
    // as written.
    return QByteArray(bytes.begin(), int(bytes.size()));
}

// Guards g_fd and the order of bytes on the wire. isTerminal, writeAll, readReplyByte, queryStatus
// and rasterBand do not lock; their callers must hold it.
std::mutex g_mutex;
// -1 while no port is open.
int g_fd = -1;

bool isTerminal()
{
    // A port that is not a terminal is used as it is, without termios settings.
    return g_fd >= 0 && isatty(g_fd);
}

// Loops until every byte is written. Each wait is bounded by kThermalWriteTimeoutMs, and an
// interrupted wait or write is retried. On failure, bytes already written stay sent.
bool writeAll(const QByteArray &bytes)
{
    if (g_fd < 0)
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        pollfd pfd{g_fd, POLLOUT, 0};
        const int ready = poll(&pfd, 1, kThermalWriteTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        // A poll timeout returns 0 here, so a port that stops accepting data for the whole timeout
        // fails the write.
        if (ready <= 0 || (pfd.revents & (POLLERR | POLLHUP | POLLNVAL)))
            return false;
        const ssize_t n = write(g_fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            return false;
        }
        done += n;
    }
    return true;
}

// One reply byte, or -1.
int readReplyByte()
{
    // A timeout, an error or end of input (a read of 0 bytes) all give -1.
    for (;;) {
        pollfd pfd{g_fd, POLLIN, 0};
        const int ready = poll(&pfd, 1, kThermalReplyTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0 || !(pfd.revents & POLLIN))
            return -1;
        unsigned char byte = 0;
        const ssize_t n = read(g_fd, &byte, 1);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        return n == 1 ? int(byte) : -1;
    }
}

// Example: type 2 with reply 0x16 passes the shape check, because 0x16 & 0x93 = 0x12. Then 0x16 &
// 0x64 is nonzero, so the result is 1 (not ready).
int queryStatus(int type)
{
    const StatusType *entry = nullptr;
    for (const StatusType &t : kStatusTypes) {
        if (t.type == type)
            entry = &t;
    }
    // An unknown type returns before anything is written to the port.
    if (!entry || !writeAll(cmd({DLE, EOT, char(type)})))
        return -1;
    const int reply = readReplyByte();
    // Input is not flushed before a query, so a reply that arrived late for an earlier query can
    // be read here. If it lacks the fixed bits, the result is -1.
    if (reply < 0 || (reply & kStatusFixedMask) != kStatusFixedBits)
        return -1;
    return (reply & entry->notReadyBits) ? 1 : 0;
}

int sendCommand(const QByteArray &bytes)
{
    // Holding the lock for the whole write keeps one command's bytes from interleaving with
    // another thread's.
    std::lock_guard<std::mutex> lock(g_mutex);
    return writeAll(bytes) ? 0 : -1;
}

// Builds one band: an 8-byte header, then one bit per pixel. Example: width 100 gives 13 bytes per
// row, header bytes 0D 00, and the last 4 bits of each row are zero. Pixel x = 10 sets byte 1 with
// mask 0x20.
QByteArray rasterBand(const QImage &gray, int top, int rows)
{
    const int width = gray.width();
    const int rowBytes = (width + 7) / 8;
    QByteArray band;
    band.reserve(8 + rowBytes * rows);
    band.append(GS).append('v').append('0').append(char(0));
    band.append(char(rowBytes & 0xFF)).append(char(rowBytes >> 8));
    band.append(char(rows & 0xFF)).append(char(rows >> 8));
    for (int y = top; y < top + rows; ++y) {
        const uchar *line = gray.constScanLine(y);
        QByteArray bits(rowBytes, '\0');
        for (int x = 0; x < width; ++x) {
            // Values below 128 become dots; 128 and lighter stay blank.
            if (line[x] < kMidGrey)
                bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        }
        band.append(bits);
    }
    return band;
}

} // namespace

extern "C" {

int Sprt_serial_open(const char *device)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // The previous port is closed before anything else, so a failed or null open leaves no port
    // open.
    if (g_fd >= 0) {
        close(g_fd);
        g_fd = -1;
    }
    if (!device)
        return -1;
    const QByteArray path = QFile::encodeName(SysRoot::path(QString::fromLocal8Bit(device)));
    // O_NONBLOCK makes reads and writes return at once, which lets writeAll and readReplyByte do
    // all their waiting in poll.
    const int fd = open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (isatty(fd)) {
        termios tio{};
        if (tcgetattr(fd, &tio) == 0) {
            // Raw mode passes every byte unchanged, with no line editing, echo or translation.
            // CLOCAL ignores modem lines and CREAD enables the receiver. If tcgetattr fails, the
            // port still opens with its current settings.
            cfmakeraw(&tio);
            tio.c_cflag |= CLOCAL | CREAD;
            tcsetattr(fd, TCSANOW, &tio);
        }
    }
    g_fd = fd;
    return 0;
}

int Sprt_set_speed(int baud)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_fd < 0)
        return -1;
    for (const BaudRate &rate : kBaudRates) {
        if (rate.baud != baud)
            continue;
        // A known rate on a port that is not a terminal returns 0 with nothing changed; an unknown
        // rate is still -1.
        if (!isTerminal())
            return 0;
        termios tio{};
        if (tcgetattr(g_fd, &tio) != 0)
            return -1;
        cfsetispeed(&tio, rate.speed);
        cfsetospeed(&tio, rate.speed);
        return tcsetattr(g_fd, TCSANOW, &tio) == 0 ? 0 : -1;
    }
    return -1;
}

int Sprt_set_parity(int dataBits, int stopBits, int parity)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_fd < 0)
        return -1;
    const DataBits *bits = nullptr;
    for (const DataBits &d : kDataBits) {
        if (d.bits == dataBits)
            bits = &d;
    }
    const char p = char(parity);
    const bool parityKnown = p == 'N' || p == 'n' || p == 'E' || p == 'e' || p == 'O' || p == 'o';
    // Arguments are checked even on a port that is not a terminal, so bad values give -1 there
    // too.
    if (!bits || (stopBits != 1 && stopBits != 2) || !parityKnown)
        return -1;
    if (!isTerminal())
        return 0;
    termios tio{};
    if (tcgetattr(g_fd, &tio) != 0)
        return -1;
    // Clears size, stop and parity bits first; 'N' or 'n' then leaves parity off.
    tio.c_cflag &= ~(CSIZE | CSTOPB | PARENB | PARODD);
    tio.c_cflag |= bits->flag;
    if (stopBits == 2)
        tio.c_cflag |= CSTOPB;
    if (p == 'E' || p == 'e')
        tio.c_cflag |= PARENB;
    else if (p == 'O' || p == 'o')
        tio.c_cflag |= PARENB | PARODD;
    return tcsetattr(g_fd, TCSANOW, &tio) == 0 ? 0 : -1;
}

int Sprt_serial_close(void)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_fd < 0)
        return -1;
    const int rc = close(g_fd);
    // g_fd is reset even if close failed, so the port counts as closed either way.
    g_fd = -1;
    return rc == 0 ? 0 : -1;
}

int POS_Control_ReSet(void)
{
    return sendCommand(cmd({ESC, '@'}));
}

int POS_Status_RTQueryTypeStatus(int type)
{
    // The lock spans the request and the reply read inside queryStatus.
    std::lock_guard<std::mutex> lock(g_mutex);
    return queryStatus(type);
}

int QueryErrState(void)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return queryStatus(kErrorStatusType);
}

int POS_Output_PrintBmpDirect(const char *path)
{
    if (!path)
        return -1;
    QImage image;
    // Decoding and scaling happen before the lock, so other commands are not held up by image
    // work.
    if (!image.load(SysRoot::path(QString::fromLocal8Bit(path))) || image.isNull())
        return -1;
    // Example: 768 by 200 scales to 384 by 100 and is sent as one band. Narrower images keep their
    // own width.
    if (image.width() > kThermalHeadDots)
        image = image.scaledToWidth(kThermalHeadDots, Qt::SmoothTransformation);
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);

    std::lock_guard<std::mutex> lock(g_mutex);
    // Example: height 300 gives bands of 128, 128 and 44 rows. A failed band returns -2 with the
    // earlier bands already sent.
    for (int top = 0; top < gray.height(); top += kRasterBandRows) {
        if (!writeAll(rasterBand(gray, top, qMin(kRasterBandRows, gray.height() - top))))
            return -2;
    }
    return 0;
}

int POS_Output_PrintBuffAndFeedLines(int lines)
{
    // Range is checked before the lock; a bad count sends nothing.
    if (lines < 0 || lines > kMaxFeedLines)
        return -1;
    return sendCommand(cmd({ESC, 'd', char(lines)}));
}

int POS_Control_SetPrintFontE(int font, int bold, int doubleHeight, int doubleWidth, int underline)
{
    for (int flag : {font, bold, doubleHeight, doubleWidth, underline}) {
        if (flag != 0 && flag != 1)
            return -1;
    }
    // Example: font 1 and bold 1 give 0x01 | 0x08 = 0x09.
    const int mode = font | bold << 3 | doubleHeight << 4 | doubleWidth << 5 | underline << 7;
    return sendCommand(cmd({ESC, '!', char(mode)}));
}

int POS_Control_SetPrintFontC(int doubleWidth, int doubleHeight, int underline)
{
    for (int flag : {doubleWidth, doubleHeight, underline}) {
        if (flag != 0 && flag != 1)
            return -1;
    }
    // Double width, double height and underline give 0x04, 0x08 and 0x80.
    const int mode = doubleWidth << 2 | doubleHeight << 3 | underline << 7;
    return sendCommand(cmd({FS, '!', char(mode)}));
}

int POS_Output_PrintString(const char *text)
{
    if (!text)
        return -1;
    // Copies the text up to its NUL and sends it unchanged; any character encoding is the
    // caller's.
    return sendCommand(QByteArray(text));
}

int POS_Control_AlignType(int align)
{
    if (align < 0 || align > 2)
        return -1;
    return sendCommand(cmd({ESC, 'a', char(align)}));
}

int POS_Control_SetPrintPosition(int dots)
{
    if (dots < 0 || dots > kMaxPosition)
        return -1;
    // Example: 300 dots is sent as 2C 01.
    return sendCommand(cmd({ESC, '$', char(dots & 0xFF), char(dots >> 8)}));
}

int POS_Control_CutPaper(int mode, int feed)
{
    switch (mode) {
    case 0: case 1: case 48: case 49:
        // These four modes take no count byte.
        return sendCommand(cmd({GS, 'V', char(mode)}));
    case 65: case 66:
        if (feed < 0 || feed > kMaxFeedLines)
            return -1;
        // Modes 65 and 66 carry the feed byte after the mode, checked to the same 0 to 255 range
        // as line feeds.
        return sendCommand(cmd({GS, 'V', char(mode), char(feed)}));
    default:
        return -1;
    }
}

} // extern "C"
