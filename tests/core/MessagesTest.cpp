#include "common/Messages.h"
#include "support/ScriptedInterface.h"

#include <gtest/gtest.h>

TEST(ShowMessageBox, TurnsTildesIntoLineBreaksAndDefaultsTheCaption) {
    ScriptedInterface ui;
    ShowMessageBox(QStringLiteral("One~Two"));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].text, QStringLiteral("One\rTwo"));
    EXPECT_EQ(ui.shown[0].caption, AppTitle);
}

TEST(ShowMessageBox, QuestionsReturnTheScriptedAnswerOrTheDefaultButton) {
    ScriptedInterface ui;
    ui.answers.push_back(MsgResult::Ok);
    EXPECT_EQ(ShowMessageBox(QStringLiteral("Sure?"), {}, MsgStyle::confirm()), MsgResult::Ok);
    EXPECT_EQ(ShowMessageBox(QStringLiteral("Sure?"), {}, MsgStyle::confirm()), MsgResult::Cancel);
    EXPECT_EQ(ShowMessageBox(QStringLiteral("Sure?"), {}, MsgStyle::yesNo()), MsgResult::No);
}
