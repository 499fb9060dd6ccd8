// A booked delivery note of 200 positions invoiced in one go: the take-over, each position
// copied and saved on its own with its reference, the totals computed once, the invoice saved
// and the delivery note set done with its positions; against a twin that copies the rows with
// prepared statements and updates both heads and the note's positions.

#include "bench/LieferungCases.h"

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
#include "document_editor/conversion/Weiterfuehrung.h"
#include "documents/DocumentModule.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <sqlite3.h>
#include <QDate>
#include <memory>

namespace vx::bench {

namespace {

// The source delivery note 3/1 and the invoice 4/500 both sides make of it.
constexpr int kAuftrag = 1, kRechnung = 500;

class LieferungData {
public:
    static LieferungData& instance() {
        static LieferungData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString belege() { return client_.sqlName(dm().TBelege); }
    QString positionen() { return client_.sqlName(dm().TBelegPositionen); }
    int positions() const { return sizes().quick ? 20 : 200; }

    beleg::Weiterfuehrung& weiterfuehrung() { return *weiterfuehrung_; }

    // Removes the invoice and its positions, and puts TBelege on the order.
    void reset() {
        exec(handle(), QStringLiteral("DELETE FROM %1 WHERE \"BelegGruppeID\" = 4 AND "
                                      "\"BelegID\" = %2")
                           .arg(positionen())
                           .arg(kRechnung));
        exec(handle(), QStringLiteral("DELETE FROM %1 WHERE \"GruppeID\" = 4 AND \"ID\" = %2")
                           .arg(belege())
                           .arg(kRechnung));
        db::Table& b = *dm().TBelege;
        exec(handle(), QStringLiteral("UPDATE %1 SET \"Status\" = 4, \"StatusGruppe\" = 0 WHERE "
                                      "\"GruppeID\" = 3 AND \"ID\" = %2")
                           .arg(belege())
                           .arg(kAuftrag));
        // The note's positions carry its status again, for each run to mark them done anew.
        exec(handle(),
             QStringLiteral("UPDATE %1 SET \"BelegStatus\" = 4 WHERE \"BelegGruppeID\" = 3 "
                            "AND \"BelegID\" = %2")
                 .arg(positionen())
                 .arg(kAuftrag));
        b.refresh();
        b.locate(QStringLiteral("GruppeID;ID"), {3, kAuftrag});
    }

private:
    LieferungData() : client_("Leistungen=0\n") {
        module_ = std::make_unique<documents::DocumentModule>(dm());
        module_->install();
        // As the program runs it: the saved head aligns its positions, the status routine
        // marks the note's positions.
        module_->felderPruefungAnbinden();
        kontext_ = std::make_unique<beleg::Kontext>(dm(), *module_);
        nummerierung_ = std::make_unique<beleg::Nummerierung>(*kontext_);
        nummerierung_->naechsteNummer = [](db::Table&) { return kRechnung; };
        copier_ = std::make_unique<beleg::PositionCopier>(*kontext_);
        takeOver_ = std::make_unique<beleg::TakeOver>(*kontext_, view_, *nummerierung_);
        weiterfuehrung_ = std::make_unique<beleg::Weiterfuehrung>(*kontext_, *takeOver_,
                                                                  *nummerierung_, *copier_);
        fill();
    }

    void fill() {
        fillSourceDocument(client_, 3, kAuftrag, 4, positions());
        reset();
    }

    // Answers every box with OK.
    QuietDialogs dialoge_;
    BenchClient client_;
    beleg::NullEditorView view_;
    std::unique_ptr<documents::DocumentModule> module_;
    std::unique_ptr<beleg::Kontext> kontext_;
    std::unique_ptr<beleg::Nummerierung> nummerierung_;
    std::unique_ptr<beleg::PositionCopier> copier_;
    std::unique_ptr<beleg::TakeOver> takeOver_;
    std::unique_ptr<beleg::Weiterfuehrung> weiterfuehrung_;
};

LieferungData& data() {
    return LieferungData::instance();
}

// The invoice as both sides leave it, its positions with their references, and the delivery
// note's status.
quint64 invoiceDigest() {
    LieferungData& d = data();
    const quint64 rows = digestOf(
        d.handle(),
        QStringLiteral("SELECT \"ID\", \"ArtikelIDa\", \"Bezeichnung\", \"Menge\", "
                       "\"EinzelPreis\", \"MwStSatzID\", \"UebernahmeGruppeID\", "
                       "\"UebernahmeBelID\", \"UebernahmeID\" FROM %1 WHERE "
                       "\"BelegGruppeID\" = 4 AND \"BelegID\" = %2 ORDER BY \"ID\", \"ID2\"")
            .arg(d.positionen())
            .arg(kRechnung));
    const quint64 head = digestOf(
        d.handle(),
        QStringLiteral("SELECT \"ArtID\", \"Positionen\", \"LetzteID\", round(\"Summe\" * 100), "
                       "round(\"BetragBrutto\" * 100), round(\"MwStBetrag1\" * 100) FROM %1 "
                       "WHERE \"GruppeID\" = 4 AND \"ID\" = %2")
            .arg(d.belege())
            .arg(kRechnung));
    const quint64 note =
        digestOf(d.handle(), QStringLiteral("SELECT \"Status\", \"StatusGruppe\" FROM %1 WHERE "
                                            "\"GruppeID\" = 3 AND \"ID\" = %2")
                                 .arg(d.belege())
                                 .arg(kAuftrag));
    const quint64 notePositions = digestOf(
        d.handle(), QStringLiteral("SELECT \"ID\", \"ID2\", \"BelegStatus\" FROM %1 WHERE "
                                   "\"BelegGruppeID\" = 3 AND \"BelegID\" = %2 ORDER BY \"ID\", "
                                   "\"ID2\"")
                        .arg(d.positionen())
                        .arg(kAuftrag));
    return ((rows * 31 + head) * 31 + note) * 31 + notePositions;
}

void invoiceEngine(benchmark::State& state) {
    LieferungData& d = data();
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
        d.weiterfuehrung().RechnungAusLieferschein();
    }
    res.set(invoiceDigest());
}

void invoiceRaw(benchmark::State& state) {
    LieferungData& d = data();
    sqlite3* h = d.handle();
    RawInvoice invoice(h, d.belege(), d.positionen(), 3);
    Stmt erledigt(h, QStringLiteral("UPDATE %1 SET \"Status\" = 13, \"StatusGruppe\" = 9 WHERE "
                                    "\"GruppeID\" = 3 AND \"ID\" = ?")
                         .arg(d.belege()));
    // The note's positions take its status, as the status routine aligns them.
    Stmt positionen(h, QStringLiteral("UPDATE %1 SET \"BelegStatus\" = 13 WHERE "
                                      "\"BelegGruppeID\" = 3 AND \"BelegID\" = ? AND "
                                      "\"BelegStatus\" IS NOT 13")
                           .arg(d.positionen()));
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        d.reset();
        state.ResumeTiming();
        invoice.copy(kRechnung, kAuftrag, [&] {
            erledigt.bind(1, kAuftrag);
            erledigt.step();
            erledigt.reset();
            positionen.bind(1, kAuftrag);
            positionen.step();
            positionen.reset();
        });
    }
    res.set(invoiceDigest());
}

}  // namespace

void prepareLieferungData() {
    data();
}

void registerLieferungCases() {
    using benchmark::kMillisecond;
    registerPairs({{"60_invoice_of_delivery_note", invoiceEngine, kMillisecond}},
                  {{"60_invoice_of_delivery_note", invoiceRaw, kMillisecond}});
}

}  // namespace vx::bench
