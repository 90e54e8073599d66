#pragma once

#include "reports/TPageList.h"

#include <QDialog>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QToolBar;

// The program's preview window: shows a page list, pages through it, zooms,
// saves, prints and exports it. Modal; its caption is the report's title.
class TFrmPreview : public QDialog {
    Q_OBJECT

public:
    struct Options {
        bool AllowPrint = true;
        bool AllowSave = true;
        bool PrinterSetup = true; // show the printer dialog before printing
        QString Caption;          // the window's caption when not the report's title
        // Printing applies the saved orientation (else the pages' own).
        bool ApplyOrientation = true;
    };
    TFrmPreview(TPageList pages, Options options, QWidget* parent = nullptr);

    // Where files are chosen; the tests answer here instead of a file dialog.
    // Return the chosen path or an empty text for Cancel.
    std::function<QString(const QString& caption, const QString& filter)> ChooseOpenFile;
    std::function<QString(const QString& caption, const QString& filter, QString* selectedFilter)>
        ChooseSaveFile;

    const TPageList& Pages() const { return m_pages; }
    int PageIndex() const { return m_page; }
    int Zoom() const { return m_zoom; }
    QString StatusText() const;

    // Commands, also on the buttons and in the pop-up menu.
    void OpenReport();
    void SaveReport();
    void PrintReport();
    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    void ZoomIn();
    void ZoomOut();
    void ExportPdf();
    void ExportHtml();
    // Opens a snapshot file and shows it; false, after a message, when it
    // cannot be read.
    bool LoadSnapshot(const QString& file);

    QAction *ActOpen, *ActSave, *ActPrint, *ActFirst, *ActPrior, *ActNext, *ActLast, *ActZoomIn,
        *ActZoomOut, *ActPdf, *ActHtml, *ActExit;
    QMenu* PopupMenu;

    // Closing remembers the window's size and state for the next preview.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPage(int index);
    void Render();
    void UpdateCommands();
    // Scrolls by `delta` pixels, moving on to the neighbouring page past
    // either end.
    void ScrollVertically(int delta);

    TPageList m_pages;
    Options m_options;
    int m_page = 0;
    int m_zoom = 85;
    QToolBar* m_tools;
    QScrollArea* m_scroll;
    QLabel* m_view;
    QLabel* m_status;
};

// The page of the Saved Reports command.
TPageList SavedReportsPage();
