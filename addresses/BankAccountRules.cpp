/*
 * Hooks checks and defaults into the events of TBankverbindungen and switches the active account
 * of an address. install() registers the handlers and the destructor takes them off again. An
 * insert runs through beforeInsert(), which leaves its finding in first_, and then newRecord(),
 * which reads it; a save runs through beforePost(), which checks a bank account or seals a card's
 * data. Display goes another way: the text handlers of maskCardFields() open sealed values and
 * mask them, while the stored value stays as it is. BankverbindungAktivieren() posts through the
 * same table, so its writes meet the same save checks.
 */
#include "addresses/BankAccountRules.h"

#include "addresses/AddressDetailLink.h"
#include "addresses/RecordRight.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/protocol/RecordKind.h"
#include "core/records/AuditStamp.h"
#include "core/records/OwnCursor.h"
#include "core/records/TableRules.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/TextTools.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

#include <tuple>
#include <vector>

namespace vx::addresses {

namespace {

using db::Field;
using db::Table;

// Handlers are added and removed under this name, so install() and the destructor must use the
// same one.
const QString kBankAccountRulesRule = QStringLiteral("addresses.bank");
constexpr int kBankKind = core::recordKindCode(core::RecordKind::Bankverbindung);

Field& bankAccountRulesField(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

QString bankAccountRulesText(Table& t, const char* name) {
    return bankAccountRulesField(t, name).asString().trimmed();
}

// The comparison is case-sensitive: "kk" is treated as a bank account, and its data is then
// neither masked nor sealed.
bool isCard(Table& t) {
    return bankAccountRulesText(t, "BankArtIDa") == u"KK";
}

// Shows `message` and stops the save.
[[noreturn]] void refuse(const QString& message) {
    // The message has to be shown here, because Aborted carries no text for the code that catches
    // it.
    ui::showError(message);
    throw db::Aborted();
}

// Account number and bank code are digits; a leading minus is told apart.
void checkNumber(const QString& value) {
    QString digits = value;
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    bool ok = !digits.isEmpty();
    for (QChar c : digits)
        ok = ok && c >= u'0' && c <= u'9';
    // Digits alone are not enough, the value must also fit 64 bits: "18446744073709551615" passes,
    // and one more overflows and is refused like a letter.
    if (ok)
        digits.toULongLong(&ok);
    if (!ok)
        refuse(QStringLiteral("Fehler in Kontonummer oder Bankleitzahl!"));
    // A minus before zero is let through: "-000" passes, "-12" is refused here, and a lone "-" has
    // already failed above for want of digits.
    if (negative && digits.toULongLong() != 0)
        refuse(QStringLiteral("Kontonummer oder Bankleitzahl negativ!"));
}

}  // namespace

// Cursors held between calls: benutzer serves the rights check, konten the search for existing
// accounts, so that neither moves the table the user sees.
struct BankAccountRules::Cursors {
    std::unique_ptr<Table> benutzer, konten;
};

// protocol_ may still be null when neither the caller nor the data module supplies one; install()
// and the destructor therefore test it before touching the change protocol.
BankAccountRules::BankAccountRules(TDatenModul& dm, std::unique_ptr<CardSecrets> secrets,
                                   const core::FieldProtocol* protocol)
    : dm_(dm),
      protocol_(protocol ? protocol : dm.fieldProtocol()),
      secrets_(secrets ? std::move(secrets) : std::make_unique<CardSecrets>()),
      cursors_(std::make_unique<Cursors>()) {}

// The handlers capture this, so they must be gone before the object is, while the table lives on.
BankAccountRules::~BankAccountRules() {
    if (Table* t = dm_.TBankverbindungen) {
        for (auto* e : {&t->beforeInsert, &t->onNewRecord, &t->beforePost, &t->beforeDelete,
                        &t->onCalcFields})
            e->remove(kBankAccountRulesRule);
        t->afterOpen.remove(kBankAccountRulesRule);
        for (auto* e : {&t->onNewRecord, &t->beforePost})
            e->remove(QString::fromLatin1(core::rule::Audit));
        // The display handlers capture this as well and use secrets_, so they are cleared along
        // with the rules.
        for (const char* name : {"Bank", "Blz"}) {
            if (Field* f = t->findField(QLatin1String(name)))
                f->onGetText = {};
        }
        if (protocol_)
            core::TableRules(*t).removeChangeProtocol();
    }
}

void BankAccountRules::install() {
    Table& t = *dm_.TBankverbindungen;
    core::TableRules(t).auditStamps();
    t.beforeInsert.add(kBankAccountRulesRule, db::RulePhase::Check,
                       [this](Table& r) { beforeInsert(r); });
    t.onNewRecord.add(kBankAccountRulesRule, db::RulePhase::Check,
                      [this](Table& r) { newRecord(r); });
    t.beforePost.add(kBankAccountRulesRule, db::RulePhase::Check,
                     [this](Table& r) { beforePost(r); });
    t.beforeDelete.add(kBankAccountRulesRule, db::RulePhase::Check,
                       [this](Table& r) { beforeDelete(r); });
    t.onCalcFields.add(kBankAccountRulesRule, db::RulePhase::Check,
                       [this](Table& r) { calcFields(r); });
    // calcFields() fetches these fields by name on each run, so they must exist before it is
    // called; the test keeps an existing field from being added twice.
    for (const char* name : {"AktivUe", "AktivL"}) {
        if (!t.findField(QLatin1String(name)))
            t.addCalculatedField(QLatin1String(name), db::FieldType::String, 1);
    }
    if (!t.findField(QStringLiteral("BlzGrid")))
        t.addCalculatedField(QStringLiteral("BlzGrid"), db::FieldType::String, 8);
    // The fields are made when the table first opens, which may be after the rules came.
    maskCardFields(t);
    t.afterOpen.add(kBankAccountRulesRule, db::RulePhase::After,
                    [this](Table& r) { maskCardFields(r); });
    if (protocol_) {
        // The history never holds card data, sealed or not.
        core::ChangeProtocolOptions options{true, true,
                                            [](Table&) { return core::auditSwitch().EditStamped; }};
        options.leaveOut = [](Table& r, const QString& name, const QString& previous) {
            const bool cardField = name.compare(u"Bank", Qt::CaseInsensitive) == 0 ||
                                   name.compare(u"Blz", Qt::CaseInsensitive) == 0;
            // The old value is tested too, since a record changed from card to bank account no
            // longer counts as a card while its previous value is still sealed.
            return cardField && (isCard(r) || CardSecrets::isSealed(previous));
        };
        core::TableRules(t).changeProtocol(core::RecordKind::Bankverbindung, *protocol_,
                                           std::move(options));
    }
    linkToAddress(dm_, t);
}

void BankAccountRules::maskCardFields(Table& t) {
    // Card data is shown masked everywhere, never as stored; also a card typed but not yet
    // saved, or kept from before the sealing.
    for (const char* name : {"Bank", "Blz"}) {
        if (Field* f = t.findField(QLatin1String(name))) {
            // Assigning replaces an earlier handler, so running this again at each opening of the
            // table does no harm. Only the displayed text is masked; value() still gives what is
            // stored.
            f->onGetText = [this](const Field& fld, bool) {
                const QString stored = fld.value().toString();
                if (!CardSecrets::isSealed(stored))
                    return isCard(fld.table()) ? CardSecrets::mask(stored) : stored;
                const std::optional<QString> plain = secrets_->open(stored);
                // A value that cannot be opened, for example with another key, shows four
                // asterisks instead of its sealed text.
                return plain ? CardSecrets::mask(*plain) : QStringLiteral("****");
            };
        }
    }
}

// A preset wins over the current address; 0 means there is no owner, and the callers then set
// neither AdresseID nor the active flags.
int BankAccountRules::adresseFuerNeue() const {
    if (preset_ > 0)
        return preset_;
    Table* a = dm_.TAdressen;
    return a && a->isOpen() && !a->isEmpty() ? a->fieldByName(QStringLiteral("ID")).asInteger() : 0;
}

void BankAccountRules::beforeInsert(Table& t) {
    // The first account of the address it is made for, preset or current.
    const int adresse = adresseFuerNeue();
    // The search runs on a separate cursor, because setting an index and a range on t would
    // disturb the rows and position it shows.
    Table& konten = core::ownCursor(cursors_->konten, t);
    konten.setIndexName(QStringLiteral("AdresseIdx"));
    konten.setRange({adresse}, {adresse});
    konten.first();
    // An empty range means that the address has no account yet. The result waits in first_ for
    // newRecord(); without an address it is false.
    first_ = adresse > 0 && konten.eof();
    konten.cancelRange();
}

void BankAccountRules::newRecord(Table& t) {
    const int adresse = adresseFuerNeue();
    if (adresse > 0)
        bankAccountRulesField(t, "AdresseID").setValue(adresse);
    QString name;
    if (Table* a = dm_.TAdressen; adresse > 0 && a && a->isOpen()) {
        // The name is looked up by number and not read from the current record, because a preset
        // may point to a different address.
        const QVariantList v = a->lookup(QStringLiteral("ID"), {adresse}, QStringLiteral("Name1"));
        if (!v.isEmpty())
            name = v.first().toString();
    }
    bankAccountRulesField(t, "Empfaenger").setValue(core::ToBankingName(name));
    // With no account yet both flags become 1; for a second account both become 0, so the one
    // already active keeps its role.
    bankAccountRulesField(t, "AktivUeberweisung").setValue(first_ ? 1 : 0);
    bankAccountRulesField(t, "AktivLastschrift").setValue(first_ ? 1 : 0);
}

void BankAccountRules::checkRight() {
    checkRecordRight(dm_, cursors_->benutzer);
}

void BankAccountRules::beforePost(Table& t) {
    checkRight();
    if (isCard(t)) {
        if (bankAccountRulesText(t, "Bank").isEmpty() ||
            bankAccountRulesText(t, "KontoNr").isEmpty())
            refuse(QStringLiteral("Geben Sie die Kartennummer und die Gültigkeit ein!"));
        // Sealing comes after the checks, so a refused save leaves the typed text unchanged in the
        // record.
        seal(t);
        return;
    }
    // The account checks are for bank accounts; a card has no holder, IBAN or bank code.
    if (bankAccountRulesText(t, "Empfaenger").isEmpty())
        refuse(QStringLiteral("Geben Sie einen Empfänger an!"));
    // With the IBAN setting on, the IBAN alone decides and account number and bank code may stay
    // empty. Without settings the older pair is required.
    const TDatenModulIni* ini = DatenModulIni();
    if (ini && ini->Adressen.IBAN) {
        if (bankAccountRulesText(t, "IBAN").isEmpty())
            refuse(QStringLiteral("Geben Sie die IBAN ein!"));
        return;
    }
    if (bankAccountRulesText(t, "KontoNr").isEmpty() || bankAccountRulesText(t, "Blz").isEmpty())
        refuse(QStringLiteral("Geben Sie Kontonummer und Bankleitzahl ein!"));
    checkNumber(bankAccountRulesText(t, "KontoNr"));
    checkNumber(bankAccountRulesText(t, "Blz"));
}

void BankAccountRules::seal(Table& t) {
    for (const char* name : {"Bank", "Blz"}) {
        Field& f = bankAccountRulesField(t, name);
        // The stored value is read, not the display text, as sealing the mask would lose the
        // number. Empty and already sealed values are left alone, so saving a card again does not
        // seal it twice.
        const QString stored = f.value().toString();
        if (!stored.isEmpty() && !CardSecrets::isSealed(stored))
            f.setValue(secrets_->seal(stored));
    }
}

void BankAccountRules::beforeDelete(Table& t) {
    checkRight();
    // The hook is optional; when it is set and returns true, the delete is stopped without a
    // message from here.
    if (const auto& links = dm_.hooks().checkLinks;
        links && links(kBankKind, bankAccountRulesField(t, "ID").asInteger()))
        throw db::Aborted();
}

void BankAccountRules::calcFields(Table& t) {
    // A card's check code has no place in a list, not even masked.
    bankAccountRulesField(t, "BlzGrid")
        .setValue(isCard(t) ? QString() : bankAccountRulesField(t, "Blz").asString());
    // Only the value 1 gives an X; any other value shows as blank.
    bankAccountRulesField(t, "AktivUe")
        .setValue(bankAccountRulesField(t, "AktivUeberweisung").asInteger() == 1
                      ? QStringLiteral("X")
                      : QString());
    bankAccountRulesField(t, "AktivL")
        .setValue(bankAccountRulesField(t, "AktivLastschrift").asInteger() == 1
                      ? QStringLiteral("X")
                      : QString());
}

bool BankAccountRules::BankverbindungAktivieren(int art) {
    Table& t = *dm_.TBankverbindungen;
    if (!t.isOpen() || t.isEmpty() || art < 1 || art > 3)
        return false;
    if (isCard(t)) {
        ui::showError(QStringLiteral("Kreditkarten können nicht für Bankeinzug aktiviert werden!"));
        return false;
    }
    // Number and address are noted now, because the loop below moves the cursor off the chosen
    // account.
    const int current = bankAccountRulesField(t, "ID").asInteger();
    const int adresse = bankAccountRulesField(t, "AdresseID").asInteger();
    const bool ueberweisung = art == 2 || art == 3;
    const bool lastschrift = art == 1 || art == 3;
    const db::ControlsGuard frozen(t);
    // Only the accounts whose flag changes are written, all or none.
    std::vector<std::tuple<int, int, int>> changes;  // ID, transfer, debit
    // Changes are gathered first and written afterwards, so no edit or post happens while the
    // cursor walks the table.
    for (t.first(); !t.eof(); t.next()) {
        // Other addresses keep their active accounts, also when the table shows more.
        if (bankAccountRulesField(t, "AdresseID").asInteger() != adresse)
            continue;
        const int id = bankAccountRulesField(t, "ID").asInteger();
        const int oldUe = bankAccountRulesField(t, "AktivUeberweisung").asInteger();
        const int oldLs = bankAccountRulesField(t, "AktivLastschrift").asInteger();
        int ue = oldUe, ls = oldLs;
        // With kind 2, account 8 chosen and account 5 active for transfers, 5 goes from 1 to 0 and
        // 8 from 0 to 1. An account already at 0 stays out of the list, and the debit flags are
        // not touched.
        if (ueberweisung)
            ue = id == current ? 1 : (ue == 1 ? 0 : ue);
        if (lastschrift)
            ls = id == current ? 1 : (ls == 1 ? 0 : ls);
        if (ue != oldUe || ls != oldLs)
            changes.emplace_back(id, ue, ls);
    }
    QString failure;
    bool failed = false;
    {
        db::Transaction save(t.database());
        try {
            for (const auto& [id, ue, ls] : changes) {
                if (!t.locate(QStringLiteral("ID"), {id}))
                    continue;
                t.edit();
                bankAccountRulesField(t, "AktivUeberweisung").setValue(ue);
                bankAccountRulesField(t, "AktivLastschrift").setValue(ls);
                // Posting runs beforePost(), so an account that merely loses its flag must pass
                // the save checks too. One refusal undoes the whole switch.
                t.post();
            }
            save.commit();
        } catch (const db::Aborted&) {
            // A refusal from refuse() has shown its own message, so failure stays empty and only
            // the general text follows.
            failed = true;
        } catch (const db::DbError& e) {
            failed = true;
            failure = e.message();
        }
        if (failed) {
            // A refused post leaves the record in edit state; it is cancelled before the
            // transaction is rolled back.
            if (t.state() != db::State::Browse)
                t.cancel();
            save.rollback();
        }
    }
    if (failed) {
        // The table may still show flags from the undone writes, so it is read again before
        // returning to the chosen account.
        t.refresh();
        t.locate(QStringLiteral("ID"), {current});
        ui::showError((failure.isEmpty() ? QString() : failure + u'\r') +
                      QStringLiteral("Fehler beim Aktivieren der Bankverbindung!"));
        return false;
    }
    t.locate(QStringLiteral("ID"), {current});
    return true;
}

}  // namespace vx::addresses
