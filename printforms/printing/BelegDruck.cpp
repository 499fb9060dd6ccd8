#include "printforms/printing/BelegDruck.h"

#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"
#include "printforms/PrintDefinitions.h"
#include "printforms/engine/EngineState.h"
#include "printforms/printing/DocumentPrinting.h"
#include "printforms/values/AddressLines.h"

#include <QScopeGuard>

namespace vx::printforms {

namespace {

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

EintragsRegel adressRegel(TDatenModul& dm, int adresse) {
    const QString land = lookupOne(*dm.TAdressen, adresse, "LandIDa").toString();
    return {lookupOne(*dm.TMandanten, dm.Mandant.ID, "RechnungsKopie").toBool(),
            lookupOne(*dm.TAdressen, adresse, "RechnungsKopie").toBool(),
            AddCountryPrintOption(lookupOne(*dm.TAdressen, adresse, "DruckOptionen").toString(),
                                  dm.TLaender, land)};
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
        // A letter to an address prints what its print dialog ticked, or what its address asks.
        const DocumentPrinting::LetterEntries& brief = printing_.letterEntries();
        if (brief.adresseId > 0) {
            if (brief.ticked)
                return brief.ticked->contains(
                    eintrag.fieldByName(QStringLiteral("Position")).asInteger());
            return eintragAktiv(adressRegel(dm_, brief.adresseId), eintrag);
        }
        return eintragAktiv(eintragsRegel(dm_), eintrag);
    }
    // Without the print dialog's entry list nothing was ticked away.
    bool EintragAngehakt(int) override { return true; }

private:
    TDatenModul& dm_;
    DocumentPrinting& printing_;
};

// The engine as a print definition's run reaches it for one document: the document's form, or
// an entry's own, on a slot of the document's channel.
class BelegFormularDruck final : public documents::FormularDruck {
public:
    // `angehakt`: the positions of the entries the print dialog left ticked; nullptr: the
    // entry rule decides.
    BelegFormularDruck(DocumentPrinting& printing, db::Table& form, db::Table& eintraege,
                       EintragsRegel regel, int kanal, const QList<int>* angehakt)
        : printing_(printing),
          form_(form),
          eintraege_(eintraege),
          regel_(std::move(regel)),
          kanal_(kanal),
          angehakt_(angehakt) {}

    // The form and the name of the channel's entry, whose form the channel's output uses.
    void setKanalEintrag(const QString& formular, const QString& name) {
        kanalEintrag_ = true;
        kanalFormular_ = formular;
        kanalName_ = name;
    }

    int AusgabeKanal() const override { return kanal_; }
    bool PrintCurrentForm(int slot, int) override {
        if (!kanalEintrag_)
            return drucken(slot);
        return printforms::GetAlternativFormular(form_, kanalFormular_, kanalName_,
                                                 [&] { return drucken(slot); });
    }
    bool GetAlternativFormular(const QString& formular, int slot) override {
        return printforms::GetAlternativFormular(
            form_, formular, eintraege_.fieldByName(QStringLiteral("Bezeichnung")).asString(),
            [&] { return drucken(slot); });
    }
    bool IsDruckPositionActive(db::Table& eintrag) override {
        if (angehakt_)
            return angehakt_->contains(eintrag.fieldByName(QStringLiteral("Position")).asInteger());
        return eintragAktiv(regel_, eintrag);
    }
    // The dialog's ticks are read by the entry's position above.
    bool EintragAngehakt(int) override { return true; }
    // Whether anything came out: a definition none of whose entries applies prints nothing.
    bool gedruckt() const { return gedruckt_; }

private:
    bool drucken(int slot) {
        const bool ok = printing_.PrintDefinitionEntry(form_, slot, eintraege_);
        gedruckt_ = gedruckt_ || ok;
        return ok;
    }

    DocumentPrinting& printing_;
    db::Table& form_;
    db::Table& eintraege_;
    EintragsRegel regel_;
    int kanal_;
    const QList<int>* angehakt_;
    bool kanalEintrag_ = false;
    QString kanalFormular_, kanalName_;
    bool gedruckt_ = false;
};

// The engine of the job-bag runs: the current form on a slot; an entry applies by its rule,
// or by the ticks of the bag run's print dialog in the entries' order.
class TaschenFormularDruck final : public documents::FormularDruck {
public:
    TaschenFormularDruck(TDatenModul& dm, DocumentPrinting& printing, const QList<bool>& haken)
        : dm_(dm), printing_(printing), haken_(haken) {}

