#pragma once

#include "printforms/FormularFilter.h"

#include <QString>
#include <optional>

namespace vx::printforms {

// What the label, list, export and import dialog was opened for.
enum class EtikettenModus { Liste = 0, Formular = 1, Export = 2, Import = 3 };

// The form type the dialog offers: type 0 stands for packing labels, which are labels.
struct EtikettenArt {
    int typ = 0;
    bool packing = false;
    bool labels = false;
};
EtikettenArt etikettenArt(int formType);

// The selection of forms the dialog offers, and the hint of its form button.
FormularAuswahl etikettenAuswahl(int typ, int tableNumber, int mode);
QString etikettenHinweis(int typ, int tableNumber, int mode);
// The help code while the dialog shows.
int etikettenHilfe(int mode, const EtikettenArt& art);

// The packing quantities "verpackt zu" (v), "Rest mitpacken bis" (r) and "teilen bis" (t):
// each of r and t is 0 or lies between v and twice v; r is checked first.
struct PackingCheck {
    enum Field { None, Rest, Teilen } field = None;
    QString message;
};
PackingCheck checkPacking(int v, int r, int t);

// The message when the first label lies beyond a sheet of `across` × `down` labels.
std::optional<QString> sheetCheck(int across, int down, int start);

// "ganze Bögen": the labels per record that fill the last sheet, counting the places left
// free before the first label. Unchanged for a sheet without labels or a start beyond it.
int ganzeBoegen(int count, int start, int across, int down);

// A manual field by its preset: a check box ("#0", "#1"), a look-up box over a table
// ("#T" + number [+ "," + key]) or an edit box with the preset as its text.
struct ManualField {
    enum Kind { Edit, Check, Lookup } kind = Edit;
    bool checked = false;
    int table = 0;
    QString defaultKey;
    QString preset;
};
ManualField manualFieldOf(const QString& preset);

// What a look-up box over a table shows: the key field and the shown fields; none for a
// table the box cannot list.
struct LookupSpec {
    QString keyField;
    QString shownFields;
};
std::optional<LookupSpec> lookupSpecFor(int tableNumber);
QString invalidLookupMessage(const QString& preset);

// The columns of a selection group of `items` entries; group 2 has at most two.
int selectionColumns(int items, bool secondGroup);

// The activity log's line for an action of the dialog.
QString etikettenProtokoll(int mode, int typ, int tableNumber, const QString& form,
                           const QString& printerItem);

}  // namespace vx::printforms
