#pragma once

#include <QString>

namespace vx::beleg {

class LayoutSpec;

// What the editor's routines ask of its window. Batch callers run them with NullEditorView.
class EditorView {
public:
    enum class Seite { Kopf, Positionen, Vertrag };

    virtual ~EditorView() = default;

    virtual void applyLayout(const LayoutSpec& spec) = 0;
    virtual void showPage(Seite seite) = 0;
    virtual Seite aktiveSeite() const = 0;
    // Shows the position tab and focuses the article number unless it has the focus.
    virtual void focusArticleNumber() = 0;
    // Reloads the text memo of the current position from its description.
    virtual void loadPositionTextLines() = 0;
    virtual void statusText(const QString& text) = 0;
    // Closes the window, as after the last document was discarded.
    virtual void closeEditor() = 0;
};

// No window: layouts and focus are dropped; the page asked for last is remembered.
class NullEditorView : public EditorView {
public:
    void applyLayout(const LayoutSpec&) override {}
    void showPage(Seite seite) override { seite_ = seite; }
    Seite aktiveSeite() const override { return seite_; }
    void focusArticleNumber() override {}
    void loadPositionTextLines() override {}
    void statusText(const QString&) override {}
    void closeEditor() override {}

private:
    Seite seite_ = Seite::Kopf;
};

}  // namespace vx::beleg
