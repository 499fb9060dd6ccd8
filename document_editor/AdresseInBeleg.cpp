/*
 * Brings an address from the address tables into the document or its deviating address, and with
 * it the contact person, additional address, terms and bank details. A search by number, match
 * code or list first places TAdressen on the address; SetBelegAdresse then reads that current
 * record, writes the block and asks for the extras. Detail tables are narrowed to one address by
 * scope guards that restore their view on every exit. Fields are written into records already in
 * edit or insert state, apart from the few places that open or post the record themselves.
 */
#include "document_editor/AdresseInBeleg.h"

#include "core/clientsettings/MandantDatensatz.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/NameText.h"
#include "document_editor/EintrittsText.h"
#include "document_editor/Kontext.h"
#include "documents/DocumentModule.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"

#include <optional>
#include <utility>

namespace vx::beleg {

using db::Table;
using documents::bearbeitet;
using documents::feld;
using documents::leer;
using ui::DialogResult;

namespace {

// The document names its match code "MatchCode", the deviating address "Matchcode".
db::Field& matchCode(Table& t) {
    // findField gives null for an unknown name, which allows the second spelling to be tried.
    if (db::Field* f = t.findField(QStringLiteral("MatchCode")))
        return *f;
    return feld(t, "Matchcode");
}

db::Field& zeile(Table& t, int n) {
    return t.fieldByName(QStringLiteral("Zeile%1").arg(n));
}

// Detaches a handler for a scope and puts it back on every exit.
class HandlerPause {
public:
    // The exchange leaves the handler empty, so field changes within the scope cannot set it off;
    // the destructor moves the saved one back.
    explicit HandlerPause(std::function<void()>& handler)
        : handler_(handler), saved_(std::exchange(handler, {})) {}
    ~HandlerPause() { handler_ = std::move(saved_); }
    HandlerPause(const HandlerPause&) = delete;
    HandlerPause& operator=(const HandlerPause&) = delete;

private:
    std::function<void()>& handler_;
    std::function<void()> saved_;
};

// Restricts a detail table of the addresses to one address for a scope; index, range and
// master link come back on every exit, and the table then stands on the record chosen.
class AdressDetails {
public:
    AdressDetails(Table& detail, int adresseId) : detail_(detail) {
        // The guard must take its copy of the view before master link, index and range are changed
        // below, or it would restore the narrowed view.
        zurueck_.emplace(detail);
        detail.setMasterSource(nullptr);
        detail.setIndexFieldNames(QStringLiteral("AdresseID"));
        detail.setRange({adresseId}, {adresseId});
    }
    ~AdressDetails() {
        // The old view comes back first and the chosen record is located in it afterwards; the
        // other way round the restore could move the table away again. With nothing chosen the
        // position is left to the guard.
        zurueck_.reset();
        if (gewaehlt_ <= 0)
            return;
        try {
            detail_.locate(QStringLiteral("ID"), {gewaehlt_});
        } catch (...) {
            // Runs while unwinding as well: the table then stays where the view put it.
        }
    }
    AdressDetails(const AdressDetails&) = delete;
    AdressDetails& operator=(const AdressDetails&) = delete;

