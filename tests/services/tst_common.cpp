/*
 * Qt Test suite for the Common singleton, checked against local tables rather than sampled values:
 * enumeration texts, translation context, panel names and short names, species groups, two-target
 * panel rows, float comparison, form centring, a delay driven by a manual clock, export folder
 * naming and network interface reads. init builds a fresh TestRoot with a SystemConfig.ini, a fake
 * command runner and an empty network provider, then resets the DebugLog, SystemConfig and Common
 * singletons. cleanup restores the clock, provider and message handler and resets the singletons
 * again before dropping the root. The table-driven tests walk whole code ranges, so a code missing
 * from a table fails as surely as a wrong one.
 */
#include "FakeCommandRunner.h"
#include "TestRoot.h"
#include "frame/MessageHandler.h"
#include "platform/Clock.h"
#include "platform/NetInterfaces.h"
#include "services/Common.h"
#include "services/DebugLog.h"
#include "services/SystemConfig.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QtTest>

#include <set>

namespace {

// Marks every translated text with its context, so that a test sees which
// texts pass through the translator and under which context.
class MarkingTranslator : public QTranslator
{
public:
    // Latin-1 is used for the context and UTF-8 for the source, so Chinese source texts come back
    // intact; the disambiguation and plural count are ignored.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        return QString::fromLatin1(context) + QLatin1Char('|') + QString::fromUtf8(source);
    }
    // QTranslator's own isEmpty reports true when nothing is loaded; returning false keeps this
    // file-less translator from being treated as empty.
    bool isEmpty() const override { return false; }
};

// One expected row per named panel code: its full name and its short name, exactly as the two
// lookups should return them.
struct PanelText
{
    int code;
    const char *name;
    // A '\n' marks where the short name is expected to break onto a second line; an empty literal
    // means the short-name lookup should return an empty string for that code.
    const char *shortName;
};

