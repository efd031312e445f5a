#ifndef TARWRITER_H
#define TARWRITER_H

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes ustar archives member by member, so that a test can make archives
// that the tar program would not (names with "..", absolute names, links).
class TarWriter
{
public:
    void file(const QByteArray &name, const QByteArray &data, int mode = 0644) { add(name, '0', data, mode); }
    void folder(const QByteArray &name) { add(name, '5', QByteArray(), 0755); }
    void link(const QByteArray &name, const QByteArray &target, char type = '2')
    {
        add(name, type, QByteArray(), 0777, target);
    }

    // A member of any type with its data (extended headers, FIFOs, ...).
    void raw(const QByteArray &name, char type, const QByteArray &data) { add(name, type, data, 0644); }
    // A regular file whose header gives `sizeField` as its size field, byte for
    // byte, whatever the length of the data behind it.
    void sized(const QByteArray &name, const QByteArray &sizeField, const QByteArray &data)
    {
        add(name, '0', data, 0644, QByteArray(), sizeField);
    }
    // The members without the closing zero blocks, to hide inside another member.
    QByteArray members() const { return m_bytes; }

    QByteArray bytes() const { return m_bytes + QByteArray(2 * kBlock, '\0'); }
    bool save(const QString &path) const
    {
        QFile out(path);
        return out.open(QIODevice::WriteOnly) && out.write(bytes()) == bytes().size();
    }

private:
    static constexpr int kBlock = 512;

    static void put(QByteArray &header, int at, const QByteArray &value)
    {
        header.replace(at, value.size(), value);
    }
    static QByteArray octal(qint64 value, int width)
    {
        return QByteArray::number(value, 8).rightJustified(width - 1, '0') + '\0';
    }

    void add(const QByteArray &name, char type, const QByteArray &data, int mode, const QByteArray &target = {},
             const QByteArray &sizeField = {})
    {
        QByteArray header(kBlock, '\0');
        put(header, 0, name.left(100));
        put(header, 100, octal(mode, 8));
        put(header, 108, octal(0, 8));
        put(header, 116, octal(0, 8));
        put(header, 124, sizeField.isNull() ? octal(data.size(), 12) : sizeField.leftJustified(12, '\0', true));
        put(header, 136, octal(0, 12));
        put(header, 148, QByteArray(8, ' '));
        header[156] = type;
        put(header, 157, target.left(100));
        put(header, 257, QByteArray("ustar\0" "00", 8));
        unsigned sum = 0;
        for (char c : header)
            sum += quint8(c);
        put(header, 148, QByteArray::number(sum, 8).rightJustified(6, '0') + '\0' + ' ');
        m_bytes += header + data;
        if (data.size() % kBlock)
            m_bytes += QByteArray(kBlock - data.size() % kBlock, '\0');
    }

    QByteArray m_bytes;
};

#endif