    int AusgabeKanal() const override { return int(printing_.engine().Ausgabe); }
    bool PrintCurrentForm(int slot, int) override {
        return printing_.PrintFormular(*dm_.TFormulare, slot);
    }
    bool GetAlternativFormular(const QString&, int slot) override {
        return PrintCurrentForm(slot, 0);
    }
    bool IsDruckPositionActive(db::Table& eintrag) override {
        return eintragAktiv(eintragsRegel(dm_), eintrag);
    }
    bool EintragAngehakt(int nummer) override { return haken_.value(nummer, false); }

private:
    TDatenModul& dm_;
    DocumentPrinting& printing_;
    const QList<bool>& haken_;
};

}  // namespace

documents::FormularDruck& BelegDruck::taschenDruck() {
    if (!taschen_)
        taschen_ = std::make_unique<TaschenFormularDruck>(dm_, printing_, taschenHaken_);
    return *taschen_;
}

bool BelegDruck::taschenDrucken(const QString& titel, int aktion, const QString& formular,
                                const QString& druck, beleg::OutputContext& ctx) {
    batch::BatchRunner& runner = runner_ ? *runner_ : batch::runner();
    if (!runner.isRegistered(aktion) || runner.isRunning())
        return DruckMotor::taschenDrucken(titel, aktion, formular, druck, ctx);
    if (!dm_.TDruck->locate(QStringLiteral("IDa"), {druck})) {
        ui::showError(QStringLiteral("Druckdefinition  \"") + druck +
                      QStringLiteral("\" nicht gefunden!"));
        return false;
    }
    // The entries ticked in the bag's print dialog, by their place in the definition.
    const QList<int>* angehakt = ctx.MitDruckDialog && gewaehlt_ && gewaehlt_->druck == druck
                                     ? &gewaehlt_->eintraege
                                     : nullptr;
    taschenHaken_.clear();
    if (angehakt) {
        const std::unique_ptr<db::Table> entries = ownCursor(*dm_.TDruckPositionen);
        entries->setIndexName(QStringLiteral("DruckIdx"));
        entries->setRange({druck}, {druck});
        for (entries->first(); !entries->eof(); entries->next())
            taschenHaken_ << angehakt->contains(
                entries->fieldByName(QStringLiteral("Position")).asInteger());
    }
    if (!runner.SetAktion(qint16(aktion)))
        return false;
    runner.SetHeadline(titel);
    runner.state().UseCheckList = angehakt != nullptr;
    runner.Execute();
    return runner.state().JobOk;
}

bool BelegDruck::RunDruckDefinition(const QString& formular, const QString& druck,
                                    beleg::OutputContext& ctx) {
    db::Table& beleg = *dm_.TBelege;
    if (!beleg.isOpen() || beleg.isEmpty() || druck.isEmpty())
        return false;
    std::unique_ptr<db::Table> form = ownCursor(*dm_.TFormulare);
    if (!form->locate(QStringLiteral("IDa"), {formular})) {
        ui::showError(QStringLiteral("Formular \"") + formular +
                      QStringLiteral("\" nicht gefunden!"));
        return false;
    }
    // The entries ticked in the print dialog, when it came before this run.
    const QList<int>* angehakt = ctx.MitDruckDialog && gewaehlt_ && gewaehlt_->druck == druck
                                     ? &gewaehlt_->eintraege
                                     : nullptr;
    // What the output dialog chose goes to the form's conditions of this run.
    EngineState& e = printing_.engine();
    const bool empfaenger = ctx.AusgabeArt > 0 && ctx.VerteilerDruck;
    if (ctx.AusgabeArt > 0) {
        e.AGBMitschicken = ctx.AGBMitschicken;
        e.ManualChoices = ctx.ManualChoices;
    }
    // A distribution entry goes to its own recipient, whose lines the lookup loaded; the
    // document's own address is someone else's.
    if (empfaenger) {
        e.FaxNummer = ctx.AusgabeEmpfaenger;
        e.FaxNummerBekannt = true;
        e.AdressZeilen = ctx.AdressZeilen;
        e.AdressLandText = ctx.AdressLandText;
        e.AdressZeilenGeladen = true;
    }
    // Also a run that never started leaves no recipient for the next print.
    const auto vorbei = qScopeGuard([&e, empfaenger] {
        if (!empfaenger)
            return;
        e.FaxNummer.clear();
        e.FaxNummerBekannt = false;
        e.AdressZeilenGeladen = false;
    });
    return definitionDrucken(druck, *form, ctx.AusgabeArt, angehakt);
}

