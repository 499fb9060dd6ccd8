#include "printforms/printing/BelegDruck.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"
#include "printforms/PrintDefinitions.h"
#include "printforms/printing/DocumentPrinting.h"

namespace vx::printforms {

namespace {

constexpr int kPdfSlot = 8;

QVariant lookupOne(db::Table& table, const QVariant& id, const char* field) {
    const QVariantList v = table.lookup(QStringLiteral("ID"), {id}, QString::fromLatin1(field));
    return v.value(0);
}

// What decides whether an entry of a print definition applies to the document TBelege stands
// on: the client's and the address's invoice-copy defaults and the address's print options.
struct EintragsRegel {
    bool mandantKopie = false;
    bool adresseKopie = false;
    QString options;
};

EintragsRegel eintragsRegel(TDatenModul& dm) {
    const QVariant adresse = dm.TBelege->fieldByName(QStringLiteral("AdresseID")).value();
    PrintOptionTables tables;
    tables.belege = dm.TBelege;
    tables.belegAdressen = dm.TBelegAdressen;
    tables.laender = dm.TLaender;
    tables.lieferbedingungen = dm.TLieferbedingungen;
    return {
        lookupOne(*dm.TMandanten, dm.Mandant.ID, "RechnungsKopie").toBool(),
        lookupOne(*dm.TAdressen, adresse, "RechnungsKopie").toBool(),
        CollectPrintOptions(lookupOne(*dm.TAdressen, adresse, "DruckOptionen").toString(), tables)};
}

bool eintragAktiv(const EintragsRegel& r, db::Table& entries) {
    DruckEintrag e;
    e.inaktiv = entries.fieldByName(QStringLiteral("Inaktiv")).asBoolean();
    e.rechnungsKopie = entries.fieldByName(QStringLiteral("RechnungsKopie")).asBoolean();
    e.optionIDa = entries.fieldByName(QStringLiteral("OptionIDa")).asString();
    return IsDruckPositionActive(e, r.mandantKopie, r.adresseKopie, r.options);
}

// The engine as the runner's print routines reach it: the form TFormulare stands on, printed
// on a slot of the program's channel.
class FormularDruckDienst final : public documents::FormularDruck {
public:
    FormularDruckDienst(TDatenModul& dm, DocumentPrinting& printing)
        : dm_(dm), printing_(printing) {}

