/*
 * Tells the user about supplier invoices waiting for release or follow-up and opens the list of
 * them. The shared open-item cursor is ranged to the wanted code and counted; the count, together
 * with the two flags, decides between a question, the list and a message. For the release question
 * a second cursor finds out how many invoices concern the current employee. View and caption stay
 * switched while the window callback runs and are put back afterwards.
 */
#include "accounting/views/EingangsRechnungenFreigabeMelden.h"

#include "accounting/records/OPRegeln.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

#include <QScopeGuard>

namespace vx::accounting::views {

namespace {

// Yes and No only carry the captions "Anzeigen" and "Später" here. An answer other than Yes counts
// as later.
bool anzeigenFragen(const QString& text) {
    return ui::askWithButtons(
               text, ui::MessageKind::Confirmation, {ui::DialogResult::Yes, ui::DialogResult::No},
               {QStringLiteral("&Anzeigen"), QStringLiteral("&Später")}) == ui::DialogResult::Yes;
}

// The question after login about the payables waiting for release (`code` 1); empty when
// none of them is the employee's own or unassigned. Counted on a plain cursor of its own: the
// list's calculated fields are not needed here.
QString freigabeFrage(const db::Table& liste, int code, qint64 anzahl) {
    const int ich = core::toolsGlobals().CurrentUserID;
    int eigene = 0, ohne = 0;
    db::Table op(liste.database());
    op.setFolder(liste.folder());
    op.setTableName(liste.tableName());
    op.open();
    op.setIndexName(QStringLiteral("FreigabeIdx"));
    op.setRange({QStringLiteral("V"), code}, {QStringLiteral("V"), code});
    // The loop reads just this one field, so the cursor is told to fetch no more than it needs.
    op.setNeededFields(QStringLiteral("FreigabeBenutzerID"));
    db::Field& f = op.fieldByName(QStringLiteral("FreigabeBenutzerID"));
    for (op.first(); !op.eof(); op.next()) {
        // Null and 0 both mean that no employee is assigned. Invoices assigned to somebody else
        // fall into neither count, though they are part of `anzahl`.
        if (f.isNull() || f.asInteger() == 0)
            ++ohne;
        else if (f.asInteger() == ich)
            ++eigene;
    }
    return FreigabeFrageText(anzahl, eigene, ohne);
}

}  // namespace

QString FreigabeFrageText(qint64 anzahl, qint64 eigene, qint64 ohne) {
    // With invoices waiting only for others there is nothing to ask this employee, and the empty
    // text makes the caller stay silent.
    if (eigene == 0 && ohne == 0)
        return {};
    QString detail;
    // The ending depends on whether a second part follows: 2 own and 1 unassigned give "2 eigene
    // und 1 ohne Mitarbeiterzuordnung.", 2 own alone give "2 eigene.".
    if (eigene >= 1)
        detail = QStringLiteral("%1 eigene").arg(eigene) +
                 (ohne == 0 ? QStringLiteral(".") : QStringLiteral(" und "));
    if (ohne > 0)
        detail += QStringLiteral("%1 ohne Mitarbeiterzuordnung.").arg(ohne);
    return QStringLiteral("Es liegen noch %1 Eingangs-Rechnungen zur Freigabe an,\rdavon ")
               .arg(anzahl) +
           detail;
}

void EingangsRechnungenFreigabeMelden(TDatenModul& dm, records::OPRegeln& regeln,
                                      bool wiedervorlage, bool nachfragen,
                                      const std::function<void(int code)>& fenster) {
    db::Table* op = dm.TOffenePosten;
    if (!op || !op->isOpen())
        return;
    // The open-items list shows its own range again the next time.
    regeln.zustand().NeuFiltern = true;
    // The client has to be current before the range is counted and before its name is read for the
    // message at the end.
    if (!core::SetLastMandant(dm, false))
        return;
    const int code = wiedervorlage ? 3 : 1;
    // Switched off for as long as the payables range is set; the scope guard below switches it on
    // again on each way out, before the view guard restores the cursor.
    regeln.KontoNrCaption(false);
    db::ViewGuard ansicht(*op);
    const auto zurueck = qScopeGuard([&regeln] { regeln.KontoNrCaption(true); });
    op->setIndexName(QStringLiteral("FreigabeIdx"));
    op->setRange({QStringLiteral("V"), code}, {QStringLiteral("V"), code});
    const qint64 anzahl = op->recordCount();
    if (anzahl > 0) {
        // Without asking, the list opens straight away. With asking, the follow-up case puts its
        // question for any count, while the release case does so only if invoices are the
        // employee's own or unassigned.
        bool zeigen = !nachfragen;
        if (nachfragen && wiedervorlage)
            zeigen = anzeigenFragen(
                QStringLiteral("Es liegen %1 freigegebene Eingangs-Rechnungen zur Wiedervorlage "
                               "an.")
                    .arg(anzahl));
        else if (nachfragen) {
            const QString frage = freigabeFrage(*op, code, anzahl);
            zeigen = !frage.isEmpty() && anzeigenFragen(frage);
        }
        if (zeigen && fenster) {
            // The window starts on the first invoice. The range holds only until the callback
            // returns, so the callback has to finish its work with the cursor before that.
            op->first();
            fenster(code);
        }
        return;
    }
    // The prompt after login stays quiet when nothing is waiting; the message below is for a user
    // who asked for the list.
    if (nachfragen)
        return;
    // Ampersands are doubled so that the message shows them as characters and does not take them
    // for a shortcut mark: "A & B" becomes "A && B".
    const QString name = dm.TMandanten->fieldByName(QStringLiteral("Bezeichnung"))
                             .asString()
                             .replace(u'&', QStringLiteral("&&"));
    ui::showInformation(
        wiedervorlage
            ? QStringLiteral("Es liegen keine freigegebene Eingangs-Rechnungen für Mandant \"") +
                  name + QStringLiteral("\" zur Wiedervorlage vor.")
            : QStringLiteral("Es liegen keine Eingangs-Rechnungen für Mandant \"") + name +
                  QStringLiteral("\" vor, die auf Freigabe warten."));
}

}  // namespace vx::accounting::views
