/*
 * Lets the user pick a test item and a sample name for one tube's record, and writes the choice
 * back into that record. The constructor builds each page's radio buttons into one exclusive group
 * whose button ids are item numbers. It then shows only the page buttons the project mode offers
 * and opens one page. updateDialog must run first with a SampleEditArg payload; it sets the record
 * and tube and shows the record's page and item. Save and clear apply tube rules and reagent
 * stock, keep MeasureWidget's reserved-item list in step with the record, and ask to close with or
 * without refresh.
 */
#include "measure/SampleEditDlg.h"
#include "ui_SampleEditDlg.h"

#include "frame/MessageDialog.h"
#include "measure/MeasureWidget.h"
#include "measure/ReagentRecord.h"
#include "measure/SampleEditArg.h"
#include "services/Common.h"
#include "services/SystemConfig.h"
#include "storage/SampleInfoModel.h"

#include <QButtonGroup>
#include <QDebug>
#include <QMouseEvent>
#include <QRadioButton>
#include <algorithm>
#include <iterator>

namespace {

// One item page: its content widget, the project-mode bit that offers it,
// the item its page button selects, its grid and its items row by row.
struct ItemPage
{
    const char *content;
    int modeBit;
    int defaultItem;
    int columns;
    // Items fill the grid row by row: index i goes to column i % columns and row i / columns.
    std::initializer_list<int> items;
};

// Pages 0 and 1 share this bit. Page 1 is missing from kOpeningOrder, and its button is shown only
// together with page 0's.
const int kCatDogBit = 0x01;
const ItemPage kItemPages[SampleEditDlg::kPages] = {
    {"widget", kCatDogBit, 0, 4,
     {62, 0, 2, 13, 78, 1, 3, 32, 61, 6, 4, 14, 81, 7, 5, 71, 120, 79, 56, 36,
      121, 10, 11, 68, 57, 12, 116, 33, 35, 8, 9, 34, 115, 154, 156, 161, 162, 173, 187, 184}},
    {"widget_2", kCatDogBit, 20, 4,
     {15, 20, 25, 30, 16, 21, 26, 31, 17, 22, 27, 37, 18, 23, 28, 38, 19, 24, 29, 39, 55, 40, 75, 80, 82,
      89, 96, 100, 104, 105, 108, 155, 157, 158, 159, 163, 160, 164, 170, 182, 188, 189, 190, 191, 192, 193,
      199, 185, 167, 183}},
    {"widget_3", 0x02, 60, 4, {60, 64, 143, 66, 67, 141, 142, 65, 144, 146, 145, 147, 148, 149, 150, 151, 152, 153, 74}},
    {"widget_4", 0x08, 117, 4,
     {117, 118, 119, 125, 126, 127, 128, 129, 130, 131, 132, 133, 134, 137, 138, 139, 140, 165, 166, 186, 176, 200,
      202}},
    {"widget_5", 0x10, 832, 3, {832, 833, 834, 835, 836, 837, 838, 839, 840, 841, 842, 843}},
    {"widget_6", 0x20, 844, 3, {844, 845, 846, 847, 848, 849, 850, 851, 852, 853, 854, 855}},
    {"widget_7", 0x40, 856, 3,
     {856, 857, 858, 859, 860, 861, 862, 863, 864, 865, 866, 867, 868, 869, 870, 871, 872, 873, 874, 875, 876,
      877, 878, 879, 882}},
};

// The order in which the project-mode bits pick the opening page: the page
// of the last bit that is set wins.
const int kOpeningOrder[] = {6, 5, 4, 3, 2, 0};

// Content widget names in the order they are matched against a watched
// object's name ("widget" is part of every other name, so it comes last).
const int kContentMatchOrder[] = {3, 2, 1, 4, 5, 6, 0};

// Grid of the item buttons.
const int kRowStep = 60;
const int kFirstRowY = 10;
// Example: the item at index 5 on a four-column page lands in column 1, row 1, at (270, 70), with
// size 241×46.
const int kWideColumns[] = {20, 270, 520, 770};
const int kNarrowColumns[] = {30, 360, 690};
const QSize kWideButton(241, 46);
const QSize kNarrowButton(300, 46);
// The hidden button of item 63 at the right edge of page 1.
const int kHiddenItem = 63;
const QRect kHiddenItemGeometry(1025, 550, 31, 46);
// A pointer move of this many pixels or more between two events resets the drag reference instead
// of scrolling.
const int kJumpLimit = 51;

// Page of each species group (Common's PetType); -1: none.
const int kPageOfGroup[] = {0, 1, 2, 4, 5, 6, 3, -1};

// Captions that differ from the catalogue's names.
struct Caption
{
    int item;
    const char *text;
};
// Listed items show this translated text instead of the catalogue's name, and captionOf takes the
// first match.
const Caption kCaptions[] = {
    {0, QT_TRANSLATE_NOOP("SampleEditDlg", "α冠状病毒Ⅰ型")},
    {3, QT_TRANSLATE_NOOP("SampleEditDlg", "猫疱疹病毒Ⅰ型")},
    {14, QT_TRANSLATE_NOOP("SampleEditDlg", "细小病毒/α冠状病毒Ⅰ型")},
    {15, QT_TRANSLATE_NOOP("SampleEditDlg", "α冠状病毒Ⅰ型")},
    {27, QT_TRANSLATE_NOOP("SampleEditDlg", "犬腺病毒Ⅰ型")},
    {28, QT_TRANSLATE_NOOP("SampleEditDlg", "犬腺病毒Ⅱ型")},
    {31, QT_TRANSLATE_NOOP("SampleEditDlg", "细小病毒/α冠状病毒Ⅰ型")},
    {57, QT_TRANSLATE_NOOP("SampleEditDlg", "猫免疫缺陷病毒\n猫白血病病毒")},
    {187, QT_TRANSLATE_NOOP("SampleEditDlg", "Influenza A Virus")},
    {188, QT_TRANSLATE_NOOP("SampleEditDlg", "Influenza A Virus")},
    {189, QT_TRANSLATE_NOOP("SampleEditDlg", "Mycoplasma cynos")},
    {190, QT_TRANSLATE_NOOP("SampleEditDlg", "Canine Herpesvirus 1")},
    {191, QT_TRANSLATE_NOOP("SampleEditDlg", "Canine respiratory\ncoronavirus")},
    {192, QT_TRANSLATE_NOOP("SampleEditDlg", "Canine Pneumovirus")},
    {193, QT_TRANSLATE_NOOP("SampleEditDlg", "Canine Distemper Virus \nCanine Parainfluenza Virus")},
    {200, QT_TRANSLATE_NOOP("SampleEditDlg", "Cryptosporidium serpentis\nCryptosporidium saurophilum")},
    {202, QT_TRANSLATE_NOOP("SampleEditDlg", "Cryptosporidium saurophilum")},
    {839, QT_TRANSLATE_NOOP("SampleEditDlg", "Infectious Hypodermal And \nHematopoietic Necrosis (IHHNV)")},
    {859, QT_TRANSLATE_NOOP("SampleEditDlg", "Equine herpesvirus Type 4")},
};

// Tubes a multi-tube panel cannot start from, with the notice that says so.
struct PositionRule
{
    std::initializer_list<int> tubes;
    std::initializer_list<int> panels;
    const char *notice;
};
// Save checks every rule in turn. A rule applies when the tube is among its tubes and the chosen
// item is among its panels.
const PositionRule kPositionRules[] = {
    {{3, 7}, {61}, QT_TRANSLATE_NOOP("SampleEditDlg", "该孔位不能使用呼吸道四项")},
    {{3, 7}, {63}, QT_TRANSLATE_NOOP("SampleEditDlg", "该孔位不能使用猫艾滋/白血/传腹项目")},
    {{3, 7}, {78}, QT_TRANSLATE_NOOP("SampleEditDlg", "该孔位不能使用猫消化道四项")},
    {{3, 7}, {96}, QT_TRANSLATE_NOOP("SampleEditDlg", "该孔位不能使用犬血液寄生虫四项")},
    {{3, 7}, {100}, QT_TRANSLATE_NOOP("SampleEditDlg", "该孔位不能使用犬消化道四项")},
    {{3, 7}, {108}, QT_TRANSLATE_NOOP("SampleEditDlg", "该孔位不能使用犬呼吸道四项")},
    {{3, 7}, {182}, QT_TRANSLATE_NOOP("SampleEditDlg", "该孔位不能使用新犬血液寄生虫四项")},
    {{3, 7}, {159}, QT_TRANSLATE_NOOP("SampleEditDlg", "该孔位不能使用犬血液寄生虫三项1")},
    {{3, 7}, {163}, QT_TRANSLATE_NOOP("SampleEditDlg", "该孔位不能使用犬血液寄生虫三项2")},
    {{2, 3, 6, 7}, {62}, QT_TRANSLATE_NOOP("SampleEditDlg", "该孔位不能使用呼吸道五项")},
    {{2, 3, 6, 7}, {81, 82}, QT_TRANSLATE_NOOP("SampleEditDlg", "该孔位不能使用人宠共患六项")},
    {{2, 3, 6, 7}, {199}, QT_TRANSLATE_NOOP("SampleEditDlg", "该孔位不能使用犬呼吸道六项！")},
};

const char kSpacesOnly[] = QT_TRANSLATE_NOOP("SampleEditDlg", "样本名不能全是空格！");
const char kSaveChanges[] = QT_TRANSLATE_NOOP("SampleEditDlg", "是否保存更改?");
const char kNoReagent[] = QT_TRANSLATE_NOOP("SampleEditDlg", "该试剂已消耗完，请录入新的试剂！");
const char kClearAndLeave[] = QT_TRANSLATE_NOOP("SampleEditDlg", "是否清除数据并退出?");

bool contains(std::initializer_list<int> list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Falls back to Common's panel name for items that have no override.
QString captionOf(int item)
{
    for (const Caption &caption : kCaptions) {
        if (caption.item == item)
            return QCoreApplication::translate("SampleEditDlg", caption.text);
    }
    return Common::GetInstance()->getPanelNameStr(PanelType(item));
}

} // namespace

SampleEditDlg::SampleEditDlg(QWidget *parent)
    : IDialogWidget(parent)
    , m_itemGroup(nullptr)
    , ui(new Ui::SampleEditDlg)
{
    // setupUi must come first, because buildItemPages and contentWidget find the page widgets by
    // object name among the generated children.
    ui->setupUi(this);
    ui->ch_patientLineEdit->setMaxLength(SampleInfoModel::IdMaxLength);
    ui->stackedWidget->setCurrentIndex(0);
    m_itemGroup = new QButtonGroup(this);
    m_itemGroup->setExclusive(true);
    buildItemPages();
    // Checks item 0 before the project mode is read, so it stays checked when no page is offered.
    selectItem(0);
    // Lets eventFilter turn mouse drags on a page into vertical scrolling.
    for (int page = 0; page < kPages; ++page)
        contentWidget(page)->installEventFilter(this);

    const unsigned char mode = SystemConfig::GetInstance()->getProjectMode();
    qDebug() << "projectMode is" << mode;
    for (int page = 0; page < kPages; ++page)
        pageButton(page)->hide();
    int opening = -1;
    for (int page : kOpeningOrder) {
        // Page 0 is also offered when no mode bit is set. Because the page of the last offered
        // entry in kOpeningOrder opens, page 0 wins whenever it is offered. Example: mode 0x12
        // offers pages 4 and 2, and page 2 opens.
        const bool offered = (mode & kItemPages[page].modeBit) || (page == 0 && mode == 0);
        if (!offered)
            continue;
        pageButton(page)->show();
        if (page == 0)
            pageButton(1)->show();
        opening = page;
    }
    // With a mode such as 0x04, which no page uses, no page button is shown and the stack stays on
    // page 0 with item 0.
    if (opening >= 0) {
        // Throughout the dialog, the disabled page button marks the page on display.
        pageButton(opening)->setEnabled(false);
        ui->stackedWidget->setCurrentIndex(opening);
        selectItem(kItemPages[opening].defaultItem);
    }
    // The hidden button stays in the group, so updateDialog can still check item 63 for a record
    // that uses it.
    if (QAbstractButton *hidden = m_itemGroup->button(kHiddenItem))
        hidden->hide();
}

SampleEditDlg::~SampleEditDlg()
{
    delete ui;
}

void SampleEditDlg::buildItemPages()
{
    for (int page = 0; page < kPages; ++page) {
        QWidget *content = contentWidget(page);
        const ItemPage &spec = kItemPages[page];
        // A page with four columns uses the wide positions and size; any other page uses the three
        // narrow ones.
        const bool wide = spec.columns == int(std::size(kWideColumns));
        int index = 0;
        for (int item : spec.items) {
            QRadioButton *button = new QRadioButton(captionOf(item), content);
            button->setFocusPolicy(Qt::NoFocus);
            const int column = index % spec.columns;
            const int row = index / spec.columns;
            const QPoint at(wide ? kWideColumns[column] : kNarrowColumns[column], kFirstRowY + row * kRowStep);
            button->setGeometry(QRect(at, wide ? kWideButton : kNarrowButton));
            // The item number becomes the button id, which checkedId hands back as the record's
            // panel.
            m_itemGroup->addButton(button, item);
            ++index;
        }
    }
    QRadioButton *hidden = new QRadioButton(captionOf(kHiddenItem), contentWidget(0));
    hidden->setGeometry(kHiddenItemGeometry);
    m_itemGroup->addButton(hidden, kHiddenItem);
}

QWidget *SampleEditDlg::pageButton(int page) const
{
    // Page index 0 maps to the button named item_page1.
    return findChild<QWidget *>(QStringLiteral("item_page%1").arg(page + 1));
}

QWidget *SampleEditDlg::contentWidget(int page) const
{
    return findChild<QWidget *>(QString::fromLatin1(kItemPages[page].content));
}

int SampleEditDlg::selectedPanel() const
{
    return m_itemGroup->checkedId();
}

void SampleEditDlg::selectItem(int panel)
{
    if (QAbstractButton *button = m_itemGroup->button(panel))
        button->setChecked(true);
}

QString SampleEditDlg::panelCode(int panel)
{
    // Pads to three digits, e.g. 62 gives "062" and 832 stays "832"; ReagentRecord is queried with
    // this code.
    return QStringLiteral("%1").arg(panel, 3, 10, QLatin1Char('0'));
}

int SampleEditDlg::notice(const char *text)
{
    // Returns the dialog's exec result; callers treat 1 as the user confirming.
    return (new MessageDialog(tr(text), MessageDialog::STYLE_CONFIRM, true, QString(), nullptr))->exec();
}

int SampleEditDlg::question(const char *text)
{
    return (new MessageDialog(tr(text), MessageDialog::STYLE_YES_NO, true, QString(), nullptr))->exec();
}

void SampleEditDlg::updateDialog(QVariant data)
{
    const SampleEditArg arg = SampleEditArg::fromPayload(data.toByteArray());
    m_pSampleInfo = arg.record;
    // The tube comes from one payload byte and is kept as a char for the position rules.
    m_location = char(arg.tube);
    qDebug() << "this m_location is " << int(m_location);
    if (!m_pSampleInfo) {
        qDebug() << "virtual void SampleEditDlg::updateDialog(QVariant)";
        qDebug() << "ERR: m_pSampleInfo == NULL";
        emit sendEvent(DLG_EVENT_CLOSE);
        return;
    }
    // A record with no item leaves the page and item the constructor chose.
    const int panel = m_pSampleInfo->m_panelType;
    if (panel != PanelNone) {
        const int group = Common::GetInstance()->getPetType(PanelType(panel));
        // The species group is clamped into the table: a negative group maps to page 0, and a
        // group of 7 or more maps to -1, which checks item 0 and leaves the page as it is.
        const int page = kPageOfGroup[qBound(0, group, int(std::size(kPageOfGroup)) - 1)];
        if (page < 0) {
            selectItem(0);
        } else {
            // Every page button is enabled again before the current one is disabled, so the button
            // of an earlier page does not stay disabled.
            for (int p = 0; p < kPages; ++p)
                pageButton(p)->setEnabled(true);
            // A panel without a button of its own gets its page's default item.
            if (m_itemGroup->button(panel))
                selectItem(panel);
            else
                selectItem(kItemPages[page].defaultItem);
            ui->stackedWidget->setCurrentIndex(page);
            pageButton(page)->setEnabled(false);
        }
    }
    ui->ch_patientLineEdit->setText(m_pSampleInfo->m_sampleId);
}

void SampleEditDlg::showPage(int page)
{
    ui->stackedWidget->setCurrentIndex(page);
    for (int p = 0; p < kPages; ++p)
        pageButton(p)->setEnabled(p != page);
    // Scrolls the page back to its top, since eventFilter may have moved it by a drag.
    contentWidget(page)->move(0, 0);
    selectItem(kItemPages[page].defaultItem);
}

void SampleEditDlg::on_item_page1_clicked() { showPage(0); }
void SampleEditDlg::on_item_page2_clicked() { showPage(1); }
void SampleEditDlg::on_item_page3_clicked() { showPage(2); }
void SampleEditDlg::on_item_page4_clicked() { showPage(3); }
void SampleEditDlg::on_item_page5_clicked() { showPage(4); }
void SampleEditDlg::on_item_page6_clicked() { showPage(5); }
void SampleEditDlg::on_item_page7_clicked() { showPage(6); }

void SampleEditDlg::getModelData(SampleInfoModel *record)
{
    // The item comes from the checked button, or -1 when no button in the group is checked.
    record->m_panelType = PanelType(m_itemGroup->checkedId());
    const QString id = ui->ch_patientLineEdit->text();
    // An empty name empties the tube completely, whatever item is checked.
    if (id.isEmpty()) {
        record->m_panelType = PanelNone;
        record->m_sampleId.clear();
        record->m_pieId.clear();
        record->m_noteInfo.clear();
    } else {
        record->m_sampleId = id;
    }
}

void SampleEditDlg::on_btnSave_clicked()
{
    if (!m_pSampleInfo)
        return;
    // Edits go into a copy, and the record itself changes only once a branch below accepts the
    // save.
    SampleInfoModel work(nullptr);
    work = *m_pSampleInfo;

    const QString id = ui->ch_patientLineEdit->text();
    // A name of spaces only, such as "   ", shows a notice. Confirming it clears the field and
    // keeps the dialog open; any other answer goes on saving.
    if (!id.isEmpty() && std::all_of(id.begin(), id.end(), [](QChar c) { return c == QLatin1Char(' '); })) {
        if (notice(kSpacesOnly) == 1) {
            ui->ch_patientLineEdit->clear();
            return;
        }
    }

    getModelData(&work);
    qDebug() << "m_location is" << int(m_location) << "panel is" << int(work.m_panelType);

    for (const PositionRule &rule : kPositionRules) {
        if (contains(rule.tubes, m_location) && contains(rule.panels, work.m_panelType)) {
            // A notice answered with 1 abandons the save and leaves the dialog open.
            if (notice(rule.notice) == 1)
                return;
        }
    }

    // Nothing changed, so the dialog closes without asking the measure screen to refresh.
    if (work == *m_pSampleInfo) {
        emit sendEvent(DLG_EVENT_CLOSE);
        return;
    }

    QStringList &reserved = MeasureWidget::GetInstance()->m_reagentItemList;
    // When only the name changed, the reagent check is skipped and the reserved list is left as it
    // is.
    if (work.m_panelType == m_pSampleInfo->m_panelType && work.m_sampleId != m_pSampleInfo->m_sampleId) {
        if (question(kSaveChanges) == 1) {
            *m_pSampleInfo = work;
            emit sendEvent(DLG_EVENT_CLOSE);
        }
        return;
    }

    ReagentRecord *stock = ReagentRecord::GetInstance();
    const QString code = panelCode(work.m_panelType);
    const QString item = stock->getAssociatedItem(code);
    // The tube's own reservation counts among those already held.
    const int available = stock->getReagentItemCount(code) - reserved.count(item);
    if (available < 1) {
        if (notice(kNoReagent) == 1)
            return;
    }

    // An empty tube takes the item and its reservation without a question.
    if (m_pSampleInfo->m_panelType == PanelNone) {
        reserved.append(item);
        *m_pSampleInfo = work;
        emit sendEvent(DLG_EVENT_CLOSE_REFRESH);
        return;
    }
    if (question(kSaveChanges) == 1) {
        // Changing the item moves this tube's reservation from the old item to the new one before
        // the record is replaced.
        reserved.removeOne(stock->getAssociatedItem(panelCode(m_pSampleInfo->m_panelType)));
        reserved.append(item);
        *m_pSampleInfo = work;
        emit sendEvent(DLG_EVENT_CLOSE_REFRESH);
    } else {
        emit sendEvent(DLG_EVENT_CLOSE);
    }
}

void SampleEditDlg::on_btnCancel_clicked()
{
    emit sendEvent(DLG_EVENT_CLOSE);
}

void SampleEditDlg::on_btnClear_clicked()
{
    if (!m_pSampleInfo)
        return;
    SampleInfoModel work(nullptr);
    work = *m_pSampleInfo;
    if (question(kClearAndLeave) != 1)
        return;
    QStringList &reserved = MeasureWidget::GetInstance()->m_reagentItemList;
    // The reservation of the tube's current item is released before the record is emptied and the
    // screen refreshed.
    reserved.removeOne(ReagentRecord::GetInstance()->getAssociatedItem(panelCode(m_pSampleInfo->m_panelType)));
    work.m_panelType = PanelNone;
    work.m_sampleId.clear();
    work.m_pieId.clear();
    work.m_noteInfo.clear();
    *m_pSampleInfo = work;
    emit sendEvent(DLG_EVENT_CLOSE_REFRESH);
}

bool SampleEditDlg::eventFilter(QObject *obj, QEvent *event)
{
    const QString name = obj->objectName();
    int page = -1;
    // kContentMatchOrder tries "widget" last, because every other content name contains it.
    // Example: "widget_3" matches page 2, not page 0.
    for (int p : kContentMatchOrder) {
        if (name.contains(QLatin1String(kItemPages[p].content))) {
            page = p;
            break;
        }
    }
    if (page < 0 || event->type() != QEvent::MouseMove)
        return IDialogWidget::eventFilter(obj, event);

    QWidget *content = contentWidget(page);
    const qint64 y = static_cast<QMouseEvent *>(event)->pos().y();
    // m_lastY, m_moveDown and m_deltaY persist across events and pages, and each handled event
    // updates them.
    m_curY = y;
    m_deltaY = y - m_lastY;
    if ((!m_moveDown && m_deltaY >= 0) || (m_moveDown && m_deltaY < 0)) {
        // A change of direction only takes its reference.
        m_lastY = y;
        m_moveDown = !m_moveDown;
        return IDialogWidget::eventFilter(obj, event);
    }
    if (qAbs(m_deltaY) >= kJumpLimit) {
        m_lastY = y;
        return IDialogWidget::eventFilter(obj, event);
    }
    // Clamps the page between 0 (top shown) and the stack height minus the page height. Example:
    // with a stack of 600 and a page of 900, lowest is -300, so a page at -280 dragged by -40
    // stops at -300.
    const int lowest = ui->stackedWidget->height() - content->height();
    const qint64 top = qBound<qint64>(lowest, content->y() + m_deltaY, 0);
    content->move(content->x(), int(top));
    m_lastY = m_curY;
    return IDialogWidget::eventFilter(obj, event);
}
