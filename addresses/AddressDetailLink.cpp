/*
 * Ties a detail table to addresses, either following the current one through a master link or held
 * on one given address by a range.
 */
#include "addresses/AddressDetailLink.h"

#include "core/datamodule/TDatenModul.h"

namespace vx::addresses {

void linkToAddress(TDatenModul& dm, db::Table& detail) {
    detail.setIndexName(QStringLiteral("AdresseIdx"));
    detail.setMasterFields(QStringLiteral("ID"));
    detail.setMasterSource(dm.dataSource(dm.TAdressen));
}

// view_ is initialised before the body runs, so it is handed the table while link, index and range
// are still unchanged.
AddressDetailRange::AddressDetailRange(db::Table& detail, int adresseId) : view_(detail) {
    detail.setMasterSource(nullptr);
    detail.setIndexName(QStringLiteral("AdresseIdx"));
    detail.setRange({adresseId}, {adresseId});
}

}  // namespace vx::addresses
