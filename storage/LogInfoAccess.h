#ifndef LOGINFOACCESS_H
#define LOGINFOACCESS_H

#include "IDBAccess.h"

#include <QList>

class LogInfoModel;
class QSqlQuery;

// Accessor of the operation-log table LogInfoTable.
class LogInfoAccess : public IDBAccess
{
    Q_OBJECT

public:
    explicit LogInfoAccess(QObject *parent = nullptr);
    ~LogInfoAccess() override;

    void createTable() override;
    // Counts the rows of the table now in use.
    static void recount();
    // Whether this table in `schema` on `db` is an ordinary table of this
    // program's columns; and the copy of its rows into the main database.
    static bool hasOwnLayout(QSqlDatabase db, const QString &schema);
    static bool copyFrom(QSqlDatabase db, const QString &schema);

    bool addModel(LogInfoModel *model);
    QString getKeyValue(QString date);
    QString getMaxKey(QString date);
    bool exist(QString key);
    bool delModel(QString key);
    int delFirstModel();
    bool isEmpty();
    bool setModel(LogInfoModel *model);
    int getModel();
    int findKeyModel(QString key);
    void removeModelList(QString key);
    void clearModelList();

    QList<LogInfoModel *> m_modelList;
    // Rows in the table; -1 until the first accessor of the process counts them.
    static int m_count;

private:
    int loadModels(QSqlQuery &query);
};

#endif
