/*
 * Checks the choices of the quick set-up and writes them to the client, its bank record, number
 * ranges, counters and the first employee's printers. saveQuickSetup() expects the client and bank
 * records in insert or edit state; it writes everything but the client in one transaction through
 * schreibeSchnellstart(), lets nachRollback() restore the cursors on failure and posts the client
 * last. WaehrungNachSchnellstart() works on its own afterwards, in a separate transaction, and
 * reads the currency from the client record.
 */
#include "shell/QuickSetup.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/NumberRanges.h"
#include "core/tools/Clock.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace vx::shell {

namespace {

QString text(db::Table& t, const char* field) {
    return t.fieldByName(QString::fromUtf8(field)).asString().trimmed();
}

const QDate kFrom2000(2000, 1, 1);

}  // namespace

// Gives two rows a year, both valid from 1 January: code 2 starts one above a base taken from the
// year, code 3 holds the year and a 1. For 2024 the base is 240000, so code 2 starts at 240001;
// with Ueber500 it is 2400001 and with Ueber5000 24000001. The larger factors leave more numbers
// free before the next year's block begins.
std::vector<NummernkreisZeile> quickSetupRanges(int firstYear, int years, RechnungsMenge menge,
                                                bool gemeinsam) {
    std::vector<NummernkreisZeile> rows;
    for (int k = 0; k < years; ++k) {
        const int y = firstYear + k;
        int base = (y - 2000) * 10000;
        if (menge == RechnungsMenge::Ueber500)
            base *= 10;
        else if (menge == RechnungsMenge::Ueber5000)
            base *= 100;
        rows.push_back({2, QDate(y, 1, 1), base + 1, 0, gemeinsam});
        rows.push_back({3, QDate(y, 1, 1), y, 1, false});
    }
    return rows;
}

// Keeps two failures apart: blank text gives -1, text that is no whole number or does not fit an
// int gives -10. " 100 " gives 100.
int ReadNumberText(const QString& textIn) {
    const QString t = textIn.trimmed();
    if (t.isEmpty())
        return -1;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? n : -10;
}

bool hasDocumentRangeSince2000(db::Table& t, int mandantId) {
    t.findNearest({mandantId, 2, kFrom2000});
    if (t.isEmpty() || t.eof())
        return false;
    // The search may stop at a record of another client or code, so all three key fields are
    // compared again. The cursor of the table stays where the search left it.
    return t.fieldByName(QStringLiteral("MandantID")).asInteger() == mandantId &&
           t.fieldByName(QStringLiteral("Code")).asInteger() == 2 &&
           t.fieldByName(QStringLiteral("AbDatum")).asDate() >= kFrom2000;
}

// Answers the number of the first check that fails, 0 if none does. quickSetupCheck() picks its
// text by these numbers, so both must change together. Fields of blanks only count as empty.
int quickSetupFailedCheck(db::Table& m, const QuickSetupChoices& c) {
    if (c.ersteAdressnummer < 1)
        return 1;
    if (text(m, "Name1").isEmpty() || text(m, "Ort").isEmpty())
        return 2;
    if (text(m, "WaehrungIDa").isEmpty())
        return 3;
    return 0;
}

std::optional<QString> quickSetupCheck(db::Table& m, const QuickSetupChoices& c) {
    switch (quickSetupFailedCheck(m, c)) {
        case 1:
            return QStringLiteral("Sie müssen eine erste Adressnummer festlegen!");
        case 2:
            return QStringLiteral(
                "Füllen Sie zum Mandanten zumindest Name-1 und Ort aus!\n"
                "Diese Angaben werden in vielen Belegen verwendet.");
        case 3:
            return QStringLiteral("Wählen Sie die gewünschte Währungs-Darstellung aus!");
        default:
            return std::nullopt;
    }
}

bool bankIncomplete(db::Table& b, const QuickSetupChoices& c) {
    // One missing value is enough here, and only with blanko; schreibeSchnellstart() drops the
    // bank record only if all three are empty.
    return c.blanko &&
           (text(b, "Bank").isEmpty() || text(b, "IBAN").isEmpty() || text(b, "BIC").isEmpty());
}

