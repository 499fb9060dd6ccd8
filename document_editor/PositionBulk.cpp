#include "document_editor/PositionBulk.h"

#include "core/tools/ErrorReport.h"
#include "document_editor/Kontext.h"
#include "documents/DocumentModule.h"

#include <exception>

namespace vx::beleg {

PositionBulk::PositionBulk(Kontext& kontext, int gruppe, int id)
    : k_(kontext),
      summen_(kontext.schalter.SummenNachPost),
      pruefen_(kontext.schalter.PositionNachPostPruefen),
      sicht_(kontext.TBelegPosSumme.saveView()) {
    k_.schalter.SummenNachPost = false;
    k_.schalter.PositionNachPostPruefen = false;
    db::Table& p = k_.TBelegPosSumme;
    p.setMasterSource(nullptr);
    // The walks take set elements along with their main positions.
    p.setFiltered(false);
    p.setIndexFieldNames(QStringLiteral("BelegGruppeID;BelegID;ID;ID2"));
    p.setRange({gruppe, id}, {gruppe, id});
    p.first();
}

PositionBulk::~PositionBulk() {
    try {
        k_.TBelegPosSumme.restoreView(sicht_);
        k_.schalter.SummenNachPost = summen_;
        db::Table& b = k_.TBelege;
        if (b.state() == db::State::Edit || b.state() == db::State::Insert)
            k_.module().summen().KalkBelegSumme(false, false, true);
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("PositionBulk"), {}, QString::fromUtf8(e.what()));
    }
    k_.schalter.SummenNachPost = summen_;
    k_.schalter.PositionNachPostPruefen = pruefen_;
}

}  // namespace vx::beleg
