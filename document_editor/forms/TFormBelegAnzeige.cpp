#include "document_editor/BelegAnzeige.h"
#include "document_editor/PositionAnzeige.h"
#include "document_editor/forms/TFormBeleg.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QComboBox>
#include <QLabel>

using vx::documents::bearbeitet;

// The head and position displays follow the current document and position, field by field.
void TFormBeleg::connectAnzeige() {
    connect(belege_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* field) {
        belegAnzeigen(field ? field->fieldName() : QString());
    });
    connect(belege_, &vx::db::DataSource::stateChanged, this, [this] { belegZustandAnzeigen(); });
    connect(positionen_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* field) {
        positionAnzeigen(field ? field->fieldName() : QString());
    });
    vx::db::DataSource* adressen = kontext_.dm().dataSource(&kontext_.TBelegAdressen);
    connect(adressen, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* field) {
        const QString n = field ? field->fieldName() : QString();
        if (n.isEmpty() || n == u"AdresseID" || n == u"Zeile2")
            belegAdresseAnzeigen();
    });
    connect(positionen_, &vx::db::DataSource::stateChanged, this, [this] {
        vx::db::Table& p = kontext_.TBelegPositionen;
        vx::beleg::PositionZustand z;
        z.Browse = !bearbeitet(p);
        z.Bearbeitbar = positionen_->autoEdit();
        const vx::db::Field* los = p.findField(QStringLiteral("LosID"));
        z.LosGefuellt = p.isOpen() && !p.eof() && los && !los->isNull();
        QWidget* gruppe = controls_.value(QStringLiteral("ComboBoxGruppe"));
        z.GruppeWahlSichtbar = gruppe && !gruppe->isHidden();
        applyLayout(vx::beleg::PositionZustandAenderung(z).controls);
    });
}

vx::beleg::AnzeigeMerkmale TFormBeleg::anzeigeMerkmale() const {
    const vx::core::Switches& s = vx::core::switches();
    vx::beleg::AnzeigeMerkmale m;
    m.EditionAuftrag = s.EditionAuftrag;
    m.EditionSorvanta = s.EditionSorvanta;
    m.Leistungen = s.System.Leistungen;
    m.MultiLager = s.System.MultiLager;
    m.AufTypen = s.System.AufTypen;
    m.EinkaufspreisAnzeige = layout_.merkmale().PreisAnzeige;
    if (const TDatenModulIni* ini = DatenModulIni()) {
        m.GesamtRabatt = ini->Belege.GesamtRabatt;
        m.AnzeigeSummeBrutto = ini->Belege.AnzeigeSummeBrutto;
    }
    m.PreisCode = DatenModul()->Mandant.PreisCode;
    if (auto* box = qobject_cast<QComboBox*>(controls_.value(QStringLiteral("ComboBoxFibu"))))
        m.FibuZoneAnzahl = box->count();
    if (auto* box =
            qobject_cast<QComboBox*>(controls_.value(QStringLiteral("ComboBoxTeilLieferung"))))
        m.TeilLieferungAnzahl = box->count();
    return m;
}

void TFormBeleg::belegAnzeigen(const QString& feld) {
    vx::db::Table& b = kontext_.TBelege;
    if (!b.isOpen() || b.eof())
        return;
    if (feld.isEmpty() || feld == u"WaehrungIDa") {
        // The amount edits showed the record before the format changed.
        if (kontext_.waehrung.SetBelegWaehrungFormat(b, vx::core::switches().EditionAuftrag))
            belege_->sendDataChanged(nullptr);
    }
    if (feld.isEmpty() || feld == u"GruppeID")
        b.fieldByName(QStringLiteral("AdresseID"))
            .setRequired(b.fieldByName(QStringLiteral("GruppeID")).asInteger() != 10);
    vx::beleg::LayoutSpec spec = vx::beleg::BelegDatenAenderung(b, feld, anzeigeMerkmale());
    spec += vx::beleg::BelegInfoButtons(
        b, positionen_->autoEdit(), kontext_.TBelegAdressen.isOpen(),
        kontext_.TBelegAdressen.isOpen() && !kontext_.TBelegAdressen.eof());
    applyLayout(spec);
    if (feld.isEmpty() || feld == u"UebernommenAusArtID" || feld == u"UebernommenAusID")
        uebernommenAus_->setText(vx::beleg::UebernommenAusText(b));
}

