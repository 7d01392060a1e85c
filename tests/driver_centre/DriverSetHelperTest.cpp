#include "driver_centre/DriverSetHelper.h"
#include "driver_centre/DriverSetPvType.h"
#include "platform/ui/PickerView.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace vantro::test {
namespace {

TEST(DriverSetHelperTest, EachKindGivesItsColumnsRowsAndTitles)
{
    struct Case {
        unsigned kind;
        int columns;
        int rows0, rows1;
        int row;            // read in both columns
        QString title0, title1;
    } cases[] = {
        {DriverSetPvTypeSeats, 1, 6, 0, 5, "自动", ""},
        {DriverSetPvTypeOrderType, 1, 2, 0, 1, "预约单", ""},
        {DriverSetPvTypeRange, 1, 6, 0, 0, "1", ""},
        {DriverSetPvTypeLine, 2, 18, 18, 17, "济源", "济源"},
        {DriverSetPvTypeCity, 1, 18, 0, 5, "开封", ""},
        {DriverSetPvTypePlatePrefix, 2, 31, 26, 15, "豫", "P"},
        {6, 1, 0, 0, 0, "", ""},
        {99, 1, 0, 0, 0, "", ""},
    };
    DriverSetHelper &helper = DriverSetHelper::instance();
    PickerView picker;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        helper.setPvType(c.kind);
        EXPECT_EQ(helper.pvType(), c.kind);
        EXPECT_EQ(helper.numberOfComponentsInPickerView(&picker), c.columns);
        EXPECT_EQ(helper.numberOfRowsInComponent(&picker, 0), c.rows0);
        EXPECT_EQ(helper.numberOfRowsInComponent(&picker, 1), c.rows1);
        EXPECT_EQ(helper.titleForRow(&picker, c.row, 0), c.title0);
        EXPECT_EQ(helper.titleForRow(&picker, c.row, 1), c.title1);
        // Rows and columns outside the lists, as an empty wheel's -1.
        for (const auto &[row, column] : {std::pair{-1, 0}, {c.rows0, 0}, {0, 2}, {0, -1}, {-1, 1}})
            EXPECT_EQ(helper.titleForRow(nullptr, row, column), "") << row << "," << column;
    }

    // The plate prefix: row 15 and row 0 read "豫" and "A".
    helper.setPvType(DriverSetPvTypePlatePrefix);
    EXPECT_EQ(helper.titleForRow(&picker, 15, 0) + helper.titleForRow(&picker, 0, 1), "豫A");
    EXPECT_EQ(helper.arrProvOptions().join(""), "京津沪渝冀晋辽吉黑苏浙皖闽赣鲁豫鄂湘粤琼川贵云陕甘青藏桂蒙宁新");
    EXPECT_EQ(helper.arrAZOptions().join(""), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(helper.arrLineFromOptions(), helper.arrLineToOptions());
    EXPECT_EQ(helper.arrLineFromOptions().first(), "郑州");
}

TEST(DriverSetHelperTest, APickerBoundToTheHelperShowsTheKindSetLastAfterItsReload)
{
    DriverSetHelper &helper = DriverSetHelper::instance();
    EXPECT_EQ(helper.pvType(), 0u) << "every test starts at the first kind, whatever ran before";
    PickerView picker;
    picker.setDataSource(&helper);
    picker.setDelegate(&helper);
    helper.setPvType(DriverSetPvTypeLine);
    picker.reloadAllComponents();
    ASSERT_EQ(picker.numberOfComponents(), 2);

    helper.setPvType(DriverSetPvTypeOrderType);   // another screen's picker
    EXPECT_EQ(picker.numberOfComponents(), 2) << "nothing changes before the reload";
    picker.reloadAllComponents();
    EXPECT_EQ(picker.numberOfComponents(), 1);
    EXPECT_EQ(picker.titleForRow(1, 0), "预约单");
}

} // namespace
} // namespace vantro::test
