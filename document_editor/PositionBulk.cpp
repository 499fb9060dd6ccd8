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

PositionBulk::PositionBulk(Kontext& k, int gruppe, int id) : PositionBulk(k) {
    db::Table& p = k_.TBelegPosSumme;
    sicht_ = p.saveView();
    p.setMasterSource(nullptr);
    // The walks take set elements along with their main positions.
    p.setFiltered(false);
    p.setIndexFieldNames(QStringLiteral("BelegGruppeID;BelegID;ID;ID2"));
    p.setRange({gruppe, id}, {gruppe, id});
    p.first();
}

PositionBulk::~PositionBulk() {
    k_.TBelegPositionen.enableControls();
    k_.schalter.SummenNachPost = summen_;
    k_.schalter.PositionNachPostPruefen = pruefen_;
    // A destructor must not throw.
    try {
        if (sicht_)
            k_.TBelegPosSumme.restoreView(*sicht_);
        if (rechnen_ && summen_ && documents::bearbeitet(k_.TBelege))
            k_.module().summen().KalkBelegSumme(false, false, true);
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("PositionBulk"), QStringLiteral("KalkBelegSumme"),
                          QString::fromUtf8(e.what()));
    }
}

}  // namespace vx::beleg
