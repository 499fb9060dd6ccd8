#pragma once

#include "shell/konfig/forms/BenutzerDialog.h"

namespace vx::shell {
class TextbausteinZuweisung;
}
namespace vx::ui {
class DbEdit;
}

// The logged-in employee chooses his own header and footer text blocks per document kind.
class TFormBenutzerTextbausteine : public vx::shell::BenutzerDialog {
    Q_OBJECT
public:
    // `art`: the current document's kind (0 when none), `belegGruppe`: the document group last
    // chosen in the document list; together they give the kind shown first.
    TFormBenutzerTextbausteine(vx::db::DataSource* benutzer, vx::db::DataSource* textbausteine,
                               int art, int belegGruppe, QWidget* parent = nullptr);

    // Checks that every text block the record names exists.
    void ButtonCheckClick();

    vx::ui::DbEdit* EditName = nullptr;
    vx::shell::TextbausteinZuweisung* textbausteine = nullptr;

protected:
    void formShow() override;

private:
    vx::db::DataSource* texte_;
    int art_;
    int gruppe_;
};

namespace vx::shell {

// Opens the text blocks of the logged-in employee near `control`; false when his record is
// missing.
bool RunBenutzerTextbausteine(QWidget* control, int art, int belegGruppe);

}  // namespace vx::shell
