/*
 * Checks that a wrapping label cuts its text at the last line its limit or height leaves room for.
 * Each case sizes one label, compares the text LabelElision reports with the address, then
 * compares the label's drawing with that of a plain QLabel given the cut lines. The label's own
 * text() must stay whole throughout.
 */
#include "platform/ui/IntrinsicSize.h"
#include "platform/ui/LabelElision.h"
#include "ui/Child.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>

#include <memory>

using namespace vantro;

namespace {

QImage drawingOf(QWidget *label)
{
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Without DrawWindowBackground the ground stays transparent, so two drawings differ only by
    // what the labels paint.
    label->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(LabelElision, AWrappingLabelCutsOnTheLastLineItsLimitOrHeightAllows)
{
    const QString address = QStringLiteral("河南省郑州市金水区花园路与农业路交叉口东北角国贸中心南门");
    struct Case {
        const char *name;
        int limit;           // of lines; 0 for none
        int heightInLines;   // the frame's height, in lines of the text
        int shownLines;      // 0: the whole text
    } cases[] = {
        {"a limit of two", 2, 2, 2},
        {"no limit, two lines high", 0, 2, 2},
        {"a limit of three", 3, 3, 0},
        {"a limit of two, three lines high", 2, 3, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QLabel> label(Child::labelWithTitle(address, 15, Qt::black));
        LabelElision::elideRight(label.get());
        IntrinsicSize::setNumberOfLines(label.get(), c.heightInLines);
        // Three lines' worth: a third of the text and one character more.
        const QFontMetrics metrics(label->font());
        // The address has 28 characters of about equal width, so a line holds 28 / 3 + 1, about 10
        // of them, and the whole text takes three lines: 10, 10 and 8.
        const int width = metrics.horizontalAdvance(address) / 3 + metrics.horizontalAdvance(address.at(0));
        const int height = int(IntrinsicSize::heightForWidth(label.get(), width));
        // The limit used for measuring gives way to the case's own; with 0, only the height is
        // left to cut the text.
        IntrinsicSize::setNumberOfLines(label.get(), c.limit);
        label->resize(width, height);

        const QString shown = LabelElision::shownText(label.get());
        EXPECT_EQ(label->text(), address);
        if (c.shownLines == 0) {
            EXPECT_EQ(shown, address);
            continue;
        }
        const QStringList lines = shown.split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), c.shownLines) << shown.toStdString();
        EXPECT_TRUE(lines.back().endsWith(QStringLiteral("…"))) << shown.toStdString();
        // The last character is the ellipsis; what stands before it must be the start of the
        // address, with nothing lost at the line breaks.
        EXPECT_EQ(lines.join(QString()).chopped(1), address.left(lines.join(QString()).size() - 1))
            << "whole characters in their order";
        for (const QString &line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), width);

        // What it draws is those lines, not the whole text cut off at its bottom.
        QLabel drawn(shown);
        drawn.setFont(label->font());
        drawn.setPalette(label->palette());
        drawn.resize(label->size());
        EXPECT_EQ(drawingOf(label.get()), drawingOf(&drawn));
    }
}
