// The alarm's time field takes a time typed in one go, wherever in the field the listener
// clicked, through the keys as the desktop sends them.
#include "ui/widgets/TTimeField.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Typed {
    const char* keys;
    QTime shown;
};

class TimeField : public ::testing::TestWithParam<Typed> {};

TEST_P(TimeField, TypedInOneGoSetsTheTime) {
    QWidget window;
    auto* field = new TTimeField(&window);
    field->setTime(QTime(22, 10));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A click on the minutes, where per-section typing would have changed only them.
    QLineEdit* text = field->findChild<QLineEdit*>();
    ASSERT_TRUE(text);
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 4, text->height() / 2));
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QString::fromLatin1(GetParam().keys));
    EXPECT_EQ(field->time(), GetParam().shown) << GetParam().keys;
    EXPECT_EQ(text->text(), GetParam().shown.toString(QStringLiteral("HH:mm")));
}

INSTANTIATE_TEST_SUITE_P(Forms, TimeField,
                         ::testing::Values(Typed{"0745", QTime(7, 45)}, Typed{"7:45", QTime(7, 45)},
                                           Typed{"07:45", QTime(7, 45)}, Typed{"745", QTime(7, 45)},
                                           Typed{"19.30", QTime(19, 30)}, Typed{"7", QTime(7, 0)},
                                           // Not a time: the last time that was one stays.
                                           Typed{"2460", QTime(2, 46)}, Typed{"99", QTime(9, 0)},
                                           // A second time typed over the first.
                                           Typed{"0745 0630", QTime(6, 30)},
                                           Typed{"07451830", QTime(18, 30)}));

// Backspace takes back the last typed key; arrows still step the section as in any time field.
TEST(TimeFieldKeys, BackspaceAndArrows) {
    TTimeField field;
    field.setTime(QTime(6, 0));
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    field.setFocus();
    QTest::keyClicks(&field, QStringLiteral("0745"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClicks(&field, QStringLiteral("0"));
    EXPECT_EQ(field.time(), QTime(7, 40));
    QTest::keyClick(&field, Qt::Key_Home);
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(field.time(), QTime(8, 40));
}

// A desktop keyboard sends the Shift of ":" as a key of its own, before the ":".
TEST(TimeFieldKeys, AColonTypedWithShift) {
    TTimeField field;
    field.setTime(QTime(6, 0));
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_7);
    QTest::keyPress(&field, Qt::Key_Shift);
    QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_Colon, QStringLiteral(":"),
                        Qt::ShiftModifier);
    QTest::keyRelease(&field, Qt::Key_Shift);
    QTest::keyClicks(&field, QStringLiteral("45"));
    EXPECT_EQ(field.time(), QTime(7, 45));
}

} // namespace