// Name and short name of every named code.
const PanelText kPanelTexts[] = {
    {0, "α冠状病毒I型", "α冠状病毒\nI型"},
    {1, "猫细小病毒", "猫细小病毒"},
    {2, "猫杯状病毒", "猫杯状病毒"},
    {3, "猫疱疹病毒I型", "猫疱疹病毒\nI型"},
    {4, "支原体", "支原体"},
    {5, "衣原体", "衣原体"},
    {6, "弓形虫", "弓形虫"},
    {7, "贾第鞭毛虫", "贾第鞭毛虫"},
    {8, "隐孢子虫", "隐孢子虫"},
    {9, "汉赛巴尔通体", "汉赛巴尔通体"},
    {10, "猫免疫缺陷病毒", "猫免疫缺陷病毒"},
    {11, "猫白血病病毒", "猫白血病病毒"},
    {12, "莱姆病病原体", "莱姆病病原体"},
    {13, "猫杯状病毒/猫疱疹病毒I型", "猫杯状病毒/猫疱疹病毒I型"},
    {14, "细小病毒/α冠状病毒I型", "细小病毒\nα冠状病毒I型"},
    {15, "α冠状病毒I型", "α冠状病毒\nI型"},
    {16, "犬细小病毒", "犬细小病毒"},
    {17, "支原体", "支原体"},
    {18, "弓形虫", "弓形虫"},
    {19, "巴贝斯虫", "巴贝斯虫"},
    {20, "犬瘟热病毒", "犬瘟热病毒"},
    {21, "犬副流感病毒", "犬副流感病毒"},
    {22, "贾第鞭毛虫", "贾第鞭毛虫"},
    {23, "钩端螺旋体", "钩端螺旋体"},
    {24, "莱姆病病原体", "莱姆病病原体"},
    {25, "隐孢子虫", "隐孢子虫"},
    {26, "犬轮状病毒", "犬轮状病毒"},
    {27, "犬腺病毒I型", "犬腺病毒I型"},
    {28, "犬腺病毒II型", "犬腺病毒II型"},
    {29, "心丝虫", "心丝虫"},
    {30, "埃里希氏体", "埃里希氏体"},
    {31, "细小病毒/α冠状病毒I型", "细小病毒\nα冠状病毒I型"},
    {32, "衣原体/支原体", "衣原体\n支原体"},
    {33, "钩端螺旋体/弓形虫", "钩端螺旋体\n弓形虫"},
    {34, "钩端螺旋体", "钩端螺旋体"},
    {35, "布鲁氏杆菌", "布鲁氏杆菌"},
    {36, "波氏杆菌", "波氏杆菌"},
    {37, "衣原体/支原体", "衣原体\n支原体"},
    {38, "钩端螺旋体/弓形虫", "钩端螺旋体\n弓形虫"},
    {39, "衣原体", "衣原体"},
    {40, "布鲁氏杆菌", "布鲁氏杆菌"},
    {41, "猫杯状病毒", "猫杯状病毒"},
    {42, "猫疱疹病毒I型", "猫疱疹病毒"},
    {43, "猫细小病毒", "猫细小病毒"},
    {44, "α冠状病毒I型", "α冠状病毒\nI型"},
    {45, "细小病毒", "细小病毒"},
    {46, "α冠状病毒I型", "α冠状病毒I型"},
    {47, "衣原体", "衣原体"},
    {48, "支原体", "支原体"},
    {49, "钩端螺旋体", "钩端螺旋体"},
    {50, "弓形虫", "弓形虫"},
    {51, "衣原体", "衣原体"},
    {52, "支原体", "支原体"},
    {53, "钩端螺旋体", "钩端螺旋体"},
    {54, "弓形虫", "弓形虫"},
    {55, "狂犬病毒", "狂犬病毒"},
    {56, "胎儿三毛滴虫", "胎儿三毛滴虫"},
    {57, "猫免疫缺陷病毒/猫白血病病毒", "猫免疫缺陷病毒\n猫白血病病毒"},
    {58, "猫免疫缺陷病毒", "猫免疫缺陷病毒"},
    {59, "猫白血病病毒", "猫白血病病毒"},
    {60, "非洲猪瘟病毒", "非洲猪瘟病毒"},
    {61, "猫呼吸道四项", "猫呼吸道四项"},
    {62, "猫呼吸道五项", "猫呼吸道五项"},
    {63, "猫艾滋/白血/传腹", "猫艾滋/白血/传腹"},
    {64, "猪伪狂犬病毒(gB基因)", "猪伪狂犬病毒\n(gB基因)"},
    {65, "口蹄疫病毒(通用型)", "口蹄疫病毒\n(通用型)"},
    {66, "猪圆环病毒2型", "猪圆环病毒2型"},
    {67, "猪繁殖与呼吸综合征(通用型)", "猪繁殖与呼吸\n综合征(通用型)"},
    {68, "汉赛巴尔通体/弓形虫", "汉赛巴尔通体\n弓形虫"},
    {69, "汉赛巴尔通体", ""},
    {70, "弓形虫", ""},
    {71, "贾第鞭毛虫/胎儿三毛滴虫", "贾第鞭毛虫\n胎儿三毛滴虫"},
    {72, "贾第鞭毛虫", ""},
    {73, "胎儿三毛滴虫", ""},
    {74, "布鲁氏杆菌", "布鲁氏杆菌"},
    {75, "犬巴贝斯虫/吉氏巴贝斯虫", "犬巴贝斯虫\n吉氏巴贝斯虫"},
    {76, "犬巴贝斯虫", "犬巴贝斯虫"},
    {77, "吉氏巴贝斯虫", "吉氏巴贝斯虫"},
    {78, "猫消化道四项", "猫消化道四项"},
    {79, "幽门螺旋杆菌", "幽门螺旋杆菌"},
    {80, "幽门螺旋杆菌", "幽门螺旋杆菌"},
    {81, "人宠共患六项", "人宠共患六项"},
    {82, "人宠共患六项", "人宠共患六项"},
    {83, "汉赛巴尔通体/心丝虫", "汉赛巴尔通体\n心丝虫"},
    {84, "汉赛巴尔通体", "汉赛巴尔通体"},
    {85, "心丝虫", "心丝虫"},
    {86, "钩端螺旋体/弓形虫", "钩端螺旋体\n弓形虫"},
    {87, "钩端螺旋体", "钩端螺旋体"},
    {88, "弓形虫", "弓形虫"},
    {89, "犬贫血六项", "犬贫血六项"},
    {90, "莱姆病病原体/埃里希氏体", "莱姆病病原体\n埃里希氏体"},
    {91, "莱姆病病原体", "莱姆病病原体"},
    {92, "埃里希氏体", "埃里希氏体"},
    {93, "无形体/嗜血支原体", "无形体\n嗜血支原体"},
    {94, "无形体", "无形体"},
    {95, "嗜血支原体", "嗜血支原体"},
    {96, "犬血液寄生虫四项", "犬血液寄生虫四项"},
    {97, "无形体/心丝虫", "无形体\n心丝虫"},
    {98, "无形体", "无形体"},
    {99, "心丝虫", "心丝虫"},
    {100, "犬消化道四项", "犬消化道四项"},
    {101, "贾第鞭毛虫/隐孢子虫", "贾第鞭毛虫\n隐孢子虫"},
    {102, "贾第鞭毛虫", "贾第鞭毛虫"},
    {103, "隐孢子虫", "隐孢子虫"},
    {104, "胎儿三毛滴虫", "胎儿三毛滴虫"},
    {105, "贾第鞭毛虫/胎儿三毛滴虫", "贾第鞭毛虫\n胎儿三毛滴虫"},
    {106, "贾第鞭毛虫", "贾第鞭毛虫"},
    {107, "胎儿三毛滴虫", "胎儿三毛滴虫"},
    {108, "犬呼吸道四项", "犬呼吸道四项"},
    {109, "犬瘟热病毒/犬腺病毒II型", "犬瘟热病毒\n犬腺病毒II型"},
    {110, "犬瘟热病毒", "犬瘟热病毒"},
    {111, "犬腺病毒II型", "犬腺病毒II型"},
    {112, "犬副流感病毒/波氏杆菌", "犬副流感病毒\n波氏杆菌"},
    {113, "犬副流感病毒", "犬副流感病毒"},
    {114, "波氏杆菌", "波氏杆菌"},
    {115, "狂犬病毒", "狂犬病毒"},
    {116, "心丝虫", "心丝虫"},
    {117, "鹦鹉博尔纳病毒", "鹦鹉\n博尔纳病毒"},
    {118, "鹦鹉喙羽病病毒", "鹦鹉\n喙羽病病毒"},
    {119, "禽多瘤病毒", "禽多瘤病毒"},
    {120, "猫口炎四项", "猫口炎四项"},
    {121, "猫贫血四项", "猫贫血四项"},
    {122, "汉赛巴尔通体/嗜血支原体", "汉赛巴尔通体\n嗜血支原体"},
    {123, "汉赛巴尔通体", "汉赛巴尔通体"},
    {124, "嗜血支原体", "嗜血支原体"},
    {125, "鹦鹉热衣原体", "鹦鹉热衣原体"},
    {126, "鹦鹉疱疹病毒", "鹦鹉疱疹病毒"},
    {127, "鸽新城疫病毒", "鸽新城疫病毒"},
    {128, "貂阿留申病毒", "貂阿留申病毒"},
    {129, "鸽毛滴虫", "鸽毛滴虫"},
    {130, "鸽圆环病毒", "鸽圆环病毒"},
    {131, "龟支原体", "龟支原体"},
    {132, "蛇副黏病毒", "蛇副黏病毒"},
    {133, "龟疱疹病毒", "龟疱疹病毒"},
    {134, "副粘病毒/黄病毒", "副粘病毒\n黄病毒"},
    {135, "副粘病毒", "副粘病毒"},
    {136, "黄病毒", "黄病毒"},
    {137, "兔脑炎微孢子虫", "兔脑炎\n微孢子虫"},
    {138, "兔出血症病毒", "兔出血症病毒"},
    {139, "貂细小病毒", "貂细小病毒"},
    {140, "貂瘟热病毒", "貂瘟热病毒"},
    {141, "猪繁殖与呼吸综合征(变异株)", "猪繁殖与呼吸\n综合征(变异株)"},
    {142, "猪瘟病毒(通用型)", "猪瘟病毒\n(通用型)"},
    {143, "猪伪狂犬病毒(gE基因)", "猪伪狂犬病毒\n(gE基因)"},
    {144, "猪流行性腹泻病毒(通用型)", "猪流行性腹泻\n病毒(通用型)"},
    {145, "猪传染性胃肠炎病毒", "猪传染性\n胃肠炎病毒"},
    {146, "猪链球菌2型", "猪链球菌2型"},
    {147, "乙型脑炎病毒(通用型)", "乙型脑炎\n病毒(通用型)"},
    {148, "猪细小病毒", "猪细小病毒"},
    {149, "猪Delta冠状病毒", "猪Delta\n冠状病毒"},
    {150, "副猪嗜血杆菌", "副猪嗜血杆菌"},
    {151, "小反刍兽疫病毒", "小反刍兽疫病毒"},
    {152, "牛结节性皮肤病病毒", "牛结节性\n皮肤病病毒"},
    {153, "丝状支原体丝状亚种SC型", "丝状支原体\n丝状亚种SC型"},
    {154, "嗜血支原体", "嗜血支原体"},
    {155, "嗜血支原体", "嗜血支原体"},
    {156, "利什曼原虫", "利什曼原虫"},
    {157, "利什曼原虫", "利什曼原虫"},
    {158, "波氏杆菌", "波氏杆菌"},
    {159, "犬血液寄生虫三项1", "犬血液寄生虫三项1"},
    {160, "无形体", "无形体"},
    {161, "无形体", "无形体"},
    {162, "埃里希氏体", "埃里希氏体"},
    {163, "犬血液寄生虫三项2", "犬血液寄生虫三项2"},
    {164, "犬新孢子虫", "犬新孢子虫"},
    {165, "鸽腺病毒1型", "鸽腺病毒1型"},
    {166, "鸽腺病毒2型", "鸽腺病毒2型"},
    {167, "无形体/埃里希氏体", "无形体\n埃里希氏体"},
    {168, "无形体", "无形体"},
    {169, "埃里希氏体", "埃里希氏体"},
    {170, "隐孢子虫/幽门螺旋杆菌", "隐孢子虫\n幽门螺旋杆菌"},
    {171, "隐孢子虫", "隐孢子虫"},
    {172, "幽门螺旋杆菌", "幽门螺旋杆菌"},
    {173, "隐孢子虫/幽门螺旋杆菌", "隐孢子虫\n幽门螺旋杆菌"},
    {174, "隐孢子虫", "隐孢子虫"},
    {175, "幽门螺旋杆菌", "幽门螺旋杆菌"},
    {176, "鹦鹉喙羽病病毒/禽多瘤病毒", "鹦鹉喙羽病病毒/禽多瘤病毒"},
    {177, "鹦鹉喙羽病病毒", "鹦鹉喙羽病病毒"},
    {178, "禽多瘤病毒", "禽多瘤病毒"},
    {179, "巴贝斯虫/莱姆病病原体", "巴贝斯虫\n莱姆病病原体"},
    {180, "巴贝斯虫", "巴贝斯虫"},
    {181, "莱姆病病原体", "莱姆病病原体"},
    {182, "新犬血液寄生虫四项", "新犬血液寄生虫四项"},
    {183, "血管圆线虫", "血管圆线虫"},
    {184, "Internal Control (IC)", "Internal Control (IC)"},
    {185, "Internal Control (IC)", "Internal Control (IC)"},
    {186, "Internal Control (IC)", "Internal Control (IC)"},
    {187, "A型流感病毒", "A型流感病毒"},
    {188, "A型流感病毒", "A型流感病毒"},
    {189, "犬支原体", "犬支原体"},
    {190, "犬疱疹病毒1型", "犬疱疹病毒1型"},
    {191, "犬呼吸道冠状病毒", "犬呼吸道冠状病毒"},
    {192, "犬肺炎病毒", "犬肺炎病毒"},
    {193, "犬瘟热病毒/犬副流感病毒", "犬瘟热病毒\n犬副流感病毒"},
    {194, "犬瘟热病毒", "犬瘟热病毒"},
    {195, "犬副流感病毒", "犬副流感病毒"},
    {196, "犬支原体/A型流感病毒", "犬支原体\nA型流感病毒"},
    {197, "犬支原体", "犬支原体"},
    {198, "A型流感病毒", "A型流感病毒"},
    {199, "犬呼吸道六项", "犬呼吸道六项"},
    {200, "蛇隐孢子虫/蜥蜴隐孢子虫", "蛇隐孢子虫\n蜥蜴隐孢子虫"},
    {201, "蛇隐孢子虫", "蛇隐孢子虫"},
    {202, "蜥蜴隐孢子虫", "蜥蜴隐孢子虫"},
    {832, "White Spot Syndrome Virus (WSSV)", "White Spot Syndrome Virus (WSSV)"},
    {833, "EMS/AHPND", "EMS/AHPND"},
    {834, "Taura Syndrome Virus (TSV)", "Taura Syndrome Virus (TSV)"},
    {835, "Infectious Myonecrosis Virus (IMNV)", "Infectious Myonecrosis Virus (IMNV)"},
    {836, "Yellow Head Virus (YHV)", "Yellow Head Virus (YHV)"},
    {837, "Leam-Singh Necrosis Virus (LSNV)", "Leam-Singh Necrosis Virus (LSNV)"},
    {838, "Hepatopancreatic Parvovirus (HPV)", "Hepatopancreatic Parvovirus (HPV)"},
    {839, "Infectious Hypodermal And Hematopoietic Necrosis (IHHNV)", "Infectious Hypodermal And Hematopoietic Necrosis (IHHNV)"},
    {840, "Vibrio Infections (VIB)", "Vibrio Infections (VIB)"},
    {841, "Enterocytozoon Hepatopenaei (EHP)", "Enterocytozoon Hepatopenaei (EHP)"},
    {842, "Decapod Iridescent virus 1 (DIV1)", "Decapod Iridescent virus 1 (DIV1)"},
    {843, "Internal Control (IC)", "Internal Control (IC)"},
    {844, "Infectious Salmon Anaemia Virus (ISAV)", "Infectious Salmon Anaemia Virus (ISAV)"},
    {845, "Salmonid Alphavirus (SAV)", "Salmonid Alphavirus (SAV)"},
    {846, "F. psychrophilum", "F. psychrophilum"},
    {847, "Infectious Pancreatic Necrosis Virus (IPNV)", "Infectious Pancreatic Necrosis Virus (IPNV)"},
    {848, "SRS, Piscirickettsia salmonis", "SRS, Piscirickettsia salmonis"},
    {849, "BKD, Renibacteriosis", "BKD, Renibacteriosis"},
    {850, "Koi herpes virus (KHV)", "Koi herpes virus (KHV)"},
    {851, "Spring viraemia of carp virus (SVCV)", "Spring viraemia of carp virus (SVCV)"},
    {852, "Viral nervous necrosis (VNN)", "Viral nervous necrosis (VNN)"},
    {853, "Iridovirus (red seabream iridovirus/RSIV)", "Iridovirus (red seabream iridovirus/RSIV)"},
    {854, "Tilapia lake virus (TiLV)", "Tilapia lake virus (TiLV)"},
    {855, "Internal Control (IC)", "Internal Control (IC)"},
    {856, "Equine Arteritis Virus", "Equine Arteritis Virus"},
    {857, "Equine Herpesvirus Type 1", "Equine Herpesvirus Type 1"},
    {858, "Equine Herpesvirus Type 3", "Equine Herpesvirus Type 3"},
    {859, "Equine herpesvirus type 4", "Equine herpesvirus type 4"},
    {860, "Equine infectious anemia virus", "Equine infectious anemia virus"},
    {861, "Influenza virus H3N8", "Influenza virus H3N8"},
    {862, "Salmonella", "Salmonella"},
    {863, "Streptococcus equi", "Streptococcus equi"},
    {864, "T. equigenitalis", "T. equigenitalis"},
    {865, "Theileria equi", "Theileria equi"},
    {866, "African Horse Sickness", "African Horse Sickness"},
    {867, "A.phagocytophilum", "A.phagocytophilum"},
    {868, "leptospira", "leptospira"},
    {869, "Pseudomonas aeruginosa", "Pseudomonas aeruginosa"},
    {870, "Rotavirus A", "Rotavirus A"},
    {871, "Japanese Encephalitis", "Japanese Encephalitis"},
    {872, "Hendra Virus", "Hendra Virus"},
    {873, "West Nile Fever", "West Nile Fever"},
    {874, "Nipah Virus", "Nipah Virus"},
    {875, "Vesicular Stomatitis", "Vesicular Stomatitis"},
    {876, "Western Equine Encephalitis Virus", "Western Equine Encephalitis Virus"},
    {877, "Eastern Equine Encephalitis Virus", "Eastern Equine Encephalitis Virus"},
    {878, "Venezuelan Equine Encephalitis Virus", "Venezuelan Equine Encephalitis Virus"},
    {879, "Dourine/Trypanosoma Equiperdum", "Dourine\nTrypanosoma Equiperdum"},
    {880, "Dourine", "Dourine"},
    {881, "Trypanosoma Equiperdum", "Trypanosoma Equiperdum"},
    {882, "Internal Control (IC)", "Internal Control (IC)"},
};

