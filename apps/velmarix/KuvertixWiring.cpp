/*
 * Builds the callbacks through which the mail hand-off reaches the forms, the recipient lookup,
 * printing, the batch runner and the keyword rules. makeKuvertixModul gives a client's module the
 * means to build this set, together with its settings checks. A print goes out at once or as a job
 * of the runner, depending on the headline that laufZeigen sets around the hand-off. The callbacks
 * keep the data module by reference and the printing and keyword objects by plain pointer, so
 * those must outlive them.
 */
#include "apps/velmarix/KuvertixWiring.h"

#include "addresses/keywords/KeywordRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/TDatenModulIni.h"
#include "document_editor/AusgabeEmpfaenger.h"
#include "document_editor/forms/TDlgFaxPdf.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/TDlgSelect.h"
#include "printforms/engine/EngineState.h"
#include "printforms/printing/DocumentPrinting.h"
#include "printforms/printing/PrintJobs.h"
#include "shipping/mail/KuvertixDienste.h"
#include "shipping/mail/TDatenModulKuvertix.h"
#include "shipping/mail/forms/KuvertixRegistration.h"

#include <QScopeGuard>
#include <memory>
#include <optional>

namespace vx::app {

namespace {

// The printer slot of the mail channel.
constexpr int kMailSlot = 7;

// A cursor of its own on the client's forms, so that no window's position moves.
std::unique_ptr<db::Table> formCursor(TDatenModul& dm) {
    // Folder and table name come from the client's own form table, so the cursor reads the same
    // forms. The caller owns it and may move it freely.
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(dm.TFormulare->folder());
    t->setTableName(dm.TFormulare->tableName());
    t->open();
    return t;
}

// The recipient lookup of the document output, with its output dialog in mail mode.
std::optional<QString> empfaengerSuchen(TDatenModul& dm,
                                        const shipping::mail::EmpfaengerFrage& frage,
                                        QString& formular) {
    // The form names are read through a new cursor each time the window asks, whatever number it
    // passes.
    FaxPdfFenster fenster([&dm](int) {
        QStringList namen;
        const std::unique_ptr<db::Table> t = formCursor(dm);
        for (t->first(); !t->eof(); t->next())
            namen << t->fieldByName(QStringLiteral("IDa")).asString();
        return namen;
    });
    // Carries data both ways: the lookup gets it here, and its outcome is read from Weiter and
    // AusgabeEmpfaenger below. It must therefore live as long as the lookup.
    beleg::OutputContext ctx;
    ctx.AusgabeArt = 3;
    beleg::EmpfaengerDienste dienste;
    dienste.dialog = &fenster;
    dienste.adresseText = [&dm](int id) {
        return dm.TAdressen->lookup(QStringLiteral("ID"), {id}, QStringLiteral("Name1"))
            .value(0)
            .toString();
    };
    beleg::AusgabeEmpfaenger lookup(dm, ctx, std::move(dienste));
    // A shipment mail without a document, or one whose document is not the current one, must not
    // go to the current document's association.
    db::Table& b = *dm.TBelege;
    // The order matters, because fields are read only once the table is known to be open and not
    // empty. A mail for document 120 of group 4 while the table stands on 121 of that group counts
    // as one without a document.
    lookup.ohneBeleg =
        frage.belegId <= 0 || !b.isOpen() || b.isEmpty() ||
        b.fieldByName(QStringLiteral("GruppeID")).asInteger() != frage.belegGruppeId ||
        b.fieldByName(QStringLiteral("ID")).asInteger() != frage.belegId;
    lookup.LoadFaxEMailAdresse(frage.adresseId, frage.ansprechpartnerId, formular, frage.modus,
                               frage.formularArt, false, false);
    // No value means that the output was broken off, which differs from an empty recipient text.
    if (!ctx.Weiter)
        return std::nullopt;
    return ctx.AusgabeEmpfaenger;
}

}  // namespace

shipping::mail::KuvertixDienste kuvertixDienste(TDatenModul& dm,
                                                printforms::DocumentPrinting* printing,
                                                addresses::KeywordRules* keywords) {
    // Without printing or keywords the matching callback stays as systemKuvertixStart gave it.
    shipping::mail::KuvertixDienste d = shipping::mail::systemKuvertixStart();
    d.empfaenger = [&dm](const shipping::mail::EmpfaengerFrage& frage, QString& formular) {
        return empfaengerSuchen(dm, frage, formular);
    };
    // An empty name and an unknown form give no value, while a form whose text is empty gives an
    // empty string.
    d.formularText = [&dm](const QString& formular) -> std::optional<QString> {
        if (formular.isEmpty())
            return std::nullopt;
        const std::unique_ptr<db::Table> t = formCursor(dm);
        if (!t->locate(QStringLiteral("IDa"), {formular}))
            return std::nullopt;
        return t->fieldByName(QStringLiteral("Formular")).asString();
    };
    // The runner's headline while the hand-off wants its window for the print; none inside a
    // running job, where the form prints at once.
    auto titel = std::make_shared<std::optional<QString>>();
    if (printing) {
        d.drucken = [&dm, printing, titel](const QString& formular, int jobId, const QString& email,
                                           const shipping::mail::MailAnlass&) {
            // Tests that the form exists before the engine's state is touched.
            const std::unique_ptr<db::Table> t = formCursor(dm);
            if (!t->locate(QStringLiteral("IDa"), {formular}))
                return false;
            printforms::EngineState& e = printing->engine();
            // Set ahead of both ways of printing, as the choice between them follows below.
            // FaxNummer carries the mail address here.
            e.Ausgabe = printforms::AusgabeModus::Kuvertix;
            e.TextFileMode = true;
            e.KuvertixJobNr = jobId;
            e.FaxNummer = email;
            e.FaxNummerBekannt = true;
            // The mail goes out once on the mail channel's slot.
            if (!*titel)
                return printing->PrintFormular(*t, kMailSlot);
            // Else as the runner's job that prints the form the client's form table stands on,
            // which is back on its record afterwards.
            batch::BatchRunner& runner = batch::runner();
            db::Table& forms = *dm.TFormulare;
            const db::ViewGuard view(forms);
            // A range or filter left on the client's form table could hide the form from locate.
            forms.cancelRange();
            forms.setFiltered(false);
            if (!forms.locate(QStringLiteral("IDa"), {formular}) ||
                !runner.SetAktion(printforms::kAktionFormularEinmal))
                return false;
            runner.state().PrinterSlot = kMailSlot;
            runner.SetHeadline(**titel);
            runner.Execute();
            return runner.state().JobOk;
        };
    }
    d.laufSichtbar = [] { return batch::runner().isRunning(); };
    // The headline counts only while lauf runs. The guard clears it also when lauf throws, so that
    // a later print without a window goes out at once again.
    d.laufZeigen = [titel](const QString& text, const std::function<bool()>& lauf) {
        *titel = text;
        const auto fertig = qScopeGuard([&titel] { titel->reset(); });
        return lauf();
    };
    d.auswahl = [](const QString& headline, const QStringList& buttons, const QStringList& texts) {
        return ui::selectChoiceIndex({headline, buttons, texts});
    };
    if (keywords)
        d.stichwort = [keywords](int adresse, const QString& text) {
            keywords->FindStichwort(adresse, text);
        };
    return d;
}

std::unique_ptr<shipping::mail::KuvertixModul> makeKuvertixModul(
    TDatenModul& dm, printforms::DocumentPrinting* printing, addresses::KeywordRules* keywords) {
    auto m = std::make_unique<shipping::mail::KuvertixModul>();
    m->dm = [&dm] { return &dm; };
    m->aktiv = [] {
        // The settings are fetched at each call, so a change takes effect without building the
        // module anew. Missing settings count as inactive.
        const TDatenModulIni* ini = DatenModulIni();
        return ini && ini->KuvertixVerzeichnisOK;
    };
    // Each call builds a new set with a headline of its own, so laufZeigen affects only the
    // drucken of the same set.
    m->dienste = [&dm, printing, keywords] { return kuvertixDienste(dm, printing, keywords); };
    m->autoStart = [] {
        const TDatenModulIni* ini = DatenModulIni();
        return ini && ini->KuvertixAuftrag;
    };
    m->einrichtung = &shipping::mail::ShowKuvertixSetup;
    return m;
}

}  // namespace vx::app
