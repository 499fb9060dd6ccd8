#pragma once

#include "printforms/language/Ports.h"

#include <QString>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::printforms {

// The record kind of form text modules among the language texts.
inline constexpr int kSpracheFormularTBS = 251;

// The form text modules (table FormularTBS in the program folder, shared by every database of
// the installation): the table object with its record rules, the routine that opens it and the
// interpreter's port that reads modules and their language texts from it.
class FormularTBS final : public TextModuleStore {
public:
    explicit FormularTBS(TDatenModul& dm);
    ~FormularTBS() override;
    FormularTBS(const FormularTBS&) = delete;
    FormularTBS& operator=(const FormularTBS&) = delete;

    db::Table& table() const { return *table_; }
    db::DataSource* dataSource() const { return source_.get(); }

    // Whether the table is open: a closed one is pointed at the program folder and opened,
    // created first when its file is missing ("Fehler beim Anlegen der Textbausteindatei im
    // Verzeichnis ..." and false when that fails). An existing file that fails to open throws.
    bool OpenFormularTBS();

    // The key before the edit and at the last save.
    QString AlterIDa, NeuerIDa;
    // Runs after a save that moved the language texts to a new key.
    std::function<void()> keyMoved;

    // TextModuleStore
    bool open() override { return OpenFormularTBS(); }
    std::optional<TextModule> module(const QString& name) override;
    std::optional<QString> translation(const QString& name, const QString& language) override;
    QString ownLanguage() override;

private:
    void installRules();

    TDatenModul& dm_;
    std::unique_ptr<db::Table> table_;
    std::unique_ptr<db::DataSource> source_;
};

// Whether language texts of kind 251 exist for module `ida` (client 0).
bool HatSprachTexte(db::Table& sprachen, const QString& ida);

}  // namespace vx::printforms
