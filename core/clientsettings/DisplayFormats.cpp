/*
 * Gives table fields their display formats from two constant rule lists, so that a new field needs
 * an entry and no code. A rule names a table object, a condition, its fields and a kind of format;
 * applyDisplayFormats walks a list, drops rules whose condition or table is missing, builds the
 * text from the client's decimals and sets it on each field. Rules run in list order and a later
 * one overwrites an earlier one. The format functions can also be called singly and keep no state.
 */
#include "core/clientsettings/DisplayFormats.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QRegularExpression>

namespace vx::core {

namespace {

using C = FormatCondition;
using K = FormatKind;

// The last two texts are stored fields and calculated fields; they differ in how setFormat treats
// a field that is missing. An empty text means no fields of that sort, as with TZeiterfassung,
// where only calculated fields are formatted.
constexpr FormatRule kGroupA[] = {
    {"TZeiterfassung", "Zeiterfassung", C::Always, "", K::Currency, "StundenSatz Wert"},
    {"TUmsatz", "Umsatz", C::Always, "Monat1..12 Summe", K::Currency},
    {"TAuftragMaterial", "AuftragMaterial", C::EditionAuftrag, "Menge", K::Quantity},
    {"TAuftragMaterial", "AuftragMaterial", C::EditionAuftrag, "EinkaufsPreis", K::Currency},
    {"TZeitMaterial", "ZeitMaterial", C::EditionSorvanta, "Menge Multiplikator", K::Quantity},
    {"TZeitMaterial", "ZeitMaterial", C::EditionSorvanta, "EinzelPreis", K::Currency, "Summe"},
};

// Shared by the rules for TArtikelUmsatz and TArtikelUmsatzBook, so both tables show the same
// columns alike.
constexpr const char* kUmsatzPreise =
    "LBetragEK RUmsatz RBetragEK RUmsatzBG RBetragEKBG RBetragEKAS GUmsatz GBetragEK GUmsatzBG "
    "GBetragEKBG GUmsatzWR GBetragEKWR GUmsatzWRBG GBetragEKWRBG GUmsatzAS GBetragEKAS "
    "GUmsatzASBG GBetragEKASBG GUmsatzPN GBetragEKPN GUmsatzPNBG GBetragEKPNBG";
constexpr const char* kUmsatzPreiseBerechnet = "Umsatz";
constexpr const char* kUmsatzMengen =
    "LMengeEK LMenge LMengeBG LMengeGS LMengeGSBG LMengeAS LMengeEB RMenge RMengeBG RMengeAS "
    "GMenge GMengeBG GMengeWR GMengeWRBG GMengeAS GMengeASBG GMengePN GMengePNBG";
constexpr const char* kUmsatzMengenBerechnet = "Abgang Verkauft Widerruf Abschreibung";

// The order matters for Multiplikator of TArtikel: it first gets the quantity format, then the
// whole-number format under EditionSorvanta, and only then does TBaugruppen copy it for Menge.
// With 3 quantity decimals Menge ends up as "#,###,##0" in that edition and as "#,###,##0.000"
// otherwise. Moving the copy up would take over a format that is not final.
constexpr FormatRule kGroupB[] = {
    {"TArtikel", "Artikel", C::Always,
     "EKDurchschnitt EKLetzter EKNetto VKNetto VKBrutto AktionsPreis StaffelPreis1..5 NeuEKNetto "
     "NeuVKNetto NeuVKBrutto NeuStaffelPreis1..5 BaugruppeVKFix PseudoPreis VolumenPunkte",
     K::Price, "VKInklusive NeuVKInklusive EKNettoBerechnet VKNettoBerechnet VKBruttoBerechnet"},
    {"TArtikelLieferanten", "ArtikelLieferanten", C::MultiLieferant,
     "PreisNetto AktionsPreis StaffelPreis1..5", K::Currency},
    {"TArtikelUmsatz", "ArtikelUmsatz", C::Always, kUmsatzPreise, K::Price, kUmsatzPreiseBerechnet},
    {"TArtikelUmsatzBook", "ArtikelUmsatz", C::Always, kUmsatzPreise, K::Price,
     kUmsatzPreiseBerechnet},
    {"TBelegPositionen", "BelegPositionen", C::Always,
     "Einkaufspreis EinzelPreis Volumenpunkte Preis1..4 KalkPreis1..4", K::Price,
     "Erloes GesamtPreis SummeEK KalkPreisPE1..4"},
    {"TBelegPositionen", "BelegPositionen", C::Always, "", K::Currency,
     "PreisNetto PreisMwSt PreisBrutto PreisNetto2..4"},
    {"TBelegPosSumme", "BelegPositionen", C::Always,
     "Einkaufspreis EinzelPreis Volumenpunkte Preis1..4 KalkPreis1..4", K::Price,
     "GesamtPreis KalkPreisPE1..4 PreisNetto PreisMwSt PreisBrutto"},
    {"TArtikelBelegPositionen", "BelegPositionen", C::Always, "EinzelPreis Einkaufspreis",
     K::Price},
    {"TAuftraege", "Auftraege", C::EditionAuftrag, "AenderungPreis", K::Price},
    {"TPreisfindung", "Preisfindung", C::Always, "BetragNetto BetragBrutto Betrag1..5", K::Price},
    {"TArtikel", "Artikel", C::Always,
     "Multiplikator Bestand Reserviert Bestellt MeldeBestand MindestBestand NotBestand "
     "BestellMenge StaffelMenge1..5",
     K::Quantity, "Verfuegbar"},
    {"TArtikelUmsatz", "ArtikelUmsatz", C::Always, kUmsatzMengen, K::Quantity,
     kUmsatzMengenBerechnet},
    {"TArtikelUmsatzBook", "ArtikelUmsatz", C::Always, kUmsatzMengen, K::Quantity,
     kUmsatzMengenBerechnet},
    {"TBelegPositionen", "BelegPositionen", C::Always, "Menge Multiplikator Geliefert Auflage1..4",
     K::Quantity},
    {"TBelegPosSumme", "BelegPositionen", C::Always, "Menge Multiplikator Geliefert Auflage1..4",
     K::Quantity},
    {"TArtikelBelegPositionen", "BelegPositionen", C::Always, "Menge Multiplikator Geliefert",
     K::Quantity},
    {"TKasse", "Kasse", C::Always, "Saldo", K::Currency, "Eingang Ausgang"},
    {"TArtikel", "Artikel", C::Always, "InventurBestand InventurBestandNeu", K::Quantity},
    {"TArtikelLose", "ArtikelLose", C::Always, "Menge MengeFrei InventurBestand InventurBestandNeu",
     K::Quantity},
    {"TPreisfindung", "Preisfindung", C::Always, "Menge1..5", K::Quantity},
    {"TArtikelLieferanten", "ArtikelLieferanten", C::MultiLieferant, "StaffelMenge1..5",
     K::Quantity},
    {"TArtikel", "Artikel", C::EditionSorvanta, "Multiplikator", K::WholeNumber},
    {"TBaugruppen", "Baugruppen", C::Always, "Menge", K::CopyOfArtikelMultiplikator},
    {"TArtikel", "Artikel", C::Always, "EKRabatt1..5", K::Discount, "LieferantRabatt"},
    {"TAdressen", "Adressen", C::Always, "EKRabatt EKVBRabatt", K::Discount},
    {"TBelegPositionen", "BelegPositionen", C::Always, "Rabatt EKRabatt", K::Discount},
    {"TRabatte", "Rabatte", C::Always, "Rabatt NeuerRabatt", K::Discount},
    {"TRabatte", "Rabatte", C::Always, "Preis NeuerPreis", K::Price, "PreisBerechnet"},
    {"TBelegPositionen", "BelegPositionen", C::Always, "", K::DiscountGrid, "RabattGrid"},
    {"TArtikelBelegPositionen", "BelegPositionen", C::Always, "Rabatt", K::DiscountGrid},
};

QString withDecimals(const QString& head, QChar digit, int decimals) {
    // A negative count is treated as 0, because it serves as the length of the digit string. "##0"
    // with digit 0 and 2 decimals gives "##0.00".
    return head + QLatin1Char('.') + QString(qMax(decimals, 0), digit);
}

void setFormat(vx::db::Table& table, const QString& field, bool calculated, const QString& text) {
    // A calculated field may be absent from the table and is then passed over. A stored field is
    // expected to exist: it is fetched by fieldByName, and a failure there is not caught but
    // leaves applyDisplayFormats.
    if (calculated) {
        if (vx::db::Field* f = table.findField(field))
            f->setDisplayFormat(text);
        return;
    }
    table.fieldByName(field).setDisplayFormat(text);
}

}  // namespace

QString currencyFormat(int decimals) {
    return withDecimals(QStringLiteral("#,###,##0"), QLatin1Char('0'), decimals);
}

QString currencyFormat(int decimals, const QString& currencyKey) {
    return currencyFormat(decimals) + QLatin1Char(' ') + currencyKey;
}

QString priceFormat(int decimals) {
    return currencyFormat(decimals);
}

QString quantityFormat(int decimals) {
    // Zero decimals are handled apart because withDecimals would still add the point: 0 gives
    // "#,###,##0", 3 gives "#,###,##0.000".
    return decimals <= 0 ? QStringLiteral("#,###,##0") : currencyFormat(decimals);
}

QString discountFormat(int decimals) {
    if (decimals <= 0)
        return QStringLiteral("##0 %");
    return withDecimals(QStringLiteral("##0"), QLatin1Char('0'), decimals) + QStringLiteral(" %");
}

QString discountGridFormat(int decimals) {
    if (decimals <= 0)
        return QStringLiteral("##0 %");
    // Differs from discountFormat only in the decimal placeholder: 2 decimals give "##0.## %" here
    // and "##0.00 %" there. Without decimals both are "##0 %".
    return withDecimals(QStringLiteral("##0"), QLatin1Char('#'), decimals) + QStringLiteral(" %");
}

bool FormatConditions::holds(FormatCondition c) const {
    switch (c) {
        case FormatCondition::Always:
            return true;
        case FormatCondition::EditionAuftrag:
            return editionAuftrag;
        case FormatCondition::EditionSorvanta:
            return editionSorvanta;
        case FormatCondition::MultiLieferant:
            return multiLieferant;
    }
    // Reached only by a value outside the enumeration, whose rule is then skipped. The switch has
    // no default, so a compiler can warn when a new condition lacks its case.
    return false;
}

std::span<const FormatRule> formatGroupA() {
    return kGroupA;
}

std::span<const FormatRule> formatGroupB() {
    return kGroupB;
}

// Turns a rule's field text into single names, separated by blanks. An empty text gives an empty
// list, and the loops in applyDisplayFormats then do nothing.
QStringList expandFieldList(const char* fields) {
    // Matches a stem without digits, a first number, two dots and a last number. It is static so
    // that the pattern is built once and not at each of the many calls during a load.
    static const QRegularExpression run(QStringLiteral("^(\\D+)(\\d+)\\.\\.(\\d+)$"));
    QStringList out;
    const QStringList words =
        QString::fromLatin1(fields).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& w : words) {
        const QRegularExpressionMatch m = run.match(w);
        if (!m.hasMatch()) {
            out << w;
            continue;
        }
        // Both ends are included: "Preis1..4" has stem Preis, first 1 and last 4, and yields
        // Preis1, Preis2, Preis3 and Preis4. A run whose last number is below its first yields
        // nothing.
        for (int i = m.captured(2).toInt(); i <= m.captured(3).toInt(); ++i)
            out << m.captured(1) + QString::number(i);
    }
    return out;
}

