/*
 * Lays out a chooser row with a short and a long name and checks that only the long one is
 * shortened on screen, while the badge and the telephone keep their places.
 */
#include "orders/ClientListCell.h"
#include "orders/OMClientListData.h"
#include "platform/ui/ConstraintLayout.h"
#include "platform/ui/LabelElision.h"
#include "ui/Button.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <memory>

using namespace vantro;

TEST(PassengerRow, ALongNameEndsBeforeTheBadgeWithAnEllipsis)
{
    struct Case {
        QString name;
        bool cut;
    } cases[] = {
        {QStringLiteral("王先生"), false},
        {QStringLiteral("欧阳诸葛司马上官东方慕容夏侯皇甫尉迟先生"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A row of the chooser across the screen.
        ClientListCell cell(ClientListCell::CellStyle::Default, ClientListCell::reuseId());
        cell.resize(375, 44);
        cell.show();
        auto row = std::make_shared<OMClientListData>();
        row->usrName = c.name;
        cell.setData(row);
        // The new name moves the labels only when the layout runs, so geometry is read after this.
        layoutIfNeeded(&cell);
        auto *name = cell.lbName();
        ASSERT_TRUE(name);
        // Shortening affects only what is drawn; text() keeps the whole name.
        EXPECT_EQ(name->text(), c.name);
        // QRect::right() is the last pixel inside: x 10 and width 50 give 59, so the edge is
        // right() + 1.
        EXPECT_LE(name->geometry().right() + 1, cell.lbStatus()->x());
        const QString shown = LabelElision::shownText(name);
        EXPECT_EQ(shown.endsWith(QStringLiteral("…")), c.cut) << shown.toStdString();
        if (!c.cut) {
            EXPECT_EQ(shown, c.name);
        }
        // The badge and the telephone keep their places.
        EXPECT_EQ(cell.btnCall()->geometry().right() + 1, cell.contentView()->width() - 30);
        EXPECT_EQ(cell.lbStatus()->geometry().right() + 1, cell.btnCall()->x() - 20);
    }
}
