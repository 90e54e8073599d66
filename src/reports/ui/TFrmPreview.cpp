#include "reports/ui/TFrmPreview.h"

#include "common/Exceptions.h"
#include "common/Messages.h"
#include "reports/TReportCanvas.h"
#include "reports/render/PageRender.h"
#include "reports/render/PrinterJob.h"
#include "shell/TAppSettings.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Screen resolution of the page at 100 percent.
constexpr double ScreenDpi = 96;
constexpr int ZoomStep = 10;
constexpr int MaxZoom = 400;
const QSize MinimumSize(720, 540);

// The preview's size and state, kept between runs of the program.
const QString PreviewGroup = QStringLiteral("Preview");

} // namespace

TFrmPreview::TFrmPreview(TPageList pages, Options options, QWidget* parent)
    : QDialog(parent), m_pages(std::move(pages)), m_options(options) {
    setObjectName(QStringLiteral("FrmPreview"));
    setWindowTitle(!options.Caption.isEmpty() ? options.Caption
                   : m_pages.Title.isEmpty()  ? AppTitle
                                              : m_pages.Title);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setModal(true);
    setMinimumSize(MinimumSize);
    {
        const auto reg = Settings().OpenRegistry();
        reg->beginGroup(PreviewGroup);
        const int width = reg->value(QStringLiteral("Width"), 900).toInt();
        const int height = reg->value(QStringLiteral("Height"), 760).toInt();
        resize(std::clamp(width, MinimumSize.width(), 8192),
               std::clamp(height, MinimumSize.height(), 8192));
        if (reg->value(QStringLiteral("Maximized"), false).toBool())
            setWindowState(windowState() | Qt::WindowMaximized);
    }
    if (m_pages.Pages.empty())
        m_pages.Pages.emplace_back();

    auto action = [this](const char* name, const QString& text, QStyle::StandardPixmap icon,
                         const QKeySequence& key, void (TFrmPreview::*slot)()) {
        QAction* a = new QAction(style()->standardIcon(icon), text, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(text + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) +
                      QLatin1Char(')'));
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
        return a;
    };
    ActOpen = action("ActOpen", QStringLiteral("Open saved report"), QStyle::SP_DirOpenIcon,
                     QKeySequence(Qt::CTRL | Qt::Key_O), &TFrmPreview::OpenReport);
    ActSave = action("ActSave", QStringLiteral("Save report"), QStyle::SP_DialogSaveButton,
                     QKeySequence(Qt::CTRL | Qt::Key_S), &TFrmPreview::SaveReport);
    ActPrint = action("ActPrint", QStringLiteral("Print report"), QStyle::SP_FileIcon,
                      QKeySequence(Qt::CTRL | Qt::Key_P), &TFrmPreview::PrintReport);
    ActFirst = action("ActFirst", QStringLiteral("First page"), QStyle::SP_MediaSkipBackward,
                      QKeySequence(Qt::ALT | Qt::Key_F), &TFrmPreview::FirstPage);
    ActPrior = action("ActPrior", QStringLiteral("Prior page"), QStyle::SP_MediaSeekBackward,
                      QKeySequence(Qt::ALT | Qt::Key_P), &TFrmPreview::PriorPage);
    ActNext = action("ActNext", QStringLiteral("Next page"), QStyle::SP_MediaSeekForward,
                     QKeySequence(Qt::ALT | Qt::Key_N), &TFrmPreview::NextPage);
    ActLast = action("ActLast", QStringLiteral("Last page"), QStyle::SP_MediaSkipForward,
                     QKeySequence(Qt::ALT | Qt::Key_L), &TFrmPreview::LastPage);
    ActZoomIn = action("ActZoomIn", QStringLiteral("Zoom in"), QStyle::SP_ArrowUp,
                       QKeySequence(Qt::Key_Plus), &TFrmPreview::ZoomIn);
    ActZoomOut = action("ActZoomOut", QStringLiteral("Zoom out"), QStyle::SP_ArrowDown,
                        QKeySequence(Qt::Key_Minus), &TFrmPreview::ZoomOut);
    ActPdf = action("ActPdf", QStringLiteral("Export to PDF"), QStyle::SP_FileDialogDetailedView,
                    QKeySequence(Qt::CTRL | Qt::Key_D), &TFrmPreview::ExportPdf);
    ActHtml = action("ActHtml", QStringLiteral("Export to HTML"), QStyle::SP_FileDialogListView,
                     QKeySequence(Qt::CTRL | Qt::Key_H), &TFrmPreview::ExportHtml);
    ActExit = action("ActExit", QStringLiteral("Exit"), QStyle::SP_DialogCloseButton,
                     QKeySequence(Qt::ALT | Qt::Key_X), &QDialog::reject);

    m_tools = new QToolBar(this);
    m_tools->setObjectName(QStringLiteral("Tools"));
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    const std::vector<std::vector<QAction*>> groups = {{ActOpen, ActSave, ActPrint},
                                                       {ActFirst, ActPrior, ActNext, ActLast},
                                                       {ActZoomIn, ActZoomOut},
                                                       {ActPdf, ActHtml},
                                                       {ActExit}};
    for (const auto& group : groups) {
        if (!m_tools->actions().isEmpty()) {
            m_tools->addSeparator();
            PopupMenu->addSeparator();
        }
        for (QAction* a : group) {
            m_tools->addAction(a);
            PopupMenu->addAction(a);
        }
    }

    m_view = new QLabel;
    m_view->setObjectName(QStringLiteral("PageView"));
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("PageScroll"));
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->installEventFilter(this);
    // The window keeps the keyboard, so that scrolling past a page's end can
    // move on to the next page.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_tools->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::StrongFocus);
    m_scroll->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_scroll, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu->exec(m_scroll->mapToGlobal(pos)); });

    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("LblStatus"));
    bar->addWidget(m_status, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tools);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(bar);

    ChooseOpenFile = [this](const QString& caption, const QString& filter) {
        return QFileDialog::getOpenFileName(this, caption, QString(), filter);
    };
    ChooseSaveFile = [this](const QString& caption, const QString& filter, QString* selected) {
        return QFileDialog::getSaveFileName(this, caption, QString(), filter, selected);
    };
    for (QWidget* w : m_tools->findChildren<QWidget*>())
        w->setFocusPolicy(Qt::NoFocus);
    setFocus();
    ShowPage(0);
}

