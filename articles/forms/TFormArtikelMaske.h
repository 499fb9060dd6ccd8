#pragma once

#include "articles/ArticleHooks.h"
#include "platform/ui/Form.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class ArticleBlockText;
class QCheckBox;
class QPlainTextEdit;
class TDlgCheckList;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbGrid;
class DbLookupComboBox;
class DbMemo;
class DbNavigator;
class FieldLayout;
class PageControl;
}  // namespace vx::ui

namespace vx::addresses {
class PickerBinding;
}

namespace vx::articles {
class ArticleNumberRules;
class ArticleRules;
class TDatenModulSorvanta;
// The article rules of the run; nullptr while none are installed.
using ArticleRulesSource = std::function<ArticleRules*()>;
// The number rules of the run (sub-article number parts); nullptr while none are installed.
using ArticleNumberRulesSource = std::function<ArticleNumberRules*()>;
}  // namespace vx::articles

// The editor of one article: every control follows the current record of the data module's
// article table, whose rules do the checks of a save. The article list shows it on its current
// article, or on a new one it has just started.
class TFormArtikelMaske : public vx::ui::Form, public vx::articles::ArticleEditor {
    Q_OBJECT

public:
    enum Page {
        TabSheetBeschreibung1,
        TabSheetBeschreibung2,
        TabSheetWebShop,
        TabSheetPreise,
        TabSheetEinkauf,
        TabSheetNeuePreise,
        TabSheetUnterartikelDefinition,
        PageCount
    };

    // `rules`: the article rules of the run (number check, element use, block texts).
    explicit TFormArtikelMaske(vx::articles::ArticleRulesSource rules = {},
                               QWidget* parent = nullptr);
    ~TFormArtikelMaske() override;

    void SetupControls();
    // The purchase prices as the employee's display mode asks (0 plain, 1 coded, 2 hidden).
    void ApplyPreisAnzeige();
    // The accounting account's controls by the client's setting.
    void ShowFibuKontoControls();
    void SetFormStaffelAnzeige();
    // The save question of Esc and of closing; true when the window may close.
    bool AskSaveArticle();
    // The save of F2 and the navigator; false when the record was not saved.
    bool SaveRecord();
    // A new record (inserted or copied) loses the values that belong to the original.
    void ClearCopiedArticleFields();
    void FocusNummer();
    // The number field was left: a new number already in use, or a changed number. False when
    // the record is not to be saved now (the number is to be changed, or the insert was given
    // up for the existing article).
    bool EditNummerExit();
    void ComboBoxTypChange(int index);
    void ToolButtonCopyClick();
    void ButtonStammLfrClick();
    void ButtonLagerOrtClick();
    // The text as offers, the order bag, delivery notes and invoices print it.
    void ButtonCheckTextClick();
    // An empty search term is taken from the text's first paragraph.
    void MemoBezeichnungExit();
    void ButtonDelLagerOrtClick();
    // The article the list remembered becomes the replacement (locking this one) or the option.
    void ButtonErsatzIDaClick();
    void ButtonOptionsIDaClick();
    // The sub-article number parts (mode 1) and their values (mode 2): a new one or the
    // current one in the part dialog.
    void EditArtikelCode(int mode, bool neu);
    void DeleteArtikelCode(int mode);
    void MoveArtikelCode(bool up);
    void setNumberRules(vx::articles::ArticleNumberRulesSource numbers) {
        numbers_ = std::move(numbers);
    }
    void EditNeuePreiseAbExit();
    void CheckBoxSkontoFaehigClick();
    void CheckBoxRabattFaehigClick();
    void ButtonQuickEditClick();
    void EndQuickEdit();
    // Shows the plain or the block text of the current article.
    void UpdateTextMode();
    void LoadArtikelTextColumns();
    void StoreArtikelTextColumns();
    // The identifier letters chosen in the check list become marker lines of the text.
    void ButtonBezeichnungClick();
    // The selection becomes "{" + upper-case letter + "}" + selection + "{" + letter + "}" and
    // stays selected with the six added characters.
    static void WrapSelection(QPlainTextEdit& memo, QChar letter);
    void WrapActiveMemoSelection(QChar letter);

    // The article rules' view of the editor.
    bool isVisible() const override;
    bool inhaltMengeVisible() const override;
    void showInhaltMenge() override;
    void writeBlockText() override { StoreArtikelTextColumns(); }
    void reloadBlockText() override { LoadArtikelTextColumns(); }
    QString neuePreiseAbText() const override;
    bool isActiveEditingWindow() const override;

    vx::addresses::PickerBinding& pickers() { return *pickers_; }
    ArticleBlockText& blockText() { return *blockText_; }
    TDlgCheckList* checkList() const { return checkList_; }
    // Block-text mode is shown.
    bool TextModeBlock = false;
    // The controls by their field.
    QWidget* control(const QString& field) const { return byField_.value(field); }

