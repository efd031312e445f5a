/*
 * Provides a touch-panel test screen built entirely in code as one instance created on first use.
 * setupGrid lays out 15 rows by 25 columns of 40-pixel tool buttons: 374 checkable cells and a
 * back button in the bottom-right corner. connectSlotsByName runs after the grid exists, so the
 * back button, named btntest_176, reaches on_btntest_176_clicked. That slot switches back to the
 * display-test menu.
 */
#include "settings/service/ButtunTest.h"

#include <QToolButton>

namespace {

const int kPitch = 40;
// The last column is wider and its cells reach one pixel into the row below,
// so that the grid covers the display to its right edge but for 3 pixels.
const int kLastColumnWidth = 61;
const int kLastColumnHeight = 41;
const int kScreenWidth = 1024;
const int kScreenHeight = 600;

const int kBackNumber = 176;
const int kUnusedNumber = 362;
const int kLastNumber = 376;

} // namespace

ButtunTest *ButtunTest::m_pInstance = nullptr;

ButtunTest *ButtunTest::GetInstance()
{
    if (!m_pInstance)
        m_pInstance = new ButtunTest;
    return m_pInstance;
}

void ButtunTest::resetForTest()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

ButtunTest::ButtunTest(QWidget *parent)
    : IFunWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ButtunTest"));
    resize(kScreenWidth, kScreenHeight);
    setupGrid();
    retranslateUi();
    // Must follow setupGrid; renaming the back button or building it later would leave its click
    // slot unconnected.
    QMetaObject::connectSlotsByName(this);
}

ButtunTest::~ButtunTest()
{
    if (m_pInstance == this)
        m_pInstance = nullptr;
}

void ButtunTest::setupGrid()
{
    // Cell names: "btntest", then "btntest_2" onwards, skipping the back
    // button's number and one number no cell bears.
    int number = 1;
    auto nextName = [&number]() {
        const QString name = number == 1 ? QStringLiteral("btntest") : QStringLiteral("btntest_%1").arg(number);
        ++number;
        // Example: after btntest_175 the counter reaches 176 and skips to 177; 362 is skipped the
        // same way.
        while (number == kBackNumber || number == kUnusedNumber)
            ++number;
        return name;
    };

    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const bool lastColumn = column == kColumns - 1;
            const bool lastRow = row == kRows - 1;
            auto *button = new QToolButton(this);
            const int width = lastColumn ? kLastColumnWidth : kPitch;
            const int height = lastColumn && !lastRow ? kLastColumnHeight : kPitch;
            button->setGeometry(column * kPitch, row * kPitch, width, height);
            // The bottom-right cell is the only one that is not checkable and not listed in
            // m_cells.
            if (lastColumn && lastRow) {
                button->setObjectName(QStringLiteral("btntest_%1").arg(kBackNumber));
                btntest_176 = button;
            } else {
                button->setObjectName(nextName());
                button->setCheckable(true);
                m_cells << button;
            }
        }
    }
    // 375 buttons minus the back button leave 374 names: 1 to 376 without 176 and 362. The counter
    // therefore ends at 377.
    Q_ASSERT(number == kLastNumber + 1);
}

void ButtunTest::retranslateUi()
{
    setWindowTitle(tr("Form"));
    // Only the texts are reset; the checked state of each cell stays as it is.
    for (QToolButton *cell : qAsConst(m_cells))
        cell->setText(QString());
    btntest_176->setText(tr("返回"));
}

void ButtunTest::initWidget()
{
    retranslateUi();
}

void ButtunTest::updateWidget(QVariant data)
{
    Q_UNUSED(data)
}

void ButtunTest::quit()
{
    deleteOnQuit(m_pInstance);
}

QString ButtunTest::getNameStr()
{
    return tr(" ");
}

void ButtunTest::on_btntest_176_clicked()
{
    emit switchFunctionWidget(WGT_OTHER_TEST_SET, QVariant(-1));
}