// An inclusive code range [first, last] and the group every code in it is expected to map to.
struct GroupRange
{
    int first;
    int last;
    int group;
};

// Species groups by code range; every code outside them is group 7.
const GroupRange kGroupRanges[] = {
    {0, 14, 0}, {32, 36, 0}, {56, 57, 0}, {61, 63, 0}, {68, 68, 0}, {71, 71, 0}, {78, 79, 0}, {115, 116, 0},
    {154, 154, 0}, {156, 156, 0}, {161, 162, 0}, {173, 173, 0}, {184, 184, 0}, {187, 187, 0},
    {15, 31, 1}, {37, 40, 1}, {55, 55, 1}, {75, 75, 1}, {80, 80, 1}, {104, 105, 1}, {155, 155, 1}, {157, 158, 1},
    {160, 160, 1}, {164, 164, 1}, {167, 167, 1}, {170, 170, 1}, {179, 179, 1}, {182, 183, 1}, {185, 185, 1},
    {188, 193, 1},
    {60, 60, 2}, {64, 67, 2}, {74, 74, 2}, {141, 153, 2},
    {832, 843, 3}, {844, 855, 4}, {856, 879, 5}, {882, 882, 5},
    {117, 119, 6}, {125, 134, 6}, {137, 140, 6}, {165, 166, 6}, {176, 176, 6}, {186, 186, 6}, {200, 202, 6},
};

