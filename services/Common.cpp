/*
 * Gathers the app's shared helpers behind one instance that is made on first use: the software
 * version, fixed display texts chosen by enum value, translated item and panel names, the export
 * folder on the stick, network addresses of wlan0 and eth0, window centring, a wait that keeps
 * events running, float comparison and text elision. Panel names and groups come from kPanels,
 * which is sorted by code and searched by binary search. Whether a panel has a FAM and HEX channel
 * pair comes from a second table, built once from the two-target rows plus one row for each code
 * of the shrimp, fish and horse ranges. The instance reads the wlan0 MAC once when it is
 * constructed and afterwards returns that stored copy.
 */
#include "services/Common.h"

#include "platform/Clock.h"
#include "platform/NetInterfaces.h"
#include "platform/StickPath.h"
#include "services/SystemConfig.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

// Returned unchanged by getSoftwareVer.
const char kSoftwareVersion[] = "V1.0.2.2";
// The translation context of every QT_TRANSLATE_NOOP text in this file. Each translate call must
// pass the same context, or no translation is found and the source text is shown.
const char kContext[] = "Common";

// The longest time one processEvents pass in delayMsecTimeIM may spend handling events.
const int kEventSliceMs = 100;
// Sleep between passes, so the wait does not spin when there are no events.
const int kIdlePassMs = 1;
// Differences within this absolute tolerance count as equal in comparDoubleNum. The tolerance does
// not scale with the size of the numbers.
const float kFloatTolerance = 0.00001f;

// Indexed by DateFormat value. For values outside the table, getDateFormatStr falls back to the
// DateYmdDash entry.
const char *const kDatePatterns[] = {"yyyy-MM-dd", "yyyy/MM/dd", "MM-dd-yyyy",
                                     "MM/dd/yyyy", "dd-MM-yyyy", "dd/MM/yyyy"};
// These tables are indexed by enum value. QT_TRANSLATE_NOOP only marks the texts for translation;
// they are translated when tableText reads them.
const char *const kLanguageTexts[] = {QT_TRANSLATE_NOOP("Common", "西班牙"), QT_TRANSLATE_NOOP("Common", "英文")};
// Indexed by PrintType value, so the entries must stay in that enum's order.
const char *const kPrintTypeTexts[] = {QT_TRANSLATE_NOOP("Common", "记录仪"), QT_TRANSLATE_NOOP("Common", "打印机"),
                                       QT_TRANSLATE_NOOP("Common", "PCL打印机")};
// Indexed by PrintWay value. Any other value gives empty text.
const char *const kPrintWayTexts[] = {QT_TRANSLATE_NOOP("Common", "手动打印"), QT_TRANSLATE_NOOP("Common", "实时打印")};

// The ItemEnd row with empty texts closes the table. getItemNameStr searches only the first
// kItemRowsSearched rows, so it never reaches that row.
const ItemNameStr_t kItemNames[] = {
    {ItemAlb, "ALB", QT_TRANSLATE_NOOP("Common", "白蛋白")},
    {ItemAlp, "ALP", QT_TRANSLATE_NOOP("Common", "碱性磷酸酶")},
    {ItemAlt, "ALT", QT_TRANSLATE_NOOP("Common", "谷丙转氨酶")},
    {ItemAmy, "AMY", QT_TRANSLATE_NOOP("Common", "淀粉酶")},
    {ItemAst, "AST", QT_TRANSLATE_NOOP("Common", "谷草转氨酶")},
    {ItemEnd, "", ""},
};
// The number of real rows before ItemEnd. A row added to kItemNames is never found unless this
// count is raised too.
const int kItemRowsSearched = 5;
// Values of the item-language setting: 0 shows abbreviations and 1 shows translated names. Any
// other value makes getItemNameStr return empty text.
const int kItemAbbreviations = 0;
const int kItemTranslatedNames = 1;

// N is taken from the array size, so the bounds check always follows the table. A negative or
// too-large value gives empty text, and translate false returns the stored UTF-8 text as it is.
template <std::size_t N>
QString tableText(const char *const (&table)[N], int value, bool translate)
{
    if (value < 0 || value >= int(N))
        return QString();
    // For example, kPrintWayTexts with value 1 and translate true gives the translation of its
    // second entry. Value 2 gives empty text.
    return translate ? QCoreApplication::translate(kContext, table[value]) : QString::fromUtf8(table[value]);
}

// One named panel code. shortName: nullptr when the short name is the name.
struct PanelEntry
{
    // Matched against PanelType values. kPanels must stay sorted by this field for findPanel.
    int code;
    // Untranslated source text, which is also the lookup key for translation.
    const char *name;
    // An empty string here, unlike nullptr, makes getPanelNameStrShort return empty text.
    const char *shortName;
    // getPetType casts this to PetType without checking.
    int group;
};

