/*
 * Fills a booking row from sample data and checks its texts, colours, positions, elision and the
 * tap on its telephone. Each test takes a row that is already shown and laid out, gives it data
 * and looks up the subviews by object name. Where positions matter the layout runs again after the
 * data is set, because new texts change the label sizes.
 */
#include "orders/MainCell.h"
#include "orders/OMClientListData.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/LabelElision.h"
#include "ui/Theme.h"
#include "ui/ViewLayer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStringList>
#include <QTest>

#include <memory>

using namespace vantro;

namespace {

// A complete row with short texts; tests overwrite only the fields they are about.
std::shared_ptr<OMClientListData> sampleRow()
{
    auto row = std::make_shared<OMClientListData>();
    row->bkId = QStringLiteral("BK20261226001");
    row->usrName = QStringLiteral("张先生");
    row->goTime = QStringLiteral("20261226093000");
    row->fromAddr = QStringLiteral("郑州东站东广场");
    row->toAddr = QStringLiteral("开封市鼓楼广场");
    row->mobile = QStringLiteral("13900139000");
    row->num = 2;
    return row;
}

// A row cell as the table shows it: 64 points high across the screen.
std::unique_ptr<MainCell> shownCell()
{
    auto cell = std::make_unique<MainCell>(MainCell::CellStyle::Default, MainCell::reuseId());
    cell->resize(375, int(MainCell::cellHeight()));
    cell->show();
    // A first layout before any data, so the row starts as an empty one in the table would.
    layoutIfNeeded(cell.get());
    return cell;
}

// Returns null when no descendant has both this object name and this type, so renaming a subview
// in the cell breaks these tests.
template <class View = QWidget>
View *part(MainCell &cell, const char *name)
{
    return cell.findChild<View *>(QString::fromLatin1(name));
}

} // namespace

