/*
 * Keeps a list of restriction entries in step with the lines of a text memo while the text is
 * edited. Loading splits the article's Bezeichnung into restrictions_ and memo lines, and storing
 * joins them again. An entry's first character is a marker whose low seven bits are the print
 * boxes; a line with an empty entry belongs to the block head above it. Caret moves and text
 * changes lead to UpdateCurrentTextLine, which finds the head, redraws the column and reloads the
 * boxes. CaretLine and TextLineCount still hold the state before an edit when MemoTextChange
 * starts, which tells it which entry to insert or drop.
 */
#include "articles/forms/ArticleBlockText.h"

#include "articles/TDatenModulSorvanta.h"
#include "articles/forms/BlockTextMemo.h"
#include "core/tools/BlockTextLines.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kProduktion = 4;

// The order is part of the stored format: position n is bit n of the marker, so "Tasche" at
// position 2 is 0x04.
const char* const kKlassen[7] = {
    "Angebot",      "Auftragsbestätigung",     "Tasche", "Lieferschein", "Rechnung / Gutschrift",
    "Preisanfrage", "Bestellung / Stornierung"};

// Own edits of the columns do not run the change handler.
class Busy {
public:
    // The earlier value is kept and put back, so a nested Busy does not release the flag while the
    // outer one is still alive.
    explicit Busy(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Busy() { flag_ = was_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    bool& flag_;
    bool was_;
};

}  // namespace

// The object is a child of `columns` and is deleted with it.
ArticleBlockText::ArticleBlockText(vx::db::DataSource* source, Codec codec, QWidget* columns,
                                   QWidget* druck)
    : QObject(columns), source_(source), codec_(std::move(codec)), columns_(columns) {
    auto* row = new QHBoxLayout(columns);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    ListBoxText = new QListWidget(columns);
    ListBoxText->setObjectName(QStringLiteral("ListBoxText"));
    ListBoxText->setFocusPolicy(Qt::NoFocus);
    ListBoxText->setFixedWidth(60);
    ListBoxText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoText = new BlockTextMemo(columns);
    MemoText->setObjectName(QStringLiteral("MemoText"));
    MemoText->installEventFilter(this);
    row->addWidget(ListBoxText);
    row->addWidget(MemoText, 1);
    ButtonDruck = new QToolButton(columns);
    ButtonDruck->setObjectName(QStringLiteral("ButtonDruck"));
    ButtonDruck->setText(QStringLiteral("Druck ->"));
    ButtonDruck->setToolTip(QStringLiteral("Druch für Belegtypen einstellen [Strg-F3]"));
    ButtonDruck->setCheckable(true);
    ButtonDruck->setEnabled(false);
    // Neither the button nor the boxes take the focus, so a click on them leaves the caret in the
    // memo and causes no FocusOut that would hide the group.
    ButtonDruck->setFocusPolicy(Qt::NoFocus);
    vx::ui::connectGuarded(ButtonDruck, &QToolButton::clicked, this,
                           [this] { ButtonDruckClick(); });
    GroupBoxDruck = new QGroupBox(QStringLiteral(" Drucken auf ... "), druck);
    GroupBoxDruck->setObjectName(QStringLiteral("GroupBoxDruck"));
    auto* boxes = new QVBoxLayout(GroupBoxDruck);
    for (int n = 0; n < 7; ++n) {
        CheckBoxDruck[n] = new QCheckBox(QString::fromUtf8(kKlassen[n]), GroupBoxDruck);
        CheckBoxDruck[n]->setObjectName(QStringLiteral("CheckBox") + QString::number(n + 1));
        CheckBoxDruck[n]->setFocusPolicy(Qt::NoFocus);
        boxes->addWidget(CheckBoxDruck[n]);
    }
    GroupBoxDruck->setVisible(false);
    if (source_)
        connect(source_, &vx::db::DataSource::stateChanged, this,
                [this] { MemoText->setReadOnly(!editing()); });
    // The signal only tells of later changes, so the present state is applied once here; without a
    // source the memo stays read-only.
    MemoText->setReadOnly(!editing());
    connect(MemoText, &QPlainTextEdit::textChanged, this,
            [this] { vx::ui::guarded([this] { MemoTextChange(); }); });
    // A caret move; while a change of the line count is under way its own handler follows.
    connect(MemoText, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!busy_ && MemoText->blockCount() == TextLineCount)
            vx::ui::guarded([this] { UpdateCurrentTextLine(); });
    });
}

vx::db::Table* ArticleBlockText::table() const {
    return source_ ? source_->dataSet() : nullptr;
}