// Expected species group of a code, found by a linear scan of kGroupRanges; the ranges do not
// overlap, so scan order does not change the result. For example 184 gives 0, 185 gives 1 and 186
// gives 6, though all three share one name in kPanelTexts.
int expectedGroup(int code)
{
    for (const GroupRange &r : kGroupRanges) {
        if (code >= r.first && code <= r.last)
            return r.group;
    }
    // Codes in no range land here, such as 880, 881, 203 or any negative code.
    return 7;
}

// Two-target panels whose sub-panels have codes of their own, in table order.
const int kExplicitRows[][3] = {
    {13, 41, 42}, {14, 43, 44}, {31, 45, 46}, {32, 47, 48}, {33, 49, 50}, {37, 51, 52}, {38, 53, 54},
    {57, 58, 59}, {68, 69, 70}, {71, 72, 73}, {75, 76, 77}, {83, 84, 85}, {86, 87, 88}, {90, 91, 92},
    {93, 94, 95}, {97, 98, 99}, {101, 102, 103}, {105, 106, 107}, {109, 110, 111}, {112, 113, 114},
    {122, 123, 124}, {134, 135, 136}, {167, 168, 169}, {170, 171, 172}, {173, 174, 175}, {176, 177, 178},
    {179, 180, 181}, {879, 880, 881}, {193, 194, 195}, {196, 197, 198}, {200, 201, 202},
};

