/*
 * Reads the form and printer slot to propose for a purpose from the user's settings, and turns the
 * choice made later into the edits that would store it. Reading and remembering build the slot's
 * key through the same helper, so a slot is found again under the key it was stored with. Nothing
 * is written here: the caller gets the edits and applies them.
 */
#include "printforms/labels/LabelMemory.h"

namespace vx::printforms {

namespace {

const QString kFormular = QStringLiteral("Formular");
const QString kDrucker = QStringLiteral("Drucker");

// The key of the remembered slot; empty when the mode keeps none.
QString slotKey(const QString& purpose, int mode) {
    if (mode == 0)
        return QStringLiteral("Liste");
    return mode == 1 ? purpose : QString();
}

}  // namespace

EtikettenVorschlag etikettenVorschlag(const core::IniFile& userIni, const QString& purpose,
                                      int mode, const QString& presetForm) {
    EtikettenVorschlag v;
    v.form = presetForm.isEmpty() ? userIni.readString(kFormular, purpose) : presetForm;
    const QString key = slotKey(purpose, mode);
    if (!key.isEmpty())
        v.slot = userIni.readInt(kDrucker, key, -1);
    return v;
}

QList<core::IniEdit> etikettenErinnern(const QString& purpose, int mode,
                                       const EtikettenVorschlag& proposed,
                                       const EtikettenVorschlag& chosen, bool preset) {
    QList<core::IniEdit> edits;
    // An empty purpose would leave the form's entry without a key.
    if (preset || purpose.isEmpty())
        return edits;
    if (chosen.form != proposed.form)
        edits.append({kFormular, purpose, chosen.form});
    const QString key = slotKey(purpose, mode);
    if (!key.isEmpty() && chosen.slot != proposed.slot)
        edits.append({kDrucker, key, QString::number(chosen.slot)});
    return edits;
}

}  // namespace vx::printforms