bool ArticleBlockText::editing() const {
    const vx::db::Table* t = table();
    return t && (t->state() == vx::db::State::Edit || t->state() == vx::db::State::Insert);
}

bool ArticleBlockText::production() const {
    vx::db::Table* t = table();
    return t && t->isOpen() &&
           t->fieldByName(QStringLiteral("ArtikelTyp")).asInteger() == kProduktion;
}

QStringList ArticleBlockText::textLines() const {
    return MemoText->toPlainText().split(QLatin1Char('\n'));
}

void ArticleBlockText::setMemoText(const QStringList& lines) {
    // Replacing the text fires textChanged and cursorPositionChanged. Both handlers must stand
    // back, because restrictions_ already holds the entries of the new text and must not be
    // shifted.
    const Busy busy(busy_);
    MemoText->setPlainText(lines.join(QLatin1Char('\n')));
    MemoText->moveCursor(QTextCursor::Start);
}

void ArticleBlockText::showRestrictions() {
    const int lines = MemoText->blockCount();
    ListBoxText->clear();
    for (int i = 0; i < lines; ++i) {
        // value() gives an empty string past the end, so restrictions_ may be shorter than the
        // memo. The marker character is left out of the display.
        const QString entry = restrictions_.value(i);
        auto* item = new QListWidgetItem(entry.mid(1), ListBoxText);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = item->font();
        f.setBold(i == CurrentBlockHead && editing());
        item->setFont(f);
    }
}

void ArticleBlockText::LoadArtikelTextColumns() {
    vx::articles::TDatenModulSorvanta* codec = codec_ ? codec_() : nullptr;
    if (!codec || !production())
        return;
    QStringList lines;
    codec->SplitArtikelText(table()->fieldByName(QStringLiteral("Bezeichnung")).asString(),
                            restrictions_, lines);
    setMemoText(lines);
    modified_ = false;
    CurrentBlockHead = -1;
    UpdateCurrentTextLine();
    LoadPrintCheckBoxes();
}

void ArticleBlockText::StoreArtikelTextColumns() {
    vx::articles::TDatenModulSorvanta* codec = codec_ ? codec_() : nullptr;
    if (!codec || !modified_ || !production() || !editing())
        return;
    // While the button is down the boxes may hold ticks that are in no entry yet, so they go into
    // the marker before the join.
    if (ButtonDruck->isChecked())
        ApplyPrintCheckBoxes();
    table()
        ->fieldByName(QStringLiteral("Bezeichnung"))
        .setValue(codec->JoinArtikelText(restrictions_, textLines()));
    modified_ = false;
}

void ArticleBlockText::UpdateCurrentTextLine() {
    const int before = CurrentBlockNumber;
    const int line = MemoText->textCursor().blockNumber();
    int blocks = 0;
    int head = 0;
    // Block numbers: a line break is one position, whatever the stored text uses.
    for (int i = 1; i <= line && i < restrictions_.size(); ++i) {
        if (!restrictions_[i].isEmpty()) {
            ++blocks;
            head = i;
        }
    }
    CurrentBlockNumber = blocks;
    CaretLine = line;
    const bool headChanged = head != CurrentBlockHead;
    if (headChanged) {
        // The boxes shown belong to the block being left.
        if (ButtonDruck->isChecked() && CurrentBlockHead >= 0)
            ApplyPrintCheckBoxes();
        // Set only after the boxes were applied, since ApplyPrintCheckBoxes writes to the entry
        // this index names.
        CurrentBlockHead = head;
    }
    TextLineCount = MemoText->blockCount();
    showRestrictions();
    // No reload while the caret stays in its block, so ticks not yet applied survive typing and
    // caret moves there.
    if (CurrentBlockNumber != before || headChanged)
        LoadPrintCheckBoxes();
}

void ArticleBlockText::LoadPrintCheckBoxes() {
    const QString entry = restrictions_.value(CurrentBlockHead);
    const int marker = entry.isEmpty() ? 0x80 : vx::core::markerByte(entry[0]);
    // An empty entry or a negative marker byte counts as 0x80, with no box ticked. A marker of
    // 0x85 has bits 0 and 2 set and ticks "Angebot" and "Tasche".
    CurrentMarker = marker < 0 ? 0x80 : marker;
    for (int n = 0; n < 7; ++n)
        CheckBoxDruck[n]->setChecked((CurrentMarker >> n) & 1);
}

