// The numeric edit field and the tip-of-the-day component of the main window.
#include "common/TestSupport.h"
#include "platform/CurrencyEdit.h"
#include "platform/TipOfDay.h"
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shortcut to the one shared ScriptedAnswerer; the tip tests queue a form handler on it before
// Execute and call verifyDone after it.
ScriptedAnswerer& answerer() { return ScriptedAnswerer::instance(); }

// ---- numeric edit ------------------------------------------------------------

TEST(CurrencyEdit, ShowsTheValueThroughItsDisplayFormat)
{
    TCurrencyEdit e;
    e.SetDisplayFormat(QStringLiteral(",0.00"));
    e.SetValue(1234.5);
    // text() holds the bare value with a decimal comma and no grouping, while DisplayText()
    // applies the format, so 1234.5 gives "1234,5" and "1.234,50".
    EXPECT_EQ(e.text(), QStringLiteral("1234,5"));
    EXPECT_EQ(e.DisplayText(), QStringLiteral("1.234,50"));
    EXPECT_DOUBLE_EQ(e.Value(), 1234.5);

    // The value is the number shown: a whole-number display keeps no
    // decimals, halves go away from zero on the decimal text.
    e.SetDisplayFormat(QStringLiteral(",0"));
    // With no decimals in the format, 2.6 is stored as 3, so Value() returns the shown number
    // rather than the one passed in.
    e.SetValue(2.6);
    EXPECT_EQ(e.DisplayText(), QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(e.Value(), 3.0);
    // 1500.5 lies exactly halfway and goes away from zero to 1501.
    e.SetValue(1500.5);
    EXPECT_EQ(e.text(), QStringLiteral("1501"));
    e.SetDisplayFormat(QStringLiteral(",0.00"));
    // The double nearest 1.005 lies just below it, so rounding the binary value would give 1,00;
    // rounding on the decimal text gives 1,01.
    e.SetValue(1.005);
    EXPECT_EQ(e.text(), QStringLiteral("1,01"));
    EXPECT_EQ(e.DisplayText(), QStringLiteral("1,01"));
}

TEST(CurrencyEdit, ValueRoundsToItsDecimalPlacesAndNeverShowsMinusZero)
{
    TCurrencyEdit e;
    e.SetDecimalPlaces(2);
    // At two places 0.125000001 becomes "0,13", since what follows the cut is more than a half.
    e.SetValue(0.125000001);
    EXPECT_EQ(e.text(), QStringLiteral("0,13"));
    e.SetDecimalPlaces(0);
    // With no places -0.2 rounds to a negative zero, which the field shows as "0", not "-0".
    e.SetValue(-0.2);
    EXPECT_EQ(e.text(), QStringLiteral("0"));
    // NaN is shown as "0" as well.
    e.SetValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(e.text(), QStringLiteral("0"));
}

TEST(CurrencyEdit, TextThatIsNoNumberCountsAsZero)
{
    TCurrencyEdit e;
    e.setText(QString());
    EXPECT_DOUBLE_EQ(e.Value(), 0.0);
    // A trailing letter makes the whole text no number, so the result is 0 and not the leading
    // 2.5.
    e.setText(QStringLiteral("2.5x"));
    EXPECT_DOUBLE_EQ(e.Value(), 0.0);
    // A shown value pasted back keeps its thousands separators out.
    e.setText(QStringLiteral("1.234,50"));
    EXPECT_DOUBLE_EQ(e.Value(), 1234.5);
}

TEST(CurrencyEdit, TypingTakesWhatMakesANumberAndReadsItAsPastedTextIsRead)
{
    TCurrencyEdit e;
    e.setText(QString());
    // The spy counts Change signals only from here on, so the clearing above is not counted.
    QSignalSpy changes(&e, &TCurrencyEdit::Change);
    QTest::keyClicks(&e, QStringLiteral("12a.5"));
    EXPECT_EQ(e.text(), QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(e.Value(), 12.5);
    // Of the five keys the letter is dropped and each of the other four changes the text once; the
    // typed point shows as a decimal comma.
    EXPECT_EQ(changes.count(), 4);
    // A comma after the typed point makes the point a thousands point, as
    // in pasted text; a second decimal comma and a minus after the start
    // are not taken.
    QTest::keyClicks(&e, QStringLiteral(",3,-"));
    EXPECT_EQ(e.text(), QStringLiteral("12.5,3"));
    // With the point taken as grouping, "12.5,3" reads as 125.3.
    EXPECT_DOUBLE_EQ(e.Value(), 125.3);
    // A typed comma that a point follows groups thousands.
    e.selectAll();
    QTest::keyClicks(&e, QStringLiteral("1,234.5"));
    // The comma groups and the point is the decimal mark, and the text is rewritten in the field's
    // own form with a grouping point and a decimal comma.
    EXPECT_EQ(e.text(), QStringLiteral("1.234,5"));
    // Several typed points group thousands.
    e.selectAll();
    QTest::keyClicks(&e, QStringLiteral("1.234.5"));
    // Both points group, so "1.234.5" reads as 12345.
    EXPECT_DOUBLE_EQ(e.Value(), 12345.0);
    // Where the caret stands after a separator changed its meaning.
    e.selectAll();
    QTest::keyClicks(&e, QStringLiteral("1.234"));
    e.setCursorPosition(1);
    QTest::keyClicks(&e, QStringLiteral("0"));
    // The single typed point of "1.234" is shown as a decimal comma, so a 0 put in at position 1
    // gives "10,234".
    EXPECT_EQ(e.text(), QStringLiteral("10,234"));
    e.end(false);
    QTest::keyClicks(&e, QStringLiteral(",5"));
    EXPECT_EQ(e.text(), QStringLiteral("10.234,5"));
    // Typing ",5" turns the earlier comma into a grouping point; "10.234,5" has eight characters,
    // so the caret stays at its end.
    EXPECT_EQ(e.cursorPosition(), 8);
    // A minus at the start goes in.
    e.home(false);
    QTest::keyClicks(&e, QStringLiteral("-"));
    // The minus typed at position 0 is taken, making the value -10234.5.
    EXPECT_DOUBLE_EQ(e.Value(), -10234.5);
}

TEST(CurrencyEdit, ReadOnlyFieldTakesNoTyping)
{
    TCurrencyEdit e;
    e.setReadOnly(true);
    e.SetValue(7);
    // Keys on a read-only field change nothing, so the text set through SetValue stays "7".
    QTest::keyClicks(&e, QStringLiteral("12,"));
    EXPECT_EQ(e.text(), QStringLiteral("7"));
}

// ---- tip of the day ------------------------------------------------------------

TEST(TipOfDay, CanShowDecidesAndAfterExecuteSeesTheCheckBox)
{
    TTipOfDay tip;
    tip.SetTitle(QStringLiteral("Titel"));
    tip.SetTips({QStringLiteral("eins"), QStringLiteral("zwei")});
    bool canShow = false;
    int after = 0;
    // OnCanShow receives a flag by reference that decides whether Execute goes on; here it copies
    // canShow.
    tip.OnCanShow = [&](bool& c) { c = canShow; };
    tip.OnAfterExecute = [&] { ++after; };

    // With the flag false Execute returns false and OnAfterExecute is not called.
    EXPECT_FALSE(tip.Execute());
    EXPECT_EQ(after, 0);

    canShow = true;
    tip.SetChecked(false);
    QStringList seen;
    // The handler gets the dialog widget, finds its parts by object name and returns mrOk as the
    // dialog's result.
    answerer().expectForm([&](QWidget* w) {
        auto* label = w->findChild<QLabel*>(QStringLiteral("TipLabel"));
        auto* next = w->findChild<QPushButton*>(QStringLiteral("NextBtn"));
        seen << w->windowTitle() << label->text();
        next->click();
        seen << label->text();
        next->click();  // wraps round
        seen << label->text();
        w->findChild<QCheckBox*>(QStringLiteral("TipCheckBox"))->setChecked(true);
        return int(mrOk);
    });
    EXPECT_TRUE(tip.Execute());
    answerer().verifyDone();
    // With two tips, Next goes from "eins" to "zwei" and a second press wraps back to "eins"; the
    // window title is the one given to SetTitle.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Titel"), QStringLiteral("eins"), QStringLiteral("zwei"),
                                 QStringLiteral("eins")}));
    // Checked() takes the box state left in the dialog, overriding the SetChecked(false) made
    // before Execute.
    EXPECT_TRUE(tip.Checked());
    EXPECT_EQ(after, 1);
}