// Every named panel code, in code order.
const PanelEntry kPanels[] = {
    {0, QT_TRANSLATE_NOOP("Common", "α冠状病毒I型"), QT_TRANSLATE_NOOP("Common", "α冠状病毒\nI型"), 0},
    {1, QT_TRANSLATE_NOOP("Common", "猫细小病毒"), nullptr, 0},
    {2, QT_TRANSLATE_NOOP("Common", "猫杯状病毒"), nullptr, 0},
    {3, QT_TRANSLATE_NOOP("Common", "猫疱疹病毒I型"), QT_TRANSLATE_NOOP("Common", "猫疱疹病毒\nI型"), 0},
    {4, QT_TRANSLATE_NOOP("Common", "支原体"), nullptr, 0},
    {5, QT_TRANSLATE_NOOP("Common", "衣原体"), nullptr, 0},
    {6, QT_TRANSLATE_NOOP("Common", "弓形虫"), nullptr, 0},
    {7, QT_TRANSLATE_NOOP("Common", "贾第鞭毛虫"), nullptr, 0},
    {8, QT_TRANSLATE_NOOP("Common", "隐孢子虫"), nullptr, 0},
    {9, QT_TRANSLATE_NOOP("Common", "汉赛巴尔通体"), nullptr, 0},
    {10, QT_TRANSLATE_NOOP("Common", "猫免疫缺陷病毒"), nullptr, 0},
    {11, QT_TRANSLATE_NOOP("Common", "猫白血病病毒"), nullptr, 0},
    {12, QT_TRANSLATE_NOOP("Common", "莱姆病病原体"), nullptr, 0},
    {13, QT_TRANSLATE_NOOP("Common", "猫杯状病毒/猫疱疹病毒I型"), nullptr, 0},
    {14, QT_TRANSLATE_NOOP("Common", "细小病毒/α冠状病毒I型"), QT_TRANSLATE_NOOP("Common", "细小病毒\nα冠状病毒I型"), 0},
    {15, QT_TRANSLATE_NOOP("Common", "α冠状病毒I型"), QT_TRANSLATE_NOOP("Common", "α冠状病毒\nI型"), 1},
    {16, QT_TRANSLATE_NOOP("Common", "犬细小病毒"), nullptr, 1},
    {17, QT_TRANSLATE_NOOP("Common", "支原体"), nullptr, 1},
    {18, QT_TRANSLATE_NOOP("Common", "弓形虫"), nullptr, 1},
    {19, QT_TRANSLATE_NOOP("Common", "巴贝斯虫"), nullptr, 1},
    {20, QT_TRANSLATE_NOOP("Common", "犬瘟热病毒"), nullptr, 1},
    {21, QT_TRANSLATE_NOOP("Common", "犬副流感病毒"), nullptr, 1},
    {22, QT_TRANSLATE_NOOP("Common", "贾第鞭毛虫"), nullptr, 1},
    {23, QT_TRANSLATE_NOOP("Common", "钩端螺旋体"), nullptr, 1},
    {24, QT_TRANSLATE_NOOP("Common", "莱姆病病原体"), nullptr, 1},
    {25, QT_TRANSLATE_NOOP("Common", "隐孢子虫"), nullptr, 1},
    {26, QT_TRANSLATE_NOOP("Common", "犬轮状病毒"), nullptr, 1},
    {27, QT_TRANSLATE_NOOP("Common", "犬腺病毒I型"), nullptr, 1},
    {28, QT_TRANSLATE_NOOP("Common", "犬腺病毒II型"), nullptr, 1},
    {29, QT_TRANSLATE_NOOP("Common", "心丝虫"), nullptr, 1},
    {30, QT_TRANSLATE_NOOP("Common", "埃里希氏体"), nullptr, 1},
    {31, QT_TRANSLATE_NOOP("Common", "细小病毒/α冠状病毒I型"), QT_TRANSLATE_NOOP("Common", "细小病毒\nα冠状病毒I型"), 1},
    {32, QT_TRANSLATE_NOOP("Common", "衣原体/支原体"), QT_TRANSLATE_NOOP("Common", "衣原体\n支原体"), 0},
    {33, QT_TRANSLATE_NOOP("Common", "钩端螺旋体/弓形虫"), QT_TRANSLATE_NOOP("Common", "钩端螺旋体\n弓形虫"), 0},
    {34, QT_TRANSLATE_NOOP("Common", "钩端螺旋体"), nullptr, 0},
    {35, QT_TRANSLATE_NOOP("Common", "布鲁氏杆菌"), nullptr, 0},
    {36, QT_TRANSLATE_NOOP("Common", "波氏杆菌"), nullptr, 0},
    {37, QT_TRANSLATE_NOOP("Common", "衣原体/支原体"), QT_TRANSLATE_NOOP("Common", "衣原体\n支原体"), 1},
    {38, QT_TRANSLATE_NOOP("Common", "钩端螺旋体/弓形虫"), QT_TRANSLATE_NOOP("Common", "钩端螺旋体\n弓形虫"), 1},
    {39, QT_TRANSLATE_NOOP("Common", "衣原体"), nullptr, 1},
    {40, QT_TRANSLATE_NOOP("Common", "布鲁氏杆菌"), nullptr, 1},
    {41, QT_TRANSLATE_NOOP("Common", "猫杯状病毒"), nullptr, 7},
    {42, QT_TRANSLATE_NOOP("Common", "猫疱疹病毒I型"), QT_TRANSLATE_NOOP("Common", "猫疱疹病毒"), 7},
    {43, QT_TRANSLATE_NOOP("Common", "猫细小病毒"), nullptr, 7},
    {44, QT_TRANSLATE_NOOP("Common", "α冠状病毒I型"), QT_TRANSLATE_NOOP("Common", "α冠状病毒\nI型"), 7},
    {45, QT_TRANSLATE_NOOP("Common", "细小病毒"), nullptr, 7},
    {46, QT_TRANSLATE_NOOP("Common", "α冠状病毒I型"), nullptr, 7},
    {47, QT_TRANSLATE_NOOP("Common", "衣原体"), nullptr, 7},
    {48, QT_TRANSLATE_NOOP("Common", "支原体"), nullptr, 7},
    {49, QT_TRANSLATE_NOOP("Common", "钩端螺旋体"), nullptr, 7},
    {50, QT_TRANSLATE_NOOP("Common", "弓形虫"), nullptr, 7},
    {51, QT_TRANSLATE_NOOP("Common", "衣原体"), nullptr, 7},
    {52, QT_TRANSLATE_NOOP("Common", "支原体"), nullptr, 7},
    {53, QT_TRANSLATE_NOOP("Common", "钩端螺旋体"), nullptr, 7},
    {54, QT_TRANSLATE_NOOP("Common", "弓形虫"), nullptr, 7},
    {55, QT_TRANSLATE_NOOP("Common", "狂犬病毒"), nullptr, 1},
    {56, QT_TRANSLATE_NOOP("Common", "胎儿三毛滴虫"), nullptr, 0},
    {57, QT_TRANSLATE_NOOP("Common", "猫免疫缺陷病毒/猫白血病病毒"), QT_TRANSLATE_NOOP("Common", "猫免疫缺陷病毒\n猫白血病病毒"), 0},
    {58, QT_TRANSLATE_NOOP("Common", "猫免疫缺陷病毒"), nullptr, 7},
    {59, QT_TRANSLATE_NOOP("Common", "猫白血病病毒"), nullptr, 7},
    {60, QT_TRANSLATE_NOOP("Common", "非洲猪瘟病毒"), nullptr, 2},
    {61, QT_TRANSLATE_NOOP("Common", "猫呼吸道四项"), nullptr, 0},
    {62, QT_TRANSLATE_NOOP("Common", "猫呼吸道五项"), nullptr, 0},
    {63, QT_TRANSLATE_NOOP("Common", "猫艾滋/白血/传腹"), nullptr, 0},
    {64, QT_TRANSLATE_NOOP("Common", "猪伪狂犬病毒(gB基因)"), QT_TRANSLATE_NOOP("Common", "猪伪狂犬病毒\n(gB基因)"), 2},
    {65, QT_TRANSLATE_NOOP("Common", "口蹄疫病毒(通用型)"), QT_TRANSLATE_NOOP("Common", "口蹄疫病毒\n(通用型)"), 2},
    {66, QT_TRANSLATE_NOOP("Common", "猪圆环病毒2型"), nullptr, 2},
    {67, QT_TRANSLATE_NOOP("Common", "猪繁殖与呼吸综合征(通用型)"), QT_TRANSLATE_NOOP("Common", "猪繁殖与呼吸\n综合征(通用型)"), 2},
    {68, QT_TRANSLATE_NOOP("Common", "汉赛巴尔通体/弓形虫"), QT_TRANSLATE_NOOP("Common", "汉赛巴尔通体\n弓形虫"), 0},
    {69, QT_TRANSLATE_NOOP("Common", "汉赛巴尔通体"), "", 7},
    {70, QT_TRANSLATE_NOOP("Common", "弓形虫"), "", 7},
    {71, QT_TRANSLATE_NOOP("Common", "贾第鞭毛虫/胎儿三毛滴虫"), QT_TRANSLATE_NOOP("Common", "贾第鞭毛虫\n胎儿三毛滴虫"), 0},
    {72, QT_TRANSLATE_NOOP("Common", "贾第鞭毛虫"), "", 7},
    {73, QT_TRANSLATE_NOOP("Common", "胎儿三毛滴虫"), "", 7},
    {74, QT_TRANSLATE_NOOP("Common", "布鲁氏杆菌"), nullptr, 2},
    {75, QT_TRANSLATE_NOOP("Common", "犬巴贝斯虫/吉氏巴贝斯虫"), QT_TRANSLATE_NOOP("Common", "犬巴贝斯虫\n吉氏巴贝斯虫"), 1},
    {76, QT_TRANSLATE_NOOP("Common", "犬巴贝斯虫"), nullptr, 7},
    {77, QT_TRANSLATE_NOOP("Common", "吉氏巴贝斯虫"), nullptr, 7},
    {78, QT_TRANSLATE_NOOP("Common", "猫消化道四项"), nullptr, 0},
    {79, QT_TRANSLATE_NOOP("Common", "幽门螺旋杆菌"), nullptr, 0},
    {80, QT_TRANSLATE_NOOP("Common", "幽门螺旋杆菌"), nullptr, 1},
    {81, QT_TRANSLATE_NOOP("Common", "人宠共患六项"), nullptr, 7},
    {82, QT_TRANSLATE_NOOP("Common", "人宠共患六项"), nullptr, 7},
    {83, QT_TRANSLATE_NOOP("Common", "汉赛巴尔通体/心丝虫"), QT_TRANSLATE_NOOP("Common", "汉赛巴尔通体\n心丝虫"), 7},
    {84, QT_TRANSLATE_NOOP("Common", "汉赛巴尔通体"), nullptr, 7},
    {85, QT_TRANSLATE_NOOP("Common", "心丝虫"), nullptr, 7},
    {86, QT_TRANSLATE_NOOP("Common", "钩端螺旋体/弓形虫"), QT_TRANSLATE_NOOP("Common", "钩端螺旋体\n弓形虫"), 7},
    {87, QT_TRANSLATE_NOOP("Common", "钩端螺旋体"), nullptr, 7},
    {88, QT_TRANSLATE_NOOP("Common", "弓形虫"), nullptr, 7},
    {89, QT_TRANSLATE_NOOP("Common", "犬贫血六项"), nullptr, 7},
    {90, QT_TRANSLATE_NOOP("Common", "莱姆病病原体/埃里希氏体"), QT_TRANSLATE_NOOP("Common", "莱姆病病原体\n埃里希氏体"), 7},
    {91, QT_TRANSLATE_NOOP("Common", "莱姆病病原体"), nullptr, 7},
    {92, QT_TRANSLATE_NOOP("Common", "埃里希氏体"), nullptr, 7},
    {93, QT_TRANSLATE_NOOP("Common", "无形体/嗜血支原体"), QT_TRANSLATE_NOOP("Common", "无形体\n嗜血支原体"), 7},
    {94, QT_TRANSLATE_NOOP("Common", "无形体"), nullptr, 7},
    {95, QT_TRANSLATE_NOOP("Common", "嗜血支原体"), nullptr, 7},
    {96, QT_TRANSLATE_NOOP("Common", "犬血液寄生虫四项"), nullptr, 7},
    {97, QT_TRANSLATE_NOOP("Common", "无形体/心丝虫"), QT_TRANSLATE_NOOP("Common", "无形体\n心丝虫"), 7},
    {98, QT_TRANSLATE_NOOP("Common", "无形体"), nullptr, 7},
    {99, QT_TRANSLATE_NOOP("Common", "心丝虫"), nullptr, 7},
    {100, QT_TRANSLATE_NOOP("Common", "犬消化道四项"), nullptr, 7},
    {101, QT_TRANSLATE_NOOP("Common", "贾第鞭毛虫/隐孢子虫"), QT_TRANSLATE_NOOP("Common", "贾第鞭毛虫\n隐孢子虫"), 7},
    {102, QT_TRANSLATE_NOOP("Common", "贾第鞭毛虫"), nullptr, 7},
    {103, QT_TRANSLATE_NOOP("Common", "隐孢子虫"), nullptr, 7},
    {104, QT_TRANSLATE_NOOP("Common", "胎儿三毛滴虫"), nullptr, 1},
    {105, QT_TRANSLATE_NOOP("Common", "贾第鞭毛虫/胎儿三毛滴虫"), QT_TRANSLATE_NOOP("Common", "贾第鞭毛虫\n胎儿三毛滴虫"), 1},
    {106, QT_TRANSLATE_NOOP("Common", "贾第鞭毛虫"), nullptr, 7},
    {107, QT_TRANSLATE_NOOP("Common", "胎儿三毛滴虫"), nullptr, 7},
    {108, QT_TRANSLATE_NOOP("Common", "犬呼吸道四项"), nullptr, 7},
    {109, QT_TRANSLATE_NOOP("Common", "犬瘟热病毒/犬腺病毒II型"), QT_TRANSLATE_NOOP("Common", "犬瘟热病毒\n犬腺病毒II型"), 7},
    {110, QT_TRANSLATE_NOOP("Common", "犬瘟热病毒"), nullptr, 7},
    {111, QT_TRANSLATE_NOOP("Common", "犬腺病毒II型"), nullptr, 7},
    {112, QT_TRANSLATE_NOOP("Common", "犬副流感病毒/波氏杆菌"), QT_TRANSLATE_NOOP("Common", "犬副流感病毒\n波氏杆菌"), 7},
    {113, QT_TRANSLATE_NOOP("Common", "犬副流感病毒"), nullptr, 7},
    {114, QT_TRANSLATE_NOOP("Common", "波氏杆菌"), nullptr, 7},
    {115, QT_TRANSLATE_NOOP("Common", "狂犬病毒"), nullptr, 0},
    {116, QT_TRANSLATE_NOOP("Common", "心丝虫"), nullptr, 0},
    {117, QT_TRANSLATE_NOOP("Common", "鹦鹉博尔纳病毒"), QT_TRANSLATE_NOOP("Common", "鹦鹉\n博尔纳病毒"), 6},
    {118, QT_TRANSLATE_NOOP("Common", "鹦鹉喙羽病病毒"), QT_TRANSLATE_NOOP("Common", "鹦鹉\n喙羽病病毒"), 6},
    {119, QT_TRANSLATE_NOOP("Common", "禽多瘤病毒"), nullptr, 6},
    {120, QT_TRANSLATE_NOOP("Common", "猫口炎四项"), nullptr, 7},
    {121, QT_TRANSLATE_NOOP("Common", "猫贫血四项"), nullptr, 7},
    {122, QT_TRANSLATE_NOOP("Common", "汉赛巴尔通体/嗜血支原体"), QT_TRANSLATE_NOOP("Common", "汉赛巴尔通体\n嗜血支原体"), 7},
    {123, QT_TRANSLATE_NOOP("Common", "汉赛巴尔通体"), nullptr, 7},
    {124, QT_TRANSLATE_NOOP("Common", "嗜血支原体"), nullptr, 7},
    {125, QT_TRANSLATE_NOOP("Common", "鹦鹉热衣原体"), nullptr, 6},
    {126, QT_TRANSLATE_NOOP("Common", "鹦鹉疱疹病毒"), nullptr, 6},
    {127, QT_TRANSLATE_NOOP("Common", "鸽新城疫病毒"), nullptr, 6},
    {128, QT_TRANSLATE_NOOP("Common", "貂阿留申病毒"), nullptr, 6},
    {129, QT_TRANSLATE_NOOP("Common", "鸽毛滴虫"), nullptr, 6},
    {130, QT_TRANSLATE_NOOP("Common", "鸽圆环病毒"), nullptr, 6},
    {131, QT_TRANSLATE_NOOP("Common", "龟支原体"), nullptr, 6},
    {132, QT_TRANSLATE_NOOP("Common", "蛇副黏病毒"), nullptr, 6},
    {133, QT_TRANSLATE_NOOP("Common", "龟疱疹病毒"), nullptr, 6},
    {134, QT_TRANSLATE_NOOP("Common", "副粘病毒/黄病毒"), QT_TRANSLATE_NOOP("Common", "副粘病毒\n黄病毒"), 6},
    {135, QT_TRANSLATE_NOOP("Common", "副粘病毒"), nullptr, 7},
    {136, QT_TRANSLATE_NOOP("Common", "黄病毒"), nullptr, 7},
    {137, QT_TRANSLATE_NOOP("Common", "兔脑炎微孢子虫"), QT_TRANSLATE_NOOP("Common", "兔脑炎\n微孢子虫"), 6},
    {138, QT_TRANSLATE_NOOP("Common", "兔出血症病毒"), nullptr, 6},
    {139, QT_TRANSLATE_NOOP("Common", "貂细小病毒"), nullptr, 6},
    {140, QT_TRANSLATE_NOOP("Common", "貂瘟热病毒"), nullptr, 6},
    {141, QT_TRANSLATE_NOOP("Common", "猪繁殖与呼吸综合征(变异株)"), QT_TRANSLATE_NOOP("Common", "猪繁殖与呼吸\n综合征(变异株)"), 2},
    {142, QT_TRANSLATE_NOOP("Common", "猪瘟病毒(通用型)"), QT_TRANSLATE_NOOP("Common", "猪瘟病毒\n(通用型)"), 2},
    {143, QT_TRANSLATE_NOOP("Common", "猪伪狂犬病毒(gE基因)"), QT_TRANSLATE_NOOP("Common", "猪伪狂犬病毒\n(gE基因)"), 2},
    {144, QT_TRANSLATE_NOOP("Common", "猪流行性腹泻病毒(通用型)"), QT_TRANSLATE_NOOP("Common", "猪流行性腹泻\n病毒(通用型)"), 2},
    {145, QT_TRANSLATE_NOOP("Common", "猪传染性胃肠炎病毒"), QT_TRANSLATE_NOOP("Common", "猪传染性\n胃肠炎病毒"), 2},
    {146, QT_TRANSLATE_NOOP("Common", "猪链球菌2型"), nullptr, 2},
    {147, QT_TRANSLATE_NOOP("Common", "乙型脑炎病毒(通用型)"), QT_TRANSLATE_NOOP("Common", "乙型脑炎\n病毒(通用型)"), 2},
    {148, QT_TRANSLATE_NOOP("Common", "猪细小病毒"), nullptr, 2},
    {149, QT_TRANSLATE_NOOP("Common", "猪Delta冠状病毒"), QT_TRANSLATE_NOOP("Common", "猪Delta\n冠状病毒"), 2},
    {150, QT_TRANSLATE_NOOP("Common", "副猪嗜血杆菌"), nullptr, 2},
    {151, QT_TRANSLATE_NOOP("Common", "小反刍兽疫病毒"), nullptr, 2},
    {152, QT_TRANSLATE_NOOP("Common", "牛结节性皮肤病病毒"), QT_TRANSLATE_NOOP("Common", "牛结节性\n皮肤病病毒"), 2},
    {153, QT_TRANSLATE_NOOP("Common", "丝状支原体丝状亚种SC型"), QT_TRANSLATE_NOOP("Common", "丝状支原体\n丝状亚种SC型"), 2},
    {154, QT_TRANSLATE_NOOP("Common", "嗜血支原体"), nullptr, 0},
    {155, QT_TRANSLATE_NOOP("Common", "嗜血支原体"), nullptr, 1},
    {156, QT_TRANSLATE_NOOP("Common", "利什曼原虫"), nullptr, 0},
    {157, QT_TRANSLATE_NOOP("Common", "利什曼原虫"), nullptr, 1},
    {158, QT_TRANSLATE_NOOP("Common", "波氏杆菌"), nullptr, 1},
    {159, QT_TRANSLATE_NOOP("Common", "犬血液寄生虫三项1"), nullptr, 7},
    {160, QT_TRANSLATE_NOOP("Common", "无形体"), nullptr, 1},
    {161, QT_TRANSLATE_NOOP("Common", "无形体"), nullptr, 0},
    {162, QT_TRANSLATE_NOOP("Common", "埃里希氏体"), nullptr, 0},
    {163, QT_TRANSLATE_NOOP("Common", "犬血液寄生虫三项2"), nullptr, 7},
    {164, QT_TRANSLATE_NOOP("Common", "犬新孢子虫"), nullptr, 1},
    {165, QT_TRANSLATE_NOOP("Common", "鸽腺病毒1型"), nullptr, 6},
    {166, QT_TRANSLATE_NOOP("Common", "鸽腺病毒2型"), nullptr, 6},
    {167, QT_TRANSLATE_NOOP("Common", "无形体/埃里希氏体"), QT_TRANSLATE_NOOP("Common", "无形体\n埃里希氏体"), 1},
    {168, QT_TRANSLATE_NOOP("Common", "无形体"), nullptr, 7},
    {169, QT_TRANSLATE_NOOP("Common", "埃里希氏体"), nullptr, 7},
    {170, QT_TRANSLATE_NOOP("Common", "隐孢子虫/幽门螺旋杆菌"), QT_TRANSLATE_NOOP("Common", "隐孢子虫\n幽门螺旋杆菌"), 1},
    {171, QT_TRANSLATE_NOOP("Common", "隐孢子虫"), nullptr, 7},
    {172, QT_TRANSLATE_NOOP("Common", "幽门螺旋杆菌"), nullptr, 7},
    {173, QT_TRANSLATE_NOOP("Common", "隐孢子虫/幽门螺旋杆菌"), QT_TRANSLATE_NOOP("Common", "隐孢子虫\n幽门螺旋杆菌"), 0},
    {174, QT_TRANSLATE_NOOP("Common", "隐孢子虫"), nullptr, 7},
    {175, QT_TRANSLATE_NOOP("Common", "幽门螺旋杆菌"), nullptr, 7},
    {176, QT_TRANSLATE_NOOP("Common", "鹦鹉喙羽病病毒/禽多瘤病毒"), nullptr, 6},
    {177, QT_TRANSLATE_NOOP("Common", "鹦鹉喙羽病病毒"), nullptr, 7},
    {178, QT_TRANSLATE_NOOP("Common", "禽多瘤病毒"), nullptr, 7},
    {179, QT_TRANSLATE_NOOP("Common", "巴贝斯虫/莱姆病病原体"), QT_TRANSLATE_NOOP("Common", "巴贝斯虫\n莱姆病病原体"), 1},
    {180, QT_TRANSLATE_NOOP("Common", "巴贝斯虫"), nullptr, 7},
    {181, QT_TRANSLATE_NOOP("Common", "莱姆病病原体"), nullptr, 7},
    {182, QT_TRANSLATE_NOOP("Common", "新犬血液寄生虫四项"), nullptr, 1},
    {183, QT_TRANSLATE_NOOP("Common", "血管圆线虫"), nullptr, 1},
    {184, QT_TRANSLATE_NOOP("Common", "Internal Control (IC)"), nullptr, 0},
    {185, QT_TRANSLATE_NOOP("Common", "Internal Control (IC)"), nullptr, 1},
    {186, QT_TRANSLATE_NOOP("Common", "Internal Control (IC)"), nullptr, 6},
    {187, QT_TRANSLATE_NOOP("Common", "A型流感病毒"), nullptr, 0},
    {188, QT_TRANSLATE_NOOP("Common", "A型流感病毒"), nullptr, 1},
    {189, QT_TRANSLATE_NOOP("Common", "犬支原体"), nullptr, 1},
    {190, QT_TRANSLATE_NOOP("Common", "犬疱疹病毒1型"), nullptr, 1},
    {191, QT_TRANSLATE_NOOP("Common", "犬呼吸道冠状病毒"), nullptr, 1},
    {192, QT_TRANSLATE_NOOP("Common", "犬肺炎病毒"), nullptr, 1},
    {193, QT_TRANSLATE_NOOP("Common", "犬瘟热病毒/犬副流感病毒"), QT_TRANSLATE_NOOP("Common", "犬瘟热病毒\n犬副流感病毒"), 1},
    {194, QT_TRANSLATE_NOOP("Common", "犬瘟热病毒"), nullptr, 7},
    {195, QT_TRANSLATE_NOOP("Common", "犬副流感病毒"), nullptr, 7},
    {196, QT_TRANSLATE_NOOP("Common", "犬支原体/A型流感病毒"), QT_TRANSLATE_NOOP("Common", "犬支原体\nA型流感病毒"), 7},
    {197, QT_TRANSLATE_NOOP("Common", "犬支原体"), nullptr, 7},
    {198, QT_TRANSLATE_NOOP("Common", "A型流感病毒"), nullptr, 7},
    {199, QT_TRANSLATE_NOOP("Common", "犬呼吸道六项"), nullptr, 7},
    {200, QT_TRANSLATE_NOOP("Common", "蛇隐孢子虫/蜥蜴隐孢子虫"), QT_TRANSLATE_NOOP("Common", "蛇隐孢子虫\n蜥蜴隐孢子虫"), 6},
    {201, QT_TRANSLATE_NOOP("Common", "蛇隐孢子虫"), nullptr, 6},
    {202, QT_TRANSLATE_NOOP("Common", "蜥蜴隐孢子虫"), nullptr, 6},
    {832, QT_TRANSLATE_NOOP("Common", "White Spot Syndrome Virus (WSSV)"), nullptr, 3},
    {833, QT_TRANSLATE_NOOP("Common", "EMS/AHPND"), nullptr, 3},
    {834, QT_TRANSLATE_NOOP("Common", "Taura Syndrome Virus (TSV)"), nullptr, 3},
    {835, QT_TRANSLATE_NOOP("Common", "Infectious Myonecrosis Virus (IMNV)"), nullptr, 3},
    {836, QT_TRANSLATE_NOOP("Common", "Yellow Head Virus (YHV)"), nullptr, 3},
    {837, QT_TRANSLATE_NOOP("Common", "Leam-Singh Necrosis Virus (LSNV)"), nullptr, 3},
    {838, QT_TRANSLATE_NOOP("Common", "Hepatopancreatic Parvovirus (HPV)"), nullptr, 3},
    {839, QT_TRANSLATE_NOOP("Common", "Infectious Hypodermal And Hematopoietic Necrosis (IHHNV)"), nullptr, 3},
    {840, QT_TRANSLATE_NOOP("Common", "Vibrio Infections (VIB)"), nullptr, 3},
    {841, QT_TRANSLATE_NOOP("Common", "Enterocytozoon Hepatopenaei (EHP)"), nullptr, 3},
    {842, QT_TRANSLATE_NOOP("Common", "Decapod Iridescent virus 1 (DIV1)"), nullptr, 3},
    {843, QT_TRANSLATE_NOOP("Common", "Internal Control (IC)"), nullptr, 3},
    {844, QT_TRANSLATE_NOOP("Common", "Infectious Salmon Anaemia Virus (ISAV)"), nullptr, 4},
    {845, QT_TRANSLATE_NOOP("Common", "Salmonid Alphavirus (SAV)"), nullptr, 4},
    {846, QT_TRANSLATE_NOOP("Common", "F. psychrophilum"), nullptr, 4},
    {847, QT_TRANSLATE_NOOP("Common", "Infectious Pancreatic Necrosis Virus (IPNV)"), nullptr, 4},
    {848, QT_TRANSLATE_NOOP("Common", "SRS, Piscirickettsia salmonis"), nullptr, 4},
    {849, QT_TRANSLATE_NOOP("Common", "BKD, Renibacteriosis"), nullptr, 4},
    {850, QT_TRANSLATE_NOOP("Common", "Koi herpes virus (KHV)"), nullptr, 4},
    {851, QT_TRANSLATE_NOOP("Common", "Spring viraemia of carp virus (SVCV)"), nullptr, 4},
    {852, QT_TRANSLATE_NOOP("Common", "Viral nervous necrosis (VNN)"), nullptr, 4},
    {853, QT_TRANSLATE_NOOP("Common", "Iridovirus (red seabream iridovirus/RSIV)"), nullptr, 4},
    {854, QT_TRANSLATE_NOOP("Common", "Tilapia lake virus (TiLV)"), nullptr, 4},
    {855, QT_TRANSLATE_NOOP("Common", "Internal Control (IC)"), nullptr, 4},
    {856, QT_TRANSLATE_NOOP("Common", "Equine Arteritis Virus"), nullptr, 5},
    {857, QT_TRANSLATE_NOOP("Common", "Equine Herpesvirus Type 1"), nullptr, 5},
    {858, QT_TRANSLATE_NOOP("Common", "Equine Herpesvirus Type 3"), nullptr, 5},
    {859, QT_TRANSLATE_NOOP("Common", "Equine herpesvirus type 4"), nullptr, 5},
    {860, QT_TRANSLATE_NOOP("Common", "Equine infectious anemia virus"), nullptr, 5},
    {861, QT_TRANSLATE_NOOP("Common", "Influenza virus H3N8"), nullptr, 5},
    {862, QT_TRANSLATE_NOOP("Common", "Salmonella"), nullptr, 5},
    {863, QT_TRANSLATE_NOOP("Common", "Streptococcus equi"), nullptr, 5},
    {864, QT_TRANSLATE_NOOP("Common", "T. equigenitalis"), nullptr, 5},
    {865, QT_TRANSLATE_NOOP("Common", "Theileria equi"), nullptr, 5},
    {866, QT_TRANSLATE_NOOP("Common", "African Horse Sickness"), nullptr, 5},
    {867, QT_TRANSLATE_NOOP("Common", "A.phagocytophilum"), nullptr, 5},
    {868, QT_TRANSLATE_NOOP("Common", "leptospira"), nullptr, 5},
    {869, QT_TRANSLATE_NOOP("Common", "Pseudomonas aeruginosa"), nullptr, 5},
    {870, QT_TRANSLATE_NOOP("Common", "Rotavirus A"), nullptr, 5},
    {871, QT_TRANSLATE_NOOP("Common", "Japanese Encephalitis"), nullptr, 5},
    {872, QT_TRANSLATE_NOOP("Common", "Hendra Virus"), nullptr, 5},
    {873, QT_TRANSLATE_NOOP("Common", "West Nile Fever"), nullptr, 5},
    {874, QT_TRANSLATE_NOOP("Common", "Nipah Virus"), nullptr, 5},
    {875, QT_TRANSLATE_NOOP("Common", "Vesicular Stomatitis"), nullptr, 5},
    {876, QT_TRANSLATE_NOOP("Common", "Western Equine Encephalitis Virus"), nullptr, 5},
    {877, QT_TRANSLATE_NOOP("Common", "Eastern Equine Encephalitis Virus"), nullptr, 5},
    {878, QT_TRANSLATE_NOOP("Common", "Venezuelan Equine Encephalitis Virus"), nullptr, 5},
    {879, QT_TRANSLATE_NOOP("Common", "Dourine/Trypanosoma Equiperdum"), QT_TRANSLATE_NOOP("Common", "Dourine\nTrypanosoma Equiperdum"), 5},
    {880, QT_TRANSLATE_NOOP("Common", "Dourine"), nullptr, 7},
    {881, QT_TRANSLATE_NOOP("Common", "Trypanosoma Equiperdum"), nullptr, 7},
    {882, QT_TRANSLATE_NOOP("Common", "Internal Control (IC)"), nullptr, 5},
};

