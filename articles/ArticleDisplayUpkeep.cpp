/*
 * Keeps a table of display rows, each tying article field names to an effect, and runs the
 * matching effects when the article cursor reports a change. Windows register rows under an owner
 * name, which is also the key for taking them out again, and both operations rebuild the index
 * from field name to row position. A data change without a field goes through the rows flagged for
 * record changes, while one with a field goes through the index. listRows builds the rows of the
 * article list, whose effects format values of the record and hand them to the view as texts and
 * marks.
 */
#include "articles/ArticleDisplayUpkeep.h"

#include "core/tools/ExportCoding.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <algorithm>

namespace vx::articles {

namespace {

using db::Table;

// "value with n decimals", empty for an empty field.
QString zahl(Table& t, const char* name, int decimals) {
    // Null is tested before formatting because asFloat would turn an empty field into a number,
    // and the panel has to tell "no value" from zero.
    const db::Field& f = t.fieldByName(name);
    return f.isNull() ? QString() : core::FormatNumber(f.asFloat(), decimals);
}

// Value, currency and a blank.
QString betrag(Table& t, const char* name, int decimals) {
    // The currency comes from the same record, so a null amount gives an entirely empty text and
    // never a currency on its own.
    const db::Field& f = t.fieldByName(name);
    return f.isNull() ? QString()
                      : core::FormatAmount(f.asFloat(), decimals) +
                            t.fieldByName("WaehrungIDa").asString() + QLatin1Char(' ');
}

// Tells whether the field holds a value; a stored 0 counts as set.
bool gesetzt(Table& t, const char* name) {
    return !t.fieldByName(name).isNull();
}

}  // namespace

// Appends, so rows already registered under the same owner stay and a second call adds to them.
// The position in rows_ also decides the order in which effects run.
void ArticleDisplayUpkeep::addRows(const QString& owner, std::vector<Row> rows) {
    for (Row& r : rows)
        rows_.push_back({owner, std::move(r)});
    reindex();
}

// Removes every row of the owner; an unknown owner leaves the table as it was. An owner whose
// effects point to a window has to call this before that window goes away.
void ArticleDisplayUpkeep::removeRows(const QString& owner) {
    std::erase_if(rows_, [&](const Owned& o) { return o.owner == owner; });
    // Erasing shifts the later rows down, so the stored positions must be rebuilt before the next
    // field change.
    reindex();
}

// byField_ holds positions in rows_, not the rows themselves, so each change of rows_ has to end
// here. A row naming two fields gets two entries: with {"IDa"} at 0 and {"ArtikelTyp",
// "Produktion"} at 1, both of the latter names lead to 1. A row without fields gets no entry and
// is reached by record changes alone.
void ArticleDisplayUpkeep::reindex() {
    byField_.clear();
    for (size_t i = 0; i < rows_.size(); ++i)
        for (const QString& f : rows_[i].row.fields)
            byField_.insert(f, i);
}

// Runs the effects synchronously on the given table. Effects must not add or remove rows, since
// the loops walk rows_ while they run.
void ArticleDisplayUpkeep::DSArtikelDataChange(Table& artikel, const db::Field* field) {
    // The texts read the calculated fields; without them installed there is nothing to show.
    if (!artikel.isOpen() || !artikel.findField(QStringLiteral("EKNettoBerechnet")))
        return;
    if (!field) {
        for (const Owned& o : rows_)
            if (o.row.onRecordChange)
                o.row.effect(artikel);
        return;
    }
    // In table order, each row once.
    const QList<size_t> found = byField_.values(field->fieldName());
    // The multi-hash returns its values in no table order, and a row listing the same name twice
    // would appear twice. Positions 5, 2, 5 become 2, 5.
    std::vector<size_t> hit(found.begin(), found.end());
    std::sort(hit.begin(), hit.end());
    hit.erase(std::unique(hit.begin(), hit.end()), hit.end());
    for (size_t i : hit)
        rows_[i].row.effect(artikel);
}

// The effects keep a plain pointer to the view and their own copy of werte, so the view must
// outlive the rows. Calling werte inside an effect lets changed decimals or price display take
// hold at the next change without registering again.
std::vector<ArticleDisplayUpkeep::Row> listRows(ArticleView& view,
                                                std::function<UpkeepWerte()> werte) {
    using Row = ArticleDisplayUpkeep::Row;
    ArticleView* v = &view;
    std::vector<Row> rows;
    rows.push_back({{QStringLiteral("IDa")}, true, [v](Table&) { v->rangeDetailPages(); }});
    rows.push_back({{QStringLiteral("ArtikelTyp"), QStringLiteral("Produktion")},
                    true,
                    [v](Table&) { v->elementeSeiteEinrichten(); }});
    // Each name serves as field name and as the tail of the control name, so "Bestand" fills
    // "StaticTextBestand". The lambda stores only the pointer, which stays valid because it refers
    // to a string literal.
    for (const char* name : {"Bestand", "Reserviert", "Bestellt"})
        rows.push_back({{QLatin1String(name)}, true, [v, werte, name](Table& t) {
                            v->setPanelText(QStringLiteral("StaticText") + QLatin1String(name),
                                            zahl(t, name, werte().nachKommaMenge));
                        }});
    rows.push_back({{QStringLiteral("LagerOrt")}, true, [v](Table& t) {
                        v->setPanelText(QStringLiteral("StaticTextLagerort"),
                                        QLatin1Char(' ') + t.fieldByName("LagerOrt").asString());
                    }});
    rows.push_back({{QStringLiteral("Gewicht")}, true, [v](Table& t) {
                        const db::Field& g = t.fieldByName("Gewicht");
                        v->setPanelText(QStringLiteral("StaticTextGewicht"),
                                        g.isNull() ? QString()
                                                   : core::FormatAmount(g.asFloat(), 3) +
                                                         QStringLiteral("kg "));
                    }});
    // Triggered by the number field alone, but also reads the name in "Warengruppe", which
    // therefore has to match the new number by the time the effect runs.
    rows.push_back({{QStringLiteral("WarenGruppeIDa")}, true, [v](Table& t) {
                        v->setPanelText(
                            QStringLiteral("StaticTextWarengruppe"),
                            QLatin1Char(' ') + t.fieldByName("WarenGruppeIDa").asString() +
                                QStringLiteral(" - ") + t.fieldByName("Warengruppe").asString());
                    }});
    rows.push_back({{QStringLiteral("MengenEinheitIDa")}, true, [v](Table& t) {
                        v->setPanelText(
                            QStringLiteral("StaticTextMengenEinheit"),
                            t.fieldByName("MengenEinheitIDa").asString() + QLatin1Char(' '));
                    }});
    // With sorvanta set the multiplier is shown without decimals, whatever nachKommaMenge says.
    rows.push_back({{QStringLiteral("Multiplikator")}, true, [v, werte](Table& t) {
                        const UpkeepWerte w = werte();
                        v->setPanelText(
                            QStringLiteral("StaticTextMultiplikator"),
                            zahl(t, "Multiplikator", w.sorvanta ? 0 : w.nachKommaMenge));
                    }});
    // An ID of 1 with a rate of 19 gives "1 = 19 % "; QString::number adds no trailing zeros.
    rows.push_back({{QStringLiteral("MwStSatzID")}, true, [v](Table& t) {
                        v->setPanelText(QStringLiteral("StaticTextMwStSatz"),
                                        t.fieldByName("MwStSatzID").asString() +
                                            QStringLiteral(" = ") +
                                            QString::number(t.fieldByName("MwStSatz").asFloat()) +
                                            QStringLiteral(" % "));
                    }});
    rows.push_back({{QStringLiteral("VolumenPunkte")}, true, [v](Table& t) {
                        v->setPanelText(QStringLiteral("StaticTextVolumenpunkte"),
                                        zahl(t, "VolumenPunkte", 2));
                    }});
    const struct {
        const char* name;
        const char* control;
    } einkauf[] = {{"EKDurchschnitt", "StaticTextEKDurch"}, {"EKLetzter", "StaticTextEKLetzter"}};
    // The entry is captured by value because the array ends with this function while the effects
    // live on.
    for (const auto& e : einkauf)
        rows.push_back({{QLatin1String(e.name)}, true, [v, werte, e](Table& t) {
                            v->setPanelText(QLatin1String(e.control),
                                            betrag(t, e.name, werte().nachKommaPreis));
                        }});
    rows.push_back({{QStringLiteral("EKNettoBerechnet")}, true, [v, werte](Table& t) {
                        const UpkeepWerte w = werte();
                        // If the supplier or the article takes the purchase price from the sales
                        // price, the new-price mark depends on NeuVKNetto, otherwise on
                        // NeuEKNetto. Either way NeuePreise must be set too.
                        const bool ekWieVk = t.fieldByName("LieferantEKwieVK").asBoolean() ||
                                             t.fieldByName("EKwieVK").asBoolean();
                        v->setMarkVisible(QStringLiteral("LabelEKNeu"),
                                          t.fieldByName("NeuePreise").asBoolean() &&
                                              gesetzt(t, ekWieVk ? "NeuVKNetto" : "NeuEKNetto"));
                        const db::Field& ek = t.fieldByName("EKNettoBerechnet");
                        QString text;
                        // Any setting other than 0 puts the code text in place of the amount. With
                        // 0 and a null price the text stays empty, which clears what the previous
                        // article left in the panel.
                        if (w.preisAnzeige != 0)
                            text =
                                t.fieldByName("EKNettoBerechnetCode").asString() + QLatin1Char(' ');
                        else if (!ek.isNull())
                            text = betrag(t, "EKNettoBerechnet", w.nachKommaPreis);
                        v->setPanelText(QStringLiteral("StaticTextEKNetto"), text);
                    }});
    const struct {
        const char* name;
        const char* neu;
        const char* mark;
        const char* control;
    } verkauf[] = {{"VKNettoBerechnet", "NeuVKNetto", "LabelNNeu", "StaticTextVKNetto"},
                   {"VKBruttoBerechnet", "NeuVKBrutto", "LabelBNeu", "StaticTextVKBrutto"}};
    // Net and gross price share one effect; each entry pairs the shown price with the field that
    // decides its mark.
    for (const auto& p : verkauf)
        rows.push_back({{QLatin1String(p.name)}, true, [v, werte, p](Table& t) {
                            v->setMarkVisible(
                                QLatin1String(p.mark),
                                t.fieldByName("NeuePreise").asBoolean() && gesetzt(t, p.neu));
                            v->setPanelText(QLatin1String(p.control),
                                            betrag(t, p.name, werte().nachKommaPreis));
                        }});
    // Without field names this runs on record changes only, and as the last row it follows the
    // other rows of this list.
    rows.push_back({{}, true, [v, werte](Table&) {
                        if (werte().dateiAblage)
                            v->updateDateiAblageImage();
                    }});
    return rows;
}

}  // namespace vx::articles
