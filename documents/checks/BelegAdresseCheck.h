#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {

struct BelegSchalter;

// Compares the address data a document or contract keeps with its address as it is now and
// writes the differences the user ticks from the address into the document.
class BelegAdresseCheck {
public:
    BelegAdresseCheck(TDatenModul& dm, BelegSchalter& schalter);

    // Mode 1 after a take-over, 2 for a contract. `beleg` is in edit or insert state on the
    // document and is left so; the caller posts it.
    void Pruefen(int modus, db::Table& beleg);
    // After the address `adresseId` was saved: its running contracts follow it.
    void CheckAdresseVertraege(int adresseId);

    // The difference lines (field or code, label, address value, document value, joined by
    // tabs), in the order they are checked.
    QStringList Unterschiede(db::Table& beleg);
    // Corrects the document for the ticked lines.
    void Korrigieren(db::Table& beleg, const QStringList& zeilen);

    // The check-list dialog: the ticks of the lines after OK, nullopt when cancelled or when it
    // may not open now. `vertrag` names the contract in mode 2.
    std::function<std::optional<QList<bool>>(int modus, const QString& vertrag,
                                             const QStringList& zeilen)>
        dialog;
    // Switches the editor's reaction to its VAT-exemption box off (false) and on again.
    std::function<void(bool an)> mwstFreiReaktion;
    // The document list takes its index choice again after the contracts were walked.
    std::function<void()> listeIndexAnwenden;

private:
    TDatenModul& dm_;
    BelegSchalter& schalter_;
    int ekvbNeu_ = 0;
};

}  // namespace vx::documents
