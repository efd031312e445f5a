/*
 * The steps both query dialogs share. prepareDates sets both date edits to today in the configured
 * display pattern. apply checks the range, counts matches through the accessor, and only then
 * switches the accessor into query mode with the filter. Each refusal is shown in a modal confirm
 * box.
 */
#include "records/RecordQuery.h"

#include "frame/MessageDialog.h"
#include "platform/Clock.h"
#include "services/Common.h"
#include "services/SystemConfig.h"
#include "storage/SampleInfoAccess.h"

#include <QDateEdit>

namespace {

void tell(const QString &text)
{
    auto *box = new MessageDialog(text, MessageDialog::STYLE_CONFIRM, true, QString(), nullptr);
    box->exec();
}

} // namespace

void RecordQuery::prepareDates(QDateEdit *start, QDateEdit *end)
{
    const QString pattern =
        Common::GetInstance()->getDateFormatStr(DateFormat(SystemConfig::GetInstance()->getDateFormat()));
    const QDate today = Clock::now().date();
    for (QDateEdit *edit : {start, end}) {
        edit->setDisplayFormat(pattern);
        edit->setDate(today);
    }
}

bool RecordQuery::apply(SampleInfoAccess *access, const QDateEdit *start, const QDateEdit *end,
                        const QString &sampleId, const QString &patientId, bool qualityControl)
{
    QDate from = start->date();
    QDate to = end->date();
    // Equal dates pass, so a range of a single day is allowed.
    if (to < from) {
        tell(tr("起止日期输入错误，请重新输入!"));
        return false;
    }
    const int found = qualityControl ? access->getFindQcqaModelNum(from, to, sampleId, patientId)
                                     : access->getFindModelNum(from, to, sampleId, patientId);
    if (found < 1) {
        tell(tr("未查询到满足条件的数据!"));
        return false;
    }
    // Reached only after a count of at least one, so a failed query never enters query mode.
    access->m_queryFlag = true;
    access->setsqlQueryStr(from, to, sampleId, patientId);
    return true;
}
