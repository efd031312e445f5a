#ifndef REAGENTRECORD_H
#define REAGENTRECORD_H

#include <QString>
#include <QStringList>

class QSettings;

// The reagent stock: which reagent packs (by reagent ID) have been entered,
// and how many tests are left per reagent item, kept in
// "/app/Records/ReagentRecord.ini". Several test panels draw on one reagent
// item; every item operation maps the panel code it is given to that item.
// GUI thread only.
class ReagentRecord
{
public:
    static ReagentRecord *GetInstance();
    // Test hook: the next GetInstance() opens the file again (under the
    // current root).
    static void resetForTest();
    // The stock file, mapped under the root.
    static QString filePath();

    // True when the pack was entered before.
    bool getReagentID(QString reagentId);
    void setReagentID(QString reagentId);
    // The reagent item a three-digit panel code draws on; any other text
    // comes back unchanged.
    QString getAssociatedItem(QString code);
    // Tests left of the item of `code`; 0 when none is stored.
    int getReagentItemCount(QString code);
    void setReagentItemCount(QString code, int count);
    // Appends every stored item code, in ascending order.
    void getReagentItemList(QStringList &list);

private:
    ReagentRecord();
    ~ReagentRecord();
    ReagentRecord(const ReagentRecord &) = delete;
    ReagentRecord &operator=(const ReagentRecord &) = delete;

    void open();
    void createFile();
    void flush();
    static QString idKey(const QString &reagentId);

    QSettings *m_settings = nullptr;

    static ReagentRecord *m_pInstance;
};

#endif
