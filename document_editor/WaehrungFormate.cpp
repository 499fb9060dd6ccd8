/*
 * Sets the display formats of amount fields to suit the currency of the current record and answers
 * small lookups about currencies and addresses. The last currency or address asked for is
 * remembered with its result, so repeated calls while scrolling do little work. install puts rules
 * on the tables behind these answers; when one of them fires, zuruecksetzen forgets everything and
 * the next call reads afresh.
 */
#include "document_editor/WaehrungFormate.h"

#include "articles/CurrencyConversion.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QSignalBlocker>
#include <array>

namespace vx::beleg {

namespace {

// These fields show the currency behind the number, unlike the fields of the second list.
constexpr const char* kBelegFelder[] = {"Summe",
                                        "Rabatt",
                                        "Anzahlung",
                                        "BetragNetto",
                                        "MwStPosSumme1",
                                        "MwStPosSumme2",
                                        "MwStPosSumme3",
                                        "MwStSumme1",
                                        "MwStSumme2",
                                        "MwStSumme3",
                                        "MwStBetrag1",
                                        "MwStBetrag2",
                                        "MwStBetrag3",
                                        "BetragBrutto",
                                        "AbschlagSumme",
                                        "Endbetrag",
                                        "EK",
                                        "ErloesBetrag"};

constexpr const char* kOPFelder[] = {"Betrag",    "AbbuchenBetrag", "AbbuchenBetragSkonto",
                                     "Gebuehren", "BisherBezahlt",  "BisherBezahltSkonto",
                                     "Netto1",    "Netto2",         "Netto3",
                                     "Netto4",    "Netto5",         "MwSt1",
                                     "MwSt2",     "MwSt3",          "MwSt4",
                                     "MwSt5",     "SummeNetto",     "SummeMwSt",
                                     "Summe"};

// Colours as 0xRRGGBB; the entry at index 0 belongs to number 1.
constexpr std::array<QRgb, 16> kFarben = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
    0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// A field the table does not have is passed over, so the name lists may hold more than a given
// table offers.
void formatieren(db::Table& t, const char* name, const QString& format) {
    if (db::Field* f = t.findField(QString::fromLatin1(name)))
        f->setDisplayFormat(format);
}

const QString kWaehrungFormateRule = QStringLiteral("WaehrungFormate");

// The tables whose saving makes the remembered answers stale.
std::array<db::Table*, 3> quellen(TDatenModul& dm) {
    // Entries may be null, so the loops over them test each one.
    return {dm.TWaehrungen, dm.TAdressen, dm.TAdressenLink};
}

}  // namespace

// The rules hold a pointer to this object and must be gone before it is. Since the tables are
// reached through dm_, the data module has to outlive an installed object.
WaehrungFormate::~WaehrungFormate() {
    if (!installiert_)
        return;
    // A client switch opens the documents anew.
    if (dm_.TBelege)
        dm_.TBelege->afterOpen.remove(kWaehrungFormateRule);
    for (db::Table* t : quellen(dm_)) {
        if (!t)
            continue;
        t->afterPost.remove(kWaehrungFormateRule);
        t->afterDelete.remove(kWaehrungFormateRule);
    }
}

void WaehrungFormate::install() {
    // One handler serves all events: it does not look at which record changed but drops every
    // remembered answer.
    const auto vergessen = [this](db::Table&) { zuruecksetzen(); };
    if (dm_.TBelege)
        dm_.TBelege->afterOpen.add(kWaehrungFormateRule, db::RulePhase::After, vergessen);
    for (db::Table* t : quellen(dm_)) {
        if (!t)
            continue;
        t->afterPost.add(kWaehrungFormateRule, db::RulePhase::After, vergessen);
        t->afterDelete.add(kWaehrungFormateRule, db::RulePhase::After, vergessen);
    }
    installiert_ = true;
}

QString WaehrungFormate::zahlenFormat(int nachkomma) {
    // 2 gives "#,###,##0.00" and 3 gives "#,###,##0.000"; a negative count is treated as 0.
    return QStringLiteral("#,###,##0.") + QString(qMax(0, nachkomma), u'0');
}

QColor WaehrungFormate::GetMandantFarbe(int nummer) {
    // Numbers 1 to 16 have a colour, from black to white. Others, such as 0 or 17, give an invalid
    // QColor, which the caller can test with isValid().
    if (nummer < 1 || nummer > int(kFarben.size()))
        return {};
    return QColor::fromRgb(kFarben[size_t(nummer - 1)]);
}

int WaehrungFormate::nachkommaVon(const QString& waehrung) {
    db::Table* w = dm_.TWaehrungen;
    // Two decimals are assumed while the currency table is absent or closed.
    return w && w->isOpen() ? articles::WaehrungNachkomma(*w, waehrung) : 2;
}

bool WaehrungFormate::SetBelegWaehrungFormat(db::Table& belege, bool editionAuftrag) {
    const QString waehrung = belege.fieldByName(QStringLiteral("WaehrungIDa")).asString();
    // False means that nothing was changed: the record has no currency, or the formats already fit
    // it.
    if (waehrung.isEmpty() || waehrung == belegWaehrung_)
        return false;
    // Keeps the data source quiet until the method returns, so that its listeners do not react to
    // each of the many format changes.
    const QSignalBlocker still(dm_.dataSource(&belege));
    nachkomma_ = nachkommaVon(waehrung);
    const QString format = zahlenFormat(nachkomma_);
    // For EUR with two decimals this is "#,###,##0.00 EUR".
    const QString mitWaehrung = format + u' ' + waehrung;
    formatieren(belege, "VolumenPunkte", editionAuftrag ? mitWaehrung : format);
    for (const char* name : kBelegFelder)
        formatieren(belege, name, mitWaehrung);
    // Remembered only after all formats are set, so an exception on the way leaves the next call
    // to do the work again.
    belegWaehrung_ = waehrung;
    return true;
}

bool WaehrungFormate::SetOPWaehrungFormat(db::Table& op) {
    const QString waehrung = op.fieldByName(QStringLiteral("WaehrungIDa")).asString();
    // Compared with a memory of its own, so the two tables can show different currencies without
    // resetting each other's formats. nachkomma_ is not touched here and keeps the value of the
    // documents.
    if (waehrung.isEmpty() || waehrung == opWaehrung_)
        return false;
    const QSignalBlocker still(dm_.dataSource(&op));
    const QString format = zahlenFormat(nachkommaVon(waehrung));
    for (const char* name : kOPFelder)
        formatieren(op, name, format);
    opWaehrung_ = waehrung;
    return true;
}

QString WaehrungFormate::GetWaehrungInternational(const QString& waehrung) {
    if (waehrung.isEmpty())
        return {};
    if (waehrung == internationalKey_)
        return internationalAntwort_;
    // Read by key: the cursor stays where the lists have it.
    db::Table* w = dm_.TWaehrungen;
    const QVariantList r = w && w->isOpen() ? w->lookup(QStringLiteral("IDa"), {waehrung},
                                                        QStringLiteral("InternationalIDa"))
                                            : QVariantList();
    // An unknown currency is not remembered, so it is looked up again next time and the previous
    // answer stays valid for its own key.
    if (r.isEmpty())
        return {};
    const QString code = r.value(0).toString();
    internationalKey_ = waehrung;
    // A currency without an international code stands for itself, and that answer is remembered
    // too.
    internationalAntwort_ = code.isEmpty() ? waehrung : code;
    return internationalAntwort_;
}

QSet<QChar> WaehrungFormate::BelegArtikelTextLaden(int adresseId) {
    if (adresseId == 0)
        return {};
    if (adresseId == artikelTextAdresse_)
        return artikelText_;
    // Emptied before the lookup: if the address is not found, the result is an empty set and the
    // ID stays 0, so the next call tries again instead of returning another address's characters.
    artikelText_.clear();
    artikelTextAdresse_ = 0;
    db::Table* a = dm_.TAdressenLink;
    const QVariantList r = a && a->isOpen() ? a->lookup(QStringLiteral("ID"), {adresseId},
                                                        QStringLiteral("BelegArtikelText"))
                                            : QVariantList();
    if (!r.isEmpty()) {
        // Each character counts once and order is lost: "ABA" becomes the set of A and B.
        for (const QChar c : r.value(0).toString())
            artikelText_.insert(c);
        artikelTextAdresse_ = adresseId;
    }
    return artikelText_;
}

void WaehrungFormate::zuruecksetzen() {
    // With the currency forgotten, the next call sets the formats again even for the same
    // currency, for instance after its decimals were changed from 2 to 3.
    belegWaehrung_.clear();
    opWaehrung_.clear();
    internationalKey_.clear();
    internationalAntwort_.clear();
    artikelTextAdresse_ = 0;
    artikelText_.clear();
}

}  // namespace vx::beleg
