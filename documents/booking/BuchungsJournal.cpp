/*
 * Appends signed booking rows per document and answers questions by scanning them again, so no
 * totals are stored. Every method works through one lazily opened cursor, whose range and position
 * each scan replaces. Reversals are expected as rows with the opposite sign; only pending turnover
 * rows are ever deleted.
 */
#include "documents/booking/BuchungsJournal.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"

namespace vx::documents {

BuchungsJournal::BuchungsJournal(TDatenModul& dm) : dm_(dm) {}
BuchungsJournal::~BuchungsJournal() = default;

// A change of folder replaces the table object, so a reference obtained earlier dangles; fetch it
// anew in each method.
db::Table& BuchungsJournal::cursor() {
    // It lives beside the documents, and follows them to another client.
    const QString folder = dm_.TBelege->folder();
    if (!t_ || t_->folder() != folder) {
        t_ = std::make_unique<db::Table>(*dm_.database());
        t_->setFolder(folder);
        t_->setTableName(QStringLiteral("BuchungsJournal"));
        t_->open();
        t_->setIndexName(QStringLiteral("BelegIdx"));
    }
    return *t_;
}

// `f` runs while the shared cursor is mid-scan: it must neither move it nor call another method of
// this class.
template <typename F>
void BuchungsJournal::jede(int gruppe, int id, F&& f) {
    db::Table& t = cursor();
    t.setRange({gruppe, id}, {gruppe, id});
    for (t.first(); !t.eof(); t.next())
        f(t);
}

void BuchungsJournal::eintragen(int gruppe, int id, char art, int aktion, int vorzeichen,
                                int barcode, bool offen) {
    db::Table& t = cursor();
    t.append();
    feld(t, "BelegGruppeID").setValue(gruppe);
    feld(t, "BelegID").setValue(id);
    feld(t, "Art").setValue(QString(QLatin1Char(art)));
    feld(t, "Aktion").setValue(aktion);
    feld(t, "Vorzeichen").setValue(vorzeichen);
    feld(t, "Barcode").setValue(barcode);
    feld(t, "Zeitpunkt").setValue(core::Clock::now());
    feld(t, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
    feld(t, "Offen").setValue(offen);
    try {
        t.post();
    } catch (...) {
        // The cursor lives on: it must not keep a record its transaction rolls back.
        t.cancel();
        throw;
    }
}

// Signs +1, -1, +1 give 1: booked once, net. Barcode 0 is a real filter, matching only rows
// entered without a position; -1 drops the filter.
int BuchungsJournal::saldo(int gruppe, int id, char art, int aktion, int barcode) {
    int summe = 0;
    jede(gruppe, id, [&](db::Table& t) {
        if (feld(t, "Art").asString() != QLatin1Char(art) || feld(t, "Offen").asBoolean())
            return;
        if (aktion >= 0 && feld(t, "Aktion").asInteger() != aktion)
            return;
        if (barcode >= 0 && feld(t, "Barcode").asInteger() != barcode)
            return;
        summe += feld(t, "Vorzeichen").asInteger();
    });
    return summe;
}

// Pending rows count here too, though `saldo` skips them.
bool BuchungsJournal::vorhanden(int gruppe, int id) {
    bool ja = false;
    jede(gruppe, id, [&](db::Table&) { ja = true; });
    return ja;
}

bool BuchungsJournal::umsatzOffen(int gruppe, int id) {
    bool ja = false;
    jede(gruppe, id, [&](db::Table& t) {
        ja = ja ||
             (feld(t, "Art").asString() == QLatin1Char(Umsatz) && feld(t, "Offen").asBoolean());
    });
    return ja;
}

void BuchungsJournal::offenenUmsatzLoeschen(int gruppe, int id) {
    db::Table& t = cursor();
    // The third key part narrows the range to turnover; the literal must stay equal to `Umsatz`.
    t.setRange({gruppe, id, QStringLiteral("U")}, {gruppe, id, QStringLiteral("U")});
    t.first();
    while (!t.eof()) {
        if (!feld(t, "Offen").asBoolean()) {
            t.next();
            continue;
        }
        // No `next()` after deleting: the loop relies on the cursor then standing on the following
        // row.
        try {
            t.deleteRecord();
        } catch (...) {
            t.refresh();
            throw;
        }
    }
}

}  // namespace vx::documents
