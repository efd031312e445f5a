#include "frame/SettingsSaveBox.h"

#include "frame/MessageDialog.h"

bool SettingsSaveBox::check(bool saved)
{
    if (!saved) {
        auto *box = new MessageDialog(tr("设置保存失败！重启后将恢复原值。"), MessageDialog::STYLE_CONFIRM, true,
                                      QString(), nullptr);
        box->exec();
    }
    return saved;
}
