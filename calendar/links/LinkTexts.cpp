/*
 * Turns the values of a record link into the German text shown for it. The overloads taking a
 * table copy its six link fields into a record context and hand over to those taking values.
 * LinkAnzeigeText first tries a short text for addresses, contact persons and processes and falls
 * back on LinkText, which puts a client prefix in front and then words the rest by kind. Details
 * are looked up where possible; a closed table or an absent port only makes the text plainer.
 */
#include "calendar/links/RecordLinks.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/BelegGruppen.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::calendar {

namespace {

// A missing field gives an invalid QVariant, which storedLinkOf turns into 0 or an empty text, not
// into the -1 and "X" of a fresh context.
QVariant fieldValue(db::Table& t, const char* name) {
    const db::Field* f = t.findField(QString::fromLatin1(name));
    return f ? f->value() : QVariant();
}

core::RecordContext storedLinkOf(db::Table& t) {
    core::RecordContext c;
    c.mandantId = fieldValue(t, "MandantID").toInt();
    c.kind = fieldValue(t, "LinkTable").toInt();
    c.linkId = fieldValue(t, "LinkID").toInt();
    c.linkIda = fieldValue(t, "LinkIDa").toString();
    c.linkGruppeId = fieldValue(t, "LinkGruppeID").toInt();
    c.linkBarcode = fieldValue(t, "LinkBarcode").toInt();
    return c;
}

// The sign of the group is ignored, so 3 and -3 give the same name. Group 0 has no name and leaves
// a blank in its place.
QString groupText(const core::RecordContext& c) {
    const int gruppe = std::abs(c.linkGruppeId);
    return (gruppe == 0 ? QStringLiteral(" ") : core::belegGruppeName(gruppe)) +
           QStringLiteral(" Nr. ") + QString::number(c.linkId);
}

// An absent or closed table looks like a record not found, so callers test the list before they
// index it.
QVariantList lookup(db::Table* t, const QString& fields, const QVariantList& key,
                    const char* results) {
    if (!t || !t->isOpen())
        return {};
    return t->lookup(fields, key, QString::fromLatin1(results));
}

}  // namespace

QString RecordLinks::LinkText(db::Table& cursor) const {
    return LinkText(storedLinkOf(cursor));
}

QString RecordLinks::LinkAnzeigeText(db::Table& cursor, bool indent) const {
    return LinkAnzeigeText(storedLinkOf(cursor), indent);
}