// The expected row of a code, or false when it has none.
bool expectedRow(int code, int &fam, int &hex)
{
    // Explicit rows are checked first; each maps a panel to its own fam and hex codes, so 13
    // yields fam 41 and hex 42.
    for (const auto &row : kExplicitRows) {
        if (row[0] == code) {
            fam = row[1];
            hex = row[2];
            return true;
        }
    }
    // For these three families the panel code is its own fam and one shared code is the hex: 835
    // yields fam 835 and hex 843, and 860 yields fam 860 and hex 882.
    const int ranges[][3] = {{832, 842, 843}, {844, 854, 855}, {856, 878, 882}};
    for (const auto &r : ranges) {
        if (code >= r[0] && code <= r[1]) {
            fam = code;
            hex = r[2];
            return true;
        }
    }
    // Codes 0 and 883 count as two-target, with both outputs equal to the code itself.
    if (code == 883 || code == 0) {
        fam = hex = code;
        return true;
    }
    // Outputs are written with 883 even on false, matching what isTwoChannelPanel is expected to
    // leave; 61 thus yields false with fam and hex both 883.
    fam = hex = 883;
    return false;
}

} // namespace

// QTest runs each private slot as a test function, with init before and cleanup after every one; a
// slot with the _data suffix supplies rows for the slot of the same name.
class TestCommon : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void enumerationTexts_data();
    void enumerationTexts();
    void translatesUnderCommonContext();
    void itemNamesFollowItemLanguage_data();
    void itemNamesFollowItemLanguage();
    void comparesFloats_data();
    void comparesFloats();
    void centresForms();
    void delayReturnsAfterItsTime_data();
    void delayReturnsAfterItsTime();
    void delayDeliversEvents();
    void exportDirStaysOnStick_data();
    void exportDirStaysOnStick();
    void readsNetworkInterfaces();

    void namesEveryPanel();
    void leavesUnnamedCodesEmpty_data();
    void leavesUnnamedCodesEmpty();
    void groupsEveryCode();
    void twoTargetTableRows();
    void twoTargetEdgeCases();

private:
    // Shorthand for the shared singleton, which init and cleanup reset through
    // Common::resetForTest.
    Common *common() { return Common::GetInstance(); }

    // Scratch file tree that test paths resolve under, through path(), writeFile() and
    // debugLogContains(); it is recreated for every test.
    QScopedPointer<TestRoot> m_root;
    // Fake command runner, created in init and destroyed in cleanup just before the root.
    QScopedPointer<FakeCommandRunner> m_runner;
};

// The root is built first so the ini lands under it; the ini is written before SystemConfig and
// Common are reset, so they start from this file.
void TestCommon::init()
{
    m_root.reset(new TestRoot);
    m_runner.reset(new FakeCommandRunner);
    QVERIFY(m_root->writeFile("/app/config/SystemConfig.ini", "[ISNConfig]\nISN=5150000123\n"));
    // Every interface name resolves to a default NetInterfaceInfo unless a test installs its own
    // provider, as readsNetworkInterfaces does.
    NetInterfaces::setProvider([](const QString &) { return NetInterfaceInfo(); });
    DebugLog::resetForTest();
    SystemConfig::resetForTest();
    Common::resetForTest();
}

// Undoes init's hooks: the clock source, network provider and message handler are cleared around
// the singleton resets, and the runner and root go last.
void TestCommon::cleanup()
{
    // A test that installed a ManualClock on its stack must not leave Clock pointing at it after
    // returning.
    Clock::setSource(nullptr);
    NetInterfaces::setProvider(NetInterfaces::Provider());
    Common::resetForTest();
    SystemConfig::resetForTest();
    // The handler is removed before DebugLog is reset, so no message is routed to a log being
    // reset.
    qInstallMessageHandler(nullptr);
    DebugLog::resetForTest();
    m_runner.reset();
    m_root.reset();
}

// Rows per enumeration kind, with out-of-range values showing the fallbacks: date 6 and -1 fall
// back to yyyy-MM-dd, while language, printer and mode give an empty string.
void TestCommon::enumerationTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    const char *const dates[] = {"yyyy-MM-dd", "yyyy/MM/dd", "MM-dd-yyyy", "MM/dd/yyyy", "dd-MM-yyyy", "dd/MM/yyyy"};
    // Date values 0 to 5 map in order onto the six format strings.
    for (int i = 0; i < 6; ++i)
        QTest::addRow("date %d", i) << "date" << i << dates[i];
    QTest::newRow("date 6") << "date" << 6 << "yyyy-MM-dd";
    QTest::newRow("date -1") << "date" << -1 << "yyyy-MM-dd";
    QTest::newRow("language 0") << "language" << 0 << QString::fromUtf8("西班牙");
    QTest::newRow("language 1") << "language" << 1 << QString::fromUtf8("英文");
    QTest::newRow("language 2") << "language" << 2 << "";
    QTest::newRow("language -1") << "language" << -1 << "";
    QTest::newRow("printer 0") << "printer" << 0 << QString::fromUtf8("记录仪");
    QTest::newRow("printer 1") << "printer" << 1 << QString::fromUtf8("打印机");
    QTest::newRow("printer 2") << "printer" << 2 << QString::fromUtf8("PCL打印机");
    QTest::newRow("printer 3") << "printer" << 3 << "";
    QTest::newRow("mode 0") << "mode" << 0 << QString::fromUtf8("手动打印");
    QTest::newRow("mode 1") << "mode" << 1 << QString::fromUtf8("实时打印");
    QTest::newRow("mode 2") << "mode" << 2 << "";
    QTest::newRow("mode -1") << "mode" << -1 << "";
}

