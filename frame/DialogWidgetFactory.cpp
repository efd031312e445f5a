/*
 * Maps a dialog id to a newly made dialog. getDialogWidget first checks that the id names a
 * DialogType value. It then asks the test provider if one is set, or else the table, whose entries
 * call make<Dialog> to build a parentless instance. Each successful call builds a new object, and
 * the factory keeps no pointer to it.
 */
#include "frame/DialogWidgetFactory.h"

#include "frame/widgets/DateTimeCommon.h"
#include "measure/ReagentInputDlg.h"
#include "measure/SampleEditDlg.h"
#include "records/SampleExportDlg.h"
#include "records/SampleQcqaQueryDlg.h"
#include "records/SampleQueryDlg.h"
#include "records/SampleReportDlg.h"
#include "records/SampleSplineDlg.h"

#include <QDebug>
#include <QMetaEnum>

namespace {

using Maker = IDialogWidget *(*)();

// One instantiation per table entry, so each entry holds a plain function pointer.
template <class Dialog>
IDialogWidget *make()
{
    return new Dialog(nullptr);
}

// Dialog id -> the class made for each opening. Each dialog class joins this
// table when it becomes part of the program.
struct DialogEntry
{
    IDialogWidget::DialogType type;
    Maker maker;
};

// Searched front to back; if an id appeared twice, the first entry would win.
const DialogEntry kDialogs[] = {
    {IDialogWidget::DLG_DATETIME_CHOOSE, &make<DateTimeCommon>},
    {IDialogWidget::DLG_SAMPLE_EDIT, &make<SampleEditDlg>},
    {IDialogWidget::DLG_REAGENT_INPUT, &make<ReagentInputDlg>},
    {IDialogWidget::DLG_SAMPLE_QUERY, &make<SampleQueryDlg>},
    {IDialogWidget::DLG_SAMPLE_REPORT, &make<SampleReportDlg>},
    {IDialogWidget::DLG_SAMPLE_EXPORT, &make<SampleExportDlg>},
    {IDialogWidget::DLG_SAMPLE_SPLINE, &make<SampleSplineDlg>},
    {IDialogWidget::DLG_SAMPLE_QCQA_QUERY, &make<SampleQcqaQueryDlg>},
};

// Empty by default. While it holds a function, the table is never consulted, even for ids the
// provider answers with null.
DialogWidgetFactory::Provider g_provider;

Maker lookup(int type)
{
    for (const DialogEntry &entry : kDialogs) {
        if (entry.type == type)
            return entry.maker;
    }
    return nullptr;
}

} // namespace

DialogWidgetFactory::DialogWidgetFactory(QObject *parent)
    : QObject(parent)
{
}

void DialogWidgetFactory::setProviderForTest(Provider provider)
{
    g_provider = std::move(provider);
}

IDialogWidget *DialogWidgetFactory::getDialogWidget(IDialogWidget::DialogType type)
{
    // valueToKey gives null for an int that no enumerator names, so such an id reaches neither the
    // provider nor the table.
    const char *name = QMetaEnum::fromType<IDialogWidget::DialogType>().valueToKey(type);
    IDialogWidget *dialog = nullptr;
    if (name) {
        if (g_provider) {
            qDebug() << name;
            dialog = g_provider(type);
        } else if (Maker maker = lookup(type)) {
            qDebug() << name;
            dialog = maker();
        }
    }
    // Reached for an unnamed id, for a named id with no table entry, or for a null from the
    // provider.
    if (!dialog)
        qDebug() << "IDialogWidget* DialogWidgetFactory::getDialogWidget(IDialogWidget::DialogType)" << "default...";
    return dialog;
}