// The two-target panels whose sub-panels have codes of their own.
const PanelTypeChannel kTwoTargetRows[] = {
    {PanelType(13), PanelType(41), PanelType(42)},
    {PanelType(14), PanelType(43), PanelType(44)},
    {PanelType(31), PanelType(45), PanelType(46)},
    {PanelType(32), PanelType(47), PanelType(48)},
    {PanelType(33), PanelType(49), PanelType(50)},
    {PanelType(37), PanelType(51), PanelType(52)},
    {PanelType(38), PanelType(53), PanelType(54)},
    {PanelType(57), PanelType(58), PanelType(59)},
    {PanelType(68), PanelType(69), PanelType(70)},
    {PanelType(71), PanelType(72), PanelType(73)},
    {PanelType(75), PanelType(76), PanelType(77)},
    {PanelType(83), PanelType(84), PanelType(85)},
    {PanelType(86), PanelType(87), PanelType(88)},
    {PanelType(90), PanelType(91), PanelType(92)},
    {PanelType(93), PanelType(94), PanelType(95)},
    {PanelType(97), PanelType(98), PanelType(99)},
    {PanelType(101), PanelType(102), PanelType(103)},
    {PanelType(105), PanelType(106), PanelType(107)},
    {PanelType(109), PanelType(110), PanelType(111)},
    {PanelType(112), PanelType(113), PanelType(114)},
    {PanelType(122), PanelType(123), PanelType(124)},
    {PanelType(134), PanelType(135), PanelType(136)},
    {PanelType(167), PanelType(168), PanelType(169)},
    {PanelType(170), PanelType(171), PanelType(172)},
    {PanelType(173), PanelType(174), PanelType(175)},
    {PanelType(176), PanelType(177), PanelType(178)},
    {PanelType(179), PanelType(180), PanelType(181)},
    {PanelType(879), PanelType(880), PanelType(881)},
    {PanelType(193), PanelType(194), PanelType(195)},
    {PanelType(196), PanelType(197), PanelType(198)},
    {PanelType(200), PanelType(201), PanelType(202)},
};

