/*
 * Adds a row to the header for partial delivery, extra postage, down payment and final invoice,
 * and connects the order's conversion to the copying of its additional address. The widgets are
 * filed by name in controls_, where the change handler later finds its box. The postage check box
 * is bound to the document's data source, but the partial-delivery box is a plain one, so its
 * value is written and shown again by hand.
 */
#include "document_editor/forms/TFormBeleg.h"

#include "documents/FeldZugriff.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbCheckBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using vx::documents::bearbeitet;

// Orders delivered by F4, the head's partial-delivery rule, and the down-payment and final
// invoice buttons.
void TFormBeleg::connectLieferung() {
    vx::beleg::Kontext& k = kontext_;
    // Inside the conversion's transaction: no question about the head text.
    auftrag_.zusatzadresseKopieren = [this, &k] {
        // The source of the take-over is read when the conversion calls this, not when it is
        // connected.
        zusatzadresse_.BelegZusatzadresseKopieren(k.uebernahme.QuelleGruppe, k.uebernahme.QuelleID,
                                                  k.uebernahme.LieferscheinBeteiligt, true);
    };
    keys_.setOptionalAction(QStringLiteral("CreateFolgeBeleg"),
                            [this] { return CreateFolgeBeleg(); });

    const auto benennen = [this](QWidget* w, const char* name) {
        const QString n = QString::fromLatin1(name);
        w->setObjectName(n);
        controls_.insert(n, w);
        return w;
    };
    auto* zeile = new QHBoxLayout;
    auto* teil = new QComboBox(GroupBoxBelegKopf);
    benennen(teil, "ComboBoxTeilLieferung");
    // The position in this list is the stored value: 0 erlaubt, 1 untersagt, 2 fragen. Reordering
    // the entries would change the meaning of saved documents.
    teil->addItems(
        {QStringLiteral("erlaubt"), QStringLiteral("untersagt"), QStringLiteral("fragen")});
    auto* teilLabel = new QLabel(QStringLiteral("Teil-Lieferung"), GroupBoxBelegKopf);
    benennen(teilLabel, "LabelTeilLieferung");
    labels_.insert(teilLabel->objectName(), teilLabel);
    teilLabel->setBuddy(teil);
    // activated comes only from the user's choice, so setting the index by code does not write to
    // the record.
    connect(teil, &QComboBox::activated, this, [this] { ComboBoxTeilLieferungChange(); });

    auto* anzahlung = new QPushButton(QStringLiteral("&Anzahlung"), GroupBoxBelegKopf);
    benennen(anzahlung, "ButtonAnzahlung");
    connect(anzahlung, &QPushButton::clicked, this, [this] { abschlag_.ButtonAnzahlungClick(); });
    auto* abschluss = new QPushButton(QStringLiteral("Schlussrechnung"), GroupBoxBelegKopf);
    benennen(abschluss, "ButtonAbschluss");
    abschluss->setToolTip(QStringLiteral("In Abschlußrechnung wandeln"));
    // The tooltip is also the text handed to the handler, so changing it changes both.
    connect(abschluss, &QPushButton::clicked, this,
            [this, abschluss] { abschlag_.ButtonAbschlussClick(abschluss->toolTip()); });
    keys_.setAction(QStringLiteral("ButtonAnzahlung"), [anzahlung] { anzahlung->click(); });

    // The extra postage of an order's later deliveries.
    auto* porto = new vx::ui::DbCheckBox(GroupBoxBelegKopf);
    benennen(porto, "CheckBoxNachlieferVersand");
    porto->setText(QStringLiteral("Mehrporto"));
    porto->setDataSource(belege_);
    porto->setDataField(QStringLiteral("NachlieferVersand"));
    porto->setValueChecked(QStringLiteral("1"));
    porto->setValueUnchecked(QStringLiteral("0"));

    zeile->addWidget(teilLabel);
    zeile->addWidget(teil);
    zeile->addWidget(porto);
    zeile->addWidget(anzahlung);
    zeile->addWidget(abschluss);
    zeile->addStretch(1);
    if (auto* grid = qobject_cast<QGridLayout*>(GroupBoxBelegKopf->layout()))
        grid->addLayout(zeile, grid->rowCount(), 1, 1, 4);
}

// Choosing "fragen" while editing writes 2 to TeilLieferung; nothing is posted here.
void TFormBeleg::ComboBoxTeilLieferungChange() {
    auto* box = qobject_cast<QComboBox*>(controls_.value(QStringLiteral("ComboBoxTeilLieferung")));
    vx::db::Table& b = kontext_.TBelege;
    if (box && bearbeitet(b)) {
        b.fieldByName(QStringLiteral("TeilLieferung")).setValue(box->currentIndex());
        return;
    }
    // Browsing: the box goes back to what is stored.
    belegAnzeigen(QStringLiteral("TeilLieferung"));
}
