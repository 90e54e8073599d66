#pragma once

#include "reports/ui/TReportSystem.h"

#include <vector>

// Answers every report system's setup window with its initial choices (or
// the destination a test asks for) and keeps what would have been
// previewed, for as long as it lives.
class ReportCapture {
public:
    struct Report {
        TReportSystem System;
        TPageList Pages;
    };

    ReportCapture() {
        TReportSystem::AskSetup =
            [this](const TReportSystem& system,
                   const TReportSetup& initial) -> std::optional<TReportSetup> {
            setups.push_back(system.SetupTitle);
            if (cancelSetup)
                return std::nullopt;
            TReportSetup answer = initial;
            if (destination)
                answer.Destination = *destination;
            if (!fileName.isEmpty())
                answer.FileName = fileName;
            return answer;
        };
        TReportSystem::ShowPreview = [this](const TReportSystem& system, const TPageList& pages) {
            previewed.push_back({system, pages});
        };
    }
    ~ReportCapture() {
        TReportSystem::AskSetup = nullptr;
        TReportSystem::ShowPreview = nullptr;
    }
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    std::vector<Report> previewed;
    QStringList setups; // the setup windows that were asked, by title
    bool cancelSetup = false;
    std::optional<TReportDestination> destination;
    QString fileName;
};
