#pragma once

#include "printforms/exchange/FormExchange.h"
#include "shell/lists/forms/ListUnits.h"

#include <QFont>
#include <optional>

class QLabel;
class QToolButton;

namespace vx::printforms {
class FormularTBS;
}

namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbMemo;
}  // namespace vx::ui

// The form text modules ("Formular-Textbausteine"): maintained here, chosen by the designer in
// take mode, given texts in other languages, written to and read from ".frt" files.
class TFormFormularTBS : public vx::shell::TextKeyListForm<TFormFormularTBS> {
    Q_OBJECT

public:
    // `dataFolder`: the database folder whose "Formulare" folder holds the exchange files.
    TFormFormularTBS(vx::printforms::FormularTBS& store, QString dataFolder,
                     vx::printforms::ExchangeWriter writer, QWidget* parent = nullptr);
    ~TFormFormularTBS() override;

    // Opens the modules (false after the message when they cannot be) and shows them modally
    // with `editorFont`; in take mode the chosen module's text comes back.
    static std::optional<QString> Textbausteine(vx::printforms::FormularTBS& store,
                                                const QString& dataFolder, const QFont& editorFont,
                                                bool takeMode, QWidget* parent = nullptr);

    // The language button shows whether texts in other languages exist for this module.
    void SprachAnzeige();
    bool hatSprachTexte() const { return sprachTexte_; }
    void ButtonSprachenClick();
    void ExportTextbaustein();
    void ImportTextbaustein();
    void setEditorFont(const QFont& font);
    // The tool-bar entry of the language button.
    QAction* sprachenAction() const { return sprachenAction_; }

    vx::ui::DbEdit* EditKennung = nullptr;
    vx::ui::DbEdit* EditBezeichnung = nullptr;
    vx::ui::DbMemo* MemoText = nullptr;
    vx::ui::DbCheckBox* CheckBoxMultilingual = nullptr;
    QToolButton* ButtonExport = nullptr;
    QToolButton* ButtonImport = nullptr;
    QToolButton* ButtonSprachen = nullptr;
    QLabel* LabelHinweis = nullptr;

protected:
    void showList() override;

private:
    vx::printforms::FormularTBS& store_;
    QString dataFolder_;
    vx::printforms::ExchangeWriter writer_;
    QAction* sprachenAction_ = nullptr;
    bool sprachTexte_ = false;
};