    // A cancelled list and a key that is no number both count as 0, meaning nothing chosen. On
    // success the table stands on the record, so callers can read its fields at once, and the id
    // is kept for the destructor.
    bool findeGewaehlt(const std::optional<QString>& key) {
        const int id = key ? key->toInt() : 0;
        if (id <= 0 || !detail_.locate(QStringLiteral("ID"), {id}))
            return false;
        gewaehlt_ = id;
        return true;
    }

private:
    Table& detail_;
    std::optional<db::ViewGuard> zurueck_;
    int gewaehlt_ = 0;
};

// The country name of an address: its own lookup field where it has one, else the country's
// row (`EGLand;Bezeichnung`).
QString landName(Table& quelle, const QVariantList& land) {
    // SetBeleganschrift reads from different tables, and the lookup field need not exist in each.
    // An empty row from an unknown country gives an empty name.
    if (quelle.findField(QStringLiteral("Land")))
        return feld(quelle, "Land").asString();
    return land.size() > 1 ? land[1].toString() : QString();
}

// The address whose records a detail list shows, and to which records created in it belong.
QVariantHash adressArgument(int adresseId) {
    return {{QStringLiteral("adresseId"), adresseId}};
}

int wahlZahl(const std::optional<QString>& key) {
    return key ? key->toInt() : 0;
}

// Whether the document `gruppe`/`art` offers the contact persons of a new address.
bool kontaktGruppe(int gruppe, int art) {
    switch (gruppe) {
        case 1:
        case 2:
        case 3:
        case 6:
        case 7:
        case 8:
            return true;
        default:
            return art == 13;
    }
}

}  // namespace

AdresseInBeleg::AdresseInBeleg(Kontext& kontext, ui::Catalogue& catalogue)
    : k_(kontext), catalogue_(catalogue) {}

QString AdresseInBeleg::anrede(const QString& ida) {
    Table* anreden = k_.dm().TAnreden;
    if (ida.isEmpty() || !anreden || !anreden->isOpen())
        return {};
    const QVariantList row =
        anreden->lookup(QStringLiteral("IDa"), {ida}, QStringLiteral("Anrede"));
    return row.isEmpty() ? QString() : row[0].toString();
}

// Returns the EU flag at index 0 and the name at index 1, or an empty list when the country is
// unknown or the table closed; callers must test for that before indexing.
QVariantList AdresseInBeleg::landDaten(const QString& ida) {
    Table* laender = k_.dm().TLaender;
    if (ida.isEmpty() || !laender || !laender->isOpen())
        return {};
    return laender->lookup(QStringLiteral("IDa"), {ida}, QStringLiteral("EGLand;Bezeichnung"));
}

bool AdresseInBeleg::hatDetails(Table& detail, int adresseId) {
    if (!detail.isOpen())
        return false;
    AdressDetails nurAdresse(detail, adresseId);
    // The emptiness is read while the range is still set; the guard restores the table only after
    // the result has been formed. A closed table counts as having no details, so the matching list
    // is not offered.
    return !detail.isEmpty();
}

bool AdresseInBeleg::SetBelegAdresse(Table& ziel, bool abweichend, bool extrasFragen) {
    TDatenModul& dm = k_.dm();
    Table& adresse = *dm.TAdressen;
    Table& beleg = k_.TBelege;
    const int id = feld(adresse, "ID").asInteger();
    const int gruppe = feld(beleg, "GruppeID").asInteger();
    // This comes before any field is written, so a cancelled note leaves the document as it was.
    if (adressInfoPruefen && !adressInfoPruefen(id, gruppe))
        return false;
    // Account and EKVB values of the previous address must not survive, since the terms below set
    // them only when the new address has its own. A deviating address leaves the document's
    // accounting alone.
    if (!abweichend) {
        for (const char* name : {"DebKredKonto", "EKVBID", "EKVBNummer"})
            feld(beleg, name).clear();
        feld(beleg, "BelegAnEKVB").setValue(false);
    }
    if (feld(adresse, "Liefersperre").asBoolean())
        ui::showWarning(QStringLiteral("Die Adresse hat Liefersperre!"));
    if (!abweichend)
        feld(ziel, "BankverbindungID").clear();
    feld(ziel, "AdresseID").setValue(id);
    AnschriftZone zone = SetBeleganschrift(ziel, adresse, !abweichend);
    // The payment record is checked only while a new document is being entered, not when an
    // existing one changes its address.
    if (!abweichend && beleg.state() == db::State::Insert && checkZahlungsmoral)
        checkZahlungsmoral(id, gruppe);
    if (extrasFragen && dm.TZusatzadressen && hatDetails(*dm.TZusatzadressen, id))
        zone = zusatzadresse(ziel, abweichend, zone);
    // Prices, tax and accounts follow the document's main address, so a deviating address does not
    // touch them.
    if (!abweichend)
        konditionen(adresse, zone);
    if (extrasFragen && dm.TAnsprechpartner &&
        kontaktGruppe(gruppe, feld(beleg, "ArtID").asInteger()) &&
        hatDetails(*dm.TAnsprechpartner, id))
        ChooseAnsprechpartner(ziel, false);
    if (!abweichend && checkAdressRolle)
        checkAdressRolle();
    return true;
}

AnschriftZone AdresseInBeleg::SetBeleganschrift(Table& ziel, Table& quelle, bool istBeleg) {
    TDatenModul& dm = k_.dm();
    const QString anredeIDa = feld(quelle, "AnredeIDa").asString();
    db::Field& empfang = feld(ziel, "EmpfangsCode");
    bool paar = false;
    if (vx::core::switches().System.PaarAnrede && dm.TAnreden && dm.TAnreden->isOpen() &&
        !anredeIDa.isEmpty()) {
        const QVariantList row =
            dm.TAnreden->lookup(QStringLiteral("IDa"), {anredeIDa}, QStringLiteral("PaarAnrede"));
        paar = !row.isEmpty() && row[0].toBool();
    }
    if (paar) {
        const DialogResult r = ui::askWithButtons(
            QStringLiteral("Beleg an ..."), ui::MessageKind::Confirmation,
            {DialogResult::Yes, DialogResult::No, DialogResult::Cancel},
            {QStringLiteral("&Sie"), QStringLiteral("&Ihn"), QStringLiteral("&Beide")});
        // The code becomes 1 for her, 2 for him and 0 for both; closing the question with Cancel
        // also gives 0. An address that is no couple leaves it null, and the name lines below rely
        // on that difference.
        empfang.setValue(r == DialogResult::Yes ? 1 : r == DialogResult::No ? 2 : 0);
    } else {
        empfang.clear();
    }
    for (const char* name : {"AnprechpartnerID", "AnsprechpartnerZeile", "ZusatzadressID"})
        feld(ziel, name).clear();
    matchCode(ziel).setValue(feld(quelle, "MatchCode").asString());
    zeile(ziel, 5).clear();

    const QString name1 = feld(quelle, "Name1").asString();
    const QString name2 = feld(quelle, "Name2").asString();
    QString z1 = anrede(anredeIDa), z2 = vx::core::JoinNameList(name1), z3 = name2;
    // Null must be told apart from 0 here, since asInteger alone would treat an ordinary address
    // like a couple addressed together. Without a code the salutation, the joined first name and
    // the plain second name stay as set above.
    if (!empfang.isNull()) {
        switch (empfang.asInteger()) {
            case 1:
                z1 = QStringLiteral("Frau");
                z3.clear();
                break;
            case 2:
                z1 = QStringLiteral("Herrn");
                z2 = vx::core::JoinNameList(name2);
                z3.clear();
                break;
            default: {
                const PaarZeilen p = paarZeilen(name1, name2);
                z2 = p.zeile2;
                z3 = p.zeile3;
            }
        }
    }
    zeile(ziel, 1).setValue(z1);
    zeile(ziel, 2).setValue(z2);
    if (z3.isEmpty())
        zeile(ziel, 3).clear();
    else
        zeile(ziel, 3).setValue(z3);

    const QString ort = feld(quelle, "Ort").asString();
    const QString postfachPlz = feld(quelle, "PostfachPlz").asString();
    // The question is asked only for an address with a post-office box postcode; without one the
    // street is used silently.
    const bool postfach =
        !postfachPlz.isEmpty() &&
        ui::askYesNo(QStringLiteral("Die Adresse hat ein Postfach!\rDieses verwenden?"));
    const OrtZeilen o = postfach ? postfachZeilen(feld(quelle, "Postfach").asString(), postfachPlz,
                                                  feld(quelle, "PostfachOrt").asString(), ort)
                                 : ortZeilen(feld(quelle, "Strasse").asString(),
                                             feld(quelle, "Plz").asString(), ort);
    zeile(ziel, 4).setValue(o.zeile4);
    zeile(ziel, 6).setValue(o.zeile6);
    feld(ziel, "Postfach").setValue(postfach);

    const QString land = feld(quelle, "LandIDa").asString();
    feld(ziel, "LandIDa").setValue(land);
    // A country equal to the client's own gets no country text in the block, and no lookup is
    // needed to know its zone.
    if (land == dm.Mandant.LandIDa) {
        feld(ziel, "LandText").clear();
        return Inland;
    }
    const QVariantList row = landDaten(land);
    feld(ziel, "LandText").setValue(landName(quelle, row));
    // The zone matters only for the terms of the main document, which a deviating address does not
    // set, so Inland is returned without testing the EU flag.
    if (!istBeleg)
        return Inland;
    // An unknown country code is reported and treated as home, because without its row there is no
    // EU flag to decide on.
    if (row.isEmpty()) {
        ui::showError(QStringLiteral("Die Länderkennung \"%1\" zur Prüfung auf EU-Land konnte "
                                     "nicht geladen werden!")
                          .arg(land));
        return Inland;
    }
    return anschriftZone(false, row[0].toBool());
}

void AdresseInBeleg::zusatzadressZeilen(Table& ziel, Table& zusatz) {
    zeile(ziel, 5).clear();
    zeile(ziel, 1).setValue(anrede(feld(zusatz, "AnredeIDa").asString()));
    zeile(ziel, 2).setValue(vx::core::JoinNameList(feld(zusatz, "Name1").asString()));
    const QString name2 = feld(zusatz, "Name2").asString();
    if (name2.isEmpty())
        zeile(ziel, 3).clear();
    else
        zeile(ziel, 3).setValue(name2);
    const OrtZeilen o = ortZeilen(feld(zusatz, "Strasse").asString(),
                                  feld(zusatz, "Plz").asString(), feld(zusatz, "Ort").asString());
    zeile(ziel, 4).setValue(o.zeile4);
    zeile(ziel, 6).setValue(o.zeile6);
    const QString land = feld(zusatz, "LandIDa").asString();
    feld(ziel, "LandIDa").setValue(land);
    if (land != k_.dm().Mandant.LandIDa)
        feld(ziel, "LandText").setValue(landName(zusatz, landDaten(land)));
    else
        feld(ziel, "LandText").clear();
}

// Offers the additional addresses of the address just taken and asks where the chosen one goes.
// The returned zone is the one passed in, unless the chosen address becomes the document's block
// and lies in the client's own country, which makes it Inland.
AnschriftZone AdresseInBeleg::zusatzadresse(Table& ziel, bool abweichend, AnschriftZone zone) {
    Table& zusatz = *k_.dm().TZusatzadressen;
    Table& beleg = k_.TBelege;
    AdressDetails nurAdresse(zusatz, feld(ziel, "AdresseID").asInteger());
    const std::optional<QString> key =
        catalogue_.pick(QStringLiteral("ZusatzadresseWaehlen"),
                        {listenOrt, true, adressArgument(feld(ziel, "AdresseID").asInteger())});
    k_.auswahl.AuswahlZusatzadresseID = wahlZahl(key);
    if (!nurAdresse.findeGewaehlt(key))
        return zone;

    const bool lieferschein = feld(beleg, "GruppeID").asInteger() == 3;
    // When the target is the deviating address there is nothing to ask: Yes stands, and the block
    // is written into the target below.
    DialogResult wahl = DialogResult::Yes;
    if (!abweichend) {
        const QString frage = QStringLiteral("Gewählte Adresse verwenden als ...");
        wahl =
            lieferschein
                ? ui::askWithButtons(
                      frage, ui::MessageKind::Confirmation,
                      {DialogResult::Yes, DialogResult::No, DialogResult::Ok, DialogResult::Cancel},
                      {QStringLiteral("&Belegadresse"), QStringLiteral("&Rechnungsadresse"),
                       QStringLiteral("&Lieferadresse"), QString()})
                : ui::askWithButtons(frage, ui::MessageKind::Confirmation,
                                     {DialogResult::Yes, DialogResult::No, DialogResult::Cancel},
                                     {QStringLiteral("&Belegadresse"),
                                      QStringLiteral("&Lieferadresse"), QString()});
    }
    // On a delivery note the deviating address is the invoice address. Using the choice as
    // delivery address therefore moves the present block there and puts the additional address
    // into the document. The move must come first, since the lines it copies are overwritten
    // afterwards; when it fails the document keeps its block.
    if (wahl == DialogResult::Ok && lieferschein) {
        if (!belegAdresseSpeichern(zusatz, true))
            return zone;
        wahl = DialogResult::Yes;
    }
    if (wahl == DialogResult::Yes) {
        zusatzadressZeilen(ziel, zusatz);
        feld(ziel, "ZusatzadressID").setValue(feld(zusatz, "ID").asInteger());
        return feld(zusatz, "LandIDa").asString() == k_.dm().Mandant.LandIDa ? Inland : zone;
    }
    // The additional address goes into the deviating record and the document's own block stays.
    // Cancel reaches the end without changing either.
    if (wahl == DialogResult::No)
        belegAdresseSpeichern(zusatz, false);
    return zone;
}

// The deviating address of the document receives the document's block (`verschieben`) or the
// additional address; saved here, cancelled again when the save fails.
bool AdresseInBeleg::belegAdresseSpeichern(Table& zusatz, bool verschieben) {
    Table& beleg = k_.TBelege;
    Table& abw = k_.TBelegAdressen;
    // The document's deviating record is reused when there is one. A new one needs the document's
    // group and id, which tie it to the document.
    if (abw.isEmpty()) {
        abw.append();
        feld(abw, "BelegGruppeID").setValue(feld(beleg, "GruppeID").value());
        feld(abw, "BelegID").setValue(feld(beleg, "ID").value());
    } else {
        abw.edit();
    }
    feld(abw, "AdresseID").setValue(feld(beleg, "AdresseID").value());
    matchCode(abw).setValue(matchCode(beleg).value());
    if (verschieben) {
        // All six lines are copied as they stand, so text typed into the block by hand moves
        // along, which a fresh read of the address would lose.
        for (int i = 1; i <= 6; ++i)
            zeile(abw, i).setValue(zeile(beleg, i).value());
        feld(abw, "LandIDa").setValue(feld(beleg, "LandIDa").value());
        feld(abw, "LandText").setValue(feld(beleg, "LandText").value());
        for (const char* name : {"ZusatzadressID", "AnprechpartnerID", "AnsprechpartnerZeile"})
            feld(abw, name).clear();
    } else {
        zusatzadressZeilen(abw, zusatz);
        feld(abw, "ZusatzadressID").setValue(feld(zusatz, "ID").asInteger());
    }
    try {
        abw.post();
        return true;
    } catch (const std::exception&) {
        // Without the cancel the failed record would stay open in edit or insert state and count
        // as a pending change.
        abw.cancel();
        ui::showError(verschieben
                          ? QStringLiteral("Fehler beim Verschieben der Belegadresse in "
                                           "die Beleg-Zusatzadresse!")
                          : QStringLiteral("Fehler beim Speichern der Beleg-Zusatzadresse!"));
        return false;
    }
}

// Copies the terms of the address into the document: staff, payment and delivery terms, account,
// currency, price level, discount and tax. Sums are calculated only after the fields that affect
// prices are set.
void AdresseInBeleg::konditionen(Table& adresse, AnschriftZone zone) {
    TDatenModul& dm = k_.dm();
    Table& beleg = k_.TBelege;
    // Setting the tax-free field below could otherwise set off the check box handler in the middle
    // of the transfer.
    const HandlerPause ohneKlick(k_.CheckBoxMwStfreiClick);
    const auto uebernehmen = [&](const char* ziel, const char* quelle) {
        db::Field& f = feld(adresse, quelle);
        // A numeric 0 in the address means nothing assigned and is stored as an empty field, not
        // as 0; texts are copied as they are unless empty.
        if (leer(adresse, quelle) || (f.dataType() != db::FieldType::String && f.asInteger() == 0))
            feld(beleg, ziel).clear();
        else
            feld(beleg, ziel).setValue(f.value());
    };
    // Unlike the field below, this one keeps the document's value when the address names nobody.
    if (feld(adresse, "Mitarbeiter2ID").asInteger() > 0)
        feld(beleg, "Mitarbeiter2ID").setValue(feld(adresse, "Mitarbeiter2ID").asInteger());
    uebernehmen("MitarbeiterID", "MitarbeiterID");
    const int art = feld(beleg, "ArtID").asInteger();
    // Kinds 1 to 8 take the customer fields and 9 to 13 the supplier fields. Any other kind keeps
    // its payment and delivery terms.
    const bool kunde = art >= 1 && art <= 8;
    if (kunde || (art >= 9 && art <= 13)) {
        feld(beleg, "ZahlungsbedingungIDa")
            .setValue(feld(adresse, kunde ? "KundenZahlBedIDa" : "LieferantenZahlBedIDa").value());
        feld(beleg, "LieferbedingungIDa")
            .setValue(
                feld(adresse, kunde ? "KundenLieferBedIDa" : "LieferantenLieferBedIDa").value());
        db::Field& konto = feld(adresse, kunde ? "DebitorenKonto" : "KreditorenKonto");
        // An address without an account leaves the field as SetBelegAdresse cleared it.
        if (konto.asInteger() != 0)
            feld(beleg, "DebKredKonto").setValue(konto.asInteger());
    }
    for (const char* name : {"WaehrungIDa", "SpracheIDa", "PreisStaffel"})
        feld(beleg, name).setValue(feld(adresse, name).value());
    // A negative client setting leaves the choice to the address; otherwise the document's value
    // is not touched here.
    if (dm.Mandant.Rabattdruck < 0)
        feld(beleg, "Rabattdruck").setValue(feld(adresse, "RabatteAufBelegen").asBoolean());
    uebernehmen("TourIDa", "TourIDa");
    feld(beleg, "VorSummenSkonto").setValue(feld(adresse, "VorSummenSkonto").value());
    const double rabatt = feld(adresse, "Rabatt").asFloat();
    // Tiny remainders count as no discount: 0.0005 clears the field, 0.5 is stored.
    if (rabatt > 0.0009)
        feld(beleg, "RabattProzent").setValue(rabatt);
    else
        feld(beleg, "RabattProzent").clear();

    const bool positionen = k_.TBelegPositionen.isOpen() && !k_.TBelegPositionen.isEmpty();
    bool umrechnen = false;
    if (dm.Mandant.UmsatzsteuerSystem != 2) {
        const bool sorvanta = vx::core::switches().EditionSorvanta;
        // The document's price kind must be read before it is overwritten below, or the two could
        // no longer differ.
        const bool belegBrutto = feld(beleg, "Bruttopreise").asBoolean();
        const bool adresseBrutto = feld(adresse, "BruttoPreise").asBoolean();
        // The question makes sense only when positions exist whose prices were entered the other
        // way. The words are put together from halves: "Bru" or "Ne" and "ttopreise".
        if (!sorvanta && positionen && belegBrutto != adresseBrutto) {
            const auto art = [](bool brutto) {
                return brutto ? QStringLiteral("Bru") : QStringLiteral("Ne");
            };
            umrechnen =
                ui::askYesNo(QStringLiteral("Der Beleg hat ") + art(belegBrutto) +
                             QStringLiteral("ttopreise, die Adresse ") + art(adresseBrutto) +
                             QStringLiteral("ttopreise!\rPreise der Positionen umrechnen?"));
        }
        if (!sorvanta)
            feld(beleg, "Bruttopreise").setValue(adresseBrutto);
        const bool frei = feld(adresse, "OhneMehrwertsteuer").asBoolean();
        feld(beleg, "MwStfrei").setValue(frei);
        // The zone is recorded only for a tax-free address; with tax the field is 0 whatever the
        // country.
        feld(beleg, "FiBuZone").setValue(frei ? int(zone) : 0);
    }
    // This follows the address's own terms on purpose of order: ApplyDebitorKonto overwrites the
    // account and payment terms set above with those of the EKVB address.
    if (feld(adresse, "EKVBID").asInteger() > 0) {
        feld(beleg, "EKVBID").setValue(feld(adresse, "EKVBID").asInteger());
        feld(beleg, "EKVBNummer").setValue(feld(adresse, "EKVBNummer").value());
        feld(beleg, "BelegAnEKVB").setValue(true);
        ApplyDebitorKonto();
    }
    // The key fields now show the new address. Passing on their text keeps a later exit from
    // treating it as something the user typed.
    if (eintritt)
        eintritt->adresseGenommen(feld(beleg, "AdresseID").asString(), matchCode(beleg).asString());
    // The answer about converting prices is carried out here, once price kind, discount and tax
    // are settled; a document without positions is not recalculated.
    if (positionen)
        k_.module().summen().KalkBelegSumme(umrechnen, false, true);

    const QString kennungen = feld(adresse, "BelegKennungIDa").asString();
    QChar& zuletzt = k_.module().zustand().BelegKennungZeichen;
    if (!kennungen.isEmpty()) {
        // The address brings marks of its own, so these are applied and the question about the
        // previous mark is skipped.
        if (applyBelegKennung)
            applyBelegKennung(kennungen);
    } else if (!zuletzt.isNull() && feld(beleg, "KennungIDa").asString() == QString(zuletzt)) {
        ui::MessageRequest r;
        r.kind = ui::MessageKind::Warning;
        r.text = QStringLiteral(
                     "Die Belegkennung \"%1\" wurde von der vorherigen Belegadresse "
                     "gesetzt.\rSoll diese entfernt werden?")
                     .arg(zuletzt);
        r.buttons = {DialogResult::Yes, DialogResult::No};
        if (ui::dialogs().message(r) == DialogResult::Yes)
            feld(beleg, "KennungIDa").clear();
    }
}

// Opens the contact persons of the target's address and puts the one chosen into a line of the
// block. With `losgeloest` set, leaving the list without a choice can also remove the present
// contact; SetBelegAdresse passes false, since a freshly written block has none.
void AdresseInBeleg::ChooseAnsprechpartner(Table& ziel, bool losgeloest) {
    const int adresseId = feld(ziel, "AdresseID").asInteger();
    if (adresseId <= 0) {
        ui::showError(QStringLiteral("Wählen Sie zuerst eine Adresse!"));
        return;
    }
    TDatenModul& dm = k_.dm();
    Table& kontakte = *dm.TAnsprechpartner;
    AdressDetails nurAdresse(kontakte, adresseId);
    const std::optional<QString> key =
        catalogue_.pick(QStringLiteral("AnsprechpartnerWaehlen"),
                        {listenOrt, bearbeitet(ziel), adressArgument(adresseId)});
    k_.auswahl.AuswahlAnsprechpartnerID = wahlZahl(key);
    // The list may also be opened just to look. The selection is remembered, but a record that is
    // not being edited is left unchanged.
    if (!bearbeitet(ziel))
        return;
    const int bisher = feld(ziel, "AnsprechpartnerZeile").asInteger();
    if (nurAdresse.findeGewaehlt(key)) {
        feld(ziel, "AnprechpartnerID").setValue(key->toInt());
        const vx::core::MandantDatensatz mandant(*dm.TMandanten, dm.Mandant);
        const QString anredeIDa = feld(kontakte, "AnredeIDa").asString();
        const QString name = feld(kontakte, "Name").asString();
        QString anredeText;
        if (!anredeIDa.isEmpty() && dm.TAnreden && dm.TAnreden->isOpen()) {
            const QVariantList row = dm.TAnreden->lookup(QStringLiteral("IDa"), {anredeIDa},
                                                         QStringLiteral("Anrede;Briefanrede"));
            if (!row.isEmpty()) {
                anredeText = row[0].toString();
                Table& beleg = k_.TBelege;
                // The letter salutation fills the header text only while that is empty, so written
                // text is not lost. The document is tested for editing by itself, because `ziel`
                // may be the deviating address.
                if (mandant.AutoanredeInText() && leer(beleg, "Kopftext") && bearbeitet(beleg))
                    feld(beleg, "Kopftext")
                        .setValue(vx::core::FillNamePlaceholders(name, row[1].toString()));
            }
        }
        const QString text =
            ansprechpartnerText(mandant.TextVorAnsprechpartner(), anredeText, name);
        const AnsprechpartnerPlatz platz =
            ansprechpartnerPlatz(bisher, leer(ziel, "Zeile3"), leer(ziel, "Zeile5"));
        if (platz.zeile == 0) {
            ui::showError(QStringLiteral("Kein Platz für Ansprechpartner im Adressblock!"));
            return;
        }
        if (platz.vierNachFuenf)
            zeile(ziel, 5).setValue(zeile(ziel, 4).value());
        zeile(ziel, platz.zeile).setValue(text);
        // The line number is stored so that a later choice reuses the line and a removal knows
        // which one to empty.
        feld(ziel, "AnsprechpartnerZeile").setValue(platz.zeile);
        return;
    }
    if (!losgeloest || bisher <= 0)
        return;
    if (!ui::askYesNo(QStringLiteral("Ansprechpartner \"%1\" aus Beleganschrift entfernen?")
                          .arg(zeile(ziel, bisher).asString())))
        return;
    if (bisher == 4) {
        zeile(ziel, 4).setValue(zeile(ziel, 5).value());
        zeile(ziel, 5).clear();
    } else {
        zeile(ziel, bisher).clear();
    }
    feld(ziel, "AnsprechpartnerZeile").clear();
    feld(ziel, "AnprechpartnerID").clear();
}

bool AdresseInBeleg::ChooseZusatzadresse(Table& ziel, bool ausBeleg, bool losgeloest) {
    Q_UNUSED(losgeloest);  // the list is always kept to the address the target names
    Table& beleg = k_.TBelege;
    int adresseId = feld(ziel, "AdresseID").asInteger();
    // A deviating address that has no address yet uses the one of the document.
    if (adresseId <= 0)
        adresseId = feld(beleg, "AdresseID").asInteger();
    if (adresseId <= 0) {
        ui::showError(QStringLiteral("Wählen Sie zuerst eine Adresse!"));
        return false;
    }
    Table& zusatz = *k_.dm().TZusatzadressen;
    AdressDetails nurAdresse(zusatz, adresseId);
    QVariantHash args = adressArgument(adresseId);
    // The list receives the id to start from; AbweichendeAdresse sets it from the stored
    // additional address just before the call.
    args.insert(QStringLiteral("zusatzadresseId"), k_.auswahl.AuswahlZusatzadresseID);
    const std::optional<QString> key = catalogue_.pick(QStringLiteral("ZusatzadresseWaehlen"),
                                                       {listenOrt, bearbeitet(ziel), args});
    k_.auswahl.AuswahlZusatzadresseID = wahlZahl(key);
    // Locating the choice also places `zusatz` on it, which the block written below depends on. A
    // record not being edited ends here with the selection merely remembered.
    if (!bearbeitet(ziel) || !nurAdresse.findeGewaehlt(key))
        return false;
    // The additional address belongs to the document's address, so a target without one takes over
    // number and match code as well.
    if (ausBeleg && feld(ziel, "AdresseID").asInteger() <= 0) {
        feld(ziel, "AdresseID").setValue(feld(beleg, "AdresseID").value());
        matchCode(ziel).setValue(matchCode(beleg).value());
    }
    feld(ziel, "ZusatzadressID").setValue(key->toInt());
    zusatzadressZeilen(ziel, zusatz);
    return true;
}

// Takes the account and payment terms from the EKVB address when the document goes to one, else
// from its own address. If there is no number or no such address, the account is cleared and an
// error shown, while the payment terms stay.
void AdresseInBeleg::ApplyDebitorKonto() {
    Table& beleg = k_.TBelege;
    Table& link = k_.TAdressenLink;
    const int ekvb = feld(beleg, "EKVBID").asInteger();
    const int nr = ekvb > 0 && feld(beleg, "BelegAnEKVB").asBoolean()
                       ? ekvb
                       : feld(beleg, "AdresseID").asInteger();
    if (nr > 0) {
        // The link table is used by several methods, so its index and position are restored once
        // the two values have been read.
        const db::ViewGuard zurueck(link);
        link.setIndexName(QString());
        if (link.findKey({nr})) {
            feld(beleg, "DebKredKonto").setValue(feld(link, "DebitorenKonto").asInteger());
            feld(beleg, "ZahlungsbedingungIDa").setValue(feld(link, "KundenZahlBedIDa").value());
            return;
        }
    }
    feld(beleg, "DebKredKonto").clear();
    ui::showError(QStringLiteral("Adresse Nr. %1 konnte nicht zum Setzten der "
                                 "Debitoren-Kontonummer und der Zahlungsbedingung geladen werden!")
                      .arg(nr));
}

bool AdresseInBeleg::ChooseBelegAdresse(const QString& text, int suchIndex, bool erzwingen) {
    return AdresseWaehlen(k_.TBelege, false, text, suchIndex, erzwingen);
}

// Opens the address list near `text` or on `startAdresse` and takes the choice into `ziel`. False
// means that nothing was taken: no list available, no choice, a document not being edited, or a
// note cancelled in SetBelegAdresse.
bool AdresseInBeleg::AdresseWaehlen(Table& ziel, bool abweichend, const QString& text,
                                    int suchIndex, bool erzwingen, int startAdresse) {
    Table& beleg = k_.TBelege;
    Table* adressen = k_.dm().TAdressen;
    if (!adressen || !adressen->isOpen() || !catalogue_.hasPicker(QStringLiteral("AdresseWaehlen")))
        return false;
    // Unless forced, the list stays closed while the document has no id.
    if (!erzwingen && leer(beleg, "ID"))
        return false;
    static const char* const kIndexe[] = {"MatchCodeIdx",  "IDIdx",     "NameIdx",
                                          "LandPlzIdx",    "OrtIdx",    "DebitorenIdx",
                                          "KreditorenIdx", "DoppeltIdx"};
    // The search number is the position in the table above: 0 sorts by match code, 1 by address
    // number. A number out of range keeps the present index, and an unchanged one is not set
    // again.
    if (suchIndex >= 0 && suchIndex < int(std::size(kIndexe)) &&
        adressen->indexName() != QLatin1String(kIndexe[suchIndex]))
        adressen->setIndexName(QLatin1String(kIndexe[suchIndex]));
    // A start address takes precedence over the text. Otherwise index 0 searches by text and the
    // others by number, where text that is no number becomes 0.
    if (startAdresse > 0)
        adressen->locate(QStringLiteral("ID"), {startAdresse});
    else if (suchIndex == 0)
        adressen->findNearest({text});
    else
        adressen->findNearest({text.trimmed().toLongLong()});
    const std::optional<QString> key =
        catalogue_.pick(QStringLiteral("AdresseWaehlen"),
                        {listenOrt, bearbeitet(beleg), {{QStringLiteral("index"), suchIndex}}});
    const int id = wahlZahl(key);
    // The document itself must be in edit state even when the target is its deviating address.
    if (!bearbeitet(beleg) || id <= 0)
        return false;
    // SetBelegAdresse reads the current record, so TAdressen has to stand on the chosen one. If
    // the list left it elsewhere, the filter is lifted, as it could hide the record, and the
    // position is taken from the link table.
    if (feld(*adressen, "ID").asInteger() != id) {
        if (adressen->filtered())
            adressen->setFiltered(false);
        Table& link = k_.TAdressenLink;
        link.setIndexName(QString());
        if (!link.findKey({id}))
            return false;
        adressen->gotoCurrent(link);
    }
    return SetBelegAdresse(ziel, abweichend, true);
}

// An empty result means that the number does not exist, which lets the caller open the list. A
// value means that it was found, with false when the address was then refused by a note.
std::optional<bool> AdresseInBeleg::AdresseNummerNehmen(Table& ziel, bool abweichend,
                                                        const QString& text) {
    Table& link = k_.TAdressenLink;
    if (!link.indexName().isEmpty())
        link.setIndexName(QString());
    if (!link.findKey({text.trimmed().toInt()}))
        return std::nullopt;
    Table& adressen = *k_.dm().TAdressen;
    // A filter could hide the address that was found through the link table, and the jump to it
    // would then fail.
    if (adressen.filtered())
        adressen.setFiltered(false);
    adressen.gotoCurrent(link);
    return SetBelegAdresse(ziel, abweichend, true);
}

bool AdresseInBeleg::MatchCodeNehmen(const QString& text, bool erzwingen) {
    return MatchCodeNehmen(k_.TBelege, false, text, erzwingen);
}

// Takes an address at once when exactly one bears the code, otherwise opens the list near the
// text. With the codes ADAM, BERG, BERG, typing "ADAM" takes it directly, while "BERG" and "BE"
// both open the list.
bool AdresseInBeleg::MatchCodeNehmen(Table& ziel, bool abweichend, const QString& text,
                                     bool erzwingen) {
    Table& adressen = *k_.dm().TAdressen;
    // Equal codes lie next to each other only in this index, and the test of the following record
    // relies on that.
    if (adressen.indexName() != QLatin1String("MatchCodeIdx"))
        adressen.setIndexName(QStringLiteral("MatchCodeIdx"));
    adressen.findNearest({text});
    if (!adressen.eof() && feld(adressen, "MatchCode").asString() == text) {
        // A code two addresses bear is never taken by itself, even typed in full.
        const bool weiter = adressen.next() && !adressen.eof();
        if (!weiter || feld(adressen, "MatchCode").asString() != text) {
            // The look at the next record moved the table on, so it steps back before
            // SetBelegAdresse reads the current one. At the end of the table there was no move to
            // undo.
            if (weiter)
                adressen.prior();
            return SetBelegAdresse(ziel, abweichend, true);
        }
    }
    return AdresseWaehlen(ziel, abweichend, text, 0, erzwingen);
}

// Copies the lot that TArtikelLose currently stands on into the position; the caller places that
// table beforehand.
void AdresseInBeleg::ApplyArtikelLos(bool leeren) {
    Table& position = k_.TBelegPositionen;
    // A position already being edited or inserted is used as it is, so its pending values survive;
    // one that is only displayed is opened first. It is not posted here.
    if (position.state() == db::State::Browse)
        position.edit();
    if (leeren) {
        feld(position, "LosID").clear();
        return;
    }
    AddLosText();
    Table& los = *k_.dm().TArtikelLose;
    feld(position, "Groesse").setValue(feld(los, "Konfektionsgroesse").value());
    feld(position, "LosIDa").setValue(feld(los, "LosIDa").value());
    feld(position, "MHDatum").setValue(feld(los, "MHDatum").value());
}

void AdresseInBeleg::AddLosText() {
    Table& position = k_.TBelegPositionen;
    Table& los = *k_.dm().TArtikelLose;
    db::Field& text = feld(position, "Bezeichnung");
    // Group 9 is passed on as the goods-in note, whose description gets no lot number.
    text.setValue(losBezeichnung(text.asString(), feld(los, "Bezeichnung").asString(),
                                 feld(los, "LosIDa").asString(),
                                 feld(position, "BelegGruppeID").asInteger() == 9));
}

// Rewrites the block of a booked document from the present address data. Terms, prices and the
// stored zone are not touched, but the contact person and additional address are reset along with
// the old lines. The link table serves as source, so TAdressen keeps its position.
void AdresseInBeleg::BelegAnschriftErneuern() {
    if (!ui::askYesNo(QStringLiteral("Der Beleg wurde bereits gebucht!\rSoll die Anschrift aus "
                                     "den Adressen neu übernommen werden?")))
        return;
    Table& beleg = k_.TBelege;
    Table& link = k_.TAdressenLink;
    if (!link.indexName().isEmpty())
        link.setIndexName(QString());
    const int nr = feld(beleg, "AdresseID").asInteger();
    if (nr <= 0) {
        ui::showError(QStringLiteral("Dem Beleg ist keine Adresse zugewiesen!"));
        return;
    }
    if (!link.findKey({nr})) {
        ui::showError(QStringLiteral("Adresse Nummer %1 nicht gefunden!").arg(nr));
        return;
    }
    // A document on screen only is saved with its new lines; one being edited keeps them for
    // its own save.
    const bool speichern = !bearbeitet(beleg);
    if (speichern)
        beleg.edit();
    const AnschriftZone zone = SetBeleganschrift(beleg, link, true);
    // The booked zone stays as it is, so a block that now lies in another zone is only reported.
    // With tax the zone plays no part and is not compared.
    if (feld(beleg, "MwStfrei").asBoolean() && int(zone) != feld(beleg, "FiBuZone").asInteger())
        ui::showWarning(QStringLiteral("Die neue Anschrift gehört einer anderen Fibu-Zone an!"));
    if (speichern)
        beleg.post();
}

// Shows the bank details of the document's address and stores the one chosen. False is returned
// only when the field could be edited and nothing was picked; a missing address or a view for
// reading gives true.
bool AdresseInBeleg::BankverbindungWaehlen() {
    Table& beleg = k_.TBelege;
    const int adresseId = feld(beleg, "AdresseID").asInteger();
    if (adresseId <= 0) {
        ui::showError(QStringLiteral("Wählen Sie zuerst eine Adresse aus!"));
        return true;
    }
    Table& bank = *k_.dm().TBankverbindungen;
    const bool offen = bank.isOpen();
    if (!offen)
        bank.open();
    // Closes the table again only if it was opened here. It is declared before the range guard and
    // so destroyed after it, which lets the guard restore the view while the table is still open.
    struct Schliessen {
        Table& t;
        bool offen;
        ~Schliessen() {
            if (!offen)
                t.close();
        }
    } schliessen{bank, offen};
    AdressDetails nurAdresse(bank, adresseId);
    // From status 4 on the bank details can only be viewed, even while the document is being
    // edited.
    const bool editierbar = bearbeitet(beleg) && feld(beleg, "Status").asInteger() < 4;
    const int gespeichert = feld(beleg, "BankverbindungID").asInteger();
    // The search runs within this address's range, so a stored entry belonging to another address
    // counts as not found. When found, the list opens on it.
    if (gespeichert > 0 && !bank.locate(QStringLiteral("ID"), {gespeichert})) {
        if (!editierbar) {
            ui::showError(QStringLiteral("Die hinterlegte Bankverbindung wurde nicht gefunden!"));
            return true;
        }
        ui::showError(
            QStringLiteral("Die hinterlegte Bankverbindung wurde nicht gefunden, der "
                           "Verweis wird gelöscht!"));
        // The dead reference is removed and the list still opens, so a replacement can be chosen
        // right away.
        feld(beleg, "BankverbindungID").clear();
    }
    const std::optional<QString> key =
        catalogue_.pick(QStringLiteral("BankverbindungWaehlen"),
                        {listenOrt, editierbar, adressArgument(adresseId)});
    if (!editierbar)
        return true;
    if (wahlZahl(key) <= 0)
        return false;
    feld(beleg, "BankverbindungID").setValue(key->toInt());
    return true;
}

// Asks for bank details where the payment terms call for them and none are stored. Each path
// returns true, even when the list is left without a choice.
bool AdresseInBeleg::CheckBankverbindung() {
    TDatenModul& dm = k_.dm();
    Table& beleg = k_.TBelege;
    const int gruppe = feld(beleg, "GruppeID").asInteger();
    // Only groups -5 to 5 are looked at, and only without a bank entry but with payment terms to
    // judge by.
    if (gruppe <= -6 || gruppe >= 6 || feld(beleg, "BankverbindungID").asInteger() != 0 ||
        leer(beleg, "ZahlungsbedingungIDa"))
        return true;
    if (dm.Mandant.BelegBankZuweisen < 1 && dm.Mandant.BelegKKZuweisen < 1)
        return true;
    const QString code = feld(beleg, "ZahlungsbedingungIDa").asString();
    const QVariantList row = dm.TZahlungsbedingungen->lookup(QStringLiteral("IDa"), {code},
                                                             QStringLiteral("Bankeinzug"));
    // Terms that no longer exist are reported and taken out of the document, since nothing can be
    // derived from them.
    if (row.isEmpty()) {
        vx::core::ReportError(QStringLiteral("CheckBankverbindung"), QStringLiteral("FormBeleg"),
                              QStringLiteral("Die Zahlungbedingung \"%1\" wurde nicht gefunden "
                                             "und wird aus dem Beleg entfernt")
                                  .arg(code),
                              true);
        feld(beleg, "ZahlungsbedingungIDa").clear();
        return true;
    }
    const int einzug = row[0].toInt();
    // Collection kind 1 uses the bank setting and 2 the KK setting; others give 0. Only a value
    // above 1 opens the list: kind 2 with a KK setting of 2 does, with a setting of 1 it does not.
    const int wert = einzug == 1   ? dm.Mandant.BelegBankZuweisen
                     : einzug == 2 ? dm.Mandant.BelegKKZuweisen
                                   : 0;
    if (wert > 1)
        BankverbindungWaehlen();
    return true;
}

}  // namespace vx::beleg
