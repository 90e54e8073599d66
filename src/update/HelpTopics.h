#pragma once

#include <QString>

// The program's help: short HTML pages in the program folder's "help"
// folder, one per topic number ("help/47.html"), opened in the browser.
namespace HelpTopic {
inline constexpr int Contents = 1;
inline constexpr int Licence = 42;
inline constexpr int DirectDeposit = 47;
} // namespace HelpTopic

// The page of a topic, or the contents page when the topic has none; empty
// when neither is there.
QString HelpTopicFile(const QString& programFolder, int topic);
