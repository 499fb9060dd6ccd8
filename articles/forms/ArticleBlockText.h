#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class BlockTextMemo;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QToolButton;
class QWidget;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::articles {
class TDatenModulSorvanta;
}

// The two columns of a production article's block text: the restriction column ListBoxText,
// one entry per line of the text memo MemoText, and the seven print boxes of the block the
// caret is in. The columns come from the article's Bezeichnung and go back into it before a
// save; the entry of a line and the line stay together through every edit.
class ArticleBlockText : public QObject {
    Q_OBJECT

public:
    using Codec = std::function<vx::articles::TDatenModulSorvanta*()>;

    // `columns` gets the two columns, `druck` the print group (hidden until the memo is
    // entered).
    ArticleBlockText(vx::db::DataSource* source, Codec codec, QWidget* columns, QWidget* druck);

    void LoadArtikelTextColumns();
    void StoreArtikelTextColumns();
    void UpdateCurrentTextLine();
    void LoadPrintCheckBoxes();
    void ApplyPrintCheckBoxes();
    void MemoTextChange();
    void ButtonDruckClick();
    void ShowDruckGroup(bool show);
    void SelectNextTextLine();
    // Ctrl+Enter: a new line that continues the block of the caret.
    void InsertTextLine();

    // The restriction column, one entry per text line at most.
    const QStringList& restrictions() const { return restrictions_; }
    QStringList textLines() const;
    bool modified() const { return modified_; }
    int CurrentBlockHead = 0;
    int CurrentBlockNumber = 0;
    int CaretLine = 0;
    int TextLineCount = 0;
    int CurrentMarker = 0x80;

    QWidget* columns() const { return columns_; }
    QListWidget* ListBoxText = nullptr;
    BlockTextMemo* MemoText = nullptr;
    QToolButton* ButtonDruck = nullptr;
    QGroupBox* GroupBoxDruck = nullptr;
    QCheckBox* CheckBoxDruck[7] = {};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    vx::db::Table* table() const;
    bool editing() const;
    bool production() const;
    void showRestrictions();
    void setMemoText(const QStringList& lines);

    vx::db::DataSource* source_;
    Codec codec_;
    QWidget* columns_;
    QStringList restrictions_;
    bool modified_ = false;
    bool busy_ = false;
};
