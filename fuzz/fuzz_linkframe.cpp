// Feeds arbitrary receptions to the frame reader. Each input is a series of
// receptions: one length byte, then that many bytes. Every frame handed on
// must be whole and valid, and the buffer must stay within its bound.
#include "serialPortProc/LinkFrame.h"

#include <QtGlobal>
#include <cstdlib>

// Shown every frame handed on, before it is checked, so the suite's driver
// can compare them with what each seed expects. Null under libFuzzer.
void (*fuzzFrameSeen)(const QByteArray &frame) = nullptr;

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

void checkFrame(const QByteArray &f)
{
    const auto at = [&f](int i) { return static_cast<quint8>(f.at(i)); };
    const int length = at(LinkFrame::kLengthByte) << 8 | at(LinkFrame::kLengthByte + 1);
    const bool whole = f.size() >= LinkFrame::kOverhead && f.size() <= LinkFrame::kMaxFrameBytes &&
                       f.size() == length && at(0) == LinkFrame::kStart &&
                       at(LinkFrame::kDirectionByte) == LinkFrame::kDirectionIn && at(f.size() - 1) == LinkFrame::kEnd &&
                       at(LinkFrame::kTypeByte) >= LINK_CONTROL && at(LinkFrame::kTypeByte) <= LINK_WARNING &&
                       LinkFrame::checkOf(f, 0, f.size() - 2) == at(f.size() - 2);
    if (!whole)
        abort();
}

void take(const QByteArray &f)
{
    if (fuzzFrameSeen)
        fuzzFrameSeen(f);
    checkFrame(f);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray buffer;
    size_t i = 0;
    while (i < size) {
        const size_t n = qMin<size_t>(data[i], size - i - 1);
        const QByteArray reception(reinterpret_cast<const char *>(data + i + 1), int(n));
        i += n + 1;
        LinkFrame::read(reception, buffer, take);
        if (buffer.size() > LinkFrame::kMaxBufferedBytes)
            abort();
    }
    return 0;
}
