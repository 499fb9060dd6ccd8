/*
 * Tells which database field or table stands behind a control, or with F3 opens its history.
 * fieldInformationText tries the control's class from the data-aware widgets down to plain Qt
 * ones, reduces it to a Bound of data source and field name, and lets fieldText describe that or
 * show the change history. Grids are described by their table, and with F3 lead to the deleted
 * records. FieldInformation shows the resulting text, with F3 only for controls without a field.
 */
#include "shell/keys/forms/FieldInfo.h"

#include "core/datamodule/DatenModulFlags.h"
#include "core/datamodule/TDatenModul.h"
#include "core/schema/FieldNames.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AlignEdit.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbComboBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/SpinEditPlus.h"
#include "shell/keys/forms/Openers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <optional>
#include <span>

namespace vx::shell {

namespace {

using TablePtr = vx::db::Table* TDatenModul::*;

// The table is a pointer to member, so the rows can be static and are resolved against the data
// module at hand in plainField.
struct PlainField {
    const char* control;
    TablePtr table;
    const char* field;
};

// The plain controls that still show one field of the database, by their object names.
const PlainField kPlainCombos[] = {
    {"ComboBoxDruckPositionenDrucker", &TDatenModul::TDruckPositionen, "Drucker"},
    {"ComboBoxAdressenPreisStaffel", &TDatenModul::TAdressen, "PreisStaffel"},
    {"ComboBoxArtikelGrundpreisEinheit", &TDatenModul::TArtikel, "GrundpreisEinheit"},
    {"StaffelCode1", &TDatenModul::TArtikel, "StaffelCode1"},
    {"StaffelCode2", &TDatenModul::TArtikel, "StaffelCode2"},
    {"StaffelCode3", &TDatenModul::TArtikel, "StaffelCode3"},
    {"StaffelCode4", &TDatenModul::TArtikel, "StaffelCode4"},
    {"StaffelCode5", &TDatenModul::TArtikel, "StaffelCode5"},
};
const PlainField kPlainEdits[] = {
    {"EditBelegeBelegDatum", &TDatenModul::TBelege, "Belegdatum"},
};

const QString kNoField = QStringLiteral("Kein direktes Feld der Datenbank.");

// The source stays null for a control without a link; code using it has to test for that.
struct Bound {
    vx::db::DataSource* source = nullptr;
    QString field;
};

// The description of the field, or with F3 its history (nothing to show then).
QString fieldText(TDatenModul& dm, const Bound& b, bool f3) {
    if (f3) {
        // Without settings, or with System.Protokoll off, F3 shows nothing.
        const TDatenModulIni* ini = DatenModulIni();
        if (ini && ini->System.Protokoll)
            ShowChangeHistory(dm, b.source, b.field);
        return {};
    }
    QString text = QStringLiteral("Datenbankfeld: ") + b.field;
    vx::db::Table* t = b.source ? b.source->dataSet() : nullptr;
    const vx::db::Field* f = t ? t->findField(b.field) : nullptr;
    // No data set, or a field unknown to it: only the name is given.
    if (!f)
        return text;
    text += QStringLiteral(" (") + core::schema::FieldKindName(int(f->kind())) +
            QStringLiteral("/") +
            core::schema::FieldTypeName(core::schema::fieldTypeNumber(f->dataType()));
    // The size is added only when above zero: a size of 30 ends the text in "/30)", a size of 0
    // leaves kind and type alone.
    if (f->size() > 0)
        text += QStringLiteral("/") + QString::number(f->size());
    return text + QStringLiteral(")");
}

// With the field's content, for the combo boxes.
QString withContent(TDatenModul& dm, const Bound& b, bool f3) {
    QString text = fieldText(dm, b, f3) + QStringLiteral("\n");
    vx::db::Table* t = b.source ? b.source->dataSet() : nullptr;
    const vx::db::Field* f = t ? t->findField(b.field) : nullptr;
    if (!f || f->isNull())
        return text + QStringLiteral("Das Feld ist leer.");
    return text + QStringLiteral("Feldinhalt: ") + f->displayText();
}

Bound boundOf(const vx::ui::FieldLink* link) {
    return link ? Bound{link->dataSource(), link->dataField()} : Bound{};
}

// Matches by the control's object name, so renaming a control in its form means changing its row
// too. Nullopt makes the caller report that there is no direct field.
std::optional<Bound> plainField(TDatenModul& dm, const QWidget* control,
                                std::span<const PlainField> rows) {
    for (const PlainField& r : rows)
        if (control->objectName() == QLatin1String(r.control))
            return Bound{dm.dataSource(dm.*(r.table)), QString::fromLatin1(r.field)};
    return std::nullopt;
}

// Starts at the parent, since the control asked about sits inside the group, and climbs no further
// than its window.
vx::ui::DbRadioGroup* radioGroupOf(QWidget* control) {
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (auto* g = qobject_cast<vx::ui::DbRadioGroup*>(w))
            return g;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

}  // namespace

// f3 goes in and out: it is set to false when the control has no field, so that the caller shows
// this message for F3 as well. An empty text means nothing to show.
QString fieldInformationText(TDatenModul& dm, QWidget* control, bool& f3) {
    if (!control)
        return {};
    std::optional<Bound> plain;
    bool noField = false;
    QString text;
    // The data-aware classes come first: one derived from QComboBox or QLineEdit would otherwise
    // fall into the plain branches below.
    if (auto* c = qobject_cast<vx::ui::DbLookupComboBox*>(control)) {
        text = withContent(dm, boundOf(c->link()), f3);
    } else if (auto* c = qobject_cast<vx::ui::DbComboBox*>(control)) {
        text = withContent(dm, boundOf(c->link()), f3);
    } else if (auto* e = qobject_cast<vx::ui::DbEdit*>(control)) {
        text = fieldText(dm, boundOf(e->link()), f3);
    } else if (auto* m = qobject_cast<vx::ui::DbMemo*>(control)) {
        text = fieldText(dm, boundOf(m->link()), f3);
    } else if (auto* c = qobject_cast<vx::ui::DbCheckBox*>(control)) {
        text = fieldText(dm, boundOf(c->link()), f3);
    } else if (vx::ui::DbRadioGroup* g = radioGroupOf(control)) {
        text = fieldText(dm, boundOf(g->link()), f3);
    } else if (auto* grid = qobject_cast<vx::ui::DbGrid*>(control)) {
        vx::db::Table* t = grid->dataSource() ? grid->dataSource()->dataSet() : nullptr;
        if (!t)
            return {};
        // A negative tag carries the table's number: -12 is shown as "Nummer: 12", and other tags
        // give no such line. F3 uses the absolute value.
        const int tag = core::tableTag(dm, t);
        if (f3) {
            ShowDeletedRecords(dm, std::abs(tag));
            return {};
        }
        text = QStringLiteral("Tabelle: ") + t->objectName();
        if (tag < 0)
            text += QStringLiteral("\nNummer: ") + QString::number(-tag);
        text += QStringLiteral("\nName: ") + TDatenModul::fileNameOf(*t);
    } else if (qobject_cast<QComboBox*>(control)) {
        plain = plainField(dm, control, kPlainCombos);
        noField = !plain;
    } else if (qobject_cast<vx::ui::TSpinEditPlus*>(control) ||
               qobject_cast<vx::ui::TAlignEdit*>(control)) {
        // Tested ahead of QLineEdit, so these controls are not looked up in kPlainEdits.
        noField = true;
    } else if (qobject_cast<QLineEdit*>(control)) {
        plain = plainField(dm, control, kPlainEdits);
        noField = !plain;
    } else if (qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control) ||
               qobject_cast<QCheckBox*>(control) || qobject_cast<QGroupBox*>(control) ||
               qobject_cast<QListView*>(control)) {
        noField = true;
    }
    if (plain)
        text = fieldText(dm, *plain, f3);
    if (noField) {
        // Clearing f3 lets the message through the test in FieldInformation.
        f3 = false;
        return kNoField;
    }
    return text;
}

void FieldInformation(TDatenModul& dm, QWidget* control, bool f3) {
    const QString text = fieldInformationText(dm, control, f3);
    // Reads f3 after the call, which may have changed it. With F3 still set, the history or
    // deleted records were handled already and no text follows.
    if (!f3 && !text.isEmpty())
        vx::ui::showInformation(text);
}

}  // namespace vx::shell
