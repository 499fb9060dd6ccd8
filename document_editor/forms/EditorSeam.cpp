/*
 * Passes the document list's calls on to the editor window, which editor_ is asked for on every
 * call, so without an editor a call does nothing or answers false. Showing has steps of its own:
 * it prepares the documents table by the start key and then runs the window modally.
 */
#include "document_editor/forms/EditorSeam.h"

#include "document_editor/forms/TFormBeleg.h"
#include "documents/BelegRegeln.h"
#include "documents/FeldZugriff.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/WindowService.h"

namespace vx::beleg {

using documents::feld;

namespace {

// The first kind of a group, for a new document before its kind is chosen.
int ersteArt(int gruppe) {
    // Kinds are tried in ascending order, so the lowest one of the group wins; 0 means that no
    // kind from 1 to 13 belongs to it.
    for (int art = 1; art <= 13; ++art) {
        if (documents::BelegArtGruppe(art) == gruppe)
            return art;
    }
    return 0;
}

}  // namespace

void EditorSeam::zeigen(QWidget* liste, int startkey) {
    TFormBeleg* editor = editor_ ? editor_() : nullptr;
    if (!editor)
        return;
    const auto* belege = qobject_cast<TFormBelege*>(liste);
    const int gruppe = belege ? belege->GetCheckedGruppe() : 0;
    // A set startTaste replaces vorgabe completely; the list's group then plays no part.
    if (startTaste)
        startTaste(startkey);
    else
        vorgabe(*editor, gruppe, startkey);
    ui::runModal(*editor);
}

bool EditorSeam::CreateFolgeBeleg() {
    TFormBeleg* editor = editor_ ? editor_() : nullptr;
    return editor && editor->CreateFolgeBeleg();
}

void EditorSeam::vorgabe(TFormBeleg& editor, int gruppe, int startkey) {
    db::Table& b = editor.kontext().TBelege;
    // A document already being worked on stays as it is, whatever the start key.
    if (documents::bearbeitet(b))
        return;
    if (startkey == Bearbeiten && !b.isEmpty()) {
        b.edit();
    } else if (startkey == Neu && gruppe > 0) {
        b.append();
        feld(b, "GruppeID").setValue(gruppe);
        feld(b, "ArtID").setValue(ersteArt(gruppe));
    }
}

void EditorSeam::GotoQuellBeleg() {
    if (TFormBeleg* editor = editor_ ? editor_() : nullptr)
        editor->sprung().GotoQuellBeleg();
}

void EditorSeam::ShowFolgeBelege() {
    if (TFormBeleg* editor = editor_ ? editor_() : nullptr)
        editor->sprung().ShowFolgeBelege();
}

bool EditorSeam::SearchNext() {
    TFormBeleg* editor = editor_ ? editor_() : nullptr;
    // False tells the caller that the editor has no active search to continue.
    if (!editor || !editor->suche().aktiv())
        return false;
    editor->SearchNext();
    return true;
}

void EditorSeam::SetupForBelegArt(int gruppe) {
    if (TFormBeleg* editor = editor_ ? editor_() : nullptr)
        editor->SetupForBelegArt(gruppe);
}

}  // namespace vx::beleg
