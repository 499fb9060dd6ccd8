#pragma once

#include "document_editor/RabattWahl.h"

#include <QSet>
#include <QString>
#include <functional>
#include <memory>

namespace vx::db {
class Table;
}

namespace vx::beleg {

class Kontext;
struct ArtikelEinstellungen;

// The key of a position among the typed prices: its group, document and lasting number.
QString PreisSchluessel(db::Table& position);

// The customer discount of a position: found from the discount records of the customer and of
// the purchasing association, asked or taken by the client's setting, shown in the position or
// offset into its unit price; and its re-run over a document.
class PositionRabatt {
public:
    PositionRabatt(Kontext& k, const ArtikelEinstellungen& e);
    ~PositionRabatt();
    PositionRabatt(const PositionRabatt&) = delete;
    PositionRabatt& operator=(const PositionRabatt&) = delete;

    // Finds the article's price for the position again; set by the article take-over.
    std::function<void(db::Table& position)> preisNeuFinden;
    // Sets the debtor account and terms again from the address or the association; absent:
    // skipped.
    std::function<void()> debitorKontoSetzen;

    // The discount for the current record of `position` and the article the article table
    // stands on. With `leistung` the customer is the current address and no association counts.
    void SetPositionRabatt(db::Table& position, bool leistung);
    // Every position of the document again, each from its article's price; a price the user
    // typed stays, and so does the discount beside it.
    void RabatteNeuErmitteln();
    // The user typed the unit price of the current position, or it was found from the article.
    // A typed price counts once its position is saved; cancelling the edit forgets it.
    void PreisGetippt(bool getippt);
    // The association switch of the document changed to `an`.
    void CheckBoxEKVBClick(bool an);

    // The discount records of `adresse` for an article and its product group.
    RabattSaetze saetze(int adresse, const QString& artikel, const QString& warengruppe);

private:
    db::Table* rabatte();

    Kontext& k_;
    const ArtikelEinstellungen& e_;
    std::unique_ptr<db::Table> rabatte_;
    // Typed in the position being edited, not saved yet.
    QSet<QString> offen_;
    QString regel_;
};

}  // namespace vx::beleg