// Dispatches on kind; any kind other than date, language or printer is looked up as a print mode,
// so a mistyped kind in the data would silently test print modes.
void TestCommon::enumerationTexts()
{
    QFETCH(QString, kind);
    QFETCH(int, value);
    QFETCH(QString, text);
    QString actual;
    if (kind == "date")
        actual = common()->getDateFormatStr(DateFormat(value));
    else if (kind == "language")
        actual = common()->getLanguageTypeStr(LanguageType(value));
    else if (kind == "printer")
        actual = common()->getPrintTypeStr(PrintType(value));
    else
        actual = common()->getPrintModeStr(PrintWay(value));
    QCOMPARE(actual, text);
}

// MarkingTranslator turns each translated text into "context|source", so the expected strings show
// which lookups pass through translation and under which context.
void TestCommon::translatesUnderCommonContext()
{
    MarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The date format string comes back unmarked, so date formats are expected not to pass through
    // the translator.
    QCOMPARE(common()->getDateFormatStr(DateMdySlash), QStringLiteral("MM/dd/yyyy"));
    QCOMPARE(common()->getLanguageTypeStr(LanguageEnglish), QString::fromUtf8("Common|英文"));
    QCOMPARE(common()->getPrintTypeStr(PrintPcl), QString::fromUtf8("Common|PCL打印机"));
    QCOMPARE(common()->getPrintModeStr(PrintRealTime), QString::fromUtf8("Common|实时打印"));
    QCOMPARE(common()->getPanelNameStr(PanelType(832)), QStringLiteral("Common|White Spot Syndrome Virus (WSSV)"));
    QCOMPARE(common()->getPanelNameStrShort(PanelType(3)), QString::fromUtf8("Common|猫疱疹病毒\nI型"));
    // Empty results stay empty rather than becoming "Common|", so codes without a text are
    // expected to skip translation.
    QCOMPARE(common()->getPanelNameStrShort(PanelType(69)), QString());
    QCOMPARE(common()->getPanelNameStr(PanelNone), QString());
    // The print title is marked with QObject, not Common, so it is translated under a different
    // context.
    QCOMPARE(SystemConfig::GetInstance()->getPrintTitle(), QString::fromUtf8("QObject|检验报告单"));
    // Removed before the local translator is destroyed, so later tests see untranslated text.
    QCoreApplication::removeTranslator(&translator);
}

// Item language 0 expects abbreviations and 1 expects full names for items 0 to 4; item 5 and -1
// expect an empty string.
void TestCommon::itemNamesFollowItemLanguage_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("text");
    const char *const abbreviations[] = {"ALB", "ALP", "ALT", "AMY", "AST"};
    const char *const names[] = {"白蛋白", "碱性磷酸酶", "谷丙转氨酶", "淀粉酶", "谷草转氨酶"};
    for (int i = 0; i < 5; ++i) {
        QTest::addRow("abbreviation %d", i) << 0 << i << abbreviations[i];
        QTest::addRow("name %d", i) << 1 << i << QString::fromUtf8(names[i]);
    }
    QTest::newRow("closing row, abbreviation") << 0 << 5 << "";
    QTest::newRow("closing row, name") << 1 << 5 << "";
    QTest::newRow("negative") << 1 << -1 << "";
}

void TestCommon::itemNamesFollowItemLanguage()
{
    QFETCH(int, language);
    QFETCH(int, item);
    QFETCH(QString, text);
    // The language is set just before the lookup, so getItemNameStr is expected to read it at call
    // time.
    SystemConfig::GetInstance()->setItemLanguage(language);
    QCOMPARE(common()->getItemNameStr(ItemName(item)), text);
}

// Results are -1, 0 or 1 by the sign of a minus b. A difference of 0.000005 counts as equal while
// 0.0001 does not, so the tolerance lies between those values.
void TestCommon::comparesFloats_data()
{
    QTest::addColumn<float>("a");
    QTest::addColumn<float>("b");
    QTest::addColumn<int>("result");
    QTest::newRow("within tolerance") << 1.0f << 1.000005f << 0;
    QTest::newRow("smaller") << 1.0f << 1.0001f << -1;
    QTest::newRow("greater") << 1.0001f << 1.0f << 1;
    QTest::newRow("equal") << -3.5f << -3.5f << 0;
}

void TestCommon::comparesFloats()
{
    QFETCH(float, a);
    QFETCH(float, b);
    QFETCH(int, result);
    QCOMPARE(common()->comparDoubleNum(a, b), result);
}

// For 400×201 on 1024×600 the top-left is ((1024-400)/2, (600-201)/2) = (312, 199.5), expected as
// (312, 200), so the half is rounded up rather than dropped as integer division would.
void TestCommon::centresForms()
{
    QCOMPARE(Common::centredTopLeft(QSize(400, 201), QSize(1024, 600)), QPoint(312, 200));
    QCOMPARE(Common::centredTopLeft(QSize(480, 280), QSize(1024, 600)), QPoint(272, 160));
    // A null form must be accepted; the test fails if this call crashes.
    common()->moveFormToCenter(nullptr);

    QWidget form;
    form.resize(400, 201);
    common()->moveFormToCenter(&form);
    // The real move uses the primary screen's size, so the expected point is computed from the
    // same screen rather than from fixed numbers.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(form.pos(), Common::centredTopLeft(QSize(400, 201), screen));
}

// With a ManualClock the elapsed time is exact, so min equals max. Zero ms gives 1 ms and 250
// gives 251, one past the asked time, while a negative delay gives 0.
void TestCommon::delayReturnsAfterItsTime_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<qint64>("minElapsed");
    QTest::addColumn<qint64>("maxElapsed");
    QTest::newRow("negative: one pass") << -5 << qint64(0) << qint64(0);
    QTest::newRow("zero") << 0 << qint64(1) << qint64(1);
    QTest::newRow("250 ms") << 250 << qint64(251) << qint64(251);
}