void TFormBeleg::belegZustandAnzeigen() {
    const bool bearbeiten = bearbeitet(kontext_.TBelege);
    vx::beleg::Schalter& s = kontext_.schalter;
    if (!bearbeiten) {
        s.BelegEditierbar = true;
        s.PreiseEditierbar = true;
    }
    vx::beleg::ZustandLage z;
    z.Bearbeiten = bearbeiten;
    z.BelegEditierbar = s.BelegEditierbar;
    z.PreiseEditierbar = s.PreiseEditierbar;
    z.Vertragsmodus = s.BelegModus == 2;
    z.EditionSorvanta = vx::core::switches().EditionSorvanta;
    vx::beleg::LayoutSpec spec = vx::beleg::BelegZustandAenderung(z);
    if (kontext_.TBelege.isOpen() && !kontext_.TBelege.eof())
        spec += vx::beleg::BelegInfoButtons(
            kontext_.TBelege, bearbeiten, kontext_.TBelegAdressen.isOpen(),
            kontext_.TBelegAdressen.isOpen() && !kontext_.TBelegAdressen.eof());
    applyLayout(spec);
    druckKnoepfeAnzeigen();
}

void TFormBeleg::positionAnzeigen(const QString& feld) {
    vx::db::Table& p = kontext_.TBelegPositionen;
    // The first position of a document is inserted while the table still stands at its end.
    if (!p.isOpen() || (p.eof() && !bearbeitet(p)))
        return;
    const vx::core::Switches& sw = vx::core::switches();
    vx::beleg::PositionAnzeigeLage lage;
    lage.EditionSorvanta = sw.EditionSorvanta;
    lage.ArtikelLose = sw.System.ArtikelLose;
    lage.BlockText = sw.System.BlockText;
    lage.AufKalkAktiv = sw.AufKalkAktiv;
    lage.Bearbeitbar = positionen_->autoEdit();
    lage.Browse = !bearbeitet(p);
    if (auto* box = qobject_cast<QComboBox*>(controls_.value(QStringLiteral("ComboBoxWiderruf"))))
        lage.WiderrufAnzahl = box->count();
    const vx::beleg::PositionAnzeige a = vx::beleg::PositionDatenAenderung(p, feld, lage);
    applyLayout(a.controls);
    for (vx::beleg::PositionAufruf aufruf : a.aufrufe) {
        switch (aufruf) {
            case vx::beleg::PositionAufruf::PositionTextZeilen:
                loadPositionTextLines();
                break;
            case vx::beleg::PositionAufruf::LayoutPositionPage:
                // A new article type changes what the position page shows (the lot field).
                layout_.LayoutPositionPage(
                    positionLage(),
                    kontext_.TBelege.fieldByName(QStringLiteral("ArtID")).asInteger());
                break;
            default:
                // The others belong to the position page's own handlers.
                break;
        }
    }
}

void TFormBeleg::belegAdresseAnzeigen() {
    vx::db::Table& a = kontext_.TBelegAdressen;
    const bool vorhanden =
        a.isOpen() && !a.eof() && !a.fieldByName(QStringLiteral("BelegID")).isNull();
    auto* feld = qobject_cast<QLabel*>(controls_.value(QStringLiteral("EditBelegAdresse")));
    feld->setVisible(vorhanden);
    feld->setText(vorhanden ? a.fieldByName(QStringLiteral("Adresse")).asString() : QString());
}