// Shrimp, fish and horse panels are read with their range's internal control
// in the HEX channel; 879 is the horse panel with sub-panels of its own.
struct ControlledRange
{
    // first and last are both included. panelTypeChannel adds one row for every code from first to
    // last.
    int first;
    int last;
    // The code placed in the HEX slot of every row that the range adds.
    PanelType control;
};
// The three ranges end at 842, 854 and 878 as written. Codes after those ends get no row here, so
// they are two-channel only if kTwoTargetRows lists them, as it does for 879.
const ControlledRange kControlledRanges[] = {
    {PanelShrimpFirst, 842, PanelShrimpIC},
    {PanelFishFirst, 854, PanelFishIC},
    {PanelHorseFirst, 878, PanelHorseIC},
};

// The 31 rows of kTwoTargetRows plus the 2 closing rows leave 45 rows for the controlled ranges.
// The count must be updated whenever either table changes, or the Q_ASSERT in panelTypeChannel
// fails.
const std::size_t kTwoTargetRowCount = 78;

// The whole table in lookup order, ending in the rows of "no panel" and of 0.
const std::vector<PanelTypeChannel> &panelTypeChannel()
{
    // The static local is built on the first call only, and the language makes that initialisation
    // safe against concurrent first calls. The two-target rows come first, so the linear searches
    // match them before any range row.
    static const std::vector<PanelTypeChannel> rows = [] {
        std::vector<PanelTypeChannel> all(std::begin(kTwoTargetRows), std::end(kTwoTargetRows));
        for (const ControlledRange &range : kControlledRanges) {
            // Code c in the shrimp range, for example, gives the row {c, c, PanelShrimpIC}: the
            // panel is read in FAM and the range's internal control in HEX.
            for (int code = range.first; code <= range.last; ++code)
                all.push_back({PanelType(code), PanelType(code), range.control});
        }
        // Because of these two closing rows, isTwoChannelPanel, isFamChannelPanel and
        // isHexChannelPanel all return true for PanelNone and for PanelPetFirst.
        all.push_back({PanelNone, PanelNone, PanelNone});
        all.push_back({PanelPetFirst, PanelPetFirst, PanelPetFirst});
        // Checked only in builds with assertions enabled. Other builds return the table whatever
        // its size.
        Q_ASSERT(all.size() == kTwoTargetRowCount);
        return all;
    }();
    return rows;
}