namespace {

// The records besides the client's, in one transaction.
void schreibeSchnellstart(TDatenModul& dm, const QuickSetupChoices& c, int id) {
    db::Table& m = *dm.TMandanten;
    db::Table& bank = *dm.TMandantBanken;
    db::Table& nummern = *dm.TMandantNummern;
    db::Transaction tx(*dm.database());
    // A record without any of the three values is discarded, not stored empty. A single one keeps
    // it, and a blank Empfaenger is then filled from Inhaber or, failing that, Name1.
    if (text(bank, "Bank").isEmpty() && text(bank, "IBAN").isEmpty() &&
        text(bank, "BIC").isEmpty()) {
        bank.cancel();
    } else {
        if (text(bank, "Empfaenger").isEmpty()) {
            const QString inhaber = text(m, "Inhaber");
            bank.fieldByName(QStringLiteral("Empfaenger"))
                .setValue(inhaber.isEmpty() ? text(m, "Name1") : inhaber);
        }
        bank.post();
    }

    // A client that already has a code 2 range since 2000 keeps its ranges, so a repeated set-up
    // appends no second set. A firstYear of 0 stands for the current year.
    if (c.years > 0 && !hasDocumentRangeSince2000(nummern, id)) {
        const int y0 = c.firstYear > 0 ? c.firstYear : vx::core::Clock::today().year();
        for (const NummernkreisZeile& r : quickSetupRanges(y0, c.years, c.menge, c.gemeinsam)) {
            nummern.append();
            nummern.fieldByName(QStringLiteral("MandantID")).setValue(id);
            nummern.fieldByName(QStringLiteral("Code")).setValue(r.code);
            nummern.fieldByName(QStringLiteral("AbDatum")).setValue(r.abDatum);
            nummern.fieldByName(QStringLiteral("Nummer1")).setValue(r.nummer1);
            if (r.code == 2) {
                nummern.fieldByName(QStringLiteral("GutschriftWieRechnung"))
                    .setValue(r.gemeinsam ? 1 : 0);
                // Nummer2 to Nummer10 start at the same value as Nummer1. With gemeinsam, Nummer5
                // is left out and GutschriftWieRechnung is 1.
                for (int n = 2; n <= 10; ++n)
                    if (!(n == 5 && r.gemeinsam))
                        nummern.fieldByName(QStringLiteral("Nummer") + QString::number(n))
                            .setValue(r.nummer1);
            } else {
                nummern.fieldByName(QStringLiteral("Nummer2")).setValue(r.nummer2);
            }
            nummern.post();
        }
    }

    vx::core::NummernKontext kontext;
    kontext.mandantId = id;
    kontext.adressMandantId = id;
    vx::core::NumberRanges counters(nummern, kontext);
    // The transaction is open: a locked counter is asked about after the rollback.
    counters.setAskWhenLocked(false);
    const QDate today = vx::core::Clock::today();
    // A counter that could not be set fails the whole set-up rather than leaving it unset.
    const auto setzen = [&](int code, int index, int number) {
        // A negative answer means the number was not set. A locked counter gets its own exception
        // type, so the caller can tell it from other failures once the rollback is done.
        if (counters.NummerVergeben(vx::core::NummerSetzen, code, index, today, number) >= 0)
            return;
        if (counters.counterLocked())
            throw ZaehlerGesperrt();
        throw std::runtime_error("Nummer " + std::to_string(code) + "/" + std::to_string(index) +
                                 " nicht gesetzt");
    };
    setzen(vx::core::NummernMitarbeiter, 1, 10);
    setzen(vx::core::NummernStamm, 1, c.ersteAdressnummer);
    setzen(vx::core::NummernStamm, 2, 10000);
    setzen(vx::core::NummernStamm, 3, 70000);

    // The set-up runs before anybody logged in: the printers belong to the first employee.
    db::Table& b = *dm.TBenutzer;
    // Without an employee 1 the printers are skipped and the set-up still succeeds.
    if (b.locate(QStringLiteral("ID"), {1})) {
        b.edit();
        b.fieldByName(QStringLiteral("Drucker1")).setValue(c.drucker1);
        // With blanko both entries take the first printer and the choice for the second is
        // ignored.
        b.fieldByName(QStringLiteral("Drucker2")).setValue(c.blanko ? c.drucker1 : c.drucker2);
        b.post();
    }
    tx.commit();
}

// After a rollback the cursors show what was taken back: the bank record goes into insert or
// edit state again with the values typed, the others show their stored records.
void nachRollback(TDatenModul& dm, bool bankNeu, const QVariant& bankId,
                  const QVariantList& bankWerte) {
    db::Table& bank = *dm.TMandantBanken;
    for (db::Table* t : {&bank, dm.TMandantNummern, dm.TBenutzer}) {
        // A record still being edited is given up first, so that the refresh starts from browse
        // state.
        if (t->state() != db::State::Browse)
            t->cancel();
        t->refresh();
    }
    // A record that was new, or is no longer found by its ID, is inserted again; otherwise the
    // stored one is edited.
    if (bankNeu || !bank.locate(QStringLiteral("ID"), {bankId}))
        bank.append();
    else
        bank.edit();
    // Values go back by position, so bankWerte must follow the order of bank.fields().
    for (size_t f = 0; f < bank.fields().size(); ++f)
        bank.fields()[f]->setValue(bankWerte.value(int(f)));
}

}  // namespace

