#pragma once

#include "platform/ui/Form.h"

#include <QString>

class QLineEdit;
class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbGrid;
}

// Looks a word up in a keyword index and takes the record it belongs to. One instance lives for
// the whole run; each caller sets the index table (its order SuchtextIdx and its calculated
// Bezeichnung in place), the mode, the caption, the second column and the start text, shows it
// modally and reads the result of its mode.
class TDlgIndexSuche : public vx::ui::Form {
    Q_OBJECT

public:
    // The callers: articles (take IDa), addresses and the knowledge base (take ID), phone
    // numbers (take ID and TableNr, of the addresses' client or an employee), inventory (IDa
    // and ID).
    enum Mode { Artikel = 1, Adressen = 2, KnowledgeBase = 3, Telefon = 4, Inventar = 5 };

    explicit TDlgIndexSuche(QWidget* parent = nullptr);
    ~TDlgIndexSuche() override;

    // The index table shown and searched; nullptr detaches it (closing does that too).
    void setIndexTable(vx::db::Table* table);
    vx::db::Table* indexTable() const;
    // The field of the grid's second column (ID unless a caller shows another).
    void setSecondColumnField(const QString& fieldName);

    // Takes the current row by the mode and closes with OK; a null key takes nothing.
    void TakeEntry();

    // Whether a pressed character restarts the search from outside the edit: a digit, A-Z,
    // a-z or one of the Western letters U+00C0 .. U+00FF.
    static bool isSearchCharacter(QChar c);

    int IndexMode = Adressen;
    // Results, cleared at creation and at each show: 0 and empty take nothing.
    int IndexResultID = 0;
    QString IndexResultIDa;
    int IndexResultTableNr = 0;

    QLineEdit* EditSuchtext = nullptr;
    vx::ui::DbGrid* DBGrid = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;
    vx::db::DataSource* DSIndex = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool formKeyPress(QChar& c) override;

private:
    void clearResults();
    void applyColumns();
    void EditSuchtextChange(const QString& text);

    QString secondField_ = QStringLiteral("ID");
};

// The program's index search dialog, created on first use.
TDlgIndexSuche& DlgIndexSuche();