const PanelEntry *findPanel(int code)
{
    // The binary search needs kPanels in ascending code order. A code in the gap between 202 and
    // 832 lands on the 832 row, and the code check then rejects it.
    const auto it = std::lower_bound(std::begin(kPanels), std::end(kPanels), code,
                                     [](const PanelEntry &entry, int c) { return entry.code < c; });
    return it != std::end(kPanels) && it->code == code ? it : nullptr;
}

// The instrument serial names a folder on the stick: it must never lead out of it.
QString folderNameOf(QString serial)
{
    // Traced on "../x/y": the slashes give ".._x_y", and the ".." step then gives "___x_y". The
    // separators are replaced first, so no path separator is left.
    serial.replace(QLatin1Char('/'), QLatin1Char('_'));
    serial.replace(QLatin1Char('\\'), QLatin1Char('_'));
    // Replacement runs left to right without overlaps, so "..." becomes "__.".
    serial.replace(QLatin1String(".."), QLatin1String("__"));
    return serial;
}

} // namespace

// Made by the first GetInstance call and deleted only by resetForTest.
Common *Common::m_pInstance = nullptr;

Common *Common::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new Common;
    return m_pInstance;
}

// The next GetInstance call constructs a new instance, which reads the wlan0 MAC again.
void Common::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

