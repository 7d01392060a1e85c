/*
 * Types into text fields and resizes them, to check which characters a keypad kind lets through
 * and how side views take room from the text.
 */
#include "ui/TextField.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace vantro;

TEST(TextField, KeypadKindsHoldTheKeyboardToTheirKeys)
{
    struct Case { TextField::KeyboardType type; QString typed, kept; } cases[] = {
        {TextField::KeyboardType::Default, "ab1+", "ab1+"},
        {TextField::KeyboardType::NumberPad, "1a2+3", "123"},
        {TextField::KeyboardType::PhonePad, "+86 138a", "+86138"},
        {TextField::KeyboardType::DecimalPad, "1a2.5", "12.5"},
    };
    for (const auto &c : cases) {
        // A fresh field per row keeps the text typed for one kind out of the next comparison.
        TextField field;
        field.setKeyboardType(c.type);
        QTest::keyClicks(&field, c.typed);
        EXPECT_EQ(field.text(), c.kept) << c.typed.toStdString();
    }
}

TEST(TextField, SideViewsShownAlwaysKeepTheTextBetweenThem)
{
    TextField field;
    field.resize(200, 40);
    field.show();
    auto *left = new QWidget;
    left->resize(30, 20);
    auto *right = new QWidget;
    right->resize(24, 24);
    field.setLeftView(left);
    field.setRightView(right);
    EXPECT_EQ(field.textMargins(), QMargins());    // never shown by default

    field.setLeftViewMode(TextField::ViewMode::Always);
    field.setRightViewMode(TextField::ViewMode::Always);
    // The margins equal the widths of the two views. The right one ends at the field's edge, x =
    // 200 - 24 = 176, and is centred in height, y = (40 - 24) / 2 = 8.
    EXPECT_EQ(field.textMargins(), QMargins(30, 0, 24, 0));
    EXPECT_EQ(right->geometry(), QRect(176, 8, 24, 24));

    // A resize must carry the right view along with the edge: 300 - 24 = 276.
    field.resize(300, 40);
    EXPECT_EQ(right->x(), 276);
}