QString formatText(FormatKind kind, const FormatDecimals& d) {
    switch (kind) {
        case FormatKind::Currency:
            return currencyFormat(d.waehrung);
        case FormatKind::Price:
            return priceFormat(d.preis);
        case FormatKind::Quantity:
            return quantityFormat(d.menge);
        case FormatKind::Discount:
            return discountFormat(d.rabatt);
        case FormatKind::DiscountGrid:
            return discountGridFormat(d.rabatt);
        case FormatKind::WholeNumber:
            return QStringLiteral("#,###,##0");
        // The text cannot be derived from the decimals; applyDisplayFormats replaces this empty
        // one with the format read from the article table.
        case FormatKind::CopyOfArtikelMultiplikator:
            return {};
    }
    return {};
}

void applyDisplayFormats(std::span<const FormatRule> group, const FormatDecimals& decimals,
                         const FormatConditions& conditions, const TableByObject& tables) {
    for (const FormatRule& rule : group) {
        // A rule that does not hold is passed over without a reset, so its fields keep the format
        // they have.
        if (!conditions.holds(rule.condition))
            continue;
        // The lookup is called untested and must be set, but it may return null for a table that
        // is not present.
        vx::db::Table* table = tables(QString::fromLatin1(rule.tableObject));
        // A table never opened has no fields yet; it gets its formats at the next load.
        if (!table || table->definition().fields.empty())
            continue;
        QString text = formatText(rule.kind, decimals);
        if (rule.kind == FormatKind::CopyOfArtikelMultiplikator) {
            vx::db::Table* artikel = tables(QStringLiteral("TArtikel"));
            vx::db::Field* multiplikator =
                artikel ? artikel->findField(QStringLiteral("Multiplikator")) : nullptr;
            // Without the source field the rule is dropped; going on would put the empty text from
            // formatText on the target.
            if (!multiplikator)
                continue;
            // Read from the field at this moment, so it reflects the rules already applied in this
            // run.
            text = multiplikator->displayFormat();
        }
        // Stored fields come first, calculated ones after, both with the same text; an exception
        // at a stored field ends the whole run, and the remaining rules are not applied.
        for (const QString& f : expandFieldList(rule.fields))
            setFormat(*table, f, false, text);
        for (const QString& f : expandFieldList(rule.calculatedFields))
            setFormat(*table, f, true, text);
    }
}

}  // namespace vx::core
