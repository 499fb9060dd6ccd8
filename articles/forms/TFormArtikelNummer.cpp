/*
 * Edits the number schemes in one list form that shows either the areas or the keys of one area's
 * sub-level, all rows of the same table. SetLevel does the switching: on leaving level 0 it copies
 * the area's values, then it rebinds the key edit, changes the columns and narrows the table to
 * the level. The current level and area key live in the shared rules object, not in the form, so
 * showList takes up the level stored there and takenText reads it to shape its result.
 */
#include "articles/forms/TFormArtikelNummer.h"

#include "articles/ArticleNumberRules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpressionValidator>

namespace {

vx::shell::ListFormSettings listSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 20300;
    s.objectText = QStringLiteral("diese Artikelnummer-Kennung");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.keyFocusOnGridEdit = true;
    s.designSize = {620, 480};
    return s;
}

}  // namespace

// The base class receives the data source in the initializer list, so the data module must exist
// before the form is created.
TFormArtikelNummer::TFormArtikelNummer(vx::articles::ArticleNumberRules& numbers, QWidget* parent)
    : TextKeyListForm(QStringLiteral("TFormArtikelNummer"),
                      DatenModul()->dataSource(DatenModul()->TArtikelNummer), listSettings(),
                      parent),
      numbers_(numbers) {
    QGridLayout* g = addPanelGroup();
    EditNummer = addEdit(g, 0, 0, QStringLiteral("Bereichskennung"), QStringLiteral("IDa"),
                         QStringLiteral("EditNummer"), true);
    // The label is picked up from the first grid cell, where the first addEdit has put it, so that
    // SetLevel can change its text. Another widget in that cell would break this.
    LabelNummer = qobject_cast<QLabel*>(g->itemAtPosition(0, 0)->widget());
    LabelNummer->setObjectName(QStringLiteral("LabelNummer"));
    addEdit(g, 1, 0, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung"),
            QStringLiteral("EditBezeichnung"));
    EditVorgabe = addEdit(g, 2, 0, QStringLiteral("Erste Nummer"), QStringLiteral("VorgabeIDa"),
                          QStringLiteral("EditVorgabeIDa"), true);
    EditErhoehen = addEdit(g, 3, 0, QStringLiteral("Erhöhen an Position"),
                           QStringLiteral("Erhoehen"), QStringLiteral("EditErhoehen"));
    QGridLayout* u =
        addPanelGroup(QStringLiteral(" Unterlisten "), QStringLiteral("GroupBoxUnter"));
    // The box is kept so that the sub-levels can hide the whole group at once.
    GroupBoxUnter = qobject_cast<QGroupBox*>(u->parentWidget());
    for (int n = 1; n <= 3; ++n) {
        const QString num = QString::number(n);
        addEdit(u, n - 1, 0, QStringLiteral("Unterliste ") + num,
                QStringLiteral("UnterBezeichnung") + num,
                QStringLiteral("EditUnterBezeichnung") + num);
        addEdit(u, n - 1, 2, QStringLiteral("Länge"), QStringLiteral("UnterLaenge") + num,
                QStringLiteral("EditUnterLaenge") + num);
    }
    addEdit(u, 3, 0, QStringLiteral("Trennzeichen"), QStringLiteral("Trennzeichen"),
            QStringLiteral("EditTrennzeichen"));
    setKeyEdit(EditNummer);
    setGridColumns({{"IDa", 100, "Bereichskennung"},
                    {"Bezeichnung", 260, "Bezeichnung"},
                    {"UnterLaenge1", 30, "U1"},
                    {"UnterLaenge2", 30, "U2"},
                    {"UnterLaenge3", 30, "U3"}});
    finishCreate();
}

void TFormArtikelNummer::showList() {
    SetLevel(numbers_.NummernStufe);
}

// Levels count from 1 and the array from 0, so level 1 reads the first entry. Level 0 and values
// out of range give 0.
int TFormArtikelNummer::keyLength(int level) const {
    return level >= 1 && level <= 3 ? laengen_[level - 1] : 0;
}

