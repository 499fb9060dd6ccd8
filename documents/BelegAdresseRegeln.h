#pragma once

#include <QString>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {

// The deviating address of a document: one record keyed by its document, stamped like the
// others, with its display text. install() adds the rules to the document-address cursor; the
// object must live as long as the table keeps them.
class BelegAdresseRegeln {
public:
    explicit BelegAdresseRegeln(TDatenModul& dm) : dm_(dm) {}
    ~BelegAdresseRegeln();
    BelegAdresseRegeln(const BelegAdresseRegeln&) = delete;
    BelegAdresseRegeln& operator=(const BelegAdresseRegeln&) = delete;

    void install();

private:
    void newRecord(db::Table& t);
    TDatenModul& dm_;
};

// "1000 - Muster GmbH, 12345 Ort".
QString BelegAdresseText(db::Table& belegAdressen);

}  // namespace vx::documents
