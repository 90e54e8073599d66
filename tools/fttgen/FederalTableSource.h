#pragma once

#include "model/TFederalRec.h"

#include <QString>

// Reads the readable source of the federal tax table: one value per line,
// `Field[row] = value` or `Field = value`, `#` starting a comment. Every field
// of the record except the two derived maximum taxes must be given exactly
// once, as a plain decimal number; each schedule's rows must be contiguous.
// The derived values are computed on the way. Throws EConvertError with a
// "file:line: " message for the first fault, EInOutError when the file cannot
// be read.
TFederalRec ReadFederalTableSource(const QString& file);