void TestCommon::delayReturnsAfterItsTime()
{
    QFETCH(int, ms);
    QFETCH(qint64, minElapsed);
    QFETCH(qint64, maxElapsed);
    // Clock then reports the manual clock's time, so the measured delay does not depend on the
    // machine's speed.
    ManualClock clock;
    Clock::setSource(&clock);
    const qint64 start = Clock::elapsedMs();
    common()->delayMsecTimeIM(ms);
    const qint64 elapsed = Clock::elapsedMs() - start;
    QVERIFY2(elapsed >= minElapsed && elapsed <= maxElapsed, qPrintable(QString::number(elapsed)));
}

// The zero-timeout single shot is queued before the delay and can only fire if the delay processes
// pending events while it waits.
void TestCommon::delayDeliversEvents()
{
    ManualClock clock;
    Clock::setSource(&clock);
    bool delivered = false;
    // The lambda holds delivered by reference; delivered lives until the check below, after the
    // delay has run.
    QTimer::singleShot(0, this, [&delivered] { delivered = true; });
    common()->delayMsecTimeIM(20);
    QVERIFY(delivered);
}

// The ISN becomes the folder name under the stick's mount path. Slashes, backslashes and the dots
// of ".." become underscores, so "../../etc" gives six underscores before etc, while the dot in
// 51.50 stays.
void TestCommon::exportDirStaysOnStick_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "5150000123" << "5150000123";
    QTest::newRow("parent") << ".." << "__";
    QTest::newRow("climbing") << "../../etc" << "______etc";
    QTest::newRow("absolute") << "/app/config" << "_app_config";
    QTest::newRow("backslash") << "a\\b" << "a_b";
    QTest::newRow("dots inside") << "51.50" << "51.50";
}

void TestCommon::exportDirStaysOnStick()
{
    QFETCH(QString, serial);
    QFETCH(QString, folder);
    // Set through SystemConfig, so getExportDir is expected to read the ISN from it at call time.
    SystemConfig::GetInstance()->setISN(serial);
    const QString dir = common()->getExportDir();
    QCOMPARE(dir, m_root->path("/run/media/udisk11110/") + folder);
    // cleanPath resolves any ".." left in the name; the result still lying under the mount folder
    // shows the name cannot climb out of it.
    QCOMPARE(QDir::cleanPath(dir + "/x"), m_root->path("/run/media/udisk11110/") + folder + "/x");
}

// The fake provider answers wlan0 and eth0 from two local structs and every other name with a
// default value; the lookups are checked both for their results and for the lines they log.
void TestCommon::readsNetworkInterfaces()
{
    NetInterfaceInfo wlan;
    wlan.exists = true;
    wlan.mac = QStringLiteral("00:11:22:aa:bb:cc");
    NetInterfaceInfo eth;
    eth.exists = true;
    eth.mac = QStringLiteral("00:11:22:dd:ee:ff");
    eth.ipv4 = QStringList{QStringLiteral("10.1.2.3"), QStringLiteral("10.1.2.4")};
    // Captured by reference, so later edits to wlan are seen by any lookup that asks the provider
    // again.
    NetInterfaces::setProvider([&](const QString &name) {
        return name == "wlan0" ? wlan : name == "eth0" ? eth : NetInterfaceInfo();
    });
    // Routes the lookups' qDebug lines into the debug log under the test root, where
    // debugLogContains reads them.
    installDebugMessageHandler();

    QCOMPARE(common()->getWlan0Mac(), QStringLiteral("00:11:22:aa:bb:cc"));
    QVERIFY(m_root->debugLogContains("Name:  \"wlan0\""));
    QVERIFY(m_root->debugLogContains("HardwareAddress:  \"00:11:22:aa:bb:cc\""));
    QCOMPARE(common()->getIP(), QString());  // no IPv4 address on wlan0
    // eth0 holds two addresses and only the first is expected.
    QCOMPARE(common()->getEth0IP(), QStringLiteral("10.1.2.3"));
    QVERIFY(m_root->debugLogContains("IP Address:  \"10.1.2.3\""));

    // The address read at construction stays; a fresh read sees the change.
    wlan.mac = QStringLiteral("66:77:88:99:aa:bb");
    wlan.ipv4 = QStringList{QStringLiteral("192.168.9.7")};
    // Without the refresh flag the MAC from the first read is returned; passing true asks the
    // provider again and sees the new value.
    QCOMPARE(common()->getWlan0Mac(), QStringLiteral("00:11:22:aa:bb:cc"));
    QCOMPARE(common()->getWlan0Mac(true), QStringLiteral("66:77:88:99:aa:bb"));
    // getIP takes no refresh flag yet already sees the new address, so it is expected to ask the
    // provider on every call.
    QCOMPARE(common()->getIP(), QStringLiteral("192.168.9.7"));

    // An absent interface gives empty results for both the forced MAC read and the IP.
    wlan.exists = false;
    QCOMPARE(common()->getWlan0Mac(true), QString());
    QCOMPARE(common()->getIP(), QString());
}

// Compares both names of every table row, then checks that every code from -3 to 900 outside the
// table has neither name.
void TestCommon::namesEveryPanel()
{
    std::set<int> named;
    for (const PanelText &p : kPanelTexts) {
        named.insert(p.code);
        QCOMPARE(common()->getPanelNameStr(PanelType(p.code)), QString::fromUtf8(p.name));
        QCOMPARE(common()->getPanelNameStrShort(PanelType(p.code)), QString::fromUtf8(p.shortName));
    }
    // Codes 0 to 202 give 203 rows and 832 to 882 give 51, 254 in all; a duplicated or missing
    // code in the table changes this count.
    QCOMPARE(named.size(), std::size_t(254));
    for (int code = -3; code <= 900; ++code) {
        if (named.count(code) == 0) {
            QVERIFY(common()->getPanelNameStr(PanelType(code)).isEmpty());
            QVERIFY(common()->getPanelNameStrShort(PanelType(code)).isEmpty());
        }
    }
}

