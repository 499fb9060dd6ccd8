// An order of 200 positions taken over into an invoice: the take-over and its second stage
// answered with "&Alle", each position copied and saved on its own and the totals computed
// once, against a twin that copies the head and the rows with INSERT ... SELECT and updates the
// head once with the same totals.

#include "bench/UebernahmeCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "bench/RawInvoice.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "document_editor/EditorView.h"
#include "document_editor/Kontext.h"
#include "document_editor/Nummerierung.h"
#include "document_editor/PositionCopier.h"
#include "document_editor/TakeOver.h"
#include "document_editor/UebernahmeStufe2.h"
#include "documents/DocumentModule.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <sqlite3.h>
#include <QDate>
#include <memory>

namespace vx::bench {

namespace {

// The source order 2/1 and the invoice 4/500 both sides make of it.
constexpr int kAuftrag = 1, kRechnung = 500;

// Both sides work on this one program folder. The order 2/1 is written once and stays, while the
// invoice 4/500 is made anew in each round and deleted by reset() before the next. The folder is
// built on the first call of instance().
class UebernahmeData {
public:
    static UebernahmeData& instance() {
        static UebernahmeData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString belege() { return client_.sqlName(dm().TBelege); }
    QString positionen() { return client_.sqlName(dm().TBelegPositionen); }
    int positions() const { return sizes().quick ? 20 : 200; }

    beleg::TakeOver& takeOver() { return *takeOver_; }
    beleg::UebernahmeStufe2& stufe2() { return *stufe2_; }

    // Removes the invoice and its positions, and puts TBelege on the order.
    void reset() {
        // Positions find their document by BelegGruppeID and BelegID, the head by GruppeID and ID.
        // Before the first round there is no invoice yet and both deletes simply match nothing.
        exec(handle(), QStringLiteral("DELETE FROM %1 WHERE \"BelegGruppeID\" = 4 AND "
                                      "\"BelegID\" = %2")
                           .arg(positionen())
                           .arg(kRechnung));
        exec(handle(), QStringLiteral("DELETE FROM %1 WHERE \"GruppeID\" = 4 AND \"ID\" = %2")
                           .arg(belege())
                           .arg(kRechnung));
        db::Table& b = *dm().TBelege;
        // The deletes went straight to the SQLite handle, past this table object, so it is
        // refreshed before it is placed. The take-over is then called with TBelege standing on
        // order 2/1.
        b.refresh();
        b.locate(QStringLiteral("GruppeID;ID"), {2, kAuftrag});
    }

private:
    // The order of construction matters: the module needs the client's data module, the Kontext
    // needs both, and the numbering, the copier and the two stages are handed the objects made
    // before them.
    UebernahmeData() : client_("Leistungen=0\n") {
        module_ = std::make_unique<documents::DocumentModule>(dm());
        module_->install();
        kontext_ = std::make_unique<beleg::Kontext>(dm(), *module_);
        nummerierung_ = std::make_unique<beleg::Nummerierung>(*kontext_);
        // A fixed number instead of the next free one: each round makes invoice 500 again, the
        // very number reset() deletes, the raw side copies to and invoiceDigest() reads.
        nummerierung_->naechsteNummer = [](db::Table&) { return kRechnung; };
        copier_ = std::make_unique<beleg::PositionCopier>(*kontext_);
        stufe2_ = std::make_unique<beleg::UebernahmeStufe2>(*kontext_, *nummerierung_, *copier_);
        takeOver_ = std::make_unique<beleg::TakeOver>(*kontext_, view_, *nummerierung_);
        // Has to agree with the group 4 in reset() and invoiceDigest(); with another value the new
        // document would be neither removed nor compared.
        takeOver_->GewaehlteArt = 4;
        fill();
    }

    void fill() {
        fillSourceDocument(client_, 2, kAuftrag, 3, positions());
        reset();
    }

    // Answers "&Alle" in the position question and the closing information box.
    QuietDialogs dialoge_;
    // Members are destroyed from the last to the first, so the take-over and its stages go before
    // the Kontext they refer to, and the client goes after them. The quiet dialogs stand before
    // the client and therefore outlast it.
    BenchClient client_;
    beleg::NullEditorView view_;
    std::unique_ptr<documents::DocumentModule> module_;
    std::unique_ptr<beleg::Kontext> kontext_;
    std::unique_ptr<beleg::Nummerierung> nummerierung_;
    std::unique_ptr<beleg::PositionCopier> copier_;
    std::unique_ptr<beleg::UebernahmeStufe2> stufe2_;
    std::unique_ptr<beleg::TakeOver> takeOver_;
};

UebernahmeData& data() {
    return UebernahmeData::instance();
}

// The invoice as both sides leave it: its positions with their references, and its head.
quint64 invoiceDigest() {
    UebernahmeData& d = data();
    // The columns are named and the rows sorted by ID and ID2, so the order in which a side stored
    // its rows has no influence on the result.
    const quint64 rows = digestOf(
        d.handle(),
        QStringLiteral("SELECT \"ID\", \"ID2\", \"Barcode\", \"BelegArtID\", \"ArtikelIDa\", "
                       "\"Bezeichnung\", \"Menge\", \"EinzelPreis\", \"MwStSatzID\", "
                       "\"UebernahmeGruppeID\", \"UebernahmeBelID\", \"UebernahmeID\", "
                       "\"UebernahmeBarcode\", \"UebernahmeDatum\" FROM %1 WHERE "
                       "\"BelegGruppeID\" = 4 AND \"BelegID\" = %2 ORDER BY \"ID\", \"ID2\"")
            .arg(d.positionen())
            .arg(kRechnung));
    // Amounts are compared as rounded cents, since the two sides may add floating-point values in
    // a different order: 19.999999 and 20.0 both give 2000.
    const quint64 head = digestOf(
        d.handle(),
        QStringLiteral("SELECT \"ArtID\", \"Status\", \"Positionen\", \"LetzteID\", \"Barcode\", "
                       "\"UebernommenAusArtID\", \"UebernommenAusID\", round(\"Summe\" * 100), "
                       "round(\"BetragNetto\" * 100), round(\"BetragBrutto\" * 100), "
                       "round(\"MwStBetrag1\" * 100) FROM %1 WHERE \"GruppeID\" = 4 AND "
                       "\"ID\" = %2")
            .arg(d.belege())
            .arg(kRechnung));
    // The factor keeps the two parts apart, so swapping their values changes the sum. Overflow
    // just wraps, as the type is unsigned.
    return rows * 31 + head;
}

void secondStageEngine(benchmark::State& state) {
    UebernahmeData& d = data();
    db::Table& b = *d.dm().TBelege;
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
        // Needs the position set by reset(), which is why that runs in each round, with the clock
        // stopped. The date entry and the post of the head belong to the measured work.
        d.takeOver().TakeOverBeleg(true, true);
        d.stufe2().EditBelegeBelegDatumExit(QStringLiteral("01.04.2026"));
        b.post();
    }
    // Taken once after the loop. reset() runs only at the start of a round, so the invoice of the
    // last round is still there to be read.
    res.set(invoiceDigest());
}

void secondStageRaw(benchmark::State& state) {
    UebernahmeData& d = data();
    // Made once before the loop, so its construction is not part of the measured rounds.
    RawInvoice invoice(d.handle(), d.belege(), d.positionen(), 2);
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
        invoice.copy(kRechnung, kAuftrag);
    }
    res.set(invoiceDigest());
}

}  // namespace

// Touching the instance builds the folder and the order here, before a case asks for them.
void prepareUebernahmeData() {
    data();
}

void registerUebernahmeCases() {
    using benchmark::kMillisecond;
    // Both lists use the same case name, which ties the engine's function to its twin.
    registerPairs({{"50_second_stage_all", secondStageEngine, kMillisecond}},
                  {{"50_second_stage_all", secondStageRaw, kMillisecond}});
}

}  // namespace vx::bench
