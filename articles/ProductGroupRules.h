#pragma once

#include "core/records/TableRules.h"

#include <QMetaObject>
#include <QString>
#include <QVariant>
#include <functional>

class TDatenModul;

namespace vx::core {
class FieldProtocol;
}

namespace vx::articles {

// The levy of a product group in words; empty for no code or one outside 0-8.
QString AbgabeText(const QVariant& abgabeCode);

// Record rules of the product groups, the production stages and the article currencies:
// defaults, stamps, the product group's change log and file-link refusal, its levy text, and the
// stage form's colour.
// install() sets the tables' events; the object must live as long as the tables keep them.
class ProductGroupRules {
public:
    // `protocol`: nullptr takes the data module's. `stufenFarbe`: repaints the production-stage
    // form's colour panel while that form exists (empty: no form).
    explicit ProductGroupRules(TDatenModul& dm, core::LinkCheck checkLinks = {},
                               const core::FieldProtocol* protocol = nullptr,
                               std::function<void()> stufenFarbe = {});
    ~ProductGroupRules();
    ProductGroupRules(const ProductGroupRules&) = delete;
    ProductGroupRules& operator=(const ProductGroupRules&) = delete;

    void install();

    std::function<void()>& stufenFarbe() { return stufenFarbe_; }

private:
    TDatenModul& dm_;
    core::LinkCheck checkLinks_;
    const core::FieldProtocol* protocol_;
    std::function<void()> stufenFarbe_;
    QMetaObject::Connection stufenWechsel_;
};

}  // namespace vx::articles