QString RecordLinks::LinkText(const core::RecordContext& c) const {
    const int active = dm_.Mandant.ID;
    QString text;
    // The client is named only when one is active and the link belongs to a different one: active
    // 1 and link 3 give "Mandant 3 ", while a link of client 0 gets no prefix.
    if (active != -1 && c.mandantId != 0 && c.mandantId != active)
        text = QStringLiteral("Mandant ") + QString::number(c.mandantId) + QLatin1Char(' ');
    // Either mark is enough, because a link to all records can carry it in the number or in the
    // text.
    if (c.linkId == kAlleDatensaetze || c.linkIda == kAlleDatensaetzeText) {
        // The system-wide store is named after the program.
        const QString name = c.kind == kAlleDatensaetze ? QStringLiteral("VELMARIX")
                                                        : DatensatzArtName(c.kind, true);
        return text + name + QStringLiteral(" allgemein");
    }
    const QString name = DatensatzArtName(c.kind, false);
    // The extra lookups for positions and payables run only for links of the active client while
    // the archive window is shown.
    const bool shownHere =
        ports_.archiveWindowShown && ports_.archiveWindowShown() && c.mandantId == active;
    switch (c.kind) {
        case 20:
        case 51:
        case 52:
        case 53:
        case 55:
        case 60:
            return text + name + QLatin1Char(' ') + c.linkIda;
        case 110: {
            const TDatenModulIni* ini = DatenModulIni();
            // The number is padded but never cut: with width 3, 5 becomes "005" and 1234 stays
            // whole. Without settings the width is 3.
            const int width = ini ? ini->System.InventarNummer : 3;
            return text + name + QLatin1Char(' ') + c.linkIda + QLatin1Char('-') +
                   QString::number(c.linkId).rightJustified(width, QLatin1Char('0'));
        }
        case 11:
        case 12:
        case 13:
            return text + name + QStringLiteral(" ID ") + QString::number(c.linkId);
        case 31: {
            if (c.linkId == -1)
                return text + QStringLiteral("Leistung zu Adresse");
            text += QStringLiteral("Position ");
            if (shownHere) {
                // A position is found by its document group, document number and barcode together.
                // The group goes in with its sign, unlike in groupText.
                const QVariantList id =
                    lookup(dm_.TBelegPositionen, QStringLiteral("BelegGruppeID;BelegID;Barcode"),
                           {c.linkGruppeId, c.linkId, c.linkBarcode}, "ID");
                if (!id.isEmpty())
                    text += id.first().toString() + QLatin1Char(' ');
            }
            return text + QStringLiteral("zu ") + groupText(c);
        }
        case 30:
            return text + groupText(c);
        case 40: {
            // Only the letter V, in either case, marks a payable; any other text is worded as an
            // open item.
            if (c.linkIda.compare(QLatin1String("V"), Qt::CaseInsensitive) != 0)
                return text + QStringLiteral("Offener Posten Nr. ") + QString::number(c.linkId);
            if (shownHere) {
                const QVariantList item = lookup(dm_.TOffenePosten, QStringLiteral("ID"),
                                                 {c.linkId}, "Jahr;LfdNr;FreigabeBenutzerID");
                // The size check protects the three index accesses. When the item is not found,
                // the text falls through to the plain payable number below.
                if (item.size() == 3) {
                    text += QStringLiteral("ER-Nr. ") + item[0].toString() + QLatin1Char('-') +
                            item[1].toString();
                    // The name of the releasing user is added only for a positive user number and
                    // only if that user is found.
                    if (item[2].toInt() > 0) {
                        const QVariantList who =
                            lookup(dm_.TBenutzerLink, QStringLiteral("ID"), {item[2]}, "Name");
                        if (!who.isEmpty())
                            text += QStringLiteral("  ") + who.first().toString();
                    }
                    return text;
                }
            }
            return text + QStringLiteral("Verbindlichkeit Nr. ") + QString::number(c.linkId);
        }
        default:
            return text + name + QStringLiteral(" Nr. ") + QString::number(c.linkId);
    }
}

QString RecordLinks::LinkAnzeigeText(const core::RecordContext& c, bool indent) const {
    // While the tables are closed the result is empty, without the fallback text or the indent.
    if (!dm_.TabellenOffen)
        return {};
    // Client 0 is a valid value here; only a negative one means that the active client keeps its
    // own addresses. Address links are compared with this client, not with the active one.
    const int addressClient =
        dm_.Mandant.AdressMandantID >= 0 ? dm_.Mandant.AdressMandantID : dm_.Mandant.ID;
    QString text;
    if (c.kind == 10 && c.mandantId == addressClient) {
        text = addressText(c.linkId);
    } else if (c.kind == 11 && c.mandantId == addressClient) {
        const QVariantList name = lookup(dm_.TAnsLink ? dm_.TAnsLink : dm_.TAnsprechpartner,
                                         QStringLiteral("ID"), {c.linkId}, "Name");
        if (!name.isEmpty())
            text = QStringLiteral("AP ") + name.first().toString();
    } else if (c.kind == 100 && c.mandantId == dm_.Mandant.ID && ports_.vorgangText) {
        text = ports_.vorgangText(c.linkId);
    }
    // Also reached when a short text was tried but nothing was found for it.
    if (text.isEmpty())
        text = LinkText(c);
    // The explicit QString gives both branches the same type even where Qt's string builder makes
    // the sum a helper type.
    return indent ? QString(QStringLiteral("  ") + text) : text;
}

}  // namespace vx::calendar
