#ifndef COMMON_H
#define COMMON_H

#include "services/PanelType.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

// Date pattern in which dates are shown, stored under DateConfig/DateFormat.
enum DateFormat : int
{
    DateYmdDash = 0,   // yyyy-MM-dd
    DateYmdSlash = 1,  // yyyy/MM/dd
    DateMdyDash = 2,   // MM-dd-yyyy
    DateMdySlash = 3,  // MM/dd/yyyy
    DateDmyDash = 4,   // dd-MM-yyyy
    DateDmySlash = 5   // dd/MM/yyyy
};

// Interface language, stored under SystemConfig/SystemLanguage.
enum LanguageType : int
{
    LanguageSpanish = 0,
    LanguageEnglish = 1
};

// Printer in use, stored under PrintConfig/Device.
enum PrintType : int
{
    PrintRecorder = 0,  // built-in thermal printer
    PrintUsb = 1,
    PrintPcl = 2
};

// Print mode, stored under PrintConfig/Mode; also the way of a print job.
enum PrintWay : int
{
    PrintManual = 0,
    PrintRealTime = 1
};

// Biochemistry items whose names the report can show.
enum ItemName : int
{
    ItemAlb = 0,
    ItemAlp = 1,
    ItemAlt = 2,
    ItemAmy = 3,
    ItemAst = 4,
    ItemEnd = 5
};

struct ItemNameStr_t
{
    ItemName item;
    const char *abbreviation;
    const char *name;  // translated in context Common
};

// One row of the two-target table: the panel and what its tube's FAM
// (hole t) and HEX (hole t + 8) channels report.
struct PanelTypeChannel
{
    PanelType panel;
    PanelType fam;
    PanelType hex;
};

// The shared vocabulary and small services of the system: enumeration texts,
// the test-panel catalogue, the export folder, network addresses, centring
// and a wait that keeps the screen alive. GUI thread.
class Common : public QObject
{
    Q_OBJECT

public:
    static Common *GetInstance();

    QString getSoftwareVer();
    void moveFormToCenter(QWidget *widget);
    void delayMsecTimeIM(int ms);

    QString getDateFormatStr(DateFormat format);
    QString getLanguageTypeStr(LanguageType language);
    QString getPrintTypeStr(PrintType type);
    QString getPrintModeStr(PrintWay way);
    QString getItemNameStr(ItemName item);

    QString getExportDir();
    QString getWlan0Mac();
    QString getWlan0Mac(bool now);
    QString getIP();
    QString getEth0IP();

    int comparDoubleNum(float a, float b);
    QString getElidText(QString text, QWidget *widget, Qt::TextElideMode mode, int flags);

    // Test-panel catalogue
    QString getPanelNameStr(PanelType item);
    QString getPanelNameStrShort(PanelType item);
    PetType getPetType(PanelType item);
    bool isTwoChannelPanel(PanelType item, PanelType &fam, PanelType &hex);
    bool isTwoChannelPanel(PanelType item);
    bool isFamChannelPanel(PanelType item);
    bool isHexChannelPanel(PanelType item);

    // Top-left corner that centres a window of `widget` size on `screen`.
    static QPoint centredTopLeft(const QSize &widget, const QSize &screen);
    // "/run/media/udisk11110" under the root: where the USB stick is mounted.
    static QString udiskMountPath();

    // Test hook: the next GetInstance() builds a new object (reading wlan0 again).
    static void resetForTest();

private:
    Common();

    QString firstIpv4(const QString &interfaceName);

    QString m_wlan0Mac;

    static Common *m_pInstance;
};

#endif
