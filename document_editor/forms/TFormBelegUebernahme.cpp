#include "document_editor/forms/TFormBeleg.h"

#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/PositionListe.h"
#include "document_editor/forms/TDlgBelegBemerkung.h"
#include "documents/FeldZugriff.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/TDlgSelect.h"
#include "shell/einstellungen/forms/TDlgBelegArt.h"

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>

using vx::documents::bearbeitet;
using vx::documents::feld;

// New documents and take-overs: the deferred keys, the second stage on leaving the date, and
// the take-over's questions answered by the editor's dialogs and address routines.
void TFormBeleg::connectUebernahme() {
    vx::beleg::Kontext& k = kontext_;
    takeOver_.hooks.belegArtWahl = [&k]() -> std::optional<int> {
        const int art = BelegArtWaehlen(k.schalter.BelegModus);
        if (art == 0)
            return std::nullopt;
        return art;
    };
    takeOver_.hooks.kopftextLoeschen = [this](bool ohneFrage) {
        zusatzadresse_.KopftextLoeschen(ohneFrage);
    };
    takeOver_.hooks.bemerkung = [this] { return BelegBemerkungUebernehmen(this); };
    // The link to the source and the archive's links are asked in the shared choice dialog.
    takeOver_.hooks.auswahl = [this](const QString& titel, const QStringList& knoepfe,
                                     const QStringList& texte) {
        return vx::ui::selectChoiceIndex({titel, knoepfe, texte}, this);
    };
    takeOver_.hooks.listeAlleAnzeigen = [this] {
        listeSicht_->filterSetzen(vx::beleg::ListeSicht::Alle);
    };
    // Purchase orders and goods-in notes belong to a client with articles of its own.
    takeOver_.hooks.hauptmandant = [&k] {
        return vx::core::CheckHauptmandant(k.dm().Mandant.EigeneArtikelDaten,
                                           k.dm().Mandant.ArtikelMandantID);
    };
    // A new contract is made for the address the address list stands on.
    takeOver_.hooks.vertragsAdresse = [this, &k] {
        vx::db::Table* adressen = k.dm().TAdressen;
        if (adressen && adressen->isOpen() && !adressen->eof())
            adresse_.SetBelegAdresse(k.TBelege, false, true);
    };
    vx::beleg::UebernahmeStufe2Hooks& h = stufe2_.hooks;
    // The address the list was asked to start a document for; it holds until that document is
    // saved or given up.
    h.listenAdresse = [] {
        const TFormBelege* liste = vx::documents::formBelege();
        return liste ? liste->NeuBelegAdresseID : 0;
    };
    connect(belege_, &vx::db::DataSource::stateChanged, this, [this, &k] {
        if (TFormBelege* liste = vx::documents::formBelege(); liste && !bearbeitet(k.TBelege))
            liste->NeuBelegAdresseID = 0;
        // The positions a new document copies keep their price check as the employee chose.
        if (k.TBelege.state() == vx::db::State::Insert)
            copier_.BelegArtikelPreis = artikelPreisPruefen();
    });
    // An address chosen in the document is made a customer or supplier as the group needs.
    adresse_.checkAdressRolle = [this] { nummerierung_.CheckAdressRolle(); };
    h.zusatzadresseKopieren = [this, &k](bool tauschen) {
        zusatzadresse_.BelegZusatzadresseKopieren(k.uebernahme.QuelleGruppe, k.uebernahme.QuelleID,
                                                  tauschen, false);
    };
    h.adresseSetzen = [this, &k](int adresseId) {
        vx::db::Table& adressen = *k.dm().TAdressen;
        if (!adressen.locate(QStringLiteral("ID"), {adresseId}))
            return false;
        adresse_.SetBelegAdresse(k.TBelege, false, true);
        return true;
    };
    // A take-over back to an earlier kind, or long after its source, writes the address lines
    // afresh from the address.
    h.adressBlock = [this, &k] {
        vx::db::Table& link = k.TAdressenLink;
        const int nummer = feld(k.TBelege, "AdresseID").asInteger();
        if (!link.indexName().isEmpty())
            link.setIndexName(QString());
        if (nummer > 0 && link.findKey({nummer}))
            adresse_.SetBeleganschrift(k.TBelege, link, true);
    };
    h.positionFragen = [&k](vx::db::Table&) {
        if (!k.dialoge.positionBestaetigen)
            return vx::beleg::PositionWahl::Abbruch;
        return vx::beleg::positionWahl(k.dialoge.positionBestaetigen(1, 0).Ergebnis);
    };
    h.schnellwahl = [&k](vx::db::Table&) {
        return k.dialoge.positionenWaehlen && k.dialoge.positionenWaehlen();
    };

    for (const auto& [aktion, taste] : {std::pair{"VorgemerkteTaste:F2", int(Qt::Key_F2)},
                                        std::pair{"VorgemerkteTaste:F4", int(Qt::Key_F4)},
                                        std::pair{"VorgemerkteTaste:F8", int(Qt::Key_F8)}})
        keys_.setAction(QString::fromLatin1(aktion), [this, taste] { VorgemerkteTaste(taste); });

    // Leaving the date of a new document numbers it and, after a take-over, brings the
    // source's positions. The focus going to another window (a box, another program) does not
    // leave the field.
    connect(EditBelegeBelegDatum, &QLineEdit::editingFinished, this, [this, &k] {
        QWidget* neu = QApplication::focusWidget();
        if (!neu || neu == EditBelegeBelegDatum || !isAncestorOf(neu))
            return;
        if (k.TBelege.state() == vx::db::State::Insert)
            stufe2_.EditBelegeBelegDatumExit(EditBelegeBelegDatum->text());
        else
            belegdatumPruefen();
    });
    // A numbered document's date that moves into another number range goes back on leaving
    // the date or the header.
    seitenwechsel_.checkBelegdatum = [this] { return belegdatumPruefen(); };
    seitenwechsel_.artikelNummerUebernehmen = [this] {
        positionListe().ArtikelNummerUebernehmen();
    };
    // Saving and leaving the header number a document the date was never left for, so that
    // neither the head nor its positions are written without the number.
    speichern_.nummerieren = [this] { return belegNummerieren(true); };
    seitenwechsel_.assignBelegNummer = [this] { return belegNummerieren(true); };
    // Whatever starts a position does so on a numbered head that still takes positions: a
    // position keeps the head's number from its first save on, and a booked document keeps
    // the positions it was booked with.
    k.TBelegPositionen.beforeInsert.add(
        positionRegel_, vx::db::RulePhase::Check, [this, &k](vx::db::Table&) {
            if (!k.schalter.BelegEditierbar || !belegNummerieren(false))
                throw vx::db::Aborted();
        });
}

