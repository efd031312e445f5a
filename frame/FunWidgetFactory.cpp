/*
 * Resolves a screen id to its screen through that class's GetInstance. getFunWidget first checks
 * that the id names a WidgetType value. It then uses the test provider if one is set, or else the
 * table entry for the id. Repeated calls for one id return whatever GetInstance returns, unlike
 * the dialog factory, which builds a new dialog each time. The table and the provider live at file
 * level, so every factory object shares them.
 */
#include "frame/FunWidgetFactory.h"

#include "frame/MainManu.h"
#include "frame/SettingWidget.h"
#include "frame/ShutdownWidget.h"
#include "frame/SystemInitWidget.h"
#include "measure/MeasureWidget.h"
#include "print/PrintSettingWidget.h"
#include "print/ReportSetWidget.h"
#include "records/ReviewWidget.h"
#include "records/SystemCalWidget.h"
#include "records/AgentManageWidget.h"
#include "records/DataManageWidget.h"
#include "server/DeviceInfoWidget.h"
#include "settings/maintenance/FamHexCrossSet.h"
#include "settings/maintenance/ISNSetWidget.h"
#include "settings/maintenance/LedSetWidget.h"
#include "settings/maintenance/LocalSetWidget.h"
#include "settings/maintenance/MaintenanceWidget.h"
#include "settings/maintenance/OtherTest.h"
#include "settings/maintenance/PasswordWidget.h"
#include "settings/maintenance/TempArgSetWidget.h"
#include "settings/service/ButtunTest.h"
#include "settings/service/DaSetWidget.h"
#include "settings/service/LedArgSetWidget.h"
#include "settings/service/ScreenTestWidget.h"
#include "settings/service/TempSetWidget.h"
#include "settings/service/WindTestWidget.h"
#include "settings/user/CommunicationSetWidget.h"
#include "settings/user/DateSetWidget.h"
#include "settings/user/SystemSetWidget.h"
#include "settings/user/TouchCalibrationWidget.h"

#include <QDebug>
#include <QMetaEnum>

namespace {

using Instance = IFunWidget *(*)();

// The table holds functions rather than instances, so no screen's GetInstance runs until its id is
// asked for.
template <class Screen>
IFunWidget *instanceOf()
{
    return Screen::GetInstance();
}

// Screen id -> the class whose single instance shows it. Each screen class
// joins this table when it becomes part of the program.
struct ScreenEntry
{
    IFunWidget::WidgetType type;
    Instance instance;
};

// Searched front to back, first match wins. A named id missing from here still gives null.
const ScreenEntry kScreens[] = {
    {IFunWidget::WGT_MAINMENU, &instanceOf<MainManu>},
    {IFunWidget::WGT_MEASURE, &instanceOf<MeasureWidget>},
    {IFunWidget::WGT_SETTING, &instanceOf<SettingWidget>},
    {IFunWidget::WGT_SYS_INIT, &instanceOf<SystemInitWidget>},
    {IFunWidget::WGT_SHUTDOWN, &instanceOf<ShutdownWidget>},
    {IFunWidget::WGT_INFO, &instanceOf<DeviceInfoWidget>},
    {IFunWidget::WGT_DATE_SET, &instanceOf<DateSetWidget>},
    {IFunWidget::WGT_SYSTEM_SET, &instanceOf<SystemSetWidget>},
    {IFunWidget::WGT_COM_SET, &instanceOf<CommunicationSetWidget>},
    {IFunWidget::WGT_TOUCH_CALIBRATION, &instanceOf<TouchCalibrationWidget>},
    {IFunWidget::WGT_Password, &instanceOf<PasswordWidget>},
    {IFunWidget::WGT_MAINTENANCE, &instanceOf<MaintenanceWidget>},
    {IFunWidget::WGT_OTHER_TEST_SET, &instanceOf<OtherTest>},
    {IFunWidget::WGT_FAMHEX_CROSS_SET, &instanceOf<FamHexCrossSet>},
    {IFunWidget::WGT_LED_SET, &instanceOf<LedSetWidget>},
    {IFunWidget::WGT_TEMP_ARG_SET, &instanceOf<TempArgSetWidget>},
    {IFunWidget::WGT_ISN_SET, &instanceOf<ISNSetWidget>},
    {IFunWidget::WGT_LOCATING_SET, &instanceOf<LocalSetWidget>},
    {IFunWidget::WGT_SCREEN_TEST_SET, &instanceOf<ScreenTestWidget>},
    {IFunWidget::WGT_BUTUN_TEST_SET, &instanceOf<ButtunTest>},
    {IFunWidget::WGT_REPORT_SET, &instanceOf<ReportSetWidget>},
    {IFunWidget::WGT_PRINT_SET, &instanceOf<PrintSettingWidget>},
    {IFunWidget::WGT_REVIEW, &instanceOf<ReviewWidget>},
    {IFunWidget::WGT_SYS_CAL, &instanceOf<SystemCalWidget>},
    {IFunWidget::WGT_DATA_MANAGE, &instanceOf<DataManageWidget>},
    {IFunWidget::WGT_AGENTMANAGE, &instanceOf<AgentManageWidget>},
    {IFunWidget::WGT_TEMP_SET, &instanceOf<TempSetWidget>},
    {IFunWidget::WGT_DA_SET, &instanceOf<DaSetWidget>},
    {IFunWidget::WGT_WIND_SW_TEST, &instanceOf<WindTestWidget>},
    {IFunWidget::WGT_LED_ARG_SET, &instanceOf<LedArgSetWidget>},
};

// Empty unless a test sets one; while set, the table is bypassed for every id.
FunWidgetFactory::Provider g_provider;

// Compares the int against each entry's enum value and returns null when none matches.
Instance lookup(int type)
{
    for (const ScreenEntry &entry : kScreens) {
        if (entry.type == type)
            return entry.instance;
    }
    return nullptr;
}

} // namespace

// The factory holds no state of its own: all objects use the file-level table and provider.
FunWidgetFactory::FunWidgetFactory() = default;

// Passing an empty function makes the table take over again.
void FunWidgetFactory::setProviderForTest(Provider provider)
{
    g_provider = std::move(provider);
}

IFunWidget *FunWidgetFactory::getFunWidget(IFunWidget::WidgetType type)
{
    // valueToKey returns null for an int that no enumerator names, so such an id is refused before
    // the provider or the table is asked.
    const char *name = QMetaEnum::fromType<IFunWidget::WidgetType>().valueToKey(type);
    IFunWidget *screen = nullptr;
    if (name) {
        if (g_provider) {
            // The name is logged only for a named id that reaches the provider or a table entry.
            qDebug() << name;
            screen = g_provider(type);
        } else if (Instance instance = lookup(type)) {
            qDebug() << name;
            screen = instance();
        }
    }
    // Covers an unnamed id, a named id with no table entry, and a null from the provider.
    if (!screen)
        qDebug() << "IFunWidget* FunWidgetFactory::getFunWidget(IFunWidget::WidgetType)" << "default...";
    return screen;
}
