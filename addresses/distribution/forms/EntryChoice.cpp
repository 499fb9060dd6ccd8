#include "addresses/distribution/forms/EntryChoice.h"

#include "addresses/AddressDetailLink.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"

namespace vx::addresses {

namespace {

bool editing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

}  // namespace

bool chooseEntryAddress(TDatenModul& dm, db::Table& row, QWidget* control, EntryLabel label,
                        bool danachAnsprechpartner, QWidget* contactControl) {
    const std::optional<QString> key =
        ui::catalogue().pick(QStringLiteral("AdresseWaehlen"), {control, editing(row), {}});
    if (!editing(row) || !key || key->toInt() <= 0)
        return false;
    const int id = key->toInt();
    row.fieldByName(QStringLiteral("AdresseID")).setValue(id);
    if (dm.TAdressenLink && dm.TAdressenLink->isOpen()) {
        const QVariantList v = dm.TAdressenLink->lookup(
            QStringLiteral("ID"), {id}, QStringLiteral("Name1;KontaktForm;LandIDa;Plz;Ort"));
        if (!v.isEmpty()) {
            QString text = v.value(0).toString();
            if (label == EntryLabel::Anschrift)
                text += QStringLiteral(", ") + v.value(2).toString() + u'-' +
                        v.value(3).toString() + u' ' + v.value(4).toString();
            row.fieldByName(QStringLiteral("Bezeichnung")).setValue(text.left(40));
            row.fieldByName(QStringLiteral("KontaktForm")).setValue(v.value(1).toInt());
        }
    }
    if (danachAnsprechpartner)
        chooseEntryContact(dm, row, contactControl, true);
    return true;
}

void chooseEntryContact(TDatenModul& dm, db::Table& row, QWidget* control,
                        bool nurMitAnsprechpartnern) {
    const QVariant adresse =
        row.isOpen() ? row.fieldByName(QStringLiteral("AdresseID")).value() : QVariant();
    if (adresse.isNull() || adresse.toInt() <= 0) {
        ui::showError(QStringLiteral("Wählen Sie zuerst eine Adresse aus!"));
        return;
    }
    if (nurMitAnsprechpartnern &&
        (!dm.TAnsLink ||
         dm.TAnsLink->lookup(QStringLiteral("AdresseID"), {adresse}, QStringLiteral("ID"))
             .isEmpty()))
        return;
    // The choice offers the entry's address's persons, not the current address's.
    std::optional<AddressDetailRange> nurAdresse;
    if (dm.TAnsprechpartner && dm.TAnsprechpartner->isOpen())
        nurAdresse.emplace(*dm.TAnsprechpartner, adresse.toInt());
    const std::optional<QString> key = ui::catalogue().pick(
        QStringLiteral("AnsprechpartnerWaehlen"),
        {control, editing(row), {{QStringLiteral("adresseId"), adresse.toInt()}}});
    if (editing(row) && key && key->toInt() > 0)
        row.fieldByName(QStringLiteral("AnsprechpartnerID")).setValue(key->toInt());
}

}  // namespace vx::addresses
