/*
 * Turns the entry grid's sort order and search text into an index and a key, and moves the article
 * cursor to the nearest match.
 */
#include "articles/stocktaking/EntryGridSearch.h"

#include "platform/db/Table.h"

#include <QRegularExpression>

namespace vx::articles {

QString entryGridIndex(EntryGridOrder order) {
    switch (order) {
        case EntryGridOrder::SuchCode:
            return QStringLiteral("SuchCodeIdx");
        case EntryGridOrder::Suchbegriff:
            return QStringLiteral("SuchbegriffIdx");
        case EntryGridOrder::EANCode:
            return QStringLiteral("EANCodeIdx");
        case EntryGridOrder::Artikelnummer:
            break;
    }
    return {};
}

QVariantList entryGridSearchKey(EntryGridOrder order, const QString& text) {
    if (order != EntryGridOrder::EANCode)
        return {text};
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (digits.match(text).hasMatch())
        return {text};
    // Reached by EAN texts that are not digits alone: " 0123 " searches "123", without its leading
    // zero, while an empty text or "12a" searches "0".
    bool ok = false;
    const qlonglong number = text.trimmed().toLongLong(&ok);
    return {ok ? QString::number(number) : QStringLiteral("0")};
}

void entryGridSearch(db::Table& artikel, EntryGridOrder order, const QString& text) {
    const QString index = entryGridIndex(order);
    // The index has to be active before the lookup, since the key is compared with its field.
    if (artikel.indexName() != index)
        artikel.setIndexName(index);
    artikel.findNearest(entryGridSearchKey(order, text));
}

}  // namespace vx::articles