bool TFormArtikelNummer::SetLevel(int level) {
    // A level outside 0 to 3 changes nothing, yet returns true; false is kept for a sub-level
    // without a key length.
    if (level < 0 || level > 3)
        return true;
    vx::db::Table& t = *table();
    // The area's values can be read only while the current row is an area. A change from one
    // sub-level to another keeps the copies, because the table then stands on a key row.
    if (numbers_.NummernStufe == 0 && level > 0) {
        numbers_.NummernBereich = t.fieldByName(QStringLiteral("IDa")).asString();
        bereichText_ = t.fieldByName(QStringLiteral("Bezeichnung")).asString();
        trenner_ = t.fieldByName(QStringLiteral("Trennzeichen")).asString();
        for (int n = 1; n <= 3; ++n) {
            const QString num = QString::number(n);
            laengen_[n - 1] = t.fieldByName(QStringLiteral("UnterLaenge") + num).asInteger();
            namen_[n - 1] = t.fieldByName(QStringLiteral("UnterBezeichnung") + num).asString();
        }
    }
    // This test needs the lengths copied just above. On false the level, the range and the edit
    // stay as they were.
    if (level > 0 && keyLength(level) < 1)
        return false;
    const bool sub = level > 0;
    if (LabelNummer)
        LabelNummer->setText(sub ? QStringLiteral("Kennung") : QStringLiteral("Bereichskennung"));
    // Areas and keys have their key text in different fields, so the edit is rebound. For a key
    // length of 4 the validator's pattern is .{0,4}, which admits at most four characters.
    EditNummer->setDataField(sub ? QStringLiteral("UnterIDa") : QStringLiteral("IDa"));
    // The binding keeps the field's size as the edit's length: a level's key length is kept by
    // a validator.
    EditNummer->setValidator(
        sub ? new QRegularExpressionValidator(
                  QRegularExpression(QStringLiteral(".{0,%1}").arg(keyLength(level))), EditNummer)
            : nullptr);
    // The first column shows the edit's field; the key lengths belong to the areas.
    if (sub)
        setGridColumns({{"UnterIDa", 100, "Kennung"}, {"Bezeichnung", 260, "Bezeichnung"}});
    else
        setGridColumns({{"IDa", 100, "Bereichskennung"},
                        {"Bezeichnung", 260, "Bezeichnung"},
                        {"UnterLaenge1", 30, "U1"},
                        {"UnterLaenge2", 30, "U2"},
                        {"UnterLaenge3", 30, "U3"}});
    // The full width is noted once, before the first narrowing; -1 means not yet noted. Read
    // later, it would give the narrowed width.
    if (fullWidth_ < 0)
        fullWidth_ = EditNummer->maximumWidth();
    // A third of the preferred width, but at least 40: 150 gives 50, while 90 would give 30 and is
    // raised to 40.
    EditNummer->setMaximumWidth(sub ? qMax(40, EditNummer->sizeHint().width() / 3) : fullWidth_);
    GroupBoxUnter->setVisible(!sub);
    EditVorgabe->setVisible(!sub);
    EditErhoehen->setVisible(!sub);
    // For area A named Schrauben at level 2 named Farbe the title reads " A-Schrauben / 2-Farbe".
    setWindowTitle(sub ? QLatin1Char(' ') + numbers_.NummernBereich + QLatin1Char('-') +
                             bereichText_ + QStringLiteral(" / ") + QString::number(level) +
                             QLatin1Char('-') + namen_[level - 1]
                       : QStringLiteral(" Vorgaben Artikelnummer"));
    // The level changes only here, after the test above has used the old one and the key length
    // has been accepted.
    numbers_.NummernStufe = level;
    // Start and end are equal, so the range keeps exactly one level of one area, for example level
    // 2 of area A. Areas are found by level 0 alone.
    if (sub)
        t.setRange({level, numbers_.NummernBereich}, {level, numbers_.NummernBereich});
    else
        t.setRange({0}, {0});
    t.first();
    return true;
}

// With the separator "-" and the key 05 a sub-level gives "-05", ready to be appended to the
// number so far.
QString TFormArtikelNummer::takenText() const {
    vx::db::Table* t = table();
    if (numbers_.NummernStufe == 0)
        return t->fieldByName(QStringLiteral("IDa")).asString();
    return trenner_ + t->fieldByName(QStringLiteral("UnterIDa")).asString();
}
