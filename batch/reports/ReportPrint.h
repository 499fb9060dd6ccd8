#pragma once

#include <QDateTime>

namespace vx::print {
class PrintDevice;
}

namespace vx::batch::reports {

struct ReportTable;

struct ReportPrintOptions {
    // The header names the date and time of the print (the open-items list).
    bool druckdatum = false;
    QDateTime jetzt;
};

// Prints the report with its own page layout: 10 mm margins, Arial 10, a header on every page
// and, when the columns do not fit upright, in landscape. False after the message why not.
bool PrintReport(const ReportTable& report, print::PrintDevice& device,
                 const ReportPrintOptions& options = {});

}  // namespace vx::batch::reports
