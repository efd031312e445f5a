#ifndef LOGINFOMODEL_H
#define LOGINFOMODEL_H

#include <QDate>
#include <QObject>
#include <QTime>

// One operation-log entry, a row of LogInfoTable.
class LogInfoModel : public QObject
{
    Q_OBJECT

public:
    explicit LogInfoModel(QObject *parent = nullptr);

    void initModel();
    LogInfoModel &operator=(const LogInfoModel &other);
    // The id is not compared.
    bool operator==(const LogInfoModel &other) const;

    QString m_key;
    int m_id;
    QString m_outline;
    QString m_daily;
    QDate m_date;
    QTime m_time;
};

#endif
