#pragma once

#include "platform/ui/Form.h"
#include "shell/search/ExtraFields.h"

#include <memory>

class QLabel;
class QPushButton;
class TDlgExtraFeld;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db
namespace vx::ui {
class DbGrid;
}

// The extra fields of a record, the definitions of a kind, a field's change log or the deleted
// records of a kind, all rows of ExtraFelder.
class TFormExtraFelder : public vx::ui::Form {
    Q_OBJECT
public:
    // `link` is the data module's cursor on ExtraFelder (kept on the kind's definitions while a
    // value view is open); `benutzer` names the employees.
    TFormExtraFelder(vx::db::Table& link, vx::db::Table* benutzer, QWidget* parent = nullptr);
    ~TFormExtraFelder() override;

    // Mode 1 values or definitions (by the context), 2 change log of `fieldName`, 3 deleted
    // records of the kind.
    void PrepareView(int mode, bool take, const QString& fieldName);
    // Opens the dialog for a new row or the current one.
    void EditEntry(bool isNew);
    void DeleteEntry();
    void Take();

    QString takenIdentifier() const { return taken_; }
    vx::shell::ExtraFeldMode mode() const { return view_.mode; }
    vx::db::Table& cursor() const { return *cursor_; }
    TDlgExtraFeld* dialog() const { return dialog_; }

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void calcFields(vx::db::Table& t);

    vx::db::Table& link_;
    vx::db::Table* benutzer_;
    std::unique_ptr<vx::db::Table> cursor_;
    std::unique_ptr<vx::db::DataSource> source_;
    vx::shell::ExtraFeldView view_;
    QString fieldName_;
    QString taken_;
    QLabel* headline_ = nullptr;
    vx::ui::DbGrid* grid_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* take_ = nullptr;
    TDlgExtraFeld* dialog_ = nullptr;
};

// Opens the extra fields of the captured context modally; in take mode the identifier taken
// is returned (empty when none, or when the window may not open now).
QString ChooseExtraFeld(bool take, vx::db::Table& link, vx::db::Table* benutzer,
                        QWidget* parent = nullptr);
// The same on the data module's tables.
QString ChooseExtraFeld(bool take);

// Opens the change log of `fieldName` (mode 2) or the deleted records (mode 3) of the captured
// context modally.
void ShowExtraFeldHistory(int mode, const QString& fieldName, vx::db::Table& link,
                          vx::db::Table* benutzer, QWidget* parent = nullptr);
