/*
 * Adapts the pinyin engine's process-wide C decoder. open() loads the system and user dictionaries
 * from a directory. select() runs a search for typed pinyin and returns how many candidates are
 * worth showing, and getChinese() reads one of them by index from that same search.
 * deleteSelect(), reset() and flush() edit or drop the engine's search state. The query and
 * editing calls return 0 or an empty string, or do nothing, while opened is false.
 */
#include "keyboard/GooglePinYin.h"

#include "platform/SysRoot.h"

#include <QDebug>
#include <QVector>

#include <pinyinime.h>

namespace {

// A one-letter pinyin matches half the dictionary: offer only the best few.
const int kOneLetterCandidates = 10;
// Longer pinyin: stop once this many single characters were offered.
const int kSingleCharacterCandidates = 41;

} // namespace

GooglePinYin::GooglePinYin(QObject *parent)
    : QObject(parent)
{
}

GooglePinYin::~GooglePinYin()
{
    // close() returns at once when opened is false, so destroying an adapter that never opened
    // leaves the engine untouched.
    close();
}

bool GooglePinYin::open(QString dbPath)
{
    const QString sysPath = SysRoot::path(QStringLiteral("%1/dict_pinyin.dat").arg(dbPath));
    const QString userPath = SysRoot::path(QStringLiteral("%1/dict_pinyin_user.dat").arg(dbPath));
    // This engine opens (and if need be creates) the user dictionary itself.
    opened = ime_pinyin::im_open_decoder(sysPath.toUtf8().constData(), userPath.toUtf8().constData());
    if (opened) {
        // Caps the searched pinyin and the returned text at the field defaults of 26 each;
        // select() also refuses longer pinyin before it reaches the engine.
        ime_pinyin::im_set_max_lens(size_t(maxSpellLen), size_t(maxOutputLen));
        ime_pinyin::im_reset_search();
    } else {
        qDebug() << "load GooglePinYin error";
    }
    return opened;
}

void GooglePinYin::close()
{
    if (!opened)
        return;
    ime_pinyin::im_close_decoder();
    opened = false;
}

void GooglePinYin::cancel()
{
    flush();
}

void GooglePinYin::flush()
{
    if (opened)
        ime_pinyin::im_flush_cache();
}

void GooglePinYin::reset()
{
    if (opened)
        ime_pinyin::im_reset_search();
}

int GooglePinYin::select(QString pinyin)
{
    // The length check counts QString units, and the UTF-8 byte count is passed on separately.
    if (!opened || pinyin.length() > maxSpellLen)
        return 0;
    const QByteArray bytes = pinyin.toUtf8();
    const size_t count = ime_pinyin::im_search(bytes.constData(), size_t(bytes.size()));
    return fix_cand_len(int(count), maxOutputLen);
}

QString GooglePinYin::candidate(int index, int length) const
{
    QVector<ime_pinyin::char16> buffer(length + 1, 0);
    if (!ime_pinyin::im_get_candidate(size_t(index), buffer.data(), size_t(length)))
        return QString();
    // im_get_candidate writes at most length units, and the spare slot forces a terminator so
    // fromUtf16 stops inside the buffer.
    buffer[length] = 0;
    return QString::fromUtf16(buffer.constData());
}

QString GooglePinYin::getChinese(int index)
{
    if (!opened)
        return QString();
    QString text = candidate(index, maxOutputLen);
    // Candidate 0 begins with the part of the sentence already fixed; removing im_get_fixed_len()
    // units leaves only the new text.
    if (index == 0)
        text.remove(0, int(ime_pinyin::im_get_fixed_len()));
    return text;
}

int GooglePinYin::deleteSelect(int pos)
{
    if (!opened)
        return 0;
    const size_t count = ime_pinyin::im_delsearch(size_t(pos), false, false);
    return fix_cand_len(int(count), maxOutputLen);
}

int GooglePinYin::getPosition()
{
    if (!opened)
        return 0;
    const ime_pinyin::uint16 *start = nullptr;
    const size_t count = ime_pinyin::im_get_spl_start_pos(start);
    const size_t fixed = ime_pinyin::im_get_fixed_len();
    // start holds one position per decoded spelling; entry fixed is where the unfixed pinyin
    // begins, so a shorter array or a null pointer yields 0.
    if (count < fixed || !start)
        return 0;
    return start[fixed];
}

int GooglePinYin::fix_cand_len(int count, int length)
{
    size_t decoded = 0;
    ime_pinyin::im_get_sps_str(&decoded);
    // A single decoded letter matches very widely: typed "b" with 400 engine hits gives min(400,
    // 10) = 10.
    if (decoded == 1)
        return qMin(count, kOneLetterCandidates);

    int singles = 0;
    for (int i = 0; i < count; ++i) {
        // Walks the candidates in order and cuts right after the 41st of one character or less; if
        // that 41st single sits at index 60, the result is 61.
        if (candidate(i, length).size() <= 1 && ++singles == kSingleCharacterCandidates)
            return i + 1;
    }
    return count;
}
