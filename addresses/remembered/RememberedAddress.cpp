/*
 * Holds the number, name and place of one address and applies them to whatever record the shared
 * address and contact-person tables stand on. MerkeAdresseClick fills these fields, and an id_ of
 * 0 means that nothing is remembered yet. When a second address has to be read, a cursor kept by
 * the object (link_ or scan_) is used instead of the address table, which stays on the current
 * record. Refusals come back as false, some with a message, while an exception from storing a
 * contact person is passed on after the new record is cancelled.
 */
#include "addresses/remembered/RememberedAddress.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <optional>
#include <vector>

namespace vx::addresses {

namespace {

using db::Field;
using db::Table;

constexpr int kKindAddress = 10;
constexpr int kKindContact = 11;

Field& f(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// A null, closed or empty table counts alike as having no current record.
bool hasRecord(Table* t) {
    return t && t->isOpen() && !t->isEmpty();
}

// Blanks around the number are accepted: " 12 " gives 12. Empty text, "12a" or a value beyond int
// such as "3000000000" gives no number; a negative one is passed through for the caller to judge.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

}  // namespace

RememberedAddress::RememberedAddress(TDatenModul& dm) : dm_(&dm) {}

RememberedAddress::RememberedAddress() = default;

// Looked up anew at each call when no module was given, so the methods that use the tables may run
// only once DatenModul() exists.
TDatenModul& RememberedAddress::dm() const {
    return dm_ ? *dm_ : *DatenModul();
}

RememberedAddress::~RememberedAddress() = default;

// With "Bauer" and "Ulm" remembered, the first caption reads: Wechseln zu: "Bauer, Ulm". The texts
// come from the copies taken when the address was remembered, so a later change of its name does
// not show until it is remembered again.
RememberedCaptions RememberedAddress::captions() const {
    RememberedCaptions c;
    if (id_ == 0)
        return c;
    const QString quoted = u'"' + name_ + QStringLiteral(", ") + ort_ + u'"';
    c.wechselnZu = QStringLiteral("Wechseln zu: ") + quoted;
    c.leistungenVerlegen = QStringLiteral("Leistungen verlegen zu: ") + quoted;
    c.ansVerlegen = QStringLiteral("Verlegen zu: ") + quoted;
    c.enabled = true;
    return c;
}

// Without a current record the address remembered earlier stays in force.
void RememberedAddress::MerkeAdresseClick() {
    Table& a = *dm().TAdressen;
    if (!hasRecord(&a))
        return;
    id_ = f(a, "ID").asInteger();
    name_ = f(a, "Name1").asString();
    ort_ = f(a, "Ort").asString();
    if (merkenFuerVerknuepfung)
        merkenFuerVerknuepfung(kKindAddress, id_);
}

void RememberedAddress::filterOff() {
    if (addressFilterOff)
        addressFilterOff();
    else
        dm().TAdressen->setFiltered(false);
}

// The first search runs with the filter still on, so a filter that shows the address is kept. It
// is switched off only after a miss, and it stays off even if the second search fails too.
bool RememberedAddress::ChangeAdresseClick() {
    Table& a = *dm().TAdressen;
    if (a.locate(QStringLiteral("ID"), {id_}))
        return true;
    const bool filtered = addressFilterOn ? addressFilterOn() : a.filtered();
    if (!filtered)
        return false;
    filterOff();
    return a.locate(QStringLiteral("ID"), {id_});
}

// The new person belongs to target and points back to stored through EigeneAdresseID. With 1042
// remembered and 1043 current, BeiGemerktAnsClick passes target 1042 and stored 1043,
// GemerktHierAnsClick the reverse.
bool RememberedAddress::SaveAddressAsContact(Table& source, int target, int stored) {
    if (target == stored) {
        ui::showError(
            QStringLiteral("Adresse kann nicht bei sich selbst als Anprechpartner hinterlegt "
                           "werden!"));
        return false;
    }
    Table& ans = *dm().TAnsprechpartner;
    // The persons' list gets its view back on every way out.
    db::ControlsGuard controls(ans);
    // Declared after the controls guard and therefore undone before it, so the view is restored
    // while the controls are still held.
    db::ViewGuard view(ans);
    // The filter, the master link and the range can each hide persons of other addresses; with one
    // of them left on, the duplicate search below could miss an existing entry.
    ans.setFiltered(false);
    ans.setMasterSource(nullptr);
    ans.cancelRange();
    ans.setIndexName(QStringLiteral("LinkAdresseIdx"));
    // This key begins with the stored address, the reverse of the parameter order.
    if (ans.findKey({stored, target})) {
        ui::showError(QStringLiteral("Adresse bereits als Anprechpartner hinterlegt!"));
        return false;
    }
    const QString name = f(source, "Name1").asString();
    ans.append();
    try {
        f(ans, "AdresseID").setValue(target);
        f(ans, "EigeneAdresseID").setValue(stored);
        f(ans, "EigeneAdresse").setValue(true);
        f(ans, "PostAnAdresse").setValue(true);
        f(ans, "AnredeIDa").setValue(f(source, "AnredeIDa").value());
        f(ans, "Name").setValue(name);
        f(ans, "TelefonMobil").setValue(f(source, "TelefonMobil").value());
        f(ans, "TelefonPrivat").setValue(f(source, "Telefon1").value());
        // An unset birthday is not copied, so the new record keeps what append() gave it.
        if (!f(source, "Geburtstag").isNull())
            f(ans, "Geburtstag").setValue(f(source, "Geburtstag").value());
        ans.post();
    } catch (...) {
        // Ends the unfinished insert before the guards put the view back.
        ans.cancel();
        throw;
    }
    ui::showInformation(QStringLiteral("Ansprechpartner \"%1\" angelegt.").arg(name));
    return true;
}

bool RememberedAddress::BeiGemerktAnsClick() {
    Table& a = *dm().TAdressen;
    if (id_ == 0 || !hasRecord(&a))
        return false;
    return SaveAddressAsContact(a, id_, f(a, "ID").asInteger());
}

bool RememberedAddress::GemerktHierAnsClick() {
    Table& a = *dm().TAdressen;
    if (id_ == 0 || !hasRecord(&a))
        return false;
    // The address table has to stay on the current address, which is the target here, so the
    // remembered one is read through a second cursor.
    Table& link = core::ownCursor(link_, *dm().TAdressenLink);
    if (!link.locate(QStringLiteral("ID"), {id_})) {
        ui::showInformation(QStringLiteral("Gemerkte Adresse nicht gefunden !"));
        return false;
    }
    return SaveAddressAsContact(link, f(a, "ID").asInteger(), id_);
}

void RememberedAddress::AnsprechpartnerfuerVerknuepfungmerkenClick() {
    Table& ans = *dm().TAnsprechpartner;
    // A person still being entered or edited is not taken.
    if (hasRecord(&ans) && ans.state() == db::State::Browse && merkenFuerVerknuepfung)
        merkenFuerVerknuepfung(kKindContact, f(ans, "ID").asInteger());
}

bool RememberedAddress::AnsZuAdresseVerlegenClick() {
    if (id_ == 0) {
        ui::showError(QStringLiteral("Merken Sie zuerst eine Adresse!"));
        return false;
    }
    Table& ans = *dm().TAnsprechpartner;
    if (!hasRecord(&ans))
        return false;
    if (f(ans, "AdresseID").asInteger() == id_) {
        ui::showError(QStringLiteral("Dies ist ein Ansprechpartner der gemerkten Adresse!"));
        return false;
    }
    Table& link = core::ownCursor(link_, *dm().TAdressenLink);
    link.setIndexName({});
    // Read again by number, so the question shows name and place as they are now; fewer than two
    // values mean the address is gone.
    const QVariantList v = link.lookup(QStringLiteral("ID"), {id_}, QStringLiteral("Name1;Ort"));
    if (v.size() < 2) {
        ui::showError(QStringLiteral("Adresse Nr. %1 nicht gefunden!").arg(id_));
        return false;
    }
    if (!ui::askYesNo(QStringLiteral("Ansprechpartner zu Adresse \"%1, %2\" verlegen?")
                          .arg(v[0].toString(), v[1].toString())))
        return false;
    // Editing starts only after the Yes, so a No leaves no record open for editing.
    ans.edit();
    f(ans, "AdresseID").setValue(id_);
    ans.post();
    return true;
}

bool RememberedAddress::VertreterZuweisungAendern(const QString& oldText, const QString& newText) {
    const std::optional<int> alt = wholeNumber(oldText), neu = wholeNumber(newText);
    if (!alt || !neu) {
        ui::showError(QStringLiteral("Ungültige Mitarbeiternummer!"));
        return false;
    }
    if (*alt <= 0)
        return false;
    Table& a = *dm().TAdressen;
    // A filter would hide addresses from the locate() in the second loop and they would keep the
    // old number.
    if (addressFilterOn ? addressFilterOn() : a.filtered())
        filterOff();
    // The addresses to change, read first: each save may move the list's cursor.
    Table& scan = core::ownCursor(scan_, a);
    std::vector<int> ids;
    for (scan.first(); !scan.eof(); scan.next())
        if (!f(scan, "MitarbeiterID").isNull() && f(scan, "MitarbeiterID").asInteger() == *alt)
            ids.push_back(f(scan, "ID").asInteger());
    // With "3" and "7" typed, each collected address goes from 3 to 7 in a save of its own; one
    // that can no longer be found is passed over.
    for (int id : ids) {
        if (!a.locate(QStringLiteral("ID"), {id}))
            continue;
        a.edit();
        f(a, "MitarbeiterID").setValue(*neu);
        a.post();
    }
    return true;
}

}  // namespace vx::addresses
