#include "document_editor/PositionBulk.h"

#include "core/tools/ErrorReport.h"
#include "document_editor/Kontext.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"

#include <exception>

namespace vx::beleg {

PositionBulk::PositionBulk(Kontext& k)
    : k_(k), summen_(k.schalter.SummenNachPost), pruefen_(k.schalter.PositionNachPostPruefen) {
    k_.schalter.SummenNachPost = false;
    k_.schalter.PositionNachPostPruefen = false;
    k_.TBelegPositionen.disableControls();
}

PositionBulk::~PositionBulk() {
    k_.TBelegPositionen.enableControls();
    k_.schalter.SummenNachPost = summen_;
    k_.schalter.PositionNachPostPruefen = pruefen_;
    // The head takes the totals only while it is being edited; a destructor must not throw.
    if (!summen_ || !documents::bearbeitet(k_.TBelege))
        return;
    try {
        k_.module().summen().KalkBelegSumme(false, false, true);
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("PositionBulk"), QStringLiteral("KalkBelegSumme"),
                          QString::fromUtf8(e.what()));
    }
}

}  // namespace vx::beleg
