#pragma once

#include "printforms/forms/EtikettenDrucken.h"

class TDatenModul;

namespace vx::printforms {
class DocumentPrinting;
}

namespace vx::app {

// The report keys' choice of form and printer (Ctrl+Shift+R, Ctrl+Shift+F): the label dialog
// over the client's forms, in the global keys' ports while the client's print engine is there.
class ReportKeyPorts {
public:
    ReportKeyPorts(TDatenModul& dm, printforms::DocumentPrinting& printing);
    ~ReportKeyPorts();
    ReportKeyPorts(const ReportKeyPorts&) = delete;
    ReportKeyPorts& operator=(const ReportKeyPorts&) = delete;

private:
    printforms::EtikettenDrucken labels_;
};

}  // namespace vx::app
