/*
 * Keeps the distribution of the current document in three linked tables: addresses and positions
 * follow the document, and quantities follow the current position. Rules attached to the tables
 * fill keys, remember the last entries, block rows in certain window modes and carry deletions
 * down to the quantities. SetClientDatabase gives the tables their folders and so comes before
 * OpenClientTables. VerteilerVorbereiten then matches positions and quantities to the document,
 * and EtikettenLauf turns the quantities of one position into labels.
 */
#include "addresses/distribution/TDatenModulBelegVerteiler.h"

#include "addresses/distribution/LabelSplit.h"
#include "addresses/distribution/TDatenModulVerteiler.h"
#include "core/datamodule/TDatenModul.h"
#include "core/datamodule/TablePlacement.h"
#include "core/jobs/JobContext.h"
#include "core/records/DatasetHelpers.h"
#include "core/schema/CreateActions.h"
#include "core/tools/MarkedText.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace vx::addresses {

using db::Table;

namespace {

const QString kRule = QStringLiteral("BelegVerteiler");

db::Field& belegVerteilerF(Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

// Creates a closed table without a folder; SetClientDatabase sets that later. A null `index`
// leaves the index name unset.
std::unique_ptr<Table> belegVerteilerTable(TDatenModul& dm, const char* name, const char* index) {
    auto t = std::make_unique<Table>(*dm.database());
    t->setTableName(QString::fromLatin1(name));
    if (index)
        t->setIndexName(QString::fromLatin1(index));
    return t;
}

}  // namespace

// Clamps instead of casting, so a count beyond the field's range can't wrap to a negative number:
// 3000000000 gives 2147483647, and -1 gives 0.
qint32 VerteilerAnzahlFuer(qint64 rows) {
    return qint32(std::clamp<qint64>(rows, 0, std::numeric_limits<qint32>::max()));
}

// The data sources take raw pointers to the tables, so the tables must stay declared before them
// in the class: members are initialised in declaration order, whatever the order of this list.
TDatenModulBelegVerteiler::TDatenModulBelegVerteiler(TDatenModul& dm, db::DataSource& beleg)
    : dm_(dm),
      beleg_(beleg),
      verteiler_(belegVerteilerTable(dm, "BelegVerteiler", "BelegIdx")),
      pos_(belegVerteilerTable(dm, "BelegVerteilerPos", "BelegPosIdx")),
      posM_(belegVerteilerTable(dm, "BelegVerteilerPosM", "BelegPosIdx")),
      ans_(belegVerteilerTable(dm, "Ansprechpartner", nullptr)),
      dsVerteiler_(std::make_unique<db::DataSource>(verteiler_.get())),
      dsPos_(std::make_unique<db::DataSource>(pos_.get())),
      dsPosM_(std::make_unique<db::DataSource>(posM_.get())) {
    for (db::DataSource* s : {dsVerteiler_.get(), dsPos_.get(), dsPosM_.get()})
        s->setAutoEdit(false);
    for (Table* t : {verteiler_.get(), pos_.get()}) {
        t->setMasterFields(QStringLiteral("GruppeID;ID"));
        t->setMasterSource(&beleg_);
    }
    // The barcode as third link field narrows the quantities to the current position. Moving
    // `pos_` therefore changes which rows `posM_` shows, and the rules and runs below depend on
    // that.
    posM_->setMasterFields(QStringLiteral("BelegGruppeID;BelegID;Barcode"));
    posM_->setMasterSource(dsPos_.get());
    installRules();
}

TDatenModulBelegVerteiler::~TDatenModulBelegVerteiler() {
    CloseClientTables();
    // The links are cut first because `posM_` points to `dsPos_`, which is destroyed while the
    // table still exists. The sources then go before the tables they point to.
    for (Table* t : {verteiler_.get(), pos_.get(), posM_.get()})
        t->setMasterSource(nullptr);
    dsPosM_.reset();
    dsPos_.reset();
    dsVerteiler_.reset();
}

void TDatenModulBelegVerteiler::installRules() {
    Table& v = *verteiler_;
    v.addCalculatedField(QStringLiteral("Ansprechpartner"), db::FieldType::String, 45);
    // A new address row takes its key from the document the source stands on, so appending needs a
    // data set behind `beleg_`.
    v.onNewRecord.add(kRule, db::RulePhase::Check, [this](Table& t) {
        Table* beleg = beleg_.dataSet();
        belegVerteilerF(t, "BelegGruppeID").setValue(belegVerteilerF(*beleg, "GruppeID").value());
        belegVerteilerF(t, "BelegID").setValue(belegVerteilerF(*beleg, "ID").value());
    });
    // Stops appends made by code as well as those made by hand, so the flag must be off while
    // addresses are taken over into this table.
    v.beforeInsert.add(kRule, db::RulePhase::Check, [this](Table&) {
        if (ListenModus)
            throw db::Aborted();
    });
    v.afterPost.add(kRule, db::RulePhase::After, [this](Table& t) {
        // An empty shipping cost keeps the remembered one, while a saved 0 replaces it. The
        // position call below runs after each post, in list mode or not.
        if (ListenModus && !belegVerteilerF(t, "Versand").isNull())
            LetzterVersand = belegVerteilerF(t, "Versand").asFloat();
        core::InitPositionFromId(t, true);
    });
    // Asks only when the last address is gone and positions remain. On any answer but Yes the
    // positions stay, without addresses.
    v.afterDelete.add(kRule, db::RulePhase::After, [this](Table& t) {
        if (!t.isEmpty() || pos_->isEmpty())
            return;
        ui::MessageRequest r;
        r.kind = ui::MessageKind::Warning;
        r.text = QStringLiteral(
            "Sie haben die letzte Adresse aus dem Verteiler gelöscht!\rSoll "
            "auch der ganze Verteiler gelöscht werden?");
        r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        if (ui::dialogs().message(r) != ui::DialogResult::Yes)
            return;
        // Deletes row by row from the front, so that the beforeDelete rule of the positions
        // removes the quantities of each one first.
        while (!pos_->isEmpty()) {
            pos_->first();
            pos_->deleteRecord();
        }
    });
    v.onCalcFields.add(kRule, db::RulePhase::Check, [this](Table& t) {
        belegVerteilerF(t, "Ansprechpartner")
            .setValue(
                ansprechpartnerKurztext(*ans_, belegVerteilerF(t, "AnsprechpartnerID").value()));
    });

    Table& p = *pos_;
    p.addCalculatedField(QStringLiteral("BezeichnungGrid"), db::FieldType::String, 200)
        .setDisplayLabel(QStringLiteral("Bezeichnung"));
    p.addCalculatedField(QStringLiteral("Druck"), db::FieldType::String, 1);
    p.onNewRecord.add(kRule, db::RulePhase::Check,
                      [](Table& t) { belegVerteilerF(t, "Drucken").setValue(1); });
    // A quantity still being edited is posted first, while its position is current. A position
    // marked for printing with blank text, spaces included, is not refused: the user sees the
    // error and the row is saved with Drucken 0. This also applies to rows that
    // VerteilerVorbereiten appends from a document position without a label.
    p.beforePost.add(kRule, db::RulePhase::Check, [this](Table& t) {
        if (posM_->state() == db::State::Edit || posM_->state() == db::State::Insert)
            posM_->post();
        if (belegVerteilerF(t, "Drucken").asInteger() == 1 &&
            belegVerteilerF(t, "Bezeichnung").asString().trimmed().isEmpty()) {
            ui::showError(QStringLiteral("Die Position braucht zum Drucken eine Bezeichnung!"));
            belegVerteilerF(t, "Drucken").setValue(0);
        }
    });
    // Must run before the deletion: at this point `posM_` still shows the quantities of the row to
    // be deleted, afterwards it would follow another position.
    p.beforeDelete.add(kRule, db::RulePhase::After,
                       [this](Table&) { core::DeleteSubDataSet(*posM_); });
    // The remembered quantity applies within one edit of a position, so a new edit starts again
    // from 0.
    p.afterEdit.add(kRule, db::RulePhase::After, [this](Table&) { LetzteMenge = 0; });
    p.onCalcFields.add(kRule, db::RulePhase::Check, [](Table& t) {
        belegVerteilerF(t, "BezeichnungGrid")
            .setValue(core::TextToOneLine(belegVerteilerF(t, "Bezeichnung").asString(), 100));
        belegVerteilerF(t, "Druck")
            .setValue(belegVerteilerF(t, "Drucken").asInteger() == 1 ? QStringLiteral("X")
                                                                     : QString());
    });

    Table& m = *posM_;
    // The block covers code too: VerteilerVorbereiten can neither append nor delete quantity rows
    // while the flag is set, so it has to run with the window closed. Editing existing rows stays
    // possible.
    for (auto* e : {&m.beforeInsert, &m.beforeDelete})
        e->add(kRule, db::RulePhase::Check, [this](Table&) {
            if (MengenFensterOffen)
                throw db::Aborted();
        });
    m.afterPost.add(kRule, db::RulePhase::After, [this](Table& t) {
        // An emptied quantity keeps the remembered value; a 0 replaces it.
        if (MengenFensterOffen && !belegVerteilerF(t, "Menge").isNull())
            LetzteMenge = belegVerteilerF(t, "Menge").asFloat();
    });
}

void TDatenModulBelegVerteiler::SetClientDatabase() {
    const auto switches = dm_.createActions()->context.switches;
    const auto folders = dm_.tableFolders();
    // The folder is looked up by table name, so `ans_` can lie in another store than the three
    // distribution tables.
    for (Table* t : {verteiler_.get(), pos_.get(), posM_.get(), ans_.get()})
        core::pointAtFolder(*t, core::catalogueFolder(t->tableName(), switches, folders));
}

void TDatenModulBelegVerteiler::OpenClientTables() {
    // `ans_` opens before `verteiler_` because the calculated contact person of an address row is
    // looked up in it. CloseClientTables closes it last for the same reason.
    for (Table* t : {ans_.get(), posM_.get(), pos_.get(), verteiler_.get()})
        t->open();
}

void TDatenModulBelegVerteiler::CloseClientTables() {
    // The open check allows repeated calls, which the destructor needs when the tables were closed
    // before.
    for (Table* t : {verteiler_.get(), pos_.get(), posM_.get(), ans_.get()})
        if (t->isOpen())
            t->close();
}

// Works in two passes: the first creates or relinks positions from the document, the second
// removes vanished positions and matches the quantities of the others. Changes are posted row by
// row, so an aborted run keeps what it did and returns the counts so far; a later run completes
// the rest. Without a current document both counts are 0.
TDatenModulBelegVerteiler::Vorbereitung TDatenModulBelegVerteiler::VerteilerVorbereiten(
    batch::JobContext* job) {
    const auto weiter = [job] { return !job || job->jobOk(); };
    Vorbereitung result;
    Table* beleg = beleg_.dataSet();
    if (!beleg || beleg->isEmpty())
        return result;
    const QVariant gruppe = beleg->fieldByName(QStringLiteral("GruppeID")).value();
    const QVariant id = beleg->fieldByName(QStringLiteral("ID")).value();
    std::unique_ptr<Table> docPos = belegVerteilerTable(dm_, "BelegPositionen", nullptr);
    core::pointAtFolder(
        *docPos, core::catalogueFolder(docPos->tableName(), dm_.createActions()->context.switches,
                                       dm_.tableFolders()));
    docPos->open();
    docPos->setRange({gruppe, id}, {gruppe, id});

    Table& p = *pos_;
    Table& m = *posM_;
    Table& v = *verteiler_;
    const db::ViewGuard keepP(p), keepV(v);
    // Progress counts pairs: 4 document positions and 3 addresses give a maximum of 12. The steps
    // come in the second pass, so the first one shows none.
    if (job)
        job->SetMaximum(int(docPos->recordCount() * v.recordCount()));
    QSet<int> barcodes;
    for (docPos->first(); !docPos->eof() && weiter(); docPos->next()) {
        const int barcode = belegVerteilerF(*docPos, "Barcode").asInteger();
        barcodes.insert(barcode);
        // The barcode identifies a position, while BelegPosID is just refreshed when the document
        // row behind it has changed. Two document positions with the same barcode share one row,
        // which ends up pointing to the later one.
        if (p.locate(QStringLiteral("Barcode"), {barcode})) {
            if (belegVerteilerF(p, "BelegPosID").value() !=
                belegVerteilerF(*docPos, "ID").value()) {
                p.edit();
                belegVerteilerF(p, "BelegPosID").setValue(belegVerteilerF(*docPos, "ID").value());
                p.post();
            }
            continue;
        }
        p.append();
        belegVerteilerF(p, "BelegGruppeID").setValue(gruppe);
        belegVerteilerF(p, "BelegID").setValue(id);
        belegVerteilerF(p, "Barcode").setValue(barcode);
        belegVerteilerF(p, "BelegPosID").setValue(belegVerteilerF(*docPos, "ID").value());
        belegVerteilerF(p, "Bezeichnung").setValue(belegVerteilerF(*docPos, "Bezeichnung").value());
        belegVerteilerF(p, "Drucken").setValue(1);
        p.post();
    }
    docPos->close();
    // After an abort `barcodes` may hold only part of the document, and the second pass would take
    // the unread positions for vanished ones and delete them.
    if (!weiter())
        return result;

    // This loop has no abort check, so the set is complete whenever the cleanup of quantity rows
    // below uses it.
    QSet<int> addresses;
    for (v.first(); !v.eof(); v.next())
        addresses.insert(belegVerteilerF(v, "ID").asInteger());
    p.first();
    while (!p.eof() && weiter()) {
        if (!barcodes.contains(belegVerteilerF(p, "Barcode").asInteger())) {
            // The delete moves the cursor to the following row, so there is no next() here; it
            // would skip a position. Quantity rows removed along with the position by its
            // beforeDelete rule don't count in mengenGeloescht.
            p.deleteRecord();
            ++result.positionenGeloescht;
            continue;
        }
        for (v.first(); !v.eof() && weiter(); v.next()) {
            if (job)
                job->Step();
            const QVariant verteilerId = belegVerteilerF(v, "ID").value();
            // `m` shows just the rows of position `p`, so the address ID is enough to find the
            // pair. Position and Adresse are copies from the address row and are rewritten only
            // when they differ, which spares unchanged rows a post.
            if (m.locate(QStringLiteral("VerteilerID"), {verteilerId})) {
                if (belegVerteilerF(m, "Position").value() !=
                        belegVerteilerF(v, "Position").value() ||
                    belegVerteilerF(m, "Adresse").asString() !=
                        belegVerteilerF(v, "Bezeichnung").asString()) {
                    m.edit();
                    belegVerteilerF(m, "Position").setValue(belegVerteilerF(v, "Position").value());
                    belegVerteilerF(m, "Adresse")
                        .setValue(belegVerteilerF(v, "Bezeichnung").value());
                    m.post();
                }
                continue;
            }
            // The quantities have no rule that fills new rows, so the whole key is set here. Menge
            // is not set.
            m.append();
            belegVerteilerF(m, "BelegGruppeID").setValue(gruppe);
            belegVerteilerF(m, "BelegID").setValue(id);
            belegVerteilerF(m, "Barcode").setValue(belegVerteilerF(p, "Barcode").value());
            belegVerteilerF(m, "VerteilerID").setValue(verteilerId);
            belegVerteilerF(m, "Position").setValue(belegVerteilerF(v, "Position").value());
            belegVerteilerF(m, "Adresse").setValue(belegVerteilerF(v, "Bezeichnung").value());
            m.post();
        }
        // Removes quantities whose address has left the distribution: with addresses 4 and 5 and
        // rows for 4, 5 and 9, the row for 9 goes and counts as 1. As above, the cursor advances
        // only when nothing was deleted.
        m.first();
        while (!m.eof()) {
            if (addresses.contains(belegVerteilerF(m, "VerteilerID").asInteger())) {
                m.next();
                continue;
            }
            m.deleteRecord();
            ++result.mengenGeloescht;
        }
        p.next();
    }
    return result;
}

// Needs `pos_` on the wanted position, since `posM_` follows it. The run leaves `posM_` and
// `verteiler_` on the rows it reached and doesn't restore them.
int TDatenModulBelegVerteiler::EtikettenLauf(const Packung& packung,
                                             const std::function<bool(double menge)>& label) {
    Table& m = *posM_;
    int printed = 0;
    for (m.first(); !m.eof(); m.next()) {
        // The locate does more than check: it makes the address current so that `label` can read
        // it. If it fails, the labels printed before still count in the result.
        if (!verteiler_->locate(QStringLiteral("ID"),
                                {belegVerteilerF(m, "VerteilerID").value()})) {
            ui::showError(QStringLiteral("Fehler beim Lokalisieren der Verteiler-Adresse!"));
            return printed;
        }
        // With verpacktZu 10, mitpackenBis 3 and teilenBis 0, a quantity of 25 gives 10, 10 and 5,
        // so three calls. A quantity of 0 gives an empty list and the address is passed over.
        const QList<double> labels =
            VerteilerEtiketten(belegVerteilerF(m, "Menge").asFloat(), packung.verpacktZu,
                               packung.mitpackenBis, packung.teilenBis);
        for (double menge : labels) {
            // A label refused by the callback is not counted, and the remaining addresses are not
            // visited.
            if (!label(menge))
                return printed;
            ++printed;
        }
    }
    return printed;
}

QString TDatenModulBelegVerteiler::vorbereitungMeldung(const Vorbereitung& v) {
    // The empty string tells the caller that there is nothing to show. If just one count is 0, the
    // text still names both.
    if (v.positionenGeloescht == 0 && v.mengenGeloescht == 0)
        return {};
    return QString::number(v.positionenGeloescht) + QStringLiteral(" Beleg-Positionen und ") +
           QString::number(v.mengenGeloescht) + QStringLiteral(" Verteiler-Positionen gelöscht.");
}

db::Table* TDatenModulBelegVerteiler::beleg() const {
    return beleg_.dataSet();
}

qint32 TDatenModulBelegVerteiler::VerteilerAnzahl() const {
    // A closed table gives 0, the same as a document without addresses.
    return verteiler_->isOpen() ? VerteilerAnzahlFuer(verteiler_->recordCount()) : 0;
}

}  // namespace vx::addresses
