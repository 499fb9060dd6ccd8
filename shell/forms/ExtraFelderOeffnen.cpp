/*
 * Opens the extra fields for the record a window shows, or the field definitions of that window's
 * table. A constant table maps the window's class name to a record kind and a data module cursor,
 * and ResolveCurrentRecord turns these into a link and a caption. OpenExtraFelder checks that
 * opening is possible, captures that context, narrows the shared link cursor to the kind's
 * definitions and hands over to ChooseExtraFeld. From the moment the cursor is used, a guard
 * object restores it on each way out.
 */
#include "shell/forms/ExtraFelderOeffnen.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "shell/search/ExtraFields.h"
#include "shell/search/forms/TFormExtraFelder.h"

namespace vx::shell {

namespace {

// The kind-wide link of a table: where the definitions of its extra fields live.
constexpr int kKindWide = -10000;

struct WindowKind {
    const char* window;
    int kind;
    // A pointer to member, so the constant table needs no data module; the cursor is looked up
    // with dm.* on the module given at the call.
    vx::db::Table* TDatenModul::*table;
    const char* name;    // one record, in the record's caption
    const char* plural;  // the table, in the definitions' caption
};

// The windows whose record the extra fields can be linked to, with the data module's cursor
// that stands on that record.
const WindowKind kWindows[] = {
    {"TFormBenutzer", 1, &TDatenModul::TBenutzer, "Mitarbeiter", "Mitarbeiter"},
    {"TFormMandanten", 2, &TDatenModul::TMandanten, "Mandant", "Mandanten"},
    {"TFormEinstellungen", 2, &TDatenModul::TMandanten, "Mandant", "Mandanten"},
    {"TFormMwStSaetze", 50, &TDatenModul::TMwStSaetze, "USt-Satz", "USt-Sätze"},
    {"TFormAnreden", 51, &TDatenModul::TAnreden, "Anrede", "Anreden"},
    {"TFormZahlungsbedingungen", 52, &TDatenModul::TZahlungsbedingungen, "Zahlungsbedingung",
     "Zahlungsbedingungen"},
    {"TFormWaehrungen", 53, &TDatenModul::TWaehrungen, "Währung", "Währungen"},
    {"TFormWarengruppen", 55, &TDatenModul::TWarengruppen, "Warengruppe", "Warengruppen"},
    {"TFormLaender", 60, &TDatenModul::TLaender, "Land", "Länder"},
    {"TFormLieferbedingungen", 67, &TDatenModul::TLieferbedingungen, "Lieferbedingung",
     "Lieferbedingungen"},
};

// The class name must match exactly, case included. TFormMandanten and TFormEinstellungen lead to
// the same kind and cursor, so both reach the same extra fields.
const WindowKind* windowKind(const QString& className) {
    for (const WindowKind& w : kWindows)
        if (className == QLatin1String(w.window))
            return &w;
    return nullptr;
}

// The definitions and values of ExtraFelder a link's client, kind and key select.
QVariantList linkRange(const core::RecordContext& c) {
    // The caller passes this list as lower and upper bound alike, which leaves just the rows equal
    // in all seven values.
    return {0, c.mandantId, c.kind, c.linkId, c.linkIda, c.linkGruppeId, c.linkBarcode};
}

// Whatever the extra fields did, the data module's cursor ends on its primary index, unranged.
class LinkReset {
public:
    explicit LinkReset(vx::db::Table& link) : link_(link) {}
    // Exceptions end here, because one leaving a destructor would terminate the program.
    ~LinkReset() {
        try {
            link_.cancelRange();
            if (!link_.indexName().isEmpty())
                link_.setIndexName(QString());
        } catch (...) {
        }
    }
    LinkReset(const LinkReset&) = delete;
    LinkReset& operator=(const LinkReset&) = delete;

private:
    vx::db::Table& link_;
};

}  // namespace

int recordKindOfWindow(const QString& className) {
    const WindowKind* w = windowKind(className);
    return w ? w->kind : 0;
}

std::optional<ResolvedRecord> ResolveCurrentRecord(TDatenModul& dm, const QString& className,
                                                   bool forTable) {
    const WindowKind* w = windowKind(className);
    // An unknown window and a cursor the data module has not created both end as a null table, and
    // so as "no record".
    vx::db::Table* table = w ? dm.*(w->table) : nullptr;
    if (!table)
        return std::nullopt;
    ResolvedRecord r;
    r.definition = forTable;
    // This branch reads no row, so definitions can be reached even while the table is empty.
    // QString's toUpper also handles umlauts: "Länder" becomes "LÄNDER".
    if (forTable) {
        r.context.kind = w->kind;
        r.context.mandantId = core::recordContextClient(w->kind);
        r.context.linkId = kKindWide;
        r.caption = QString::fromUtf8(w->plural).toUpper();
        return r;
    }
    std::optional<core::RecordContext> c = core::defaultRecordContext(w->kind, *table);
    if (!c)
        return std::nullopt;
    r.context = *c;
    // A linkIda of "X" means the key is the number in linkId. For TFormAnreden, "X" with linkId 3
    // gives "Anrede 3"; any other linkIda is shown itself, so "DE" for TFormLaender gives "Land
    // DE".
    const QString key = c->linkIda != QLatin1String("X") ? c->linkIda : QString::number(c->linkId);
    r.caption = QString::fromUtf8(w->name) + QLatin1Char(' ') + key;
    return r;
}

void OpenExtraFelder(TDatenModul& dm, const QString& className, bool forTable, bool questionOpen,
                     QWidget* parent) {
    const TDatenModulIni* ini = DatenModulIni();
    // With extra fields switched off, or without settings or link table, the key does nothing and
    // shows no message.
    if (!ini || !ini->System.ExtraFelder || !dm.TExtraFelderLink)
        return;
    vx::ui::FormRegistry& forms = vx::ui::FormRegistry::instance();
    if (vx::ui::isFormVisible(forms.find(QStringLiteral("TFormExtraFelder")))) {
        vx::ui::showError(
            QStringLiteral("Sie haben die Extra-Felder bereits im Hintergrund "
                           "geöffnet!\nSchließen Sie alle Fenster und versuchen Sie "
                           "erneut."));
        return;
    }
    if (questionOpen || !vx::ui::mayOpenForm(forms.find(QStringLiteral("TDlgSelect")), true)) {
        vx::ui::showError(
            QStringLiteral("Aufruf der Extra-Felder jetzt nicht möglich!\n"
                           "Bestätigen Sie zuerst den Fragedialog."));
        return;
    }
    vx::db::Table& link = *dm.TExtraFelderLink;
    // Created before the record is resolved, so the early returns below and the normal end after
    // ChooseExtraFeld all reset the cursor.
    const LinkReset reset(link);
    const std::optional<ResolvedRecord> record = ResolveCurrentRecord(dm, className, forTable);
    if (!record) {
        vx::ui::showError(
            QStringLiteral("Zur aktuellen Datenquelle können keine Extra-Felder angelegt werden!"));
        return;
    }
    CaptureExtraFieldContext(record->context, record->definition, record->caption);
    // For a record, the kind-wide link is resolved as well: its key goes into the captured context
    // so the definitions can be found from there. With forTable the context already is that link,
    // and the cursor goes on unranged.
    if (!forTable) {
        const std::optional<ResolvedRecord> kind = ResolveCurrentRecord(dm, className, true);
        if (!kind)
            return;
        const core::RecordContext& k = kind->context;
        extraFieldContext().definitionKey = {k.linkId, k.linkIda, k.linkGruppeId, k.linkBarcode};
        // The value view counts the kind's definitions in this range.
        if (!link.indexName().isEmpty())
            link.setIndexName(QString());
        core::RecordContext definitions = k;
        // The definitions are sought under the record's client, not the one of the kind-wide link.
        // For kind 60 and client 2 the range starts 0, 2, 60, -10000.
        definitions.mandantId = record->context.mandantId;
        link.setRange(linkRange(definitions), linkRange(definitions));
        if (link.isEmpty()) {
            if (!vx::ui::askYesNo(QStringLiteral("Für ") + kind->caption +
                                  QStringLiteral(" wurden noch keine Extra-Felder definiert!\n"
                                                 "Möchten Sie dies jetzt tun?")))
                return;
            // After a yes, the range just found empty is lifted and the context becomes the
            // kind-wide link, so ChooseExtraFeld starts with the table's definitions instead of
            // the record. A no leaves without opening anything.
            link.cancelRange();
            CaptureExtraFieldContext(k, true, kind->caption);
        }
    }
    ChooseExtraFeld(false, link, dm.TBenutzerLink, parent);
}

}  // namespace vx::shell
