#include "SourceLines.h"

TSourceLines::TSourceLines(const QString& file) : m_file(file), m_f(file) {
    if (!m_f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EInOutError(QStringLiteral("%1: %2").arg(file, m_f.errorString()));
}

bool TSourceLines::Next(QString& text) {
    while (!m_f.atEnd()) {
        ++m_line;
        text = QString::fromUtf8(m_f.readLine());
        const qsizetype hash = text.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            text.truncate(hash);
        text = text.trimmed();
        if (!text.isEmpty())
            return true;
    }
    return false;
}

EConvertError TSourceLines::Fail(int line, const QString& what) const {
    return EConvertError(QStringLiteral("%1:%2: %3").arg(m_file).arg(line).arg(what));
}
