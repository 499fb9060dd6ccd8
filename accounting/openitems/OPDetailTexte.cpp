/*
 * Builds the label texts and mark states for the open item a table currently stands on. One entry
 * point reads the record by field name, and a small test decides for each label whether the
 * changed field concerns it; with no changed field, all labels are built. The small readers in
 * front turn a field that is absent from the table into an empty text or zero, so the entry point
 * can join their results unchecked. Nothing is written to the table or kept between calls; the
 * result holds just what the caller has to update.
 */
#include "accounting/openitems/OPDetailTexte.h"

#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QDate>
#include <initializer_list>

namespace vx::accounting::openitems {

namespace {

const db::Field* detailFeld(db::Table& t, const char* name) {
    return t.findField(name);
}

QString detailText(db::Table& t, const char* name) {
    const db::Field* f = detailFeld(t, name);
    return f ? f->asString() : QString();
}

// The null check comes before the formatting, so a record without the date gives an empty text,
// the same as a table without the field.
QString detailDatum(db::Table& t, const char* name) {
    const db::Field* f = detailFeld(t, name);
    return f && !f->isNull() ? f->asDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

double detailWert(db::Table& t, const char* name) {
    const db::Field* f = detailFeld(t, name);
    return f ? f->asFloat() : 0.0;
}

// The leading blank belongs to the text as shown. An unknown letter gives an empty text, which the
// caller still enters and which thus clears the label.
QString statusText(const QString& status) {
    if (status == u"O")
        return QStringLiteral(" offen");
    if (status == u"E")
        return QStringLiteral(" erledigt");
    if (status == u"G")
        return QStringLiteral(" Gutschrift");
    if (status == u"S")
        return QStringLiteral(" storniert");
    return {};
}

}  // namespace

OPDetailTexte OPDetailTexteBerechnen(db::Table& t, const db::Field* field, int nachkomma) {
    OPDetailTexte out;
    // With a closed table the result has no texts and both marks unset, which by the result's
    // convention means that nothing changes.
    if (!t.isOpen())
        return out;
    // Names are compared exactly and case-sensitively. A null field answers true for every list,
    // which is how the whole record gets rebuilt.
    const auto geaendert = [field](std::initializer_list<const char*> names) {
        if (!field)
            return true;
        for (const char* n : names) {
            if (field->fieldName() == QLatin1String(n))
                return true;
        }
        return false;
    };
    const QString waehrung = detailText(t, "WaehrungIDa");
    // An empty amount shows nothing, not a bare currency.
    const auto betrag = [&](const char* name) -> QString {
        const db::Field* f = detailFeld(t, name);
        if (!f || f->isNull())
            return QString();
        return core::FormatAmount(f->asFloat(), nachkomma) + waehrung + u' ';
    };
    const auto zahl = [&](double v) -> QString {
        return core::FormatNumber(v, nachkomma) + u' ' + waehrung;
    };
    if (geaendert({"Adresse"}))
        out.texte.insert(QStringLiteral("StaticTextAdresse"), u' ' + detailText(t, "Adresse"));
    if (geaendert({"BelegDatum", "BelegNummer", "Bemerkung"}))
        out.texte.insert(QStringLiteral("StaticTextBeleg"),
                         u' ' + detailText(t, "BelegID") + QStringLiteral("  ") +
                             detailDatum(t, "BelegDatum") + QStringLiteral("  ") +
                             detailText(t, "Bemerkung"));
    if (geaendert({"MahnStufe"}))
        out.texte.insert(QStringLiteral("StaticTextMahnstufe"), detailText(t, "MahnStufe") + u' ');
    // The field is a number here, not a flag: any value above 0 shows the mark. A missing field
    // sets the mark to false, while an unrelated change leaves it without a value.
    if (geaendert({"Bankeinzug"})) {
        const db::Field* f = detailFeld(t, "Bankeinzug");
        out.bankeinzug = f && f->asInteger() > 0;
    }
    // The text is entered even when the item is not marked, so an empty one replaces the text of
    // the item shown before. With 100 open, 97 to debit and 3 discount, the remainder is 100 - 97
    // - 3 = 0.
    if (geaendert({"Abbuchen"})) {
        const db::Field* f = detailFeld(t, "Abbuchen");
        QString text;
        if (f && f->asBoolean()) {
            const double ab = detailWert(t, "AbbuchenBetrag");
            const double skonto = detailWert(t, "AbbuchenBetragSkonto");
            text = u' ' + zahl(ab) + QStringLiteral(", Skonto ") + zahl(skonto) +
                   QStringLiteral(" = Rest ") + zahl(detailWert(t, "NochOffen") - ab - skonto);
        }
        out.texte.insert(QStringLiteral("StaticTextAbbuchung"), text);
    }
    if (geaendert({"Ratenzahler"})) {
        const db::Field* f = detailFeld(t, "Ratenzahler");
        out.ratenzahler = f && f->asBoolean();
    }
    // Both fields share one label, so a change of either rebuilds it; the item's kind then picks
    // which of the two is shown, the first for "O" and the second for other kinds.
    if (geaendert({"RatenzahlerText", "FibuStatusText"}))
        out.texte.insert(QStringLiteral("StaticTextRatenzahler"),
                         u' ' + detailText(t, detailText(t, "OPArt") == u"O" ? "RatenzahlerText"
                                                                             : "FibuStatusText"));
    if (geaendert({"NaechsteFaelligkeit"}))
        out.texte.insert(QStringLiteral("StaticTextFaelligkeit"),
                         u' ' + detailDatum(t, "NaechsteFaelligkeit"));
    if (geaendert({"NaechsteMahnung"}))
        out.texte.insert(QStringLiteral("StaticTextMahnung"),
                         u' ' + detailDatum(t, "NaechsteMahnung"));
    if (geaendert({"Status"}))
        out.texte.insert(QStringLiteral("StaticTextStatus"), statusText(detailText(t, "Status")));
    const struct {
        const char* feld;
        const char* label;
    } betraege[] = {{"Betrag", "StaticTextBetrag"},
                    {"Gebuehren", "StaticTextGebuehren"},
                    {"BisherBezahlt", "StaticTextBezahlt"},
                    {"BisherBezahltSkonto", "StaticTextBezahltSkonto"},
                    {"NochOffen", "StaticTextNochOffen"}};
    // Each amount has its own label, so a change to one of them rewrites just that label. A null
    // amount is entered as an empty text and clears it.
    for (const auto& b : betraege) {
        if (geaendert({b.feld}))
            out.texte.insert(QString::fromLatin1(b.label), betrag(b.feld));
    }
    return out;
}

}  // namespace vx::accounting::openitems