// The MAC is read only here. getWlan0Mac() without arguments returns this copy, so a later change
// of wlan0 is not seen until a new instance is made.
Common::Common()
    : m_wlan0Mac(getWlan0Mac(true))
{
}

QString Common::getSoftwareVer()
{
    return QString::fromLatin1(kSoftwareVersion);
}

// Uses integer halves of each size. A 300x200 widget on an 800x480 screen gives (250, 140); a
// widget larger than the screen gives negative coordinates.
QPoint Common::centredTopLeft(const QSize &widget, const QSize &screen)
{
    return QPoint(screen.width() / 2 - widget.width() / 2, screen.height() / 2 - widget.height() / 2);
}

void Common::moveFormToCenter(QWidget *widget)
{
    if (!widget)
        return;
    // With no screen there is nothing to centre on, so the widget stays where it is.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Only the screen's size is used, so the point is measured from the origin, not from the
    // screen's own position.
    widget->move(centredTopLeft(widget->size(), screen->geometry().size()));
}

void Common::delayMsecTimeIM(int ms)
{
    const ElapsedTimer timer;
    qint64 passStart = 0;
    // passStart is taken before each pass, so there is at least one pass, and the loop ends on the
    // first pass that starts after ms. The last pass can run up to kEventSliceMs past ms. With ms
    // 0 there is usually a second pass; with a negative ms there is one pass and no sleep.
    do {
        passStart = timer.elapsed();
        // Handles pending events for at most kEventSliceMs, or until none are left.
        QCoreApplication::processEvents(QEventLoop::AllEvents, kEventSliceMs);
        // Waiting for events rather than spinning: the screen stays live
        // without holding a core.
        if (passStart <= ms)
            Clock::sleepMs(kIdlePassMs);
    } while (passStart <= ms);
}

