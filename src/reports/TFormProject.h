#pragma once

#include "reports/TPageList.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class TReportCanvas;

// One template of the form project: fixed drawing plus named parameter slots.
struct TFormTemplate {
    struct Field {
        QString Name;
        double X = 0, Y = 0;
        TAlign Align = TAlign::Left;
        TTextFont Font;
    };
    QString Name;
    std::vector<TPageItem> Drawing;
    // Per drawing item: the parameter that must be set for the item to be
    // drawn, or empty for items that are always drawn.
    std::vector<QString> DrawingCondition;
    std::vector<Field> Fields;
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
    QString Param(const QString& name) const { return m_params.value(name); }
    void ClearParams() { m_params.clear(); }
    // Renders the selected template with the current parameters onto the
    // bound canvas's current page; a slot without a parameter prints nothing.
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
