#include "common/ui/TFrmCalculator.h"

#include "common/Messages.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The memory outlives the pop-up, so an amount stored while editing one field
// can be recalled in the next.
double g_memory = 0.0;

using Step = std::function<QString(CalculatorEngine&)>;

Step Silent(void (CalculatorEngine::*action)()) {
    return [action](CalculatorEngine& e) {
        (e.*action)();
        return QString();
    };
}

Step Typed(QChar key) {
    return [key](CalculatorEngine& e) {
        e.Digit(key);
        return QString();
    };
}

Step Operation(CalculatorEngine::Op op) {
    return [op](CalculatorEngine& e) { return e.Operation(op); };
}

} // namespace

TFrmCalculator::TFrmCalculator(const QString& fieldText, int centDigits, QWidget* parent)
    : QDialog(parent), m_engine(centDigits, g_memory), m_fieldText(fieldText) {
    setWindowTitle(QStringLiteral("CALCULATOR"));
    auto* grid = new QGridLayout(this);
    m_display = new QLineEdit(this);
    m_display->setObjectName(QStringLiteral("Display"));
    m_display->setReadOnly(true);
    m_display->setFocusPolicy(Qt::NoFocus);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont big = m_display->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    m_display->setFont(big);
    grid->addWidget(m_display, 0, 0, 1, 5);

    BtnBackspace =
        AddButton(QStringLiteral("Backspace"), 1, 0, Silent(&CalculatorEngine::Backspace));
    BtnClear = AddButton(QStringLiteral("C"), 1, 1, Silent(&CalculatorEngine::ClearEntry));
    BtnAllClear = AddButton(QStringLiteral("AC"), 1, 2, Silent(&CalculatorEngine::ClearAll));
    BtnGet = AddButton(QStringLiteral("&Get"), 1, 3,
                       [this](CalculatorEngine& e) { return e.Get(m_fieldText); });
    BtnPut = AddButton(QStringLiteral("&Put"), 1, 4, nullptr);
    connect(BtnPut, &QPushButton::clicked, this, &QDialog::accept);

    const char* const digitRows[] = {"789", "456", "123"};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QChar key = QLatin1Char(digitRows[row][column]);
            AddButton(QString(key), row + 2, column, Typed(key));
        }
    }
    AddButton(QStringLiteral("0"), 5, 0, Typed(QLatin1Char('0')));
    AddButton(QStringLiteral("."), 5, 1, Typed(QLatin1Char('.')));
    BtnSign = AddButton(QStringLiteral("+/-"), 5, 2, Silent(&CalculatorEngine::ChangeSign));
    AddButton(QStringLiteral("/"), 2, 3, Operation(CalculatorEngine::Op::Divide));
    AddButton(QStringLiteral("*"), 3, 3, Operation(CalculatorEngine::Op::Multiply));
    AddButton(QStringLiteral("-"), 4, 3, Operation(CalculatorEngine::Op::Subtract));
    AddButton(QStringLiteral("+"), 5, 3, Operation(CalculatorEngine::Op::Add));
    BtnPercent = AddButton(QStringLiteral("%"), 2, 4, &CalculatorEngine::Percent);
    BtnRnd = AddButton(QStringLiteral("&Rnd"), 3, 4, &CalculatorEngine::RoundWhole);
    BtnEquals = AddButton(QStringLiteral("="), 4, 4, &CalculatorEngine::Equals);
    BtnSto = AddButton(QStringLiteral("&Sto"), 6, 0, Silent(&CalculatorEngine::Store));
    BtnSum = AddButton(QStringLiteral("su&M"), 6, 1, Silent(&CalculatorEngine::AddToMemory));
    BtnRcl = AddButton(QStringLiteral("rc&L"), 6, 2, &CalculatorEngine::Recall);
    auto* close = AddButton(QStringLiteral("Close"), 6, 3, nullptr, 2);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    Refresh();
}

TFrmCalculator::~TFrmCalculator() {
    g_memory = m_engine.Memory();
}

QPushButton* TFrmCalculator::AddButton(const QString& caption, int row, int column, Step step,
                                       int columnSpan) {
    auto* button = new QPushButton(caption, this);
    // The keyboard drives the display; a focused button would swallow Enter.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    static_cast<QGridLayout*>(layout())->addWidget(button, row, column, 1, columnSpan);
    if (step)
        connect(button, &QPushButton::clicked, this, [this, step] { Run(step); });
    return button;
}

void TFrmCalculator::Run(const Step& step) {
    const QString message = step(m_engine);
    Refresh();
    if (!message.isEmpty())
        ShowMessageBox(message);
}

void TFrmCalculator::Refresh() {
    m_display->setText(m_engine.Display());
    BtnRcl->setEnabled(m_engine.CanRecall());
}

void TFrmCalculator::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const QChar key = typed.isEmpty() ? QChar() : typed.at(0);
    Step step;
    if ((key >= QLatin1Char('0') && key <= QLatin1Char('9')) || key == QLatin1Char('.'))
        step = Typed(key);
    else if (key == QLatin1Char('+'))
        step = Operation(CalculatorEngine::Op::Add);
    else if (key == QLatin1Char('-'))
        step = Operation(CalculatorEngine::Op::Subtract);
    else if (key == QLatin1Char('*'))
        step = Operation(CalculatorEngine::Op::Multiply);
    else if (key == QLatin1Char('/'))
        step = Operation(CalculatorEngine::Op::Divide);
    else if (key == QLatin1Char('%'))
        step = &CalculatorEngine::Percent;
    else if (key == QLatin1Char('=') || event->key() == Qt::Key_Return ||
             event->key() == Qt::Key_Enter)
        step = &CalculatorEngine::Equals;
    else if (event->key() == Qt::Key_Backspace)
        step = Silent(&CalculatorEngine::Backspace);
    else if (event->key() == Qt::Key_Delete)
        step = Silent(&CalculatorEngine::ClearEntry);
    if (!step) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
    Run(step);
}

std::optional<QString> RunCalculator(QWidget* parent, const QString& fieldText, int centDigits) {
    TFrmCalculator calculator(fieldText, centDigits, parent);
    if (calculator.exec() != QDialog::Accepted)
        return std::nullopt;
    return calculator.DisplayText();
}
