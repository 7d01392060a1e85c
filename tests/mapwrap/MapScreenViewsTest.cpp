/*
 * Checks three order-screen views by laying them out offscreen and comparing geometry, texts,
 * colours and clicks with fixed numbers. The distance bubble and the address bar get their texts
 * first, then show() and layoutIfNeeded(), because the measured edges depend on the finished
 * layout. The passenger chooser draws its rows from dataSource, so reloadData() comes before its
 * layout. Edge sums add 1 to QRect::right(), which in Qt is x + width - 1.
 */
#include "orders/ClientInCarStatusView.h"
#include "orders/ClientListCell.h"
#include "orders/CustomerPostionView.h"
#include "orders/DistanceAnnoView.h"
#include "orders/OMClientListData.h"
#include "platform/PointMark.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LabelElision.h"
#include "platform/ui/TableView.h"
#include "ui/Button.h"
#include "ui/ViewLayer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <memory>
#include <vector>

using namespace vantro;

namespace {

template <class View = QWidget>
View *part(QWidget &parent, const char *name)
{
    // The result is null when no descendant has both this name and this type, so callers assert
    // the pointer before they read its geometry.
    return parent.findChild<View *>(QString::fromLatin1(name));
}

// The label's own drawing, on nothing.
QImage drawingOf(QWidget *label)
{
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so the image holds only what the label
    // paints over transparent pixels. Two labels can then be compared pixel by pixel.
    label->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

std::shared_ptr<OMClientListData> passenger(const QString &name, bool isInCar)
{
    auto row = std::make_shared<OMClientListData>();
    row->usrName = name;
    row->isInCar = isInCar;
    row->mobile = QStringLiteral("13900139000");
    return row;
}

} // namespace

TEST(DistanceBubble, ShowsMetresUpTo1000AndWholeKilometresAbove)
{
    // The switch lies between 1000 and 1001. Kilometres are cut, not rounded: 1999 gives 1 and
    // 12345 gives 12.
    const struct { int metres; const char *text; } cases[] = {
        {0, "0米"}, {1000, "1000米"}, {1001, "1公里"}, {1999, "1公里"}, {2000, "2公里"}, {12345, "12公里"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.metres);
        EXPECT_EQ(DistanceAnnoView::distanceText(c.metres), QString::fromUtf8(c.text));
    }
}

TEST(DistanceBubble, IsCentredOnItsMarkWithTheCaptionBeforeTheLength)
{
    DistanceAnnoView bubble(std::make_shared<PointMark>(), QStringLiteral("noreuse"));
    bubble.lbDistance()->setText(DistanceAnnoView::distanceText(1500));
    bubble.lbDistance()->adjustSize();
    bubble.show();
    layoutIfNeeded(&bubble);
    EXPECT_EQ(bubble.size(), QSize(227, 125));
    EXPECT_EQ(bubble.centerOffset(), QPointF(0, 0));
    EXPECT_EQ(bubble.reuseIdentifier(), "noreuse");
    QWidget *box = part(bubble, "box");
    QWidget *icon = part(bubble, "icon");
    auto *caption = part<QLabel>(bubble, "caption");
    ASSERT_TRUE(box && icon && caption);
    EXPECT_EQ(caption->text(), "离我距离:");
    EXPECT_EQ(box->geometry().top(), 0);
    EXPECT_EQ(box->width(), 227);
    // The icon's centre lies 3 pixels above the box's centre, and the length label is checked
    // against the icon's centre, not the box's.
    EXPECT_EQ(icon->geometry().center().y() + 3, box->geometry().center().y());
    EXPECT_EQ(icon->x(), box->x() + 5);
    EXPECT_EQ(caption->x(), icon->geometry().right() + 1 + 5);
    EXPECT_EQ(bubble.lbDistance()->x(), caption->geometry().right() + 1);
    EXPECT_EQ(bubble.lbDistance()->geometry().center().y(), icon->geometry().center().y());
}

TEST(AddressBar, PlacesBothPositionsBeforeTheCallIconAndStopsLongAddressesShortOfIt)
{
    CustomerPostionView bar;
    bar.resize(375, 80);
    bar.lbDriver()->setText(QString(60, QChar(0x8def)));        // far wider than the bar
    bar.lbDriver()->adjustSize();
    bar.show();
    layoutIfNeeded(&bar);

    EXPECT_EQ(bar.lbClient()->text(), "乘客位置");
    EXPECT_EQ(ViewLayer::backgroundColor(&bar).alpha(), 0);
    const QRect bg = bar.ivBg()->geometry();
    EXPECT_EQ(bg.left(), 0);
    EXPECT_EQ(bg.width(), 375);
    EXPECT_EQ(bar.ivBg()->capInsets(), QMargins(50, 0, 100, 0));
    const QRect call = bar.ivCall()->geometry();
    EXPECT_EQ(call.size(), QSize(30, 30));
    // With a bar 375 wide the icon ends at 357 and, being 30 wide, begins at 327. The address
    // labels must therefore end at 322 or before.
    EXPECT_EQ(call.right() + 1, bg.right() + 1 - 18);
    EXPECT_EQ(call.y() + 15, bg.top() + 43);
    EXPECT_EQ(bar.ivDriver()->x() + bar.ivDriver()->width() / 2.0, 30.0);
    EXPECT_EQ(bar.ivClient()->x() + bar.ivClient()->width() / 2.0, 30.0);
    EXPECT_EQ(bar.lbDriver()->x(), bar.ivDriver()->geometry().right() + 1 + 5);
    // The driver's text is too wide, so its label must fill the space exactly. The client's
    // caption is short, so only the upper limit holds for it.
    EXPECT_EQ(bar.lbDriver()->geometry().right() + 1, call.left() - 5);
    EXPECT_LE(bar.lbClient()->geometry().right() + 1, call.left() - 5);
    EXPECT_LT(bar.ivDriver()->y(), bar.ivClient()->y());
}

TEST(AddressBar, LongAddressesEndBeforeTheCallIconCutAfterAWholeCharacterWithAnEllipsis)
{
    const QString from = QStringLiteral("河南省郑州市金水区花园路与农业路交叉口东北角国贸中心南门");
    const QString to = QStringLiteral("河南省开封市龙亭区龙亭北路一号开封站西广场北侧出口");
    CustomerPostionView bar;
    bar.resize(375, 80);
    bar.lbDriver()->setText(from);
    bar.lbClient()->setText(to);
    bar.show();
    layoutIfNeeded(&bar);

    const QRect call = bar.ivCall()->geometry();
    for (QLabel *label : {bar.lbDriver(), bar.lbClient()}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_LE(label->geometry().right() + 1, call.left() - 5);
        const QString full = label == bar.lbDriver() ? from : to;
        // The label keeps the whole address as its text. Shortening affects only what is drawn, so
        // code that reads text() still gets the full address.
        EXPECT_EQ(label->text(), full);
        const QString shown = LabelElision::shownText(label);
        ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
        // An ellipsis after very few characters would pass the checks around this one, so a
        // minimum length is asked for too.
        EXPECT_GT(shown.size(), 10);
        // Without its last character, the ellipsis, the shown text must be an unchanged beginning
        // of the address.
        EXPECT_TRUE(full.startsWith(shown.chopped(1)));
        // What it draws is that text, not the whole one cut off at its edge.
        QLabel drawn(shown);
        drawn.setFont(label->font());
        drawn.setPalette(label->palette());
        drawn.setGeometry(label->geometry());
        EXPECT_EQ(drawingOf(label), drawingOf(&drawn));
    }
    // A short address draws whole.
    bar.lbClient()->setText(QStringLiteral("郑州站"));
    EXPECT_EQ(LabelElision::shownText(bar.lbClient()), "郑州站");
}

TEST(PassengerChooser, ListsThePassengersAndReportsTheTappedRowWhileStayingShown)
{
    ClientInCarStatusView chooser;
    chooser.resize(375, 667);
    chooser.dataSource = {passenger(QStringLiteral("张先生"), false), passenger(QStringLiteral("李女士"), true)};
    std::vector<int> chosen;
    chooser.OnClickAtRow = [&chosen](int row) { chosen.push_back(row); };
    chooser.show();
    chooser.tableView()->reloadData();
    layoutIfNeeded(&chooser);

    EXPECT_EQ(chooser.btnCancel()->title(), "取消");
    EXPECT_EQ(chooser.lbTitle()->text(), "提示");
    EXPECT_EQ(chooser.ivBg()->geometry().bottom(), chooser.height() - 1);
    EXPECT_EQ(chooser.tableView()->y(), chooser.ivBg()->y() + 28);
    EXPECT_EQ(chooser.tableView()->rectForRowAtIndexPath({0, 1}).height(), 44);

    const struct { int row; QString name, status; QColor colour; } rows[] = {
        {0, "张先生", "未接", QColor(255, 105, 0)},
        {1, "李女士", "已接", QColor(45, 193, 165)},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.row);
        // The cast gives null both for a missing cell and for a cell of another type, and the
        // assertion below catches either.
        auto *cell = dynamic_cast<ClientListCell *>(chooser.tableView()->cellForRowAtIndexPath({0, r.row}));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->data, chooser.dataSource[r.row]);
        EXPECT_EQ(cell->lbName()->text(), r.name);
        EXPECT_EQ(cell->lbStatus()->text(), r.status);
        EXPECT_EQ(ViewLayer::backgroundColor(cell->lbStatus()), r.colour);
    }

    TableView *table = chooser.tableView();
    // The row's rectangle is in content coordinates while a mouse event needs the table's own,
    // hence the conversion before the click.
    QTest::mouseClick(table, Qt::LeftButton, {}, table->mapFromContent(table->rectForRowAtIndexPath({0, 1}).center()));
    EXPECT_EQ(chosen, std::vector<int>{1});
    // The tap is reported once and no selection is left behind. The chooser stays open, so closing
    // it after a choice is up to the receiver of OnClickAtRow.
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_TRUE(chooser.isVisible());

    QTest::mouseClick(chooser.btnCancel(), Qt::LeftButton);
    EXPECT_FALSE(chooser.isVisible());
    // Cancel hides the chooser without reporting a row: the list still holds just the earlier tap.
    EXPECT_EQ(chosen, std::vector<int>{1});
}