bool TFormBeleg::artikelPreisPruefen() {
    vx::db::Table* benutzer = kontext_.dm().TBenutzerLink;
    if (!benutzer || !benutzer->isOpen())
        return false;
    return benutzer
               ->lookup(QStringLiteral("ID"), {vx::core::toolsGlobals().CurrentUserID},
                        QStringLiteral("BelegArtikelPreis"))
               .value(0)
               .toInt() == 1;
}

bool TFormBeleg::belegdatumPruefen() {
    if (kontext_.TBelege.state() != vx::db::State::Edit || !kontext_.schalter.BelegNummerDatum)
        return true;
    return nummerierung_.CheckBelegdatum(EditBelegeBelegDatum->text()) &&
           nummerierung_.AssignBelegNummer();
}

bool TFormBeleg::belegNummerieren(bool wieDatum) {
    vx::db::Table& b = kontext_.TBelege;
    const auto nummeriert = [&b] {
        return b.state() != vx::db::State::Insert || !feld(b, "ID").isNull();
    };
    if (nummeriert())
        return true;
    const QString datum = EditBelegeBelegDatum->text();
    if (wieDatum)
        stufe2_.EditBelegeBelegDatumExit(datum);
    else if (nummerierung_.CheckBelegdatum(datum))
        nummerierung_.AssignBelegNummer();
    if (b.state() == vx::db::State::Insert && feld(b, "ID").isNull()) {
        PageControl->setActivePage(TabSheetKopfFuss);
        EditBelegeBelegDatum->setFocus();
        return false;
    }
    return bearbeitet(b);
}

vx::beleg::VorgemerkteTasteHooks TFormBeleg::vorgemerkteTasteHooks() {
    vx::beleg::VorgemerkteTasteHooks hooks;
    hooks.speichern = [this] { ButtonSpeichern->click(); };
    hooks.einrichten = [this](int gruppe) { SetupForBelegArt(gruppe); };
    hooks.seitenwechsel = [this] { onPageChanged(TabSheetPositionen); };
    return hooks;
}

void TFormBeleg::VorgemerkteTaste(int taste) {
    const bool neu = taste == Qt::Key_F2 || taste == Qt::Key_F4;
    vx::beleg::VorgemerkteTasteAusfuehren(taste, kontext_, *this, takeOver_,
                                          vorgemerkteTasteHooks());
    // A new document starts at its date, which gives it its number.
    vx::db::Table& b = kontext_.TBelege;
    if (neu && b.state() == vx::db::State::Insert && feld(b, "ID").isNull()) {
        PageControl->setActivePage(TabSheetKopfFuss);
        EditBelegeBelegDatum->setFocus();
        EditBelegeBelegDatum->selectAll();
    }
}
