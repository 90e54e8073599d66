#pragma once

#include "reports/TPageList.h"
#include "reports/TextWidth.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class TReportCanvas;

// The parameters of one form, by name, as a fill routine returns them.
using TFormParams = std::map<QString, QString>;

// One template of the form project: fixed drawing plus named parameter
// slots, on one or more pages.
struct TFormTemplate {
    struct Field {
        QString Name;
        double X = 0, Y = 0;
        TAlign Align = TAlign::Left;
        TTextFont Font;
        // The box's width and how a wider text is fitted into it; no limit
        // when Fit is None.
        double Width = 0;
        TTextFit Fit = TTextFit::None;
        int Page = 0;
    };
    struct Drawn {
        TPageItem Item;
        // The parameter that must be set for the item to be drawn, or empty
        // for items that are always drawn.
        QString Condition;
        int Page = 0;
    };
    QString Name;
    int PageCount = 1;
    // The sheet the template is laid out on, or 0 by 0 when it fits the
    // job's own.
    double PageWidth = 0, PageHeight = 0;
    // In page order; each page's drawing is drawn before its fields.
    std::vector<Drawn> Drawing;
    std::vector<Field> Fields;
    // How many templates deep its `use` lines reach (0: it uses none).
    int UseDepth = 0;

    // Every parameter the template reads: its fields and its conditions.
    QStringList ParamNames() const;
};

// The form template project (TAXFORMS.RAV in the program folder): named
// templates in a readable, versioned text (docs/form-templates.md). Print
// routines use it in this order: bind it to their canvas, Open, SelectForm,
// SetParam per name, Execute (NewPage on the canvas between executions),
// and at the end ClearParams and Close. A missing or malformed project is
// refused by Open with the file name and line, before anything is drawn.
class TFormProject {
public:
    explicit TFormProject(QString file = QString());

    void SetProjectFile(const QString& file) { m_file = file; }
    const QString& ProjectFile() const { return m_file; }
    void Bind(TReportCanvas* canvas) { m_canvas = canvas; }

    // Reads and checks the whole project; throws EPrintException.
    void Open();
    bool IsOpen() const { return m_open; }
    void Close();

    // Throws EPrintException when the project has no such template.
    void SelectForm(const QString& name);
    void SetParam(const QString& name, const QString& text);
    void SetParams(const TFormParams& params);
    QString Param(const QString& name) const { return m_params.value(name); }
    const QHash<QString, QString>& Params() const { return m_params; }
    void ClearParams() { m_params.clear(); }
    // Renders the selected template with the current parameters: its first
    // page onto the bound canvas's current page, each further page onto a
    // new one. A slot without a parameter prints nothing. A template with a
    // page size of its own sets the job's, which it may do only while the
    // job is still blank. A text its box refuses throws EPrintException
    // before anything is drawn.
    void Execute();
    // Selects and renders a template in one step (check layouts).
    void ExecuteReport(const QString& name);

    QStringList TemplateNames() const;
    const TFormTemplate* Template(const QString& name) const;

    // Parses project text; `file` names it in messages. Throws EPrintException.
    static std::map<QString, TFormTemplate> Parse(const QByteArray& text, const QString& file);

private:
    QString m_file;
    TReportCanvas* m_canvas = nullptr;
    bool m_open = false;
    std::map<QString, TFormTemplate> m_templates;
    const TFormTemplate* m_selected = nullptr;
    QHash<QString, QString> m_params;
};

// The program's form project file: set at start-up, else TAXFORMS.RAV in
// the program folder.
QString FormProjectFile();
void SetFormProjectFile(const QString& file);