bool BelegDruck::druckDialog(const QString& ueberschrift, QString& formular, QString& druck) {
    gewaehlt_.reset();
    if (!dialog_)
        return true;
    const EintragsRegel regel = eintragsRegel(dm_);
    gewaehlt_ = dialog_(ueberschrift, formular, druck,
                        [&regel](db::Table& eintrag) { return eintragAktiv(regel, eintrag); });
    if (!gewaehlt_)
        return false;
    if (!formular.isEmpty() && !gewaehlt_->formular.isEmpty())
        formular = gewaehlt_->formular;
    if (!gewaehlt_->druck.isEmpty())
        druck = gewaehlt_->druck;
    gewaehlt_->druck = druck;
    return true;
}

std::array<QString, 6> BelegDruck::empfaengerZeilen(int adresseId, QString& landText) {
    landText.clear();
    db::Table* adressen = dm_.TAdressenLink;
    if (!adressen || !adressen->isOpen() || !adressen->locate(QStringLiteral("ID"), {adresseId}))
        return {};
    AddressSources s;
    s.adressen = adressen;
    s.anreden = dm_.TAnreden;
    s.laender = dm_.TLaender;
    s.clientCountry = dm_.Mandant.LandIDa;
    const RecipientLines lines = LoadMandantAddress(s, true);
    landText = lines.landText;
    return lines.zeilen;
}

bool BelegDruck::laufSichtbar() const {
    return (runner_ ? *runner_ : batch::runner()).isRunning();
}

bool BelegDruck::definitionDrucken(const QString& definition, db::Table& form, int kanal,
                                   const QList<int>* angehakt) {
    const std::unique_ptr<db::Table> entries = ownCursor(*dm_.TDruckPositionen);
    entries->setIndexName(QStringLiteral("DruckIdx"));
    entries->setRange({definition}, {definition});
    const auto entryText = [&entries](const char* name) {
        return entries->fieldByName(QString::fromLatin1(name)).asString();
    };
    BelegFormularDruck druck(printing_, form, *entries, eintragsRegel(dm_), kanal, angehakt);
    // Fax, PDF and mail go out once, with the form of the definition's entry for their slot
    // when it has one.
    if (kanal > 0) {
        CheckPruefFormular(*entries, form, 10 - kanal);
        if (!entries->eof())
            druck.setKanalEintrag(entryText("FormularIDa"), entryText("Bezeichnung"));
    }
    if (lauf_)
        return lauf_(*entries, druck) && druck.gedruckt();
    if (kanal > 0)
        return druck.PrintCurrentForm(10 - kanal, 0);
    bool printed = false;
    for (entries->first(); !entries->eof(); entries->next()) {
        if (!druck.IsDruckPositionActive(*entries))
            continue;
        printed = druck.GetAlternativFormular(
            entryText("FormularIDa"), entries->fieldByName(QStringLiteral("Drucker")).asInteger());
        if (!printed)
            break;
    }
    return printed;
}

std::function<bool(db::Table& eintrag)> adressEintragsRegel(TDatenModul& dm, int adresseId) {
    return [regel = adressRegel(dm, adresseId)](db::Table& eintrag) {
        return eintragAktiv(regel, eintrag);
    };
}

std::unique_ptr<documents::FormularDruck> makeFormularDruck(TDatenModul& dm,
                                                            DocumentPrinting& printing) {
    return std::make_unique<FormularDruckDienst>(dm, printing);
}

}  // namespace vx::printforms
