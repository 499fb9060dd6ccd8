#pragma once

#include "printforms/designer/DesignerInserts.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace vx::core {
struct UserOptionen;
}

namespace vx::db {
class Table;
}

namespace vx::printforms {

// The new import form the CSV import wizard describes.
struct ImportFormVorgabe {
    QString initialisierung;  // file name, separator, quote, start line and index
    int tabellenNummer = 0;
};

// What the form designer reaches outside its window. An empty hook disables its menu items
// and buttons.
struct FormDesignerServices {
    // The field chooser over the form's table; none when cancelled.
    std::function<std::optional<designer::FeldWahl>(QWidget* parent, int tableNumber)> chooseField;
    // The text-module window, positioned at `key`; with `take` the module's text taken, else
    // none.
    std::function<std::optional<QString>(QWidget* parent, const QString& key, bool take)>
        chooseTextModule;
    // The text of the module `key`; none when there is no such module.
    std::function<std::optional<QString>(const QString& key)> textModuleText;
    // A new text module holding `text`, shown in the text-module window to be named.
    std::function<void(QWidget* parent, const QString& text)> saveTextModule;
    // The exchange files of the form `formulare` stands on.
    std::function<void(QWidget* parent, db::Table& formulare)> exportForm;
    std::function<void(QWidget* parent, db::Table& formulare)> importForm;
    // The CSV import wizard over the chosen `file`; none when cancelled.
    std::function<std::optional<ImportFormVorgabe>(QWidget* parent, const QString& file)>
        runImportWizard;
    // Prints the form `formulare` stands on as a test on `slot`; false when it did not print.
    std::function<bool(db::Table& formulare, int slot)> testPrint;
    // The test printer's offsets as the check shows them for the form `formulare` stands on;
    // none when no job could start.
    std::function<std::optional<QString>(db::Table& formulare, int slot)> offsetCheck;
    // The fonts of the printer, for the font list and the editor font.
    std::function<QStringList()> printerFonts;
    // The printer assignment of the current employee.
    std::function<void(QWidget* parent)> druckerzuweisung;
    // The logged-in employee's options, which keep the test printer slot.
    std::function<core::UserOptionen*()> userOptions;
};

}  // namespace vx::printforms