TEST(PassengerChooser, AnEmptyListStillShowsTheBoxAndARowFollowsItsPassenger)
{
    ClientInCarStatusView chooser;
    chooser.resize(375, 667);
    chooser.show();
    chooser.tableView()->reloadData();
    layoutIfNeeded(&chooser);
    // dataSource was never filled, so the section has no rows, yet the box, title and cancel
    // button must not depend on there being any.
    EXPECT_EQ(chooser.numberOfRowsInSection(chooser.tableView(), 0), 0);
    EXPECT_TRUE(chooser.ivBg()->isVisible());
    EXPECT_TRUE(chooser.btnCancel()->isVisible());
    EXPECT_TRUE(chooser.lbTitle()->isVisible());

    // A row before any data, then a passenger picked up and set down again.
    ClientListCell cell(ClientListCell::CellStyle::Default, ClientListCell::reuseId());
    EXPECT_EQ(cell.lbName()->text(), "Name");
    EXPECT_EQ(cell.lbStatus()->text(), "未接");
    auto row = passenger(QStringLiteral("王先生"), true);
    cell.setData(row);
    EXPECT_EQ(cell.lbStatus()->text(), "已接");
    EXPECT_EQ(ViewLayer::backgroundColor(cell.lbStatus()), QColor(45, 193, 165));
    row->isInCar = false;
    // The same object is handed over again with a changed flag. A setData() that returned early
    // for an unchanged pointer would leave the old status and colour standing.
    cell.setData(row);
    EXPECT_EQ(cell.lbStatus()->text(), "未接");
    EXPECT_EQ(ViewLayer::backgroundColor(cell.lbStatus()), QColor(255, 105, 0));
}
