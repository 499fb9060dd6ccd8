#pragma once

#include "core/protocol/RecordKind.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TDatenModul;

namespace vx::core {
class FieldProtocol;
class SaveTransaction;
}  // namespace vx::core

namespace vx::db {
class Table;
}

namespace vx::shell {

// What the rules of the master lists need of other subsystems; every hook may stay empty
// ("module not present").
struct ListRuleHooks {
    // The file archive's link check: true when files are linked to the record (the user has
    // been told).
    std::function<bool(int recordKind, db::Table& record)> checkLinks;
    // The field change protocol; none: no history is kept.
    const core::FieldProtocol* protocol = nullptr;
    // The projects window's plain date edits (Datum, Submission) while it exists.
    std::function<std::optional<std::pair<QString, QString>>()> projektDatumTexte;
    // Deletes the work-process assignments of a cost centre; false when the work-process
    // module is not available.
    std::function<bool(int kostenstelleId)> kostAvgLoeschen;
};

// Record rules of the small master tables of the central data module: salutations,
// currencies, VAT rates, payment and delivery terms, countries, price units, text blocks,
// search codes, projects and cost centres. install() sets the tables' events; the object must
// live as long as the tables keep them.
class ListRules {
public:
    // What it was given, for the program's check of empty ports.
    const ListRuleHooks& hooks() const { return hooks_; }
    ListRules(TDatenModul& dm, ListRuleHooks hooks = {});
    ~ListRules();
    ListRules(const ListRules&) = delete;
    ListRules& operator=(const ListRules&) = delete;

    void install();

    // The payment-term checks before a save (also callable on their own).
    static void zahlungsbedingungVorSpeichern(db::Table& t);
    // "normal", "Vorkasse", "Bankeinzug", "Kreditkarte" for the stored payment kind.
    static QString zahlArtText(int bankeinzug);
    // "1000 - 1", or the running number alone without an address.
    static QString projektNummer(int adresseId, int lfdNummer);

    // Key of the text block before editing and at the last save.
    QString AlterTextbausteinIDa, NeuerTextbausteinIDa;
    // Runs after a text block's save (the window updates its language indicator).
    std::function<void()> textbausteinGespeichert;

private:
    void installAnreden();
    void installWaehrungen();
    void installMwStSaetze();
    void installZahlungsbedingungen();
    void installLieferbedingungen();
    void installLaender();
    void installPreiseinheiten();
    void installTextbausteine();
    void installProjekte();
    void installKostenstellen();
    // Refuses a save while the typed key `field` is empty, before the table's other rules.
    static void requireKey(db::Table& t, const QString& field);
    void linkCheck(db::Table& t, core::RecordKind kind);
    void protocol(db::Table& t, core::RecordKind kind, bool onEdit);

    TDatenModul& dm_;
    ListRuleHooks hooks_;
    std::vector<db::Table*> protocolTables_;  // the tables whose history these rules keep
    // A cost centre goes together with its work processes, or not at all.
    std::unique_ptr<core::SaveTransaction> kostenstelleDelete_;
};

}  // namespace vx::shell