TEST(TipOfDay, WithoutTipsTheDialogStillOpensAndNextIsOff)
{
    TTipOfDay tip;
    // Start values opposite to the expected ones, so the checks below fail unless the handler ran.
    bool nextEnabled = true;
    QString text = QStringLiteral("x");
    answerer().expectForm([&](QWidget* w) {
        nextEnabled = w->findChild<QPushButton*>(QStringLiteral("NextBtn"))->isEnabled();
        text = w->findChild<QLabel*>(QStringLiteral("TipLabel"))->text();
        return int(mrOk);
    });
    EXPECT_TRUE(tip.Execute());
    answerer().verifyDone();
    EXPECT_FALSE(nextEnabled);
    EXPECT_TRUE(text.isEmpty());
}

TEST(TipOfDay, ButtonCaptionsComeFromTheirResourceEntries)
{
    TTipOfDay tip;
    EXPECT_TRUE(tip.ReadFormProperty(QStringLiteral("ButtonNext.Caption"), DfmValue::fromString(QStringLiteral("&Weiter"))));
    // The property name is matched without regard to case, as this lower-case key shows.
    EXPECT_TRUE(tip.ReadFormProperty(QStringLiteral("buttonclose.caption"), DfmValue::fromString(QStringLiteral("&Zu"))));
    // A non-string value is refused with false and leaves the earlier caption unchanged.
    EXPECT_FALSE(tip.ReadFormProperty(QStringLiteral("ButtonNext.Caption"), DfmValue::fromInt(3)));
    // Only the button caption keys are taken here; "Title" returns false.
    EXPECT_FALSE(tip.ReadFormProperty(QStringLiteral("Title"), DfmValue::fromString(QStringLiteral("t"))));
    EXPECT_EQ(tip.ButtonNextCaption(), QStringLiteral("&Weiter"));
    EXPECT_EQ(tip.ButtonCloseCaption(), QStringLiteral("&Zu"));
}

}  // namespace
