/*
 * Puts its rules on the TPreisfindung table: calculated factor texts, zeros for a new scheme, edit
 * stamps and a check before saving. install() adds the text fields first, because the calculation
 * handler looks them up by name; both walk the same table of names. The check captures this object
 * and calls its focus callback.
 */
#include "articles/pricing/SchemeRules.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/AuditStamp.h"
#include "core/records/TableRules.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"

#include <QLocale>

namespace vx::articles {

namespace {

// Per row: the text field to fill, then the basis and the factor it is made from.
const char* const kFaktorTexte[][3] = {
    {"FaktorTextN", "BasisNetto", "FaktorNetto"}, {"FaktorTextB", "BasisBrutto", "FaktorBrutto"},
    {"FaktorText1", "Basis1", "Faktor1"},         {"FaktorText2", "Basis2", "Faktor2"},
    {"FaktorText3", "Basis3", "Faktor3"},         {"FaktorText4", "Basis4", "Faktor4"},
    {"FaktorText5", "Basis5", "Faktor5"},
};

// German decimal comma, no thousands points, up to 15 significant digits: 1234.5 becomes 1234,5.
QString schemeRulesZahl(double v) {
    QLocale de(QLocale::German);
    de.setNumberOptions(QLocale::OmitGroupSeparator);
    return de.toString(v, 'g', 15);
}

}  // namespace

void SchemeRules::install() {
    db::Table& t = *dm_.TPreisfindung;
    for (const auto& f : kFaktorTexte) {
        // A field that is already there is not added twice. The label keeps what follows the ten
        // letters of FaktorText, so FaktorTextN shows as F-N.
        if (!t.findField(QString::fromLatin1(f[0]))) {
            db::Field& text =
                t.addCalculatedField(QString::fromLatin1(f[0]), db::FieldType::String, 10);
            text.setDisplayLabel(QStringLiteral("F-") + QString::fromLatin1(f[0]).mid(10));
        }
    }
    t.onCalcFields = [](db::Table& r) {
        for (const auto& f : kFaktorTexte) {
            const db::Field& basis = r.fieldByName(QString::fromLatin1(f[1]));
            const db::Field& faktor = r.fieldByName(QString::fromLatin1(f[2]));
            r.fieldByName(QString::fromLatin1(f[0]))
                .setValue(basis.asInteger() > 0 && !faktor.isNull()
                              ? schemeRulesZahl(faktor.asFloat())
                              : QString());
        }
    };
    t.onNewRecord = [](db::Table& r) {
        r.fieldByName(QStringLiteral("Checked")).setValue(false);
        for (const char* name : {"Code", "Basis"})
            for (int n = 1; n <= 5; ++n)
                r.fieldByName(QString::fromLatin1(name) + QString::number(n)).setValue(0);
        r.fieldByName(QStringLiteral("BasisNetto")).setValue(0);
        r.fieldByName(QStringLiteral("BasisBrutto")).setValue(0);
        core::SetNewUser(r);
    };
    core::TableRules(t).editStamp();
    // Both bases at 3 would make net and gross depend on each other. The focus callback is read at
    // save time, so a form may set it after install(); db::Aborted then stops the post.
    t.beforePost.add(
        QStringLiteral("preisfindung.basis"), db::RulePhase::Check, [this](db::Table& r) {
            if (r.fieldByName(QStringLiteral("BasisNetto")).asInteger() == 3 &&
                r.fieldByName(QStringLiteral("BasisBrutto")).asInteger() == 3) {
                ui::showError(
                    QStringLiteral("Netto VK und Brutto VK können nicht gegenseitig als Basis "
                                   "verwendet werden!"));
                if (netBasisFocus_)
                    netBasisFocus_();
                throw db::Aborted();
            }
        });
}

}  // namespace vx::articles
