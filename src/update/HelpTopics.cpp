#include "update/HelpTopics.h"

#include <QFileInfo>

QString HelpTopicFile(const QString& programFolder, int topic) {
    for (int page : {topic, HelpTopic::Contents}) {
        const QString file = programFolder + QStringLiteral("help/%1.html").arg(page);
        if (QFileInfo(file).isFile())
            return file;
    }
    return {};
}