QString TFrmPreview::StatusText() const {
    return QStringLiteral(" Page ") + QString::number(m_page + 1) + QStringLiteral(" of ") +
           QString::number(m_pages.Pages.size());
}

void TFrmPreview::ShowPage(int index) {
    m_page = std::clamp(index, 0, int(m_pages.Pages.size()) - 1);
    Render();
    UpdateCommands();
}

void TFrmPreview::Render() {
    // A page too large for this zoom is drawn at the largest zoom it allows.
    while (m_zoom > ZoomStep && !PageImageFits(m_pages, ScreenDpi * m_zoom / 100.0))
        m_zoom -= ZoomStep;
    const double dpi = ScreenDpi * m_zoom / 100.0;
    m_view->setPixmap(PageImageFits(m_pages, dpi)
                          ? QPixmap::fromImage(RenderPageImage(m_pages, m_page, dpi))
                          : QPixmap());
    m_view->adjustSize();
    m_status->setText(StatusText());
}

void TFrmPreview::done(int result) {
    const auto reg = Settings().OpenRegistry();
    reg->beginGroup(PreviewGroup);
    const bool maximized = isMaximized();
    reg->setValue(QStringLiteral("Maximized"), maximized);
    if (!maximized) {
        reg->setValue(QStringLiteral("Width"), width());
        reg->setValue(QStringLiteral("Height"), height());
    }
    reg->endGroup();
    reg->sync();
    QDialog::done(result);
}

void TFrmPreview::UpdateCommands() {
    const int last = int(m_pages.Pages.size()) - 1;
    ActFirst->setEnabled(m_page > 0);
    ActPrior->setEnabled(m_page > 0);
    ActNext->setEnabled(m_page < last);
    ActLast->setEnabled(m_page < last);
    ActSave->setEnabled(m_options.AllowSave);
    ActPrint->setEnabled(m_options.AllowPrint);
    ActPdf->setEnabled(m_options.AllowPrint);
    ActHtml->setEnabled(m_options.AllowPrint);
    ActZoomOut->setEnabled(m_zoom > ZoomStep);
    ActZoomIn->setEnabled(m_zoom < MaxZoom &&
                          PageImageFits(m_pages, ScreenDpi * (m_zoom + ZoomStep) / 100.0));
}

void TFrmPreview::FirstPage() {
    ShowPage(0);
}
void TFrmPreview::PriorPage() {
    ShowPage(m_page - 1);
}
void TFrmPreview::NextPage() {
    ShowPage(m_page + 1);
}
void TFrmPreview::LastPage() {
    ShowPage(int(m_pages.Pages.size()) - 1);
}

void TFrmPreview::ZoomIn() {
    if (!ActZoomIn->isEnabled())
        return;
    m_zoom = std::min(m_zoom + ZoomStep, MaxZoom);
    Render();
    UpdateCommands();
}

void TFrmPreview::ZoomOut() {
    m_zoom = std::max(m_zoom - ZoomStep, ZoomStep);
    Render();
    UpdateCommands();
}

bool TFrmPreview::LoadSnapshot(const QString& file) {
    try {
        m_pages = TPageList::LoadSnapshot(file);
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message());
        return false;
    }
    if (m_pages.Pages.empty())
        m_pages.Pages.emplace_back();
    setWindowTitle(AppTitle + QStringLiteral(" - ") + QFileInfo(file).fileName());
    ShowPage(0);
    return true;
}

void TFrmPreview::OpenReport() {
    const QString file = ChooseOpenFile(QStringLiteral("Open Saved Report"),
                                        QStringLiteral("Snapshot Files (*.ndr)"));
    if (!file.isEmpty())
        LoadSnapshot(file);
}

