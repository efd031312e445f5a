/*
 * Shows a shielded confirm box only on failure and waits for it. The box deletes itself, so
 * nothing is freed here.
 */
#include "frame/SettingsSaveBox.h"

#include "frame/MessageDialog.h"

bool SettingsSaveBox::check(bool saved)
{
    if (!saved) {
        auto *box = new MessageDialog(tr("设置保存失败！新值在关机前有效，下次保存成功时一并写入。"), MessageDialog::STYLE_CONFIRM, true,
                                      QString(), nullptr);
        box->exec();
    }
    return saved;
}