// Codes next to the named ranges (203, 831, 883) and far-off ones give no name. Codes 69 and 73
// have a name but no short name; 42's short name stays on one line, while 31 and 879 split into
// two lines.
void TestCommon::leavesUnnamedCodesEmpty_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortName");
    QTest::newRow("no panel") << 883 << "" << "";
    QTest::newRow("after pets") << 203 << "" << "";
    QTest::newRow("before shrimp") << 831 << "" << "";
    QTest::newRow("negative") << -1 << "" << "";
    QTest::newRow("large") << 100000 << "" << "";
    QTest::newRow("69 has no short name") << 69 << QString::fromUtf8("汉赛巴尔通体") << "";
    QTest::newRow("73 has no short name") << 73 << QString::fromUtf8("胎儿三毛滴虫") << "";
    QTest::newRow("42 one line") << 42 << QString::fromUtf8("猫疱疹病毒I型") << QString::fromUtf8("猫疱疹病毒");
    QTest::newRow("31 split") << 31 << QString::fromUtf8("细小病毒/α冠状病毒I型")
                              << QString::fromUtf8("细小病毒\nα冠状病毒I型");
    QTest::newRow("879 split") << 879 << "Dourine/Trypanosoma Equiperdum" << "Dourine\nTrypanosoma Equiperdum";
}

void TestCommon::leavesUnnamedCodesEmpty()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(QString, shortName);
    QCOMPARE(common()->getPanelNameStr(PanelType(code)), name);
    QCOMPARE(common()->getPanelNameStrShort(PanelType(code)), shortName);
}

// Every code from -5 to 1000 must match expectedGroup; the spot checks after the loop pin codes
// whose groups are easy to confuse.
void TestCommon::groupsEveryCode()
{
    for (int code = -5; code <= 1000; ++code)
        QVERIFY2(common()->getPetType(PanelType(code)) == expectedGroup(code), qPrintable(QString::number(code)));
    // 184, 185 and 186 all carry the name Internal Control (IC) yet are expected in groups 0, 1
    // and 6.
    QCOMPARE(int(common()->getPetType(PanelType(184))), 0);
    QCOMPARE(int(common()->getPetType(PanelType(185))), 1);
    QCOMPARE(int(common()->getPetType(PanelType(186))), 6);
    // 880 lies between 879 and 882, both group 5, yet falls in no range and so is group 7.
    QCOMPARE(int(common()->getPetType(PanelType(880))), 7);
    QCOMPARE(int(common()->getPetType(PanelNone)), 7);
    // Written as -2147483647 - 1 because 2147483648 does not fit in an int, so -2147483648 would
    // negate a wider literal; this passes the lowest int.
    QCOMPARE(int(common()->getPetType(PanelType(-2147483647 - 1))), 7);
}

// Each code from -5 to 1000 is checked against expectedRow for its result and both outputs. The
// fam and hex values of the true rows then define exactly which codes isFamChannelPanel and
// isHexChannelPanel must accept.
void TestCommon::twoTargetTableRows()
{
    std::set<int> famColumn;
    std::set<int> hexColumn;
    for (int code = -5; code <= 1000; ++code) {
        int fam = 0;
        int hex = 0;
        const bool expected = expectedRow(code, fam, hex);
        if (expected) {
            famColumn.insert(fam);
            hexColumn.insert(hex);
        }
        // Seeded with -7, a value expectedRow never gives, so an output left unwritten fails the
        // compare even when the result is false.
        PanelType gotFam = PanelType(-7);
        PanelType gotHex = PanelType(-7);
        QVERIFY2(common()->isTwoChannelPanel(PanelType(code), gotFam, gotHex) == expected,
                 qPrintable(QString::number(code)));
        QCOMPARE(int(gotFam), fam);
        QCOMPARE(int(gotHex), hex);
        // The single-argument overload must agree with the one that also fills in the pair.
        QCOMPARE(common()->isTwoChannelPanel(PanelType(code)), expected);
    }
    // The columns include 0 and 883 from expectedRow's special case, and 843, 855 and 882 as the
    // shared hex codes of the three families.
    for (int code = -5; code <= 1000; ++code) {
        QVERIFY2(common()->isFamChannelPanel(PanelType(code)) == (famColumn.count(code) > 0),
                 qPrintable(QString::number(code)));
        QVERIFY2(common()->isHexChannelPanel(PanelType(code)) == (hexColumn.count(code) > 0),
                 qPrintable(QString::number(code)));
    }
}

void TestCommon::twoTargetEdgeCases()
{
    PanelType fam;
    PanelType hex;
    QVERIFY(common()->isTwoChannelPanel(PanelType(13), fam, hex));
    QCOMPARE(int(fam), 41);
    QCOMPARE(int(hex), 42);
    // A code outside every row returns false and still sets both outputs to 883.
    QVERIFY(!common()->isTwoChannelPanel(PanelType(61), fam, hex));
    QCOMPARE(int(fam), 883);
    QCOMPARE(int(hex), 883);
    // Code 0 is two-target with itself in both places, so it is also a fam code.
    QVERIFY(common()->isTwoChannelPanel(PanelType(0), fam, hex));
    QCOMPARE(int(fam), 0);
    QCOMPARE(int(hex), 0);
    QVERIFY(common()->isTwoChannelPanel(PanelNone));
    QVERIFY(common()->isFamChannelPanel(PanelType(0)));
    QVERIFY(common()->isHexChannelPanel(PanelNone));
    QVERIFY(common()->isTwoChannelPanel(PanelType(832), fam, hex));
    QCOMPARE(int(hex), 843);
    // 843 is a hex code but is not itself a two-target panel.
    QVERIFY(common()->isHexChannelPanel(PanelType(843)));
    QVERIFY(!common()->isTwoChannelPanel(PanelType(843)));
    // 184 shares its name with 843 but is in no row's hex column.
    QVERIFY(!common()->isHexChannelPanel(PanelType(184)));
    QVERIFY(common()->isTwoChannelPanel(PanelType(879), fam, hex));
    QCOMPARE(int(fam), 880);
    QCOMPARE(int(hex), 881);
    // 879's row points at 880 and 881, so 879 itself is in neither column.
    QVERIFY(!common()->isFamChannelPanel(PanelType(879)));
}

QTEST_MAIN(TestCommon)
#include "tst_common.moc"
