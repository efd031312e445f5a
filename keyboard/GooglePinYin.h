#ifndef GOOGLEPINYIN_H
#define GOOGLEPINYIN_H

#include <QObject>
#include <QString>

// Adapter over the pinyin engine's C interface. The engine is one per
// process; every call is refused until open() succeeded, since the engine
// is not safe to query without its dictionary.
class GooglePinYin : public QObject
{
    Q_OBJECT

public:
    explicit GooglePinYin(QObject *parent = nullptr);
    ~GooglePinYin() override;

    bool isOpen() const { return opened; }

public slots:
    bool open(QString dbPath);
    void close();
    void cancel();
    void flush();
    void reset();
    int select(QString pinyin);
    QString getChinese(int index);
    int deleteSelect(int pos);
    int getPosition();

private:
    // How many of the engine's `count` candidates are worth showing.
    int fix_cand_len(int count, int length);
    QString candidate(int index, int length) const;

    bool opened = false;
    int maxSpellLen = 26;
    int maxOutputLen = 26;
};

#endif