void TFrmPreview::SaveReport() {
    if (!m_options.AllowSave)
        return;
    const QString ndr = QStringLiteral("Snapshot Document (*.ndr)");
    const QString pdf = QStringLiteral("Adobe Acrobat Document (*.pdf)");
    const QString html = QStringLiteral("Web Page (*.html)");
    const QString png = QStringLiteral("PNG Pictures, one per page (*.png)");
    QString selected = ndr;
    QString file =
        ChooseSaveFile(QStringLiteral("Save Report"),
                       QStringList{ndr, pdf, html, png}.join(QStringLiteral(";;")), &selected);
    if (file.isEmpty())
        return;
    const QString suffix = QFileInfo(file).suffix().toLower();
    try {
        if (suffix == QLatin1String("pdf") || (suffix.isEmpty() && selected == pdf))
            RenderPdf(m_pages, suffix.isEmpty() ? file + QStringLiteral(".pdf") : file);
        else if (suffix == QLatin1String("html") || suffix == QLatin1String("htm") ||
                 (suffix.isEmpty() && selected == html))
            RenderHtml(m_pages, suffix.isEmpty() ? file + QStringLiteral(".html") : file);
        else if (suffix == QLatin1String("png") || (suffix.isEmpty() && selected == png))
            RenderPng(m_pages, file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)
                                   ? file.chopped(4)
                                   : file);
        else
            m_pages.SaveSnapshot(suffix.isEmpty() ? file + QStringLiteral(".ndr") : file);
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message());
    }
}

void TFrmPreview::PrintReport() {
    if (!m_options.AllowPrint)
        return;
    const std::unique_ptr<QPrinter> printer = NewPrinter();
    if (!printer) {
        ShowMessageBox(QStringLiteral("The report could not be printed: the printer is not "
                                      "available."));
        return;
    }
    PreparePrinter(*printer, m_pages, m_options.ApplyOrientation);
    if (m_options.PrinterSetup) {
        QPrintDialog dialog(printer.get(), this);
        dialog.setWindowTitle(windowTitle());
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    try {
        PrintPages(m_pages, *printer);
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message());
    }
}

void TFrmPreview::ExportPdf() {
    if (!m_options.AllowPrint)
        return;
    QString file = ChooseSaveFile(QStringLiteral("Export to PDF"),
                                  QStringLiteral("Adobe Acrobat Document (*.pdf)"), nullptr);
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");
    try {
        RenderPdf(m_pages, file);
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message());
    }
}

void TFrmPreview::ExportHtml() {
    if (!m_options.AllowPrint)
        return;
    QString file = ChooseSaveFile(QStringLiteral("Export to HTML"),
                                  QStringLiteral("Web Page (*.html)"), nullptr);
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".html");
    try {
        RenderHtml(m_pages, file);
    } catch (const EPayrollException& e) {
        ShowMessageBox(e.message());
    }
}

void TFrmPreview::ScrollVertically(int delta) {
    QScrollBar* bar = m_scroll->verticalScrollBar();
    if (delta < 0 && bar->value() == bar->minimum() && m_page > 0) {
        ShowPage(m_page - 1);
        bar->setValue(bar->maximum());
        return;
    }
    if (delta > 0 && bar->value() == bar->maximum() && m_page < int(m_pages.Pages.size()) - 1) {
        ShowPage(m_page + 1);
        bar->setValue(bar->minimum());
        return;
    }
    bar->setValue(bar->value() + delta);
}

void TFrmPreview::keyPressEvent(QKeyEvent* event) {
    QScrollBar* v = m_scroll->verticalScrollBar();
    QScrollBar* h = m_scroll->horizontalScrollBar();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    const bool ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
    const int step = v->singleStep() * 3;
    switch (event->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Up:
        ScrollVertically(-step);
        return;
    case Qt::Key_Down:
        ScrollVertically(step);
        return;
    case Qt::Key_PageUp:
        ScrollVertically(-v->pageStep());
        return;
    case Qt::Key_PageDown:
        ScrollVertically(v->pageStep());
        return;
    case Qt::Key_Home:
        v->setValue(v->minimum());
        return;
    case Qt::Key_End:
        v->setValue(v->maximum());
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (ctrl || ctrlShift) {
            const int amount = ctrlShift ? m_scroll->viewport()->width() : h->singleStep() * 3;
            h->setValue(h->value() + (event->key() == Qt::Key_Left ? -amount : amount));
            return;
        }
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        ZoomIn();
        return;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

bool TFrmPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int notches = wheel->angleDelta().y() / 120;
        if (notches != 0)
            ScrollVertically(-notches * m_scroll->verticalScrollBar()->singleStep() * 3);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

TPageList SavedReportsPage() {
    TPageList list;
    list.Title = QStringLiteral("Saved Reports");
    TReportCanvas c(list);
    c.SetFont(QStringLiteral("Arial"), 16);
    c.SetBold(true);
    c.PrintCenter(QStringLiteral("Click on the file folder icon to load a saved report."), 4.25, 3);
    return list;
}
