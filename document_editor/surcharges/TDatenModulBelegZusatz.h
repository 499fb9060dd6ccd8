#pragma once

#include "core/datamodule/OptionalModules.h"
#include "document_editor/surcharges/ZusatzRegel.h"

#include <QString>
#include <memory>
#include <vector>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::beleg {

class ArtikelInPosition;

// The client's surcharge rules: each adds one position of its article to a document whose
// address country, currency, weight and total fit it.
class TDatenModulBelegZusatz : public core::TDatenModulOptional {
public:
    explicit TDatenModulBelegZusatz(TDatenModul& dm);
    ~TDatenModulBelegZusatz() override;

    db::Table& TBelegZusatz;
    db::DataSource* DSBelegZusatz() const { return source_.get(); }

    void OpenTables() override;

    // Appends the positions of every matching rule to the document `belege` stands on, when it
    // is being edited: the rules of its address's country first, then those without a country.
    // A failing rule is reported and passed over; the count is reported at the end (a count of
    // 0 only when `melden`). Returns the number of positions added.
    int InsertZusatzPositionen(bool melden, db::Table& belege, db::Table& positionen,
                               ArtikelInPosition& artikel);

    // The article number a rule had when its edit began (empty for a new rule).
    const QString& ArtikelIDaAlt() const { return artikelIDaAlt_; }
    void setArtikelIDaAlt(const QString& ida) { artikelIDaAlt_ = ida; }

private:
    struct Regel {
        ZusatzRegel werte;
        QString land;
        QString artikel;
    };
    std::vector<Regel> regeln() const;
    bool ApplyZusatzRegel(const Regel& r, const ZusatzBeleg& beleg, db::Table& positionen,
                          ArtikelInPosition& artikel);

    TDatenModul& dm_;
    std::unique_ptr<db::DataSource> source_;
    QString artikelIDaAlt_;
};

// Creates the module in `modules` on demand and points it at the active client's folder;
// nullptr, after the reported error, when its table could not be opened.
TDatenModulBelegZusatz* CheckDMBelegZusatz(core::OptionalModules& modules);

}  // namespace vx::beleg