QString Common::getDateFormatStr(DateFormat format)
{
    // Built without translation because the pattern is a date format, not display text. An
    // out-of-range value gives empty text, which is replaced by the first pattern.
    const QString pattern = tableText(kDatePatterns, format, false);
    return pattern.isEmpty() ? QString::fromLatin1(kDatePatterns[DateYmdDash]) : pattern;
}

QString Common::getLanguageTypeStr(LanguageType language)
{
    // Out-of-range values give empty text.
    return tableText(kLanguageTexts, language, true);
}

QString Common::getPrintTypeStr(PrintType type)
{
    return tableText(kPrintTypeTexts, type, true);
}

QString Common::getPrintModeStr(PrintWay way)
{
    return tableText(kPrintWayTexts, way, true);
}

QString Common::getItemNameStr(ItemName item)
{
    // The setting is read on every call, so a change takes effect at the next call.
    const int language = SystemConfig::GetInstance()->getItemLanguage();
    if (language != kItemAbbreviations && language != kItemTranslatedNames)
        return QString();
    for (int i = 0; i < kItemRowsSearched; ++i) {
        if (kItemNames[i].item == item) {
            return language == kItemAbbreviations ? QString::fromLatin1(kItemNames[i].abbreviation)
                                 : QCoreApplication::translate(kContext, kItemNames[i].name);
        }
    }
    return QString();
}

