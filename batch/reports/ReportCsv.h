#pragma once

#include <QString>

namespace vx::batch::reports {

struct ReportTable;

// The field as the report's export writes it: in double quotes, an inner quote doubled and a
// line break turned into one blank, so every line keeps the header's field count.
QString CsvField(const QString& text);

// Writes the captions and then every row as semicolon-separated fields into `path`, under a
// temporary name put in place at the end. False after the box with the system's error text.
bool WriteCsv(const ReportTable& report, const QString& path);

}  // namespace vx::batch::reports
