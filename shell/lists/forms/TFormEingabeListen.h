#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <memory>

class QToolButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

// The editor and picker of the shared pick lists, one kind at a time. Created once in the start
// sequence and kept for the whole run; its table is open only while it is shown.
class TFormEingabeListen : public vx::shell::TextKeyListForm<TFormEingabeListen> {
    Q_OBJECT

public:
    explicit TFormEingabeListen(QWidget* parent = nullptr);
    ~TFormEingabeListen() override;

    vx::db::Table* TEingabeListen() const { return table_.get(); }

    // Sets the grid up for a number or a code key of the kind's length.
    void SetKeyColumns(bool numerischerSchluessel, int laenge, bool mitNullen);
    // Direct editing in the grid on or off.
    void SetEditMode(bool on);
    bool editMode() const;

    QToolButton* ToolButtonEdit = nullptr;
    QToolButton* ToolButtonPrint = nullptr;

protected:
    QString takenText() const override { return firstColumnText(); }
    int keyOptions() const override;
    void showList() override;
    void gridActivated() override;
    void afterDataSetKey() override;

private:
    std::unique_ptr<vx::db::Table> table_;
    std::unique_ptr<vx::db::DataSource> source_;
    int keyCharWidth_ = 0;
};

// The editor, once created; nullptr before the start sequence made it.
TFormEingabeListen* FormEingabeListen();
// Creates the editor (the start sequence does this once).
TFormEingabeListen* EingabeListenFormErzeugen();
void EingabeListenFormFreigeben();

// Shows the editor for list kind `art` (see EingabeListeArtInfo for the length rule), in take
// mode when the caller's record is being edited. The choice is TFormEingabeListen::TakeResult.
void EingabeListeWaehlen(int art, int laenge, const QString& caption, bool numerischerSchluessel,
                         bool mitNullen, bool takeMode);
// The same with the kind's own length, key and caption.
void EingabeListeWaehlen(int art, bool takeMode);