QString Common::udiskMountPath()
{
    return StickPath::mount();
}

QString Common::getExportDir()
{
    // With mount path M and serial "A/B" the result is "M/A_B". An empty serial gives "M/", which
    // is the mount folder itself.
    return QStringLiteral("%1/%2").arg(udiskMountPath(), folderNameOf(SystemConfig::GetInstance()->getISN()));
}

QString Common::getWlan0Mac()
{
    return m_wlan0Mac;
}

QString Common::getWlan0Mac(bool now)
{
    // The flag has no effect: this overload always queries the interface.
    Q_UNUSED(now);
    const QString name = QStringLiteral("wlan0");
    const NetInterfaceInfo info = NetInterfaces::info(name);
    // A missing interface gives empty text and logs nothing.
    if (!info.exists)
        return QString();
    qDebug() << "Name: " << name;
    qDebug() << "HardwareAddress: " << info.mac;
    return info.mac;
}

// Logs the interface name and MAC on every call. The result is the first IPv4 address in the
// interface's list; a missing interface or an empty list gives empty text.
QString Common::firstIpv4(const QString &interfaceName)
{
    const NetInterfaceInfo info = NetInterfaces::info(interfaceName);
    if (!info.exists)
        return QString();
    qDebug() << "Name: " << interfaceName;
    qDebug() << "HardwareAddress: " << info.mac;
    if (info.ipv4.isEmpty())
        return QString();
    qDebug() << "IP Address: " << info.ipv4.first();
    return info.ipv4.first();
}

QString Common::getIP()
{
    return firstIpv4(QStringLiteral("wlan0"));
}

QString Common::getEth0IP()
{
    return firstIpv4(QStringLiteral("eth0"));
}

int Common::comparDoubleNum(float a, float b)
{
    // For example, a 0.5 and b 0.49 give d 0.01, which is 1. a 1.0 and b 1.000001 fall within the
    // tolerance, which is 0.
    const float d = a - b;
    if (d > kFloatTolerance)
        return 1;
    if (d < -kFloatTolerance)
        return -1;
    return 0;
}

QString Common::getElidText(QString text, QWidget *widget, Qt::TextElideMode mode, int flags)
{
    if (!widget)
        return text;
    const QFontMetrics metrics(widget->font());
    // One 'I' width is taken off the widget width as a margin. The mode and flags pass straight
    // through to elidedText.
    return metrics.elidedText(text, mode, widget->width() - metrics.horizontalAdvance(QLatin1Char('I')), flags);
}

QString Common::getPanelNameStr(PanelType item)
{
    // Codes not in kPanels give empty text.
    const PanelEntry *entry = findPanel(item);
    return entry ? QCoreApplication::translate(kContext, entry->name) : QString();
}

QString Common::getPanelNameStrShort(PanelType item)
{
    const PanelEntry *entry = findPanel(item);
    if (!entry)
        return QString();
    // A nullptr short name falls back to the full name. An empty short name, as for codes 69, 70,
    // 72 and 73, gives empty text.
    const char *text = entry->shortName ? entry->shortName : entry->name;
    return *text ? QCoreApplication::translate(kContext, text) : QString();
}

PetType Common::getPetType(PanelType item)
{
    const PanelEntry *entry = findPanel(item);
    // Unknown codes give PetOther. Known codes give their group number cast to PetType.
    return entry ? PetType(entry->group) : PetOther;
}

bool Common::isTwoChannelPanel(PanelType item, PanelType &fam, PanelType &hex)
{
    // Both outputs are reset first, so when the result is false they hold PanelNone.
    fam = PanelNone;
    hex = PanelNone;
    // Searches in table order. For example, 13 gives fam 41 and hex 42, and a shrimp-range code c
    // gives fam c and hex PanelShrimpIC.
    for (const PanelTypeChannel &row : panelTypeChannel()) {
        if (row.panel == item) {
            fam = row.fam;
            hex = row.hex;
            return true;
        }
    }
    return false;
}

bool Common::isTwoChannelPanel(PanelType item)
{
    PanelType fam;
    PanelType hex;
    // The channel outputs are discarded; only whether a row matched is returned.
    return isTwoChannelPanel(item, fam, hex);
}

bool Common::isFamChannelPanel(PanelType item)
{
    const auto &rows = panelTypeChannel();
    // True for any code in a FAM slot. That includes 41 (the FAM of 13) and every controlled-range
    // code, but not 42.
    return std::any_of(rows.begin(), rows.end(), [item](const PanelTypeChannel &row) { return row.fam == item; });
}

bool Common::isHexChannelPanel(PanelType item)
{
    const auto &rows = panelTypeChannel();
    // True for any code in a HEX slot. That includes 42 and the internal-control codes of the
    // three ranges.
    return std::any_of(rows.begin(), rows.end(), [item](const PanelTypeChannel &row) { return row.hex == item; });
}
