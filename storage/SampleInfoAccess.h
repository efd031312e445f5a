#ifndef SAMPLEINFOACCESS_H
#define SAMPLEINFOACCESS_H

#include "IDBAccess.h"

#include <QDate>
#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>

class SampleInfoModel;

// Accessor of the result table SampleInfoTable: storing, keys, the record
// cap, deletion, and the counts, pages and filters of the result lists.
class SampleInfoAccess : public IDBAccess
{
    Q_OBJECT

public:
    explicit SampleInfoAccess(QObject *parent = nullptr);
    ~SampleInfoAccess() override;

    void createTable() override;
    // Counts the visible records of the table now in use.
    static void recount();
    // Whether this table in `schema` on `db` is an ordinary table of this
    // program's columns; and the copy of its rows into the main database.
    static bool hasOwnLayout(QSqlDatabase db, const QString &schema);
    static bool copyFrom(QSqlDatabase db, const QString &schema);
    void clearModelList();
    bool exist(QString key);
    bool insertModel(SampleInfoModel *model);
    bool addModel(SampleInfoModel *model);
    // The records of one run, all or none, in one transaction (one sync to
    // the flash instead of one per record). Returns whether all were stored.
    bool addRun(const QList<SampleInfoModel *> &models);
    int getDateModelNum(QString date);
    bool delModel(QString sampleId);
    int delFirstModel();
    int delDataFirstModel(QString date);
    bool setModel(SampleInfoModel *model);

    int getModelNum();
    int getModelTestNum();
    int getFindModelNum(QDate &from, QDate &to, QString sampleId, QString patientId);
    int getFindQcqaModelNum(QDate &from, QDate &to, QString sampleId, QString patientId);
    int getFindModelTestNum();
    int getQcModelNum();

    void setsqlQueryStr(QDate &from, QDate &to, QString sampleId, QString patientId);
    // Takes a filter in the form getSqlQueryStr() gives. Its values are read
    // out of the text and bound; a text of any other form is kept but
    // matches nothing, so no caller's text ever runs as SQL.
    void setsqlQueryStr(QString filter);
    // The stored filter as a condition text with its values spelled in; for
    // reading only, never run.
    QString getSqlQueryStr();

    int getModel(int offset, int limit);
    int getqcModel(int offset, int limit, int hole);
    int findKeyModel(QString key);
    int getAllModel();
    int _getModel(QString &statement);

    int getModelMax();
    bool isEmpty();
    QString getMaxKey(QString date);
    int getAllSampleModel();
    int getPast31DaysSampleModel(QDate day);
    int getPast3TestsSampleModel();
    int getFirstModel();
    QSqlQuery getCtvalue(QString sampleId);

    bool m_queryFlag;
    QList<SampleInfoModel *> m_modelList;
    int m_modelNum;
    // Visible records in the table, behind the cap; -1 until the first
    // accessor of the process counts them.
    static int m_count;

private:
    void createPagingIndexes();

    // The stored filter: values, bound at every use.
    struct Filter
    {
        bool isSet = false;
        QDate from;
        QDate to;
        QString sampleId;
        QString patientId;
    };

    static Filter makeFilter(const QDate &from, const QDate &to, const QString &sampleId, const QString &patientId);
    static Filter parseFilter(const QString &text);
    static QString filterText(const Filter &filter);
    static QString filterCondition(const Filter &filter, bool paging);
    static QVariantList filterValues(const Filter &filter);
    int countFiltered(const Filter &filter);
    int countRows(const QString &statement, const QVariantList &values);
    int loadModels(const QString &statement, const QVariantList &values);
    int loadRows(QSqlQuery &query);
    // The rows holding a date's numbers, in any state.
    struct DateNumbers
    {
        QVector<bool> used;         // by number, 0 to 999
        QString earliestResult;     // key of the earliest visible row
        QString earliestUnfinished; // key of the earliest hidden row
    };
    // `runKeys`: keys of the run being stored, never chosen as the earliest.
    static DateNumbers numbersOf(const QString &date, const QStringList &runKeys = QStringList());
    static bool findEarliestResult(const QStringList &runKeys, QString *key);
    bool storeRecord(SampleInfoModel *model, const QStringList &runKeys);
    int deleteEarliest(const QStringList &runKeys);
    bool deleteKey(const QString &key, bool visible = true);
    int takeSequence(const QString &date, const QStringList &runKeys);

    Filter m_filter;
    QString m_sqlQueryStr;
};

#endif