TEST(BookingRow, ShowsTheRowsPassengerDepartureAddressesStatusAndSeats)
{
    // Fourteen digits are split into date and time: "20261226093000" becomes "2026-12-26
    // 09:30:00". "202612" is too short for that and is shown unchanged, and a null time gives an
    // empty label. The status text and its colour both follow isInCar.
    struct Case {
        const char *name;
        QString goTime;
        bool isInCar;
        QString departure, status;
        QColor statusColour;
    } cases[] = {
        {"not picked up", "20261226093000", false, "2026-12-26 09:30:00", "未接", QColor(255, 105, 0)},
        {"picked up", "20261226093000", true, "2026-12-26 09:30:00", "已接", QColor(45, 193, 165)},
        {"a short time as it is", "202612", false, "202612", "未接", QColor(255, 105, 0)},
        {"no time", QString(), false, "", "未接", QColor(255, 105, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new cell for each case, so nothing shown for the previous one can make a check pass.
        auto cell = shownCell();
        auto row = sampleRow();
        row->goTime = c.goTime;
        row->isInCar = c.isInCar;
        cell->setData(row);
        EXPECT_EQ(cell->data, row);
        EXPECT_EQ(cell->mobile, "13900139000");
        EXPECT_EQ(part<QLabel>(*cell, "lbName")->text(), "张先生");
        EXPECT_EQ(part<QLabel>(*cell, "lbAddress")->text(), c.departure);
        EXPECT_EQ(part<QLabel>(*cell, "lbAddressFrom")->text(), "郑州东站东广场");
        EXPECT_EQ(part<QLabel>(*cell, "lbAddressTo")->text(), "开封市鼓楼广场");
        EXPECT_EQ(part<QLabel>(*cell, "lbStatus")->text(), c.status);
        EXPECT_EQ(ViewLayer::backgroundColor(part(*cell, "lbStatus")), c.statusColour);
        EXPECT_EQ(part<QLabel>(*cell, "lbCount")->text(), "2");
    }
}

// Positions are chained from the right edge inwards. With the telephone starting at x, the
// 30-point count badge covers x-35 to x-5 and the status badge x-70 to x-40.
TEST(BookingRow, TheBadgesAreRoundOutlinedSquaresAtTheRightBeforeTheTelephone)
{
    auto cell = shownCell();
    cell->setData(sampleRow());
    layoutIfNeeded(cell.get());
    EXPECT_EQ(MainCell::cellHeight(), 64.0);
    EXPECT_EQ(ViewLayer::backgroundColor(part(*cell, "lbCount")), QColor(255, 170, 0));
    QWidget *content = cell->contentView();
    QWidget *call = part(*cell, "lbCall");
    QWidget *count = part(*cell, "lbCount");
    QWidget *status = part(*cell, "lbStatus");
    EXPECT_EQ(call->geometry().right() + 1, content->width() - 10);
    EXPECT_EQ(count->geometry().right() + 1, call->x() - 5);
    EXPECT_EQ(status->geometry().right() + 1, count->x() - 5);
    for (QWidget *badge : {count, status}) {
        SCOPED_TRACE(badge->objectName().toStdString());
        EXPECT_EQ(badge->size(), QSize(30, 30));
        // Half a point of tolerance, since an odd content height puts the exact middle between two
        // pixels.
        EXPECT_NEAR(badge->y() + 15, content->height() / 2.0, 0.5);
        const ViewLayer *layer = ViewLayer::find(badge);
        ASSERT_TRUE(layer);
        // Half the side of 30, which turns the square into a circle.
        EXPECT_EQ(layer->cornerRadius(), 15);
        EXPECT_EQ(layer->borderWidth(), 1);
        EXPECT_EQ(layer->borderColor(), QColor(0, 0, 0));
        EXPECT_EQ(static_cast<QLabel *>(badge)->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    }
    QWidget *icon = part(*cell, "ivIcon");
    EXPECT_EQ(icon->pos(), QPoint(15, 10));
    EXPECT_EQ(part(*cell, "lbName")->x(), icon->geometry().right() + 1 + 3);
    // The address marks hang below the icon: the upper one starts 5 under it, the lower one
    // directly under the upper.
    EXPECT_EQ(part(*cell, "ivFrom")->y(), icon->geometry().bottom() + 1 + 5);
    EXPECT_EQ(part(*cell, "ivTo")->y(), part(*cell, "ivFrom")->geometry().bottom() + 1);
    EXPECT_EQ(part(*cell, "lbAddressTo")->x(), part(*cell, "ivTo")->geometry().right() + 1);
}

TEST(BookingRow, ATapOnTheTelephoneCallsThePassengersNumber)
{
    auto cell = shownCell();
    cell->setData(sampleRow());
    QStringList called;
    // The callback gets the number taken from the row's data, so a tap needs no lookup by the
    // receiver.
    cell->onClickCall = [&called](const QString &number) { called << number; };
    QWidget *call = part(*cell, "lbCall");
    QTest::mouseClick(call, Qt::LeftButton, {}, call->rect().center());
    EXPECT_EQ(called, QStringList{"13900139000"});

    cell->onClickCall = nullptr;   // absent: the tap does nothing
    QTest::mouseClick(call, Qt::LeftButton, {}, call->rect().center());
    // Still a single entry: the second tap reached no callback and did not fail on the empty one.
    EXPECT_EQ(called, QStringList{"13900139000"});
}

TEST(BookingRow, LongTextsEndBeforeTheBadgesWithAnEllipsis)
{
    const QString longFrom = QStringLiteral("河南省郑州市金水区花园路与农业路交叉口东北角国贸中心南门");
    const QString longTo = QStringLiteral("河南省开封市龙亭区龙亭北路一号开封站西广场北侧出口");
    const QString longName = QStringLiteral("欧阳诸葛司马上官东方慕容夏侯皇甫尉迟先生");
    struct Case {
        const char *name;
        QString usrName, fromAddr, toAddr;
        // lbAddress, the departure time, is in none of these lists: a long name is shortened so
        // that the time stays whole.
        QStringList cut;   // the labels that end in "…"; the others show their whole text
    } cases[] = {
        {"short texts", "张先生", "郑州东站东广场", "开封市鼓楼广场", {}},
        {"long addresses", "张先生", longFrom, longTo, {"lbAddressFrom", "lbAddressTo"}},
        {"a long name gives way to the time", longName, "郑州东站东广场", "开封市鼓楼广场", {"lbName"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = shownCell();
        auto row = sampleRow();
        row->usrName = c.usrName;
        row->fromAddr = c.fromAddr;
        row->toAddr = c.toAddr;
        cell->setData(row);
        layoutIfNeeded(cell->contentView());
        // Taken once after the layout, as the limit that no label may cross, whether its text is
        // cut or not.
        const QRect status = part(*cell, "lbStatus")->geometry();
        for (const char *name : {"lbName", "lbAddress", "lbAddressFrom", "lbAddressTo"}) {
            SCOPED_TRACE(name);
            auto *label = part<QLabel>(*cell, name);
            ASSERT_TRUE(label);
            EXPECT_LE(label->geometry().right() + 1, status.x());
            const QString shown = LabelElision::shownText(label);
            if (c.cut.contains(QString::fromLatin1(name))) {
                EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
                // Without its last character, the ellipsis, the shown text must be the beginning
                // of the full one: "ABCDE" shown as "ABC…" leaves "ABC".
                EXPECT_TRUE(label->text().startsWith(shown.chopped(1))) << shown.toStdString();
                // Rules out a label squeezed down to the bare ellipsis.
                EXPECT_GT(shown.size(), 1);
            } else {
                EXPECT_EQ(shown, label->text());
            }
        }
        EXPECT_EQ(part<QLabel>(*cell, "lbAddressFrom")->text(), c.fromAddr);   // the whole text stays the label's
        EXPECT_EQ(part<QLabel>(*cell, "lbAddress")->text(), "2026-12-26 09:30:00");
        // The badges and the telephone stay in their places.
        EXPECT_EQ(part(*cell, "lbCall")->geometry().right() + 1, cell->contentView()->width() - 10);
        EXPECT_EQ(part(*cell, "lbCount")->geometry().right() + 1, part(*cell, "lbCall")->x() - 5);
        EXPECT_EQ(status.right() + 1, part(*cell, "lbCount")->x() - 5);
    }
}