ZaehlerGesperrt::ZaehlerGesperrt() : std::runtime_error("Nummernzähler gesperrt") {}

void saveQuickSetup(TDatenModul& dm, const QuickSetupChoices& c) {
    db::Table& m = *dm.TMandanten;
    db::Table& bank = *dm.TMandantBanken;
    const int id = m.fieldByName(QStringLiteral("ID")).asInteger();

    // State, key and values are taken before the write, because schreibeSchnellstart() posts or
    // cancels the bank record and the typed values could not be read from it afterwards.
    const bool bankNeu = bank.state() == db::State::Insert;
    const QVariant bankId = bank.fieldByName(QStringLiteral("ID")).value();
    QVariantList bankWerte;
    for (const db::Field* f : bank.fields())
        bankWerte << f->value();
    try {
        schreibeSchnellstart(dm, c, id);
    } catch (...) {
        nachRollback(dm, bankNeu, bankId, bankWerte);
        throw;
    }

    // The first save of the new client sets up its folders and tables, which cannot happen
    // inside the transaction; a failure here leaves the client in edit for another try.
    m.fieldByName(QStringLiteral("Bezeichnung"))
        .setValue(m.fieldByName(QStringLiteral("Name1")).value());
    m.fieldByName(QStringLiteral("BriefbogenDruck")).setValue(c.blanko ? 1 : 0);
    m.fieldByName(QStringLiteral("Bruttopreise")).setValue(c.brutto);
    const QVariant formular = m.fieldByName(QStringLiteral("Formular1")).value();
    // The form chosen as Formular1 is copied to Formular2 through Formular12.
    for (int n = 2; n <= 12; ++n)
        m.fieldByName(QStringLiteral("Formular") + QString::number(n)).setValue(formular);

    m.fieldByName(QStringLiteral("UmsatzsteuerSystem")).setValue(c.umsatzsteuerSystem);
    m.post();

    dm.Mandant.ID = -1;
}

void WaehrungNachSchnellstart(TDatenModul& dm) {
    const QString waehrung = text(*dm.TMandanten, "WaehrungIDa");
    // Every record of `t` whose currency `aendern` names takes the client's.
    const auto angleichen = [&waehrung](db::Table* t,
                                        const std::function<bool(const QString&)>& aendern) {
        // A table that is missing or closed is passed over without an error.
        if (!t || !t->isOpen())
            return;
        // Fetched once before the loop; the field gives the value of whichever record the cursor
        // is on.
        db::Field& f = t->fieldByName(QStringLiteral("WaehrungIDa"));
        for (t->first(); !t->eof(); t->next()) {
            if (!aendern(f.asString()))
                continue;
            t->edit();
            f.setValue(waehrung);
            t->post();
        }
    };
    const auto andere = [&waehrung](const QString& w) { return w != waehrung; };
    db::Transaction tx(*dm.database());
    angleichen(dm.TAdressen, andere);
    angleichen(dm.TArtikel, andere);
    // Countries change only if the client uses the euro sign, and then only those holding "EUR".
    // With a client on "CHF", addresses and articles are changed but countries are left alone.
    if (waehrung == QStringLiteral("€"))
        angleichen(dm.TLaender, [](const QString& w) { return w == QStringLiteral("EUR"); });
    tx.commit();
}

}  // namespace vx::shell
