// The editor's output: the print, fax and PDF buttons, the print and booking chosen when
// saving, and the dialogs the output shows, over the print service of the run.
#include "document_editor/forms/TFormBeleg.h"

#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/records/OwnCursor.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/AusgabeDruck.h"
#include "document_editor/AusgabeEmpfaenger.h"
#include "document_editor/AusgabeWahl.h"
#include "document_editor/forms/TDlgDruck.h"
#include "document_editor/forms/TDlgFaxPdf.h"
#include "documents/BelegTexte.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>

using vx::documents::feld;

namespace {

// The editor's output as booking, the document list and its group print reach it; each call
// first takes the engine of the run.
class AusgabeDienst final : public vx::documents::DruckDienst {
public:
    AusgabeDienst(vx::beleg::BelegAusgabe& ausgabe, vx::beleg::AusgabeDruck& druck,
                  vx::beleg::OutputContext& ctx)
        : ausgabe_(ausgabe), druck_(druck), ctx_(ctx) {}
    std::function<bool()> mitMotor;

    // Opens the print definitions when booking's print found its definition missing; absent:
    // the message alone.
    std::function<void()> druckEinrichten;

    // Booking needs the print first: a definition that is missing is opened for setting up.
    void BelegDrucken(const vx::documents::BelegDaten&) override {
        if (!mitMotor || !mitMotor()) {
            vx::ui::showError(QStringLiteral("Der Belegdruck steht nicht zur Verfügung!"));
            return;
        }
        bool fehlt = false;
        druck_.druckFehlt = [&fehlt](const QString&) { fehlt = true; };
        const auto zurueck = qScopeGuard([this] { druck_.druckFehlt = nullptr; });
        BelegAusgeben(0);
        if (fehlt && druckEinrichten)
            druckEinrichten();
    }
    bool BelegAusgeben(int kanal) override {
        return mitMotor && mitMotor() && ausgabe_.BelegDrucken(kanal, false);
    }
    // The group print runs inside its job: one output to the document's own address, without
    // the print dialog.
    bool PrintBeleg(int kanal) override {
        if (!mitMotor || !mitMotor())
            return false;
        ctx_.AusgabeArt = kanal;
        ctx_.VerteilerDruck = false;
        ctx_.MitDruckDialog = false;
        return druck_.PrintBeleg(1);
    }
    void setAlternativDruck(const QString& druck) override { ctx_.AlternativDruck = druck; }

private:
    vx::beleg::BelegAusgabe& ausgabe_;
    vx::beleg::AusgabeDruck& druck_;
    vx::beleg::OutputContext& ctx_;
};

class Clipboard final : public vx::beleg::Zwischenablage {
public:
    bool textSetzen(const QString& text) override {
        QClipboard* c = QGuiApplication::clipboard();
        if (!c)
            return false;
        c->setText(text);
        return c->text() == text;
    }
};

// The job-bag dialog, created on first use, with the defaults of the client, the document and
// its order type.
class DruckWahlFenster final : public vx::beleg::DruckWahl {
public:
    DruckWahlFenster(TDatenModul& dm, vx::beleg::AusgabeDruck& druck) : dm_(dm), druck_(druck) {}
    ~DruckWahlFenster() override { delete dlg_; }
    bool sichtbar() const override { return dlg_ && dlg_->isVisible(); }
    bool vorbereiten(int modus) override {
        if (!dlg_)
            dlg_ = new TDlgDruck;
        const auto mandant = [this](const char* name) {
            return dm_.TMandanten
                ->lookup(QStringLiteral("ID"), {dm_.Mandant.ID}, QString::fromLatin1(name))
                .value(0);
        };
        const auto typ = [this](const char* name) {
            return druck_.auftragsTyp ? druck_.auftragsTyp(QString::fromLatin1(name)).toString()
                                      : QString();
        };
        vx::db::Table& b = *dm_.TBelege;
        vx::beleg::DruckWahlDaten d;
        d.modus = modus;
        d.aufTypen = vx::core::switches().System.AufTypen;
        d.auftragsTypGenannt = !feld(b, "AuftragsTypIDa").asString().isEmpty();
        d.formular3 = !typ("Formular3").isEmpty();
        d.formular4 = !typ("Formular4").isEmpty();
        d.formular5 = !typ("Formular5").isEmpty();
        d.druckAB = mandant("DruckAB").toBool();
        d.druckGesamttasche = mandant("DruckGesamttasche").toBool();
        d.druckEinzeltaschen = mandant("DruckEinzeltaschen").toBool();
        d.druckATE = !mandant("DruckATE").toString().isEmpty();
        d.formularATE = !mandant("FormularATE").toString().isEmpty();
        d.gruppe = feld(b, "GruppeID").asInteger();
        d.positionen = feld(b, "Positionen").asInteger();
        dlg_->SetMode(modus, vx::beleg::DruckWahlVorgabenVon(d));
        return true;
    }
    bool zeigen() override { return vx::ui::runModal(*dlg_) == vx::ui::DialogResult::Ok; }
    std::array<bool, 6> angehakt() const override {
        std::array<bool, 6> a{};
        for (size_t i = 0; i < 6; ++i)
            a[i] = dlg_->CheckBox[i]->isChecked();
        return a;
    }

private:
    TDatenModul& dm_;
    vx::beleg::AusgabeDruck& druck_;
    TDlgDruck* dlg_ = nullptr;
};

}  // namespace