    int AusgabeKanal() const override { return int(printing_.engine().Ausgabe); }
    // The engine prints a form whole; the piecewise mode of label runs has no meaning here.
    bool PrintCurrentForm(int slot, int) override {
        return printing_.PrintFormular(*dm_.TFormulare, slot);
    }
    bool GetAlternativFormular(const QString& formular, int slot) override {
        // The message of a missing form names the definition; the entry is not handed in.
        const QString definition = dm_.TDruck->fieldByName(QStringLiteral("IDa")).asString();
        return printforms::GetAlternativFormular(*dm_.TFormulare, formular, definition, [&] {
            return printing_.PrintFormular(*dm_.TFormulare, slot);
        });
    }
    bool IsDruckPositionActive(db::Table& eintrag) override {
        return eintragAktiv(eintragsRegel(dm_), eintrag);
    }
    // Without the print dialog's entry list nothing was ticked away.
    bool EintragAngehakt(int) override { return true; }

private:
    TDatenModul& dm_;
    DocumentPrinting& printing_;
};

}  // namespace

void BelegDruck::BelegDrucken(const documents::BelegDaten&) {
    BelegAusgeben(0);
}

bool BelegDruck::BelegAusgeben(int kanal) {
    db::Table& beleg = *dm_.TBelege;
    if (!beleg.isOpen() || beleg.isEmpty() || beleg.fieldByName(QStringLiteral("ID")).isNull())
        return false;
    const std::unique_ptr<db::Table> form = printing_.belegFormular();
    if (!form)
        return false;
    const int kind = beleg.fieldByName(QStringLiteral("ArtID")).asInteger();
    const QString definition =
        lookupOne(*dm_.TMandanten, dm_.Mandant.ID, qPrintable(QStringLiteral("Druck%1").arg(kind)))
            .toString();
    if (!definition.isEmpty() &&
        !dm_.TDruck->lookup(QStringLiteral("IDa"), {definition}, QStringLiteral("IDa"))
             .value(0)
             .isValid()) {
        ui::showError(QStringLiteral("Druckdefinition \"") + definition +
                      QStringLiteral("\" nicht gefunden!"));
        return false;
    }
    const QVariant job = jobAnlegen(kanal, form->fieldByName(QStringLiteral("IDa")).asString());
    const bool printed = definition.isEmpty()
                             ? printing_.PrintFormular(*form, kanal == 2 ? kPdfSlot : 1)
                             : definitionDrucken(definition, *form, kanal);
    if (printed)
        gedrucktSetzen(kanal);
    else
        jobGescheitert(job);
    return printed;
}

QVariant BelegDruck::jobAnlegen(int kanal, const QString& formular) {
    db::Table& beleg = *dm_.TBelege;
    db::Table& jobs = *dm_.TDruckJob;
    if (!jobs.isOpen())
        return {};
    // The group, not the kind: the log names and letters documents by their group.
    const std::pair<const char*, QVariant> values[] = {
        {"LinkTable", 30},
        {"LinkID", beleg.fieldByName(QStringLiteral("ID")).value()},
        {"LinkIDa", QStringLiteral("X")},
        {"LinkGruppeID", beleg.fieldByName(QStringLiteral("GruppeID")).value()},
        {"LinkBarcode", -1},
        {"DruckArt", kanal},
        {"FormularID", 1},
        {"FormularIDa", formular},
        {"AdresseID", beleg.fieldByName(QStringLiteral("AdresseID")).value()}};
    jobs.append();
    for (const auto& [name, value] : values)
        jobs.fieldByName(QString::fromLatin1(name)).setValue(value);
    jobs.post();
    return jobs.fieldByName(QStringLiteral("ID")).value();
}

void BelegDruck::jobGescheitert(const QVariant& job) {
    db::Table& jobs = *dm_.TDruckJob;
    if (job.isNull() || !job.isValid() || !jobs.locate(QStringLiteral("ID"), {job}))
        return;
    jobs.edit();
    jobs.fieldByName(QStringLiteral("ErrorCode")).setValue(50);
    jobs.post();
}

bool BelegDruck::definitionDrucken(const QString& definition, db::Table& form, int kanal) {
    const EintragsRegel regel = eintragsRegel(dm_);
    const std::unique_ptr<db::Table> entries = ownCursor(*dm_.TDruckPositionen);
    entries->setIndexName(QStringLiteral("DruckIdx"));
    entries->setRange({definition}, {definition});
    const auto entryText = [&entries](const char* name) {
        return entries->fieldByName(QString::fromLatin1(name)).asString();
    };
    const auto printEntry = [&](int slot) {
        return GetAlternativFormular(form, entryText("FormularIDa"), entryText("Bezeichnung"),
                                     [&] { return printing_.PrintFormular(form, slot); });
    };
    if (kanal == 2) {
        // The PDF goes out once, with the form of the definition's PDF entry when it has one.
        CheckPruefFormular(*entries, form, kPdfSlot);
        return entries->eof() ? printing_.PrintFormular(form, kPdfSlot) : printEntry(kPdfSlot);
    }
    bool printed = false;
    for (entries->first(); !entries->eof(); entries->next()) {
        if (!eintragAktiv(regel, *entries))
            continue;
        printed = printEntry(entries->fieldByName(QStringLiteral("Drucker")).asInteger());
        if (!printed)
            break;
    }
    return printed;
}

void BelegDruck::gedrucktSetzen(int kanal) {
    db::Table& beleg = *dm_.TBelege;
    if (beleg.fieldByName(QStringLiteral("Status")).asInteger() >= 2)
        return;
    if (kanal == 2) {
        const TDatenModulIni* ini = DatenModulIni();
        const int mode = ini ? ini->Belege.PDFSetztGedruckt : 1;
        if (mode != 1 &&
            (mode != 2 || !ui::askYesNo(QStringLiteral("Beleg auf \"gedruckt\" setzen?"))))
            return;
    }
    beleg.edit();
    try {
        beleg.fieldByName(QStringLiteral("Status")).setValue(2);
        beleg.post();
    } catch (...) {
        // The document stays as it was; the print itself has run.
        beleg.cancel();
        throw;
    }
}

std::unique_ptr<documents::DruckDienst> makeDruckDienst(TDatenModul& dm,
                                                        DocumentPrinting& printing) {
    return std::make_unique<BelegDruck>(dm, printing);
}

std::unique_ptr<documents::FormularDruck> makeFormularDruck(TDatenModul& dm,
                                                            DocumentPrinting& printing) {
    return std::make_unique<FormularDruckDienst>(dm, printing);
}

}  // namespace vx::printforms
