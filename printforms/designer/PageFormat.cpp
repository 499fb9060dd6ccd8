/*
 * Copies a fixed set of form fields as strings out of one record and writes them, whole or in
 * part, into another. Values are stored without their names and matched by index, so reading and
 * writing must walk the same field list. Remembering has to come before assigning; with nothing
 * remembered, assigning leaves the target as it is.
 */
#include "printforms/designer/PageFormat.h"

#include "platform/db/Table.h"

namespace vx::printforms::designer {

const QStringList& PageFormat::felder() {
    static const QStringList names = [] {
        QStringList n{QStringLiteral("SchriftArt"), QStringLiteral("SchriftGroesse"),
                      QStringLiteral("RandOben"),   QStringLiteral("RandUnten"),
                      QStringLiteral("RandLinks"),  QStringLiteral("RandRechts")};
        for (int i = 1; i <= 20; ++i)
            n << QStringLiteral("Tab%1").arg(i);
        for (int i = 1; i <= 20; ++i)
            n << QStringLiteral("TabText%1").arg(i);
        for (int i = 0; i <= 5; ++i)
            n << QStringLiteral("Integer%1").arg(i);
        return n;
    }();
    return names;
}

bool PageFormat::zuTabulatoren(const QString& field) {
    // "TabText" has to be tested before "Tab", which is a prefix of it. TabText10 still counts as
    // a tab stop name, TabText11 goes with the page.
    if (field.startsWith(QLatin1String("TabText")))
        return QStringView(field).sliced(7).toInt() <= 10;
    return field.startsWith(QLatin1String("Tab"));
}

void PageFormat::merken(db::Table& form) {
    // Without this a second call would append behind the old values, and the indexes would still
    // point at those.
    werte_.clear();
    for (const QString& f : felder())
        werte_ << form.fieldByName(f).asString();
    kennung_ = form.fieldByName(QStringLiteral("IDa")).asString();
}

void PageFormat::zuweisen(db::Table& form, Teil teil) const {
    const QStringList& names = felder();
    for (qsizetype i = 0; i < names.size() && i < werte_.size(); ++i) {
        const bool tab = zuTabulatoren(names[i]);
        if ((teil == Teil::Seite && tab) || (teil == Teil::Tabulatoren && !tab))
            continue;
        db::Field& f = form.fieldByName(names[i]);
        if (werte_[i].isEmpty())
            f.clear();
        else
            f.setAsString(werte_[i]);
    }
}

void PageFormat::verwerfen() {
    werte_.clear();
    kennung_.clear();
}

}  // namespace vx::printforms::designer