struct TFormBeleg::AusgabeTeile {
    AusgabeTeile(TFormBeleg& f)
        : dm(f.kontext_.dm()),
          faxPdf([this](int) {
              QStringList namen;
              std::unique_ptr<vx::db::Table> own;
              vx::db::Table& t = vx::core::ownCursor(own, *dm.TFormulare);
              for (t.first(); !t.eof(); t.next())
                  namen << t.fieldByName(QStringLiteral("IDa")).asString();
              return namen;
          }),
          empfaenger(dm, ctx),
          druck(dm, ctx, empfaenger),
          ausgabe(dm, ctx, druck),
          dienst(ausgabe, druck, ctx),
          wahl(dm, druck) {
        vx::beleg::EmpfaengerDienste& d = empfaenger.dienste();
        d.dialog = &faxPdf;
        d.zwischenablage = &clipboard;
        d.adresseText = [this](int id) {
            const QVariantList name =
                dm.TAdressen->lookup(QStringLiteral("ID"), {id}, QStringLiteral("Name1"));
            return name.isEmpty() ? QString() : name.first().toString();
        };
        // A distribution entry's output carries its own recipient's lines, which the engine
        // of the run loads.
        d.adressZeilen = [this](int id, QString& landText) {
            return druck.motor ? druck.motor->empfaengerZeilen(id, landText)
                               : std::array<QString, 6>{};
        };
        ausgabe.druckWahl = &wahl;
    }

    TDatenModul& dm;
    Clipboard clipboard;
    FaxPdfFenster faxPdf;
    vx::beleg::OutputContext ctx;
    vx::beleg::AusgabeEmpfaenger empfaenger;
    vx::beleg::AusgabeDruck druck;
    vx::beleg::BelegAusgabe ausgabe;
    AusgabeDienst dienst;
    DruckWahlFenster wahl;
};

vx::beleg::BelegAusgabe& TFormBeleg::ausgabe() {
    return ausgabeTeile_->ausgabe;
}

void TFormBeleg::PrintAfterSave(int wahl, int option) {
    AusgabeTeile& t = *ausgabeTeile_;
    t.dienst.mitMotor();
    t.ausgabe.PrintAfterSave(wahl, option);
    belegZustandAnzeigen();
}

vx::beleg::OutputContext& TFormBeleg::ausgabeKontext() {
    return ausgabeTeile_->ctx;
}

vx::documents::DruckDienst& TFormBeleg::druckDienst() {
    return ausgabeTeile_->dienst;
}

bool TFormBeleg::BelegFuerVerteilerAdresse(int kanal, vx::db::Table& zeile, bool druckDialog) {
    AusgabeTeile& t = *ausgabeTeile_;
    if (!t.dienst.mitMotor || !t.dienst.mitMotor() || !vx::core::SetLastMandant(t.dm, false))
        return false;
    vx::beleg::OutputContext& ctx = t.ctx;
    const auto zurueck = qScopeGuard([&ctx, &t] {
        ctx.VerteilerDruck = false;
        ctx.VerteilerEinzeln = false;
        ctx.MitDruckDialog = false;
        t.druck.verteilerEintraege = nullptr;
    });
    ctx.AusgabeArt = kanal;
    ctx.VerteilerDruck = true;
    ctx.VerteilerEinzeln = true;
    ctx.MitDruckDialog = druckDialog;
    t.druck.verteilerEintraege = &zeile;
    const bool ok = t.druck.PrintBeleg(1);
    belegZustandAnzeigen();
    return ok;
}

