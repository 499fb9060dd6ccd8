#pragma once

#include "printforms/FormularFilter.h"

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}
namespace vx::core {
class FieldProtocol;
}

namespace vx::printforms {

// What the rules reach in subsystems built later; an empty hook means "module not present".
struct FormulareHooks {
    // True (after its own message) when archive files are linked to the record.
    std::function<bool(int recordKind, db::Table& record)> checkLinks;
    // The display name of a record kind, plural or singular.
    std::function<QString(int recordKind, bool plural)> datensatzArtName;
    // Whether the designer window exists and is visible: its filter then applies.
    std::function<bool()> designerVisible;
};

// The record rules of the form table: a new record's defaults, the checks of a save and a
// deletion, the calculated columns and the filter of the designer and of the print dialogs.
// install() puts them into the table's events; the object must outlive the table's rules.
class FormulareRules {
public:
    explicit FormulareRules(db::Table& formulare, FormulareHooks hooks = {});
    ~FormulareRules();
    FormulareRules(const FormulareRules&) = delete;
    FormulareRules& operator=(const FormulareRules&) = delete;

    void install();
    // The field change log the forms' edits and deletions go to (kind 75); set before install.
    void setChangeProtocol(const core::FieldProtocol* protocol) { protocol_ = protocol; }

    // The selection a caller sets before the user chooses a form.
    FormularAuswahl& auswahl() { return auswahl_; }
    DesignerFilter& designerFilter() { return designer_; }
    FormulareHooks& hooks() { return hooks_; }
    // Clears the selection and switches the table's filter off.
    void ResetFormulareFilter();

    void newRecord(db::Table& t);
    void beforeInsert(db::Table& t);
    void beforePost(db::Table& t);
    void calcFields(db::Table& t);
    bool filterRecord(db::Table& t);

private:
    db::Table& table_;
    FormulareHooks hooks_;
    const core::FieldProtocol* protocol_ = nullptr;
    FormularAuswahl auswahl_;
    DesignerFilter designer_;
    int letzterTyp_ = 0;
    int letzteDateiAusgabe_ = 0;
};

// The help of the form `key` in a print dialog over `formulare`: without any form a hint how to
// define the first one, else the form's help text through `showHelp` (the help window; absent:
// nothing shown) or the message that there is no such form.
void FormularHilfe(db::Table& formulare, const QString& key,
                   const std::function<void(const QString& text)>& showHelp);
// Whether a print dialog's help button is of use: the form `key` has a help text, or there is no
// form at all (the help then says how to define one).
bool FormularHilfeDa(db::Table& formulare, const QString& key);

}  // namespace vx::printforms
