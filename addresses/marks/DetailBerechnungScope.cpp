#include "addresses/marks/DetailBerechnungScope.h"

#include "addresses/marks/TDatenModulMark.h"
#include "core/datamodule/TDatenModul.h"

#include <exception>

namespace vx::addresses {

DetailBerechnungScope::DetailBerechnungScope(TDatenModul& dm, TDatenModulMark& marks)
    : marks_(marks) {
    if (marks_.DetailBerechnung)
        return;
    db::Table& adressen = *dm.TAdressen;
    db::Table& ans = *dm.TAnsprechpartner;
    adressenControls_.emplace(adressen);
    ansControls_.emplace(ans);
    adressenView_.emplace(adressen);
    if (adressen.isOpen())
        adressen.setIndexName({});
    ansView_.emplace(ans);
    if (ans.isOpen()) {
        ans.setMasterSource(nullptr);
        ans.cancelRange();
        ans.setIndexName({});
    }
    marks_.DetailBerechnung = true;
    begun_ = true;
    if (marks_.TMark().isOpen())
        marks_.TMark().refresh();
}

DetailBerechnungScope::~DetailBerechnungScope() {
    if (!begun_)
        return;
    // The contact persons get their index and address back before the addresses theirs.
    ansView_.reset();
    ansControls_.reset();
    adressenView_.reset();
    adressenControls_.reset();
    marks_.DetailBerechnung = false;
    try {
        if (marks_.TMark().isOpen())
            marks_.TMark().refresh();
    } catch (const std::exception&) {
        // The short details come back with the next read of the list.
    }
}

}  // namespace vx::addresses
