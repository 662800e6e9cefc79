#pragma once
// The technical-data dialog as the tests show it: a fresh dialog in a
// program folder of its own, shown modally as the menu command shows it.
#include "app/GrundlagenDLG.h"
#include "common/TestSupport.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace grundlagen_test {

class GrundlagenDialogTest : public ::testing::Test {
protected:
    TempProgramFolder folder;
    std::unique_ptr<TGrundlagenForm> dlg;

    // With the delivered value file; a fixture that wants another overrides this.
    void SetUp() override
    {
        ASSERT_TRUE(folder.installValueFile(true));
        dlg = std::make_unique<TGrundlagenForm>();
    }
    void TearDown() override
    {
        dlg.reset();
        ScriptedAnswerer::instance().verifyDone();
    }

    // Shows the dialog as the menu command does; `body` runs while it is up
    // and is expected to close it.  `atOpening` are the messages opening it
    // shows.
    void open(const std::function<void(TGrundlagenForm*)>& body, const QStringList& atOpening = {})
    {
        ScriptedAnswerer::instance().expectForm([&](QWidget* w) {
            auto* d = qobject_cast<TGrundlagenForm*>(w);
            EXPECT_EQ(d, dlg.get());
            if (!d) return int(mrCancel);
            EXPECT_TRUE(ShowActive(d));
            body(d);
            EXPECT_FALSE(d->isVisible()) << "the dialog did not close";
            return d->result();
        });
        for (const QString& m : atOpening) ScriptedAnswerer::instance().expectMessage(m);
        ShowModalForm(dlg.get());
        ScriptedAnswerer::instance().verifyDone();
    }
};

}  // namespace grundlagen_test
