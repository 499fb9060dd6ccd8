#pragma once

class QWidget;

namespace vx::documents {

// What the document list asks of the document editor, handed to the list when the editor is
// built; while there is none the list's editor commands do nothing.
class BelegEditorSeam {
public:
    // The editor's start keys: new document (F2), edit (F8), take-over (F4), copy, open after a
    // take-over.
    enum Startkey {
        Neu = 113,
        Kopie = 114,
        Uebernahme = 115,
        Bearbeiten = 119,
        NachUebernahme = 999
    };

    virtual ~BelegEditorSeam() = default;
    // Shows the editor modally over the list's current document with `startkey`.
    virtual void zeigen(QWidget* liste, int startkey) = 0;
    // The take-over as a follow-up document; true when it dealt with the document.
    virtual bool CreateFolgeBeleg() = 0;
    virtual void GotoQuellBeleg() = 0;
    virtual void ShowFolgeBelege() = 0;
    // Continues a pending general search; false when none is pending.
    virtual bool SearchNext() = 0;
    virtual void SetupForBelegArt(int gruppe) = 0;
};

}  // namespace vx::documents
