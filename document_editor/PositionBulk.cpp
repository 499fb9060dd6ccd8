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
    // Detached, unfiltered (the walks take set elements along with their main positions) and
    // ranged in one change of the view: each change on its own would read a window.
    db::Table::View quelle = *sicht_;
    quelle.master = nullptr;
    quelle.filtered = false;
    quelle.indexName.clear();
    quelle.indexFieldNames = QStringLiteral("BelegGruppeID;BelegID;ID;ID2");
    quelle.range = db::RangeSpec{{gruppe, id}, {gruppe, id}};
    quelle.position = {};
    // The caller walks the source by its own order: the first record alone is read here.
    p.restoreView(quelle, false);
}

PositionBulk::~PositionBulk() {
    k_.TBelegPositionen.enableControls();
    k_.schalter.SummenNachPost = summen_;
    k_.schalter.PositionNachPostPruefen = pruefen_;
    // A destructor must not throw.
    try {
        // The totals or the caller move the cursor on: read no window ahead for it.
        if (sicht_)
            k_.TBelegPosSumme.restoreView(*sicht_, false);
        if (rechnen_ && summen_ && documents::bearbeitet(k_.TBelege))
            k_.module().summen().KalkBelegSumme(false, false, true);
    } catch (const std::exception& e) {
        core::ReportError(QStringLiteral("PositionBulk"), QStringLiteral("KalkBelegSumme"),
                          QString::fromUtf8(e.what()));
    }
}

}  // namespace vx::beleg