    vx::ui::DbNavigator* DBNavigator = nullptr;
    QWidget* PanelTools = nullptr;
    QToolButton *ToolButtonCopy = nullptr, *ButtonQuickEdit = nullptr, *ButtonCheckText = nullptr,
                *ButtonFett = nullptr, *ButtonKursiv = nullptr, *ButtonUnterstrichen = nullptr;
    QWidget* CheckBoxTextInBeleg = nullptr;
    QGroupBox *GroupBoxArtikel = nullptr, *GroupBoxBestaende = nullptr;
    QPushButton *ButtonIDa = nullptr, *ButtonSuchCode = nullptr, *ButtonBezeichnung = nullptr,
                *ButtonStammLfr = nullptr, *ButtonKalk = nullptr, *ButtonPreisfindung = nullptr,
                *ButtonMassenPreise = nullptr;
    vx::ui::DbEdit *EditNummer = nullptr, *EditEANCode = nullptr, *EditSuchCode = nullptr,
                   *EditSuchbegriff = nullptr, *EditMeldebestand = nullptr,
                   *EditStammLieferant = nullptr, *EditVKNetto = nullptr,
                   *EditInhaltMenge = nullptr, *EditNeuVKNetto = nullptr;
    QLineEdit* EditNeuePreiseAb = nullptr;
    vx::ui::DbMemo* MemoBezeichnung = nullptr;
    QComboBox* ComboBoxTyp = nullptr;
    vx::ui::DbCheckBox *CheckBoxSkontoFaehig = nullptr, *CheckBoxRabattFaehig = nullptr,
                       *CheckBoxNeuePreiseAbMandant = nullptr;
    QComboBox* StaffelCode[5] = {};
    vx::ui::DbEdit* StaffelMenge[5] = {};
    QLineEdit *SchemeCode[5] = {}, *SchemeMenge[5] = {};
    QLabel* LabelStaffel[5] = {};
    vx::ui::PageControl* PageControl = nullptr;
    QLabel *LabelVolumenPunkte = nullptr, *LabelEKDurch = nullptr, *LabelEKLetzter = nullptr,
           *LabelEKNettoBerechnet = nullptr, *LabelKennung2 = nullptr, *LabelKennung3 = nullptr,
           *LabelGarantieMonate = nullptr;
    vx::ui::DbEdit *EditEKDurch = nullptr, *EditEKLetzter = nullptr,
                   *EditEKNettoBerechnet = nullptr, *EditLagerOrtIDa = nullptr,
                   *EditErsatzIDa = nullptr, *EditOptionsArtikelIDa = nullptr,
                   *EditKennung2 = nullptr, *EditKennung3 = nullptr, *EditReserviert = nullptr;
    QPushButton *ButtonLagerOrt = nullptr, *ButtonErsatzIDa = nullptr, *SpeedButton1 = nullptr,
                *ButtonKennung = nullptr;
    QToolButton *ButtonSelectLagerort = nullptr, *ButtonDelLagerOrt = nullptr;
    vx::ui::DbCheckBox* CheckBoxGarantieHersteller = nullptr;
    // Sub-article number parts and their values.
    vx::ui::DbGrid *DBGridCode = nullptr, *DBGridWerte = nullptr;
    QPushButton *ButtonRNew = nullptr, *ButtonRDelete = nullptr, *ButtonREdit = nullptr,
                *ButtonRUp = nullptr, *ButtonRDown = nullptr, *ButtonWNew = nullptr,
                *ButtonWDelete = nullptr, *ButtonWEdit = nullptr;
    // The shop's categories of the article, and their buttons.
    vx::ui::DbGrid* DBGridKategorien = nullptr;
    QPushButton *ButtonShopKatNew = nullptr, *ButtonShopKatDelete = nullptr,
                *ButtonShopKatEdit = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool formKeyPress(QChar& c) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildArticle();
    void buildPages();
    void buildWebShopPage(vx::ui::FieldLayout& b);
    void buildUnterartikelPage();
    // The part and value cursors follow the current article; false without them.
    bool bindArtikelCode();
    void keyRow(vx::ui::FieldLayout& b, int n, const QString& caption);
    void recordChanged();
    void showStoredType();
    void showStaffelCodes();
    void StaffelCodeChange(int row, int index);
    bool editing() const;
    bool inserting() const;
    vx::db::Table& artikel() const;
    void moveArea(bool forward);
    void afterNewRecord();
    bool refuseNumberKey(QKeyEvent& event);
    // The remembered article goes into the field of `edit`; `sperren` locks this article.
    void takeRemembered(vx::ui::DbEdit* edit, bool sperren);
    bool textKey(QKeyEvent& event);

    vx::articles::ArticleRules* rules() const;
    // The block-text codec of the rules; without rules (a window shown on its own) one of the
    // editor's; nullptr outside the Sorvanta edition.
    vx::articles::TDatenModulSorvanta* codec();

    vx::articles::ArticleRulesSource rules_;
    vx::articles::ArticleNumberRulesSource numbers_;
    std::unique_ptr<vx::articles::TDatenModulSorvanta> ownCodec_;
    vx::db::DataSource* source_ = nullptr;
    vx::addresses::PickerBinding* pickers_ = nullptr;
    ArticleBlockText* blockText_ = nullptr;
    TDlgCheckList* checkList_ = nullptr;
    QHash<QString, QWidget*> byField_;
    QString shownScheme_ = QStringLiteral("\x01");  // never a key: the first call always works
    int keyRights_ = 31;
    // The purchase-price display mode applied last.
    int preisAnzeige_ = 0;
    std::vector<QPointer<QObject>> scanners_;
    bool quickEdit_ = false;
};
