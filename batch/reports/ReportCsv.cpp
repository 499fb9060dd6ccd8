/*
 * Writes a report as a semicolon-separated text file, the captions first and then each row, with
 * every field quoted by CsvField.
 */
#include "batch/reports/ReportCsv.h"

#include "batch/reports/ReportTable.h"
#include "core/tools/AnsiTextFile.h"
#include "platform/ui/DialogService.h"

#include <QStringList>

namespace vx::batch::reports {

QString CsvField(const QString& text) {
    QString t = text.startsWith(kUnclipped) ? text.mid(1) : text;
    // The pair goes first, so that a Windows line break becomes one space and not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    // A quote inside the text is doubled: a"b is written as "a""b".
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

bool WriteCsv(const ReportTable& report, const QString& path) {
    core::AnsiTextFile file;
    if (!file.open(path)) {
        ui::showError(file.errorString());
        return false;
    }
    QStringList fields;
    for (const ReportColumn& c : report.columns)
        fields.append(CsvField(c.caption));
    file.writeLine(fields.join(u';'));
    for (std::size_t row = 0; row < report.rows.size(); ++row) {
        fields.clear();
        for (std::size_t c = 0; c < report.columns.size(); ++c)
            fields.append(CsvField(report.text(row, c)));
        file.writeLine(fields.join(u';'));
    }
    // Success is only known once the file is finished, so this error is shown as well.
    if (file.finish(true))
        return true;
    ui::showError(file.errorString());
    return false;
}

}  // namespace vx::batch::reports
