#pragma once

#include "platform/ui/Form.h"

#include <QChar>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The import wizard (" Import-Assistent"): how a separated text file is built, so that the
// designer can write an import form for it.
class TDlgImportAssistent : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgImportAssistent(QWidget* parent = nullptr);

    // The wizard's answers after "Formular erstellen".
    struct Antworten {
        QChar trenner;
        QString maske;
        QString index;
        int startZeile = 1;
        int tabelle = 0;  // 0 addresses, 1 contact persons, 2 extra addresses, 3 articles
    };
    // Shows the wizard modally over the file `path` with `preview` (its first lines; `cut`
    // shows "(limitiert)"); nullopt when cancelled.
    static std::optional<Antworten> Fragen(const QString& path, const QString& preview, bool cut,
                                           QWidget* parent = nullptr);

    QChar GetTrenner() const;
    QString GetMaske() const;
    QString GetIndex() const;
    int GetStartZeile() const;
    int GetTabelle() const;

    void ButtonFormularClick();

    QLineEdit* EditDatei = nullptr;
    QPlainTextEdit* MemoInhalt = nullptr;
    QLabel* LabelCut = nullptr;
    QRadioButton* RadioButtonT1 = nullptr;
    QRadioButton* RadioButtonT2 = nullptr;
    QRadioButton* RadioButtonT3 = nullptr;
    QRadioButton* RadioButtonT4 = nullptr;
    QRadioButton* RadioButtonT5 = nullptr;
    QLineEdit* EditTrenner = nullptr;
    QRadioButton* RadioButtonM1 = nullptr;
    QRadioButton* RadioButtonM2 = nullptr;
    QRadioButton* RadioButtonM3 = nullptr;
    QRadioButton* RadioButtonM4 = nullptr;
    QLineEdit* EditMaske = nullptr;
    QRadioButton* RadioButtonI1 = nullptr;
    QRadioButton* RadioButtonI2 = nullptr;
    QRadioButton* RadioButtonI3 = nullptr;
    QSpinBox* EditSpalte = nullptr;
    QComboBox* ComboBoxTable = nullptr;
    QSpinBox* EditZeile = nullptr;
    QCheckBox* CheckBoxAppend = nullptr;
    QCheckBox* CheckBoxEdit = nullptr;
    QPushButton* ButtonFormular = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void followRadios();
    void ComboBoxTableChange();

    bool closeAllowed_ = false;
};