void ArticleBlockText::ApplyPrintCheckBoxes() {
    // Bit 7 is set whatever the boxes say. Boxes 1 and 3 give 0x80 + 2 + 8 = 0x8A.
    int marker = 0x80;
    for (int n = 0; n < 7; ++n) {
        if (CheckBoxDruck[n]->isChecked())
            marker += 1 << n;
    }
    if (marker == CurrentMarker || CurrentBlockHead < 0)
        return;
    while (restrictions_.size() <= CurrentBlockHead)
        restrictions_ << QString();
    // Only the first character is replaced; the restriction text behind it stays.
    QString& entry = restrictions_[CurrentBlockHead];
    if (entry.isEmpty())
        entry = QChar(marker);
    else
        entry[0] = QChar(marker);
    CurrentMarker = marker;
    modified_ = true;
    showRestrictions();
}

void ArticleBlockText::MemoTextChange() {
    vx::articles::TDatenModulSorvanta* codec = codec_ ? codec_() : nullptr;
    // Under busy_ the change comes from this class itself. An edit is also passed over while the
    // codec is present but not ready.
    if (busy_ || (codec && !codec->TextCodecReady))
        return;
    const Busy busy(busy_);
    modified_ = true;
    // Both are read before UpdateCurrentTextLine overwrites them with the state after the edit.
    const int oldLine = CaretLine;
    const int oldCount = TextLineCount;
    UpdateCurrentTextLine();
    const int newCount = MemoText->blockCount();
    if (oldCount - newCount >= 1) {
        const int removed = MemoText->lastKey() == Qt::Key_Backspace ? oldLine : CaretLine + 1;
        if (removed < restrictions_.size()) {
            if (restrictions_[removed].isEmpty()) {
                // A continuation line goes together with its empty entry, and the entries below
                // move up by one.
                restrictions_.removeAt(removed);
            } else {
                // A block head joined into the line above: the line comes back.
                MemoText->insertPlainText(QStringLiteral("\n"));
                // The insertion leaves the caret behind the new break, on the restored head; one
                // step back puts it at the end of the line above.
                QTextCursor c = MemoText->textCursor();
                c.movePosition(QTextCursor::PreviousCharacter);
                MemoText->setTextCursor(c);
            }
        }
    } else if (newCount > oldCount && CaretLine != oldLine) {
        if (restrictions_.size() > CaretLine)
            restrictions_.insert(CaretLine, QString());
    }
    // The first pass ran on entries not yet shifted, so head, column and line count are worked out
    // again.
    UpdateCurrentTextLine();
}

void ArticleBlockText::InsertTextLine() {
    if (editing())
        MemoText->insertLineBreak();
}

void ArticleBlockText::SelectNextTextLine() {
    QTextCursor c = MemoText->textCursor();
    // On the last line there is nothing further to select, so the caret goes to the end of the
    // text.
    if (c.blockNumber() + 1 >= MemoText->blockCount()) {
        c.movePosition(QTextCursor::End);
    } else {
        c.movePosition(QTextCursor::NextBlock);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    }
    MemoText->setTextCursor(c);
}

void ArticleBlockText::ButtonDruckClick() {
    // Ticking a box raises no change by itself. Pressing the button therefore counts as one, or
    // StoreArtikelTextColumns would return before it applies the boxes.
    if (ButtonDruck->isChecked())
        modified_ = true;
    else
        ApplyPrintCheckBoxes();
    ShowDruckGroup(MemoText->hasFocus());
    for (QCheckBox* box : CheckBoxDruck) {
        QFont f = box->font();
        f.setBold(ButtonDruck->isChecked());
        box->setFont(f);
    }
    if (!ButtonDruck->isChecked() && !MemoText->hasFocus())
        ButtonDruck->setEnabled(false);
}

void ArticleBlockText::ShowDruckGroup(bool show) {
    // A pressed button keeps the group open after the memo has lost the focus.
    GroupBoxDruck->setVisible(show || ButtonDruck->isChecked());
}

bool ArticleBlockText::eventFilter(QObject* watched, QEvent* event) {
    if (watched == MemoText && event->type() == QEvent::FocusIn) {
        vx::ui::guarded([this] {
            ButtonDruck->setEnabled(editing());
            ShowDruckGroup(true);
            UpdateCurrentTextLine();
        });
    } else if (watched == MemoText && event->type() == QEvent::FocusOut) {
        vx::ui::guarded([this] {
            ShowDruckGroup(false);
            if (!ButtonDruck->isChecked())
                ButtonDruck->setEnabled(false);
        });
    }
    // The base filter returns false, so the memo still handles its own focus events.
    return QObject::eventFilter(watched, event);
}