bool TFormBeleg::BelegMitDruckTyp(int drucktyp) {
    AusgabeTeile& t = *ausgabeTeile_;
    if (!t.dienst.mitMotor || !t.dienst.mitMotor())
        return false;
    t.ctx.AusgabeArt = 0;
    const bool ok = t.druck.PrintBeleg(drucktyp);
    belegZustandAnzeigen();
    return ok;
}

void TFormBeleg::connectDruck() {
    ausgabeTeile_ = std::make_shared<AusgabeTeile>(*this);
    AusgabeTeile& t = *ausgabeTeile_;
    // Without the print engine of the run nothing is output.
    const auto mitMotor = [this, &t] {
        t.druck.motor = druckMotor ? druckMotor() : nullptr;
        return t.druck.motor != nullptr;
    };
    t.dienst.mitMotor = mitMotor;
    // The print definitions as the client maintains them, from the catalogue.
    t.dienst.druckEinrichten = [this] {
        vx::ui::PickRequest r;
        r.control = ToolButtonBelegDrucken;
        r.takeMode = false;
        vx::ui::catalogue().pick(QStringLiteral("DruckWaehlen"), r);
    };
    // The order type the document names gives the forms of its prints. The file archive is not
    // part of the program yet: `dateiAblage` stays unset, so no PDF offers archived files.
    t.druck.auftragsTyp = [&dm = t.dm](const QString& name) {
        return vx::beleg::AuftragsTypFeld(dm, name);
    };
    // Booking prints through the editor's own output.
    buchungsDienste.druck = &t.dienst;
    t.ausgabe.belegBuchen = [this](bool fragen) {
        if (speichern_.belegBuchen)
            speichern_.belegBuchen(fragen);
    };
    // A print job of the document records the channel of the current output; the job-bag
    // dialog is the output's own.
    speichern_.ausgabeArt = [&t] { return t.ctx.AusgabeArt; };
    speichern_.druckDialog = [&t](int modus) { return t.wahl.vorbereiten(modus); };
    speichern_.printAfterSave = [this](int knopf) {
        const int gruppe = feld(kontext_.TBelege, "GruppeID").asInteger();
        int option = 1;
        if (const TDatenModulIni* ini = DatenModulIni(); ini && gruppe > 0)
            option = vx::documents::GetBelegArtOption(
                gruppe, vx::core::LoadFormOptionen(vx::core::toolsGlobals().CurrentUserID, false),
                ini->Belege);
        PrintAfterSave(knopf, option);
    };
    // Shown for a caller, the editor ends with OK once its document is saved.
    speichern_.vonAufruferSchliessen = [this] {
        if (vonAufrufer_)
            setModalResult(vx::ui::DialogResult::Ok);
    };
    const auto ausgeben = [this, &t, mitMotor](int kanal) {
        vx::db::Table& beleg = kontext_.TBelege;
        if (!kontext_.auswahl.BenutzerAktion || !mitMotor() || !speichern_.BelegVorherSpeichern() ||
            !beleg.isOpen() || beleg.eof() || beleg.fieldByName(QStringLiteral("ID")).isNull())
            return;
        t.ausgabe.BelegDrucken(kanal, false);
        belegZustandAnzeigen();
    };
    vx::ui::connectGuarded(ToolButtonBelegDrucken, &QToolButton::clicked, this,
                           [ausgeben] { ausgeben(0); });
    const auto knopf = [this](const char* name, const char* text, const char* tip) {
        auto* b = add(new QToolButton(ToolBar), name);
        b->setText(QString::fromUtf8(text));
        b->setToolTip(QString::fromUtf8(tip));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        toolActions_.insert(b, ToolBar->addWidget(b));
        return b;
    };
    auto* fax = knopf("ButtonFax", "Fax", "Beleg faxen");
    vx::ui::connectGuarded(fax, &QToolButton::clicked, this, [ausgeben] { ausgeben(1); });
    auto* pdf = knopf("ButtonPDF", "PDF", "Beleg in PDF drucken");
    vx::ui::connectGuarded(pdf, &QToolButton::clicked, this, [ausgeben] { ausgeben(2); });
}

void TFormBeleg::druckKnoepfeAnzeigen() {
    // A contract is never output.
    const bool vertrag = kontext_.schalter.BelegModus == 2;
    for (const char* name : {"ToolButtonBelegDrucken", "ButtonFax", "ButtonPDF"})
        if (QWidget* w = controls_.value(QString::fromLatin1(name)))
            setShown(w, !vertrag);
}
