/*
 * Builds the radio group for an item's payment status: six stored values and six captions in
 * matching order, bound to the field Aktion of the given source.
 */
#include "accounting/openitems/forms/ZahlStatusAuswahl.h"

#include "platform/ui/DbRadioGroup.h"

#include <QString>

namespace vx::accounting::openitems {

ui::DbRadioGroup* zahlStatusAuswahl(QWidget* parent, db::DataSource* source,
                                    const QString& bezahlt) {
    auto* auswahl = new ui::DbRadioGroup(parent);
    auswahl->setObjectName(QStringLiteral("RadioGroupAktion"));
    auswahl->setTitle(QStringLiteral(" Zahl-Status "));
    auswahl->setValues({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
    // The n-th caption belongs to the n-th value above, so `bezahlt` stands for "3"; adding or
    // moving a status means changing both lists alike.
    auswahl->setItems(
        {QStringLiteral("unbezahlt oder Teilbetrag offen"), QStringLiteral("wird abgebucht"),
         bezahlt, QStringLiteral("wurde überwiesen"), QStringLiteral("wurde mit Scheck beglichen"),
         QStringLiteral("Bearbeitung manuell")});
    auswahl->setDataSource(source);
    auswahl->setDataField(QStringLiteral("Aktion"));
    return auswahl;
}

}  // namespace vx::accounting::openitems
