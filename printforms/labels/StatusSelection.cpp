/*
 * Supplies the fixed object places and turns the ticked items of a status list into a
 * dash-delimited key string and a printable text.
 */
#include "printforms/labels/StatusSelection.h"

namespace vx::printforms {

QStringList objectPlaces() {
    return {QStringLiteral("Werkstatt"), QStringLiteral("Büro"),  QStringLiteral("Extern"),
            QStringLiteral("4"),         QStringLiteral("5"),     QStringLiteral("6"),
            QStringLiteral("Sonstige"),  QStringLiteral("Fertig")};
}

StatusSelection statusSelection(const QStringList& checkedItems, int mode) {
    StatusSelection s;
    // Nothing chosen means every key: the list stays empty.
    if (checkedItems.isEmpty())
        return s;
    QStringList texts;
    s.keys = QStringLiteral("-");
    for (const QString& item : checkedItems) {
        // Only the closing dash is added, as the next key shares it: "1 - Neu" and "3 - Fertig"
        // give "-1-3-".
        s.keys += item.section(u' ', 0, 0) + u'-';
        const qsizetype dash = item.indexOf(QStringLiteral(" - "));
        // Without " - " even mode 2 prints the first word.
        texts << (mode == 2 && dash >= 0 ? item.mid(dash + 3) : item.section(u' ', 0, 0));
    }
    s.text = texts.join(QStringLiteral(", "));
    return s;
}

}  // namespace vx::printforms
